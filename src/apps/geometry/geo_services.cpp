#include "apps/geometry/geo_services.h"

#include "apps/geometry/geo_cas_evaluate.h"
#include "apps/geometry/geo_window.h"
#include "os/os_window_registry.h"

namespace tl {

void GeoRegisterServices() {
    GeoSetCasEvaluate(&GeoCasEvaluate);
    OsRegisterWindowMaker(GeoWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              (void)args;
                              return new GeoWindow(rect, app, nullptr, true);
                          });
}

}  // namespace tl
