// The F distribution with df1 numerator and df2 denominator degrees of
// freedom, on the incomplete beta function.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

struct StatFArgs {
    std::int32_t setup = 0;  // not read here
    BcdReal x{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal df1{};
    BcdReal df2{};
    BcdReal density{};
    BcdReal probability{};
};

// Degrees of freedom up to 1E10 (excluded).
int StatFPD(StatFArgs& args);
// lower <= F <= upper, degrees of freedom up to 2E6; +infinity is accepted
// as the upper bound. A failure leaves the probability 0.
int StatFCD(StatFArgs& args);
int StatFPDValue(const BcdReal& x, const BcdReal& df1, const BcdReal& df2, BcdReal& density);
int StatFCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df1, const BcdReal& df2,
                 BcdReal& probability);
// x with P(F > x) = area.
int StatInvFCD(const BcdReal& area, const BcdReal& df1, const BcdReal& df2, BcdReal& out);

}  // namespace tl
