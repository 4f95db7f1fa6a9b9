#include "apps/statistics/stat_hex_dec_dialog.h"

#include <cctype>
#include <cstring>

#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr std::uint16_t kRadio = GuiMenuFlag::kSelect | GuiMenuFlag::kEnabled;
constexpr std::uint16_t kRadioOn = kRadio | GuiMenuFlag::kSelected;
constexpr std::uint16_t kCaptionStyle = 0x6081;  // small font, centred
constexpr std::uint16_t kLabelStyle = 0x6041;
constexpr std::uint16_t kLineStyle = 0x206;
// The Space and Figure menus' choices, by their offset from the first.
constexpr std::uint16_t kSpaceNone = 200;
constexpr std::uint16_t kFigureAuto = 300;
constexpr unsigned kEnterSignal = GuiEditKeys::Signal::kEnter;
constexpr unsigned kChosenSignal = 11;
constexpr unsigned kPressedSignal = 8;
// The soft keyboard comes up on its tab 1 while the dialog is open, and is
// put back as it was when the dialog closes.
constexpr std::int32_t kKeyboardOnTab1 = OsKeyboardMode::kFirstTab + 1;

// Menu tables list their entries bottom first.
const GuiMenuEntry kSpaceMenu[] = {
    {"6Space", -1, kSpaceNone + 5, kRadio, nullptr}, {"5Space", -1, kSpaceNone + 4, kRadio, nullptr},
    {"4Space", -1, kSpaceNone + 3, kRadio, nullptr}, {"3Space", -1, kSpaceNone + 2, kRadio, nullptr},
    {"2Space", -1, kSpaceNone + 1, kRadio, nullptr}, {"NoSpace", -1, kSpaceNone, kRadioOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kFigureMenu[] = {
    {"13Fig", -1, kFigureAuto + 13, kRadio, nullptr}, {"12Fig", -1, kFigureAuto + 12, kRadio, nullptr},
    {"11Fig", -1, kFigureAuto + 11, kRadio, nullptr}, {"10Fig", -1, kFigureAuto + 10, kRadio, nullptr},
    {"9Fig", -1, kFigureAuto + 9, kRadio, nullptr},  {"8Fig", -1, kFigureAuto + 8, kRadio, nullptr},
    {"7Fig", -1, kFigureAuto + 7, kRadio, nullptr},  {"6Fig", -1, kFigureAuto + 6, kRadio, nullptr},
    {"5Fig", -1, kFigureAuto + 5, kRadio, nullptr},  {"4Fig", -1, kFigureAuto + 4, kRadio, nullptr},
    {"3Fig", -1, kFigureAuto + 3, kRadio, nullptr},  {"2Fig", -1, kFigureAuto + 2, kRadio, nullptr},
    {"1Fig", -1, kFigureAuto + 1, kRadio, nullptr},  {"Auto", -1, kFigureAuto, kRadioOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kBar[] = {
    {"Figure", -1, 0, GuiMenuFlag::kEnabled, kFigureMenu},
    {"Space ", -1, 0, GuiMenuFlag::kEnabled, kSpaceMenu},
    {nullptr, 0, 0, 0, nullptr},
};

}  // namespace

bool StatIsHexDecAccessWord(const char* text) {
    static const char kWord[] = "DOVRA3";
    if (!text || std::strlen(text) != sizeof kWord - 1) return false;
    for (std::size_t i = 0; kWord[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != kWord[i]) return false;
    return true;
}

StatHexDecDialog::StatHexDecDialog()
    : OsDialog(GuiRectOf(2, 30, 157, 175), "Hex san", kBar, GuiBorder::kThin, kKeyboardOnTab1) {
    const GuiRect c = Client();
    const int l = c.left, t = c.top, r = c.right;
    dec_ = new GuiRadioButton(GuiRectOf(l + 5, t + 1, l + 30, t + 9), "Dec", kDecId, GuiButtonStyle::kEnabled);
    Add(dec_, false);
    Add(new GuiRadioButton(GuiRectOf(l + 5, t + 11, l + 30, t + 19), "Hex", kHexId, GuiButtonStyle::kEnabled),
        false);
    dec_->Select(true);
    Add(new GuiPrompt(GuiRectOf(l, t + 3, l + 149, t + 11), "<Input>", 0, kCaptionStyle), false);
    letter_ = new GuiTextButton(GuiRectOf(r - 35, t + 2, r - 5, t + 14), "h", kLetterId,
                                GuiButtonStyle::kDialog);
    Add(letter_, false);
    Add(new GuiPrompt(GuiRectOf(l, t + 40, l + 149, t + 48), "<Output>", 0, kCaptionStyle), false);
    Add(new GuiPrompt(GuiRectOf(l + 2, t + 45, l + 51, t + 53), "Decimal", 0, kLabelStyle), false);
    decimal_ = new GuiEditLine(GuiRectOf(l + 2, t + 55, r - 2, t + 68), "", kLineId,
                               std::uint16_t(kLineStyle & ~GuiEditLine::kEditable),
                               GuiEditLine::kNoMaximum, true);
    Add(decimal_, false);
    Add(new GuiPrompt(GuiRectOf(l + 2, t + 75, l + 101, t + 83), "Hexadecimal", 0, kLabelStyle), false);
    hex_ = new GuiEditLine(GuiRectOf(l + 2, t + 85, r - 2, t + 98), "", kLineId,
                           std::uint16_t(kLineStyle & ~GuiEditLine::kEditable),
                           GuiEditLine::kNoMaximum, true);
    Add(hex_, false);
    // Added last, so that it has the focus.
    input_ = new GuiEditLine(GuiRectOf(l + 2, t + 23, r - 2, t + 36), "", kLineId,
                             std::uint16_t(kLineStyle | GuiEditLine::kEditable),
                             GuiEditLine::kNoMaximum, true);
    Add(input_, false);
    for (GuiEditLine* line : {decimal_, hex_, input_}) line->MakeOwnCopy();
    SetFocusTarget(input_);
}

bool StatHexDecDialog::Convert() {
    last_ = StatHexConvertText(input_->Text());
    if (last_.error != 0) {
        decimal_->SetText("");
        hex_->SetText("");
        OsErrorBox(last_.error, false);
        const int length = int(std::strlen(input_->Text() ? input_->Text() : ""));
        input_->SetCursorChars(last_.errorPos >= 0 ? last_.errorPos : length);
        return false;
    }
    decimal_->SetText(last_.decimal.c_str());
    ShowHex();
    input_->SelectAll();
    return true;
}

void StatHexDecDialog::ShowHex() {
    if (!last_.valid) {
        hex_->SetText(last_.message.c_str());
        return;
    }
    if (last_.digits.empty()) return;
    shown_ = StatHexFormat(last_.digits, last_.negative, digitCount_, grouping_);
    hex_->SetText(shown_.c_str());
}

void StatHexDecDialog::SetGrouping(int id) {
    grouping_ = id;
    ShowHex();
}

void StatHexDecDialog::SetDigitCount(int id) {
    digitCount_ = id;
    ShowHex();
}

std::uint16_t StatHexDecDialog::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n)) {
        if (id == kLineId && n == kEnterSignal &&
            (message.source == nullptr || message.source == input_)) {
            const char* text = input_->Text();
            if (text && *text) Convert();
            return 0;
        }
        if ((id == kDecId || id == kHexId) && n == kChosenSignal) {
            letter_->SetText(id == kDecId ? "h" : "d");
            return 0;
        }
        if (id == kLetterId && n == kPressedSignal) {
            GuiMessage key;
            key.type = GuiMsg::kKey;
            key.SetKeyCode(dec_->IsSelected() ? 'h' : 'd');
            key.target = input_;
            input_->Message(key);
            return 0;
        }
        if (id >= kStatHexNoGrouping && id <= kStatHexGroupingMax) {
            SetGrouping(id);
            return 0;
        }
        if (id >= kStatHexDigitsAuto && id <= kStatHexDigitsMax) {
            SetDigitCount(id);
            return 0;
        }
    }
    return OsDialog::Message(message);
}

}  // namespace tl
