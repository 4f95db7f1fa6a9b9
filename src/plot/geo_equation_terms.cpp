#include "plot/geo_equation_terms.h"

#include "plot/plot_constants.h"

namespace tl::detail {

bool GeoAppendTerm(MbString& text, const BcdValue& v, bool plusWhenPositive, const char* letter) {
    int negative = 0;
    const MbString number = v.BcdValToMbStringUnsigned(negative, 4);
    if (number.EqualsCStr("0")) return false;
    if (negative != 0)
        text.AppendCStr("-");
    else if (plusWhenPositive)
        text.AppendCStr("+");
    text.Append(number);
    if (letter != nullptr) {
        text.Append(MbString::FromChar(kPlotTimesChar));
        text.AppendCStr(letter);
    }
    return true;
}

MbString GeoNumberText(const BcdValue& v) {
    return v.BcdValToMbString(4);
}

}  // namespace tl::detail
