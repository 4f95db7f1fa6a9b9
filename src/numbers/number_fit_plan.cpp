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

// Sci needs the digits, a point, the marker, the exponent's sign and digits,
// and a minus for a negative value.
void FitSci(const NumberFitPlan& plan, int& digits, int width) {
    int fit = width - plan.exponentDigits - (plan.sign ? 4 : 3);
    // Rounding that carries moves the exponent, which may change its length.
    if (plan.carryPosition > 0 && fit <= plan.carryPosition) fit -= plan.exponentLengthChange;
    const int requested = digits == 0 ? kShownDigits : digits;
    if (fit < requested) digits = std::max(fit, 1);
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

void NumberFitPlan::Fit(const NumberFitPlan& plan, int& mode, int& digits, int width, int) {
    if (!plan.valid || mode < kModeFix || mode > kModeNormal2) return;
    if (mode == kModeSci) {
        FitSci(plan, digits, width);
        return;
    }
    auto toSci = [&](int n) {
        mode = kModeSci;
        digits = n == kShownDigits ? 0 : n;
        FitSci(plan, digits, width);
    };
    const int e = plan.exponent;
    if (e > 9 || (mode == kModeNormal1 && e < -2) || (mode == kModeNormal2 && e < -9)) {
        toSci(plan.significant);
        return;
    }
    const bool normal = mode != kModeFix;
    const bool integer = plan.significant <= e + 1;
    const int integerDigits = e >= 0 ? e + 1 : 1;
    int fit = width - plan.sign - (normal && integer ? 0 : 1) - integerDigits;
    // A carry into a new integer digit takes the place of one decimal.
    if (e >= 0 && plan.carryPosition > 0 && fit <= plan.carryDecimals) --fit;
    const int needed = normal ? plan.significant - e - 1 : digits;
    if (fit >= needed) return;
    if (fit >= 0 || (normal ? (e >= -2 && e <= 3) : e < 3)) {
        digits = std::max(fit, 0);
        if (normal && !integer) mode = kModeFix;
        return;
    }
    toSci(kShownDigits);
}

}  // namespace tl
