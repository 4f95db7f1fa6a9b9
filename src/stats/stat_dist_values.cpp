#include "stats/stat_dist_values.h"

#include "stats/stat_chi_poisson.h"
#include "stats/stat_normal.h"
#include "stats/stat_t.h"

namespace tl {

int StatNormPDValue(const BcdReal& x, const BcdReal& sigma, const BcdReal& mu, BcdReal& density) {
    StatNormArgs args;
    args.x = x;
    args.sigma = sigma;
    args.mu = mu;
    const int status = StatNormPD(args);
    density = args.density;
    return status;
}

int StatNormCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& sigma,
                    const BcdReal& mu, BcdReal& probability, BcdReal* zLow, BcdReal* zUp) {
    StatNormArgs args;
    args.lower = lower;
    args.upper = upper;
    args.sigma = sigma;
    args.mu = mu;
    const int status = StatNormCD(args);
    probability = args.probability;
    if (zLow && zUp) {
        *zLow = args.zLow;
        *zUp = args.zUp;
    }
    return status;
}

int StatInvNormCDValue(std::int32_t tail, const BcdReal& area, const BcdReal& sigma,
                       const BcdReal& mu, BcdReal& x, BcdReal* second) {
    StatNormArgs args;
    args.tail = tail;
    args.area = area;
    args.sigma = sigma;
    args.mu = mu;
    const int status = StatInvNormCD(args);
    if (second && tail == kStatTailCenter) {
        x = args.x2;
        *second = args.x1;
    } else {
        x = args.x1;
    }
    return status;
}

int StatChiPDValue(const BcdReal& x, const BcdReal& df, BcdReal& density) {
    StatChiArgs args;
    args.x = x;
    args.df = df;
    const int status = StatChiPD(args);
    density = args.density;
    return status;
}

int StatChiCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df,
                   BcdReal& probability) {
    StatChiArgs args;
    args.lower = lower;
    args.upper = upper;
    args.df = df;
    const int status = StatChiCD(args);
    probability = args.probability;
    return status;
}

int StatPoissonPDValue(const BcdReal& x, const BcdReal& lambda, BcdReal& density) {
    StatDiscreteArgs args;
    args.parameter = lambda;
    args.x = x;
    const int status = StatPoissonPD(args);
    density = args.result;
    return status;
}

int StatTPDValue(const BcdReal& x, const BcdReal& df, BcdReal& density) {
    StatTArgs args;
    args.x = x;
    args.df = df;
    const int status = StatTPD(args);
    density = args.density;
    return status;
}

int StatTCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df,
                 BcdReal& probability, BcdReal* tLow, BcdReal* tUp) {
    StatTArgs args;
    args.lower = lower;
    args.upper = upper;
    args.df = df;
    const int status = StatTCD(args);
    probability = args.probability;
    if (tLow && tUp) {
        *tLow = args.tLow;
        *tUp = args.tUp;
    }
    return status;
}

}  // namespace tl
