#include "apps/geometry/figures/geo_measure_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_region.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_relations.h"
#include "plot/real_range.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "plot/geo_matrix3.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"
#include "measure_test_support.h"
#include "numbers/bcd_chars.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::Dbl;
using test::MeasureTest;
using test::Num;
using test::ScriptedSheet;
using test::TextOf;
using test::ValueOf;

const std::string kInfinity = MbString::FromChar(kBcdChInfinitySign).Text();

void ExpectClose(double got, double want, const std::string& where) {
    EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << where;
}

// Every row of the table made by tools/gen_geo_measure_cases.py.
TEST_F(MeasureTest, ValuesAgreeWithTheOracleTable) {
    SetMeasureUnit(2);
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/measure_cases.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        ++rows;
        if (kind == "segment") {
            double x1, y1, x2, y2, length, direction;
            std::string slope;
            in >> x1 >> y1 >> x2 >> y2 >> length >> slope >> direction;
            GeoMeasureSegment m(Ended(x1, y1, x2, y2));
            ExpectClose(ValueOf(m, GeoProp::Length), length, line);
            ExpectClose(ValueOf(m, GeoProp::Direction), direction, line);
            if (slope == "inf" || slope == "-inf")
                EXPECT_EQ(TextOf(m, GeoProp::Slope), (slope[0] == '-' ? "-" : "") + kInfinity) << line;
            else
                ExpectClose(ValueOf(m, GeoProp::Slope), std::stod(slope), line);
        } else if (kind == "lines") {
            double c[8], angle, supplement;
            for (double& v : c) in >> v;
            in >> angle >> supplement;
            GeoMeasureLines m(Line(c[0], c[1], c[2], c[3]), Line(c[4], c[5], c[6], c[7]));
            ExpectClose(ValueOf(m, GeoProp::Angle), angle, line);
            ExpectClose(ValueOf(m, GeoProp::SupplementaryAngle), supplement, line);
        } else if (kind == "point_line") {
            double px, py, x1, y1, x2, y2, distance;
            in >> px >> py >> x1 >> y1 >> x2 >> y2 >> distance;
            GeoMeasureDistance m(Point(px, py), Line(x1, y1, x2, y2));
            ExpectClose(ValueOf(m, GeoProp::Length), distance, line);
        } else if (kind == "line_circle") {
            double x1, y1, x2, y2, cx, cy, r, gap;
            in >> x1 >> y1 >> x2 >> y2 >> cx >> cy >> r >> gap;
            GeoMeasureLength m(Line(x1, y1, x2, y2), Circle(cx, cy, r));
            ExpectClose(ValueOf(m, GeoProp::Length), gap, line);
        } else {
            ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(rows, 40);
}

TEST_F(MeasureTest, ASegmentShowsItsLengthSlopeDirectionAndEquation) {
    SetMeasureUnit(2);
    GeoMeasureSegment m(Ended(0, 0, 3, 4));
    EXPECT_EQ(TextOf(m, GeoProp::Length), "5");
    EXPECT_EQ(TextOf(m, GeoProp::Slope), "1.333333");
    EXPECT_FALSE(TextOf(m, GeoProp::Equation).empty());
    MbString caption;
    m.Caption(caption, GeoProp::Length);
    EXPECT_STREQ(caption.Text(), "Length");

    GeoMeasureSegment down(Ended(0, 0, 0, -1));
    EXPECT_EQ(TextOf(down, GeoProp::Direction), "270");
    EXPECT_EQ(TextOf(down, GeoProp::Slope), "-" + kInfinity);
    GeoMeasureSegment up(Ended(0, 0, 0, 2));
    EXPECT_EQ(TextOf(up, GeoProp::Slope), kInfinity);
    SetMeasureUnit(1);
    EXPECT_EQ(TextOf(down, GeoProp::Direction), "4.712389");

    // An end that is not defined: no value.
    auto* loose = Ended(0, 0, 1, 1);
    loose->EndB()->SetFlagsB(static_cast<std::uint16_t>(loose->EndB()->FlagsB() & ~kGeoBDefined));
    GeoMeasureSegment undefined(loose);
    EXPECT_EQ(TextOf(undefined, GeoProp::Length), "");
    EXPECT_EQ(ValueOf(undefined, GeoProp::Length), 0);
}

TEST_F(MeasureTest, TypingTheInfinityCharacterAsSlopeHoldsAVerticalDirection) {
    GeoMeasureSegment m(Ended(0, 0, 3, 4));
    m.SetProperty(GeoProp::Slope);
    struct Case {
        std::string typed;
        double x, y;
    };
    for (const Case& c : {Case{kInfinity, 0, 1}, Case{"-" + kInfinity, 0, -1}, Case{"1", std::sqrt(0.5), std::sqrt(0.5)}}) {
        const MbString typed(c.typed.c_str());
        OsRefHandle fixing(m.MakeFixingFigure(&typed));
        auto* held = dynamic_cast<GeoDependent34*>(fixing.Get());
        ASSERT_NE(held, nullptr) << c.typed;
        BcdPoint d;
        held->GetDirection(d);
        EXPECT_NEAR(std::fabs(Dbl(d.x)), c.x, 1e-12) << c.typed;
        EXPECT_NEAR(std::fabs(Dbl(d.y)), std::fabs(c.y), 1e-12) << c.typed;
        if (c.x == 0) EXPECT_NEAR(Dbl(d.y), c.y, 1e-12) << c.typed;
    }
    const MbString tooSteep("10000000");
    EXPECT_EQ(m.MakeFixingFigure(&tooSteep), nullptr);
}

TEST_F(MeasureTest, AVectorsEquationIsItsComponentsAndIsHeldByThem) {
    auto* v = Ended<GeoVector>(1, 1, 4, -1);
    GeoMeasureVector m(v);
    m.SetProperty(GeoProp::Equation);
    EXPECT_TRUE(m.IsPair());
    BcdPoint pair;
    m.PairValue(pair, GeoProp::Equation);
    EXPECT_EQ(Dbl(pair.x), 3);
    EXPECT_EQ(Dbl(pair.y), -2);
    EXPECT_EQ(TextOf(m, GeoProp::Length), "3.605551");
    ScriptedSheet sheet;
    ASSERT_TRUE(m.Apply(sheet, MbString("(2,5)")));
    auto* held = dynamic_cast<GeoDependent48*>(sheet.figures.First());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Dbl(held->Point().y), 5);
    EXPECT_FALSE(m.Apply(sheet, MbString("2,5")));
}

