#include "apps/geometry/figures/geo_function_figure.h"

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/expr_node.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/scope_exit.h"
#include "plot/views/plot_curves.h"

namespace tl {

namespace {

// The subtraction node's operation code.
constexpr int kSubtractKind = 121;

}  // namespace

bool GeoEvaluatorIsValid(const GeoCurveFunction* evaluator) {
    if (evaluator == nullptr || evaluator->AlwaysUndefined()) return false;
    const ExprNode* tree = evaluator->Expression().GetTree();
    if (tree == nullptr || tree->kind == kExprError) return false;
    if (CasContainsKind2(tree, kExprComplex, kExprImagSymbol) != 0) return false;
    return CasContainsKind(tree, kExprInfinity) == 0 || CasContainsKind(tree, kExprFinCalc) != 0;
}

bool GeoSameExpression(const GeoCurveFunction* a, const GeoCurveFunction* b) {
    if (a == nullptr || b == nullptr) return false;
    return a->Entered().CompareCode(b->Entered()) == 0;
}

ExprRef GeoSubtract(const ExprRef& a, const ExprRef& b) {
    return a.ApplyBinary(kSubtractKind, b);
}

GeoFunctionFigure::GeoFunctionFigure(const ExprNode* tree) {
    SetExpression(ExprRef::ExprRefFromTree(tree));
}

GeoFunctionFigure::~GeoFunctionFigure() = default;

void GeoFunctionFigure::SetExpressionText(const MbString& text) {
    SetExpression(ExprRef::ExprRefFromMbString(text, 0));
}

void GeoFunctionFigure::SetExpression(const ExprRef& expression) {
    const ExprRef internal = GeoExprToInternal(expression);
    const ExprRef x = GeoInternalVariable(kGeoInternalX);
    SetCurve(new FunctionGraphCurve(new GeoCurveFunction(internal, x, true, false)));
}

const GeoCurveFunction* GeoFunctionFigure::Evaluator() const {
    const auto* curve = dynamic_cast<const FunctionGraphCurve*>(Curve());
    return curve != nullptr ? dynamic_cast<const GeoCurveFunction*>(curve->Evaluator()) : nullptr;
}

ExprRef GeoFunctionFigure::Expression() const {
    const GeoCurveFunction* f = Evaluator();
    return f != nullptr ? f->Entered() : ExprRef();
}

MbString GeoFunctionFigure::GetExpressionText() const {
    return GeoExprUserText(Expression());
}

bool GeoFunctionFigure::HasValidExpression() const {
    return GeoEvaluatorIsValid(Evaluator());
}

void GeoFunctionFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    Expression().ToMbString().WriteTo(out);
}

void GeoFunctionFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    MbString text;
    if (text.ReadFrom(in) != 0) return;
    SetExpressionText(text);
}

bool GeoFunctionFigure::GetBoundingBox(ViewBox& out, int flag) const {
    (void)out;
    (void)flag;
    return false;
}

bool GeoFunctionFigure::SameValueAs(const GeoFigure* figure) const {
    const auto* other = dynamic_cast<const GeoFunctionFigure*>(figure);
    return other != nullptr && GeoSameExpression(Evaluator(), other->Evaluator());
}

void GeoFunctionFigure::CopyValueFrom(const GeoFigure* figure) {
    const auto* other = dynamic_cast<const GeoFunctionFigure*>(figure);
    if (other == nullptr || other == this || other->Evaluator() == nullptr) return;
    SetExpression(other->Expression());
}

void GeoFunctionFigure::TranslateBy(const BcdValue& dx, const BcdValue& dy) {
    const ExprRef f = Expression();
    if (!f.IsEmpty() && Curve() != nullptr) {
        ExprRef moved;
        {
            CasSetCallContext(1);
            const ScopeExit back([] { CasSetCallContext(0); });
            const ExprRef x = GeoInternalVariable(kGeoInternalX);
            ExprRef lifted = f.MakePlus(ExprRef::ExprRefFromValue(dy));
            ExprRef shifted = GeoSubtract(x, ExprRef::ExprRefFromValue(dx));
            lifted.Evaluate();
            shifted.Evaluate();
            if (lifted.IsValid() && shifted.IsValid()) {
                moved = lifted;
                moved.Substitute(x, shifted);
            }
        }
        if (moved.IsValid()) {
            const RealRange range = Curve()->CopyXRange();
            const ExprRef x = GeoInternalVariable(kGeoInternalX);
            auto* curve = new FunctionGraphCurve(new GeoCurveFunction(moved, x, true, false));
            curve->SetXRange(range);
            SetCurve(curve);
            OsFlags::SetBit1(*this, 1);
        }
    }
    InvalidateCurveCache();
}

}  // namespace tl
