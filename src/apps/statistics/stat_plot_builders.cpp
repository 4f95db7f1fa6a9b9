#include "apps/statistics/stat_plot_builders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/statistics/stat_formula_text.h"
#include "apps/statistics/stat_value_range.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_busy.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_element.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_norm_prob.h"
#include "stats/stat_result_vars.h"

namespace tl {

namespace {

constexpr int kEmpty = 8;
constexpr int kUnknownType = 22;
constexpr int kNoRegression = 33;
constexpr int kSetting = 51;
constexpr int kNothing = 53;

// The exponential-e, square-root and pi characters.
constexpr const char* kE = "\xEE\x02";
constexpr const char* kRoot = "\xEE\x50";
constexpr const char* kPi = "\xEE\x04";

BcdReal Int(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

StatListRef WorkX(const StatGraphSetting& w) { return {w.xFolder, w.xName}; }
StatListRef WorkF(const StatGraphSetting& w) { return {w.freqFolder, w.freqName}; }

// The calculation over the work lists: frequency 1 without a work frequency.
void SetUpCalc(StatCalcSetup& setup, const StatGraphSetting& work, bool withY, bool withFreq,
               int kind) {
    setup.SetXList(work.xFolder, work.xName, false);
    if (withY) setup.SetYList(work.yFolder, work.yName, false);
    if (withFreq && work.freqName[0])
        setup.SetFreq(work.freqFolder, work.freqName, 0, false);
    else
        setup.SetFreq(nullptr, nullptr, 1, false);
    setup.SetKind(kind, false);
}

// Every element of a list, as reals.
int ReadAll(const StatListRef& list, std::vector<BcdReal>& out) {
    const int n = StatListLength(list.folder, list.name);
    if (n < 0) return kCasInsufficientMemory;
    int failed = n;
    if (StatCopyRealElements(list, n, out, &failed) == 0) return 0;
    // The element that cannot be read gives its own code.
    return StatReadListElement(list.folder, list.name, failed + 1, out[std::size_t(failed)]);
}

int CreateRealList(const StatPlotListName& list, int n) {
    StatVarName names(list.folder, list.name);
    McsDeleteVar(list.folder, list.name);
    return OsCreateList(names.folder, names.name, 12, n, kMcsKindReal) == 0
               ? 0
               : kCasInsufficientMemory;
}

int RegressionKind(int type) {
    switch (type) {
        case kStatGraphLinearR:
            return OsGetSetupFlag(kFlagRegression) == 1 ? kStatKindLinearAB : kStatKindLinear;
        case kStatGraphMedMed: return kStatKindMedMed;
        case kStatGraphQuadR: return kStatKindQuad;
        case kStatGraphCubicR: return kStatKindCubic;
        case kStatGraphQuartR: return kStatKindQuart;
        case kStatGraphLogR: return kStatKindLog;
        case kStatGraphExpR: return kStatKindExp;
        case kStatGraphAbExpR: return kStatKindAbExp;
        case kStatGraphPowerR: return kStatKindPower;
        case kStatGraphSinR: return kStatKindSin;
        default: return kStatKindLogistic;
    }
}

int BuildRegression(int index, StatPlotRecord& record, const StatGraphSetting& work) {
    const int kind = RegressionKind(record.type);
    record.SetXList(work.xFolder, work.xName);
    record.SetYList(work.yFolder, work.yName);
    BcdReal coefs[14] = {};
    if (index == 0) {
        if (!StatReadRegressionCoefs(coefs, kind)) return kNoRegression;
    } else {
        StatCalcSetup setup;
        const bool withFreq = kind != kStatKindSin && kind != kStatKindLogistic;
        SetUpCalc(setup, work, true, withFreq, kind);
        const int code = setup.Run(false);
        setup.DeleteWorkCopies();
        if (code) return code;
        setup.CopyRegressionSlots(coefs);
        // The a+bx form computes the slope first: the line's text wants the
        // intercept first.
        if (kind == kStatKindLinearAB) std::swap(coefs[0], coefs[1]);
    }
    return StatRegressionFormulaText(record.type, coefs, record) ? 0 : kCasInsufficientMemory;
}

int BuildBox(StatPlotRecord& record, const StatGraphSetting& work) {
    const bool modified = record.type == kStatGraphModBox;
    StatCalcSetup setup;
    SetUpCalc(setup, work, false, true, modified ? kStatKindModBox : kStatKindMedBox);
    const int code = setup.Run(false);
    setup.DeleteWorkCopies();
    if (code) return code;
    std::uint8_t slots[kStatTestSlotBytes];
    setup.CopyTestSlots(slots);
    for (int i = 0; i < 10; ++i) record.boxStats[std::size_t(i)] = setup.values.Get(i);
    // The outlier flags follow the ten slots.
    record.lowFlag = slots[10 * kStatSlotBytes];
    record.highFlag = slots[10 * kStatSlotBytes + 1];
    record.lowCount = record.highCount = 0;
    return 0;
}

}  // namespace

int StatBuildPointLists(const StatGraphSetting& work, StatPlotRecord& record) {
    const int nx = StatListLength(work.xFolder, work.xName);
    const int ny = StatListLength(work.yFolder, work.yName);
    const int nf = work.freqName[0] ? StatListLength(work.freqFolder, work.freqName) : -1;
    if (nx == ny && nf == -1) {
        McsDeleteVar(record.xList.folder, record.xList.name);
        McsDeleteVar(record.yList.folder, record.yList.name);
        if (McsMoveVar(work.xFolder, work.xName, record.xList.folder, record.xList.name) != 0 ||
            McsMoveVar(work.yFolder, work.yName, record.yList.folder, record.yList.name) != 0)
            return kCasInsufficientMemory;
        return 0;
    }
    int n = std::min(nx, ny);
    if (nf >= 0) n = std::min(n, nf);
    if (n < 0) return kCasInsufficientMemory;
    if (CreateRealList(record.xList, n) || CreateRealList(record.yList, n))
        return kCasInsufficientMemory;
    int dropped = 0;
    for (int j = 1; j <= n; ++j) {
        if (nf >= 0) {
            BcdReal f{};
            if (StatReadListElement(work.freqFolder, work.freqName, j, f) != 0 ||
                BcdClassify(f) != kBcdClassFinite || StatLess(f, Int(0)))
                return kCasDomain;
            if (StatBcdCompare(f, Int(0)) == kBcdEqual) {
                ++dropped;
                const int last = n - dropped + 1;
                if (!StatDeleteListElement(record.xList.folder, record.xList.name, last) ||
                    !StatDeleteListElement(record.yList.folder, record.yList.name, last))
                    return kCasInsufficientMemory;
                continue;
            }
        }
        BcdReal x{}, y{};
        if (StatReadListElement(work.xFolder, work.xName, j, x) ||
            StatReadListElement(work.yFolder, work.yName, j, y))
            return kCasInsufficientMemory;
        if (!StatWriteListReal(record.xList.folder, record.xList.name, j - dropped, x) ||
            !StatWriteListReal(record.yList.folder, record.yList.name, j - dropped, y))
            return kCasInsufficientMemory;
    }
    return n - dropped == 0 ? kNothing : 0;
}

int StatNPPlotData(const StatGraphSetting& work, StatPlotRecord& record) {
    return StatNormProbData(WorkX(work), record.xList.Ref(), record.yList.Ref());
}

int StatBuildHistogramLists(const StatGraphSetting& work, StatPlotRecord& record, int& barCount,
                            const BcdReal* histogramEnd) {
    barCount = 0;
    BcdReal start{}, step{};
    if (!StatReadResultVar(StatResultCode(StatResult::kHStart), start) ||
        !StatReadResultVar(StatResultCode(StatResult::kHStep), step))
        return kCasInsufficientMemory;
    record.halfBarWidth = step;
    StatBcdDiv(record.halfBarWidth, Int(2));
    BcdReal min{}, max{};
    if (const int code = StatReadListData(WorkX(work), min, max)) return code;
    if (histogramEnd) max = *histogramEnd;
    const int n = StatListLength(work.xFolder, work.xName);
    const bool withFreq = work.freqName[0] != '\0';
    const int f = withFreq ? StatListLength(work.freqFolder, work.freqName) : n;
    if (n <= 0 || f <= 0) return kEmpty;
    if (f != n) return kCasInvalidDimension;
    // The data are read once and sorted, so that one sweep fills the bars
    // in order: each bar takes the values from its start up to the next
    // bar's start, which is the same number as its own end.
    std::vector<BcdReal> xs, fs;
    if (const int code = ReadAll(WorkX(work), xs)) return code;
    if (withFreq)
        if (const int code = ReadAll(WorkF(work), fs)) return code;
    std::vector<std::size_t> order(xs.size());
    for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return StatLess(xs[a], xs[b]); });
    std::size_t next = 0;
    OsBusyBegin();
    for (int i = 1;; ++i) {
        if (i > kStatMaxHistogramBars) return kSetting;
        if (HostPollBreak()) return kCasBreak;
        BcdReal lower = step, upper = step;
        StatBcdMul(lower, Int(i - 1));
        StatBcdAdd(lower, start);
        StatBcdMul(upper, Int(i));
        StatBcdAdd(upper, start);
        while (next < order.size() && StatLess(xs[order[next]], lower)) ++next;
        BcdReal height = Int(0);
        for (; next < order.size() && StatLess(xs[order[next]], upper); ++next)
            StatBcdAdd(height, withFreq ? fs[order[next]] : Int(1));
        if (!StatInsertListReal(record.xList.folder, record.xList.name, i, lower) ||
            !StatInsertListReal(record.yList.folder, record.yList.name, i, height))
            return kCasInsufficientMemory;
        if (!StatLess(lower, max)) {
            barCount = i;
            return 0;
        }
    }
}