TEST_F(MeasureTest, CirclesAndArcsShowTheirMeasuresAndRefuseWhatCannotBeTyped) {
    auto* centre = Point(0, 0);
    auto* arc = new GeoArc(Point(2, 0), Point(0, 2), centre);
    held_.Append(arc);
    GeoMeasureCircle quarter(arc);
    EXPECT_EQ(TextOf(quarter, GeoProp::Area), "3.141593");
    EXPECT_EQ(TextOf(quarter, GeoProp::Perimeter), "3.141593");
    EXPECT_EQ(TextOf(quarter, GeoProp::Radius), "2");
    ScriptedSheet sheet;
    quarter.SetProperty(GeoProp::Area);
    EXPECT_FALSE(quarter.Apply(sheet, MbString("5")));
    EXPECT_FALSE(quarter.IsFixed(sheet));

    auto* circle = Circle(1, 1, 2);
    GeoMeasureCircle m(circle);
    for (GeoProp p : {GeoProp::Radius, GeoProp::Area, GeoProp::Perimeter}) {
        m.SetProperty(p);
        for (const char* typed : {"0", "-3", "1/0"}) EXPECT_FALSE(m.Apply(sheet, MbString(typed))) << typed;
    }
    EXPECT_EQ(ValueOf(m, GeoProp::Radius), 2);

    // A typed area gives the radius; the radius is then fixed, and a fixed
    // radius refuses the next value (the figure stays).
    m.SetProperty(GeoProp::Area);
    ASSERT_TRUE(m.Apply(sheet, MbString("4*3.14159265358979")));
    ExpectClose(ValueOf(m, GeoProp::Radius), 2, "area");
    EXPECT_TRUE(m.IsFixed(sheet));
    m.SetProperty(GeoProp::Radius);
    EXPECT_FALSE(m.Apply(sheet, MbString("3")));
    ExpectClose(ValueOf(m, GeoProp::Radius), 2, "fixed");
    m.Unfix(sheet);
    EXPECT_FALSE(m.IsFixed(sheet));

    // A rebuild that fails puts the old radius back.
    sheet.rebuildAnswer = 1;
    EXPECT_FALSE(m.Apply(sheet, MbString("3")));
    EXPECT_EQ(ValueOf(m, GeoProp::Radius), 2);
    EXPECT_EQ(circle->FlagsB() & kGeoBNoAttachment, 0);

    // An equation that is not taken leaves the circle as it was.
    sheet.rebuildAnswer = 0;
    m.SetProperty(GeoProp::Equation);
    EXPECT_FALSE(m.Apply(sheet, MbString("y=x")));
    EXPECT_EQ(ValueOf(m, GeoProp::Radius), 2);
}

TEST_F(MeasureTest, AFixedPointKeepsItsCoordinatesUntilItIsUnfixed) {
    SetMeasureUnit(2);
    auto* p = Point(1, 2);
    GeoMeasurePoint m(p);
    m.SetProperty(GeoProp::Coordinates);
    EXPECT_EQ(TextOf(m, GeoProp::Coordinates), "[1,2]");
    ScriptedSheet sheet;
    ASSERT_TRUE(m.Apply(sheet, MbString("[3,4]")));
    EXPECT_TRUE(m.IsFixed(sheet));
    EXPECT_FALSE(m.Apply(sheet, MbString("[5,6]")));
    EXPECT_EQ(TextOf(m, GeoProp::Coordinates), "[3,4]");
    m.Unfix(sheet);
    ASSERT_TRUE(m.Apply(sheet, MbString("[5,6]")));
    EXPECT_EQ(TextOf(m, GeoProp::Coordinates), "[5,6]");

    m.Unfix(sheet);
    sheet.rebuildAnswer = 1;
    EXPECT_FALSE(m.Apply(sheet, MbString("[7,8]")));
    EXPECT_EQ(TextOf(m, GeoProp::Coordinates), "[5,6]");
    EXPECT_EQ(p->FlagsC() & kGeoCFixed, 0);

    // The name is taken; whether it is shown stays as it was.
    m.SetProperty(GeoProp::Name);
    p->SetFlagsB(static_cast<std::uint16_t>(p->FlagsB() & ~kGeoBLabelShown));
    EXPECT_TRUE(m.Apply(sheet, MbString("P")));
    EXPECT_STREQ(p->LabelText(), "P");
    EXPECT_EQ(p->FlagsB() & kGeoBLabelShown, 0);
}

