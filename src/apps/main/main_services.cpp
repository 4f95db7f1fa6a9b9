#include "apps/main/main_services.h"

#include "apps/main/main_work_area.h"
#include "apps/main/var_manager_window.h"
#include "apps/main/var_pick_dialog.h"
#include "os/os_window_registry.h"

namespace tl {

void MainRegisterServices() {
    OsRegisterWindowMaker(
        MainWorkArea::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new MainWorkArea(rect, app);
        });
    OsWindowRegistry& windows = OsWindows();
    windows.variableManager = []() -> GuiWindow* { return new VarManagerWindow; };
    windows.pictureView = [](const GuiBitmap& picture, const char* title) -> GuiWindow* {
        return VarMakePictureView(picture, title);
    };
}

}  // namespace tl
