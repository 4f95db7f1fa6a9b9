#include "numbers/number_fit_plan.h"

#include <algorithm>

#include "numbers/bcd_text.h"

namespace tl {

namespace {

constexpr int kModeFix = 0;
constexpr int kModeSci = 1;
constexpr int kModeNormal1 = 2;
constexpr int kModeNormal2 = 3;
constexpr int kShownDigits = 10;

// Significant digits that fit in Sci: the digits, a point, the marker, the
// exponent's sign and digits, and a minus for a negative value. Rounding that
// carries moves the exponent, which may change its length.
int SciDigits(const NumberFitPlan& plan, int width) {
    const int overhead = plan.exponentDigits + 3 + plan.sign;
    int fit = width - overhead;
    if (fit == 0) fit = 1;
    const int carry = plan.carryPosition;
    const int growth = plan.exponentLengthChange;
    if (fit > carry) return fit;
    if (growth < 0 && fit == carry) return fit;
    if (width == overhead) return fit;
    return fit - growth;
}

// Decimals that fit in fixed notation; a carry into a new integer digit
// takes the place of one decimal.
int FixDecimals(const NumberFitPlan& plan, int mode, int width) {
    const int e = plan.exponent;
    const int integerDigits = e >= 0 ? e + 1 : 1;
    const int point = e + 1 >= plan.significant && mode != kModeFix ? 0 : 1;
    const int fit = width - plan.sign - point - integerDigits;
    const int carryDecimals = plan.carryPosition > 0 ? plan.carryDecimals : -1000;
    if (fit > carryDecimals) return fit;
    return e >= 0 ? fit - 1 : fit;
}

int NeededDecimals(const NumberFitPlan& plan, int mode, int digits) {
    if (mode == kModeFix) return digits;
    return std::max(plan.significant - plan.exponent - 1, 0);
}

bool NeedsSci(const NumberFitPlan& plan, int mode) {
    const int lower = mode == kModeNormal1 ? -2 : mode == kModeNormal2 ? -9 : -1000;
    return plan.exponent > 9 || plan.exponent < lower;
}

}  // namespace

void NumberFitPlan::Analyze(NumberFitPlan& plan, const BcdReal& x) {
    plan = NumberFitPlan{};
    BcdDisplayDigits d;
    if (BcdSplitForDisplay(x, d)) return;
    plan.valid = true;
    plan.sign = d.sign;
    plan.exponent = d.exponent;
    const int ae = plan.exponent < 0 ? -plan.exponent : plan.exponent;
    plan.exponentDigits = ae <= 9 ? 1 : ae <= 99 ? 2 : 3;
    for (int i = 0; i < kShownDigits; ++i)
        if (d.digits[i] != 0) plan.significant = i + 1;
    int nines = 0;
    while (nines < kShownDigits && d.digits[nines] == 9) ++nines;
    if (nines == kShownDigits || d.digits[nines] >= 5)
        plan.carryPosition = nines;
    else if (nines > 1)
        plan.carryPosition = nines - 1;
    if (plan.carryPosition > 0) plan.carryDecimals = plan.carryPosition - plan.exponent - 1;
    if (plan.exponent == 9 || plan.exponent == 99)
        plan.exponentLengthChange = 1;
    else if (plan.exponent == -10 || plan.exponent == -100)
        plan.exponentLengthChange = -1;
}

void NumberFitPlan::Fit(const NumberFitPlan& plan, int& mode, int& digits, int width, int noSwitch) {
    for (;;) {
        if (!plan.valid || mode < kModeFix || mode > kModeNormal2) return;
        if (mode == kModeSci) {
            const int fit = SciDigits(plan, width);
            if ((digits == 0 ? kShownDigits : digits) > fit) digits = std::max(fit, 1);
            return;
        }
        if (NeedsSci(plan, mode)) {
            if (noSwitch) return;
            digits = plan.significant == kShownDigits ? 0 : plan.significant;
            mode = kModeSci;
            noSwitch = 1;
            continue;
        }
        int fit = FixDecimals(plan, mode, width);
        if (NeededDecimals(plan, mode, digits) <= fit) return;
        if (fit < 0) {
            const int e = plan.exponent;
            if (e < (mode == kModeFix ? 3 : 4) && (e > -3 || mode == kModeFix)) {
                fit = 0;
            } else {
                if (noSwitch) return;
                digits = 0;  // ten
                mode = kModeSci;
                noSwitch = 1;
                continue;
            }
        }
        if (mode != kModeFix && plan.exponent + 1 < plan.significant) mode = kModeFix;
        digits = fit;
        return;
    }
}

}  // namespace tl
