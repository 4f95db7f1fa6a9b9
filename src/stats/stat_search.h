// The search of the inverse chi-square and inverse Student t distributions:
// bracketing by decades from 10, then halving, on an upper tail that falls
// from 1 toward 0.
#pragma once

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"

namespace tl {

inline constexpr int kStatSearchMaxHalvings = 100;

// `tail(x, out)` writes the upper tail at x and returns its status. The
// result is the x whose tail is `area` to the last digit the halving can
// resolve.
template <typename Tail>
int StatInverseSearch(const BcdReal& area, BcdReal& out, Tail tail) {
    constexpr BcdReal kLimit = StatLit("9E999");
    constexpr BcdReal kHalf = StatLit("0.5");
    const StatNum a = StatV(area);
    StatNum lo = StatInt(0);
    StatNum hi;
    StatNum x = StatInt(10);
    BcdReal t{};
    for (;;) {
        if (!(x < StatV(kLimit))) return BcdMakeError(kStatCalcError, out);
        if (int code = HostPollBreak()) return BcdMakeError(code, out);
        if (int code = tail(x.Real(), t)) return code;
        if (StatV(t) == 0) {
            // Past the last representable tail: look once at half the step.
            x = x * StatV(kHalf);
            if (int code = tail(x.Real(), t)) return code;
        }
        BcdReal d = t;
        BcdSubExact(d, area);
        if (StatV(d) == 0) {
            out = x.Real();
            return 0;
        }
        if (StatV(d) < 0) {
            hi = x;
            break;
        }
        lo = x;
        x = x * 10;
    }
    for (int i = 0;; ++i) {
        if (int code = HostPollBreak()) return code;
        const StatNum m = (lo + hi) * StatV(kHalf);
        if (int code = tail(m.Real(), t)) return code;
        StatNum replaced;
        if (StatV(t) > a) {
            replaced = lo;
            lo = m;
        } else {
            replaced = hi;
            hi = m;
        }
        if (i > kStatSearchMaxHalvings) return BcdMakeError(kStatCalcError, out);
        if (replaced == m) {
            out = m.Real();
            return 0;
        }
    }
}

}  // namespace tl
