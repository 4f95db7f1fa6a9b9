// Whole-screen goldens of the composed graph view: axes and grids, log
// axes, the function plots whose joins matter, inequalities and a box plot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "algebra/kernel/cas_dispatch.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "graph_cas_fakes.h"
#include "graph_layer_fixture.h"
#include "gui/gui_picture.h"
#include "gui/gui_widget_paint.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GraphGoldensTest : public GraphLayerFixture {
protected:
    void SetUp() override { Build(true); }

    void Function(GraphController& c, int type, const char* text) {
        GraphItem item(GrfGraphTypeToItemFlags(std::uint32_t(type)), Tokens(text).c_str(), 1, 0);
        EXPECT_EQ(c.PlotFunctionOfX(item, 0), 0) << text;
    }
    void Golden(const char* name) {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), name));
    }
};

TEST_F(GraphGoldensTest, Axes) {
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    Golden("graph_axes_default");
    // No x ticks with xscl 0.
    SetViewVar(kGrfXScl, "0");
    Prepared(GrfFormat::kAxes).DrawAxesAndGrid();
    Golden("graph_axes_no_x_ticks");
    // Both scales under a pixel with the grid: the whole area black.
    SetViewVar(kGrfXScl, "0.01");
    SetViewVar(kGrfYScl, "0.01");
    Prepared(GrfFormat::kAxes | GrfFormat::kGridPoints).DrawAxesAndGrid();
    Golden("graph_axes_dense_grid");
    // x-log from 1 to 1000 with the grid.
    SetViewVar(kGrfXScl, "1");
    SetViewVar(kGrfYScl, "1");
    SetViewVar(kGrfXMin, "1");
    SetViewVar(kGrfXMax, "1000");
    GrfSetViewXLog(1);
    Prepared(GrfFormat::kAxes | GrfFormat::kGridPoints | GrfFormat::kXLog).DrawAxesAndGrid();
    Golden("graph_axes_x_log");
    GrfSetViewXLog(0);
}

TEST_F(GraphGoldensTest, FunctionPlots) {
    struct Case {
        const char* name;
        int type;
        const char* text;
    } const cases[] = {
        {"graph_plot_tan", 3123, "tan(x)"},
        {"graph_plot_reciprocal", 3123, "1/x"},
        {"graph_plot_greater", 3127, "x/2"},
        {"graph_plot_greater_equal", 3131, "x/2"},
        {"graph_plot_less_equal", 3133, "x/2"},
    };
    for (const Case& k : cases) {
        GraphController& c = Prepared(GrfFormat::kConnect | GrfFormat::kAxes);
        c.DrawAxesAndGrid();
        Function(c, k.type, k.text);
        Golden(k.name);
    }
    CasSetKindHandler(kKindIntPart, FloorOfNumber);
    GraphController& c = Prepared(GrfFormat::kConnect | GrfFormat::kAxes);
    c.DrawAxesAndGrid();
    Function(c, 3123, "int(x)");
    Golden("graph_plot_int");
}

TEST_F(GraphGoldensTest, PolarRoseAndBoxPlot) {
    GraphController& c = Prepared(GrfFormat::kConnect | GrfFormat::kAxes);
    c.DrawAxesAndGrid();
    GraphItem rose(GrfGraphTypeToItemFlags(3125), Tokens("5*sin(3*\xED\x6E)").c_str(), 1, 0);
    ASSERT_EQ(c.PlotParametric(rose, 0), 0);
    auto data = std::make_unique<StatPlotData>();
    data->Type = 6;
    for (const char* v : {"-7", "-4", "-2", "0", "2", "4", "7"}) data->X.push_back(Real(v));
    data->XCount = 1;
    data->YCount = 1;
    const char* summary[5] = {"-7", "-2", "0", "2", "7"};
    for (int i = 0; i < 5; ++i) data->Summary[std::size_t(i)] = Real(summary[i]);
    GraphItem box(std::move(data));
    box.Aux1 = 100;
    ASSERT_EQ(c.DrawBoxPlot(box), 0);
    Golden("graph_plot_rose_and_box");
}

TEST_F(GraphGoldensTest, BackgroundPictureUnderTheAxes) {
    // A 60 x 40 picture of diagonal stripes stored as main\stripes.
    GuiPicture picture(60, 40);
    ASSERT_NE(picture.Bitmap(), nullptr);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x + y) % 8 < 2)
                picture.Bitmap()->data[y * 8 + x / 8] |= std::uint8_t(0x80 >> (x % 8));
    ASSERT_TRUE(GuiPictureToVariable(picture, "stripes", "main"));
    char folder[9] = "system";
    char name[9] = "StupPict";
    ASSERT_EQ(OsCreateList(folder, name, 12, 2, kMcsKindString), 0);
    const std::uint8_t main[12] = {'m', 'a', 'i', 'n'};
    const std::uint8_t stripes[12] = {'s', 't', 'r', 'i', 'p', 'e', 's'};
    ASSERT_EQ(OsSetListElement("system", "StupPict", 12, 0, kMcsKindString, main), 0);
    ASSERT_EQ(OsSetListElement("system", "StupPict", 12, 1, kMcsKindString, stripes), 0);

    // Off, or on without a chosen picture: the axes alone.
    OsSetSetupFlag(19, 0);
    OsSetSetupFlag(20, 1);
    EXPECT_EQ(Prepared(GrfFormat::kAxes).RedrawBackground(), 0);
    Golden("graph_axes_default");
    OsSetSetupFlag(19, 1);
    OsSetSetupFlag(20, 0);
    EXPECT_EQ(Prepared(GrfFormat::kAxes).RedrawBackground(), 0);
    Golden("graph_axes_default");

    OsSetSetupFlag(20, 1);
    EXPECT_EQ(Prepared(GrfFormat::kAxes).RedrawBackground(), 0);
    const Pixels drawn = Graph();
    EXPECT_TRUE(drawn.count({0, 0}));
    EXPECT_TRUE(drawn.count({7, 1}));
    EXPECT_FALSE(drawn.count({2, 0}));
    EXPECT_FALSE(drawn.count({60, 4}));  // beyond the picture's right edge
    Golden("graph_background_picture");

    // A name that is no picture draws nothing and says so.
    EXPECT_EQ(GrfDrawPictureVariable(*window.view->GraphLayer(), "main", "nothing", 0), 0);
    EXPECT_EQ(GrfDrawPictureVariable(*window.view->GraphLayer(), "system", "StupPict", 0), 0);
}

}  // namespace
}  // namespace tl
