#include "os/os_services.h"

#include "base/base_state.h"
#include "base/setup_state.h"
#include "base/stream_storage_state.h"
#include "gui/gui_state.h"
#include "os/os_app_data.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_error_maps.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "os/os_power_off.h"
#include "os/os_settings.h"
#include "os/os_state.h"
#include "os/os_status.h"
#include "os/os_version_dialog.h"
#include "os/os_version_migration.h"
#include "os/os_window_command.h"

namespace tl {

void OsRegisterServices() {
    BaseOsHooks& base = BaseGlobals().os;
    base.getMessage = [](std::uint16_t id) { return OsGetMessage(id); };
    base.messageBox = [](const char* title, const char* text, int kind) {
        return OsMessageBox(title, text, kind != 0);
    };
    base.errorBox = OsErrorBox;
    base.confirmBox = OsConfirmBox;
    base.busyBegin = OsBusyBegin;
    base.busyEnd = OsBusyEnd;
    base.busyCount = OsGetBusyCount;
    // A stream's error text comes from the OS's maps: a reserved or invalid
    // name, for one, is said as such.
    StreamStorageHooks& streams = StreamStorageGlobals().hooks;
    streams.memoryErrorMessage = [](std::int32_t code) { return std::uint16_t(OsMemoryErrorMessage(code)); };
    streams.fileErrorMessage = [](std::int32_t code) { return std::uint16_t(OsFileErrorMessage(code)); };
    OsGlobals().windowCommand = OsCommonWindowCommand;
    OsSetupState& setup = OsSetupGlobals();
    setup.registerAppData = OsRegisterAppData;
    setup.rebuildAppData = OsResetAllAppData;
    setup.checkOsVersion = OsCheckOsVersion;
    OsWindows().versionDialog = [] { return new OsVersionDialog; };
    GuiOsHooks& gui = GuiGlobals().os;
    gui.busyEnd = [] { OsBusyEnd(); };
    gui.indicatorBytes = [] {
        const OsState& os = OsGlobals();
        GuiIndicatorBytes bytes;
        bytes.busy = os.status.busyPhase;
        bytes.shift = os.status.shiftIndicator;
        bytes.powerOffDrawing = os.drawingEndingPicture;
        return bytes;
    };
    gui.getShiftState = OsGetShiftIndicator;
    gui.setShiftState = OsSetShiftIndicator;
    gui.powerOff = OsPowerOff;
    gui.setCurrentAppNumber = [](int number) { OsSetCurrentAppNumber(number); };
    gui.fontSet = [] { return int(OsGetFontSet()); };
    gui.imageCharSetting = [] { return int(OsGetImageCharSetting()); };
    gui.saveErrorBox = [](uint32_t code) { return OsSaveErrorBox(std::int32_t(code)); };
    gui.openMemoryUsage = OsOpenMemoryUsage;
    gui.pendingSaveError = OsGetPendingSaveError;
    gui.clearPendingSaveError = OsClearPendingSaveError;
    gui.delayMs = [](uint32_t ms) { OsDelayMs(int(ms)); };
    gui.closeAllModals = OsCloseAllModals;
    gui.cancelAppInput = OsCancelAppInput;
    // The running application keeps the input handler.
    gui.setInputHandler = [](OsClientHook* handler) {
        if (OsApplication* app = OsCurrentApplication()) app->SetInputHandler(handler);
    };
    // From the handler's destructor: forgotten, neither finished nor deleted.
    gui.clearInputHandler = [](OsClientHook* handler) {
        OsApplication* app = OsCurrentApplication();
        if (app && app->InputHandlerObject() == handler) app->TakeInputHandler();
    };
    gui.inputHandler = []() -> OsClientHook* {
        OsApplication* app = OsCurrentApplication();
        return app ? app->InputHandlerObject() : nullptr;
    };
}

}  // namespace tl
