#include "plot/views/sheet_chart_support.h"

#include "plot/views/graph_view.h"

namespace tl {

namespace {

// n times the guarded reciprocal of the scale; 0 without a view.
BcdValue PixelsToWorld(const GraphView* view, std::int32_t n, bool alongX) {
    if (!view || !view->Canvas()) return BcdValue();
    const PlotCanvas& canvas = *view->Canvas();
    return BcdValMulByInt(n, BcdValReciprocal(alongX ? canvas.XScale() : canvas.YScale()));
}

}  // namespace

BcdValue SheetChartWindow::PixelsToWorldX() const {
    return PixelsToWorld(view_, pixels_, true);
}

BcdValue SheetChartWindow::PixelsToWorldY() const {
    return PixelsToWorld(view_, pixels_, false);
}

}  // namespace tl