int StatInsertOutlier(const StatPlotListName& list, const BcdReal& value, std::int32_t& counter) {
    const int n = StatListLength(list.folder, list.name);
    if (n <= 0) {
        if (!StatWriteListReal(list.folder, list.name, 1, value)) return kCasInsufficientMemory;
        ++counter;
        return 0;
    }
    int at = n + 1;
    for (int i = 1; i <= n; ++i) {
        if (HostPollBreak()) return kCasBreak;
        BcdReal v{};
        if (const int code = StatReadListElement(list.folder, list.name, i, v)) return code;
        const int order = StatBcdCompare(v, value);
        if (order == kBcdEqual) return 0;
        if (order != kBcdLess) {
            at = i;
            break;
        }
    }
    if (!StatInsertListReal(list.folder, list.name, at, value)) return kCasInsufficientMemory;
    ++counter;
    return 0;
}

int StatCollectOutliers(const StatGraphSetting& work, StatPlotRecord& record) {
    const BcdReal& minX = record.boxStats[StatBoxSlot::kMinX];
    const BcdReal& maxX = record.boxStats[StatBoxSlot::kMaxX];
    const BcdReal& lowFence = record.boxStats[StatBoxSlot::kLowFence];
    const BcdReal& highFence = record.boxStats[StatBoxSlot::kHighFence];
    std::vector<BcdReal> xs;
    if (const int code = ReadAll(WorkX(work), xs)) return code;
    // Every low outlier lies below every high one, so one ascending list
    // keeps the low ones first.
    for (const BcdReal& x : xs) {
        if (StatLess(minX, x) && !StatLess(lowFence, x)) {
            if (const int code = StatInsertOutlier(record.yList, x, record.lowCount)) return code;
        } else if (!StatLess(x, highFence) && StatLess(x, maxX)) {
            if (const int code = StatInsertOutlier(record.yList, x, record.highCount)) return code;
        }
    }
    return 0;
}

