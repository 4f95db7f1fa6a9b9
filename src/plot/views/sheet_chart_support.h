// The few parts of the Spreadsheet's chart classes that the plotting
// framework carries: the chart's stored box, a chart data object's handle,
// the chart tools' starting state and the chart window's pixel lengths. The
// Spreadsheet derives the rest of those classes from these.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/ref_counted.h"
#include "gui/gui_tool.h"
#include "numbers/bcd_value.h"
#include "plot/view_box.h"
#include "plot/views/plot_axes.h"

namespace tl {

class GraphView;

// The box a chart keeps, with the word stored beside it.
struct SheetChartStoredBox {
    ViewBox box;
    std::uint32_t word = 0;
};

// The base of the chart plot objects.
class SheetChart : public PlotAxes {
public:
    void CopyStoredBox(SheetChartStoredBox& out) const { out = stored_; }

protected:
    SheetChartStoredBox stored_;
};

// A chart's data object: its data travel behind a counted handle.
struct SheetChartObject {
    RefHandle handle;

    // A counted copy of the handle.
    RefHandle HandleCopy() const { return handle; }
};

// The base of the chart window's pen tools: a rectangle, a point and a flag,
// all cleared.
class SheetChartTool : public GuiTool {
public:
    explicit SheetChartTool(GuiToolView* owner) : GuiTool(owner) {}

protected:
    GuiRect rect_;
    GuiPoint point_;
    std::uint8_t flag_ = 0;
};

// A chart tool that carries a 16-bit value and two flags.
class SheetChartValueTool : public GuiTool {
public:
    SheetChartValueTool(GuiToolView* window, std::uint16_t value)
        : GuiTool(window), value_(value) {}

    std::uint16_t Value() const { return value_; }

protected:
    std::uint16_t value_;
    std::uint8_t flag1_ = 0;
    std::uint8_t flag2_ = 0;
};

// The chart window's view and a length in pixels.
class SheetChartWindow {
public:
    SheetChartWindow(GraphView* view, std::int32_t pixels) : view_(view), pixels_(pixels) {}

    // The world lengths of the window's pixel count along x and along y, by
    // the scales of its view's canvas.
    BcdValue PixelsToWorldX() const;
    BcdValue PixelsToWorldY() const;

protected:
    GraphView* view_;
    std::int32_t pixels_;
};

}  // namespace tl
