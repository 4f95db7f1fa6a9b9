// The view window and its mapping: reading and checking the variables, the
// adjusted block of the controller, world and pixel coordinates with their
// out-codes, the presets (against tests/data/graph_view_presets.txt, made by
// tools/gen_graph_view_presets.py with Python's decimal module), the fitting
// to the plot height and the stored current and previous views.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/mcs_vars.h"
#include "graph_fixture.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

BcdReal GrfAbs(BcdReal r) {
    BcdAbs(r);
    return r;
}

class FakeWindow : public GraphWindowLink {
public:
    bool GraphFullScreen() const override { return full; }
    std::uint16_t GraphSubViewMessage(GuiMessage&) override { return 0; }
    bool full = false;
};

class GraphViewTest : public GraphFixture {
protected:
    // The default view with the given variables changed.
    static void View(std::initializer_list<std::pair<int, const char*>> changes) {
        GrfResetViewWindow();
        for (const auto& c : changes) SetViewVar(c.first, c.second);
    }
    static std::string At(const GrfViewBlock& b, int i) { return Text(b[i]); }
};

TEST_F(GraphViewTest, TheDefaultViewMapsWorldAndPixelsBothWays) {
    GrfResetViewWindow();
    GraphController c(nullptr);
    EXPECT_EQ(c.StateWord, 1);
    EXPECT_EQ(c.PenColour, 1);
    EXPECT_EQ(At(c.View, kGrfXDot), "0.1");
    EXPECT_EQ(At(c.View, kGrfYDot), "0.1");
    EXPECT_EQ(c.PixLeft, 1);
    EXPECT_EQ(c.PixRight, 155);
    EXPECT_EQ(c.PixWidth, 154);
    EXPECT_EQ(c.PixTop, 0);
    EXPECT_EQ(c.PixBottom, 76);
    int column = -1, row = -1;
    EXPECT_EQ(c.WorldXToPixel(column, Real("0")), 0);
    EXPECT_EQ(column, 78);
    EXPECT_EQ(c.WorldYToPixel(row, Real("0")), 0);
    EXPECT_EQ(row, 38);
    EXPECT_EQ(Text(c.PixelToWorldX(1)), "-7.7");
    EXPECT_EQ(Text(c.PixelToWorldX(78)), "0");
    EXPECT_EQ(Text(c.PixelToWorldY(38)), "0");
    EXPECT_EQ(Text(c.PixelToWorldY(0)), "3.8");
    // A world point half a dot from a column rounds to the nearer one.
    EXPECT_EQ(c.WorldXToPixel(column, Real("0.149")), 0);
    EXPECT_EQ(column, 79);

    // The full height: 176 rows of the same dot about the same centre.
    GrfViewBlock full;
    ASSERT_EQ(c.PrepareView(full, true), 0);
    EXPECT_EQ(At(full, kGrfYMin), "-8.8");
    EXPECT_EQ(At(full, kGrfYMax), "8.8");
    EXPECT_EQ(At(full, kGrfYDot), "0.1");
    EXPECT_EQ(c.PixBottom, 176);
    EXPECT_EQ(c.PixHeight, 176);
}

TEST_F(GraphViewTest, OutCodesSayWhereAPointFallsWithoutOverflowing) {
    GrfResetViewWindow();
    SetViewVar(kGrfXMin, "-10");
    SetViewVar(kGrfXMax, "10");
    GraphController c(nullptr);
    struct Case {
        const char* x;
        int code;
    };
    for (const Case& k :
         {Case{"1E40", GrfOutCode::kRight}, Case{"-1E40", GrfOutCode::kLeft}, Case{"10", 0},
          Case{"10.2", GrfOutCode::kRight}, Case{"-10", 0}, Case{"-10.2", GrfOutCode::kLeft}}) {
        int column = 12345;
        EXPECT_EQ(c.WorldXToPixel(column, Real(k.x)), k.code) << k.x;
    }
    int column = 7;
    EXPECT_EQ(c.WorldXToPixel(column, Real("1E40")), GrfOutCode::kRight);
    EXPECT_EQ(column, 7);  // too large for a column: left as it was
    int row = 7;
    EXPECT_EQ(c.WorldYToPixel(row, Real("1E40")), GrfOutCode::kAbove);
    EXPECT_EQ(c.WorldYToPixel(row, Real("-1E40")), GrfOutCode::kBelow);
    EXPECT_EQ(c.WorldYToPixel(row, Real("3.9")), GrfOutCode::kAbove);
    EXPECT_EQ(row, -1);  // written although outside
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    EXPECT_EQ(c.WorldXToPixel(column, undefined), GrfOutCode::kXNotNumber);
    EXPECT_EQ(c.WorldYToPixel(row, undefined), GrfOutCode::kYNotNumber);

    // The wide forms give 100 pixels of room: x = 10 + 100 dots is the edge.
    const BcdReal dot = c.View[kGrfXDot];
    const BcdReal edge = num::Add(Real("10"), num::Mul(Real("100"), dot));
    EXPECT_EQ(c.WorldXToPixelWide(column, edge), 0);
    EXPECT_EQ(column, 255);
    EXPECT_EQ(c.WorldXToPixelWide(column, num::Add(edge, dot)), GrfOutCode::kRight);
    EXPECT_EQ(c.WorldXToPixel(column, edge), GrfOutCode::kRight);
    EXPECT_EQ(c.WorldYToPixelWide(row, Real("13.8")), 0);  // 100 rows above the top
    EXPECT_EQ(c.WorldYToPixelWide(row, Real("13.9")), GrfOutCode::kAbove);
}

