// The chart pieces the plotting framework carries: pixel lengths through the
// view's canvas and the counted handle copy.
#include <memory>

#include "plot/views/graph_view.h"
#include "plot/views/sheet_chart_support.h"
#include "plot_screen_fixture.h"

namespace tl {
namespace {

using test::D;
using test::Num;

class SheetChartSupportTest : public test::PlotScreenTest {};

TEST_F(SheetChartSupportTest, PixelCountsBecomeWorldLengthsByTheCanvasScales) {
    auto* host = MakeHost(GuiRect(0, 0, 100, 50));
    auto* view = Make<GraphView>(host, GuiRect(0, 0, 100, 50), 0, std::uint32_t(0));
    // [-10, 10] on 100 x 50 pixels: 5 pixels a unit across, 2.5 down.
    const SheetChartWindow window(view, 4);
    EXPECT_EQ(D(window.PixelsToWorldX()), D("0.8"));
    EXPECT_EQ(D(window.PixelsToWorldY()), D("1.6"));
    EXPECT_EQ(D(SheetChartWindow(nullptr, 4).PixelsToWorldX()), D("0"));
}

TEST_F(SheetChartSupportTest, HandleCopyCountsTheSharedData) {
    struct Data : RefObject {
        RefObject* Clone() const override { return new Data(*this); }
    };
    SheetChartObject object;
    object.handle = RefHandle(new Data);
    RefObject* data = object.handle.Raw();
    EXPECT_EQ(data->RefCount(), 1);
    {
        const RefHandle copy = object.HandleCopy();
        EXPECT_EQ(copy.Raw(), data);
        EXPECT_EQ(data->RefCount(), 2);
    }
    EXPECT_EQ(data->RefCount(), 1);
}

}  // namespace
}  // namespace tl
