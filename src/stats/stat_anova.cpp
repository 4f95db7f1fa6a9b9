#include "stats/stat_anova.h"

#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "numbers/bcd_real.h"
#include "stats/stat_anova2_kernel.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_checks.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_element.h"
#include "stats/stat_f.h"
#include "stats/stat_matrix_cells.h"
#include "stats/stat_summaries.h"
#include "stats/stat_work_var.h"

namespace tl {

namespace {

constexpr BcdReal kRatioBound = StatLit("1E150");
constexpr BcdReal kMaxN = StatLit("2E6");
constexpr BcdReal kTwoWayHuge = StatLit("9.99E99");

StatNum Huge() {
    return StatV(StatTestHuge());
}

// P(lower <= F <= upper).
int FProb(const StatNum& lower, const StatNum& upper, const StatNum& df1, const StatNum& df2,
          StatNum& out) {
    BcdReal p{};
    const int code = StatFCDValue(lower.Real(), upper.Real(), df1.Real(), df2.Real(), p);
    out = StatV(p);
    return code;
}

int CreateList(StatWorkVar& var, int count) {
    return OsCreateList(var.Names().folder, var.Names().name, 12, count, kMcsKindReal) != 0
               ? kStatMemory
               : 0;
}

int Count(const StatListRef& list, int& count) {
    return StatListCount(list, count) != 0 ? kStatMemory : 0;
}

// The index (from 0) of the level equal to v among the first k of "sta_cam1",
// or k when none is: levels match by exact equality of their values.
int FindLevel(const StatListRef& levels, int k, const StatNum& v, int& found) {
    for (found = 0; found < k; ++found) {
        StatNum level;
        if (int code = StatReadListNum(levels, found, level)) return code;
        if (level == v) return 0;
    }
    return 0;
}

// Per-level sums, counts and the total: the number of levels in k.
int GatherLevels(const StatOneWayANOVAArgs& args, int n, const StatNum& shift,
                 const StatListRef& levels, const StatListRef& sums, const StatListRef& counts,
                 int& k, StatNum& total) {
    k = 0;
    total = StatInt(0);
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return code;
        StatNum level;
        StatNum value;
        if (int code = StatReadListNum(args.factor, i, level)) return code;
        if (int code = StatReadListNum(args.data, i, value)) return code;
        value = value - shift;
        int at = 0;
        if (int code = FindLevel(levels, k, level, at)) return code;
        if (at == k) {
            if (int code = StatWriteListNum(levels, k, level)) return code;
            if (int code = StatWriteListNum(sums, k, StatInt(0))) return code;
            if (int code = StatWriteListNum(counts, k, StatInt(0))) return code;
            ++k;
        }
        StatNum sum;
        StatNum count;
        if (int code = StatReadListNum(sums, at, sum)) return code;
        if (int code = StatReadListNum(counts, at, count)) return code;
        sum = sum + value;
        if (int code = BcdGetErrorCode(sum.Real())) return code;
        if (int code = StatWriteListNum(sums, at, sum)) return code;
        if (int code = StatWriteListNum(counts, at, count + 1)) return code;
        total = total + value;
        if (int code = BcdGetErrorCode(total.Real())) return code;
    }
    return 0;
}

// The sums of squares of the one-way table, with the work lists in place.
int OneWaySums(const StatOneWayANOVAArgs& args, int n, StatNum& ssA, StatNum& ssErr, int& k) {
    if (n == 0) return kStatMemory;  // there is no first observation to read
    StatWorkVar levelVar("sta_cam1");
    StatWorkVar sumVar("sta_cam2");
    StatWorkVar countVar("sta_cam3");
    for (StatWorkVar* v : {&levelVar, &sumVar, &countVar})
        if (int code = CreateList(*v, n)) return code;
    const StatListRef levels = levelVar.Ref();
    const StatListRef means = sumVar.Ref();
    const StatListRef counts = countVar.Ref();
    // The sums of squares do not change when every value is moved by the
    // same amount; measured from the first value, data such as 1E12 + 0.4
    // keep their digits in the sums.
    StatNum shift;
    if (int code = StatReadListNum(args.data, 0, shift)) return code;
    StatNum total;
    if (int code = GatherLevels(args, n, shift, levels, means, counts, k, total)) return code;
    const StatNum grand = total / n;
    for (int l = 0; l < k; ++l) {
        StatNum sum;
        StatNum count;
        if (int code = StatReadListNum(means, l, sum)) return code;
        if (int code = StatReadListNum(counts, l, count)) return code;
        if (int code = StatWriteListNum(means, l, sum / count)) return code;
    }
    ssErr = StatInt(0);
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return code;
        StatNum level;
        StatNum value;
        StatNum mean;
        if (int code = StatReadListNum(args.factor, i, level)) return code;
        if (int code = StatReadListNum(args.data, i, value)) return code;
        int at = 0;
        if (int code = FindLevel(levels, k, level, at)) return code;
        if (int code = StatReadListNum(means, at, mean)) return code;
        const StatNum d = mean - (value - shift);
        ssErr = ssErr + d * d;
    }
    if (n - k <= 0) return kStatCalcError;
    ssA = StatInt(0);
    for (int l = 0; l < k; ++l) {
        StatNum mean;
        StatNum count;
        if (int code = StatReadListNum(means, l, mean)) return code;
        if (int code = StatReadListNum(counts, l, count)) return code;
        const StatNum d = mean - grand;
        ssA = ssA + d * d * count;
    }
    return 0;
}

