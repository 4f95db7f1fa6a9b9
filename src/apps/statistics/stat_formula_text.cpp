#include "apps/statistics/stat_formula_text.h"

#include <string>

#include "apps/statistics/stat_plot_data.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_formula_text.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

bool StatRegressionFormulaText(int graphType, const BcdReal coefs[5], StatPlotRecord& record) {
    std::string text;
    const bool ok = StatRegressionFormulaText(graphType, coefs, text);
    record.SetFormula(ok ? text : std::string());
    return ok;
}

bool StatReadRegressionCoefs(BcdReal coefs[5], int kind) {
    if (kind < kStatKindLinear || kind > kStatKindLinearAB) return false;
    const int stored = StatReadCalcKind();
    const bool linear = kind == kStatKindLinear || kind == kStatKindLinearAB;
    const bool storedLinear = stored == kStatKindLinear || stored == kStatKindLinearAB;
    if (stored != kind && !(linear && storedLinear)) return false;
    int count = 2;
    switch (kind) {
        case kStatKindQuad:
        case kStatKindLogistic:
            count = 3;
            break;
        case kStatKindCubic:
        case kStatKindSin:
            count = 4;
            break;
        case kStatKindQuart:
            count = 5;
            break;
        default:
            break;
    }
    static constexpr StatResult kCoefs[5] = {StatResult::kACoef, StatResult::kBCoef,
                                             StatResult::kCCoef, StatResult::kDCoef,
                                             StatResult::kECoef};
    for (int i = 0; i < count; ++i)
        if (!StatReadResultVar(StatResultCode(kCoefs[i]), coefs[i])) return false;
    return true;
}

}  // namespace tl
