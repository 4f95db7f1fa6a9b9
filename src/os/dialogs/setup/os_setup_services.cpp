#include "os/dialogs/setup/os_setup_services.h"

#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "os/dialogs/setup/os_setup_basic.h"
#include "os/dialogs/setup/os_setup_graph.h"
#include "os/dialogs/setup/os_setup_link.h"
#include "os/dialogs/setup/os_setup_other.h"
#include "os/os_state.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr std::uint16_t kResetTitle = 497;
constexpr std::uint16_t kResetQuestion = 300;
constexpr std::uint16_t kDefaultSet = 301;
constexpr std::uint16_t kQuestionStyle = 1058;
constexpr std::uint16_t kConfirmStyle = 34;

std::uint16_t Ask(std::uint16_t text, std::uint16_t style) {
    auto* box = new GuiMessageWindow(GuiMessageWindow::kShortForm, GuiOsMessageText(kResetTitle),
                                     GuiOsMessageText(text), style, 0, nullptr, nullptr);
    OsWindowHolder holder(box);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

}  // namespace

OsSetupHooks& OsSetupHookGlobals() {
    static OsSetupHooks hooks;
    return hooks;
}

void OsSetupResetState() {
    OsSetupHookGlobals() = OsSetupHooks{};
}

std::uint16_t OsSetupResetData() {
    if (Ask(kResetQuestion, kQuestionStyle) != GuiButtonId::kOk) return GuiButtonId::kCancel;
    if (Ask(kDefaultSet, kConfirmStyle) != GuiButtonId::kOk) return GuiButtonId::kCancel;
    OsDefaultSetupFlags();
    const OsSetupHooks& hooks = OsSetupHookGlobals();
    if (hooks.resetViewWindow) hooks.resetViewWindow();
    if (hooks.reset3DViewWindow) hooks.reset3DViewWindow();
    return GuiButtonId::kOk;
}

void OsSetupRegisterServices() {
    using namespace OsSettingsCommand;
    auto& dialogs = OsGlobals().windows.setupDialogs;
    dialogs[kBasicFormat] = []() -> GuiWindow* { return new OsSetupBasicFormatDialog(); };
    dialogs[kAdvancedFormat] = []() -> GuiWindow* { return new OsSetupAdvancedFormatDialog(); };
    dialogs[kGraphFormat] = []() -> GuiWindow* { return new OsSetupGraphFormatDialog(); };
    dialogs[k3DFormat] = []() -> GuiWindow* { return new OsSetup3DFormatDialog(); };
    dialogs[kGeometryFormat] = []() -> GuiWindow* { return new OsSetupGeometryFormatDialog(); };
    dialogs[kFinancialFormat] = []() -> GuiWindow* { return new OsSetupFinancialFormatDialog(); };
    dialogs[kCommunication] = []() -> GuiWindow* { return new OsSetupCommunicationDialog(0); };
    dialogs[kPresentation] = []() -> GuiWindow* { return new OsSetupPresentationDialog(); };
    OsGlobals().windows.resetSetupData = OsSetupResetData;
    OsGlobals().windows.calcSetupBar = []() -> GuiBottomBar* { return new OsCalcSetupBar(); };
    OsGlobals().windows.refreshSetupBar = [](GuiBottomBar* bar) {
        auto* setup = dynamic_cast<OsSetupBar*>(bar);
        if (!setup) return;
        setup->Refresh();
        if (setup->IsShown()) {
            setup->InvalidateClient();
            GuiPostRedraw(setup);
        }
    };
}

}  // namespace tl
