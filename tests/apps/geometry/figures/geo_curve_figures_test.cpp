// The curve figures: their records, names under Geometry's internal variable
// names, undo of the curve, the copy pass, the sample cache, boxes, marks and
// points held on a curve, and a golden of three drawn curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "figure_test_support.h"
#include "gui/gui_container.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "plot/view_box.h"
#include "plot/views/plot_canvas.h"
#include "plot/views/plot_curves.h"
#include "support/gui_loop_fixture.h"
#include "support/handheld_algebra.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

BcdValue V(const char* text) {
    return BcdValue(OsRealFromText(text));
}
BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

std::string Text(const MbString& s) {
    return s.Text() != nullptr ? s.Text() : "";
}

// Typed text as the parser takes it.
MbString Tokens(const std::string& typed) {
    std::vector<char> out(typed.size() * 2 + 16);
    int length = 0;
    int position = 0;
    EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
    return MbString(std::string(out.data(), static_cast<std::size_t>(length)).c_str());
}

std::string Name(const GeoFigure& f) {
    MbString out;
    f.GetName(out);
    return Text(out);
}

// y counted per evaluation, so a drawing that reuses its samples shows.
class CountingParabola : public RealFunction {
public:
    explicit CountingParabola(int* calls) : calls_(calls) {}
    BcdValue Eval(const BcdValue& x) const override {
        ++*calls_;
        return x * x * V("0.1");
    }
    RealFunction* Clone() const override { return new CountingParabola(calls_); }

private:
    int* calls_;
};

class CurveFigureTest : public GuiLoopFixture {
protected:
    CurveFigureTest() {
        test::OpenHandheldAlgebra();
        OsSetSetupFlag(kFlagAngleUnit, 1);
        // The handheld's reset let go of the fixture's screen.
        GuiSetScreen(screen.get());
        target = Make<GuiContainer>(pm, GuiRect(0, 0, 159, 239), std::uint16_t(0));
        canvas = std::make_unique<PlotCanvas>(target, ViewBox(N(-10), N(-15), N(10), N(15)), 1);
    }
    ~CurveFigureTest() override {
        canvas.reset();
        test::CloseHandheldAlgebra();
    }

    void DrawOn(PlotCanvas& on, GeoFigure& f) {
        BeginWholeScreen();
        f.Draw(on);
        screen->EndDraw();
    }

    GuiContainer* target = nullptr;
    std::unique_ptr<PlotCanvas> canvas;
};

TEST_F(CurveFigureTest, CurveVariablesTakeInternalNamesAndTextsShowThePlainOnes) {
    const std::string theta = kGeoTheta;
    const ExprRef typed = ExprRef::ExprRefFromMbString(Tokens("x*y+t*r+" + theta + "+z"), 0);
    const ExprRef inside = GeoExprToInternal(typed);
    const std::string stored = Text(inside.ToMbString());
    for (const char* name :
         {kGeoInternalX, kGeoInternalY, kGeoInternalT, kGeoInternalR, kGeoInternalTheta})
        EXPECT_NE(stored.find(name), std::string::npos) << stored;
    // Other names stay, and the way back gives the tree as typed.
    EXPECT_NE(stored.find('z'), std::string::npos);
    ExprRef same;
    same.SetTree(ExprRef(typed).MakeUnique());
    EXPECT_EQ(Text(GeoExprUserText(inside)), Text(same.ToMbString()));
    // The handle given is not changed.
    EXPECT_EQ(Text(typed.ToMbString()).find("\xED\xEB"), std::string::npos);
}

TEST_F(CurveFigureTest, AStoredVariableOfTheCurvesVariablesNameChangesNothing) {
    // x = 5 in the current folder.
    const MbString five = Tokens("5");
    const int code = CasWithErrorLevel([&] {
        std::memcpy(CasTextBuffer(), five.Text(), static_cast<std::size_t>(five.ByteLength()) + 1);
        std::int32_t position = 0;
        int status = 0;
        ExprNode* tree = CasParseExpr(CasTextBuffer(), &position, &status);
        ASSERT_EQ(status, 0);
        tree = CasEvaluate(tree);
        const std::size_t size = CasStoredSize(tree);
        auto* block = static_cast<std::uint8_t*>(CasAlloc(size));
        ASSERT_NE(CasWriteStoredExpr(&tree, block, size), nullptr);
        CasFreeTree(tree);
        ASSERT_EQ(CasWriteVariable(block, "main", "x", CasStoredLength(block)), 0);
    });
    ASSERT_EQ(code, 0);
    ASSERT_DOUBLE_EQ(D(BcdValue(ExprRef::ExprRefFromMbString(Tokens("x^2"), 1).ToBcd())), 25);
    GeoFunctionFigure f(Tokens("x^2"));
    EXPECT_DOUBLE_EQ(D(f.CurvePoint(N(2)).y), 4);
    EXPECT_EQ(Name(f), "x^2");
}

