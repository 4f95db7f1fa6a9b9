// The column sweep of functions of x: joined curves, points alone when
// unconnected, inequalities with their shading and dashed strict boundary.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/kernel_usage.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "graph_cas_fakes.h"
#include "graph_layer_fixture.h"

namespace tl {
namespace {

class GraphPlotTest : public GraphLayerFixture {
protected:
    void SetUp() override { Build(true); }

    GraphController& Plot(int type, const char* text, std::uint16_t format = GrfFormat::kConnect) {
        GraphController& c = Prepared(format);
        GraphItem item(GrfGraphTypeToItemFlags(std::uint32_t(type)), Tokens(text).c_str(), 1, 0);
        EXPECT_EQ(c.PlotFunctionOfX(item, 0), 0) << text;
        return c;
    }
    // The rows drawn in each column.
    std::map<int, int> PerColumn() const {
        std::map<int, int> out;
        for (const auto& [x, y] : Graph()) ++out[x];
        return out;
    }
};

TEST_F(GraphPlotTest, AConnectedCurveHasAPixelInEveryColumnAndItsSlopeJoined) {
    // y = x in the default view (x and y steps of 0.1): the diagonal.
    Plot(3123, "x");
    Pixels want;
    for (int c = 1; c <= 155; ++c)
        if (int row = 88 - (c - 78); row >= 0 && row <= 176) want.insert({c, row});
    EXPECT_EQ(Graph(), want);
    // y = 3x joins its steps of three rows.
    Plot(3123, "3*x");
    EXPECT_EQ(Graph().count({78, 88}), 1u);
    EXPECT_EQ(Graph().count({79, 86}), 1u);
    EXPECT_EQ(Graph().count({79, 85}), 1u);
    // Unconnected: only the points.
    Plot(3123, "3*x", 0);
    EXPECT_EQ(Graph().count({79, 86}), 0u);
    EXPECT_EQ(Graph().count({79, 85}), 1u);
}

TEST_F(GraphPlotTest, StrictInequalitiesDashTheirBoundaryAndShadeAbove) {
    GraphController& c = Plot(3127, "0");  // y > 0
    // The boundary on row 88: two columns on, two off.
    for (int column = 1; column <= 12; ++column)
        EXPECT_EQ(Graph().count({column, 88}), (column - 1) % 4 < 2 ? 1u : 0u) << column;
    // Shaded above in the overlay; the gaps' strokes start a row higher.
    EXPECT_TRUE(Overlay().count({1, 0}));
    EXPECT_TRUE(Overlay().count({1, 88}));
    EXPECT_TRUE(Overlay().count({3, 87}));
    EXPECT_FALSE(Overlay().count({3, 88}));
    EXPECT_FALSE(Overlay().count({1, 89}));
    EXPECT_EQ(c.ShadeState, 1);

    // y >= 0: a solid boundary.
    Plot(3133, "0");
    EXPECT_EQ(Graph(), Row(88));
}

TEST_F(GraphPlotTest, FunctionsOfYSweepTheRowsUpward) {
    // x = y: the same diagonal as y = x, joined row by row.
    GraphController& c = Prepared(GrfFormat::kConnect);
    GraphItem diagonal(GrfGraphTypeToItemFlags(3126), Tokens("y").c_str(), 1, 0);
    ASSERT_EQ(c.PlotFunctionOfY(diagonal, 0), 0);
    Pixels want;
    for (int r = 0; r <= 176; ++r)
        if (int column = 78 + (88 - r); column >= 1 && column <= 155) want.insert({column, r});
    EXPECT_EQ(Graph(), want);
    // x = 3y joins its steps of three columns along the row.
    Clear();
    GraphItem steep(GrfGraphTypeToItemFlags(3126), Tokens("3*y").c_str(), 1, 0);
    ASSERT_EQ(c.PlotFunctionOfY(steep, 0), 0);
    EXPECT_TRUE(Graph().count({78, 88}));
    EXPECT_TRUE(Graph().count({81, 87}));
    EXPECT_TRUE(Graph().count({79, 87}) || Graph().count({80, 87}));

    // x > 0: the boundary dashed from the bottom row up, shaded right.
    Clear();
    GraphItem right(GrfGraphTypeToItemFlags(3128), Tokens("0").c_str(), 1, 0);
    ASSERT_EQ(c.PlotFunctionOfY(right, 0), 0);
    for (int r = 165; r <= 176; ++r)
        EXPECT_EQ(Graph().count({78, r}), (176 - r) % 4 < 2 ? 1u : 0u) << r;
    EXPECT_TRUE(Overlay().count({155, 176}));
    EXPECT_TRUE(Overlay().count({79, 100}));
    EXPECT_FALSE(Overlay().count({77, 100}));
}

TEST_F(GraphPlotTest, SimulGraphDrawsWhatTheGraphsDrawAloneWithAnEntryEach) {
    // {1,2}x stands for two graphs (entries 1 and 2), x^2 takes entry 3.
    auto list = [] {
        return std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123), Tokens("{1,2}*x").c_str(),
                                           1, 0);
    };
    auto square = [] {
        return std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123), Tokens("x^2").c_str(), 2,
                                           0);
    };
    Pixels alone;
    for (int i : {1, 2}) {
        ASSERT_EQ(Prepared(GrfFormat::kConnect).PlotFunctionOfX(*list(), i), 0);
        alone.merge(Graph());
    }
    ASSERT_EQ(Prepared(GrfFormat::kConnect).PlotFunctionOfX(*square(), 0), 0);
    alone.merge(Graph());

    GraphController& c = Prepared(GrfFormat::kConnect);
    c.AddItem(list());
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3126), Tokens("y").c_str(), 3, 0));
    c.AddItem(square());
    ASSERT_EQ(c.PlotFunctionsOfX(0x800), 0);
    EXPECT_EQ(Graph(), alone);
    EXPECT_EQ(c.PointBuf[1].Column, 155);
    EXPECT_EQ(c.PointBuf[1].Row, 11);  // x = 7.7
    EXPECT_EQ(c.PointBuf[2].Code, GrfOutCode::kAbove);
    EXPECT_EQ(c.PointBuf[3].Code, GrfOutCode::kAbove);
    EXPECT_EQ(c.PointBuf[4].Column, 0);  // the function of y took no part
    // The functions of y alone, and nothing when all are excluded.
    Clear();
    ASSERT_EQ(c.PlotFunctionsOfY(0), 0);
    EXPECT_EQ(Graph().size(), 155u);
    Clear();
    ASSERT_EQ(c.PlotFunctionsOfX(0x100), 0);
    EXPECT_TRUE(Graph().empty());
}