int StatBuildBoxList(StatPlotRecord& record) {
    if (const int code = StatClearListVar(record.xList.folder, record.xList.name)) return code;
    std::vector<int> slots = {StatBoxSlot::kMinX};
    if (record.lowFlag)
        slots.push_back(StatBoxSlot::kLowWhisker);
    else
        record.boxStats[StatBoxSlot::kLowWhisker] = Int(0);
    for (int s : {StatBoxSlot::kQ1, StatBoxSlot::kMed, StatBoxSlot::kQ3}) slots.push_back(s);
    if (record.highFlag)
        slots.push_back(StatBoxSlot::kHighWhisker);
    else
        record.boxStats[StatBoxSlot::kHighWhisker] = Int(0);
    slots.push_back(StatBoxSlot::kMaxX);
    int n = 0;
    for (int s : slots)
        if (!StatWriteListReal(record.xList.folder, record.xList.name, ++n,
                               record.boxStats[std::size_t(s)]))
            return kCasInsufficientMemory;
    return 0;
}

int StatNDistFormulaText(StatCalcSetup& setup, StatPlotRecord& record) {
    if (const int code = setup.RunOneVariable(true)) return code;
    const BcdReal mean = setup.values.Get(1);
    const BcdReal sigma = setup.values.Get(4);
    BcdReal root{};
    BcdFromText("6.28318530717960", root);
    StatBcdSqrt(root);
    StatBcdMul(root, sigma);
    BcdReal peak = Int(1);
    StatBcdDiv(peak, root);
    if (BcdClassify(peak) != kBcdClassFinite) return kNothing;
    if (!StatWriteListReal(record.xList.folder, record.xList.name, 1, peak))
        return kCasInsufficientMemory;
    if (BcdClassify(mean) != kBcdClassFinite || BcdClassify(sigma) != kBcdClassFinite) {
        record.SetFormula("");
        return kCasInsufficientMemory;
    }
    char m[kBcdTextCapacity] = {}, s[kBcdTextCapacity] = {};
    BcdToTextNormalZ(mean, m);
    BcdToTextNormalZ(sigma, s);
    record.SetFormula(std::string("(1/(") + kRoot + "(2*" + kPi + ")*" + s + "))*(" + kE +
                      "^(-(((x-" + m + ")^2)/(2*" + s + "^2))))");
    return 0;
}