TEST_F(GraphViewTest, ThePreparedViewFailsWithTheCodeOfTheFirstFault) {
    struct Case {
        std::initializer_list<std::pair<int, const char*>> vars;
        int xLog, yLog;
        int code;
    };
    const Case cases[] = {
        {{{kGrfXMin, "3"}, {kGrfXMax, "3"}}, 0, 0, 81},
        {{{kGrfXMin, "5"}, {kGrfXMax, "1"}}, 0, 0, 81},
        {{{kGrfYMin, "2"}, {kGrfYMax, "-2"}}, 0, 0, 81},

        {{{kGrfXScl, "-1"}}, 0, 0, 83},
        {{{kGrfYScl, "-1"}}, 0, 0, 83},
        {{{kGrfYMax, "1E998"}}, 0, 0, 84},
        {{{kGrfYMin, "-1E998"}}, 0, 0, 84},
        {{{kGrfTStep, "0"}}, 0, 0, 48},
        {{{kGrfXMin, "0"}, {kGrfXMax, "10"}}, 1, 0, 82},
        {{{kGrfYMin, "-1"}, {kGrfYMax, "10"}}, 0, 1, 82},
        // Not rejected: the negative scale of a log axis.
        {{{kGrfXMin, "1"}, {kGrfXMax, "1000"}, {kGrfXScl, "-1"}}, 1, 0, 0},
    };
    for (const Case& k : cases) {
        View(k.vars);
        GrfSetViewXLog(k.xLog);
        GrfSetViewYLog(k.yLog);
        GraphController c(nullptr);
        GrfViewBlock out;
        out[kGrfXMin] = Real("42");
        EXPECT_EQ(c.PrepareView(out, false), k.code) << k.vars.begin()->second;
        if (k.code != 0) EXPECT_EQ(At(out, kGrfXMin), "42");  // not written
    }
    // On the handheld's own arithmetic (the double-precision one loses
    // these ranges before the checks see them): a range so narrow that the
    // dot underflows to zero, bounds so large that a scale step is lost to
    // rounding, and an xmax of 1E998, which the read lets through.
    BcdSetBackend(kBcdBackendHandheld);
    struct Wide {
        const char *min, *max, *scale;
        int code;
    };
    for (const Wide& k :
         {Wide{"1E-998", "2E-998", "1", 84}, Wide{"1E15", "1.00000000000001E15", "10", 28},
          Wide{"1E15", "1.00000000000002E15", "10", 0}, Wide{"-7.7", "1E998", "1", 0}}) {
        View({{kGrfXMin, k.min}, {kGrfXMax, k.max}, {kGrfXScl, k.scale}});
        GrfViewBlock out;
        EXPECT_EQ(GraphController(nullptr).PrepareView(out, false), k.code) << k.min;
    }
    BcdSetBackend(kBcdBackendFallback);
    // A non-number read from a variable.
    GrfResetViewWindow();
    ASSERT_EQ(McsDeleteVar("system", "\xE4\x1F"), 0);
    GrfViewBlock out;
    EXPECT_EQ(GrfReadViewVariables(out), 48);
}

