// Student's t distribution: the upper-tail and quantile kernels, and the
// density, probability, critical values and inverse built on them.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

struct StatTArgs {
    std::int32_t setup = 0;  // not read here
    BcdReal x{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal level{};  // the confidence level C of StatTCritical
    BcdReal df{};
    BcdReal density{};
    BcdReal probability{};
    BcdReal tLow{};  // StatTCD: the lower bound as given; StatTCritical: -t
    BcdReal tUp{};   // StatTCD: the upper bound as given; StatTCritical: +t
};

// P(T > |x|) for df > 0: the closed series for integer df below 500, the
// incomplete beta below 2E6, a normal approximation from there on.
int StatTUpperTail(const BcdReal& x, const BcdReal& df, BcdReal& out);
// The t whose upper-tail area is p (0 < p < 1).
int StatTUpperQuantile(const BcdReal& p, const BcdReal& df, BcdReal& out);

int StatTPD(StatTArgs& args);
int StatTCD(StatTArgs& args);
// tLow = -t, tUp = t with upper-tail area (1 - C)/2 beyond t.
int StatTCritical(StatTArgs& args);
// x > 0 with upper-tail area `area` below 0.5, by search.
int StatInvTUpper(const BcdReal& area, const BcdReal& df, BcdReal& out);
// x with P(T > x) = area.
int StatInvTCD(const BcdReal& area, const BcdReal& df, BcdReal& out);

}  // namespace tl
