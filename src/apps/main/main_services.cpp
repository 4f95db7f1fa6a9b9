#include "apps/main/main_services.h"

#include "apps/main/main_work_area.h"
#include "apps/main/probability_window.h"
#include "apps/main/var_manager_window.h"
#include "apps/main/var_pick_dialog.h"
#include "apps/main/verify_window.h"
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
    // The factory opens them with no variable; a notebook strip builds them
    // on its own (folder, name).
    OsRegisterWindowMaker(
        VerifyWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new VerifyWindow(rect, app, "", "");
        });
    OsRegisterWindowMaker(
        ProbabilityWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new ProbabilityWindow(rect, app, "", "");
        });
}

}  // namespace tl
