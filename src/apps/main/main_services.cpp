#include "apps/main/main_services.h"

#include "apps/main/main_work_area.h"
#include "os/os_window_registry.h"

namespace tl {

void MainRegisterServices() {
    OsRegisterWindowMaker(
        MainWorkArea::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new MainWorkArea(rect, app);
        });
}

}  // namespace tl
