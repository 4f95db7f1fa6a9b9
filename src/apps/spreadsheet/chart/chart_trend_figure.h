// The chart's extra curves, drawn by the figure machinery: the trend figure
// draws a regression's display formula and refits it when the data change;
// the chart function figure draws a pasted function given in the cells'
// units on the chart's shown scale.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/spreadsheet/chart/chart_data.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "plot/views/plot_curves.h"

namespace tl {

// The figure kind by which the chart finds its trends and functions.
inline constexpr int kChartFigureShape = 101;

class ChartTrendFigure : public GeoFunctionFigure {
public:
    // Takes the model over and fits once.
    ChartTrendFigure(std::unique_ptr<ChartRegression> model, bool showResult);

    int ShapeClass() const override { return kChartFigureShape; }

    // Undefined and hidden without enough data; defined but not drawn when
    // the fit fails (the expression stays); else the new display formula.
    void Refit(bool showResult);
    // Model code, then the series it fits.
    void GetIdentity(std::int32_t out[2]) const;
    // The stored formula with its numbers rounded to 4 digits.
    MbString StoredFormulaText() const;
    // A measurement shows the formula in the cells' units.
    MbString MeasuredFormulaText() const override { return StoredFormulaText(); }
    const ExprRef& StoredFormula() const { return stored_; }
    ChartRegression& Model() const { return *model_; }

private:
    std::unique_ptr<ChartRegression> model_;
    ExprRef stored_;
};

// y = f(x) of a function in the cells' units, shown on the chart's scale.
class ChartFunctionCurve : public FunctionGraphCurve {
public:
    ChartFunctionCurve(RealFunction* evaluator, const ChartDataRef& data)
        : FunctionGraphCurve(evaluator), data_(data) {}

    BcdValue EvalY(const BcdValue& t) const override;
    PlotAxes* Clone() const override;

private:
    ChartDataRef data_;
};

class ChartFunctionFigure : public GeoFunctionFigure {
public:
    ChartFunctionFigure(const MbString& text, const ChartDataRef& data);
    int ShapeClass() const override { return kChartFigureShape; }
};

}  // namespace tl
