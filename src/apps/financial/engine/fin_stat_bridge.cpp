#include "apps/financial/engine/fin_stat_bridge.h"

#include "apps/financial/engine/fin_dispatch.h"
#include "apps/financial/engine/fin_number.h"
#include "stats/stat_binomial.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_f.h"
#include "stats/stat_geo_hypergeo.h"
#include "stats/stat_t.h"

namespace tl {

namespace {

// The binomial list forms: the n + 1 values for x = 0..n, n from 0 to 999.
int BinomialTable(bool cumulative, const BcdReal& n, const BcdReal& p, std::vector<BcdReal>& out) {
    BcdReal whole = n;
    FinIntPart(whole);
    std::int32_t count = 0;
    if (FinClassify(whole) != kBcdClassFinite || FinCheckIntRange(whole, 0, 999, count) != 0)
        return kFinDomain;
    const int status =
        cumulative ? StatBinomialCDTable(whole, p, out) : StatBinomialPDTable(whole, p, out);
    if (status != 0) out.clear();
    return status;
}

}  // namespace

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
            case 2:
                if (!needs(4)) return kFinWrongCount;
                status = StatFCDValue(v[0], v[1], v[2], v[3], r);
                break;
            case 3:
                if (n == 2) return BinomialTable(true, v[0], v[1], out);
                if (n == 3) {
                    status = StatBinomialCD(nullptr, v[0], v[1], v[2], r);
                } else if (n == 4) {
                    status = StatBinomialCD(&v[0], v[1], v[2], v[3], r);
                } else {
                    return kFinWrongCount;
                }
                break;
            case 4:
                if (n == 2) {
                    status = StatPoissonCD(nullptr, v[0], v[1], r);
                } else if (n == 3) {
                    status = StatPoissonCD(&v[0], v[1], v[2], r);
                } else {
                    return kFinWrongCount;
                }
                break;
            case 5:
                if (n == 2) {
                    status = StatGeoCD(nullptr, v[0], v[1], r);
                } else if (n == 3) {
                    status = StatGeoCD(&v[0], v[1], v[2], r);
                } else {
                    return kFinWrongCount;
                }
                break;
            case 6:
                if (!needs(4)) return kFinWrongCount;
                status = StatNormCDValue(v[0], v[1], v[2], v[3], r);
                break;
            case 7:
                if (n == 2) return BinomialTable(false, v[0], v[1], out);
                if (!needs(3)) return kFinWrongCount;
                status = StatBinomialPDValue(v[0], v[1], v[2], r);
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
            case 11:
                if (!needs(3)) return kFinWrongCount;
                status = StatFPDValue(v[0], v[1], v[2], r);
                break;
            case 12:
                if (!needs(2)) return kFinWrongCount;
                status = StatPoissonPDValue(v[0], v[1], r);
                break;
            case 13:
                if (!needs(2)) return kFinWrongCount;
                status = StatGeoPDValue(v[0], v[1], r);
                break;
            case 14:
                if (!needs(4)) return kFinWrongCount;
                status = StatHypergeoPD(v[0], v[1], v[2], v[3], r);
                break;
            case 15:
                if (n == 4) {
                    status = StatHypergeoCD(nullptr, v[0], v[1], v[2], v[3], r);
                } else if (n == 5) {
                    status = StatHypergeoCD(&v[0], v[1], v[2], v[3], v[4], r);
                } else {
                    return kFinWrongCount;
                }
                break;
            default:
                return kFinUnevaluated;
        }
    } else if (kind == kFinKindInverse) {
        switch (sub) {
            case 0:
                if (!needs(2)) return kFinWrongCount;
                status = StatInvChiCD(v[0], v[1], r);
                break;
            case 1:
                if (!needs(2)) return kFinWrongCount;
                status = StatInvTCD(v[0], v[1], r);
                break;
            case 2:
                if (!needs(3)) return kFinWrongCount;
                status = StatInvFCD(v[0], v[1], v[2], r);
                break;
            case 3:
                if (!needs(3)) return kFinWrongCount;
                status = StatInvBinomialCD(v[0], v[1], v[2], r);
                break;
            case 4:
                if (!needs(2)) return kFinWrongCount;
                status = StatInvPoissonCD(v[0], v[1], r);
                break;
            case 5:
                if (!needs(2)) return kFinWrongCount;
                status = StatInvGeoCD(v[0], v[1], r);
                break;
            case 6:
                if (!needs(3)) return kFinWrongCount;
                status = StatInvNormCDValue(tail, v[0], v[1], v[2], r);
                break;
            case 7:
                if (!needs(4)) return kFinWrongCount;
                status = StatInvHypergeoCD(v[0], v[1], v[2], v[3], r);
                break;
            default:
                return kFinUnevaluated;
        }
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
