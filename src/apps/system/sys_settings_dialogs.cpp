#include "apps/system/sys_settings_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "apps/system/sys_dialog_parts.h"
#include "apps/system/sys_icons.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "os/os_boxes.h"
#include "os/os_dialog.h"
#include "os/os_language_screen.h"
#include "os/os_languages.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_settings.h"
#include "os/os_status.h"

namespace tl {

namespace {

constexpr int kChoiceLine = 14;
constexpr int kLanguageError = 23;

}  // namespace

SysFontChoice::SysFontChoice(int x, int y, const char* text, std::uint16_t id, std::uint16_t style,
                             int font)
    : GuiRadioButton(FrameFor(x, y, text, font), text, id, style) {
    text_.SetFont(GuiGetFont(font));
}

GuiRect SysFontChoice::FrameFor(int x, int y, const char* text, int font) {
    const int height = std::max<int>(GuiFontHeight(font), GuiFontHeight(kFont)) + 4;
    return GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + GuiTextWidth(text, font) + 11),
                   std::int16_t(y + height));
}

std::string SysVersionLine(int major, int minor, int build) {
    char digits[16];
    std::snprintf(digits, sizeof digits, " %02d.%02d.%04x", major % 100, minor % 100, build & 0xFFFF);
    return std::string(OsMessageText(496)) + digits;
}

SysVersionDialog::SysVersionDialog()
    : OsDialog(1, 1, OsMessageText(496), 0, GuiBorder::kThin, OsKeyboardMode::kLeave) {
    OsIdentityRecord identity;
    OsIdentity(identity);
    GuiPrompt* name = SysAddPrompt(*this, SysAt(*this, 0, 50, 150, 60), identity.name);
    name->SetFont(GuiDefaultSmallFont());
    const std::string line = SysVersionLine(identity.major, identity.minor, identity.spare);
    version_ = SysAddPrompt(*this, SysAt(*this, 0, 70, 150, 80), line.c_str());
    const int h = Client().bottom - Client().top;
    SysAddButton(*this, SysAt(*this, 53, h - 15, 92, h - 3), 93, GuiButtonId::kOk);
}

// ---- choice dialogs ----

SysChoiceDialog::SysChoiceDialog(const GuiRect& frame, int title, int explanation,
                                 int groupBottomMargin)
    : OsDialog(frame, OsMessageText(title), nullptr, GuiBorder::kThin, OsKeyboardMode::kLeave) {
    SysAddTextBox(*this, SysAt(*this, 2, 10, -2, 35), OsMessageText(explanation));
    group_ = new GuiObject(SysAt(*this, 15, 40, -15, -groupBottomMargin), 0, 0);
    Add(group_, false);
    SysAddOkCancel(*this, 100);
}

GuiRadioButton* SysChoiceDialog::AddChoice(const char* text, std::uint16_t id, int font) {
    const GuiRect g = group_->Frame();
    const int x = g.left + 2, y = g.top + 2 + int(choices_.size()) * kChoiceLine;
    GuiRadioButton* button = font == kChoiceFont
                                 ? GuiRadioButton::GuiRadioButtonAt(x, y, text, id, SysDialogStyle::kRadio)
                                 : new SysFontChoice(x, y, text, id, SysDialogStyle::kRadio, font);
    group_->Add(button, false);
    choices_.push_back(button);
    return button;
}

int SysChoiceDialog::Selected() const {
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i]->IsSelected()) return int(i);
    return -1;
}

GuiRadioButton* SysChoiceDialog::Choice(int n) const {
    return n >= 0 && n < int(choices_.size()) ? choices_[std::size_t(n)] : nullptr;
}

SysFontDialog::SysFontDialog() : SysChoiceDialog(OsCentredDialogFrame(129, false), 1517, 1518, 20) {
    AddChoice(OsMessageText(1519), 0);
    AddChoice(OsMessageText(1520), 1, GuiFontId::kBold);
    const bool debug = OsIsDebugMode();
    if (debug) AddChoice("All Bold (Debug)", 2);
    const std::int32_t set = OsGetFontSet();
    if (set == 0 || set == 1)
        Choice(set)->Select(true);
    else if (debug)
        Choice(2)->Select(true);
}

std::uint16_t SysFontDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        const int selected = Selected();
        OsSetFontSet(selected == 0 ? 0 : selected == 1 ? 1 : 2);
    }
    return SysChoiceDialog::Message(m);
}

SysLanguageDialog::SysLanguageDialog()
    : SysChoiceDialog(OsCentredDialogFrame(179, true), 983, 976, 20) {
    OsLanguageList list;
    const int count = OsListLanguages(list);
    for (int position = 0; position < count && position < kOsLanguageCount; ++position) {
        const OsLanguageEntry& e = list.entries[std::size_t(list.positions[std::size_t(position)])];
        AddChoice(e.nativeName, std::uint16_t(position + 1));
        pairs_.push_back(e.pair[0]);
        pairs_.push_back(e.pair[1]);
    }
    const int current = OsGetLanguage() >= 0 ? OsGetLanguage() : list.current;
    if (GuiRadioButton* c = Choice(current)) c->Select(true);
    if (OsIsDebugMode()) {
        const GuiRect c = Client();
        Group()->Add(new GuiTextButton(GuiRect(std::int16_t(c.left + 100), std::int16_t(c.top + 3),
                                               std::int16_t(c.left + 139), std::int16_t(c.top + 15)),
                                       "Check", kCheckId, 0x8080),
                     false);
    }
}

bool SysLanguageDialog::Store() {
    const int position = Selected();
    if (position < 0) return true;
    const std::uint16_t kind = pairs_[std::size_t(position) * 2];
    const std::uint16_t version = pairs_[std::size_t(position) * 2 + 1];
    if (kind == 0 || (kind == 1 && version < 48)) {
        auto* box = new GuiMessageWindow(OsMessageText(450), nullptr, OsMessageText(1396), 0x422, 0,
                                         SysWarningPicture(), 0, 0);
        if (SysRunModal(box) != GuiButtonId::kOk) return false;
    }
    if (OsSetLanguage(position) != 0) OsErrorBox(kLanguageError, false);
    return true;
}

std::uint16_t SysLanguageDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kCheckId, 8)) {
        const GuiRect screen(0, 0, std::int16_t(OsLcdWidth() - 1), std::int16_t(OsLcdHeight() - 1));
        SysRunModal(new OsLanguageScreen(screen));
        return 0;
    }
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) && !Store()) return 0;
    return SysChoiceDialog::Message(m);
}

SysImaginaryUnitDialog::SysImaginaryUnitDialog()
    : SysChoiceDialog(OsDialogFrame(1, 1), 2129, 2130, 40) {
    AddChoice("i", 0);
    AddChoice("j", 1);
    Choice(OsGetImageCharSetting() != 0 ? 1 : 0)->Select(true);
}

std::uint16_t SysImaginaryUnitDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) OsSetImageCharSetting(Selected() == 0 ? 0 : 1);
    return SysChoiceDialog::Message(m);
}

}  // namespace tl