TEST_F(MeasureTest, ASelectionTotalReadWithItsFigureMeasuresTheListThatReadIt) {
    auto* figure = new GeoMeasureFigure;
    OsRefHandle keep(figure);
    PlotObjectRef totals;
    totals.Attach(new GeoMeasureSelection());
    figure->SetMeasurement(totals);
    FigureList written;
    written.Append(figure);
    const auto bytes = test::WriteTwoPass([&](DataOutStream& out) { written.Write(out); }).bytes;
    written.Clear();
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SetFactory(&GeoFigureStreamFactory());
    in.SwapMode(4);  // the list's version byte leads
    FigureList read;
    ASSERT_EQ(read.Read(in, false, nullptr), 0);
    ASSERT_EQ(read.Count(), 1);
    auto* back = dynamic_cast<GeoMeasureFigure*>(read.First());
    ASSERT_NE(back, nullptr);
    auto* m = dynamic_cast<GeoMeasureSelection*>(back->Measurement().Get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Selection(), &read);
    read.Clear();
}

TEST_F(MeasureTest, SelectionTotalsReadFromADocumentAreZero) {
    PlotObjectRef totals;
    totals.Attach(new GeoMeasureSelection());
    totals->SetProperty(GeoProp::Perimeter);
    const auto bytes = test::WriteTwoPass([&](DataOutStream& out) { GeoMeasurementWrite(totals, out); }).bytes;
    DataInStream in;
    test::ReaderOver(in, bytes);
    PlotObjectRef back;
    GeoMeasurementRead(back, in);
    ASSERT_TRUE(back.IsSet());
    EXPECT_EQ(TextOf(*back.Get(), GeoProp::Area), "0");
    EXPECT_EQ(TextOf(*back.Get(), GeoProp::Perimeter), "0");
}

TEST_F(MeasureTest, PairsOfLinesShowTheAcuteAngleAndItsSupplement) {
    SetMeasureUnit(2);
    GeoMeasureLines right(Line(0, 0, 1, 0), Line(0, 0, 0, 1));
    EXPECT_EQ(TextOf(right, GeoProp::Angle), "90");
    EXPECT_EQ(TextOf(right, GeoProp::SupplementaryAngle), "90");
    const double c = std::cos(2 * M_PI / 3);
    const double s = std::sin(2 * M_PI / 3);
    GeoMeasureLines at120(Line(0, 0, 1, 0), Line(0, 0, c, s));
    EXPECT_EQ(TextOf(at120, GeoProp::Angle), "60");
    EXPECT_EQ(TextOf(at120, GeoProp::SupplementaryAngle), "120");
    EXPECT_TRUE(at120.FoldedFlag());
    at120.SetAcuteFlag(false);
    EXPECT_EQ(TextOf(at120, GeoProp::Angle), "120");

    // Parallel lines: their distance; lines that meet take no distance.
    GeoMeasureLines parallel(Line(0, 0, 1, 0), Line(0, 3, 1, 3));
    EXPECT_EQ(TextOf(parallel, GeoProp::Length), "3");
    parallel.SetProperty(GeoProp::Length);
    const MbString typed("2");
    OsRefHandle kept(parallel.MakeFixingFigure(&typed));
    EXPECT_NE(dynamic_cast<GeoDependent29*>(kept.Get()), nullptr);
    right.SetProperty(GeoProp::Length);
    EXPECT_EQ(right.MakeFixingFigure(&typed), nullptr);

    // A typed angle is read in the measurement unit and held in radians.
    right.SetProperty(GeoProp::Angle);
    const MbString degrees("45");
    OsRefHandle angle(right.MakeFixingFigure(&degrees));
    auto* held = dynamic_cast<GeoDependent33*>(angle.Get());
    ASSERT_NE(held, nullptr);
    ExpectClose(Dbl(held->ExtraValue()), M_PI / 4, "45");
}

