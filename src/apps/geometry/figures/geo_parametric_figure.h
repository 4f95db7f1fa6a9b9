// GeoParametricFigure (code 20): the curve (x(t), y(t)) over a range of t.
// Its curve holds both functions with t under Geometry's internal name.
#pragma once

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_curve_function.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

class MthTextBox;
struct ExprNode;

class GeoParametricFigure : public GeoCurveFigure {
public:
    GeoParametricFigure() = default;
    GeoParametricFigure(const MbString& xText, const MbString& yText, const BcdValue& lo,
                        const BcdValue& hi);
    // From two trees in t (borrowed).
    GeoParametricFigure(const ExprNode* xTree, const ExprNode* yTree, const BcdValue& lo,
                        const BcdValue& hi);

    int TypeCode() const override { return GeoType::kParametric; }
    // The base record, the x text, the y text, then the range's two reals.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // "[" x text "," y text "]".
    void GetName(MbString& out) const override { out = GetPairText(); }
    bool SameValueAs(const GeoFigure* figure) const override;
    // Takes the other's two expressions and keeps its own range.
    void CopyValueFrom(const GeoFigure* figure) override;
    GeoFigure* AsShape() override { return this; }
    GeoCurveFigure* NewSameType() const override { return new GeoParametricFigure; }
    bool HasValidExpression() const override;
    // x(t) + dx and y(t) + dy over the same range.
    void TranslateBy(const BcdValue& dx, const BcdValue& dy) override;

    void SetExpressions(const ExprRef& x, const ExprRef& y, const BcdValue& lo, const BcdValue& hi);
    void SetExpressionTexts(const MbString& x, const MbString& y, const BcdValue& lo,
                            const BcdValue& hi);
    MbString GetXText() const;
    MbString GetYText() const;
    MbString GetPairText() const;
    // The two texts as new text boxes (count 0).
    MthTextBox* GetXTextBox() const;
    MthTextBox* GetYTextBox() const;
    ExprRef XExpression() const;
    ExprRef YExpression() const;
    const GeoCurveFunction* XEvaluator() const;
    const GeoCurveFunction* YEvaluator() const;
};

}  // namespace tl
