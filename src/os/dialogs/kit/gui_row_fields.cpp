#include "os/dialogs/kit/gui_row_fields.h"

#include "algebra/text/cas_app_parse_services.h"
#include "base/base_state.h"
#include "base/mb_string.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_text_buffer.h"
#include "numbers/bcd_value.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/os_messages.h"

namespace tl {

namespace {

// Normal display text; 0 for what is not a finite number.
void ValueText(const BcdReal& value, char (&out)[kBcdTextCapacity]) {
    BcdReal shown = value;
    if (BcdClassify(shown) != kBcdClassFinite) BcdFromInt(0, shown);
    BcdToTextNormalZ(shown, out);
}

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

std::uint16_t RefuseWith(int messageId) {
    GuiRowErrorBox(OsMessageText(messageId));
    return GuiRowCheck::kShown;
}

// The edit line's signals that move between rows and accept a row.
constexpr std::uint16_t kRowSignals = (1u << 11) | (1u << 12) | (1u << 13);

}  // namespace

void GuiRowErrorBox(const char* text) {
    if (auto box = BaseGlobals().os.messageBox) box(OsMessageText(GuiRowMsg::kErrorTitle), text, 1);
}

// ---- the shared base ----

GuiRowField::GuiRowField(int width, const char* text, std::uint16_t id, std::uint16_t style,
                         int size)
    : GuiEditLineEx(GuiEditLineSizedFrame(0, 0, width, style), text, id, style, size) {
    SetSignalMask(std::uint16_t(SignalMask() | kRowSignals));
}

std::uint16_t GuiRowField::Message(GuiMessage& message) {
    if (message.type == GuiRowCheck::kRequest && message.target == this) return Validate();
    return GuiEditLineEx::Message(message);
}

std::uint16_t GuiRowField::CheckEmpty() {
    if (allowEmpty_ == 0 && IsEmpty()) return RefuseWith(GuiRowMsg::kEnterValue);
    return GuiRowCheck::kPassed;
}

// ---- expression ----

GuiExprField::GuiExprField(int width, const ExprRef& expression, std::uint16_t id)
    : GuiRowField(width, "", id, kStyle, kSize), expression_(expression) {
    if (!expression_.IsEmpty()) {
        MbString text;
        expression_.GetText(text);
        SetText(text.Text());
    }
}

std::uint16_t GuiExprField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    expression_.Release();
    std::int32_t code = 0, position = 0;
    ExprNode* tree = CasParseCStr(Text(), &code, &position);
    // On failure the parser answers its error node: the field keeps no tree.
    if (code == 0) {
        expression_.SetTree(tree);
    } else if (tree) {
        ExprRef discard;
        discard.SetTree(tree);
    }
    return std::uint16_t(code);
}

// ---- real value ----

GuiValueField::GuiValueField(int width, const char* text, std::uint16_t id)
    : GuiRowField(width, text, id, kStyle, kSize) {
    if (!text || GuiKitGlobals().textToReal(text, value_, true) != 0) BcdFromInt(0, value_);
}

GuiValueField* GuiValueField::GuiValueFieldFrom(int width, const BcdReal& value, std::uint16_t id) {
    char text[kBcdTextCapacity];
    ValueText(value, text);
    auto* field = new GuiValueField(width, text, id);
    field->value_ = value;
    return field;
}

GuiValueField* GuiValueField::GuiValueFieldEmpty(int width, std::int32_t value, std::uint16_t id) {
    BcdReal real;
    BcdFromInt(value, real);
    char text[kBcdTextCapacity];
    ValueText(real, text);
    auto* field = new GuiIntField(width, text, id);
    field->value_ = real;
    return field;
}

void GuiValueField::SetValueRange(const BcdReal& a, const BcdReal& b) {
    const bool swap = BcdIsLess(BcdValue(b), BcdValue(a));
    lower_ = swap ? b : a;
    upper_ = swap ? a : b;
    if (!IsEmpty() && IsFinite(value_)) {
        if (BcdIsLess(BcdValue(value_), BcdValue(lower_))) {
            char text[kBcdTextCapacity];
            ValueText(lower_, text);
            SetText(text);
        } else if (BcdIsGreater(BcdValue(value_), BcdValue(upper_))) {
            char text[kBcdTextCapacity];
            ValueText(upper_, text);
            SetText(text);
        }
    }
    rangeSet_ = 1;
}

void GuiValueField::SetRangeInts(std::int32_t a, std::int32_t b) {
    SetValueRange(BcdValue::BcdValFromInt(a).Real(), BcdValue::BcdValFromInt(b).Real());
}

std::int32_t GuiValueField::GetValue() const {
    std::int32_t out = 0;
    BcdToIntChecked(value_, out);
    return out;
}

void GuiValueField::ShowValue(const BcdReal& value, bool redraw) {
    char text[kBcdTextCapacity];
    ValueText(value, text);
    SetText(text);
    if (redraw) {
        InvalidateClient();
        Draw();
    }
}

std::uint16_t GuiValueField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    if (const int code = GuiKitGlobals().textToReal(Text(), value_, true))
        return std::uint16_t(code);
    if (!rangeSet_ || (!BcdIsLess(BcdValue(value_), BcdValue(lower_)) &&
                       !BcdIsGreater(BcdValue(value_), BcdValue(upper_)))) {
        ShowValue(value_, true);
        return GuiRowCheck::kPassed;
    }
    MbString text;
    text.Format(OsMessageText(GuiRowMsg::kMustBeBetween), lower_, upper_);
    GuiRowErrorBox(text.Text());
    return GuiRowCheck::kShown;
}

// ---- integer ----

std::uint16_t GuiIntField::Validate() {
    if (const std::uint16_t code = GuiValueField::Validate()) return code;
    BcdReal fraction = Value();
    BcdFracPart(fraction);
    if (BcdIsZeroTest(fraction) != 1) return RefuseWith(GuiRowMsg::kMustBeInteger);
    return GuiRowCheck::kPassed;
}

}  // namespace tl