TEST_F(CurveFigureTest, RecordsReadBackAndWriteTheSameBytes) {
    GeoFunctionFigure function(Tokens("x^2-3"));
    GeoPolarFigure polar(Tokens("2+cos(" + std::string(kGeoTheta) + ")"), N(0),
                         V("6.28318530717958"));
    GeoParametricFigure parametric(Tokens("t^2"), Tokens("t-1"), N(-2), N(3));
    GeoPointListFigure list(4);
    list.AddPoint(N(1), N(2));
    list.AddPoint(V("-0.5"), N(7));
    for (GeoFigure* f : std::vector<GeoFigure*>{&function, &polar, &parametric, &list}) {
        SCOPED_TRACE(f->TypeCode());
        const std::vector<std::uint8_t> bytes = test::RecordOf(*f);
        std::unique_ptr<GeoFigure> back(GeoFigureFactory::Create(f->TypeCode()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(test::ReadRecord(*back, bytes), 0);
        EXPECT_EQ(test::RecordOf(*back), bytes);
        EXPECT_EQ(Name(*back), Name(*f));
    }
    // The stored text keeps the internal name; the name shown has x.
    const std::vector<std::uint8_t> bytes = test::RecordOf(function);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(kGeoInternalX), std::string::npos);
    EXPECT_EQ(Name(function), "x^2-3");
    EXPECT_EQ(Name(parametric), "[t^2,t-1]");
    auto* read = dynamic_cast<GeoParametricFigure*>(GeoFigureFactory::Create(20));
    OsRefHandle keep(read);
    ASSERT_EQ(test::ReadRecord(*read, test::RecordOf(parametric)), 0);
    EXPECT_DOUBLE_EQ(D(read->ParameterRange().lo), -2);
    EXPECT_DOUBLE_EQ(D(read->ParameterRange().hi), 3);
    BcdPoint p;
    read->PointAtParameter(p, N(2));
    EXPECT_DOUBLE_EQ(D(p.x), 4);
    EXPECT_DOUBLE_EQ(D(p.y), 1);
}

TEST_F(CurveFigureTest, UndoExchangesTheOldAndTheNewCurve) {
    GeoFunctionFigure f(Tokens("x+1"));
    f.SaveState();
    f.SetExpressionText(Tokens("x+2"));
    EXPECT_EQ(Name(f), "x+2");
    PlotAxes* changed = f.Curve();
    f.SwapState();
    EXPECT_EQ(Name(f), "x+1");
    EXPECT_DOUBLE_EQ(D(f.CurvePoint(N(3)).y), 4);
    f.SwapState();
    EXPECT_EQ(f.Curve(), changed);
    EXPECT_EQ(Name(f), "x+2");
    EXPECT_DOUBLE_EQ(D(f.CurvePoint(N(3)).y), 5);
    // A second change after one save replaces only the new curve.
    f.SetExpressionText(Tokens("x+3"));
    f.SwapState();
    EXPECT_EQ(Name(f), "x+1");
}

TEST_F(CurveFigureTest, OneCopyPassMakesOneCopyHoldingItsOwnCurve) {
    FigureList list;
    auto* f = new GeoPolarFigure(Tokens("3"), N(0), N(1));
    list.Append(f);
    GeoFigure* first = f->CopyInto(list);
    EXPECT_EQ(f->CopyInto(list), first);
    auto* copy = dynamic_cast<GeoPolarFigure*>(first);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Curve(), f->Curve());
    EXPECT_EQ(Name(*copy), "3");
    EXPECT_TRUE(copy->SameValueAs(f));
    f->ClearCopy();
    EXPECT_NE(f->CopyInto(list), first);
    list.DetachAll();
}