TEST_F(GraphViewTest, LogAxesAndTheParameterStepAreAdjusted) {
    View({{kGrfXMin, "1"},
          {kGrfXMax, "1000"},
          {kGrfYMin, "0.01"},
          {kGrfYMax, "1E30"},
          {kGrfTMin, "360"},
          {kGrfTMax, "0"},
          {kGrfTStep, "3"}});
    GrfSetViewXLog(1);
    GrfSetViewYLog(1);
    GraphController c(nullptr);
    EXPECT_EQ(c.Format & (GrfFormat::kXLog | GrfFormat::kYLog),
              GrfFormat::kXLog | GrfFormat::kYLog);
    EXPECT_EQ(At(c.View, kGrfXMin), "0");
    EXPECT_EQ(At(c.View, kGrfXMax), "3");
    EXPECT_EQ(At(c.View, kGrfXScl), "1");
    EXPECT_EQ(At(c.View, kGrfYMin), "-2");
    EXPECT_EQ(At(c.View, kGrfYMax), "30");
    EXPECT_EQ(At(c.View, kGrfYScl), "-1");  // 32 decades: no tick per decade
    EXPECT_EQ(At(c.View, kGrfTStep), "-3");
    int column = 0;
    EXPECT_EQ(c.WorldXToPixel(column, Real("10")), 0);
    EXPECT_EQ(column, 1 + 154 / 3);
    EXPECT_EQ(c.WorldXToPixel(column, Real("-1")), GrfOutCode::kXNotNumber);
    EXPECT_EQ(Text(c.PixelToWorldX(155)), "1000");

    // Written back in the user's form, scale and dot as stored.
    SetViewVar(kGrfXScl, "7");
    SetViewVar(kGrfXMin, "5");
    ASSERT_EQ(c.StoreView(c.View), 0);
    EXPECT_EQ(ViewVar(kGrfXMin), "1");
    EXPECT_EQ(ViewVar(kGrfXMax), "1000");
    EXPECT_EQ(ViewVar(kGrfXScl), "7");
    EXPECT_EQ(ViewVar(kGrfYMin), "0.01");
    EXPECT_EQ(ViewVar(kGrfTStep), "-3");

    // t step signs: made to point from tmin to tmax, kept when they do.
    struct Case {
        const char *min, *max, *step, *expected;
    };
    for (const Case& k : {Case{"0", "10", "-1", "1"}, Case{"0", "10", "1", "1"},
                          Case{"10", "0", "-1", "-1"}, Case{"5", "5", "-1", "-1"}}) {
        View({{kGrfTMin, k.min}, {kGrfTMax, k.max}, {kGrfTStep, k.step}});
        GrfSetViewXLog(0);
        GrfSetViewYLog(0);
        GrfViewBlock out;
        ASSERT_EQ(GraphController(nullptr).PrepareView(out, false), 0);
        EXPECT_EQ(At(out, kGrfTStep), k.expected) << k.min << " " << k.max;
    }
}

TEST_F(GraphViewTest, AFullScreenWindowPlotsOnTheFullHeightAndStoresTheHalfRange) {
    FakeWindow window;
    window.full = true;
    View({{kGrfYMin, "-1"}, {kGrfYMax, "6.6"}});
    GraphController c(&window);
    EXPECT_EQ(c.PixBottom, 176);
    EXPECT_EQ(At(c.View, kGrfYMin), "-6");
    EXPECT_EQ(At(c.View, kGrfYMax), "11.6");
    SetViewVar(kGrfYMin, "0");
    ASSERT_EQ(c.StoreView(c.View), 0);
    EXPECT_EQ(ViewVar(kGrfYMin), "-1");
    EXPECT_EQ(ViewVar(kGrfYMax), "6.6");
}

TEST_F(GraphViewTest, AControllerOnAnUnusableViewStartsFromQuickInitialize) {
    View({{kGrfXMin, "5"}, {kGrfXMax, "1"}});
    GraphController c(nullptr);
    for (int i = 0; i < kGrfViewValues; ++i) {
        const char* expected[] = {"-7.7",
                                  "7.7",
                                  "1",
                                  "0.1",
                                  "-3.8",
                                  "3.8",
                                  "1",
                                  "0.1",
                                  "0",
                                  "6.2831853071796",
                                  "0.05235987755983"};
        EXPECT_EQ(At(c.View, i), expected[i]) << i;
    }
    EXPECT_EQ(c.PixBottom, 76);
    GrfViewBlock current;
    ASSERT_EQ(GrfGetCurrentView(current), 0);
    EXPECT_EQ(At(current, kGrfXMin), "-7.7");
    // The variables are left for the user to mend.
    EXPECT_EQ(ViewVar(kGrfXMin), "5");
}

