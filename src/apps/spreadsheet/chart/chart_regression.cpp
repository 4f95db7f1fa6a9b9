#include "apps/spreadsheet/chart/chart_regression.h"

#include <algorithm>
#include <array>
#include <vector>

#include "algebra/kernel/expr_node.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/statistics/stat_app_entries.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/os_real_bytes.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_window_factory.h"
#include "plot/geo_solver.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr char kSystem[] = "system";
constexpr const char* kResidual = "\xE4\x63";
constexpr std::uint16_t kCoefCodes[5] = {0xE486, 0xE487, 0xE488, 0xE489, 0xE48A};
constexpr std::int16_t kResultWindow = 3210;
constexpr int kErrInvalidReference = 33;
constexpr std::uint8_t kExprSinKind = 21;

BcdValue Tiny() {
    return BcdValDiv(BcdValue::BcdValFromInt(1), ChartScalePow10(BcdValue::BcdValFromInt(1), 10));
}

// The work lists of a run: whatever ends it, they are deleted.
class WorkLists {
public:
    WorkLists() = default;
    WorkLists(const WorkLists&) = delete;
    WorkLists& operator=(const WorkLists&) = delete;
    ~WorkLists() {
        McsDeleteVar(kSystem, kChartXList);
        McsDeleteVar(kSystem, kChartYList);
        McsDeleteVar(kSystem, kChartFreqList);
    }
    static bool Create(const char* name, int count) {
        char folder[9] = "system";
        char n[9] = {};
        for (int i = 0; i < 8 && name[i]; ++i) n[i] = name[i];
        return OsCreateList(folder, n, 12, count, kMcsKindReal) == 0;
    }
    static bool Set(const char* name, int index, const BcdValue& v) {
        std::uint8_t bytes[kOsRealBytes] = {};
        OsRealToBytes(v.Real(), bytes);
        return OsSetListElement(kSystem, name, kOsRealBytes, index, kMcsKindReal, bytes) == 0;
    }
};

ExprRef Number(const BcdValue& v) {
    return ExprRef::ExprRefFromValue(v);
}
ExprRef Whole(int n) {
    return ExprRef::ExprRefFromString(std::to_string(n).c_str(), 0);
}
ExprRef VariableX() {
    return ExprRef::ExprRefFromString("x", 0);
}

// The shapes of the statistics models over the coefficients a.. and the
// argument expression.
ExprRef BuildShape(int type, bool linearAB, const BcdValue* c, const ExprRef& x) {
    const ExprRef a = Number(c[0]);
    const ExprRef b = Number(c[1]);
    switch (type) {
        case kChartRegLinear:
            if (linearAB) return a.MakePlus(b.MakeTimes(x));
            return x.MakeTimes(a).MakePlus(b);
        case kChartRegMedMed:
            return x.MakeTimes(a).MakePlus(b);
        case kChartRegQuad:
        case kChartRegCubic:
        case kChartRegQuart: {
            ExprRef sum = a.MakeTimes(x.MakePower(Whole(type)));
            for (int k = 1; k <= type; ++k) {
                const int power = type - k;
                const ExprRef coef = Number(c[k]);
                const ExprRef term = power == 0   ? coef
                                     : power == 1 ? coef.MakeTimes(x)
                                                  : coef.MakeTimes(x.MakePower(Whole(power)));
                sum = sum.MakePlus(term);
            }
            return sum;
        }
        case kChartRegExp:
            return a.MakeTimes(b.MakeTimes(x).ApplyFunction(kExprExp));
        case kChartRegLog:
            return a.MakePlus(b.MakeTimes(x.ApplyFunction(kExprLn)));
        case kChartRegPower:
            return a.MakeTimes(x.MakePower(b));
        case kChartRegAbExp:
            return b.MakePower(x).MakeTimes(a);
        case kChartRegSin: {
            const ExprRef inner = x.MakeTimes(b).MakePlus(Number(c[2]));
            return inner.ApplyFunction(kExprSinKind).MakeTimes(a).MakePlus(Number(c[3]));
        }
        case kChartRegLogistic: {
            const ExprRef minusB = Whole(-1).MakeTimes(b);
            const ExprRef e = x.MakeTimes(minusB).ApplyFunction(kExprExp);
            return Number(c[2]).MakeTimes(e.MakeTimes(a).MakePlus(Whole(1)).MakePower(Whole(-1)));
        }
        default:
            return {};
    }
}

