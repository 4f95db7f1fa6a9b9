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
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
            return new MainWorkArea(rect, app, args.folder, args.name);
        });
    OsWindowRegistry& windows = OsWindows();
    windows.variableManager = []() -> GuiWindow* { return new VarManagerWindow; };
    windows.pictureView = [](const GuiBitmap& picture, const char* title) -> GuiWindow* {
        return VarMakePictureView(picture, title);
    };
    // The factory opens them with no variable unless a notebook strip names
    // its own (folder, name).
    OsRegisterWindowMaker(
        VerifyWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
            return new VerifyWindow(rect, app, args.folder ? args.folder : "",
                                    args.name ? args.name : "");
        });
    OsRegisterWindowMaker(
        ProbabilityWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
            return new ProbabilityWindow(rect, app, args.folder ? args.folder : "",
                                         args.name ? args.name : "");
        });
}

}  // namespace tl
