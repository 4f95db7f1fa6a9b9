#include "apps/financial/engine/fin_stat_bridge.h"

#include "apps/financial/engine/fin_dispatch.h"
#include "stats/stat_dist_values.h"

namespace tl {

int FinStatDistribution(int kind, int sub, const std::vector<BcdReal>& v, std::int32_t tail,
                        std::vector<BcdReal>& out) {
    const size_t n = v.size();
    BcdReal r{};
    int status = kFinUnevaluated;
    auto needs = [n](size_t count) { return n == count; };
    if (kind == kFinKindDistribution) {
        switch (sub) {
            case 0:
                if (!needs(3)) return kFinWrongCount;
                status = StatChiCDValue(v[0], v[1], v[2], r);
                break;
            case 1:
                if (!needs(3)) return kFinWrongCount;
                status = StatTCDValue(v[0], v[1], v[2], r);
                break;
            case 6:
                if (!needs(4)) return kFinWrongCount;
                status = StatNormCDValue(v[0], v[1], v[2], v[3], r);
                break;
            case 8:
                if (!needs(3)) return kFinWrongCount;
                status = StatNormPDValue(v[0], v[1], v[2], r);
                break;
            case 9:
                if (!needs(2)) return kFinWrongCount;
                status = StatChiPDValue(v[0], v[1], r);
                break;
            case 10:
                if (!needs(2)) return kFinWrongCount;
                status = StatTPDValue(v[0], v[1], r);
                break;
            case 12:
                if (!needs(2)) return kFinWrongCount;
                status = StatPoissonPDValue(v[0], v[1], r);
                break;
            default:
                return kFinUnevaluated;
        }
    } else if (kind == kFinKindInverse && sub == 6) {
        if (!needs(3)) return kFinWrongCount;
        status = StatInvNormCDValue(tail, v[0], v[1], v[2], r);
    } else {
        return kFinUnevaluated;
    }
    if (status == 0) out.assign(1, r);
    return status;
}

void FinUseStatDistributions() {
    FinSetDistributionHook(FinStatDistribution);
}

}  // namespace tl