// Which coefficients carry the y display shift.
bool ScalesCoefficient(int type, int k) {
    switch (type) {
        case kChartRegExp:
        case kChartRegPower:
        case kChartRegAbExp:
            return k == 0;
        case kChartRegSin:
            return k == 0 || k == 3;
        case kChartRegLogistic:
            return k == 2;
        default:
            return true;
    }
}

struct StatModel {
    int statKind;
    int coefficients;
    int minimum;
};

StatModel ModelOf(int type) {
    switch (type) {
        case kChartRegLinear: return {kStatKindLinear, 2, 1};
        case kChartRegQuad: return {kStatKindQuad, 3, 2};
        case kChartRegCubic: return {kStatKindCubic, 4, 3};
        case kChartRegQuart: return {kStatKindQuart, 5, 4};
        case kChartRegExp: return {kStatKindExp, 2, 1};
        case kChartRegLog: return {kStatKindLog, 2, 1};
        case kChartRegPower: return {kStatKindPower, 2, 1};
        case kChartRegMedMed: return {kStatKindMedMed, 2, 2};
        case kChartRegAbExp: return {kStatKindAbExp, 2, 1};
        case kChartRegSin: return {kStatKindSin, 4, 3};
        case kChartRegLogistic: return {kStatKindLogistic, 3, 2};
        default: return {0, 0, 0};
    }
}

// Every model but the quintic: the statistics engine fits it.
class ChartStatModel : public ChartRegression {
public:
    ChartStatModel(const ChartDataRef& data, int type) : ChartRegression(data, type <= 4 ? type : 0), type_(type) {}

    int KindCode() const override { return type_; }
    int MinimumPoints() const override { return ModelOf(type_).minimum; }

    bool IsSkipped(int i) const override {
        BcdValue y;
        if (!PointY(i, y)) return true;
        const BcdValue tiny = Tiny();
        if ((type_ == kChartRegExp || type_ == kChartRegAbExp || type_ == kChartRegPower) &&
            BcdValLess(y, tiny))
            return true;
        if (type_ == kChartRegPower) {
            BcdValue x;
            if (!PointX(i, x) || BcdValLess(x, tiny)) return true;
        }
        return false;
    }

    bool Fit(ExprRef& display, ExprRef& stored, bool showResult) override {
        const StatModel model = ModelOf(type_);
        if (!RunStatistics(model.statKind, showResult)) return false;
        std::array<BcdValue, 5> c{};
        for (int k = 0; k < model.coefficients; ++k) {
            BcdReal r{};
            if (!StatReadResultVar(kCoefCodes[k], r)) return false;
            c[static_cast<std::size_t>(k)] = BcdValue(r);
        }
        const bool linearAB = OsGetSetupFlag(kFlagRegression) == 1;
        const ExprRef x = VariableX();
        stored = BuildShape(type_, linearAB, c.data(), x);
        const int ey = DisplayExponentY();
        if (ey != 0)
            for (int k = 0; k < model.coefficients; ++k)
                if (ScalesCoefficient(type_, k))
                    c[static_cast<std::size_t>(k)] = ChartScalePow10(c[static_cast<std::size_t>(k)], ey);
        // The statistics ran on stored x: the display formula takes the
        // shown x back to stored units before the model sees it.
        const int ex = DisplayExponentX();
        const ExprRef shownX =
            ex == 0 ? x : x.MakeTimes(Number(ChartScalePow10(BcdValue::BcdValFromInt(1), -ex)));
        display = BuildShape(type_, linearAB, c.data(), shownX);
        return !stored.IsEmpty() && !display.IsEmpty();
    }

private:
    int type_;
};

