#include "stats/stat_summaries.h"

#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_element.h"
#include "stats/stat_list_input.h"
#include "stats/stat_matrix_cells.h"

namespace tl {

namespace {

using Values = std::vector<BcdReal>;

constexpr BcdReal kChiTop = StatLit("1E11");

int FillAll(StatSampleSummary& r, int code) {
    for (BcdReal* f : {&r.n, &r.mean, &r.sumX, &r.sumX2, &r.sigma, &r.s}) *f = StatErrorValue(code);
    return 1;
}

void FillFrom(StatSampleSummary& r, int code, bool withMean) {
    if (withMean) r.mean = StatErrorValue(code);
    for (BcdReal* f : {&r.sumX2, &r.sigma, &r.s}) *f = StatErrorValue(code);
}

// sqrt(SS/d) with SS below 0 taken as 0, number-checked.
BcdReal Deviation(const StatNum& ss, const StatNum& d) {
    BcdReal v = BcdValSqrt((ss < 0 ? StatInt(0) : ss) / d).Real();
    StatFinal(v);
    return v;
}

// The sums, the mean and the deviations of the values, weighted by w when
// given, over the total n: 0, or 1 for a break (every field then holds it).
int Summarise(const Values& x, const Values* w, StatSampleSummary& r) {
    StatNum sum = StatInt(0);
    StatNum sum2 = StatInt(0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return FillAll(r, code);
        const StatNum v = StatV(x[i]);
        if (w) {
            const StatNum f = StatV((*w)[i]);
            sum = sum + f * v;
            sum2 = sum2 + v * v * f;
        } else {
            sum = sum + v;
            sum2 = sum2 + v * v;
        }
    }
    r.sumX = sum.Real();
    if (int code = StatFinal(r.sumX)) {
        FillFrom(r, code, true);
        return 0;
    }
    r.sumX2 = sum2.Real();
    r.mean = (sum / StatV(r.n)).Real();
    if (int code = StatFinal(r.mean)) {
        FillFrom(r, code, false);
        return 0;
    }
    if (int code = StatFinal(r.sumX2)) {
        FillFrom(r, code, false);
        return 0;
    }
    // A second pass about the mean keeps the digits that x squared loses.
    const StatNum mean = StatV(r.mean);
    StatNum ss = StatInt(0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (int code = HostPollBreak()) return FillAll(r, code);
        const StatNum d = StatV(x[i]) - mean;
        ss = w ? ss + d * d * StatV((*w)[i]) : ss + d * d;
    }
    BcdReal ssReal = ss.Real();
    if (BcdClassify(ssReal) != kBcdClassFinite) {
        r.sigma = r.s = StatErrorValue(kStatCalcError);
        return 0;
    }
    const StatNum n = StatV(r.n);
    r.sigma = Deviation(ss, n);
    r.s = n == 1 ? StatErrorValue(kStatCalcError) : Deviation(ss, n - 1);
    return 0;
}

// The element count of a list: 0, or 4 when it cannot be read.
int Count(const StatListRef& list, int& n) {
    return StatListCount(list, n) != 0 ? kStatMemory : 0;
}

// Number check and StatCheckResult; the code.
int Checked(BcdReal& x) {
    if (int code = BcdCheck(x)) return code;
    return StatCheckResult(x);
}

}  // namespace

int StatOneListSummary(const StatListRef& list, StatSampleSummary& out) {
    BaseBusyBegin();
    if (int code = StatCheckDataKinds(list)) return FillAll(out, code);
    int n = 0;
    if (Count(list, n) != 0) return FillAll(out, kStatMemory);
    if (n == 0 || n > kStatMaxListCount) return FillAll(out, kStatBadCount);
    out.n = StatInt(n).Real();
    Values x;
    if (StatLoadReals(list, n, x, false) != 0) {
        out.mean = out.sumX = StatErrorValue(kStatMemory);
        FillFrom(out, kStatMemory, false);
        return 0;
    }
    return Summarise(x, nullptr, out);
}

int StatOneListSummaryFreq(const StatListRef& list, const StatListRef& freq,
                           StatSampleSummary& out) {
    BaseBusyBegin();
    if (int code = StatCheckDataKinds(list)) return FillAll(out, code);
    if (int code = StatCheckDataKinds(freq)) return FillAll(out, code);
    int n = 0;
    int m = 0;
    if (Count(list, n) != 0 || Count(freq, m) != 0) return FillAll(out, kStatMemory);
    if (n != m || n == 0 || n > kStatMaxListCount) return FillAll(out, kStatBadCount);
    Values x;
    Values f;
    if (StatLoadReals(list, n, x, false) != 0 || StatLoadReals(freq, n, f, false) != 0)
        return FillAll(out, kStatMemory);
    StatNum total = StatInt(0);
    for (const BcdReal& v : f) {
        if (int code = HostPollBreak()) return FillAll(out, code);
        if (StatCheckCount(v) != 0) return FillAll(out, kStatDomain);
        total = total + StatV(v);
    }
    out.n = total.Real();
    if (int code = StatFinal(out.n)) return FillAll(out, code);
    if (total == 0) {
        FillAll(out, kStatCalcError);
        BcdMakeZero(out.n);
        return 1;
    }
    return Summarise(x, &f, out);
}

int StatListSummary(BcdReal& n, const StatListRef& list, const StatListRef& freq,
                    std::uint16_t freqIsList, BcdReal& mean, BcdReal& s) {
    int count = 0;
    if (Count(list, count) != 0) return kStatMemory;
    if (count == 0) return kStatBadCount;
    StatSampleSummary summary;
    if (freqIsList) {
        int freqCount = 0;
        if (Count(freq, freqCount) != 0) return kStatMemory;
        if (freqCount != count) return kStatBadCount;
        StatOneListSummaryFreq(list, freq, summary);
    } else {
        StatOneListSummary(list, summary);
    }
    n = summary.n;
    mean = summary.mean;
    s = summary.s;
    if (int code = BcdGetErrorCode(n)) return code;
    if (freqIsList) {
        if (int code = StatCheckPositiveInteger(n)) return code;
    }
    if (BcdGetErrorCode(mean) == kStatMemory || BcdGetErrorCode(s) == kStatMemory)
        return kStatMemory;
    return 0;
}

int StatSumCrossDev(const StatListRef& xList, const StatListRef& yList, const StatListRef& freq,
                    std::uint16_t useFreq, const BcdReal& a, const BcdReal& b, BcdReal& out) {
    BcdMakeZero(out);
    int n = 0;
    int m = 0;
    if (Count(xList, n) != 0 || Count(yList, m) != 0) return kStatMemory;
    if (n != m) return kStatBadCount;
    Values x;
    Values y;
    Values f;
    if (StatLoadReals(xList, n, x, false) != 0 || StatLoadReals(yList, n, y, false) != 0)
        return kStatMemory;
    if (useFreq && StatLoadReals(freq, n, f, false) != 0) return kStatMemory;
    StatNum sum = StatInt(0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const StatNum term = (StatV(x[i]) - StatV(a)) * (StatV(y[i]) - StatV(b));
        if (useFreq) {
            if (int code = StatCheckCount(f[i])) return code;
            sum = sum + term * StatV(f[i]);
        } else {
            sum = sum + term;
        }
        if (int code = HostPollBreak()) return code;
    }
    return StatStore(sum, out);
}

int StatMatrixRowSum(const StatListRef& matrix, int row, int count, BcdReal& out) {
    StatNum sum = StatInt(0);
    for (int i = 0; i < count; ++i) {
        BcdReal v{};
        if (int code = StatReadMatrixReal(matrix, row, i, v)) return code;
        sum = sum + StatV(v);
    }
    out = sum.Real();
    return 0;
}

int StatChiTestOneRow(StatChiRowRecord& record, int columns) {
    BaseBusyBegin();
    BcdReal total{};
    if (int code = StatMatrixRowSum(record.expected, 0, columns, total)) return code;
    const StatNum e = StatV(total) / columns;
    const BcdReal expected = e.Real();
    StatNum chi2 = StatInt(0);
    for (int i = 0; i < columns; ++i) {
        if (int code = HostPollBreak()) return code;
        BcdReal o{};
        if (int code = StatReadMatrixReal(record.expected, 0, i, o)) return code;
        if (StatV(o) < 0) return kStatDomain;
        const StatNum d = StatV(o) - e;
        chi2 = chi2 + d * d / e;
        if (int code = StatWriteMatrixReal(record.expected, 0, i, expected)) return code;
    }
    const StatNum df = StatInt(columns - 1);
    if (int code = StatChiCDValue(chi2.Real(), kChiTop, df.Real(), record.p)) return code;
    if (int code = Checked(record.p)) return code;
    if (int code = StatCheckProbability(record.p)) return code;
    if (int code = StatFlushTiny(record.p)) return code;
    record.chi2 = chi2.Real();
    record.df = df.Real();
    if (int code = Checked(record.chi2)) return code;
    if (int code = Checked(record.df)) return code;
    if (chi2 <= 0) record.p = StatInt(1).Real();
    return 0;
}

}  // namespace tl
