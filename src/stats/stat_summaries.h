// The list passes of the tests and intervals: count, mean, sums and
// deviations of a data list (optionally weighted by a frequency list), the
// cross deviations of two lists, a matrix row sum and the chi-square test of
// a one-row observed matrix. A field that cannot be computed holds an error
// value with the reason as its code.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

struct StatSampleSummary {
    BcdReal n{};  // the count, or the sum of the frequencies
    BcdReal mean{};
    BcdReal sumX{};  // weighted by the frequencies when there are any
    BcdReal sumX2{};
    BcdReal sigma{};  // sqrt(SS/n)
    BcdReal s{};      // sqrt(SS/(n - 1))
};

// Status 1 when the whole summary was set to one error, else 0.
int StatOneListSummary(const StatListRef& list, StatSampleSummary& out);
int StatOneListSummaryFreq(const StatListRef& list, const StatListRef& freq,
                           StatSampleSummary& out);

// n, mean and s for a test; `freqIsList` 0 gives every element the
// frequency 1. Status 0, 9 (empty list, frequency list of another length),
// 4, 53 (n not a positive integer) or n's own error code; s may carry 53 for
// n = 1 with status 0.
int StatListSummary(BcdReal& n, const StatListRef& list, const StatListRef& freq,
                    std::uint16_t freqIsList, BcdReal& mean, BcdReal& s);

// The sum of f·(x - a)·(y - b) over the elements.
int StatSumCrossDev(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                    std::uint16_t useFreq, const BcdReal& a, const BcdReal& b, BcdReal& out);

// The sum of elements (row, 0) to (row, count - 1) of a matrix; 4 when one
// cannot be read.
int StatMatrixRowSum(const StatListRef& matrix, int row, int count, BcdReal& out);

// The fields of the chi-square test record that the one-row test uses: the
// matrix that holds the observed counts and receives the expected ones.
struct StatChiRowRecord {
    StatListRef expected{};
    BcdReal chi2{};
    BcdReal p{};
    BcdReal df{};
};

// Every cell's expected count is total/k; chi2, p and df = k - 1.
int StatChiTestOneRow(StatChiRowRecord& record, int columns);

}  // namespace tl
