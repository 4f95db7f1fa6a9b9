// The logarithmic, exponential, ab-exponential and power regressions,
// fitted as straight lines through transformed data. Each writes a, b, 0, 0,
// 0, r, r squared (r of the transformed line) and returns 0 or a code;
// `logs`, when given, receives the logarithms the fit took (for the residual
// figures of the same lists).
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_two_var.h"

namespace tl {

// y = a + b ln(x)
int StatFitLog(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
               BcdReal values[7], StatLogSides* logs = nullptr);
// y = a e^(b x)
int StatFitExp(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
               BcdReal values[7], StatLogSides* logs = nullptr);
// y = a b^x
int StatFitAbExp(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                 BcdReal values[7], StatLogSides* logs = nullptr);
// y = a x^b
int StatFitPower(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                 BcdReal values[7], StatLogSides* logs = nullptr);

// The polynomial fits: degree 1 is the least-squares line; degrees 2 to 4
// go to the fits registered for their kinds (kStatUnavailable without).
int StatFitPolynomial(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                      int mode, int degree, BcdReal values[7]);

}  // namespace tl
