// The cumulative probability of a discrete distribution over a range of
// whole numbers, from its cumulative function at a point.
#pragma once

#include <functional>

#include "numbers/bcd_types.h"
#include "stats/stat_dist_num.h"

namespace tl {

// The distribution's cumulative probability at a whole number x >= 0: 0, or
// an error code.
using StatCdfAt = std::function<int(const StatNum& x, BcdReal& out)>;

// cdf(upper) - cdf(lower - 1) for whole-number bounds, a lower bound below 0
// counting from 0: 0, 16 for bounds that are not whole or run backwards
// (out 0), or the code of the cumulative function.
int StatDiscreteCDRange(const BcdReal& lower, const BcdReal& upper, const StatCdfAt& cdf,
                        BcdReal& out);

}  // namespace tl
