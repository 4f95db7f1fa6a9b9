// Curve results become figures: second-degree curves against a sympy table,
// lines, points, the three expression curves, polygons and point lists, and
// the results that make no figure.
#include "apps/geometry/figures/geo_curve_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_text.h"
#include "support/handheld_algebra.h"

namespace tl {
namespace {

BcdValue V(const std::string& text) {
    BcdReal r{};
    BcdFromText(text.c_str(), r);
    return BcdValue(r);
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

class Store : public GeoSheetServices {
public:
    ~Store() override { added.DetachAll(); }
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure* figure) override {
        added.Append(figure);
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure*) override { return nullptr; }
    void ReleaseLabel(const MbString&) override {}
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (int i = 0; i < added.Size(); ++i) codes.push_back(added.At(i)->TypeCode());
        return codes;
    }
    FigureList added;
};

class CurveResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        OsSetSetupFlag(kFlagAngleUnit, 1);
    }
    void TearDown() override {
        test::CloseHandheldAlgebra();
    }

    // The typed text evaluated, as a C-heap tree the result owns.
    static ExprNode* Tree(const std::string& typed) {
        std::vector<char> out(typed.size() * 2 + 16);
        int length = 0;
        int position = 0;
        EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
        ExprRef e = ExprRef::ExprRefFromString(
            std::string(out.data(), static_cast<std::size_t>(length)).c_str(), 0);
        e.Evaluate();
        return e.MakeUnique();
    }
    static GeoCurveResult Conic(const std::vector<std::string>& c) {
        GeoCurveResult r;
        r.kind = kGeoResultConic;
        for (int i = 0; i < 6; ++i) r.reals[i] = V(c[static_cast<std::size_t>(i)]);
        return r;
    }
    static std::unique_ptr<GeoFigure> Made(const GeoCurveResult& r) {
        return std::unique_ptr<GeoFigure>(r.MakeFigure());
    }
};

TEST_F(CurveResultTest, SecondDegreeCurvesGiveTheFiguresSympyFinds) {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/geometry/geo_curve_result_cases.txt");
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        SCOPED_TRACE(line);
        ++rows;
        std::istringstream in(line);
        std::vector<std::string> c(6);
        std::string bar, what;
        for (std::string& v : c) in >> v;
        in >> bar >> what;
        std::unique_ptr<GeoFigure> f = Made(Conic(c));
        if (what == "none") {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        double a, b, k;
        if (what == "line") {
            in >> a >> b >> k;
            ASSERT_EQ(f->TypeCode(), 6);
            GeoLineEq eq;
            f->GetLine(eq);
            EXPECT_NEAR(D(eq.a), a, 1e-12);
            EXPECT_NEAR(D(eq.b), b, 1e-12);
            EXPECT_NEAR(D(eq.c), k, 1e-12);
        } else if (what == "circle") {
            in >> a >> b >> k;
            ASSERT_EQ(f->TypeCode(), 4);
            BcdValue cx, cy, r;
            f->GetCircle(cx, cy, r);
            EXPECT_NEAR(D(cx), a, 1e-12);
            EXPECT_NEAR(D(cy), b, 1e-12);
            EXPECT_NEAR(D(r), k, 1e-12);
        } else {
            int kind;
            in >> kind >> a >> b;
            ASSERT_EQ(f->TypeCode(), 2);
            const auto* conic = static_cast<GeoEllipse*>(f.get());
            EXPECT_EQ(conic->Frame().kind, kind);
            // The point sympy found lies on the figure's curve.
            const BcdPoint p(V(std::to_string(a)), V(std::to_string(b)));
            const BcdPoint on = conic->NearestEllipsePoint(p);
            EXPECT_NEAR(D(on.x), D(p.x), 1e-6);
            EXPECT_NEAR(D(on.y), D(p.y), 1e-6);
        }
    }
    EXPECT_EQ(rows, 15);
}

TEST_F(CurveResultTest, UnusableCoefficientsGiveNoFigure) {
    BcdValue infinite;
    infinite.BcdValSetKind(2);
    for (int i = 0; i < 6; ++i) {
        GeoCurveResult r = Conic({"1", "1", "0", "0", "0", "-4"});
        r.reals[i] = V("1E7");
        EXPECT_EQ(Made(r), nullptr) << i;
        r.reals[i] = infinite;
        EXPECT_EQ(Made(r), nullptr) << i;
    }
    // Just below the limit still counts.
    GeoCurveResult r = Conic({"1", "1", "0", "0", "0", "-9999999"});
    EXPECT_NE(Made(r), nullptr);
}

TEST_F(CurveResultTest, LinesAndPointsAreMadeFromUsableValues) {
    GeoCurveResult line;
    line.kind = kGeoResultLine;
    line.reals[0] = V("3");
    line.reals[1] = V("4");
    line.reals[2] = V("-10");
    std::unique_ptr<GeoFigure> f = Made(line);
    ASSERT_NE(f, nullptr);
    GeoLineEq eq;
    f->GetLine(eq);
    // The line scaled to a unit normal.
    EXPECT_NEAR(D(eq.a), 0.6, 1e-12);
    EXPECT_NEAR(D(eq.b), 0.8, 1e-12);
    EXPECT_NEAR(D(eq.c), -2, 1e-12);
    line.reals[2] = V("1E8");
    EXPECT_EQ(Made(line), nullptr);

    GeoCurveResult point;
    point.kind = kGeoResultPoint;
    point.reals[0] = V("1.5");
    point.reals[1] = V("-2");
    f = Made(point);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TypeCode(), 7);
    EXPECT_EQ((f->FlagsB() & kGeoBPenMask) >> kGeoBPenShift, 2);
    BcdPoint p;
    f->GetPoint(p);
    EXPECT_DOUBLE_EQ(D(p.x), 1.5);
    point.reals[1] = V("-1E9");
    EXPECT_EQ(Made(point), nullptr);

    for (int kind : {0, 2, 8, 11}) {
        GeoCurveResult other;
        other.kind = kind;
        EXPECT_EQ(Made(other), nullptr) << kind;
    }
}