TEST_F(MeasureTest, YesNoTestsUseTheToleranceOfOneHundredThousandth) {
    GeoMeasureDistance near(Point(0, 0.000001), Line(0, 0, 1, 0));
    EXPECT_EQ(TextOf(near, GeoProp::PointOn), "Yes");
    GeoMeasureDistance far(Point(0, 0.0001), Line(0, 0, 1, 0));
    EXPECT_EQ(TextOf(far, GeoProp::PointOn), "No");

    GeoMeasureLength cutting(Line(0, 0, 1, 0), Circle(0, 0, 2));
    EXPECT_EQ(TextOf(cutting, GeoProp::Tangent), "No");
    EXPECT_LT(ValueOf(cutting, GeoProp::Length), 0);
    GeoMeasureLength touching(Line(0, 2, 1, 2), Circle(0, 0, 2));
    EXPECT_EQ(TextOf(touching, GeoProp::Tangent), "Yes");
    EXPECT_EQ(TextOf(touching, GeoProp::Length), "0");

    GeoMeasureSegments unequal(Ended(0, 0, 1, 0), Ended(0, 5, 1.0001, 5));
    EXPECT_EQ(TextOf(unequal, GeoProp::Congruent), "No");
    GeoMeasureSegments equal(Ended(0, 0, 3, 4), Ended(0, 5, 5, 5));
    EXPECT_EQ(TextOf(equal, GeoProp::Congruent), "Yes");

    GeoMeasureCircles apart(Circle(0, 0, 1), Circle(3, 0, 2));
    EXPECT_EQ(TextOf(apart, GeoProp::Tangent), "Yes");
}

TEST_F(MeasureTest, SegmentsWithACommonVertexMeasureTheAngleTheyOpen) {
    SetMeasureUnit(2);
    auto* v = Point(0, 0);
    GeoMeasureSegments obtuse(Ended(v, Point(1, 0)), Ended(v, Point(-1, 1)));
    EXPECT_EQ(TextOf(obtuse, GeoProp::Angle), "135");
    EXPECT_EQ(TextOf(obtuse, GeoProp::SupplementaryAngle), "45");
    // Making the button for such a pair clears the acute flag.
    EXPECT_TRUE(obtuse.AcuteFlag());
    EXPECT_EQ(obtuse.PropertyEntries().size(), 4u);
    EXPECT_FALSE(obtuse.AcuteFlag());
    GeoMeasureSegments apart(Ended(0, 0, 1, 0), Ended(5, 5, 4, 6));
    apart.PropertyEntries();
    EXPECT_TRUE(apart.AcuteFlag());
}

TEST_F(MeasureTest, ADefinitionWithNoDialogIsRefusedAndTheCurveStays) {
    auto* f = new GeoFunctionFigure(MbString("x^2"));
    held_.Append(f);
    GeoMeasureFunction m(f);
    m.SetProperty(GeoProp::Definition);
    EXPECT_EQ(TextOf(m, GeoProp::Equation).substr(0, 2), "y=");
    const std::string before = f->GetExpressionText().Text();
    GeoMeasureWindow window;
    MbString text("left alone");
    EXPECT_FALSE(m.EditInDialog(window, text));
    EXPECT_EQ(text.ByteLength(), 0);
    EXPECT_EQ(std::string(f->GetExpressionText().Text()), before);
}

TEST_F(MeasureTest, MeasuresOfTheRestOfTheKinds) {
    // A point and a circle: the distance from the circle line.
    GeoMeasureDistance fromCircle(Point(5, 0), Circle(0, 0, 2));
    EXPECT_EQ(TextOf(fromCircle, GeoProp::Length), "3");
    // Two points.
    GeoMeasurePoints points(Point(1, 1), Point(4, 5));
    EXPECT_EQ(TextOf(points, GeoProp::Length), "5");
    // A line's direction and slope come from its normal.
    SetMeasureUnit(2);
    GeoMeasureLine line(Line(0, 0, -1, -1));
    EXPECT_EQ(TextOf(line, GeoProp::Direction), "225");
    EXPECT_EQ(TextOf(line, GeoProp::Slope), "1");
}

std::string LinearText(const RefHandle& box) {
    const auto* b = dynamic_cast<const MthBox*>(box.Raw());
    return b != nullptr ? b->GetLinearText(nullptr).Text() : std::string("(none)");
}

