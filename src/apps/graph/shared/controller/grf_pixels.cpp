// The controller's pixel drawing: the pixel primitive on the sub-view's
// layers, lines in the ten styles, the joining of consecutive plot points at
// the border of the plot area, inequality shading strokes, marks, the cursor
// cross and boxes.
#include "apps/graph/shared/controller/grf_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/window/graph_sub_view.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "base/gui_bitmap.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr int kLayerRowBytes = 20;

bool LayerBit(const GuiBitmap* layer, int column, int row) {
    if (!layer || !layer->data || column < 0 || row < 0 || column >= layer->width ||
        row >= layer->height)
        return false;
    const std::size_t at = std::size_t(row) * ((layer->width + 7u) / 8u) + std::size_t(column / 8);
    return (layer->data[at] & (0x80 >> (column & 7))) != 0;
}

// Keeps the pen and layer of the caller across a shading stroke.
class PenScope {
public:
    explicit PenScope(GraphController& c) : c_(c), pen_(c.PenColour), layer_(c.LayerSelect) {}
    ~PenScope() {
        c_.PenColour = pen_;
        c_.LayerSelect = layer_;
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    GraphController& c_;
    std::uint8_t pen_;
    std::int32_t layer_;
};

// Begin/end drawing on the screen for the sub-view around a group of pixels.
class DrawScope {
public:
    explicit DrawScope(GraphSubView* view) : screen_(view ? GuiGetScreen() : nullptr) {
        if (screen_) screen_->BeginDraw(view);
    }
    ~DrawScope() {
        if (screen_) screen_->EndDraw();
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    GuiScreen* screen_;
};

}  // namespace

GraphSubView* GraphController::SubView() const {
    return Owner ? Owner->GraphView() : nullptr;
}

void GrfPixels::PlotPixel(int column, int row) {
    if (column < c_.PixLeft || column > c_.PixRight || row < c_.PixTop || row > c_.PixBottom)
        return;
    GraphSubView* view = c_.SubView();
    if (!view) return;
    GuiBitmap* layer =
        c_.LayerSelect != 0 && view->Overlay() ? view->Overlay() : view->GraphLayer();
    if (!layer || !layer->data || column >= layer->width || row >= layer->height) return;
    const int rowBytes = int((layer->width + 7u) / 8u);
    static_assert(kLayerRowBytes == (156 + 7) / 8);
    std::uint8_t& byte =
        layer->data[std::size_t(row) * std::size_t(rowBytes) + std::size_t(column / 8)];
    const std::uint8_t bit = std::uint8_t(0x80 >> (column & 7));
    if (c_.PenColour)
        byte |= bit;
    else
        byte &= std::uint8_t(~bit);
    if (c_.DrawFlags & GrfDrawFlag::kLayerOnly) return;
    const bool on =
        LayerBit(view->GraphLayer(), column, row) || LayerBit(view->Overlay(), column, row);
    view->ShowPixel(column, c_.OwnerFullScreen() ? row : row - GraphSubView::HalfLayoutOffset(),
                    on);
}

void GrfPixels::DrawLine(int c0, int r0, int c1, int r1, int style) {
    if (style == 9) return;
    DrawScope scope(c_.SubView());
    const int dc = std::abs(c1 - c0);
    const int dr = std::abs(r1 - r0);
    const int sc = c1 >= c0 ? 1 : -1;
    const int sr = r1 >= r0 ? 1 : -1;
    const bool columnMajor = dc >= dr;
    const int major = columnMajor ? dc : dr;
    const int minor = columnMajor ? dr : dc;
    int c = c0;
    int r = r0;
    int error = major;
    for (int step = 0; step < major; ++step) {
        if (columnMajor)
            c += sc;
        else
            r += sr;
        error -= 2 * minor;
        if (error < 0) {
            if (columnMajor)
                r += sr;
            else
                c += sc;
            error += 2 * major;
        }
        const bool q = (c + r) % 4 == 0;
        const bool broken = c_.ShadeState == 0 || q;
        switch (style) {
            case 1:
                for (int y = r - 1; y <= r; ++y)
                    for (int x = c - 1; x <= c; ++x) PlotPixel(x, y);
                break;
            case 2:
                if (c_.StylePhase % 3 == 0 && broken)
                    for (int y = r - 1; y <= r; ++y)
                        for (int x = c - 1; x <= c; ++x) PlotPixel(x, y);
                break;
            case 3:
                if (c_.StylePhase % 2 != 0 && broken)
                    for (int y = r - 1; y <= r + 1; ++y)
                        for (int x = c - 1; x <= c + 1; ++x)
                            if (x != c || y != r) PlotPixel(x, y);
                break;
            case 4:
                for (int y = r - 1; y <= r + 1; ++y)
                    for (int x = c - 1; x <= c + 1; ++x)
                        if ((x + y) % 2 != 0) PlotPixel(x, y);
                break;
            case 5:
                if (c_.StylePhase % 2 != 0 && broken) PlotPixel(c, r);
                break;
            case 6:
                if (r % 2 != 0) PlotPixel(c, r);
                break;
            case 7:
                if (c % 2 != 0) PlotPixel(c, r);
                break;
            case 8:
                for (int y = r - 1; y <= r + 1; ++y)
                    for (int x = c - 1; x <= c + 1; ++x) PlotPixel(x, y);
                break;
            default:
                PlotPixel(c, r);
                break;
        }
        if (style != 0) ++c_.StylePhase;
    }
}

void GrfPixels::DrawLineFrom(int c0, int r0, int c1, int r1, int style) {
    PlotPixel(c0, r0);
    DrawLine(c0, r0, c1, r1, style);
}

void GrfPixels::ConnectToPrevious(int m, int style) {
    JoinToPrevious(m, style, false);
}

void GrfPixels::ConnectToPreviousX(int m, int style) {
    JoinToPrevious(m, style, true);
}

void GrfPixels::JoinToPrevious(int m, int style, bool ofY) {
    if (m < 1 || m >= GraphController::kPointCount) return;
    const GrfPlotPoint cur = c_.PointBuf[0];
    const GrfPlotPoint prev = c_.PointBuf[m];
    // The two edges a point may lie beyond, with their out codes: the top
    // and bottom for a function of x, the right and left for one of y.
    const int beyond[2] = {ofY ? GrfOutCode::kRight : GrfOutCode::kAbove,
                           ofY ? GrfOutCode::kLeft : GrfOutCode::kBelow};
    const int edge[2] = {ofY ? c_.PixRight : c_.PixTop, ofY ? c_.PixLeft : c_.PixBottom};
    const int notANumber = ofY ? GrfOutCode::kXNotNumber : GrfOutCode::kYNotNumber;
    // The point on the edge in line with p: its column, or its row.
    auto edgeColumn = [&](const GrfPlotPoint& p, int e) { return ofY ? e : p.Column; };
    auto edgeRow = [&](const GrfPlotPoint& p, int e) { return ofY ? p.Row : e; };
    const std::int32_t shade = std::exchange(c_.ShadeState, 0);
    if (cur.Code == 0) {
        if (prev.Code == 0) {
            DrawLine(prev.Column, prev.Row, cur.Column, cur.Row, style);
        } else if (prev.Code == notANumber) {
            DrawLineFrom(cur.Column, cur.Row, cur.Column, cur.Row, style);
        } else {
            for (int i = 0; i < 2; ++i)
                if (prev.Code == beyond[i])
                    DrawLineFrom(edgeColumn(cur, edge[i]), edgeRow(cur, edge[i]), cur.Column,
                                 cur.Row, style);
        }
    } else if (prev.Code == 0) {
        for (int i = 0; i < 2; ++i)
            if (cur.Code == beyond[i])
                DrawLine(prev.Column, prev.Row, edgeColumn(prev, edge[i]), edgeRow(prev, edge[i]),
                         style);
    }
    c_.ShadeState = shade;
}

namespace {

// One shading stroke along a column or a row. `side` is the edge on the
// inequality's side of its curve, `other` the opposite edge; the codes say
// when the curve lies beyond the other edge (the whole line shaded) or
// beyond the side edge (the whole line cleared).
struct ShadeLine {
    int side;
    int other;
    int position;
    int shadeWhole;
    int clearWhole;
    int notANumber;
};

template <typename Stroke>
void Shade(std::int32_t state, std::uint8_t& pen, const ShadeLine& l, int code, int style,
           Stroke stroke) {
    if (state == 1) {
        pen = 1;
        if (code == 0)
            stroke(l.side, l.position, style);
        else if (code == l.shadeWhole)
            stroke(l.side, l.other, style);
    } else if (state == 2) {
        // The later inequality of an intersection clears what lies outside
        // its own region.
        pen = 0;
        if (code == 0)
            stroke(l.position, l.other, 0);
        else if (code == l.clearWhole || code == l.notANumber)
            stroke(l.side, l.other, 0);
    }
}

}  // namespace

void GrfPixels::ShadeColumn(int column, int row, int code, const GraphItem& item) {
    PenScope keep(c_);
    c_.LayerSelect = 1;
    const bool greater = (item.Flags & GrfItemFlag::kGreater) != 0;
    const ShadeLine line =
        greater ? ShadeLine{c_.PixTop,          c_.PixBottom,       row,
                            GrfOutCode::kBelow, GrfOutCode::kAbove, GrfOutCode::kYNotNumber}
                : ShadeLine{c_.PixBottom,       c_.PixTop,          row,
                            GrfOutCode::kAbove, GrfOutCode::kBelow, GrfOutCode::kYNotNumber};
    Shade(c_.ShadeState, c_.PenColour, line, code, item.LineStyle,
          [&](int from, int to, int style) { DrawLineFrom(column, from, column, to, style); });
}

void GrfPixels::ShadeRow(int column, int row, int code, const GraphItem& item) {
    PenScope keep(c_);
    c_.LayerSelect = 1;
    const bool greater = (item.Flags & GrfItemFlag::kGreater) != 0;
    const ShadeLine line =
        greater ? ShadeLine{c_.PixRight,       c_.PixLeft,         column,
                            GrfOutCode::kLeft, GrfOutCode::kRight, GrfOutCode::kXNotNumber}
                : ShadeLine{c_.PixLeft,         c_.PixRight,       column,
                            GrfOutCode::kRight, GrfOutCode::kLeft, GrfOutCode::kXNotNumber};
    Shade(c_.ShadeState, c_.PenColour, line, code, item.LineStyle,
          [&](int from, int to, int style) { DrawLineFrom(from, row, to, row, style); });
}

void GrfPixels::PrepareAreaShading(GraphItem& item) const {
    using namespace GrfAreaState;
    const BcdReal& low = item.ShadeLower;
    const BcdReal& high = item.ShadeUpper;
    const BcdReal xmin = c_.PixelToWorldX(c_.PixLeft);
    const BcdReal xmax = c_.PixelToWorldX(c_.PixRight);
    switch (item.Flags & GrfItemFlag::kAreaBounds) {
        case 0x10:
            item.ShadeState = GrfLess(low, xmin) ? kToLast : GrfGreater(low, xmax) ? kFinished : kWaiting;
            break;
        case 0x20:
        case 0x30:
            if (GrfLess(high, xmin) || GrfGreater(low, xmax))
                item.ShadeState = kFinished;
            else if (GrfLess(low, xmin))
                item.ShadeState = GrfGreater(high, xmax) ? kToLast : kUntilEnd;
            else
                item.ShadeState = kWaiting;
            break;
        default:
            item.ShadeState = GrfLess(low, xmin) ? kFinished : GrfGreater(low, xmax) ? kToLast : kUntilEnd;
            break;
    }
}

void GrfPixels::AreaShadeColumn(int column, int row, int code, GraphItem& item) {
    using namespace GrfAreaState;
    const int bounds = item.Flags & GrfItemFlag::kAreaBounds;
    int lowColumn = 0;
    int highColumn = 0;
    const int lowCode = c_.WorldXToPixel(lowColumn, item.ShadeLower);
    const bool atLow = lowCode == 0 && lowColumn == column;
    int highCode = c_.WorldXToPixel(highColumn, item.ShadeUpper);
    // Bounds closer than two columns share the lower bound's column.
    if (bounds == 0x30 && GrfLess(num::Sub(item.ShadeUpper, item.ShadeLower),
                                  num::Mul(GrfRealInt(2), c_.View[kGrfXDot]))) {
        highColumn = lowColumn;
        highCode = 0;
    }
    const bool atHigh = highCode == 0 && highColumn == column;
    bool last = false;
    if (item.ShadeState == kWaiting && atLow) {
        if (bounds == 0x10)
            item.ShadeState = kToLast;
        else if (bounds != 0)
            item.ShadeState = (highCode & GrfOutCode::kRight) ? kToLast : kUntilEnd;
    }
    if (item.ShadeState == kUntilEnd) {
        if (bounds == 0 && lowCode == 0 && column > lowColumn) {
            // The upper limit's column was the last one shaded.
            item.ShadeState = kFinished;
            return;
        }
        last = bounds != 0 && atHigh;
    }
    if (item.ShadeState != kUntilEnd && item.ShadeState != kToLast) return;

    int axis = 0;
    const int axisCode = c_.WorldYToPixel(axis, GrfRealInt(0));
    const bool axisAbove = axisCode == GrfOutCode::kAbove;
    const bool axisBelow = axisCode == GrfOutCode::kBelow;
    int from = -1;
    int to = -1;
    if (code == 0) {
        from = row;
        to = axisCode == 0 ? axis : axisAbove ? c_.PixTop : axisBelow ? c_.PixBottom : -1;
    } else if (code == GrfOutCode::kAbove && axisCode == 0) {
        from = c_.PixTop, to = axis;
    } else if (code == GrfOutCode::kAbove && axisBelow) {
        from = c_.PixTop, to = c_.PixBottom;
    } else if (code == GrfOutCode::kBelow && axisCode == 0) {
        from = c_.PixBottom, to = axis;
    } else if (code == GrfOutCode::kBelow && axisAbove) {
        from = c_.PixBottom, to = c_.PixTop;
    }
    if (from >= 0 && to >= 0) {
        PenScope keep(c_);
        c_.LayerSelect = 1;
        DrawLineFrom(column, from, column, to, 0);
    }
    if (last) item.ShadeState = kFinished;
}

void GrfPixels::DrawMark(int column, int row, int type) {
    static constexpr std::uint8_t kSquare[5] = {31, 17, 17, 17, 31};
    static constexpr std::uint8_t kCross[5] = {17, 10, 4, 10, 17};
    static constexpr std::uint8_t kDot[5] = {0, 14, 14, 14, 0};
    static constexpr std::uint8_t kSmallSquare[5] = {0, 14, 10, 14, 0};
    const std::uint8_t* pattern = type == 1   ? kSquare
                                  : type == 2 ? kCross
                                  : type == 3 ? kDot
                                  : type == 5 ? kSmallSquare
                                              : nullptr;
    if (!pattern) {
        PlotPixel(column, row);
        return;
    }
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 5; ++b)
            if (pattern[i] & (1 << b)) PlotPixel(column + 2 - b, row - 2 + i);
}

