// The regression models a chart fits to one of its series: which points each
// uses, when it has enough of them, the fit (by the statistics engine, or the
// quintic's own least squares) and its two formulas: the display formula in
// the chart's shown units and the stored formula in the cells' units.
#pragma once

#include <cstdint>
#include <memory>

#include "algebra/text/expr_ref.h"
#include "apps/spreadsheet/chart/chart_data.h"

namespace tl {

// The chart regression types.
enum ChartRegressionType : int {
    kChartRegLinear = 1,
    kChartRegQuad = 2,
    kChartRegCubic = 3,
    kChartRegQuart = 4,
    kChartRegQuintic = 5,
    kChartRegExp = 6,
    kChartRegLog = 7,
    kChartRegPower = 8,
    kChartRegMedMed = 9,
    kChartRegAbExp = 10,
    kChartRegSin = 11,
    kChartRegLogistic = 12,
};

// The work lists a statistics run fills in "system".
inline constexpr const char* kChartXList = "SprdXLST";
inline constexpr const char* kChartYList = "SprdYLST";
inline constexpr const char* kChartFreqList = "SprdFREQ";

// The data's point i has x in series 0, y in series 1 and a frequency in
// series 2 when there is one; a data set of one series holds y alone, its x
// being the 1-based point position.
class ChartRegression {
public:
    explicit ChartRegression(const ChartDataRef& data, int degree = 0) : data_(data), degree_(degree) {}
    virtual ~ChartRegression() = default;
    ChartRegression(const ChartRegression&) = delete;
    ChartRegression& operator=(const ChartRegression&) = delete;

    virtual bool Fit(ExprRef& display, ExprRef& stored, bool showResult) = 0;
    virtual bool PointX(int i, BcdValue& out) const;
    virtual bool PointY(int i, BcdValue& out) const;
    virtual bool IsSkipped(int i) const;
    virtual int KindCode() const = 0;
    virtual bool HasEnoughData() const { return CountUsable() > MinimumPoints(); }
    // Usable points needed beyond this number.
    virtual int MinimumPoints() const { return 1; }

    int CountUsable() const;
    // 1 not enough data, 2 a point with both values left out, else 0.
    int CheckData() const;
    int DisplayExponentY() const;
    int DisplayExponentX() const;
    int DataColumn() const;
    // The cell series behind the y values, or an empty handle.
    ChartDataRef RangeSeries() const;
    // The statistics engine's run over the usable points; the work lists are
    // gone afterwards whatever happened.
    bool RunStatistics(int kind, bool showResult);
    // The least-squares polynomial of the degree in display units, constant
    // term first.
    bool FitPolynomialOwn(BcdValue* coefficients);

    const ChartDataRef& Data() const { return data_; }
    int Degree() const { return degree_; }

protected:
    // The series that holds y.
    int YSeries() const;

    ChartDataRef data_;
    int degree_;
};

// One series of evenly spaced values, first + i x step: the histogram's bin
// centres as the x values of its regression data.
class ChartStepSeries : public ChartData {
public:
    ChartStepSeries(int count, const BcdValue& first, const BcdValue& step)
        : count_(count), first_(first), step_(step) {}
    RefObject* Clone() const override { return new ChartStepSeries(*this); }
    BcdValue Value(int point, int) const override { return first_ + step_ * point; }
    int PointCount() const override { return count_; }
    int SeriesCount() const override { return 1; }

private:
    int count_;
    BcdValue first_;
    BcdValue step_;
};

// Makes the model of a chart regression type (1-12); null for another type.
std::unique_ptr<ChartRegression> MakeChartRegression(int type, const ChartDataRef& data);

// The statistics kind the result window shows for a run of a kind: the
// a + bx form of the linear fit when the set-up asks for it.
int ChartShownStatKind(int runKind);

}  // namespace tl