class GraphParametricTest : public GraphPlotTest {
protected:
    int Sweep(GraphItem& item, std::uint16_t format) {
        GraphController& c = Prepared(format);
        return c.PlotParametric(item, 0);
    }
    // The t range in the current angle unit (recorded with it, so reading
    // the view converts nothing).
    static void SetT(const char* tmin, const char* tmax, const char* tstep) {
        GrfViewBlock b;
        GrfReadViewVariables(b);
        b[kGrfTMin] = Real(tmin);
        b[kGrfTMax] = Real(tmax);
        b[kGrfTStep] = Real(tstep);
        ASSERT_EQ(GrfWriteViewVariables(b), 0);
    }
};

TEST_F(GraphParametricTest, TheSweepStepsFromTminAndEndsExactlyAtTmax) {
    // x = t, y = 0 from 0 to 10 by 3 over x from 0 (a column per 0.1): the
    // points at 0, 3, 6, 9 and the closing 10.
    SetViewVar(kGrfXMin, "0");
    SetViewVar(kGrfXMax, "15.4");
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "10");
    SetViewVar(kGrfTStep, "3");
    GraphItem line(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(), Tokens("0").c_str(), 1, 0);
    ASSERT_EQ(Sweep(line, 0), 0);
    EXPECT_EQ(Graph(), (Pixels{{1, 88}, {31, 88}, {61, 88}, {91, 88}, {101, 88}}));
    // Connected: one line from the first point to the last.
    ASSERT_EQ(Sweep(line, GrfFormat::kConnect), 0);
    EXPECT_EQ(Graph(), Row(88, 1, 101));
    // Downward from 10 to 0: 10, 7, 4, 1 and 0.
    SetViewVar(kGrfTMin, "10");
    SetViewVar(kGrfTMax, "0");
    SetViewVar(kGrfTStep, "-3");
    ASSERT_EQ(Sweep(line, 0), 0);
    EXPECT_EQ(Graph(), (Pixels{{101, 88}, {71, 88}, {41, 88}, {11, 88}, {1, 88}}));
}