// Writes the error row of a table.
int StoreErrorRow(const StatNum& df, const StatNum& ss, const StatNum& ms, StatAnovaError& row) {
    if (int code = StatStoreOutput(df.Real(), row.df)) return code;
    if (int code = StatStoreOutput(ss.Real(), row.ss)) return code;
    return StatStoreOutput(ms.Real(), row.ms);
}

// Writes one source row of the two-way table with its F test.
int StoreSourceRow(const StatNum& df, const StatNum& ss, const StatAnovaError& err,
                   StatAnovaSource& row) {
    const StatNum ms = ss / df;
    BcdReal f{};
    BcdReal p{};
    StatAnova2FTest(ms.Real(), df.Real(), err.ms, err.df, f, p);
    for (const auto& [value, field] :
         {std::pair{df.Real(), &row.df}, std::pair{ss.Real(), &row.ss},
          std::pair{ms.Real(), &row.ms}, std::pair{f, &row.f}, std::pair{p, &row.p}})
        if (int code = StatStoreOutput(value, *field)) return code;
    return 0;
}

// The names of the two-way work variables.
constexpr const char* kLevelNames[5] = {"sta_cal1", "sta_cal2", "sta_cal3", "sta_cal4",
                                        "sta_cal5"};
constexpr const char* kDiagonal = "sta_cal6";
constexpr const char* kSolution = "sta_cal7";
constexpr const char* kDesign = "sta_cam1";

// The design matrix rows in one of the layouts of the fits: for every
// observation the effect codes taken from `pick` (indices into the row of
// StatAnova2DesignRow) are written from column `from` (from 1) on.
int WriteDesign(const std::vector<std::vector<std::int32_t>>& codes, int from,
                const std::vector<int>& pick) {
    const StatListRef m{kStatWorkFolder, kDesign};
    for (std::size_t r = 0; r < codes.size(); ++r) {
        if (int code = HostPollBreak()) return code;
        for (std::size_t c = 0; c < pick.size(); ++c) {
            const int v = codes[r][static_cast<std::size_t>(pick[c])];
            if (int code = StatWriteMatrixReal(m, static_cast<int>(r), from - 1 + static_cast<int>(c),
                                               StatInt(v).Real()))
                return code;
        }
    }
    return 0;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Factors columns first..last and takes the residual sum of squares of the
// fit over columns 1..last (or from..last when the values were transformed
// already).
int Fit(int first, int last, int from, bool copyBack, StatNum& rss) {
    if (int code = StatHouseholderQR(kDesign, kDiagonal, first, last)) return code;
    BcdReal out{};
    StatLeastSquaresWork work;
    work.rss = &out;
    work.wantRss = true;
    work.copyBack = copyBack;
    work.solution = kSolution;
    if (int code = StatLeastSquaresApply(kDesign, kDiagonal, kLevelNames[4], from, last, work))
        return code;
    rss = StatV(out);
    return 0;
}

// The level number of every observation, from one of the level lists.
int LevelNumbers(const char* name, int n, std::vector<int>& out) {
    out.assign(static_cast<std::size_t>(n), 0);
    const StatListRef list{kStatWorkFolder, name};
    for (int i = 0; i < n; ++i) {
        StatNum v;
        if (int code = StatReadListNum(list, i, v)) return code;
        out[static_cast<std::size_t>(i)] = BcdValToInt(BcdValCeil(v));
    }
    return 0;
}

// Every model holds the intercept, so the residuals do not change when all
// observations move by one amount: measured from the first one, data such as
// 1E12 + 0.4 keep their digits through the reflections.
int ShiftValues(int n) {
    const StatListRef values{kStatWorkFolder, kLevelNames[4]};
    StatNum shift;
    if (int code = StatReadListNum(values, 0, shift)) return code;
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return code;
        StatNum v;
        if (int code = StatReadListNum(values, i, v)) return code;
        if (int code = StatWriteListNum(values, i, v - shift)) return code;
    }
    return 0;
}

