// GrfValueLabel: a prompt that shows a label followed by a number, as the
// graph windows' read-out boxes do ("xc=1.5").
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_types.h"

namespace tl {

class GrfValueLabel : public GuiPrompt {
public:
    static constexpr int kNumberFont = 24;
    static constexpr int kLabelFont = 6;

    GrfValueLabel(const GuiRect& rect, const char* text, std::uint16_t id, std::uint16_t style);

    void SetLabel(const char* text);
    // A plain text: the number is no longer shown and the label is emptied.
    void SetText(const char* text);
    // Shows the number after the label; the digit count (0: by the label's
    // width) is taken only with a finite value.
    void SetValue(const BcdReal& value, int digits);
    void SetLabelAndValue(const char* label, const BcdReal& value, int digits);
    // The label and the number in normal display form ("Error" for a value
    // whose text is too long), or the plain text without a label.
    const char* GetText();
    void DrawSelf(GuiScreen& screen) override;

    bool ValueShown() const { return valueShown_; }
    const BcdReal& Value() const { return value_; }
    int Digits() const { return digits_; }

private:
    // The number's text as GetText appends it.
    MbString NumberText() const;

    BcdReal value_{};
    MbString label_;
    MbString composed_;
    bool valueShown_ = false;
    std::int16_t digits_ = 0;
};

}  // namespace tl