TEST_F(MeasureTest, ExpressionBoxes) {
    const std::string times = MbString::FromChar(0xEE92).Text();
    MbString exact;
    ASSERT_TRUE(GeoSegmentExactEquation(BcdPoint(Num(0), Num(0)), BcdPoint(Num(3), Num(4)), exact));
    EXPECT_EQ(std::string(exact.Text()), "y=x" + times + "4/3+0-4/3" + times + "0");
    ASSERT_TRUE(GeoSegmentExactEquation(BcdPoint(Num(2), Num(1)), BcdPoint(Num(2), Num(5)), exact));
    EXPECT_STREQ(exact.Text(), "x=2");
    ASSERT_TRUE(GeoSegmentExactEquation(BcdPoint(Num(-1), Num(3)), BcdPoint(Num(4), Num(3)), exact));
    EXPECT_STREQ(exact.Text(), "y=3");
    EXPECT_FALSE(GeoSegmentExactEquation(BcdPoint(Num(0.5), Num(0)), BcdPoint(Num(4), Num(3)), exact));

    GeoMeasureSegment segment(Ended(0, 0, 3, 4));
    RefHandle box;
    segment.ExpressionBox(box);
    // The algebra's form: 4x/3 as a fraction box.
    EXPECT_EQ(LinearText(box), "y=((4" + times + "x)/(3))");

    GeoMeasurePoint point(Point(1, -2));
    point.ExpressionBox(box);
    EXPECT_EQ(dynamic_cast<MthBox*>(box.Raw())->Kind(), MthKind::kBracket);

    // A vector as the straight figure gives no box; a line gives the system.
    auto* vector = Ended<GeoVector>(0, 0, 1, 1);
    auto* line = Line(0, 0, 1, 1);
    auto* circle = Circle(0, 0, 1);
    GeoMeasureLength withVector(vector, circle);
    GeoMeasureLines linesWithVector(line, vector);
    GeoMeasureSegments segmentsWithVector(Ended(0, 0, 2, 0), vector);
    for (GeoMeasurement* m : std::initializer_list<GeoMeasurement*>{&withVector, &linesWithVector, &segmentsWithVector}) {
        RefHandle none(MthTextBox::FromString(MbString("old")));
        m->ExpressionBox(none);
        EXPECT_FALSE(none.IsSet()) << m->Kind();
    }
    GeoMeasureLength withLine(line, circle);
    withLine.ExpressionBox(box);
    EXPECT_EQ(dynamic_cast<MthBox*>(box.Raw())->Kind(), MthKind::kBrace);
}

// A point with a curve (kind 19) and a straight figure with a conic (kind
// 25): the Yes/No values, the relation each holds when its value is entered,
// and kind 25's expression box, which a vector does not have.
TEST_F(MeasureTest, APointOnACurveAndALineTangentToAConic) {
    const auto at = [](double x, double y) { return BcdPoint(Num(x), Num(y)); };
    auto* ellipse = new GeoEllipse(GeoAffine::FromPoints(at(0, 0), at(2, 0), at(0, 1), kGeoConicEllipse));
    held_.Append(ellipse);
    struct PointCase {
        double x, y;
        const char* on;
    };
    for (const PointCase& c : {PointCase{2, 0, "Yes"}, PointCase{0, -1, "Yes"}, PointCase{3, 0, "No"}}) {
        GeoMeasurePointOnCurve m(Point(c.x, c.y), ellipse);
        EXPECT_EQ(m.PropertyEntries(), std::vector<GeoProp>{GeoProp::PointOn});
        EXPECT_EQ(TextOf(m, GeoProp::PointOn), c.on) << c.x << "," << c.y;
        EXPECT_EQ(m.MakeFixingFigure(nullptr), nullptr) << "no property chosen, nothing to hold";
        m.SetProperty(GeoProp::PointOn);
        OsRefHandle held(m.MakeFixingFigure(nullptr));
        ASSERT_NE(held.Get(), nullptr);
        EXPECT_EQ(static_cast<GeoFigure*>(held.Get())->TypeCode(), 49);
    }
    struct LineCase {
        double y;
        const char* tangent;
    };
    for (const LineCase& c : {LineCase{1, "Yes"}, LineCase{-1, "Yes"}, LineCase{0.5, "No"}}) {
        GeoMeasureConicLine m(Line(0, c.y, 1, c.y), ellipse);
        EXPECT_EQ(TextOf(m, GeoProp::Tangent), c.tangent) << c.y;
        m.SetProperty(GeoProp::Tangent);
        OsRefHandle held(m.MakeFixingFigure(nullptr));
        ASSERT_NE(held.Get(), nullptr);
        EXPECT_EQ(static_cast<GeoFigure*>(held.Get())->TypeCode(), 63);
        RefHandle box;
        m.ExpressionBox(box);
        ASSERT_TRUE(box.IsSet());
        EXPECT_EQ(dynamic_cast<MthBox*>(box.Raw())->Kind(), MthKind::kBrace);
    }
    GeoMeasureConicLine withVector(Ended<GeoVector>(0, 1, 1, 1), ellipse);
    EXPECT_EQ(TextOf(withVector, GeoProp::Tangent), "Yes");
    RefHandle none(MthTextBox::FromString(MbString("old")));
    withVector.ExpressionBox(none);
    EXPECT_FALSE(none.IsSet());
}

// A window that records what measurements ask of it.
class RecordingWindow : public GeoMeasureWindow {
public:
    explicit RecordingWindow(GeoSheetServices* sheet) : sheet_(sheet) {}
    GeoSheetServices* Sheet() override { return sheet_; }
    int AttachPointOn(GeoFigure* point, GeoFigure* figure) override {
        attached = {point, figure};
        return 7;
    }
    void MakeMeetingFigures(GeoFigure* a, GeoFigure* b) override { met = {a, b}; }
    int EditTransformation(GeoMatrix3& matrix) override {
        matrix.m[2] = Num(5);
        return 1002;
    }
    void RemakePropertyButton() override { ++remade; }

    std::pair<GeoFigure*, GeoFigure*> attached{};
    std::pair<GeoFigure*, GeoFigure*> met{};
    int remade = 0;

private:
    GeoSheetServices* sheet_;
};