// The residual sums of squares E (A + B), G (AB + B), I (AB + A) and K (the
// full model), reusing the factored leading columns from fit to fit.
int TwoWaySums(int n, int a, int b, StatNum rss[4]) {
    std::vector<int> ai;
    std::vector<int> bj;
    if (int code = LevelNumbers(kLevelNames[2], n, ai)) return code;
    if (int code = LevelNumbers(kLevelNames[3], n, bj)) return code;
    const int cells = a * b;
    std::vector<std::vector<std::int32_t>> codes(static_cast<std::size_t>(n),
                                                 std::vector<std::int32_t>(cells));
    for (int r = 0; r < n; ++r)
        StatAnova2DesignRow(ai[static_cast<std::size_t>(r)], bj[static_cast<std::size_t>(r)], a, b,
                            codes[static_cast<std::size_t>(r)].data());
    if (int code = ShiftValues(n)) return code;
    const int m = (a - 1) * (b - 1);
    const std::vector<int> inter = Range(1, m);
    const std::vector<int> codesA = Range(m + 1, m + a - 1);
    const std::vector<int> codesB = Range(m + a, cells - 1);
    if (int code = WriteDesign(codes, 1, Join(Join({0}, codesA), codesB))) return code;
    if (int code = StatHouseholderQR(kDesign, kDiagonal, 1, 1)) return code;
    if (int code = Fit(2, a + b - 1, 1, false, rss[0])) return code;
    if (int code = WriteDesign(codes, 2, Join(inter, codesB))) return code;
    if (int code = Fit(2, m + b, 1, false, rss[1])) return code;
    if (int code = WriteDesign(codes, m + 2, Join(codesA, codesB))) return code;
    if (int code = Fit(m + 2, m + a, 1, true, rss[2])) return code;
    return Fit(m + a + 1, cells, m + a + 1, false, rss[3]);
}

