#include "apps/geometry/geo_services.h"

#include "apps/geometry/geo_cas_evaluate.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "os/os_window_registry.h"

namespace tl {

void GeoRegisterServices() {
    GeoSetCasEvaluate(&GeoCasEvaluate);
    OsRegisterWindowMaker(GeoWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              // A notebook strip hands its own sheet, which it keeps; the
                              // sheet variable is then none of the window's business.
                              auto* sheet = dynamic_cast<GeoDocument*>(args.embedded);
                              return new GeoWindow(rect, app, sheet, sheet == nullptr);
                          });
}

}  // namespace tl
