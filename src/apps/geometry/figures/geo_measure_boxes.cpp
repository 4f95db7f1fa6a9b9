// The 2D boxes of the measurements: exact equations, column vectors, the
// circle's squares and the systems of two equations.
#include <string>
#include <vector>

#include "algebra/text/cas_line_convert.h"
#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr int kPairDigits = 6;

RefHandle TextBox(const MbString& text) { return RefHandle(MthTextBox::FromString(text)); }
RefHandle TextBox(const char* text) { return TextBox(MbString(text)); }

// Two values one above the other in the brackets of a column vector.
void ColumnVectorBox(RefHandle& box, const BcdPoint& p) {
    std::vector<RefHandle> cells{TextBox(p.x.BcdValToMbString(kPairDigits)), TextBox(p.y.BcdValToMbString(kPairDigits))};
    RefHandle grid(MthGridBox::InitEmpty(std::move(cells), 2, 1));
    box = RefHandle(new MthBracketBox(grid));
}

bool IsVector(const GeoFigure* f) {
    return f != nullptr && f->TypeCode() == GeoType::kVector;
}

MbString LineText(const GeoFigure* f) { return GeoLineOf(f).EquationText(1); }

MbString CircleText(const GeoFigure* f) {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    if (f != nullptr) f->GetCircle(x, y, r);
    return GeoCircleEq(x, y, r).EquationText();
}

MbString ConicText(const GeoFigure* f) {
    const auto* e = dynamic_cast<const GeoEllipse*>(f);
    return e != nullptr ? e->Frame().EquationText() : MbString();
}

}  // namespace

void GeoMeasurementTwoRowBox(RefHandle& box, const MbString& top, const MbString& bottom) {
    std::vector<RefHandle> cells{TextBox(top), TextBox(bottom)};
    RefHandle grid(MthGridBox::InitEmpty(std::move(cells), 2, 1));
    box = RefHandle(new MthBraceBox(grid));
}

void GeoMeasureTransformBox(RefHandle& box, const GeoMatrix3& matrix) {
    auto number = [&](int i) { return TextBox(matrix.m[i].BcdValToMbString(kPairDigits)); };
    RefHandle coefficients(new MthBracketBox(RefHandle(MthGridBox::InitEmpty({number(0), number(1), number(3), number(4)}, 2, 2))));
    RefHandle column(new MthBracketBox(RefHandle(MthGridBox::InitEmpty({TextBox("x"), TextBox("y")}, 2, 1))));
    RefHandle offsets(new MthBracketBox(RefHandle(MthGridBox::InitEmpty({number(2), number(5)}, 2, 1))));
    RefHandle row(new MthRowBox(coefficients, TextBox(MbString::FromChar(kPlotTimesChar))));
    row = RefHandle(new MthRowBox(row, column));
    row = RefHandle(new MthRowBox(row, TextBox("+")));
    box = RefHandle(new MthRowBox(row, offsets));
}

bool GeoSegmentExactEquation(const BcdPoint& a, const BcdPoint& b, MbString& out) {
    if (!a.IsIntegral() || !b.IsIntegral()) return false;
    const std::int32_t x1 = BcdValFloor(a.x).BcdValToIntSaturated();
    const std::int32_t y1 = BcdValFloor(a.y).BcdValToIntSaturated();
    const std::int32_t x2 = BcdValFloor(b.x).BcdValToIntSaturated();
    const std::int32_t y2 = BcdValFloor(b.y).BcdValToIntSaturated();
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const std::string times = MbString::FromChar(kPlotTimesChar).Text();
    std::string text;
    if (x1 == x2) {
        text = "x=" + std::to_string(x1);
    } else if (dy != 0) {
        const std::string ratio = std::to_string(dy) + "/" + std::to_string(dx);
        text = "y=x" + times + ratio + "+" + std::to_string(y1) + "-" + ratio + times + std::to_string(x1);
    } else {
        text = "y=" + std::to_string(y1);
    }
    out = MbString(text.c_str());
    return true;
}

void GeoMeasureSegment::ExpressionBox(RefHandle& box) {
    const auto* line = dynamic_cast<const GeoEndedLine*>(Figure());
    MbString exact;
    if (line == nullptr || !GeoSegmentExactEquation(GeoPositionOf(line->EndA()), GeoPositionOf(line->EndB()), exact)) {
        GeoMeasurement::ExpressionBox(box);
        return;
    }
    // The algebra writes the equation in its own simplified form.
    MbString simplified;
    ExprRef::ExprRefFromMbString(exact, 1).GetText(simplified);
    CasEvalLineToMathBox(box, simplified, 0, 0, 1, nullptr, nullptr);
}

void GeoMeasureVector::ExpressionBox(RefHandle& box) {
    BcdPoint p;
    PairValue(p, GeoProp::Equation);
    ColumnVectorBox(box, p);
}

void GeoMeasurePoint::ExpressionBox(RefHandle& box) { ColumnVectorBox(box, GeoPositionOf(Figure())); }

void GeoMeasureCircle::ExpressionBox(RefHandle& box) {
    // The equation begins "x^2+y^2": shown with raised squares.
    const MbString text = CircleText(Figure());
    if (text.CharCount() < 7) {
        GeoMeasurement::ExpressionBox(box);
        return;
    }
    RefHandle row(new MthRowBox(TextBox("x"), RefHandle(new MthPowerBox(TextBox("2")))));
    row = RefHandle(new MthRowBox(row, TextBox("+y")));
    row = RefHandle(new MthRowBox(row, RefHandle(new MthPowerBox(TextBox("2")))));
    box = RefHandle(new MthRowBox(row, TextBox(text.AfterChars(7))));
}

void GeoMeasureMathFigure::ExpressionBox(RefHandle& box) {
    if (const auto* f = dynamic_cast<const GeoMathTextFigure*>(Figure()); f != nullptr && f->Box().IsSet()) {
        box = f->Box();
        return;
    }
    GeoMeasurement::ExpressionBox(box);
}

void GeoMeasureLength::ExpressionBox(RefHandle& box) {
    if (IsVector(First())) {
        box = RefHandle();
        return;
    }
    GeoMeasurementTwoRowBox(box, LineText(First()), CircleText(Second()));
}

void GeoMeasureCircles::ExpressionBox(RefHandle& box) {
    GeoMeasurementTwoRowBox(box, CircleText(First()), CircleText(Second()));
}

void GeoMeasureLines::ExpressionBox(RefHandle& box) {
    if (IsVector(First()) || IsVector(Second())) {
        box = RefHandle();
        return;
    }
    GeoMeasurementTwoRowBox(box, LineText(First()), LineText(Second()));
}

void GeoMeasureConicLine::ExpressionBox(RefHandle& box) {
    if (IsVector(First())) {
        box = RefHandle();
        return;
    }
    GeoMeasurementTwoRowBox(box, LineText(First()), ConicText(Second()));
}

void GeoMeasureCircleConic::ExpressionBox(RefHandle& box) {
    GeoMeasurementTwoRowBox(box, CircleText(First()), ConicText(Second()));
}

}  // namespace tl
