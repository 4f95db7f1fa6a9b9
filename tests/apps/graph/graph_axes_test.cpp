// The background of the plot area: axes and their ticks, the doubled axis
// of ticks denser than pixels, grid points, the edge position of the x axis
// for the half-screen band, and a break during the grid.
#include <gtest/gtest.h>

#include "base/host_services.h"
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
