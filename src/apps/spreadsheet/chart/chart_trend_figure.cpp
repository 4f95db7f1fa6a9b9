#include "apps/spreadsheet/chart/chart_trend_figure.h"

namespace tl {

ChartTrendFigure::ChartTrendFigure(std::unique_ptr<ChartRegression> model, bool showResult)
    : model_(std::move(model)) {
    Refit(showResult);
    SetFlagsB(static_cast<std::uint16_t>((FlagsB() & ~kGeoBPenMask) | (2u << kGeoBPenShift)));
}

void ChartTrendFigure::Refit(bool showResult) {
    std::uint16_t flags = FlagsB();
    if (!model_->HasEnoughData()) {
        SetFlagsB(static_cast<std::uint16_t>(flags & ~(kGeoBDefined | kGeoBVisible)));
        return;
    }
    ExprRef display;
    if (model_->Fit(display, stored_, showResult)) {
        SetExpressionText(display.ToMbString());
        flags = FlagsB();
        SetFlagsB(static_cast<std::uint16_t>(flags | kGeoBDefined | kGeoBVisible));
    } else {
        SetFlagsB(static_cast<std::uint16_t>((flags | kGeoBDefined) & ~kGeoBVisible));
    }
}

void ChartTrendFigure::GetIdentity(std::int32_t out[2]) const {
    out[0] = model_->KindCode();
    out[1] = model_->DataColumn();
}

MbString ChartTrendFigure::StoredFormulaText() const {
    MbString out;
    stored_.RoundedText(out, 4);
    return out;
}

BcdValue ChartFunctionCurve::EvalY(const BcdValue& t) const {
    BcdValue x = t;
    if (data_->XShift() != 0) data_->UnscaleX(x);
    BcdValue y = Evaluator()->Eval(x);
    data_->ScaleY(y);
    return y;
}

PlotAxes* ChartFunctionCurve::Clone() const {
    return new ChartFunctionCurve(Evaluator()->Clone(), data_);
}

ChartFunctionFigure::ChartFunctionFigure(const MbString& text, const ChartDataRef& data)
    : GeoFunctionFigure(text) {
    const auto* curve = static_cast<const FunctionGraphCurve*>(Curve());
    SetCurve(new ChartFunctionCurve(curve->Evaluator()->Clone(), data));
}

}  // namespace tl