TEST_F(CurveFigureTest, ARedrawAtTheSameScalesUsesTheCacheAndAZoomSamplesAgain) {
    int calls = 0;
    GeoCurveFigure f;
    f.SetCurve(new FunctionGraphCurve(new CountingParabola(&calls)));
    DrawOn(*canvas, f);
    const test::PbmImage first = test::PbmFromRaster(Raster());
    EXPECT_GT(calls, 0);
    EXPECT_GT(f.SampleCache().PointCount(), 0);
    calls = 0;
    DrawOn(*canvas, f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(test::PbmFromRaster(Raster()), first);

    PlotCanvas zoomed(target, ViewBox(N(-5), V("-7.5"), N(5), V("7.5")), 1);
    DrawOn(zoomed, f);
    EXPECT_GT(calls, 0);
    calls = 0;
    f.InvalidateCurveCache();
    DrawOn(zoomed, f);
    EXPECT_GT(calls, 0);
}

TEST_F(CurveFigureTest, AFunctionHasNoBoxAndAPolarCurveHasItsOwn) {
    ViewBox box;
    GeoFunctionFigure function(Tokens("x^2"));
    EXPECT_FALSE(function.GetBoundingBox(box, 0));
    GeoPolarFigure circle(Tokens("2"), N(0), V("6.28318530717958"));
    ASSERT_TRUE(circle.GetBoundingBox(box, 0));
    EXPECT_NEAR(D(box.xmin), -2, 0.05);
    EXPECT_NEAR(D(box.xmax), 2, 0.05);
    EXPECT_NEAR(D(box.ymin), -2, 0.05);
    EXPECT_NEAR(D(box.ymax), 2, 0.05);
}

TEST_F(CurveFigureTest, APointOnTheCurveAtItsParameterStaysAndAnotherIsProjected) {
    GeoParametricFigure f(Tokens("t"), Tokens("t^2"), N(-3), N(3));
    BcdValue t = N(2);
    BcdPoint out;
    f.NearestPoint(out, BcdPoint(N(2), N(4)), &t);
    EXPECT_DOUBLE_EQ(D(out.x), 2);
    EXPECT_DOUBLE_EQ(D(t), 2);
    // (0, 1) is nearest to the parabola at t = +-1/sqrt(2); the point lands
    // on the curve at the parameter handed back.
    t = N(2);
    f.NearestPoint(out, BcdPoint(N(0), N(1)), &t);
    EXPECT_NEAR(std::fabs(D(t)), std::sqrt(0.5), 0.05);
    EXPECT_DOUBLE_EQ(D(out.x), D(t));
    EXPECT_DOUBLE_EQ(D(out.y), D(t * t));
}

TEST_F(CurveFigureTest, TheNormalAtAPointOfTheCurveCarriesItsBending) {
    GeoParametricFigure f(Tokens("t"), Tokens("t^2"), N(-3), N(3));
    BcdValue t = N(0);
    BcdValue bending;
    const BcdPoint n = f.NormalAt(BcdPoint(), &t, bending);
    EXPECT_NEAR(D(n.x), 0, 1e-9);
    EXPECT_NEAR(D(n.y), 1, 1e-9);
    EXPECT_NEAR(D(bending), 2, 1e-6);
}

TEST_F(CurveFigureTest, TranslatingMovesTheGraphAndKeepsItsRange) {
    GeoFunctionFigure f(Tokens("x^2"));
    f.Curve()->SetXRange(RealRange(N(-4), N(4)));
    f.TranslateBy(N(1), N(2));
    EXPECT_DOUBLE_EQ(D(f.CurvePoint(N(1)).y), 2);
    EXPECT_DOUBLE_EQ(D(f.CurvePoint(N(0)).y), 3);
    EXPECT_DOUBLE_EQ(D(f.ParameterRange().hi), 4);
    GeoParametricFigure p(Tokens("t"), Tokens("2*t"), N(0), N(1));
    p.TranslateBy(N(5), N(-1));
    EXPECT_DOUBLE_EQ(D(p.CurvePoint(N(1)).x), 6);
    EXPECT_DOUBLE_EQ(D(p.CurvePoint(N(1)).y), 1);
    EXPECT_DOUBLE_EQ(D(p.ParameterRange().hi), 1);
}

TEST_F(CurveFigureTest, APointListKeepsItsCapacityAndShowsItsTable) {
    GeoPointListFigure list(2);
    list.AddPoint(N(1), V("2.345678"));
    list.AddPoint(N(3), N(4));
    list.AddPoint(N(5), N(6));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Text(list.DataTableText()), "[1,2.346],[3,4]");
    list.Reserve(2);
    EXPECT_EQ(list.Count(), 2);
    list.Reserve(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.XValues()->Capacity(), 5);
}

TEST_F(CurveFigureTest, AStoredCountAboveItsCapacityIsDamage) {
    GeoPointListFigure list(1);
    list.AddPoint(N(1), N(2));
    std::vector<std::uint8_t> bytes = test::RecordOf(list);
    // The y array's count word is 12 bytes from the end: claim 2 points.
    bytes[bytes.size() - 13] = 2;
    GeoPointListFigure back;
    EXPECT_NE(test::ReadRecord(back, bytes), 0);
}

TEST_F(CurveFigureTest, InvalidExpressionsAreSeen) {
    EXPECT_TRUE(GeoFunctionFigure(Tokens("x^2")).HasValidExpression());
    EXPECT_FALSE(GeoFunctionFigure(MbString("x+")).HasValidExpression());
    GeoParametricFigure p(Tokens("t"), MbString("(("), N(0), N(1));
    EXPECT_FALSE(p.HasValidExpression());
}

TEST_F(CurveFigureTest, DrawnCurvesWithTheirMarksMatchTheGolden) {
    GeoFunctionFigure function(Tokens("x^2/4-9"));
    GeoPolarFigure polar(Tokens("3+2*cos(" + std::string(kGeoTheta) + ")"), N(0),
                         V("6.28318530717958"));
    GeoParametricFigure parametric(Tokens("3*cos(t)-3"), Tokens("2*sin(t)+8"), N(0),
                                   V("6.28318530717958"));
    parametric.SetFlagsB(static_cast<std::uint16_t>(parametric.FlagsB() | (2 << kGeoBPenShift)));
    BeginWholeScreen();
    for (GeoFigure* f : std::vector<GeoFigure*>{&function, &polar, &parametric}) {
        f->SetFlagsB(f->FlagsB() | kGeoBSelected);
        f->Draw(*canvas);
        f->DrawSelection(*canvas);
    }
    screen->EndDraw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "curve_figures", "geometry"));
}

}  // namespace
}  // namespace tl