TEST_F(MeasureTest, TheRotationBetweenTwoPointsTakesATypedAngleOrKeepsItsOld) {
    SetMeasureUnit(2);
    auto* p1 = Point(1, 0);
    auto* p2 = Point(0, 1);
    auto* rotation = new GeoRotation(BcdPoint(), Num(M_PI / 2));
    held_.Append(rotation);
    auto* source = new GeoDependent40(rotation, p1, 1);
    auto* image = new GeoDependent40(rotation, p2, 0);
    held_.Append(source);
    held_.Append(image);
    source->OnAttach(0);
    image->OnAttach(0);
    source->SetPartner(image);
    image->SetPartner(source);

    GeoMeasurePoints m(p1, p2);
    EXPECT_EQ(m.Transformation(), rotation);
    EXPECT_EQ(GeoMeasurePoints(p2, p1).Transformation(), nullptr);
    EXPECT_EQ(TextOf(m, GeoProp::RotationAngle), "90");
    EXPECT_EQ(TextOf(m, GeoProp::ScaleFactor), "");
    m.SetProperty(GeoProp::RotationAngle);
    ScriptedSheet sheet;
    ASSERT_TRUE(m.Apply(sheet, MbString("30")));
    ExpectClose(Dbl(rotation->Parameter()), M_PI / 6, "30");
    sheet.rebuildAnswer = 1;
    EXPECT_FALSE(m.Apply(sheet, MbString("45")));
    ExpectClose(Dbl(rotation->Parameter()), M_PI / 6, "kept");
    EXPECT_FALSE(m.Apply(sheet, MbString("10000000")));

    // The matrix dialog only changes a general transformation; either way
    // the measurement shows the distance again.
    RecordingWindow window(&sheet);
    m.SetProperty(GeoProp::Matrix);
    MbString text("x");
    EXPECT_TRUE(m.EditInDialog(window, text));
    EXPECT_EQ(m.Property(), GeoProp::Length);
    EXPECT_EQ(window.remade, 1);
    EXPECT_EQ(text.ByteLength(), 0);
    RefHandle box;
    m.ExpressionBox(box);
    EXPECT_TRUE(box.IsSet());
}

TEST_F(MeasureTest, CongruenceIsKeptByTheSheetsFigureOfThePair) {
    GeoMeasureSegments m(Ended(0, 0, 1, 0), Ended(0, 5, 2, 5));
    m.SetProperty(GeoProp::Congruent);
    ScriptedSheet sheet;
    EXPECT_FALSE(m.IsFixed(sheet));
    ASSERT_TRUE(m.Apply(sheet, MbString()));
    EXPECT_TRUE(m.IsFixed(sheet));
    EXPECT_FALSE(m.Apply(sheet, MbString()));
    EXPECT_EQ(sheet.figures.Count(), 1);
    m.Unfix(sheet);
    EXPECT_FALSE(m.IsFixed(sheet));
    sheet.rebuildAnswer = 1;
    EXPECT_FALSE(m.Apply(sheet, MbString()));
    EXPECT_EQ(sheet.figures.Count(), 0);
}

TEST_F(MeasureTest, AFunctionTakesATypedExpressionOrRefusesIt) {
    auto* f = new GeoFunctionFigure(MbString("x^2"));
    held_.Append(f);
    GeoMeasureFunction m(f);
    m.SetProperty(GeoProp::Equation);
    ScriptedSheet sheet;
    ASSERT_TRUE(m.Apply(sheet, MbString("y=x^3")));
    const std::string cubed = f->GetExpressionText().Text();
    EXPECT_NE(cubed.find('3'), std::string::npos) << cubed;
    EXPECT_FALSE(m.Apply(sheet, MbString("y=x+")));
    EXPECT_EQ(std::string(f->GetExpressionText().Text()), cubed);
    EXPECT_EQ(TextOf(m, GeoProp::Equation), "y=" + cubed);
}

TEST_F(MeasureTest, APointIsPutOnTheFigureThroughTheWindow) {
    ScriptedSheet sheet;
    RecordingWindow window(&sheet);
    auto* p = Point(5, 0);
    auto* circle = Circle(0, 0, 2);
    GeoMeasureDistance onCircle(p, circle);
    EXPECT_EQ(onCircle.AttachPoint(window), 7);
    EXPECT_EQ(window.attached.first, p);
    EXPECT_EQ(window.attached.second, circle);
    auto* segment = Ended(0, 0, 4, 0);
    GeoMeasureDistance ownEnd(dynamic_cast<GeoPoint*>(segment->EndA()), segment);
    EXPECT_EQ(ownEnd.AttachPoint(window), 0);

    GeoMeasureLength tangent(Line(0, 2, 1, 2), circle);
    tangent.SetProperty(GeoProp::Tangent);
    tangent.AddIntersection(window);
    EXPECT_EQ(window.met.second, circle);
}

// What the algebra's classification answers next, in place of the algebra.
GeoCurveResult g_classified;
GeoCurveResult Classified(const ExprNode*, int, int) { return g_classified; }