void GrfPixels::DrawCursorCross(int column, int row) {
    GraphSubView* view = c_.SubView();
    if (!view) return;
    view->RedrawNow();
    GuiScreen* screen = GuiGetScreen();
    if (!screen) return;
    const GuiRect& f = view->Frame();
    const int c = f.left + column;
    const int r = f.top + (c_.OwnerFullScreen() ? row : row - GraphSubView::HalfLayoutOffset());
    screen->BeginDraw(view);
    screen->Invalidate(GuiRect(std::int16_t(c - 3), std::int16_t(r - 3), std::int16_t(c + 3),
                               std::int16_t(r + 3)));
    // The outer lines repeat set, set, clear; the inner ones are cleared.
    for (int i = 0; i <= 6; ++i) {
        const int colour = i % 3 == 2 ? 0 : 1;
        screen->PutPixelClipped(view, c - 3 + i, r - 1, colour, kGuiModeCopy);
        screen->PutPixelClipped(view, c - 1, r - 3 + i, colour, kGuiModeCopy);
    }
    for (int i = 0; i <= 4; ++i) {
        screen->PutPixelClipped(view, c + 2 - i, r, 0, kGuiModeCopy);
        screen->PutPixelClipped(view, c, r + 2 - i, 0, kGuiModeCopy);
    }
    screen->EndDraw();
}