TEST_F(CurveResultTest, ExpressionCurvesTakeTheirRangesAndAnInvalidOneIsDropped) {
    GeoCurveResult function;
    function.kind = kGeoResultFunction;
    function.trees[0] = Tree("x^2+1");
    std::unique_ptr<GeoFigure> f = Made(function);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TypeCode(), 17);
    EXPECT_DOUBLE_EQ(D(static_cast<GeoFunctionFigure*>(f.get())->CurvePoint(V("2")).y), 5);
    function.Free();
    EXPECT_EQ(function.trees[0], nullptr);

    GeoCurveResult polar;
    polar.kind = kGeoResultPolar;
    polar.trees[0] = Tree("2");
    f = Made(polar);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TypeCode(), 19);
    const RealRange theta = static_cast<GeoPolarFigure*>(f.get())->ParameterRange();
    EXPECT_EQ(D(theta.lo), 0);
    // The 15-digit constant, not the double nearest 2 pi.
    EXPECT_DOUBLE_EQ(D(theta.hi), 6.28318530717958);
    polar.Free();

    GeoCurveResult parametric;
    parametric.kind = kGeoResultParametric;
    parametric.trees[0] = Tree("t");
    parametric.trees[1] = Tree("t^2");
    f = Made(parametric);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TypeCode(), 20);
    const RealRange t = static_cast<GeoParametricFigure*>(f.get())->ParameterRange();
    EXPECT_EQ(D(t.lo), 0);
    EXPECT_EQ(D(t.hi), 1);
    parametric.Free();

    GeoCurveResult invalid;
    invalid.kind = kGeoResultFunction;
    ExprRef error = ExprRef::ExprRefFromMbString(MbString("x+"), 0);
    invalid.trees[0] = error.MakeUnique();
    ASSERT_NE(invalid.trees[0], nullptr);
    EXPECT_EQ(Made(invalid), nullptr);
    invalid.Free();
}

TEST_F(CurveResultTest, APolygonAddsItsPointsAndClosingSegments) {
    GeoCurveResult polygon;
    polygon.kind = kGeoResultPolygon;
    polygon.trees[0] = Tree("[[0,4,0][0,0,3]]");
    ASSERT_TRUE(polygon.AllPointsUsable());
    Store store;
    EXPECT_TRUE(polygon.AddFigures(store));
    EXPECT_EQ(store.Codes(), (std::vector<int>{7, 7, 10, 7, 10, 10}));
    // The last segment runs from the third point back to the first.
    auto* closing = static_cast<GeoSegment*>(store.added.At(5));
    EXPECT_EQ(closing->EndA(), store.added.At(3));
    EXPECT_EQ(closing->EndB(), store.added.At(0));
    GeoLineEq eq;
    closing->GetLine(eq);
    EXPECT_NEAR(D(eq.a) * 0 + D(eq.b) * 3 + D(eq.c), 0, 1e-12);
    polygon.Free();

    GeoCurveResult one;
    one.kind = kGeoResultPolygon;
    one.trees[0] = Tree("[[2][5]]");
    Store single;
    EXPECT_TRUE(one.AddFigures(single));
    EXPECT_EQ(single.Codes(), (std::vector<int>{7, 10}));
    one.Free();

    GeoCurveResult bad;
    bad.kind = kGeoResultPolygon;
    bad.trees[0] = Tree("[[0,4][0,10^8]]");
    EXPECT_FALSE(bad.AllPointsUsable());
    Store none;
    EXPECT_FALSE(bad.AddFigures(none));
    EXPECT_TRUE(none.Codes().empty());
    bad.Free();
}

TEST_F(CurveResultTest, APointListKeepsUsableCoordinatesAndZeroesTheOthers) {
    GeoCurveResult list;
    list.kind = kGeoResultPointList;
    list.trees[0] = Tree("[[1,2][10^8,5][3,-10^9]]");
    Store store;
    EXPECT_TRUE(list.AddFigures(store));
    ASSERT_EQ(store.Codes(), (std::vector<int>{18}));
    auto* figure = static_cast<GeoPointListFigure*>(store.added.At(0));
    ASSERT_EQ(figure->Count(), 3);
    const double want[3][2] = {{1, 2}, {0, 5}, {3, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(D(*figure->XValues()->At(i)), want[i][0]) << i;
        EXPECT_DOUBLE_EQ(D(*figure->YValues()->At(i)), want[i][1]) << i;
    }
    list.Free();
}

TEST_F(CurveResultTest, WithoutTheAlgebrasClassificationAnExpressionIsNothing) {
    GeoSetCasEvaluate(nullptr);
    EXPECT_EQ(GeoCurveResult::FromExpression(MbString("x^2"), 0, 0).kind, kGeoResultNone);
    GeoSetCasEvaluate([](const ExprNode* tree, int, int) {
        GeoCurveResult r;
        r.kind = tree != nullptr ? kGeoResultPoint : kGeoResultNone;
        return r;
    });
    EXPECT_EQ(GeoCurveResult::FromExpression(MbString("x^2"), 0, 0).kind, kGeoResultPoint);
    GeoSetCasEvaluate(nullptr);
}

}  // namespace
}  // namespace tl
