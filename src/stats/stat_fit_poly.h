// The quadratic, cubic and quartic regressions: true least squares on the
// data shifted by their minima, the frequencies as weights, solved in exact
// fractions where the data allow and expanded back into powers of x.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Degree 2 to 4 after the common polynomial checks (kinds, lengths, degree
// below the count): a, b, c, d, e from the highest power down, the constant
// last and the values past it 0. Returns 0 or a code; the work variables are
// gone on return.
int StatFitPolyDegree(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                      int degree, BcdReal values[7]);

}  // namespace tl