TEST_F(GraphViewTest, TheStoredViewsKeepTheirLogSettings) {
    GrfViewBlock none;
    EXPECT_EQ(GrfGetCurrentView(none), 1);
    EXPECT_EQ(GrfGetPreviousView(none), 1);
    GrfViewBlock b;
    GrfFillViewPreset(b, GrfPreset::kInitialize);
    b[kGrfXMin] = Real("10");
    b[kGrfXMax] = Real("1000");
    GrfSetViewXLog(1);
    GrfSetPreviousView(b);
    GrfSetCurrentView(b, true);              // the user's form: the log axis to logarithms
    EXPECT_EQ(GrfGetPreviousView(none), 1);  // a new current view drops the previous one
    GrfSetViewXLog(0);
    GrfViewBlock out;
    ASSERT_EQ(GrfGetCurrentView(out), 0);
    EXPECT_EQ(At(out, kGrfXMin), "1");
    EXPECT_EQ(At(out, kGrfXMax), "3");
    EXPECT_EQ(GrfGetViewXLog(), 1);
    GrfSetViewXLog(0);
    GrfSetPreviousView(b);
    GrfSetViewXLog(1);
    ASSERT_EQ(GrfGetPreviousView(out), 0);
    EXPECT_EQ(At(out, kGrfXMin), "10");
    EXPECT_EQ(GrfGetViewXLog(), 0);
    ASSERT_EQ(GrfGetCurrentView(out), 0);  // still there
}

TEST_F(GraphViewTest, ZoomedBlocksAreCheckedBeforeUse) {
    GrfResetViewWindow();
    GraphController c(nullptr);
    struct Case {
        int index;
        const char* value;
        int code;
    };
    const Case cases[] = {
        {kGrfXDot, "1E998", 84},  {kGrfTMax, "1E999", 84}, {kGrfXMax, "1E998", 84},
        {kGrfYMin, "-1E998", 84}, {kGrfXScl, "1E998", 84}, {kGrfXDot, "0", 81},
        {kGrfYDot, "-0.1", 81},   {kGrfTStep, "0", 81},    {kGrfYDot, "1E997", 0},
        {kGrfXMin, "-5", 0},
    };
    for (const Case& k : cases) {
        GrfViewBlock b = c.View;
        b[k.index] = Real(k.value);
        EXPECT_EQ(c.CheckViewBlock(b), k.code) << k.index << " " << k.value;
    }
    // A log axis takes its scale as it comes, but not bounds beyond 10^998.
    c.Format |= GrfFormat::kXLog;
    GrfViewBlock b = c.View;
    b[kGrfXScl] = Real("1E998");
    EXPECT_EQ(c.CheckViewBlock(b), 0);
    b[kGrfXMax] = Real("998");
    EXPECT_EQ(c.CheckViewBlock(b), 84);
}

TEST_F(GraphViewTest, PresetsMatchTheirDerivedTexts) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/graph_view_presets.txt");
    ASSERT_TRUE(in) << "tests/data/graph_view_presets.txt";
    const std::map<std::string, int> units = {{"degree", 0}, {"radian", 1}, {"grad", 2}};
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string command, unit, value;
        fields >> command >> unit;
        std::vector<std::string> texts;
        while (fields >> value) texts.push_back(value);
        for (const auto& [name, number] : units) {
            if (unit != "all" && unit != name) continue;
            SetAngle(number);
            GrfViewBlock b;
            const bool theta = command == "theta";
            if (theta)
                GrfFillThetaPreset(b);
            else
                GrfFillViewPreset(b, std::stoi(command));
            const int first = theta ? kGrfTMin : kGrfXMin;
            ASSERT_EQ(texts.size(), theta ? 3u : 8u) << line;
            for (std::size_t i = 0; i < texts.size(); ++i)
                EXPECT_TRUE(GrfSameBytes(b[first + int(i)], Real(texts[i].c_str())))
                    << command << " " << name << " value " << i << ": " << Text(b[first + int(i)])
                    << " against " << texts[i];
        }
        ++rows;
    }
    EXPECT_EQ(rows, 13);
    // Other commands leave the block alone.
    GrfViewBlock b;
    b[kGrfXMin] = Real("42");
    GrfFillViewPreset(b, 3052);
    EXPECT_EQ(At(b, kGrfXMin), "42");
}

