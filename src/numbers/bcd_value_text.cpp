// The texts of a BcdValue, as handheld strings.
#include "numbers/bcd_chars.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_value.h"
#include "numbers/bcd_value_support.h"

namespace tl {

using namespace detail;

MbString BcdValue::BcdToMbString() const {
    if (BcdValFinite(*this)) return BcdValTiny(*this) ? MbString("0") : MbString::FromBcd(r_);
    if (!BcdValInfinite(*this)) return MbString("indeterminate");
    MbString sign = MbString::FromChar(kBcdChInfinitySign);
    return BcdValIsNegative() ? MbString::Concat(MbString("-"), sign) : sign;
}

MbString BcdValue::BcdToMbStringUnsigned(int& negative) const {
    negative = 0;
    if (BcdValFinite(*this) || BcdValInfinite(*this)) {
        negative = BcdValIsNegative() ? 1 : 0;
        return BcdValAbs(*this).BcdToMbString();
    }
    return BcdToMbString();
}

MbString BcdValue::BcdValToMbString(int n) const {
    return BcdValRoundDigits(*this, n).BcdToMbString();
}

MbString BcdValue::BcdValToMbStringUnsigned(int& negative, int n) const {
    return BcdValRoundDigits(*this, n).BcdToMbStringUnsigned(negative);
}

MbString BcdValue::BcdValToMbStringFixed() const {
    if (!BcdValFinite(*this)) return BcdToMbString();
    char text[kBcdTextCapacity];
    BcdFormatByMode(r_, text, 8, kBcdModeNormal1, 1);
    return MbString(text);
}

MbString BcdValue::BcdValToTextChopped() const {
    if (BcdValTiny(*this)) return MbString("0");
    char text[kBcdTextCapacity];
    TxtNumberToText(r_, text);
    return MbString(text);
}

}  // namespace tl