void ClassifyAs(std::int32_t kind, std::initializer_list<double> reals) {
    g_classified = GeoCurveResult();
    g_classified.kind = kind;
    int i = 0;
    for (double r : reals) g_classified.reals[i++] = Num(r);
    GeoSetCasEvaluate(&Classified);
}

TEST_F(MeasureTest, TypedEquationsTakeTheirFigureOrAreRefused) {
    ScriptedSheet sheet;
    // A segment takes a typed line and keeps running the way it ran.
    auto* segment = Ended(0, 0, 3, 4);
    GeoMeasureSegment m(segment);
    m.SetProperty(GeoProp::Equation);
    ClassifyAs(kGeoResultLine, {0, 2, -6});  // 2y - 6 = 0
    ASSERT_TRUE(m.Apply(sheet, MbString("y=3")));
    EXPECT_TRUE(m.IsFixed(sheet));
    GeoLineEq line;
    segment->GetLine(line);
    EXPECT_GT(Dbl(line.b), 0) << "turned to keep the old normal's side";
    m.Unfix(sheet);
    EXPECT_FALSE(m.IsFixed(sheet));
    ClassifyAs(kGeoResultConic, {1, 1, 0, 0, 0, -9});
    EXPECT_FALSE(m.Apply(sheet, MbString("x^2+y^2=9")));

    // A circle takes a circle, and nothing else.
    auto* circle = Circle(0, 0, 2);
    GeoMeasureCircle c(circle);
    c.SetProperty(GeoProp::Equation);
    ClassifyAs(kGeoResultLine, {1, 0, 0});
    EXPECT_FALSE(c.Apply(sheet, MbString("x=0")));
    EXPECT_EQ(ValueOf(c, GeoProp::Radius), 2);
    ClassifyAs(kGeoResultConic, {1, 1, 0, -2, 0, -8});  // (x-1)^2 + y^2 = 9
    ASSERT_TRUE(c.Apply(sheet, MbString("(x-1)^2+y^2=9")));
    ExpectClose(ValueOf(c, GeoProp::Radius), 3, "radius");
    EXPECT_TRUE(c.IsFixed(sheet));
    sheet.rebuildAnswer = 1;
    ClassifyAs(kGeoResultConic, {1, 1, 0, 0, 0, -1});
    EXPECT_FALSE(c.Apply(sheet, MbString("x^2+y^2=1")));
    ExpectClose(ValueOf(c, GeoProp::Radius), 3, "kept");
    sheet.rebuildAnswer = 0;

    // An ellipse takes an ellipse; a circle typed for it is refused and it
    // stays as it was.
    ClassifyAs(kGeoResultConic, {1, 4, 0, 0, 0, -4});
    OsRefHandle ellipse(GeoFigureOfEquation(MbString("x^2+4y^2=4")));
    ASSERT_NE(ellipse.Get(), nullptr);
    auto* e = static_cast<GeoFigure*>(ellipse.Get());
    GeoMeasureConic conic(e);
    conic.SetProperty(GeoProp::Equation);
    const std::string before = TextOf(conic, GeoProp::Equation);
    ClassifyAs(kGeoResultConic, {1, 1, 0, 0, 0, -9});
    EXPECT_FALSE(conic.Apply(sheet, MbString("x^2+y^2=9")));
    EXPECT_EQ(TextOf(conic, GeoProp::Equation), before);
    ClassifyAs(kGeoResultConic, {1, 0, 0, 0, -1, 0});  // a parabola: a frame an ellipse does not take
    EXPECT_FALSE(conic.Apply(sheet, MbString("y=x^2")));
    EXPECT_EQ(TextOf(conic, GeoProp::Equation), before);
    ClassifyAs(kGeoResultConic, {1, 9, 0, 0, 0, -9});
    EXPECT_TRUE(conic.Apply(sheet, MbString("x^2+9y^2=9")));
    EXPECT_NE(TextOf(conic, GeoProp::Equation), before);
    EXPECT_EQ(TextOf(conic, GeoProp::Area).substr(0, 5), "9.424");  // pi * 3 * 1
    GeoSetCasEvaluate(nullptr);
}

TEST_F(MeasureTest, PolarParametricAndPointListFigures) {
    auto* polar = new GeoPolarFigure(MbString("2"), Num(0), Num(6.28318530717958));
    held_.Append(polar);
    GeoMeasurePolar r(polar);
    EXPECT_EQ(TextOf(r, GeoProp::Equation), "r=2");
    ScriptedSheet sheet;
    r.SetProperty(GeoProp::Equation);
    ASSERT_TRUE(r.Apply(sheet, MbString("r=3")));
    EXPECT_EQ(TextOf(r, GeoProp::Equation), "r=3");

    auto* parametric = new GeoParametricFigure(MbString("t"), MbString("2"), Num(0), Num(1));
    held_.Append(parametric);
    GeoMeasureParametric p(parametric);
    p.SetProperty(GeoProp::Equation);
    EXPECT_EQ(TextOf(p, GeoProp::Equation), "[t,2]");
    ASSERT_TRUE(p.Apply(sheet, MbString("[3,t]")));
    EXPECT_EQ(TextOf(p, GeoProp::Equation), "[3,t]");
    EXPECT_FALSE(p.Apply(sheet, MbString("[3,t")));
    EXPECT_FALSE(p.Apply(sheet, MbString("[3+,t]")));
    EXPECT_EQ(TextOf(p, GeoProp::Equation), "[3,t]");
    RefHandle box;
    p.ExpressionBox(box);
    EXPECT_EQ(dynamic_cast<MthBox*>(box.Raw())->Kind(), MthKind::kBracket);

    auto* list = new GeoPointListFigure(2);
    list->AddPoint(Num(1), Num(2));
    list->AddPoint(Num(3), Num(4));
    held_.Append(list);
    GeoMeasurePointList points(list);
    EXPECT_EQ(TextOf(points, GeoProp::Equation), std::string(list->DataTableText().Text()));
    EXPECT_FALSE(TextOf(points, GeoProp::Equation).empty());
}