int TwoWayTable(StatTwoWayANOVAArgs& args) {
    int n = 0;
    int a = 0;
    int b = 0;
    if (Count({kStatWorkFolder, kLevelNames[2]}, n) != 0 ||
        Count({kStatWorkFolder, kLevelNames[0]}, a) != 0 ||
        Count({kStatWorkFolder, kLevelNames[1]}, b) != 0)
        return kStatMemory;
    const int cells = a * b;
    const bool single = n == cells;
    args.noRepetition = single ? 1 : 0;
    if (n < cells) return kStatBadCount;
    StatVarName diagonal(kStatWorkFolder, kDiagonal);
    StatVarName solution(kStatWorkFolder, kSolution);
    StatVarName design(kStatWorkFolder, kDesign);
    if (OsCreateList(diagonal.folder, diagonal.name, 12, cells, kMcsKindReal) != 0 ||
        OsCreateList(solution.folder, solution.name, 12, cells, kMcsKindReal) != 0 ||
        OsCreateMatrix(design.folder, design.name, 12, n, cells, kMcsKindReal) != 0)
        return kStatMemory;
    StatNum rss[4];
    if (int code = TwoWaySums(n, a, b, rss)) return code;
    const StatNum e = rss[0];
    const StatNum g = rss[1];
    const StatNum i = rss[2];
    const StatNum k = rss[3];
    const StatNum interDf = StatInt((a - 1) * (b - 1));
    const StatNum errDf = single ? interDf : StatInt(n - cells);
    const StatNum errSs = single ? BcdValAbs(e) : k;
    if (int code = StoreErrorRow(errDf, errSs, errSs / errDf, args.err)) return code;
    const StatNum ssA = BcdValAbs(single ? g : g - k);
    if (int code = StoreSourceRow(StatInt(a - 1), ssA, args.err, args.a)) return code;
    const StatNum ssB = BcdValAbs(single ? i : i - k);
    if (int code = StoreSourceRow(StatInt(b - 1), ssB, args.err, args.b)) return code;
    args.ab = StatAnovaSource{};
    for (BcdReal* f : {&args.ab.df, &args.ab.ss, &args.ab.ms, &args.ab.f, &args.ab.p})
        *f = StatInt(0).Real();
    if (!single)
        if (int code = StoreSourceRow(interDf, BcdValAbs(e - k), args.err, args.ab)) return code;
    for (BcdReal* p : {&args.a.p, &args.b.p, &args.ab.p}) {
        StatFlushTiny(*p);
        if (StatV(*p) < 0 || StatV(*p) > 1) return kStatCalcError;
    }
    return 0;
}

}  // namespace

int StatAnova2FTest(const BcdReal& msReal, const BcdReal& dfReal, const BcdReal& errMsReal,
                    const BcdReal& errDfReal, BcdReal& f, BcdReal& p) {
    const StatNum ms = StatV(msReal);
    const StatNum errMs = StatV(errMsReal);
    const StatNum huge = StatV(kTwoWayHuge);
    f = StatInt(0).Real();
    if (ms == 0) {
        p = errMs == 0 ? StatErrorValue(kStatCalcError) : StatInt(1).Real();
        return BcdGetErrorCode(p);
    }
    if (errMs < 1 && ms > errMs * huge) {
        f = huge.Real();
        p = StatInt(0).Real();
        return 0;
    }
    const StatNum ratio = ms / errMs;
    f = ratio.Real();
    if (BcdGetErrorCode(f)) {
        p = StatErrorValue(kStatCalcError);
        return kStatCalcError;
    }
    StatNum prob;
    if (int code = FProb(ratio, huge, StatV(dfReal), StatV(errDfReal), prob))
        p = StatErrorValue(code);
    else
        p = prob.Real();
    return BcdGetErrorCode(p);
}

int StatTwoSampleFTest(std::int16_t form, StatTwoSampleFTestArgs& args) {
    BcdReal sx1 = args.sx1In;
    BcdReal sx2 = args.sx2In;
    BcdReal n1 = args.n1In;
    BcdReal n2 = args.n2In;
    if (form == kStatDataForm) {
        BcdReal xbar1{};
        BcdReal xbar2{};
        if (int code = StatListSummary(n1, args.list1, args.freq1, args.freq1IsList, xbar1, sx1))
            return code;
        if (int code = StatListSummary(n2, args.list2, args.freq2, args.freq2IsList, xbar2, sx2))
            return code;
        args.sx1 = sx1;
        args.sx2 = sx2;
        args.xbar1 = xbar1;
        args.xbar2 = xbar2;
        args.n1 = n1;
        args.n2 = n2;
        for (BcdReal* v : {&args.sx1, &args.sx2, &args.xbar1, &args.xbar2})
            if (int code = StatCheckResult(*v)) return code;
    } else {
        if (int code = StatClassifyArg(sx1)) return code;
        if (int code = StatClassifyArg(sx2)) return code;
        if (int code = StatClassifyArg(n1)) return code;
        if (int code = StatClassifyArg(n2)) return code;
    }
    if (int code = StatCheckNonNegative(sx1)) return code;
    if (int code = StatCheckPositiveInteger(n1)) return code;
    if (int code = StatCheckNonNegative(sx2)) return code;
    if (int code = StatCheckPositiveInteger(n2)) return code;
    const StatNum maxN = StatV(kMaxN);
    if (StatV(n1) > maxN || StatV(n2) > maxN) return kStatCalcError;
    const StatNum s1 = StatV(sx1);
    const StatNum s2 = StatV(sx2);
    const StatNum bound = StatV(kRatioBound);
    if (s2 < 1 && s1 >= bound * s2) return kStatCalcError;
    const StatNum r = s1 / s2;
    if (r >= bound) return kStatCalcError;
    if (int code = StatStoreOutput((r * r).Real(), args.f)) return code;
    const StatNum f = StatV(args.f);
    const StatNum df1 = StatV(n1) - 1;
    const StatNum df2 = StatV(n2) - 1;
    StatNum lowerTail;
    StatNum upperTail;
    StatNum smaller;
    StatNum p1;
    if (int code = FProb(StatInt(0), f, df1, df2, p1)) return code;
    if (p1 < StatV(StatLit("0.5"))) {
        lowerTail = p1;
        upperTail = 1 - p1;
        smaller = p1;
    } else {
        // The upper tail from the reciprocal keeps its small digits.
        StatNum p2;
        if (int code = FProb(StatInt(0), 1 / f, df2, df1, p2)) return code;
        upperTail = p2;
        lowerTail = 1 - p2;
        smaller = p2;
    }
    StatNum p;
    if (args.condition == kTestLowerTail)
        p = lowerTail;
    else if (args.condition == kTestUpperTail)
        p = upperTail;
    else
        p = 2 * smaller > 1 ? StatInt(1) : 2 * smaller;
    return StatStorePValue(p.Real(), args.p);
}

