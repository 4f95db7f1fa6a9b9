#include "stats/stat_formula_text.h"

#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

// The exponential-e character.
constexpr const char* kE = "\xEE\x02";

int CoefficientsOf(int type) {
    switch (type) {
        case kStatGraphQuadR:
        case kStatGraphLogisticR:
            return 3;
        case kStatGraphCubicR:
        case kStatGraphSinR:
            return 4;
        case kStatGraphQuartR:
            return 5;
        default:
            return 2;
    }
}

}  // namespace

bool StatRegressionFormulaText(int graphType, const BcdReal coefs[5], std::string& out) {
    out.clear();
    if (graphType < kStatGraphLinearR || graphType > kStatGraphLogisticR) return true;
    std::string t[5];
    for (int i = 0; i < CoefficientsOf(graphType); ++i) {
        if (BcdClassify(coefs[i]) != kBcdClassFinite) return false;
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(coefs[i], text);
        t[i] = text;
    }
    const std::string &A = t[0], &B = t[1], &C = t[2], &D = t[3], &E = t[4];
    switch (graphType) {
        case kStatGraphLinearR:
            out = OsGetSetupFlag(kFlagRegression) == 1 ? A + "+" + B + "*x" : A + "*x+" + B;
            break;
        case kStatGraphMedMed:
            out = A + "*x+" + B;
            break;
        case kStatGraphQuadR:
            out = A + "*x^2+" + B + "*x+" + C;
            break;
        case kStatGraphCubicR:
            out = A + "*x^3+" + B + "*x^2+" + C + "*x+" + D;
            break;
        case kStatGraphQuartR:
            out = A + "*x^4+" + B + "*x^3+" + C + "*x^2+" + D + "*x+" + E;
            break;
        case kStatGraphLogR:
            out = A + "+" + B + "ln(x)";
            break;
        case kStatGraphExpR:
            out = A + kE + "^(" + B + "x)";
            break;
        case kStatGraphAbExpR:
            out = A + "*(" + B + "^x)";
            break;
        case kStatGraphPowerR:
            out = A + "*(x^" + B + ")";
            break;
        case kStatGraphSinR:
            out = A + "*sin(" + B + "*x+" + C + ")+" + D;
            break;
        default:  // LogisticR
            out = C + "/(1+" + A + "*" + kE + "^(-" + B + "*x))";
            break;
    }
    return true;
}

}  // namespace tl
