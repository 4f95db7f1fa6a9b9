// The background of the plot area: the axes with their ticks, the x axis's
// ticks for the edge row of the half-screen view, and the grid points.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/gui_bitmap.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "gui/gui_text_raster.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_busy.h"
#include "os/os_shared_functions.h"

namespace tl {

namespace {

// Thrown by a tick loop when the host asks for a break; caught at the end.
struct AxesBreak {};

void PollBreak() {
    if (HostPollBreak()) throw AxesBreak{};
}

// The smallest multiple of the scale not below the minimum.
BcdReal FirstTick(const BcdReal& min, const BcdReal& scale) {
    BcdReal k = num::Sub(GrfRealInt(0), num::Div(min, scale));
    BcdIntFloor(k);
    return num::Mul(num::Sub(GrfRealInt(0), k), scale);
}

// A tick of a logarithmic axis: its value and whether it starts a decade.
struct LogTick {
    BcdReal value;
    bool major;
};

// The ticks of a logarithmic axis whose view minimum is the logarithm min,
// from 10^min (two decimals, not below it) while mapped inside: by the
// current tick's own power of ten when the scale is positive, else by the
// next power (one tick per decade).
template <typename Map>
std::vector<LogTick> LogTicks(const BcdReal& min, const BcdReal& scale, bool poll, Map inside) {
    std::vector<LogTick> out;
    const BcdReal start = GrfPow10(min);
    if (!GrfIsFinite(start)) return out;
    BcdReal t = num::Mul(start, GrfRealInt(100));
    BcdRoundInt(t);
    t = num::Div(t, GrfRealInt(100));
    if (GrfIsZero(t)) {
        // Two decimals lose a minimum below 0.005 (every tick below 1 would
        // go): round to its leading digit, as two decimals do from 0.01 up.
        t = start;
        BcdRoundSignificant(t, 2);
    }
    if (GrfLess(t, start)) t = num::Add(t, GrfPow10(GrfRealInt(BcdGetExponent(t))));
    const int step = GrfIsPositive(scale) ? 0 : 1;
    for (;;) {
        if (poll) PollBreak();
        if (!GrfIsPositive(t) || !inside(t)) break;
        const int e = BcdGetExponent(t);
        const BcdReal decade = GrfPow10(GrfRealInt(e));
        out.push_back({t, GrfLess(t, num::Mul(decade, GrfRealInt(2)))});
        t = num::Add(t, GrfPow10(GrfRealInt(e + step)));
    }
    return out;
}

constexpr int kFlagGController = 23;
constexpr int kAxesNumber = 2;  // the axes setting that labels them
constexpr int kLabelFont = 24;
constexpr int kLabelHeight = 9;

// A rectangle of pixels, inclusive.
struct Box {
    int left, top, right, bottom;
    bool Meets(const Box& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

// Moves a label of the given width clear of the four arrow buttons the
// G-Controller shows at the middles of the label area's edges.
void AvoidArrowButtons(int& x, int& y, int width, const Box& area) {
    const int cx = (area.left + area.right) / 2 + 1;
    const int cy = (area.top + area.bottom) / 2;
    const Box up{cx - 6, area.top, cx + 6, area.top + 7};
    const Box down{cx - 6, area.bottom - 7, cx + 6, area.bottom};
    const Box left{area.left, cy - 6, area.left + 7, cy + 6};
    const Box right{area.right - 7, cy - 6, area.right, cy + 6};
    const Box label{x, y, x + width - 1, y + kLabelHeight - 1};
    if (label.Meets(up))
        x = up.right + 2;
    else if (label.Meets(down))
        x = down.left - 2 - width;
    else if (label.Meets(left))
        y = left.bottom + 2;
    else if (label.Meets(right))
        y = right.top - 11;
}

void SetEdgeBit(GuiBitmap* edge, int column) {
    if (!edge || !edge->data || column < 0 || column >= edge->width) return;
    edge->data[column / 8] |= std::uint8_t(0x80 >> (column & 7));
}

}  // namespace

std::string GraphController::FormatAxisLabel(const BcdReal& value) {
    char out[kBcdTextCapacity] = {};
    if (!GrfIsFinite(value)) {
        BcdToTextNormalZ(value, out);
        return out;
    }
    BcdReal whole = value;
    BcdIntPart(whole);
    if (GrfIsZero(whole)) {
        BcdReal rounded = value;
        BcdRoundSignificant(rounded, 3);  // keeps n - 1 digits
        BcdToTextNormalZ(rounded, out);
    } else if (GrfLess(num::Sub(GrfRealInt(0), GrfRealInt(1000)), whole) &&
               GrfLess(whole, GrfRealInt(1000))) {
        BcdToTextNormalZ(whole, out);
    } else {
        BcdToTextSciZ(whole, out, 1);
    }
    return out;
}

void GraphController::DrawAxisLabels() {
    if (OsGetSetupFlag(kFlagAxes) != kAxesNumber) return;
    GraphSubView* view = SubView();
    GuiBitmap* layer = view ? view->AxisLayer() : nullptr;
    if (!layer || !layer->data) return;
    std::fill_n(layer->data, GuiBitmapDataSize(*layer), 0);
    GrfViewBlock v;
    GrfReadViewVariables(v);
    Box area{PixLeft, 0, PixRight, 0};
    if (OwnerFullScreen()) {
        GrfFitViewToPlotHeight(v, (Format & GrfFormat::kYLog) != 0, false);
        area.bottom = GrfFullPlotHeight();
    } else {
        area.top = GraphSubView::HalfLayoutOffset();
        area.bottom = area.top + GrfHalfPlotHeight();
    }
    const int mid = (area.bottom - area.top) / 2 + area.top + 2;
    const int centre = PixRight / 2;
    const bool controller = OsGetSetupFlag(kFlagGController) == 1;

    std::vector<std::uint8_t*> rows;
    const GuiRaster target = GuiBitmapTarget(*layer, rows);
    const GuiClipBox clip{0, 0, layer->width - 1, layer->height - 1};
    auto draw = [&](const BcdReal& value, auto place, bool adjust) {
        const std::string text = FormatAxisLabel(value);
        const int width = GuiTextWidth(text.c_str(), 7);
        int x = 0;
        int y = 0;
        place(width, x, y);
        if (controller && adjust) AvoidArrowButtons(x, y, width, area);
        GuiRasterText(target, x, y, text.c_str(), GuiPen{1, 1, 0}, GuiGetFont(kLabelFont), -1,
                      clip);
    };
    draw(v[kGrfXMin], [&](int, int& x, int& y) { x = area.left, y = mid; }, true);
    draw(v[kGrfXMax], [&](int w, int& x, int& y) { x = area.right - w, y = mid - 13; }, true);
    const bool adjustYMin = (Owner && !Owner->GraphHasXReadout()) || StateWord2 != 0;
    draw(
        v[kGrfYMin],
        [&](int w, int& x, int& y) { x = std::max(centre - w - 2, int(area.left)), y = area.bottom - 8; },
        adjustYMin);
    draw(
        v[kGrfYMax],
        [&](int w, int& x, int& y) {
            x = centre + 6 + w > area.right ? area.right - w - 2 : centre + 6;
            y = area.top;
        },
        true);
}

int GraphController::DrawAxesAndGrid() {
    OsBusyBegin();
    GraphSubView* view = SubView();
    GuiBitmap* edge = view ? view->EdgeRow() : nullptr;
    if (edge && edge->data) std::fill_n(edge->data, GuiBitmapDataSize(*edge), 0);
    const std::uint16_t savedFlags = DrawFlags;
    DrawFlags |= GrfDrawFlag::kLayerOnly;

    const bool axes = (Format & GrfFormat::kAxes) != 0;
    const bool grid = (Format & GrfFormat::kGridPoints) != 0;
    const bool xLog = (Format & GrfFormat::kXLog) != 0;
    const bool yLog = (Format & GrfFormat::kYLog) != 0;
    const BcdReal& xscl = View[kGrfXScl];
    const BcdReal& yscl = View[kGrfYScl];
    const bool xTicksSparse = GrfLess(View[kGrfXDot], xscl);
    const bool yTicksSparse = GrfLess(View[kGrfYDot], yscl);

    // After a strip was scrolled in, ticks are only redrawn near that edge.
    auto inStrip = [&](int column) {
        if ((savedFlags & GrfDrawFlag::kStripLeft) == 0) return true;
        if (column == PixLeft || column == PixRight) return true;
        return (savedFlags & GrfDrawFlag::kStripRight) ? column >= PixRight - 10
                                                       : column <= PixLeft + 10;
    };
    // The columns of the x ticks and the rows of the y ticks, from the first
    // multiple of the scale while inside and new.
    auto xTickColumns = [&] {
        std::vector<int> out;
        if (!GrfIsPositive(xscl)) return out;
        for (BcdReal t = FirstTick(View[kGrfXMin], xscl);; t = num::Add(t, xscl)) {
            PollBreak();
            int column = 0;
            if (WorldXToPixel(column, t) != 0 || (!out.empty() && out.back() == column)) break;
            out.push_back(column);
        }
        return out;
    };
    auto yTickRows = [&] {
        std::vector<int> out;
        if (!GrfIsPositive(yscl)) return out;
        for (BcdReal t = FirstTick(View[kGrfYMin], yscl);; t = num::Add(t, yscl)) {
            PollBreak();
            int row = 0;
            if (WorldYToPixel(row, t) != 0) break;
            out.push_back(row);
            if (out.size() > 1 && out[out.size() - 2] == row) break;
        }
        return out;
    };

    // The columns (rows) of the logarithmic x (y) ticks, with their kind.
    auto xLogTicks = [&](bool poll) {
        std::vector<std::pair<int, bool>> out;
        int column = 0;
        for (const LogTick& t :
             LogTicks(View[kGrfXMin], xscl, poll,
                      [&](const BcdReal& x) { return WorldXToPixel(column, x) == 0; })) {
            WorldXToPixel(column, t.value);
            out.push_back({column, t.major});
        }
        return out;
    };
    auto yLogTicks = [&](bool poll) {
        std::vector<std::pair<int, bool>> out;
        int row = 0;
        for (const LogTick& t :
             LogTicks(View[kGrfYMin], yscl, poll,
                      [&](const BcdReal& y) { return WorldYToPixel(row, y) == 0; })) {
            WorldYToPixel(row, t.value);
            out.push_back({row, t.major});
        }
        return out;
    };

    try {
        // Decades solid, the steps between dotted (odd columns, odd rows).
        const std::int32_t phase = StylePhase;
        if (axes && yLog && GrfIsFinite(yscl)) {
            for (const auto& tick : yLogTicks(false)) {
                if (tick.second)
                    Pixels().DrawLineFrom(PixLeft, tick.first, PixRight, tick.first, 0);
                else
                    for (int c = PixLeft; c <= PixRight; ++c)
                        if (c % 2 != 0) Pixels().PlotPixel(c, tick.first);
            }
        }
        if (axes && xLog && GrfIsFinite(xscl)) {
            for (const auto& tick : xLogTicks(false)) {
                if (tick.second)
                    Pixels().DrawLineFrom(tick.first, PixTop, tick.first, PixBottom, 0);
                else
                    for (int r = PixTop; r <= PixBottom; ++r)
                        if (r % 2 != 0) Pixels().PlotPixel(tick.first, r);
            }
        }
        StylePhase = phase;

        if (axes) {
            int tickRow = PixTop;
            if (!yLog) {
                int row = 0;
                const int code = WorldYToPixel(row, GrfRealInt(0));
                std::int32_t position = GraphSubView::kEdgeNone;
                const int band = GraphSubView::HalfLayoutOffset();
                if (code == 0) {
                    Pixels().DrawLineFrom(PixLeft, row, PixRight, row, 0);
                    tickRow = row == PixTop ? PixTop + 1 : row - 1;
                    if (row == PixTop + band)
                        position = GraphSubView::kEdgeBelowTop;
                    else if (row < PixTop + band)
                        position = GraphSubView::kEdgeTop;
                    else if (row > PixBottom - band)
                        position = GraphSubView::kEdgeBottom;
                } else if (code & GrfOutCode::kAbove) {
                    tickRow = PixTop;
                    position = GraphSubView::kEdgeTop;
                } else if (code & GrfOutCode::kBelow) {
                    tickRow = PixBottom;
                    position = GraphSubView::kEdgeBottom;
                }
                if (view) view->SetEdgePosition(position);
            }
            int tickColumn = PixLeft;
            if (!xLog) {
                int column = 0;
                const int code = WorldXToPixel(column, GrfRealInt(0));
                if (code == 0) {
                    Pixels().DrawLineFrom(column, PixTop, column, PixBottom, 0);
                    tickColumn = column == PixRight ? column - 1 : column + 1;
                } else if (code & GrfOutCode::kRight) {
                    tickColumn = PixRight;
                }
            }
            if (!yLog && !GrfIsZero(xscl)) {
                if (xTicksSparse) {
                    for (int column : xTickColumns()) {
                        if (!inStrip(column)) continue;
                        SetEdgeBit(edge, column);
                        Pixels().PlotPixel(column, tickRow);
                    }
                } else {
                    for (int c = PixLeft; c <= PixRight; ++c) SetEdgeBit(edge, c);
                    Pixels().DrawLineFrom(PixLeft, tickRow, PixRight, tickRow, 0);
                }
            }
            if (!xLog && !GrfIsZero(yscl) && inStrip(tickColumn)) {
                if (yTicksSparse) {
                    const std::vector<int> rows = yTickRows();
                    for (std::size_t i = 0; i < rows.size(); ++i) {
                        if (i > 0 && rows[i] == rows[i - 1]) {
                            Pixels().DrawLineFrom(tickColumn, PixTop, tickColumn, rows[i], 0);
                            break;
                        }
                        Pixels().PlotPixel(tickColumn, rows[i]);
                    }
                } else {
                    Pixels().DrawLineFrom(tickColumn, PixTop, tickColumn, PixBottom, 0);
                }
            }
        }

        DrawAxisLabels();

        if (grid && !xLog && !yLog && !GrfIsZero(xscl) && !GrfIsZero(yscl)) {
            if (xTicksSparse) {
                const std::vector<int> rows = yTicksSparse ? yTickRows() : std::vector<int>{};
                for (int column : xTickColumns()) {
                    if (!inStrip(column)) continue;
                    if (!yTicksSparse) {
                        Pixels().DrawLineFrom(column, PixTop, column, PixBottom, 0);
                        continue;
                    }
                    for (int row : rows) {
                        PollBreak();
                        Pixels().PlotPixel(column, row);
                    }
                }
            } else if (yTicksSparse) {
                for (int row : yTickRows()) Pixels().DrawLineFrom(PixLeft, row, PixRight, row, 0);
            } else {
                Pixels().DrawBox(PixLeft, PixTop, PixRight, PixBottom, true);
            }
        } else if (grid && !axes && xLog && !yLog && !GrfIsZero(yscl)) {
            const std::vector<int> rows = yTicksSparse ? yTickRows() : std::vector<int>{};
            for (const auto& tick : xLogTicks(true)) {
                if (!inStrip(tick.first)) continue;
                if (!yTicksSparse) {
                    Pixels().DrawLineFrom(tick.first, PixTop, tick.first, PixBottom, 0);
                    continue;
                }
                for (int row : rows) Pixels().PlotPixel(tick.first, row);
            }
        } else if (grid && !axes && yLog && !xLog && !GrfIsZero(xscl)) {
            const std::vector<int> columns = xTicksSparse ? xTickColumns() : std::vector<int>{};
            for (const auto& tick : yLogTicks(true)) {
                if (!xTicksSparse) {
                    Pixels().DrawLineFrom(PixLeft, tick.first, PixRight, tick.first, 0);
                    continue;
                }
                for (int column : columns)
                    if (inStrip(column)) Pixels().PlotPixel(column, tick.first);
            }
        } else if (grid && !axes && xLog && yLog) {
            const auto rows = yLogTicks(true);
            for (const auto& tick : xLogTicks(true)) {
                if (!inStrip(tick.first)) continue;
                for (const auto& row : rows) Pixels().PlotPixel(tick.first, row.first);
            }
        }
    } catch (const AxesBreak&) {
        DrawFlags = savedFlags;
        StateWord = 0;
        return 1;
    }
    DrawFlags = savedFlags;
    StateWord = 1;
    return 0;
}

}  // namespace tl