class ChartQuinticModel : public ChartRegression {
public:
    explicit ChartQuinticModel(const ChartDataRef& data) : ChartRegression(data, 5) {}

    int KindCode() const override { return degree_; }
    int MinimumPoints() const override { return degree_; }

    bool Fit(ExprRef& display, ExprRef& stored, bool) override {
        std::array<BcdValue, 6> c{};
        if (!FitPolynomialOwn(c.data())) return false;
        const int ex = DisplayExponentX();
        const ChartDataRef range = RangeSeries();
        std::array<BcdValue, 6> s = c;
        for (int k = 0; k <= degree_; ++k) {
            BcdValue& v = s[static_cast<std::size_t>(k)];
            if (range) range->UnscaleY(v);
            if (ex != 0) v = ChartScalePow10(v, k * ex);
        }
        display = Sum(c.data());
        stored = Sum(s.data());
        return !display.IsEmpty() && !stored.IsEmpty();
    }

private:
    ExprRef Sum(const BcdValue* c) const {
        const ExprRef x = VariableX();
        ExprRef sum = Number(c[0]);
        ExprRef power = x;
        for (int k = 1; k <= degree_; ++k) {
            sum = sum.MakePlus(Number(c[k]).MakeTimes(power));
            power = power.MakeTimes(x);
        }
        return sum;
    }
};

}  // namespace

int ChartShownStatKind(int runKind) {
    return runKind == kStatKindLinear && OsGetSetupFlag(kFlagRegression) == 1 ? kStatKindLinearAB : runKind;
}

int ChartRegression::YSeries() const {
    return data_->SeriesCount() == 1 ? 0 : 1;
}

bool ChartRegression::PointX(int i, BcdValue& out) const {
    if (data_->SeriesCount() == 1) {
        out = BcdValue::BcdValFromInt(i + 1);
        return true;
    }
    if (!data_->HasValue(i, 0)) return false;
    out = data_->Value(i, 0);
    return true;
}

bool ChartRegression::PointY(int i, BcdValue& out) const {
    const int s = YSeries();
    if (!data_->HasValue(i, s)) return false;
    out = data_->Value(i, s);
    return true;
}

bool ChartRegression::IsSkipped(int i) const {
    BcdValue y;
    return !PointY(i, y);
}

int ChartRegression::CountUsable() const {
    int n = 0;
    BcdValue x;
    BcdValue y;
    for (int i = 0; i < data_->PointCount(); ++i)
        if (!IsSkipped(i) && PointX(i, x) && PointY(i, y)) ++n;
    return n;
}

int ChartRegression::CheckData() const {
    if (!HasEnoughData()) return 1;
    BcdValue x;
    BcdValue y;
    for (int i = 0; i < data_->PointCount(); ++i)
        if (IsSkipped(i) && PointX(i, x) && PointY(i, y)) return 2;
    return 0;
}

namespace {
// The pair list's part holding series 1 when it is a series range, else null.
const SeriesRangeData* YRange(const ChartData& data) {
    if (data.Kind() != 6) return nullptr;
    const auto& pair = static_cast<const ChartPairList&>(data);
    const ChartData& part = pair.FirstCount() > 1 ? pair.First() : pair.Second();
    if (part.Kind() != 7) return nullptr;
    return static_cast<const SeriesRangeData*>(&part);
}
}  // namespace

int ChartRegression::DisplayExponentY() const {
    const SeriesRangeData* range = YRange(*data_.Data());
    return range ? range->YShift() : 0;
}

int ChartRegression::DisplayExponentX() const {
    return data_->XShift();
}

