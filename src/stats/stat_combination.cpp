#include "stats/stat_combination.h"

#include <algorithm>
#include <cstdint>

#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_num.h"

namespace tl {

BcdReal StatLnCombination(const BcdReal& n, const BcdReal& k, int& status) {
    status = 0;
    std::int32_t ki = 0;
    std::int32_t ni = 0;
    if (int code = BcdToIntChecked(k, ki)) {
        status = code;
        return k;
    }
    if (int code = BcdToIntChecked(n, ni)) {
        status = code;
        return n;
    }
    const std::int64_t m = std::min<std::int64_t>(ki, std::int64_t{ni} - ki);
    BcdReal s{};
    BcdMakeZero(s);
    for (std::int64_t i = 1; i <= m; ++i) {
        if (int code = HostPollBreak()) {
            status = code;
            break;
        }
        // The running sum in the handheld's own arithmetic, whatever the
        // back-end, so that both agree on the rounding of a long sum.
        BcdAddExact(s, BcdValLn(StatInt(static_cast<std::int32_t>(ni + 1 - i))).Real());
        BcdSubExact(s, BcdValLn(StatInt(static_cast<std::int32_t>(i))).Real());
    }
    return s;
}

BcdReal StatCombination(const BcdReal& n, const BcdReal& r, int& status) {
    const StatNum top = StatV(StatFactorial(n, status));
    if (status) return top.Real();
    const StatNum a = StatV(StatFactorial((StatV(n) - StatV(r)).Real(), status));
    if (status) return a.Real();
    const StatNum b = StatV(StatFactorial(r, status));
    if (status) return b.Real();
    return (top / (a * b)).Real();
}

BcdReal StatFactorial(const BcdReal& n, int& status) {
    status = 0;
    std::int32_t ni = 0;
    if (int code = BcdToIntChecked(n, ni)) {
        status = code;
        return n;
    }
    BcdReal product = StatInt(1).Real();
    for (std::int32_t i = 2; i <= ni; ++i) {
        if (int code = BcdMul(product, StatInt(i).Real())) {
            status = code;
            break;
        }
    }
    return product;
}

}  // namespace tl
