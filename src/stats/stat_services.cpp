#include "stats/stat_services.h"

#include "algebra/kernel/cas_services.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_fit_logistic.h"
#include "stats/stat_fit_poly.h"
#include "stats/stat_fit_sin.h"

namespace tl {

void StatRegisterServices() {
    CasStatServices stat{};
    stat.invNormCDValue = [](int tail, const BcdReal* area, const BcdReal* sigma,
                             const BcdReal* mean, BcdReal* out) {
        return StatInvNormCDValue(tail, *area, *sigma, *mean, *out);
    };
    CasSetStatServices(stat);

    // The models fitted on the normal-equation solver.
    for (int kind : {kStatKindQuad, kStatKindCubic, kStatKindQuart})
        StatRegisterFit(kind, StatFitPolyDegree);
    StatRegisterFit(kStatKindSin,
                    [](const StatListRef& x, const StatListRef& y, const StatListRef&, int, int,
                       BcdReal values[7]) { return StatFitSin(x, y, values); });
    StatRegisterFit(kStatKindLogistic,
                    [](const StatListRef& x, const StatListRef& y, const StatListRef&, int, int,
                       BcdReal values[7]) { return StatFitLogistic(x, y, values); });
}

}  // namespace tl