TEST_F(GraphViewTest, ResettingTheViewWindowWritesQuickInitializeAndClearsTheLogs) {
    View({{kGrfXMin, "1"}, {kGrfTMax, "9"}});
    GrfSetViewXLog(1);
    GrfSetViewYLog(1);
    SetAngle(0);
    GrfResetViewWindow();
    EXPECT_EQ(ViewVar(kGrfXMin), "-7.7");
    EXPECT_EQ(ViewVar(kGrfYDot), "0.1");
    EXPECT_EQ(ViewVar(kGrfTMax), "360");
    EXPECT_EQ(GrfGetViewXLog(), 0);
    EXPECT_EQ(GrfGetViewYLog(), 0);
    BcdReal unit{};
    ASSERT_EQ(GrfReadCodeNumber(kGrfViewUnitCode, &unit), 0);
    EXPECT_EQ(Text(unit), "0");
}

TEST_F(GraphViewTest, FittingToThePlotHeightKeepsTheCentreAndTheRowHeight) {
    GrfViewBlock b;
    GrfFillViewPreset(b, GrfPreset::kSquare);  // -10..66, ydot 1
    GrfFitViewToPlotHeight(b, false, false);
    EXPECT_EQ(At(b, kGrfYMin), "-60");
    EXPECT_EQ(At(b, kGrfYMax), "116");
    GrfFitViewToPlotHeight(b, false, true);
    EXPECT_EQ(At(b, kGrfYMin), "-10");
    EXPECT_EQ(At(b, kGrfYMax), "66");
    // Log bounds are centred on their logarithms: 1..1000 over 76 rows
    // becomes 10^-(1.5 x 100/76 - 1.5).. over 176.
    b[kGrfYMin] = Real("1");
    b[kGrfYMax] = Real("10000");
    GrfFitViewToPlotHeight(b, true, false);
    GrfViewBlock logs = b;
    logs[kGrfYMin] = GrfLog10(b[kGrfYMin]);
    logs[kGrfYMax] = GrfLog10(b[kGrfYMax]);
    EXPECT_EQ(Text(num::Sub(logs[kGrfYMax], logs[kGrfYMin])).substr(0, 8), "9.263157");  // 4 x 176/76
    GrfFitViewToPlotHeight(b, true, true);
    EXPECT_TRUE(GrfLess(GrfAbs(num::Sub(b[kGrfYMin], Real("1"))), Real("1E-9")));
    EXPECT_TRUE(GrfLess(GrfAbs(num::Sub(b[kGrfYMax], Real("10000"))), Real("1E-5")));
    // Narrowing never leaves a bound the view check refuses.
    b[kGrfYMin] = Real("-1E999");
    b[kGrfYMax] = Real("9E999");
    b[kGrfYDot] = Real("1");
    GrfFitViewToPlotHeight(b, false, true);
    EXPECT_EQ(GrfCheckRealMagnitude(b[kGrfYMin]), 0);
    EXPECT_EQ(GrfCheckRealMagnitude(b[kGrfYMax]), 0);
    EXPECT_TRUE(GrfIsNegative(b[kGrfYMin]));
    EXPECT_TRUE(GrfIsPositive(b[kGrfYMax]));
}

TEST_F(GraphViewTest, TheFormatWordFollowsTheSettings) {
    for (int flag = 13; flag <= 25; ++flag) OsSetSetupFlag(flag, 0);
    EXPECT_EQ(GrfReadFormatBits(), GrfFormat::kConnect);
    struct Case {
        int flag;
        std::uint16_t bit;
    };
    for (const Case& k : {Case{22, GrfFormat::kDerivative}, Case{14, GrfFormat::kCoordinates},
                          Case{17, GrfFormat::kLabels}, Case{13, GrfFormat::kGraphFunction},
                          Case{21, GrfFormat::kSimulGraph}, Case{16, GrfFormat::kAxes},
                          Case{15, GrfFormat::kGridPoints}, Case{18, GrfFormat::kLeadingCursor}}) {
        OsSetSetupFlag(k.flag, 1);
        EXPECT_EQ(GrfReadFormatBits(), GrfFormat::kConnect | k.bit) << k.flag;
        OsSetSetupFlag(k.flag, 0);
    }
    OsSetSetupFlag(16, 2);
    EXPECT_EQ(GrfReadFormatBits() & GrfFormat::kAxes, GrfFormat::kAxes);
    OsSetSetupFlag(16, 0);
    OsSetSetupFlag(25, 1);
    GrfSetViewXLog(1);
    GrfSetViewYLog(-1);
    EXPECT_EQ(GrfReadFormatBits(), GrfFormat::kXLog | GrfFormat::kYLog);
}

}  // namespace
}  // namespace tl
