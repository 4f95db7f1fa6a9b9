#include "stats/stat_fit_log.h"

#include <cmath>
#include <utility>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"
#include "stats/stat_two_var.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

using namespace stat_code;

enum class Model { kLog, kExp, kAbExp, kPower };

// The kinds and counts shared by the fits on lists: 0 or the code; n is
// the count of x.
int CheckLists(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
               int& n) {
    if (int code = StatCheckDataKinds(x)) return code;
    if (int code = StatCheckDataKinds(y)) return code;
    if (mode == 1)
        if (int code = StatCheckDataKinds(freq)) return code;
    if (StatListCount(x, n) != 0) return kMemory;
    if (n < 1 || n > kStatMaxListCount) return kDimension;
    int m = 0;
    if (StatListCount(y, m) != 0) return kMemory;
    if (m != n) return kDimension;
    if (mode == 1) {
        if (StatListCount(freq, m) != 0) return kMemory;
        if (m != n) return kDimension;
    }
    return 0;
}

// One side of the fitted line in a work list: the list copied whole, or
// the logarithms of its elements, which `taken` then holds.
int BuildSide(const StatListRef& source, StatWorkVar& work, bool logarithm, int n,
              std::vector<BcdReal>& taken, std::vector<double>& takenDoubles) {
    if (!logarithm) {
        StatVarName& names = work.Names();
        return McsCopyVar(source.folder, source.name, names.folder, names.name) == 0 ? 0
                                                                                    : kMemory;
    }
    // The list read in one pass; the elements go in order up to the first
    // that could not be read.
    std::vector<BcdReal> values;
    int readable = n;
    StatReadElementsAsReal(source, n, values, &readable);
    // Back-end 0 takes ln of a positive x on its double, the rest on the
    // digits. Nothing outside changes before the list is stored: back-end 0
    // polls the break after them, as often as a poll after each element.
    const bool onDoubles = BcdInstalledOps() == nullptr;
    int failure = 0, failedAt = n;
    std::vector<double> doubles(onDoubles ? static_cast<std::size_t>(n) : 0);
    bool allOnDoubles = onDoubles;
    for (int i = 0; i < n; ++i) {
        if (i >= readable) {
            failure = kMemory;
            failedAt = i;
            break;
        }
        BcdReal& v = values[static_cast<std::size_t>(i)];
        double x = 0, ln = 0;
        if (onDoubles && BcdFallbackReadDouble(v, &x) && x > 0 && StatRound(std::log(x), &ln)) {
            StatStoreRounded(ln, &v);
            doubles[static_cast<std::size_t>(i)] = ln;
            continue;
        }
        allOnDoubles = false;
        StatBcdLn(v);
        if (BcdClassify(v) != kBcdClassFinite) {
            failure = kStatCalc;
            failedAt = i;
            break;
        }
        if (!onDoubles)
            if (int code = HostPollBreak()) return code;
    }
    if (onDoubles)
        if (int code = StatPollBreakTimes(static_cast<std::size_t>(failedAt))) return code;
    if (failure != 0) return failure;
    if (int code = StatStoreWorkList(work.Names().name, values)) return code;
    taken = std::move(values);
    if (allOnDoubles) takenDoubles = std::move(doubles);
    return 0;
}

// The seven values as final figures: 0, 15, 44 or 53.
int FinalCode(BcdReal* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int code = StatFinal(values[i]);
        if (code == 0) continue;
        return code == kOverflow || code == kDivByZero || code == kStatCalc ? code : kStatCalc;
    }
    return 0;
}

int Fit(Model model, const StatListRef& x, const StatListRef& y, const StatListRef& freq,
        int mode, BcdReal values[7], StatLogSides* logs) {
    BaseBusyBegin();
    for (int i = 0; i < 7; ++i) BcdMakeZero(values[i]);
    int n = 0;
    if (int code = CheckLists(x, y, freq, mode, n)) return code;
    if (n == 1) return kStatCalc;
    const bool lnX = model == Model::kLog || model == Model::kPower;
    const bool lnY = model != Model::kLog;
    if (lnX)
        if (int code = HostPollBreak()) return code;
    StatWorkVar xs("sta_cal1"), ys("sta_cal2");
    StatLogSides taken;
    if (int code = BuildSide(x, xs, lnX, n, taken.x, taken.xd)) return code;
    if (int code = BuildSide(y, ys, lnY, n, taken.y, taken.yd)) return code;
    if (int code = StatLinearFit(xs.Ref(), ys.Ref(), freq, mode == 1, values, taken))
        return code;
    // values hold the slope B and the intercept A of the line.
    BcdReal a = values[1], b = values[0];
    if (model != Model::kLog) {
        StatBcdExp(a);
        if (BcdClassify(a) != kBcdClassFinite) return kStatCalc;
    }
    if (model == Model::kAbExp) {
        StatBcdExp(b);
        if (BcdClassify(b) != kBcdClassFinite) return kStatCalc;
    }
    values[0] = a;
    values[1] = b;
    const int code = FinalCode(values, 7);
    if (code == 0 && logs) *logs = std::move(taken);
    return code;
}

}  // namespace

int StatFitLog(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
               BcdReal values[7], StatLogSides* logs) {
    return Fit(Model::kLog, x, y, freq, mode, values, logs);
}

int StatFitExp(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
               BcdReal values[7], StatLogSides* logs) {
    return Fit(Model::kExp, x, y, freq, mode, values, logs);
}

int StatFitAbExp(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                 BcdReal values[7], StatLogSides* logs) {
    return Fit(Model::kAbExp, x, y, freq, mode, values, logs);
}

int StatFitPower(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                 BcdReal values[7], StatLogSides* logs) {
    return Fit(Model::kPower, x, y, freq, mode, values, logs);
}

int StatFitPolynomial(const StatListRef& x, const StatListRef& y, const StatListRef& freq, int mode,
                      int degree, BcdReal values[7]) {
    if (int code = StatCheckDataKinds(x)) return code;
    if (int code = StatCheckDataKinds(y)) return code;
    BaseBusyBegin();
    int n = 0, m = 0;
    if (StatListCount(x, n) != 0) return kMemory;
    if (n < 1 || n > kStatMaxListCount) return kDimension;
    if (mode != 0 && (StatListCount(freq, m) != 0 || m != n)) return kDimension;
    if (StatListCount(y, m) != 0 || m != n) return kDimension;
    if (degree >= n) return kStatCalc;
    if (degree != 1) {
        const StatFitFn fit = degree >= 2 && degree <= 4
                                  ? StatCalcGlobals().fits[static_cast<std::size_t>(degree + 3)]
                                  : nullptr;
        return fit ? fit(x, y, freq, mode, degree, values) : kStatUnavailable;
    }
    if (int code = StatLinearFit(x, y, freq, mode != 0, values)) return code;
    for (int i = 0; i < 7; ++i) {
        const int code = StatFinal(values[i]);
        if (code == 0 || i >= 4) continue;
        return code == kOverflow || code == kDivByZero || code == kStatCalc ? code : kStatCalc;
    }
    return 0;
}

}  // namespace tl
