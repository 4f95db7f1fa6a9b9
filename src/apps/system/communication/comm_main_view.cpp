#include "apps/system/communication/comm_main_view.h"

#include <string>

#include "apps/system/sys_dialog_parts.h"
#include "apps/system/sys_icons.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "os/os_tool_panel.h"
#include "os/os_unavailable_box.h"
#include "os/os_version_dialog.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kFlagPort = 46;
constexpr int kFlagCable = 47;
constexpr int kFlagSpeed = 48;
constexpr int kFlagWakeup = 49;

constexpr std::uint8_t kSerial = 1;
constexpr std::uint8_t kUsb = 2;

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kInstallMenu[] = {
    {"OS Update", GuiText::kOSUpdate, CommCommand::kOsUpdate, GuiMenuFlag::kEnabled, nullptr},
    {"Add-In", GuiText::kAddIn, CommCommand::kAddIn, GuiMenuFlag::kEnabled, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kLinkMenu[] = {
    {"Screen Receive", GuiText::kScreenReceive, CommCommand::kScreenReceive, GuiMenuFlag::kEnabled, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Install", GuiText::kInstall, 0, GuiMenuFlag::kEnabled, kInstallMenu},
    {"", -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Receive", GuiText::kReceive, CommCommand::kReceive, GuiMenuFlag::kEnabled, nullptr},
    {"Transmit", GuiText::kTransmit, CommCommand::kTransmit, GuiMenuFlag::kEnabled, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kSetupMenu[] = {
    {"Version(Hardware)", GuiText::kVersionHardware, CommCommand::kVersion, GuiMenuFlag::kEnabled, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Open Setup Menu", GuiText::kOpenSetupMenu, CommCommand::kSetup, GuiMenuFlag::kEnabled, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kMenus[] = {
    {"Setup", GuiText::kSetup, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kSetupMenu},
    {"Link", GuiText::kCommLink, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kLinkMenu},
    kEnd,
};

std::uint8_t Flag(int n) {
    return std::uint8_t(OsGetSetupFlag(n));
}

}  // namespace

CommMainView::CommMainView(const GuiRect& rect, OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    if (Flag(kFlagPort) > 1) OsSetSetupFlag(kFlagPort, 0);
    ReadSettings();
    const CommSettingTexts texts = SettingTexts();
    const char* lines[4] = {texts.heading, texts.cable, texts.speed, texts.wakeup};
    const GuiFont* font = GuiGetFont(kPromptFont);
    for (int i = 0; i < 4; ++i) {
        const GuiRect r(std::int16_t(i == 0 ? 2 : 10), std::int16_t(34 + 10 * i), 155,
                        std::int16_t(43 + 10 * i));
        prompts_[i] = new GuiPrompt(r, lines[i] ? lines[i] : "", kPromptId, kPromptStyle);
        if (font) prompts_[i]->SetFont(font);
        Add(prompts_[i], true);
    }
    headingShown_ = texts.heading;
    // The virtual handheld has no cable: said at once, as the Exchange window
    // does, with what the link commands answer.
    noHandheld_ = new GuiPrompt(GuiRect(2, 82, 155, 91), kNoHandheldText, kPromptId, kPromptStyle);
    if (font) noHandheld_->SetFont(font);
    Add(noHandheld_, true);
    SysAddTextBox(*this, GuiRect(2, 93, 155, 116), OsUnavailableText());
}

void CommMainView::ReadSettings() {
    cable_ = Flag(kFlagCable);
    speed_ = Flag(kFlagSpeed);
    wakeup_ = Flag(kFlagWakeup);
}

CommSettingTexts CommMainView::SettingTexts() {
    CommSettingTexts t;
    t.heading = OsMessageText(938);
    if (cable_ > kUsb) {
        cable_ = kUsb;
        OsSetSetupFlag(kFlagCable, kUsb);
    }
    t.cable = OsMessageText(292 + cable_);
    if (speed_ > 2) {
        speed_ = 2;
        OsSetSetupFlag(kFlagSpeed, 2);
    }
    if (cable_ != kUsb) t.speed = OsMessageText(296 + speed_);
    if (wakeup_ > 1) {
        wakeup_ = 1;
        OsSetSetupFlag(kFlagWakeup, 1);
    }
    if (cable_ != kSerial) t.wakeup = OsMessageText(wakeup_ ? 936 : 937);
    return t;
}

void CommMainView::Draw() {
    ReadSettings();
    InvalidateClient();
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(this);
    const CommSettingTexts t = SettingTexts();
    if (prompts_[0] && t.heading != headingShown_) {
        prompts_[0]->SetText(t.heading);
        headingShown_ = t.heading;
    }
    const char* lines[3] = {t.cable, t.speed, t.wakeup};
    for (int i = 0; i < 3; ++i)
        if (prompts_[i + 1]) prompts_[i + 1]->SetText(lines[i] ? lines[i] : "");
    OsAppView::Draw();
    if (screen) screen->EndDraw();
}

GuiBottomBar* CommMainView::CreateBottomBar() {
    return new GuiBottomBar();
}

void CommMainView::InitBottomBar(GuiBottomBar* bar) {
    if (bar) bar->AddField(130, 1, OsMessageText(923));
}

void CommMainView::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    const std::uint16_t commands[4] = {CommCommand::kTransmit, CommCommand::kReceive,
                                       CommCommand::kScreenReceive, CommCommand::kVariableManager};
    for (int i = 0; i < 4; ++i) {
        auto* button = new GuiBitmapButton(GuiRect(0, 0, 21, 15), CommToolPicture(i), commands[i],
                                           GuiButtonStyle::kEnabled, GuiType::kBitmapButton, true);
        panel->AppendAtRight(button, false);
    }
}

const GuiMenuEntry* CommMainView::MenuDescription() {
    return kMenus;
}

std::uint16_t CommMainView::Message(GuiMessage& m) {
    return HandleCommand(m);
}

std::uint16_t CommMainView::HandleCommand(GuiMessage& m) {
    // The commands lie above the signed range the toolkit's decoder reads.
    const std::uint16_t id = std::uint16_t((m.type - 128u) >> 4);
    if (m.type >= 128 && (m.type & 15) == 8) {
        switch (id) {
            case CommCommand::kRedraw:
                Draw();
                return 0;
            case CommCommand::kSetup: {
                const auto& dialogs = OsWindows().setupDialogs;
                const auto it = dialogs.find(1912);
                if (it == dialogs.end() || !it->second) {
                    OsShowUnavailableBox();
                    return 0;
                }
                SysRunModal(it->second());
                Draw();
                return 0;
            }
            case CommCommand::kTransmit:
            case CommCommand::kReceive:
            case CommCommand::kScreenReceive:
            case CommCommand::kOsUpdate:
            case CommCommand::kAddIn:
                OsShowUnavailableBox();
                return 0;
            case CommCommand::kNothing:
                return 0;
            case CommCommand::kVersion:
                SysRunModal(new OsVersionDialog);
                return 0;
            default:
                break;
        }
    }
    return OsAppView::Message(m);
}

CommAppFrame::CommAppFrame(const GuiRect& rect) : OsApplication(rect, 0) {
    view_ = new CommMainView(OsFullAppRect(), this);
    AddWindow(view_, true);
    SetMainWindow(view_);
}

std::uint16_t CommConfirmOsUpdate() {
    static const std::string caption = OsMessageText(950);
    return SysRunModal(new GuiMessageWindow(OsMessageText(450), caption.c_str(), OsMessageText(956),
                                            1058, 0, SysWarningPicture(), 0, 1));
}

}  // namespace tl
