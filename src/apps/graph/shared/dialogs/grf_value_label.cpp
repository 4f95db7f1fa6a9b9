#include "apps/graph/shared/dialogs/grf_value_label.h"

#include <string>

#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

constexpr std::uint16_t kPressSignalMask = 1u << 8;
// A number text this long or longer is shown as "Error".
constexpr int kLongestNumberText = 38;

}  // namespace

GrfValueLabel::GrfValueLabel(const GuiRect& rect, const char* text, std::uint16_t id,
                             std::uint16_t style)
    : GuiPrompt(rect, text, id, style) {
    RemoveStatus(GuiStatus::kCanFocus);
    SetSignalMask(std::uint16_t(SignalMask() | kPressSignalMask));
}

void GrfValueLabel::SetLabel(const char* text) {
    label_ = MbString(text ? text : "");
}

void GrfValueLabel::SetText(const char* text) {
    GuiPrompt::SetText(text);
    valueShown_ = false;
    label_ = MbString("");
}

void GrfValueLabel::SetValue(const BcdReal& value, int digits) {
    valueShown_ = true;
    value_ = value;
    if (BcdClassify(value) == kBcdClassFinite) digits_ = std::int16_t(digits);
    GuiPrompt::SetText(label_.Text());
}

void GrfValueLabel::SetLabelAndValue(const char* label, const BcdReal& value, int digits) {
    valueShown_ = true;
    SetLabel(label);
    SetValue(value, digits);
}

MbString GrfValueLabel::NumberText() const {
    if (BcdClassify(value_) == kBcdClassFinite) {
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(value_, text);
        return MbString(text);
    }
    MbString text = MbString::FromBcd(value_);
    return text.ByteLength() <= kLongestNumberText ? text : MbString("Error");
}

const char* GrfValueLabel::GetText() {
    const char* label = label_.Text();
    if (!label || !*label) {
        const char* own = Text();
        composed_ = MbString(own ? own : "");
        return composed_.Text();
    }
    composed_ = MbString::Concat(label_, NumberText());
    return composed_.Text();
}

void GrfValueLabel::DrawSelf(GuiScreen& s) {
    GuiPrompt::DrawSelf(s);
    if (!valueShown_) return;
    const GuiFont* labelFont = GuiGetFont(kLabelFont);
    const int labelWidth = GuiFontTextWidth(labelFont, label_.Text());
    std::string number;
    if (BcdClassify(value_) == kBcdClassFinite) {
        int digits = digits_;
        if (digits == 0) digits = labelWidth >= 37 ? 4 : labelWidth > 18 ? 6 : 9;
        char text[kBcdTextCapacity] = {};
        BcdToTextFullZ(value_, text, digits, kBcdModeNormal1, 0);
        number = text;
    } else {
        number = NumberText().Text();
    }
    const GuiFont* font = GuiGetFont(kNumberFont);
    const GuiRect& c = Client();
    const int height = GuiFontTextHeight(font, number.c_str());
    const int y = c.top + (c.Height() - height) / 2;
    const GuiPen pen{Color(2), Color(0), GuiPen::kFilled};
    s.DrawText(this, c.left + labelWidth + 1, y, number.c_str(), pen, font);
}

}  // namespace tl