TEST_F(MeasureTest, APolygonShowsItsAreaAndPerimeterAndMarksACrossingOne) {
    auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
        auto* region = new GeoRegion;
        for (const auto& [x, y] : corners) region->Vertices().Append(Point(x, y));
        region->SetFlagsB(static_cast<std::uint16_t>(region->FlagsB() | kGeoBDefined));
        held_.Append(region);
        return region;
    };
    auto* square = polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    GeoMeasurePolygon m(square);
    EXPECT_EQ(TextOf(m, GeoProp::Area), "4");
    EXPECT_EQ(TextOf(m, GeoProp::Perimeter), "8");
    RefHandle box;
    m.ExpressionBox(box);
    const auto* bracket = dynamic_cast<MthBracketBox*>(box.Raw());
    ASSERT_NE(bracket, nullptr);
    const auto* grid = dynamic_cast<const MthGridBox*>(bracket->Child().Raw());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->ColumnCount(), 4);
    ScriptedSheet sheet;
    m.SetProperty(GeoProp::Area);
    EXPECT_FALSE(m.Apply(sheet, MbString("5")));

    GeoMeasurePolygon bowtie(polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    EXPECT_EQ(TextOf(bowtie, GeoProp::Area).substr(0, 2), "**");

    FigureList stored;
    stored.Append(polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    stored.Append(square);
    EXPECT_NE(m.FindStoredPolygon(stored), nullptr);
    stored.Clear();
    EXPECT_EQ(m.FindStoredPolygon(stored), nullptr);
}

// The definition dialog's answer, in place of the DiffEq application's.
struct DialogAnswer {
    const char* text = nullptr;
    double lo = 0;
    double hi = 1;
};
DialogAnswer g_dialog;
GeoFigure* AnswerDialog(GeoFigure*, RealRange& range) {
    if (g_dialog.text == nullptr) return nullptr;
    range = RealRange(Num(g_dialog.lo), Num(g_dialog.hi));
    return new GeoFunctionFigure(MbString(g_dialog.text));
}

TEST_F(MeasureTest, ADefinitionFromTheDialogIsTakenWhenItsRangeAndExpressionAreUsable) {
    GeoFiguresGlobals().measureHooks.curveDefinitionDialog = &AnswerDialog;
    auto* f = new GeoFunctionFigure(MbString("x^2"));
    held_.Append(f);
    GeoMeasureFunction m(f);
    m.SetProperty(GeoProp::Definition);
    GeoMeasureWindow window;
    MbString text;
    g_dialog = {"x+1", 0, 1};
    EXPECT_TRUE(m.EditInDialog(window, text));
    const std::string taken = f->GetExpressionText().Text();
    EXPECT_NE(taken.find('+'), std::string::npos) << taken;
    g_dialog = {"x^3", 1, 1};  // an empty range
    EXPECT_FALSE(m.EditInDialog(window, text));
    EXPECT_STREQ(text.Text(), "Domain");
    g_dialog = {"x+", 0, 1};  // does not parse
    EXPECT_FALSE(m.EditInDialog(window, text));
    EXPECT_STREQ(text.Text(), "Invalid Function");
    g_dialog = {};  // cancelled
    EXPECT_FALSE(m.EditInDialog(window, text));
    EXPECT_EQ(std::string(f->GetExpressionText().Text()), taken);
}

TEST_F(MeasureTest, TextAndMathTextFigures) {
    auto* text = new GeoTextFigure;
    held_.Append(text);
    GeoMeasureTextFigure named(text);
    named.SetProperty(GeoProp::Name);
    ScriptedSheet sheet;
    EXPECT_TRUE(named.Apply(sheet, MbString("label")));
    EXPECT_EQ(TextOf(named, GeoProp::Name), "label");

    auto* math = new GeoMathTextFigure;
    held_.Append(math);
    GeoMeasureMathFigure m(math);
    m.SetProperty(GeoProp::Contents);
    EXPECT_TRUE(m.Apply(sheet, MbString("a+b")));
    EXPECT_EQ(TextOf(m, GeoProp::Contents), "a+b");
    RefHandle box;
    m.ExpressionBox(box);
    EXPECT_EQ(box.Raw(), math->Box().Raw());
}

}  // namespace
}  // namespace tl