TEST_F(GraphParametricTest, PolarPointsFollowTheAngleUnit) {
    // r = 1 every quarter turn in degrees: the four points a unit (ten
    // pixels) from the origin at (78, 88).
    SetAngle(kBcdDegrees);
    SetT("0", "360", "90");
    GraphItem unit(GrfGraphTypeToItemFlags(3125), Tokens("1").c_str(), 1, 0);
    ASSERT_EQ(Sweep(unit, 0), 0);
    EXPECT_EQ(Graph(), (Pixels{{88, 88}, {78, 78}, {68, 88}, {78, 98}}));
    // Radians: a quarter turn is pi/2, so the step 90 is no longer one.
    SetAngle(kBcdRadians);
    SetT("0", "3.14159265358979", "1.5707963267949");
    ASSERT_EQ(Sweep(unit, 0), 0);
    EXPECT_EQ(Graph(), (Pixels{{88, 88}, {78, 78}, {68, 88}}));
}

TEST_F(GraphParametricTest, TooManyStepsAndEmptyHalvesAreRefused) {
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "10");
    SetViewVar(kGrfTStep, "0.0001");
    GraphItem pair(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(), Tokens("t").c_str(), 1, 0);
    EXPECT_EQ(Sweep(pair, 0), 28);
    SetViewVar(kGrfTStep, "0.1");
    GraphItem half(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(), "", 1, 0);
    EXPECT_EQ(Sweep(half, 0), 2);
    EXPECT_TRUE(Graph().empty());
    // An evaluation that fails for another reason than a math error stops
    // the sweep with its code.
    GraphItem list(GrfGraphTypeToItemFlags(3124), Tokens("{1,2}*t").c_str(),
                   Tokens("{1,2}*t").c_str(), 1, 0);
    GraphController& c = Prepared(0);
    EXPECT_EQ(c.PlotParametric(list, 3), 9);
}

TEST_F(GraphParametricTest, SimulGraphAdvancesEveryGraphTogetherInItsOwnEntry) {
    SetViewVar(kGrfXMin, "0");
    SetViewVar(kGrfXMax, "15.4");
    SetViewVar(kGrfTMin, "0");
    SetViewVar(kGrfTMax, "10");
    SetViewVar(kGrfTStep, "3");
    GraphController& c = Prepared(0);
    // A list pair of two graphs (y = 1 and y = 2), then y = 3; a function
    // of x takes no part.
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3124), Tokens("{t,t}").c_str(),
                                          Tokens("{1,2}").c_str(), 1, 0));
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3123), Tokens("5").c_str(), 2, 0));
    c.AddItem(std::make_unique<GraphItem>(GrfGraphTypeToItemFlags(3124), Tokens("t").c_str(),
                                          Tokens("3").c_str(), 3, 0));
    ASSERT_EQ(c.PlotParametricAll(0x800), 0);
    Pixels want;
    for (int row : {78, 68, 58})
        for (int column : {1, 31, 61, 91, 101}) want.insert({column, row});
    EXPECT_EQ(Graph(), want);
    // Each graph's last point in its entry.
    EXPECT_EQ(c.PointBuf[1].Row, 78);
    EXPECT_EQ(c.PointBuf[2].Row, 68);
    EXPECT_EQ(c.PointBuf[3].Row, 58);
    EXPECT_EQ(c.PointBuf[3].Column, 101);
    // The first points publish the parameter.
    BcdReal tc{};
    GrfReadCodeNumber(GrfSysVar::kTc, &tc);
    EXPECT_EQ(Text(tc), "0");
    // Excluded items take no part; a downward count of steps is refused.
    Clear();
    ASSERT_EQ(c.PlotParametricAll(0x400), 0);
    EXPECT_TRUE(Graph().empty());
    c.View[kGrfTStep] = Real("-3");
    EXPECT_EQ(c.PlotParametricAll(0), 28);
}

