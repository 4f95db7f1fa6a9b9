#include "os/os_language_screen.h"

#include <cstdio>
#include <cstdlib>

#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "gui/gui_spinner.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "os/os_dialog.h"
#include "os/os_messages.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr struct {
    const char* label;
    int language;
} kRowLanguages[OsLanguageScreen::kRows] = {
    {"Eng:", 1}, {"Spa:", 2}, {"Ger:", 0}, {"Fra:", 3}, {"Por:", 4},
};

constexpr int kFirstRowTop = 62;
constexpr int kRowStep = 36;
constexpr int kLineHeight = 12;
constexpr int kMaxIdDigits = 4;

GuiTextButton* Button(const GuiRect& c, int left, int top, int width, const char* text,
                      std::uint16_t id) {
    return new GuiTextButton(OsClientRect(c, left, top, left + width - 1, top + kLineHeight), text,
                             id, GuiButtonStyle::kEnabled);
}

}  // namespace

OsLanguageScreen::OsLanguageScreen(const GuiRect& rect)
    : GuiDecoratedWindow(rect, nullptr, nullptr, 0),
      savedLanguage_(OsGetLanguage()),
      savedTable_(OsGlobals().tableNumber) {
    const GuiRect c = Client();
    const int width = c.right - c.left;

    Add(new GuiPrompt(OsClientRect(c, 2, 2, 18, 2 + kLineHeight), "No:", 0,
                      GuiPromptStyle::kTextLeft),
        false);
    idText_ = new GuiEditLine(OsClientRect(c, 20, 2, 52, 2 + kLineHeight), "1", 0,
                              GuiEditLine::kEditable, kMaxIdDigits, true);
    Add(idText_, false);
    Add(GuiSpinner::GuiSpinnerBound(OsClientRect(c, 54, 2, 66, 2 + kLineHeight), idText_, 1, 9999,
                                    1, kSpinId, 0),
        false);
    Add(Button(c, width - 28, 2, 26, "ESC", GuiButtonId::kCancel), false);

    entry_ = new GuiEditLine(OsClientRect(c, 2, 20, 34, 20 + kLineHeight), "", kJumpId,
                             GuiEditLine::kEditable, kMaxIdDigits, true);
    Add(entry_, false);
    Add(Button(c, 36, 20, 28, "Jump", kJumpId), false);

    auto* noram = GuiRadioButton::GuiRadioButtonAt(c.left + 2, c.top + 38, "Noram", kNoramId,
                                                   GuiButtonStyle::kEnabled);
    bold_ = GuiRadioButton::GuiRadioButtonAt(c.left + 52, c.top + 38, "Bold", kBoldId,
                                             GuiButtonStyle::kEnabled);
    Add(noram, false);
    Add(bold_, false);
    noram->Select(true);
    Add(Button(c, width - 28, 38, 26, "Calc", kCalcId), false);

    for (int i = 0; i < kRows; ++i) {
        const int top = kFirstRowTop + i * kRowStep;
        Add(new GuiPrompt(OsClientRect(c, 2, top, 30, top + kLineHeight - 2),
                          kRowLanguages[i].label, 0, GuiPromptStyle::kTextLeft),
            false);
        rows_[i].width =
            new GuiPrompt(OsClientRect(c, width - 40, top, width - 2, top + kLineHeight - 2), "dot",
                          0, GuiPromptStyle::kTextRight | GuiPromptStyle::kOwnText);
        Add(rows_[i].width, false);
        rows_[i].field =
            new GuiTextBox(OsClientRect(c, 2, top + kLineHeight, width - 2, top + kRowStep - 2), 0,
                           0, "", GuiTextBox::kNoLimit);
        rows_[i].field->RemoveStatus(GuiStatus::kCanFocus);
        Add(rows_[i].field, false);
    }
    Refresh();
}

OsLanguageScreen::~OsLanguageScreen() {
    RestoreLanguage();
}

void OsLanguageScreen::RestoreLanguage() const {
    // Before any choice there is no index to select again: the table is put
    // back as it was.
    if (OsSetLanguage(savedLanguage_) != 0) {
        OsGlobals().languageIndex = savedLanguage_;
        OsGlobals().tableNumber = savedTable_;
    }
}

void OsLanguageScreen::Refresh() {
    const int id = std::atoi(idText_->Text() ? idText_->Text() : "");
    const GuiFont* font = bold_->IsSelected() ? GuiDefaultSmallFont() : GuiDefaultFont();
    for (int i = 0; i < kRows; ++i) {
        OsSetLanguage(kRowLanguages[i].language);
        const char* text = OsMessageText(id);
        rows_[i].field->SetText(text);
        char width[12];
        std::snprintf(width, sizeof width, "%u", unsigned{GuiFontTextWidth(font, text)});
        rows_[i].width->SetText(width);
    }
    RestoreLanguage();
}

std::uint16_t OsLanguageScreen::Message(GuiMessage& m) {
    const bool jump = m.type == GuiSignalType(kJumpId, 8) && m.source != entry_;
    if (jump) idText_->SetText(entry_->Text() ? entry_->Text() : "");
    if (jump || m.type == GuiSignalType(kCalcId, 8) || m.type == GuiSignalType(kNoramId, 11) ||
        m.type == GuiSignalType(kBoldId, 11) ||
        m.type == GuiSignalType(kSpinId, GuiSpinner::kUpSignal) ||
        m.type == GuiSignalType(kSpinId, GuiSpinner::kDownSignal)) {
        Refresh();
        if (IsShown()) {
            InvalidateClient();
            Draw();
        }
        return 0;
    }
    return GuiDecoratedWindow::Message(m);
}

const char* OsLanguageScreen::RowText(int row) const {
    if (row < 0 || row >= kRows) return nullptr;
    const char* text = rows_[row].field->Text();
    return text ? text : "";
}

const char* OsLanguageScreen::RowWidth(int row) const {
    return row >= 0 && row < kRows ? rows_[row].width->Text() : nullptr;
}

int OsLanguageScreen::RowLanguage(int row) const {
    return row >= 0 && row < kRows ? kRowLanguages[row].language : -1;
}

}  // namespace tl
