// One-variable statistics of a data list, optionally weighted by a frequency
// list: count, mean, sums, deviations, quartiles, median and modes. Each
// routine returns 0 for success; those with value outputs return 1 on
// failure with the error value of the failure in every output, the others
// the code itself.
#pragma once

#include <array>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// n, mean, sum of x, sum of x squared, population and sample deviation. With
// frequencies n is the total frequency, which may be fractional.
struct StatOneVarRecord {
    std::array<BcdReal, 6> v{};
    BcdReal& n() { return v[0]; }
    BcdReal& mean() { return v[1]; }
};

int StatOneVarSums(const StatListRef& list, StatOneVarRecord& out);
int StatOneVarSumsFreq(const StatListRef& list, const StatListRef& freq, StatOneVarRecord& out);

// Quartiles follow set-up flag 34: 0 medians of the halves, 1 data values.
int StatQuartile1List(const StatListRef& list, BcdReal& out);
int StatMedianList(const StatListRef& list, BcdReal& out);
// The three above from one sort of the list: out[0] Q1, out[1] the median,
// out[2] Q3. 0, or 1 with the failure's error value in all three.
int StatQuartilesList(const StatListRef& list, BcdReal out[3]);
int StatQuartile1(const StatListRef& list, const StatListRef& freq, BcdReal& out);
int StatMedian(const StatListRef& list, const StatListRef& freq, BcdReal& out);
int StatQuartile3(const StatListRef& list, const StatListRef& freq, BcdReal& out);

// The modes, ascending, stored anew as the list `modes`; their number and
// frequency. 0 or a code.
int StatMode(const StatListRef& list, const StatListRef& freq, bool weighted,
             const StatListRef& modes, BcdReal& number, BcdReal& frequency);

}  // namespace tl
