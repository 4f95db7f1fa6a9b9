// Whole-list arithmetic on real lists of main memory and the product of two
// matrix variables, for the iterative regressions. Every list routine polls
// for break after each element (1 ends it), gives 4 for an element that
// cannot be read or written, and otherwise the code of a failing operation.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// out[i] = a[i] + b[i] (- and x alike); out may be a or b.
int StatListAdd(const StatListRef& a, const StatListRef& b, const StatListRef& out);
int StatListSub(const StatListRef& a, const StatListRef& b, const StatListRef& out);
int StatListMul(const StatListRef& a, const StatListRef& b, const StatListRef& out);
// out[i] = a[i] squared.
int StatListSquare(const StatListRef& a, const StatListRef& out);

// The sum and the mean of a data list: 16 complex, 8 string, bytes or empty,
// 9 more than 9999 elements, 65 missing, 4 otherwise; on failure the result
// is the error value of the code.
int StatListSum(const StatListRef& list, BcdReal& sum);
int StatListMean(const StatListRef& list, BcdReal& mean);
// The sum with every addition in the handheld's own decimal arithmetic,
// whatever back-end is selected, so that 0.1 ten times is exactly 1.
int StatListSumExact(const StatListRef& list, BcdReal& sum);
// The same over values the caller holds.
int StatSumExact(const std::vector<BcdReal>& values, BcdReal& sum);

// out = a x b (rows of a by columns of b), built in "sta_cmmt" of
// "@APLWORK" and then copied over out, which may be a or b. Complex
// elements multiply as complex numbers; a result whose imaginary part is 0
// is stored as a real. 0, 9 for shapes that do not fit, 4 for a failed read,
// write or copy, or the code of a failing operation.
int StatMatrixProduct(const StatListRef& a, const StatListRef& b, const StatListRef& out);

}  // namespace tl
