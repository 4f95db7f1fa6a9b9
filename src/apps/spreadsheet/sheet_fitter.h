// Fitting a decimal result to its column: the sheet's name for the number
// engine's fit plan, which BcdFormatByMode applies before it writes.
#pragma once

#include <string>

#include "numbers/bcd_format.h"
#include "numbers/number_fit_plan.h"

namespace tl {

class SheetFitter {
public:
    void Init(const BcdReal& value) { NumberFitPlan::Analyze(plan_, value); }
    bool Ok() const { return plan_.valid; }
    // Formatter modes: 0 Fix, 1 Sci, 2 Normal 1, 3 Normal 2.
    void Fit(int& mode, int& digits, int width, bool noSwitch = false) const {
        NumberFitPlan::Fit(plan_, mode, digits, width, noSwitch ? 1 : 0);
    }
    const NumberFitPlan& Plan() const { return plan_; }

private:
    NumberFitPlan plan_;
};

// The value written for a column of `width` characters.
inline std::string SheetFormatFitted(const BcdReal& value, int width, int mode, int digits) {
    char out[kBcdTextCapacity] = {};
    BcdFormatByMode(value, out, width, mode, digits);
    return out;
}

}  // namespace tl