int StatOneWayANOVA(std::int16_t, StatOneWayANOVAArgs& args) {
    BaseBusyBegin();
    int n = 0;
    int dataCount = 0;
    if (int code = Count(args.factor, n)) return code;
    if (int code = Count(args.data, dataCount)) return code;
    if (n != dataCount) return kStatBadCount;
    if (n == 1) return kStatCalcError;
    StatNum ssA;
    StatNum ssErr;
    int k = 0;
    if (int code = OneWaySums(args, n, ssA, ssErr, k)) return code;
    const StatNum dfA = StatInt(k - 1);
    const StatNum dfErr = StatInt(n - k);
    const StatNum msA = ssA / dfA;
    StatNum msErr = ssErr / dfErr;
    const StatNum h = Huge();
    StatNum f;
    StatNum p;
    if (msA == 0) {
        if (msErr == 0) return kStatCalcError;
        f = StatInt(0);
        p = StatInt(1);
    } else if (msErr < 1 && msA > msErr * h) {
        f = h;
        p = StatInt(0);
    } else {
        f = msA / msErr;
        if (int code = BcdGetErrorCode(f.Real())) return code;
        if (int code = FProb(f, h, dfA, dfErr, p)) return code;
        if (int code = BcdGetErrorCode(p.Real())) return code;
    }
    const std::pair<StatNum, BcdReal*> outputs[] = {
        {dfA, &args.a.df},     {ssA, &args.a.ss},     {msA, &args.a.ms},
        {f, &args.a.f},        {p, &args.a.p},        {dfErr, &args.err.df},
        {ssErr, &args.err.ss}, {msErr, &args.err.ms}};
    for (const auto& o : outputs)
        if (int code = StatStoreOutput(o.first.Real(), *o.second)) return code;
    return StatFlushTiny(args.a.p);
}

int StatTwoWayANOVA(std::int16_t, StatTwoWayANOVAArgs& args) {
    BaseBusyBegin();
    // Every work variable goes when the call ends, whichever way it ends.
    StatWorkVar design(kDesign);
    StatWorkVar solution(kSolution);
    StatWorkVar diagonal(kDiagonal);
    StatWorkVar aValues(kLevelNames[0]);
    StatWorkVar bValues(kLevelNames[1]);
    StatWorkVar sorted(kLevelNames[4]);
    StatWorkVar bNumbers(kLevelNames[3]);
    StatWorkVar aNumbers(kLevelNames[2]);
    const StatAnova2LevelNames names{kLevelNames[0], kLevelNames[1], kLevelNames[2],
                                     kLevelNames[3], kLevelNames[4]};
    if (int code = StatAnova2Levels({args.factorA, args.factorB, args.data}, names)) return code;
    return TwoWayTable(args);
}

}  // namespace tl
