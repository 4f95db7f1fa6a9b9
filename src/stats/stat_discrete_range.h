// The cumulative probability of a discrete distribution over a range of
// whole numbers, and its inverse, from its cumulative function at a point.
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

// The whole x with cdf(x) = area, or else the least one in (lo, hi] with
// cdf(x) above area, found by halving from x; the break key is polled
// before each step. 0 with out set, or the code of a break or of cdf.
int StatDiscreteInverse(const BcdReal& area, StatNum lo, StatNum hi, StatNum x,
                        const StatCdfAt& cdf, BcdReal& out);

}  // namespace tl
