// The binomial distribution with n trials and success probability p: point
// and cumulative probabilities, the inverse and the tables of either.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

struct StatBinomialArgs {
    std::int32_t setup = 0;  // not read here
    BcdReal n{};
    BcdReal p{};
    BcdReal x{};
    BcdReal result{};
};

// P(X = x).
int StatBinomialPD(StatBinomialArgs& args);
// P(X <= x).
int StatBinomialCDKernel(StatBinomialArgs& args);
int StatBinomialCDRange(const BcdReal& lower, const BcdReal& upper, const BcdReal& n,
                        const BcdReal& p, BcdReal& out);
// Without a lower bound, P(X <= upper).
int StatBinomialCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& n, const BcdReal& p,
                   BcdReal& out);
// The smallest x with P(X <= x) >= area.
int StatInvBinomialCD(const BcdReal& area, const BcdReal& n, const BcdReal& p, BcdReal& out);
int StatBinomialPDValue(const BcdReal& x, const BcdReal& n, const BcdReal& p, BcdReal& out);
// Elements 0 to n of P(X = i), or of P(X <= i); n at most 999. On an error
// the elements before the failing one are already written.
int StatBinomialPDTable(const BcdReal& n, const BcdReal& p, std::vector<BcdReal>& out);
int StatBinomialCDTable(const BcdReal& n, const BcdReal& p, std::vector<BcdReal>& out);

}  // namespace tl
