// Choosing a display format that lets a finite real fit a width: the plan
// the spreadsheet uses for its cells, and the default behind BcdFormatByMode.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

struct NumberFitPlan {
    bool valid = false;
    int sign = 0;  // 1 for a negative value
    int exponent = 0;
    int exponentDigits = 1;        // 1 up to |e| 9, 2 up to 99, else 3
    int significant = 0;           // digits up to the last nonzero one among the first ten
    int carryPosition = -1000;     // rounding to this many digits or fewer carries
    int carryDecimals = 0;         // the same counted in decimals (when carryPosition > 0)
    int exponentLengthChange = 0;  // +1 for exponents 9 and 99, -1 for -10 and -100

    // Fills the plan from x; a value that is not finite leaves it invalid.
    static void Analyze(NumberFitPlan& plan, const BcdReal& x);
    // Adjusts mode (0 Fix, 1 Sci, 2 Normal 1, 3 Normal 2) and digits (Fix
    // decimals or Sci digits, 0 meaning 10) to the width. Does nothing for an
    // invalid plan or an unknown mode; with noSwitch the mode never becomes
    // Sci.
    static void Fit(const NumberFitPlan& plan, int& mode, int& digits, int width, int noSwitch);
};

}  // namespace tl
