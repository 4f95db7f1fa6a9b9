#include "stats/stat_discrete_range.h"

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_checks.h"

namespace tl {

int StatDiscreteCDRange(const BcdReal& lowerReal, const BcdReal& upperReal, const StatCdfAt& cdf,
                        BcdReal& out) {
    BcdMakeZero(out);
    if (int code = StatCheckInteger(lowerReal)) return code;
    if (int code = StatCheckInteger(upperReal)) return code;
    StatNum lower = StatV(lowerReal);
    const StatNum upper = StatV(upperReal);
    if (lower > upper) return kStatDomain;
    if (lower < 0) lower = StatInt(0);
    if (upper < 0) return 0;
    if (int code = cdf(upper, out)) return code;
    BcdReal below = lower.Real();
    BcdSubExact(below, StatInt(1).Real());
    if (StatV(below) < 0) return 0;
    BcdReal cut{};
    const int code = cdf(StatV(below), cut);
    out = (StatV(out) - StatV(cut)).Real();
    return code;
}

int StatDiscreteInverse(const BcdReal& area, StatNum lo, StatNum hi, StatNum x,
                        const StatCdfAt& cdf, BcdReal& out) {
    constexpr BcdReal kHalf = StatLit("0.5");
    BcdReal c{};
    if (int code = HostPollBreak()) return code;
    for (;;) {
        if (int code = cdf(x, c)) return code;
        BcdReal d = c;
        BcdSubExact(d, area);
        const StatNum diff = StatV(d);
        if (diff == 0) return StatStore(x, out);
        if (diff < 0)
            lo = x;
        else
            hi = x;
        const StatNum mid = BcdValFloor((lo + hi) * StatV(kHalf));
        if (mid == lo) return StatStore(hi, out);
        x = mid;
        if (int code = HostPollBreak()) return code;
    }
}

}  // namespace tl