int StatBuildPlotData(int index, const StatGraphSetting& setting, StatPlotRecord& record,
                      bool /*autoView*/, const StatGraphSetting& work, int& barCount,
                      const BcdReal* histogramEnd) {
    barCount = 0;
    record.on = setting.on;
    record.type = std::int16_t(setting.type);
    record.mark = setting.mark;
    switch (setting.type) {
        case kStatGraphScatter:
        case kStatGraphXyLine:
            StatGraphPlotListNames(index, record);
            return StatBuildPointLists(work, record);
        case kStatGraphNPPlot:
            StatGraphPlotListNames(index, record);
            return StatNPPlotData(work, record);
        case kStatGraphHistogram:
        case kStatGraphBroken:
            record.mark = 1;
            StatGraphPlotListNames(index, record);
            return StatBuildHistogramLists(work, record, barCount, histogramEnd);
        case kStatGraphMedBox:
        case kStatGraphModBox: {
            if (const int code = BuildBox(record, work)) return code;
            StatGraphPlotListNames(index, record);
            if (setting.type == kStatGraphModBox)
                if (const int code = StatCollectOutliers(work, record)) return code;
            return StatBuildBoxList(record);
        }
        case kStatGraphNDist: {
            StatCalcSetup setup;
            SetUpCalc(setup, work, false, true, kStatKindOneVar);
            StatGraphPlotListNames(index, record);
            return StatNDistFormulaText(setup, record);
        }
        default:
            if (setting.type >= kStatGraphLinearR && setting.type <= kStatGraphLogisticR)
                return BuildRegression(index, record, work);
            return kUnknownType;
    }
}

}  // namespace tl
