#include "apps/geometry/figures/geo_parametric_figure.h"

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/scope_exit.h"
#include "mathdisplay/mth_text_box.h"
#include "plot/views/plot_curves.h"

namespace tl {

GeoParametricFigure::GeoParametricFigure(const MbString& xText, const MbString& yText,
                                         const BcdValue& lo, const BcdValue& hi) {
    SetExpressionTexts(xText, yText, lo, hi);
}

GeoParametricFigure::GeoParametricFigure(const ExprNode* xTree, const ExprNode* yTree,
                                         const BcdValue& lo, const BcdValue& hi) {
    SetExpressions(ExprRef::ExprRefFromTree(xTree), ExprRef::ExprRefFromTree(yTree), lo, hi);
}

void GeoParametricFigure::SetExpressions(const ExprRef& x, const ExprRef& y, const BcdValue& lo,
                                         const BcdValue& hi) {
    const ExprRef xInternal = GeoExprToInternal(x);
    const ExprRef yInternal = GeoExprToInternal(y);
    const ExprRef t = GeoInternalVariable(kGeoInternalT);
    auto* xf = new GeoCurveFunction(xInternal, t, true, false);
    auto* yf = new GeoCurveFunction(yInternal, t, true, false);
    SetCurve(new ParametricCurve(xf, yf, lo, hi));
}

void GeoParametricFigure::SetExpressionTexts(const MbString& x, const MbString& y,
                                             const BcdValue& lo, const BcdValue& hi) {
    const ExprRef xe = ExprRef::ExprRefFromMbString(x, 0);
    const ExprRef ye = ExprRef::ExprRefFromMbString(y, 0);
    SetExpressions(xe, ye, lo, hi);
}

const GeoCurveFunction* GeoParametricFigure::XEvaluator() const {
    const auto* curve = dynamic_cast<const ParametricCurve*>(Curve());
    return curve != nullptr ? dynamic_cast<const GeoCurveFunction*>(curve->XEvaluator()) : nullptr;
}

const GeoCurveFunction* GeoParametricFigure::YEvaluator() const {
    const auto* curve = dynamic_cast<const ParametricCurve*>(Curve());
    return curve != nullptr ? dynamic_cast<const GeoCurveFunction*>(curve->YEvaluator()) : nullptr;
}

ExprRef GeoParametricFigure::XExpression() const {
    const GeoCurveFunction* f = XEvaluator();
    return f != nullptr ? f->Entered() : ExprRef();
}

ExprRef GeoParametricFigure::YExpression() const {
    const GeoCurveFunction* f = YEvaluator();
    return f != nullptr ? f->Entered() : ExprRef();
}

MbString GeoParametricFigure::GetXText() const {
    return GeoExprUserText(XExpression());
}
MbString GeoParametricFigure::GetYText() const {
    return GeoExprUserText(YExpression());
}

MbString GeoParametricFigure::GetPairText() const {
    MbString text("[");
    text.Append(GetXText());
    text.AppendCStr(",");
    text.Append(GetYText());
    text.AppendCStr("]");
    return text;
}

MthTextBox* GeoParametricFigure::GetXTextBox() const {
    return MthTextBox::FromString(GetXText());
}
MthTextBox* GeoParametricFigure::GetYTextBox() const {
    return MthTextBox::FromString(GetYText());
}

bool GeoParametricFigure::HasValidExpression() const {
    return GeoEvaluatorIsValid(XEvaluator()) && GeoEvaluatorIsValid(YEvaluator());
}

void GeoParametricFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    XExpression().ToMbString().WriteTo(out);
    YExpression().ToMbString().WriteTo(out);
    const RealRange range = ParameterRange();
    range.lo.WriteTo(out);
    range.hi.WriteTo(out);
}

void GeoParametricFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    MbString x;
    if (x.ReadFrom(in) != 0) return;
    MbString y;
    if (y.ReadFrom(in) != 0) return;
    BcdValue lo;
    BcdValue hi;
    lo.ReadFrom(in);
    hi.ReadFrom(in);
    if (in.HasError()) return;
    SetExpressionTexts(x, y, lo, hi);
}

bool GeoParametricFigure::SameValueAs(const GeoFigure* figure) const {
    const auto* other = dynamic_cast<const GeoParametricFigure*>(figure);
    return other != nullptr && GeoSameExpression(XEvaluator(), other->XEvaluator()) &&
           GeoSameExpression(YEvaluator(), other->YEvaluator());
}

void GeoParametricFigure::CopyValueFrom(const GeoFigure* figure) {
    const auto* other = dynamic_cast<const GeoParametricFigure*>(figure);
    if (other == nullptr || other == this || other->XEvaluator() == nullptr) return;
    const RealRange range = ParameterRange();
    SetExpressions(other->XExpression(), other->YExpression(), range.lo, range.hi);
}

void GeoParametricFigure::TranslateBy(const BcdValue& dx, const BcdValue& dy) {
    const ExprRef x = XExpression();
    const ExprRef y = YExpression();
    if (!x.IsEmpty() && !y.IsEmpty()) {
        ExprRef movedX;
        ExprRef movedY;
        {
            CasSetCallContext(1);
            const ScopeExit back([] { CasSetCallContext(0); });
            movedX = x.MakePlus(ExprRef::ExprRefFromValue(dx));
            movedY = y.MakePlus(ExprRef::ExprRefFromValue(dy));
            movedX.Evaluate();
            movedY.Evaluate();
        }
        if (movedX.IsValid() && movedY.IsValid()) {
            const RealRange range = ParameterRange();
            SetExpressions(movedX, movedY, range.lo, range.hi);
            OsFlags::SetBit1(*this, 1);
        }
    }
    InvalidateCurveCache();
}

}  // namespace tl