int ChartRegression::DataColumn() const {
    const SeriesRangeData* range = YRange(*data_.Data());
    if (!range) return 0;
    const auto& pair = static_cast<const ChartPairList&>(*data_.Data());
    const int local = pair.FirstCount() > 1 ? 1 : 1 - pair.FirstCount();
    return local + range->FirstSeries();
}

ChartDataRef ChartRegression::RangeSeries() const {
    const SeriesRangeData* range = YRange(*data_.Data());
    return range ? range->BaseData() : ChartDataRef();
}

bool ChartRegression::RunStatistics(int kind, bool showResult) {
    const int n = data_->PointCount();
    const int m = data_->SeriesCount();
    OsBusyBegin();
    int k = 0;
    for (int j = 0; j < n; ++j)
        if (!IsSkipped(j)) ++k;
    WorkLists lists;
    if (!WorkLists::Create(kChartXList, k) || !WorkLists::Create(kChartYList, k) ||
        !WorkLists::Create(kChartFreqList, k))
        return false;
    if (m == 1) {
        int at = 0;
        for (int j = 0; j < n; ++j) {
            if (HostPollBreak()) return false;
            if (IsSkipped(j)) continue;
            if (!WorkLists::Set(kChartXList, at, BcdValue::BcdValFromInt(j + 1)) ||
                !WorkLists::Set(kChartYList, at, data_->UnscaledValue(j, 0)))
                return false;
            ++at;
        }
    } else {
        const char* names[3] = {kChartXList, kChartYList, kChartFreqList};
        for (int c = 0; c < m && c < 3; ++c) {
            int at = 0;
            for (int j = 0; j < n; ++j) {
                if (HostPollBreak()) return false;
                if (IsSkipped(j)) {
                    // A point with only one of its two values past the first
                    // element would pair the wrong x and y.
                    if (at > 0 && data_->HasValue(j, 0) != data_->HasValue(j, 1)) return false;
                    continue;
                }
                if (!WorkLists::Set(names[c], at, data_->UnscaledValue(j, c))) return false;
                ++at;
            }
        }
    }
    StatCalcSetup setup;
    setup.SetXList(kSystem, kChartXList, true);
    setup.SetYList(kSystem, kChartYList, true);
    if (m >= 3)
        setup.SetFreq(kSystem, kChartFreqList, 0, true);
    else
        setup.SetFreq(kSystem, "1", 1, true);
    setup.SetKind(kind, true);
    int rc = setup.Run(true);
    if (rc == 0) rc = setup.SaveResultVars();
    if (rc == 0) setup.StoreResidualList(kSystem, kResidual);
    setup.DeleteWorkCopies();
    if (rc != 0) return false;
    if (showResult) {
        StatCalcSetup shown;
        if (shown.LoadResultVars() != 0) {
            OsErrorBox(kErrInvalidReference, false);
        } else if (OsAppView* window = OsOpenWindowOfType(kResultWindow, 0, 1)) {
            shown.SetKind(ChartShownStatKind(kind), false);
            StatShowResultIn(window, shown, false);
        }
    }
    return true;
}

