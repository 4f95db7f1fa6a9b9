#include "plot/views/plot_canvas.h"

#include "gui/gui_container.h"
#include "numbers/bcd_backend.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// Added before truncation, so that a pixel's world edges both land on it.
constexpr BcdReal kPixelBias{{0x04, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x00}, 0x0999};

// The rectangle's edge as a real.
BcdValue Edge(std::int16_t v) {
    return BcdValue::BcdValFromInt(v);
}

}  // namespace

PlotCanvas::PlotCanvas(GuiContainer* target, const ViewBox& box, int square) : target_(target) {
    SetViewBox(box, square);
}

// ---- mapping ----

GuiRect PlotCanvas::TargetRect() const {
    return target_ ? target_->Client() : GuiRect();
}

GuiPoint PlotCanvas::MapToPixel(const BcdPoint& p, bool biased) const {
    BcdValue x = (p.x - origin_.x) * xscale_;
    BcdValue y = BcdValNegate((p.y - origin_.y) * yscale_);
    if (biased) {
        x = x + PlotVal(kPixelBias);
        y = y + PlotVal(kPixelBias);
    }
    // Toward zero, held at the 16-bit limits (non-numbers count as above).
    return GuiPoint{x.BcdValToShortSaturated(), y.BcdValToShortSaturated()};
}

GuiPoint PlotCanvas::WorldToPixel(const BcdPoint& p) const {
    return MapToPixel(p, true);
}

GuiPoint PlotCanvas::WorldToPixelUnbiased(const BcdPoint& p) const {
    return MapToPixel(p, false);
}

BcdPoint PlotCanvas::PixelRealsToWorld(const BcdPoint& pixel) const {
    return BcdPoint(pixel.x / xscale_ + origin_.x, BcdValNegate(pixel.y) / yscale_ + origin_.y);
}

BcdPoint PlotCanvas::PixelToWorld(GuiPoint pixel) const {
    return PixelRealsToWorld(BcdPoint(Edge(pixel.x), Edge(pixel.y)));
}

GuiSegment PlotCanvas::SegmentToPixels(const BcdSegment& segment) const {
    const GuiPoint a = WorldToPixel(segment.start);
    const GuiPoint b = WorldToPixel(segment.end);
    GuiSegment s;
    s.x0 = a.x;
    s.y0 = a.y;
    s.x1 = b.x;
    s.y1 = b.y;
    return s;
}

BcdSegment PlotCanvas::PixelsToSegment(const GuiSegment& pixels) const {
    return BcdSegment(PixelToWorld(GuiPoint{pixels.x0, pixels.y0}),
                      PixelToWorld(GuiPoint{pixels.x1, pixels.y1}));
}

GuiRect PlotCanvas::BoxToPixelRect(const ViewBox& box) const {
    const GuiPoint a = WorldToPixel(box.TopLeft());
    const GuiPoint b = WorldToPixel(box.BottomRight());
    GuiRect r;
    r.SetNormalized(a.Packed(), b.Packed());
    return r;
}

ViewBox PlotCanvas::PixelRectToBox(const GuiRect& rect) const {
    ViewBox box;
    box.SetFromCorners(PixelToWorld(GuiPoint{rect.left, rect.bottom}),
                       PixelToWorld(GuiPoint{rect.right, rect.top}));
    return box;
}

ViewBox PlotCanvas::PixelBoxToWorld(const ViewBox& pixels) const {
    ViewBox box;
    box.SetFromCorners(PixelRealsToWorld(BcdPoint(pixels.xmin, pixels.ymin)),
                       PixelRealsToWorld(BcdPoint(pixels.xmax, pixels.ymax)));
    return box;
}

BcdValue PlotCanvas::GetYUnitsPerPixel() const {
    return BcdValReciprocal(yscale_);
}

// ---- view ----

void PlotCanvas::SetViewBox(const ViewBox& box, int square) {
    if (square != 0)
        SetViewBoxSquare(box);
    else
        SetViewBoxExact(box);
}

void PlotCanvas::Refit(int square) {
    const ViewBox own = box_;
    SetViewBox(own, square);
    ViewChanged();
}

void PlotCanvas::PlaceCornerAt(const BcdValue& xmin, const BcdValue& ymax, const GuiRect& rect) {
    origin_ = BcdPoint(xmin - Edge(rect.left) / xscale_, ymax + Edge(rect.top) / yscale_);
}