TEST_F(GraphPlotTest, TheShadeTypeFillsTheColumnsBetweenItsCurvesWithinItsBounds) {
    auto shade = [&](const char* text, const char* lower, const char* upper) {
        GraphItem item(GrfGraphTypeToItemFlags(3199), Tokens(text).c_str(), 0, Real(lower),
                       Real(upper));
        EXPECT_EQ(Prepared(0).PlotShadeType(item), 0) << text;
        return Graph();
    };
    // Between y = -1 and y = 1 (rows 98 and 78) from x = -1 to 1 (columns
    // 68 to 88): a filled block.
    Pixels block;
    for (int c = 68; c <= 88; ++c) block.merge(Column(c, 78, 98));
    EXPECT_EQ(shade("{-1,1}", "-1", "1"), block);
    // Bounds beyond the view take the whole width; bounds wholly outside
    // draw nothing.
    Pixels wide;
    for (int c = 1; c <= 155; ++c) wide.merge(Column(c, 78, 98));
    EXPECT_EQ(shade("{-1,1}", "-100", "100"), wide);
    EXPECT_TRUE(shade("{-1,1}", "20", "30").empty());
    EXPECT_TRUE(shade("{-1,1}", "-30", "-20").empty());
    // A lower curve below the area strokes from the bottom row; both curves
    // outside leave the column empty; an upper curve below the lower one
    // draws only the curves.
    Pixels up;
    for (int c = 1; c <= 155; ++c) up.merge(Column(c, 88, 176));
    EXPECT_EQ(shade("{-100,0}", "-100", "100"), up);
    EXPECT_TRUE(shade("{-100,100}", "-100", "100").empty());
    Pixels curves = Row(78);
    curves.merge(Row(98));
    EXPECT_EQ(shade("{1,-1}", "-100", "100"), curves);
}

TEST_F(GraphPlotTest, AreaShadingStrokesBetweenTheCurveAndTheAxisWithinItsBounds) {
    // The strokes in the overlay for y = text, flag word 0x148 plus the
    // bound bits, bounds L and U.
    auto area = [&](std::uint32_t bounds, const char* text, const char* low, const char* high) {
        GraphItem item(0x148 | bounds, Tokens(text).c_str(), 0, 0);
        item.ShadeLower = Real(low);
        item.ShadeUpper = Real(high);
        EXPECT_EQ(Prepared(GrfFormat::kConnect).PlotFunctionOfX(item, 0), 0);
        return Overlay();
    };
    // y = 1 (row 78) down to the axis (row 88) over columns 68 + 10 L to
    // 78 + 10 U.
    auto strokes = [](int from, int to, int top = 78, int bottom = 88) {
        Pixels p;
        for (int c = from; c <= to; ++c) p.merge(Column(c, top, bottom));
        return p;
    };
    EXPECT_EQ(area(0x20, "1", "-1", "1"), strokes(68, 88));
    EXPECT_EQ(area(0x20, "1", "-100", "1"), strokes(1, 88));
    EXPECT_EQ(area(0x20, "1", "-1", "100"), strokes(68, 155));
    EXPECT_EQ(area(0x20, "1", "-100", "100"), strokes(1, 155));
    EXPECT_TRUE(area(0x20, "1", "20", "30").empty());
    // A lower bound only, an upper limit only, bounds in one column.
    EXPECT_EQ(area(0x10, "1", "-1", "0"), strokes(68, 155));
    EXPECT_EQ(area(0x00, "1", "1", "0"), strokes(1, 88));
    EXPECT_TRUE(area(0x00, "1", "-100", "0").empty());
    EXPECT_EQ(area(0x30, "1", "0", "0.05"), strokes(78, 78));
    // A curve above the area strokes from the top row; below, from the
    // bottom row.
    EXPECT_EQ(area(0x20, "100", "-1", "1"), strokes(68, 88, 0, 88));
    EXPECT_EQ(area(0x20, "-100", "-1", "1"), strokes(68, 88, 88, 176));
}

