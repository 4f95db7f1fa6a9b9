#include "stats/stat_discrete_range.h"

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

}  // namespace tl