bool ChartRegression::FitPolynomialOwn(BcdValue* coefficients) {
    // The normal equations of a quintic in raw x are close to singular (x
    // from 0 to 20 already loses ten of the sixteen digits), so they are
    // formed in t = (x - mid) / half, which spans [-1, 1] and gives the same
    // least-squares polynomial, and the result is expanded back into powers
    // of x. Everything runs in the full decimal digits, whatever back-end the
    // rest of the program runs on.
    BcdBackendScope decimal;
    const int count = data_->PointCount();
    std::vector<BcdValue> xs(static_cast<std::size_t>(count));
    std::vector<BcdValue> ys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!PointX(i, xs[static_cast<std::size_t>(i)]) || !PointY(i, ys[static_cast<std::size_t>(i)])) return false;
    // Fewer distinct x than coefficients leave the system singular; the
    // polynomial through them, of the lowest degree, is the fit then.
    std::vector<BcdValue> sorted = xs;
    std::sort(sorted.begin(), sorted.end(), [](const BcdValue& l, const BcdValue& r) { return BcdValLess(l, r); });
    int distinct = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (i == 0 || BcdValLess(sorted[i - 1], sorted[i])) ++distinct;
    const int d = std::max(0, std::min(degree_, distinct - 1));
    const int n = d + 1;
    for (int k = 0; k <= degree_; ++k) coefficients[k] = BcdValue();
    BcdValue mid;
    BcdValue half = BcdValue::BcdValFromInt(1);
    if (count > 0) {
        BcdValue lo = xs[0];
        BcdValue hi = xs[0];
        for (const BcdValue& x : xs) {
            if (BcdValLess(x, lo)) lo = x;
            if (BcdValLess(hi, x)) hi = x;
        }
        const BcdValue two = BcdValue::BcdValFromInt(2);
        mid = (lo + hi) / two;
        // All x equal: no scaling, and the solver reports the singular system.
        if (BcdValLess(lo, hi)) half = (hi - lo) / two;
    }
    std::vector<BcdValue> a(static_cast<std::size_t>(n * n));
    std::vector<BcdValue> b(static_cast<std::size_t>(n));
    std::vector<BcdValue> sums(static_cast<std::size_t>(2 * d + 1));
    for (int i = 0; i < count; ++i) {
        const BcdValue t = (xs[static_cast<std::size_t>(i)] - mid) / half;
        const BcdValue& y = ys[static_cast<std::size_t>(i)];
        BcdValue p = BcdValue::BcdValFromInt(1);
        for (int k = 0; k <= d; ++k) {
            sums[static_cast<std::size_t>(k)] += p;
            b[static_cast<std::size_t>(k)] += p * y;
            p = p * t;
        }
        for (int k = d + 1; k <= 2 * d; ++k) {
            sums[static_cast<std::size_t>(k)] += p;
            p = p * t;
        }
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) a[static_cast<std::size_t>(r * n + c)] = sums[static_cast<std::size_t>(r + c)];
    std::vector<BcdValue> inT(static_cast<std::size_t>(n));
    std::uint32_t singular = 0;
    bool solved = false;
    {
        GeoSolverModeScope strict(kGeoSolverStrict);
        solved = GeoSolveRowsSmall(n, a.data(), b.data(), inT.data(), singular, n);
    }
    if (!solved || singular != 0) return false;
    // Horner in t = (x - mid) / half, each step a polynomial in x.
    std::vector<BcdValue> poly(static_cast<std::size_t>(n));
    poly[0] = inT[static_cast<std::size_t>(d)];
    for (int j = d - 1; j >= 0; --j) {
        for (int k = d; k >= 0; --k) {
            const BcdValue below = k > 0 ? poly[static_cast<std::size_t>(k - 1)] : BcdValue();
            poly[static_cast<std::size_t>(k)] = (below - mid * poly[static_cast<std::size_t>(k)]) / half;
        }
        poly[0] += inT[static_cast<std::size_t>(j)];
    }
    for (int k = 0; k < n; ++k) coefficients[k] = poly[static_cast<std::size_t>(k)];
    const BcdValue floor = ChartScalePow10(BcdValue::BcdValFromInt(1), -30);
    for (int k = 0; k < n; ++k)
        if (BcdValLess(BcdValAbs(coefficients[k]), floor)) coefficients[k] = BcdValue();
    return true;
}

std::unique_ptr<ChartRegression> MakeChartRegression(int type, const ChartDataRef& data) {
    if (type == kChartRegQuintic) return std::make_unique<ChartQuinticModel>(data);
    if (type < kChartRegLinear || type > kChartRegLogistic) return nullptr;
    return std::make_unique<ChartStatModel>(data, type);
}

}  // namespace tl
