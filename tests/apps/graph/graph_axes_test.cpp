// The background of the plot area: axes and their ticks, the doubled axis
// of ticks denser than pixels, grid points, the edge position of the x axis
// for the half-screen band, and a break during the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_records.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "gui/gui_text_raster.h"
#include "os/os_shared_functions.h"
#include "graph_layer_fixture.h"
#include "support/break_after_host.h"

namespace tl {
namespace {

class GraphAxesTest : public GraphLayerFixture {
protected:
    void SetUp() override { Build(true); }
    void TearDown() override { HostResetCurrent(); }
};

TEST_F(GraphAxesTest, TheDefaultViewHasItsAxesAtRow88AndColumn78WithTicksEveryTenPixels) {
    GraphController& c = Prepared(GrfFormat::kAxes);
    ASSERT_EQ(c.DrawAxesAndGrid(), 0);
    Pixels want = Row(88);
    want.merge(Column(78));
    for (int x = 8; x <= 148; x += 10) want.insert({x, 87});
    for (int y = 8; y <= 168; y += 10) want.insert({79, y});
    EXPECT_EQ(Graph(), want);
    EXPECT_EQ(c.StateWord, 1);
    EXPECT_EQ(c.DrawFlags, 0);
    // The edge row holds the x ticks; the axis lies inside the band.
    EXPECT_EQ(window.view->EdgeRow()->data[1], 0x80);  // column 8
    EXPECT_EQ(window.view->EdgePosition(), GraphSubView::kEdgeNone);
}

TEST_F(GraphAxesTest, ZeroScalesDrawNoTicksAndScalesUnderAPixelDoubleTheAxis) {
    SetViewVar(kGrfXScl, "0");
    GraphController& c = Prepared(GrfFormat::kAxes);
    c.DrawAxesAndGrid();
    Pixels want = Row(88);
    want.merge(Column(78));
    for (int y = 8; y <= 168; y += 10) want.insert({79, y});
    EXPECT_EQ(Graph(), want);

    SetViewVar(kGrfXScl, "0.01");
    SetViewVar(kGrfYScl, "0");
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    want = Row(88);
    want.merge(Row(87));
    want.merge(Column(78));
    EXPECT_EQ(Graph(), want);
    EXPECT_EQ(window.view->EdgeRow()->data[5], 0xFF);
}

TEST_F(GraphAxesTest, AxesOutsideTheViewPutTheirTicksAtTheEdges) {
    SetViewVar(kGrfXMin, "2");
    SetViewVar(kGrfXMax, "17.4");
    SetViewVar(kGrfYMin, "10");
    SetViewVar(kGrfYMax, "17.6");
    GraphController& c = Prepared(GrfFormat::kAxes);
    c.DrawAxesAndGrid();
    const Pixels drawn = Graph();
    EXPECT_EQ(window.view->EdgePosition(), GraphSubView::kEdgeBottom);
    // y = 0 lies below: x ticks on the bottom row; x = 0 left: y ticks on
    // the left column.
    EXPECT_TRUE(drawn.count({1, 176}));  // x = 2
    EXPECT_TRUE(drawn.count({11, 176}));
    EXPECT_FALSE(drawn.count({6, 176}));
    int leftTicks = 0;
    for (const auto& [x, y] : drawn) {
        EXPECT_TRUE(y == 176 || x == 1) << x << "," << y;
        leftTicks += x == 1 && y < 170;
    }
    EXPECT_GT(leftTicks, 10);
}

TEST_F(GraphAxesTest, GridPointsSitAtTheTickCrossingsAndFillTheAreaUnderAPixel) {
    GraphController& c = Prepared(GrfFormat::kGridPoints);
    c.DrawAxesAndGrid();
    Pixels want;
    for (int x = 8; x <= 148; x += 10)
        for (int y = 8; y <= 168; y += 10) want.insert({x, y});
    EXPECT_EQ(Graph(), want);

    SetViewVar(kGrfXScl, "0.01");
    SetViewVar(kGrfYScl, "0.01");
    Prepared(GrfFormat::kGridPoints | GrfFormat::kAxes).DrawAxesAndGrid();
    EXPECT_EQ(Graph().size(), 155u * 177u);
}

// The columns of the x values 1 to 1000 on a log axis spanning three decades
// over the 154 column steps from column 1.
int LogColumn(double x) {
    return 1 + int(std::lround(std::log10(x) * 154.0 / 3.0));
}

TEST_F(GraphAxesTest, LogAxesDrawDecadesSolidAndTheStepsBetweenDotted) {
    SetViewVar(kGrfXMin, "1");
    SetViewVar(kGrfXMax, "1000");
    GrfSetViewXLog(1);
    GraphController& c = Prepared(GrfFormat::kAxes | GrfFormat::kXLog);
    ASSERT_EQ(c.DrawAxesAndGrid(), 0);
    const Pixels drawn = Graph();
    std::set<int> solid;
    std::set<int> dotted;
    for (int x = 1; x <= 155; ++x) {
        int rows = 0;
        int odd = 0;
        for (int y = 0; y <= 176; ++y)
            if (drawn.count({x, y}) && y != 88 && y != 87) {
                ++rows;
                odd += y % 2;
            }
        if (rows == 175) solid.insert(x);
        if (rows > 0 && rows == odd && rows >= 86) dotted.insert(x);
    }
    std::set<int> wantSolid;
    std::set<int> wantDotted;
    for (double decade : {1.0, 10.0, 100.0}) {
        wantSolid.insert(LogColumn(decade));
        for (int k = 2; k <= 9; ++k) wantDotted.insert(LogColumn(k * decade));
    }
    wantSolid.insert(LogColumn(1000));
    EXPECT_EQ(solid, wantSolid);
    EXPECT_EQ(dotted, wantDotted);

    // A y axis of 1 to 1000 widened to the full height (10^-1.97 to
    // 10^4.97): ticks from 0.02, rows from a decimal reference; the y axis
    // stays at column 78, and there is no x axis.
    GrfSetViewXLog(0);
    SetViewVar(kGrfXMin, "-7.7");
    SetViewVar(kGrfXMax, "7.7");
    SetViewVar(kGrfYMin, "1");
    SetViewVar(kGrfYMax, "1000");
    GrfSetViewYLog(1);
    GraphController& y = Prepared(GrfFormat::kAxes | GrfFormat::kYLog);
    ASSERT_EQ(y.DrawAxesAndGrid(), 0);
    const Pixels drawnRows = Graph();
    solid.clear();
    dotted.clear();
    for (int r = 0; r <= 176; ++r) {
        int columns = 0;
        int odd = 0;
        for (int x = 1; x <= 155; ++x)
            if (x != 78 && drawnRows.count({x, r})) {
                ++columns;
                odd += x % 2;
            }
        if (columns == 154) solid.insert(r);
        if (columns > 0 && columns == odd) dotted.insert(r);
    }
    EXPECT_EQ(solid, (std::set<int>{25, 50, 75, 101, 126, 151}));  // 10^4 down to 0.1
    EXPECT_EQ(dotted, (std::set<int>{0,   2,   3,   5,   7,   9,   13,  17,  26,  27,  29,  30,
                                     32,  35,  38,  42,  51,  52,  54,  56,  58,  60,  63,  68,
                                     76,  78,  79,  81,  83,  85,  89,  93,  102, 103, 105, 106,
                                     108, 111, 114, 118, 127, 128, 130, 132, 134, 136, 139, 144,
                                     152, 154, 155, 157, 159, 161, 165, 169}));
}

TEST_F(GraphAxesTest, LogGridPointsFollowTheLogTicks) {
    SetViewVar(kGrfXMin, "1");
    SetViewVar(kGrfXMax, "1000");
    SetViewVar(kGrfYMin, "0.01");
    SetViewVar(kGrfYMax, "1");
    GrfSetViewXLog(1);
    GrfSetViewYLog(1);
    GraphController& c = Prepared(GrfFormat::kGridPoints | GrfFormat::kXLog | GrfFormat::kYLog);
    ASSERT_EQ(c.DrawAxesAndGrid(), 0);
    // Both axes logarithmic: a point at each pair of ticks. The y range
    // widens to 10^-3.32 .. 10^1.32; its ticks start at 0.0005 (the leading
    // digit, as two decimals would give 0) and end at 20: 43 rows, 28 columns.
    const Pixels drawn = Graph();
    EXPECT_EQ(drawn.size(), 28u * 43u);
    EXPECT_TRUE(drawn.count({1, 50}));     // (1, 1)
    EXPECT_TRUE(drawn.count({155, 126}));  // (1000, 0.01)
    EXPECT_TRUE(drawn.count({LogColumn(20), 50}));
    EXPECT_TRUE(drawn.count({1, 175}));  // 0.0005

    // x log only: points at the rows of the linear y ticks (-20 to 20 by 5
    // once -10..10 widens to the full height).
    GrfSetViewYLog(0);
    SetViewVar(kGrfYMin, "-10");
    SetViewVar(kGrfYMax, "10");
    SetViewVar(kGrfYScl, "5");
    Prepared(GrfFormat::kGridPoints | GrfFormat::kXLog).DrawAxesAndGrid();
    EXPECT_EQ(Graph().size(), 28u * 9u);
}

TEST_F(GraphAxesTest, AxisLabelsAreIntegersTwoDigitFractionsOrScientific) {
    // The scientific form's "times ten to the" characters.
    const std::string e = "\xEE\x03\xEC\xEA";
    struct Case {
        const char* value;
        std::string label;
    } const cases[] = {
        {"-7.7", "-7"}, {"0.35", "0.35"}, {"0.3456", "0.35"},       {"-0.0123", "-0.012"},
        {"7.7", "7"},   {"999.9", "999"}, {"12345", "1" + e + "4"}, {"-1000", "-1" + e + "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphController::FormatAxisLabel(Real(c.value)), c.label) << c.value;
}

// The axis-number layer as it should be with each text drawn in font 24 at
// its top-left corner.
struct Label {
    const char* text;
    int x;
    int y;
};

Pixels LabelPixels(const GuiBitmap& like, std::initializer_list<Label> labels) {
    GuiBitmap* b = GuiNewBitmap(like.width, like.height, 1, 0);
    std::vector<std::uint8_t*> rows;
    const GuiRaster target = GuiBitmapTarget(*b, rows);
    for (const Label& l : labels)
        GuiRasterText(target, l.x, l.y, l.text, GuiPen{1, 1, 0}, GuiGetFont(24), -1,
                      GuiClipBox{0, 0, b->width - 1, b->height - 1});
    Pixels out;
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            if (GuiRasterGetPixel(target, x, y)) out.insert({x, y});
    GuiBitmapDelete(b);
    return out;
}

int Width(const char* text) {
    return GuiTextWidth(text, 7);
}

TEST_F(GraphAxesTest, AxisLabelsSitAtTheEdgesAndStepAsideForTheArrowButtons) {
    // Labels only with the axes set to "Number".
    OsSetSetupFlag(kFlagAxes, 1);
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    EXPECT_TRUE(Read(window.view->AxisLayer()).empty());

    // The default view at full height: y widened to -8.8 .. 8.8.
    OsSetSetupFlag(kFlagAxes, 2);
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    const GuiBitmap& layer = *window.view->AxisLayer();
    EXPECT_EQ(Read(&layer), LabelPixels(layer, {{"-7", 1, 90},
                                                {"7", 155 - Width("7"), 77},
                                                {"-8", 75 - Width("-8"), 168},
                                                {"8", 83, 0}}));

    // The arrows: up and down over columns 73..85, left and right over
    // rows 82..94. Each label steps aside from the one it meets.
    OsSetSetupFlag(23, 1);
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    EXPECT_EQ(Read(&layer), LabelPixels(layer, {{"-7", 1, 96},
                                                {"7", 155 - Width("7"), 71},
                                                {"-8", 71 - Width("-8"), 168},
                                                {"8", 87, 0}}));
}

TEST_F(GraphAxesTest, ABreakDuringTheGridStopsItAndClearsTheStateWord) {
    // The polls of a whole drawing, then a break a few polls before its end.
    test::BreakAfterHost counting(1000000);
    HostSetCurrent(&counting);
    ASSERT_EQ(Prepared(GrfFormat::kGridPoints | GrfFormat::kAxes).DrawAxesAndGrid(), 0);
    const std::size_t polls = counting.PollCount();
    test::BreakAfterHost host(polls - 5);
    HostSetCurrent(&host);
    GraphController& c = Prepared(GrfFormat::kGridPoints | GrfFormat::kAxes);
    EXPECT_EQ(c.DrawAxesAndGrid(), 1);
    EXPECT_EQ(c.StateWord, 0);
    EXPECT_EQ(c.DrawFlags, 0);
    const Pixels drawn = Graph();
    EXPECT_TRUE(drawn.count({78, 0}));  // the axes came before
    EXPECT_TRUE(drawn.count({8, 8}));
    EXPECT_TRUE(drawn.count({148, 168}));
    EXPECT_FALSE(drawn.count({148, 8}));  // the last grid point did not
    HostResetCurrent();
}

}  // namespace
}  // namespace tl
