// The column sweep of functions of x: joined curves, points alone when
// unconnected, inequalities with their shading and dashed strict boundary.
#include <gtest/gtest.h>

#include <map>

#include "apps/graph/controller/grf_item.h"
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

}  // namespace
}  // namespace tl
