#include "host/qt/host_startup.h"

#include "convert/charset/calc_char_text_table.h"
#include "convert/mathml/reader/mml_wide_to_calc_text.h"
#include "desktop/desktop.h"
#include "exchange/views/xch_desktop_shell_new.h"
#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_qt_services.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_usb_device_watch.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_text.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_activate_document.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_link_host.h"
#include "host/qt/host_run_mode.h"
#include "host/qt/host_text_bridge.h"
#include "host/qt/host_ui.h"
#include "link/link_state.h"
#include "link/usb_hotplug.h"

namespace tl {

namespace {

// The Exchange library's plain messages (an .xtl import) are the program's
// message boxes.
void ShowExchangeMessage(const std::string& text, XchMessageIcon icon) {
    HostCurrentUi().MessageBox(
        XchMessageText(text),
        icon == XchMessageIcon::kInformation ? HostIcon::kInformation : HostIcon::kWarning,
        HostButtons::kOk);
}

// The conversion library's table, built on first use.
const CalcCharTextTable& TextTable() {
    static const CalcCharTextTable table;
    return table;
}

// Dropped and dragged text; a text past a handheld string comes back cut by
// the caller.
std::string UnicodeToHandheldBytes(std::u16string_view text) {
    std::string bytes;
    MmlWideToCalcBytes(text, bytes);
    return bytes;
}

std::u16string HandheldBytesToUnicode(std::string_view text) {
    return CalcTextToUnicode(TextTable(), text.data(), static_cast<int>(text.size()));
}

// Run mode 1 is the Exchange window. A quit noted while it is open (a
// signal, the session ending) ends its run; the mode loop then ends the
// program.
class ExchangeRunMode final : public CHostRunMode {
public:
    QWidget* MainWidget() override { return mode_.MainWidget(); }
    void Run() override {
        DesktopHost* host = HostDesktop();
        if (host && host->QuitRequested()) return;
        if (host) host->SetQuitListener([this] { mode_.End(); });
        mode_.Run();
        if (host) host->SetQuitListener({});
    }
    void Leave() override { mode_.Leave(); }

private:
    CExchangeWindowMode mode_;
};

}  // namespace

void HostRegisterDesktop() {
    DesktopRegisterAll();
    XchSetHostMessageBox(ShowExchangeMessage);
    XchSetActivateDocument(HostActivateDocument);
    XchRegisterViews();
    XchRegisterQtServices();
    HostRegisterLinkHost();
    XchSetShellNewRegistry(&XchDesktopShellNew());
    XchSetDeviceWatchMaker([]() -> std::unique_ptr<DeviceWatch> {
        return std::make_unique<CUsbDeviceWatch>(
            [] { return LnkGlobals().Transport(); }, 1000,
            [](std::function<void()> changed) -> std::shared_ptr<void> {
                return LnkWatchUsbHotplug(std::move(changed));
            });
    });
    HostSetExchangeModeMaker([] { return std::make_unique<ExchangeRunMode>(); });
    HostSetExchangeHooks(HostExchangeLibraryHooks());
    // The Exchange window's Help menu runs the program's own Help commands.
    XchSetHostCommands({[](int id) { HostAppCommand(std::uint32_t(id)); },
                        [](int id) {
                            HostCommandUi ui;
                            HostAppUpdateCommand(std::uint32_t(id), ui);
                            XchCommandState state;
                            state.enabled = ui.handled && ui.enabled;
                            return state;
                        }});
    HostRegisterTextConverters();
}

void HostResetDesktop() {
    HostResetExchangeHooks();
    HostSetExchangeModeMaker(nullptr);
    XchSetHostCommands({});
    XchResetQtUi();
    DesktopResetAll();
}

void HostRegisterTextConverters() {
    HostSetTextConverters(UnicodeToHandheldBytes, HandheldBytesToUnicode);
}

}  // namespace tl