void PlotCanvas::SetViewBoxExact(const ViewBox& box) {
    const BcdBackendScope exact;
    const GuiRect r = TargetRect();
    // Differences of the edges, not plus one: both edge values of the box
    // land on edge pixels.
    xscale_ = Edge(static_cast<std::int16_t>(r.right - r.left)) / (box.xmax - box.xmin);
    yscale_ = Edge(static_cast<std::int16_t>(r.bottom - r.top)) / (box.ymax - box.ymin);
    PlaceCornerAt(box.xmin, box.ymax, r);
    box_ = PixelRectToBox(r);
    box_.CheckValues();
}

void PlotCanvas::SetViewBoxSquare(const ViewBox& box) {
    const BcdBackendScope exact;
    const GuiRect r = TargetRect();
    if (xscale_ == yscale_ && PlotIsTiny(box.GetWidth() - box_.GetWidth()) &&
        PlotIsTiny(box.GetHeight() - box_.GetHeight())) {
        // The same size at the same scale: only moved, if at all.
        if (PlotIsTiny(box.xmin - box_.xmin) && PlotIsTiny(box.ymax - box_.ymax)) return;
        PlaceCornerAt(box.xmin, box.ymax, r);
        box_ = PixelRectToBox(r);
        return;
    }
    xscale_ = Edge(static_cast<std::int16_t>(r.right - r.left)) / (box.xmax - box.xmin);
    yscale_ = xscale_;
    const BcdValue half = PlotVal(kPlotHalf);
    const BcdValue cx = half * (box.xmin + box.xmax);
    const BcdValue cy = half * (box.ymin + box.ymax);
    const BcdValue px = half * (Edge(r.left) + Edge(r.right));
    const BcdValue py = half * (Edge(r.top) + Edge(r.bottom));
    origin_ = BcdPoint(cx - px / xscale_, cy + py / yscale_);
    const ViewBox shown = PixelRectToBox(r);
    if (!(shown.xmin == shown.xmax)) box_ = shown;
}

void PlotCanvas::ResizeKeepCentre(const GuiRect& rect) {
    const BcdBackendScope exact;
    const GuiRect r = BoxToPixelRect(box_);
    const BcdValue half = PlotVal(kPlotHalf);
    const BcdValue dx = half * Edge(static_cast<std::int16_t>(r.Width() - rect.Width()));
    const BcdValue dy = half * Edge(static_cast<std::int16_t>(r.Height() - rect.Height()));
    ViewBox pixels(Edge(r.left) + dx, Edge(r.bottom) - dy, Edge(r.right) - dx, Edge(r.top) + dy);
    ViewBox world = PixelBoxToWorld(pixels);
    world.CheckValues();
    SetViewBoxExact(world);
}

// ---- anchors ----

int PlotCanvas::InwardAnchor(const BcdPoint& p) const {
    const BcdValue ym = PlotVal(kPlotHalf) * (box_.ymax + box_.ymin);
    const BcdValue quarter = PlotVal(kPlotQuarter);
    const BcdValue threeQuarters = PlotVal(kPlotHalf) + quarter;
    const BcdValue xl = threeQuarters * box_.xmin + quarter * box_.xmax;
    const BcdValue xr = quarter * box_.xmin + threeQuarters * box_.xmax;
    if (p.y < ym) {
        if (p.x < xl) return PlotAnchor::kUpRight;
        if (p.x > xr) return PlotAnchor::kUpLeft;
        return PlotAnchor::kAbove;
    }
    if (p.x < xl) return PlotAnchor::kDownRight;
    if (p.x > xr) return PlotAnchor::kDownLeft;
    return PlotAnchor::kBelow;
}

int PlotCanvas::OutwardAnchor(const BcdPoint& p) const {
    const BcdValue half = PlotVal(kPlotHalf);
    const BcdValue xm = half * (box_.xmin + box_.xmax);
    const BcdValue ym = half * (box_.ymin + box_.ymax);
    if (p.x < xm) return p.y < ym ? PlotAnchor::kDownLeft : PlotAnchor::kUpLeft;
    return p.y < ym ? PlotAnchor::kDownRight : PlotAnchor::kUpRight;
}

int PlotCanvas::AnchorFromAngle(const BcdValue& theta) {
    static constexpr int kByOctant[8] = {
        PlotAnchor::kRight, PlotAnchor::kUpRight,  PlotAnchor::kAbove, PlotAnchor::kUpLeft,
        PlotAnchor::kLeft,  PlotAnchor::kDownLeft, PlotAnchor::kBelow, PlotAnchor::kDownRight};
    // Truncated toward zero; callers pass [0, 2 pi), and a negative angle
    // still names an octant.
    const std::int32_t k = (theta / (PlotVal(kPlotPi) / 4)).BcdValToIntSaturated();
    const int octant = ((k % 8) + 8) % 8;
    return kByOctant[octant];
}

}  // namespace tl