void GrfPixels::DrawBox(int c0, int r0, int c1, int r1, bool filled) {
    if (filled) {
        const int from = std::min(c0, c1);
        const int to = std::max(c0, c1);
        for (int c = from; c <= to; ++c) DrawLineFrom(c, r0, c, r1, 0);
        return;
    }
    DrawLineFrom(c0, r0, c1, r0, 0);
    DrawLineFrom(c1, r0, c1, r1, 0);
    DrawLineFrom(c1, r1, c0, r1, 0);
    DrawLineFrom(c0, r1, c0, r0, 0);
}

namespace {

// The layer pixel (row from 0 in the plot area) set in the graph layer or
// the overlay: 1 or 0.
int LayerPixelSet(const GraphController& c, int column, int row) {
    const GraphSubView* view = c.SubView();
    if (!view) return -1;
    if (!c.OwnerFullScreen()) row += GraphSubView::HalfLayoutOffset();
    return LayerBit(view->GraphLayer(), column, row) || LayerBit(view->Overlay(), column, row)
               ? 1
               : 0;
}

}  // namespace

int GrfGraphPixelTest(const GraphController* c, int column, int row) {
    if (!c || !c->SubView()) return -1;
    if (row < c->PixTop + 1 || row > c->PixBottom + 1 || column < c->PixLeft ||
        column > c->PixRight)
        return -2;
    return LayerPixelSet(*c, column, row - 1);
}

int GrfGraphPointTest(const GraphController* c, const BcdReal& x, const BcdReal& y) {
    if (!c || !c->SubView()) return -1;
    const BcdReal vx = (c->Format & GrfFormat::kXLog) ? GrfLog10(x) : x;
    const BcdReal vy = (c->Format & GrfFormat::kYLog) ? GrfLog10(y) : y;
    const GrfViewBlock& v = c->View;
    if (!GrfIsFinite(vx) || !GrfIsFinite(vy) || GrfLess(vx, v[kGrfXMin]) ||
        GrfGreater(vx, v[kGrfXMax]) || GrfLess(vy, v[kGrfYMin]) || GrfGreater(vy, v[kGrfYMax]))
        return -2;
    int column = 0;
    int row = 0;
    if (c->WorldXToPixel(column, x) != 0 || c->WorldYToPixel(row, y) != 0) return -2;
    return LayerPixelSet(*c, column, row);
}

}  // namespace tl
