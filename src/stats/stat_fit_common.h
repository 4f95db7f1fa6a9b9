// What the fits on the normal-equation solver share: the checks of their
// lists, a linear system solved through the solver's matrix variables in
// "@APLWORK", and the final check of their figures.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// The checks of a fit on an x and a y list without frequencies: the element
// kinds (16, 8, 65 or 4), n from 1 to 9999 (else 9), at least minPoints
// points (else 53) and a y list of the same length (else 9). Then both lists
// are read as reals into x and y (4 when an element is not a real).
int StatFitReadXY(const StatListRef& xl, const StatListRef& yl, int minPoints,
                  std::vector<BcdReal>& x, std::vector<BcdReal>& y);

// Solves the n x n system a (row by row) against b through "sim_mata",
// "sim_matb" and "sim_rslt", which are gone on return. The solver's 8, 18
// and 27 become 53; other codes pass.
int StatFitSolve(int n, const std::vector<BcdReal>& a, const std::vector<BcdReal>& b,
                 std::vector<BcdReal>& x);

// The number check and StatCheckResult over the first count figures: 0, or
// 15, 44 or 53 (any other code becomes 53).
int StatFitFinal(BcdReal* values, int count);

// The absolute value of x compared with limit x |reference|: true when below.
bool StatBelowScaled(const BcdReal& x, const BcdReal& limit, const BcdReal& reference);

}  // namespace tl
