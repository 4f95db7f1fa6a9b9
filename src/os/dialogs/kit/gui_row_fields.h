// The controls of settings rows that check their own text before a dialog
// may close: plain text, an expression, a real value within limits and an
// integer; and the list box of a row. A check answers 0 (accepted), 134
// (refused, the field has said why) or an algebra error code for the caller
// to show.
#pragma once

#include <cstdint>

#include "algebra/text/expr_ref.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_list_box.h"
#include "numbers/bcd_types.h"

namespace tl {

namespace GuiRowCheck {
constexpr std::uint16_t kPassed = 0;
constexpr std::uint16_t kShown = 134;
// The check request: data = the control's id, target = the control.
constexpr std::uint16_t kRequest = 53;
}  // namespace GuiRowCheck

namespace GuiRowMsg {
constexpr int kErrorTitle = 340;      // "ERROR!"
constexpr int kEnterValue = 1455;     // "Please enter a value"
constexpr int kMustBeInteger = 1435;  // "Value must be an integer"
constexpr int kMustBeBetween = 1462;  // "Value must be between %f and %f"
}  // namespace GuiRowMsg

// "ERROR!" over the text, one OK button.
void GuiRowErrorBox(const char* text);

class GuiRowField : public GuiEditLineEx {
public:
    // Editable, with the taller frame.
    static constexpr std::uint16_t kStyle = 0x8102;
    static constexpr int kSize = 3072;

    // At (0, 0), the given width wide; the row places it.
    GuiRowField(int width, const char* text, std::uint16_t id, std::uint16_t style, int size);

    // The check request addressed to the field runs Validate.
    std::uint16_t Message(GuiMessage& message) override;
    virtual std::uint16_t Validate() = 0;

    bool AllowsEmpty() const { return allowEmpty_ != 0; }
    void SetAllowEmpty(bool on) { allowEmpty_ = on ? 1 : 0; }
    bool IsEmpty() const { return !Text() || !*Text(); }

protected:
    // kShown after the box when the text is empty and may not be.
    std::uint16_t CheckEmpty();

private:
    std::uint8_t allowEmpty_ = 0;
};

class GuiTextField : public GuiRowField {
public:
    GuiTextField(int width, const char* text, std::uint16_t id, std::uint16_t style, int size)
        : GuiRowField(width, text, id, style, size) {}
    std::uint16_t Validate() override { return CheckEmpty(); }
};

class GuiExprField : public GuiRowField {
public:
    GuiExprField(int width, const ExprRef& expression, std::uint16_t id);
    // The parser's code; the tree (none on failure) is kept.
    std::uint16_t Validate() override;
    const ExprRef& Expression() const { return expression_; }

private:
    ExprRef expression_;
};

class GuiValueField : public GuiRowField {
public:
    // The value is the text converted (finite values only); 0 when it does
    // not convert.
    GuiValueField(int width, const char* text, std::uint16_t id);
    static GuiValueField* GuiValueFieldFrom(int width, const BcdReal& value, std::uint16_t id);
    // An integer field showing the integer.
    static GuiValueField* GuiValueFieldEmpty(int width, std::int32_t value, std::uint16_t id);

    std::uint16_t Validate() override;

    // The limits in either order; a shown value outside them is replaced by
    // the nearer limit (the held value stays until the next check).
    void SetValueRange(const BcdReal& a, const BcdReal& b);
    void SetRangeInts(std::int32_t a, std::int32_t b);
    // The held value as an integer (0 when it is none).
    std::int32_t GetValue() const;
    void ShowValue(const BcdReal& value, bool redraw);

    const BcdReal& Value() const { return value_; }
    bool HasRange() const { return rangeSet_ != 0; }
    const BcdReal& Lower() const { return lower_; }
    const BcdReal& Upper() const { return upper_; }

private:
    std::uint8_t rangeSet_ = 0;
    BcdReal value_{};
    BcdReal lower_{};
    BcdReal upper_{};
};

class GuiIntField : public GuiValueField {
public:
    GuiIntField(int width, const char* text, std::uint16_t id) : GuiValueField(width, text, id) {}
    // The value check, then a whole number.
    std::uint16_t Validate() override;
};

class GuiDialogList : public GuiListBox {
public:
    GuiDialogList(int right, int bottom, std::uint16_t id, std::uint16_t style)
        : GuiListBox(GuiRect(0, 0, std::int16_t(right), std::int16_t(bottom)), id, style) {}
};

}  // namespace tl
