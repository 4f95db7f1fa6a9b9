// The chi-square and Poisson distributions, both on the incomplete gamma
// functions: P(chi-square <= x) = P(df/2, x/2), P(X <= x) = Q(x + 1, lambda).
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

struct StatChiArgs {
    std::int32_t setup = 0;  // not read here
    BcdReal x{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal df{};
    BcdReal density{};
    BcdReal probability{};
};

// Shared with the geometric distribution: lambda (or p) in `parameter`.
struct StatDiscreteArgs {
    std::int32_t setup = 0;  // not read here
    BcdReal parameter{};
    BcdReal x{};
    BcdReal result{};
};

int StatChiPD(StatChiArgs& args);
// lower <= X <= upper; infinite bounds accepted.
int StatChiCD(StatChiArgs& args);
// x with upper-tail probability `area`.
int StatInvChiCD(const BcdReal& area, const BcdReal& df, BcdReal& out);

int StatPoissonPD(StatDiscreteArgs& args);
// P(X <= x).
int StatPoissonCDKernel(StatDiscreteArgs& args);
int StatPoissonCDRange(const BcdReal& lower, const BcdReal& upper, const BcdReal& lambda,
                       BcdReal& out);
// Without a lower bound, P(X <= upper).
int StatPoissonCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& lambda, BcdReal& out);
// The smallest integer x with P(X <= x) >= area.
int StatInvPoissonCD(const BcdReal& area, const BcdReal& lambda, BcdReal& out);

}  // namespace tl
