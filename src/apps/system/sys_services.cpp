#include "apps/system/sys_services.h"

#include "apps/system/communication/comm_main_view.h"
#include "apps/system/sys_main_view.h"
#include "apps/system/sys_reset.h"
#include "apps/system/sys_settings_dialogs.h"
#include "apps/system/sys_shift_keys.h"
#include "gui/gui_state.h"
#include "os/os_app_table.h"
#include "os/os_state.h"

namespace tl {

void SysRegisterServices() {
    OsWindowRegistry& windows = OsWindows();
    windows.applications[OsApp::kSystem] = [](const GuiRect& frame) -> OsApplication* {
        return new SystemAppFrame(frame);
    };
    windows.applications[OsApp::kCommunication] = [](const GuiRect& frame) -> OsApplication* {
        return new CommAppFrame(frame);
    };
    windows.initializeDialog = []() -> GuiWindow* { return new SysIconInitializeDialog; };
    windows.versionDialog = []() -> GuiWindow* { return new SysVersionDialog; };
    windows.languageDialog = []() -> GuiWindow* { return new SysLanguageDialog; };
    GuiOsHooks& gui = GuiGlobals().os;
    gui.minusIsShift = ShiftKeyMinusIsShift;
    gui.shiftKeyCacheLoad = ShiftKeyCacheLoad;
    gui.shiftKeyCacheApply = ShiftKeyCacheApply;
}

}  // namespace tl
