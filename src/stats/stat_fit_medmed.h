// The resistant median-median line y = a x + b: the points sorted by x in
// three groups (a run of equal x never split), the median x and y of each
// group as summary points, the slope through the outer two and the mean of
// the three intercepts.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Writes a, b, x1, y1, x2, y2, x3, y3; mode 1 weights the points by whole
// frequencies. 0 or a code.
int StatFitMedMed(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                  BcdReal values[8]);

}  // namespace tl
