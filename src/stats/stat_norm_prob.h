// The data of a normal probability plot (NPPlot): the sorted data and, for
// each position, the inverse standard normal distribution at its plotting
// position, from a series of its own rather than the distribution routines.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Replaces the sorted and score lists: 0, or 65 (data list unreadable), 16
// (complex data), 8 (texts or no elements), 4 (an element or list that cannot
// be read or made), the break code or the code of a value.
int StatNormProbData(const StatListRef& data, const StatListRef& sorted, const StatListRef& score);
// (2i - 1) / (2n): 0, the break code, or the value's error code.
int StatPlotPosition(int n, int i, BcdReal& out);
// The series for 0 <= p <= 1 with its ends clamped: 1E99 when 1 - p is below
// 5E-13, -1E99 for p = 0. 53 (and the error value in z) outside [0, 1].
int StatInvNormClamped(const BcdReal& p, BcdReal& z);
// z = ±sqrt(t·(c0 + c1·t + ... + c10·t^10)) with t = -ln(4·p·q), negative when
// q >= 0.5; q = 1 - p. 0 or the break code.
int StatInvNormApprox(const BcdReal& q, const BcdReal& p, BcdReal& z);

}  // namespace tl