// The joins a connected sweep leaves out: across a singular point and across
// a jump of an integer part (the singular points from a stand-in solver).
// The y range of -100..100 (widened to the full height, 200/76 per row)
// keeps the points either side of a pole inside the area, where a join
// would stroke the rows between them; x steps of 0.1 from -7.65 miss 0.
TEST_F(GraphPlotTest, ConnectedCurvesAreNotJoinedAcrossPolesOrSteps) {
    SetViewVar(kGrfXMin, "-7.65");
    SetViewVar(kGrfXMax, "7.75");
    SetViewVar(kGrfYMin, "-100");
    SetViewVar(kGrfYMax, "100");
    // The pixels of two neighbouring columns within a band of rows.
    auto band = [&](int column, int top, int bottom) {
        int n = 0;
        const Pixels drawn = Graph();
        for (int c : {column, column + 1})
            for (int row = top; row <= bottom; ++row) n += int(drawn.count({c, row}));
        return n;
    };
    // 1/x: -20 at x = -0.05 (column 77, row 96) and 20 at 0.05 (column 78,
    // row 80); a join would fill the rows between, beyond the ends of the
    // joins to the outer neighbours.
    {
        const PoleSolver solver({"0"});
        Plot(3123, "1/x");
    }
    EXPECT_TRUE(Graph().count({77, 96}));
    EXPECT_TRUE(Graph().count({78, 80}));
    EXPECT_EQ(band(77, 86, 90), 0);
    // tan(x): 48.1 at x = 1.55 (column 93, row 70) and -12.6 at 1.65
    // (column 94, row 93) across pi/2; 12.6 at -1.65 (column 61, row 83)
    // and -48.1 at -1.55 (column 62, row 106) across -pi/2; joined elsewhere.
    {
        const PoleSolver solver({"1.5707963267949", "-1.5707963267949", "4.7123889803847",
                                 "-4.7123889803847"});
        Plot(3123, "tan(x)");
    }
    EXPECT_TRUE(Graph().count({93, 70}));
    EXPECT_TRUE(Graph().count({94, 93}));
    EXPECT_EQ(band(93, 80, 88), 0);
    EXPECT_EQ(band(61, 88, 97), 0);
    EXPECT_GT(Graph().size(), 155u);
}

// Each sweep asks the algebra for the function's graph count, poles and
// integer parts: none may stay in algebra memory, or replotting fails with 4
// after some hundreds of plots.
TEST_F(GraphPlotTest, ReplottingLeavesTheAlgebraMemoryAsItFoundIt) {
    GraphController& c = Prepared(GrfFormat::kConnect);
    for (const char* function : {"sin(x)", "x^2", "1/x"}) {
        GraphItem item(GrfGraphTypeToItemFlags(3123), Tokens(function).c_str(), 1, 0);
        ASSERT_EQ(c.PlotFunctionOfX(item, 0), 0) << function;
        const test::KernelUsage before = test::CurrentKernelUsage();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(c.PlotFunctionOfX(item, 0), 0) << function;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << function;
    }
}

// int(x), its integer part standing in for the algebra's: in the default
// view steps of ten columns and ten rows each, no risers between them.
TEST_F(GraphPlotTest, ConnectedStepsHaveNoRisers) {
    CasSetKindHandler(kKindIntPart, FloorOfNumber);
    Plot(3123, "int(x)");
    const auto steps = PerColumn();
    EXPECT_EQ(steps.size(), 155u);
    for (const auto& [column, rows] : steps) EXPECT_EQ(rows, 1) << column;
}

}  // namespace
}  // namespace tl
