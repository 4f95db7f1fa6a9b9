// The canvas's drawing in world coordinates: lines, points, marks, circles,
// arcs, polygons, texts and saved pictures, all through the screen.
#include <vector>

#include "gui/gui_container.h"
#include "gui/gui_pen.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "plot/geo_clip.h"
#include "plot/plot_constants.h"
#include "plot/views/gui_marks.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr GuiPen kSolidPen{1, 1, 0};
constexpr GuiPen kFilledPen{1, 1, GuiPen::kFilled};
constexpr BcdReal kDegreesPerHalfTurn{{0x01, 0x80}, 0x1002};  // 180

// The text's rectangle for an anchor code at pixel (x, y).
GuiRect AnchoredRect(int x, int y, int w, int h, int d, int anchor) {
    GuiRect r;
    switch (anchor) {
        case PlotAnchor::kAbove:
            r.SetSaturated(x - w / 2, y - d - h, x - w / 2 + w, y - d);
            break;
        case PlotAnchor::kRight:
            r.SetSaturated(x + d, y - h / 2, x + d + w, y - h / 2 + h);
            break;
        case PlotAnchor::kBelow:
            r.SetSaturated(x - w / 2, y + d, x - w / 2 + w, y + d + h);
            break;
        case PlotAnchor::kLeft:
            r.SetSaturated(x - d - w, y - h / 2, x - d, y - h / 2 + h);
            break;
        case PlotAnchor::kUpLeft:
            r.SetSaturated(x - d - w, y - d - h, x - d, y - d);
            break;
        case PlotAnchor::kUpRight:
            r.SetSaturated(x + d, y - d - h, x + d + w, y - d);
            break;
        case PlotAnchor::kDownLeft:
            r.SetSaturated(x - d - w, y + d, x - d, y + d + h);
            break;
        case PlotAnchor::kDownRight:
            r.SetSaturated(x + d, y + d, x + d + w, y + d + h);
            break;
        default:
            break;
    }
    return r;
}

}  // namespace

void GuiDrawCircleOnScreen(GuiContainer* object, int x, int y, int radius, const GuiPen& pen,
                           int width) {
    if (GuiScreen* s = GuiGetScreen())
        s->DrawCircle(object, x, y, radius, pen, width, kGuiModeCopy);
}

int PlotCanvas::LineWidth() const {
    return target_ ? target_->LineWidth() : 1;
}

int PlotCanvas::PixelRadius(const BcdValue& r) const {
    return BcdValCeil(r * xscale_).BcdValToShortSaturated();
}

// ---- lines ----

void PlotCanvas::DrawPixelLine(const GuiSegment& pixels) {
    if (GuiScreen* s = GuiGetScreen())
        s->DrawLine(target_, pixels.x0, pixels.y0, pixels.x1, pixels.y1, GuiGetDefaultPen(),
                    LineWidth(), kGuiModeCopy);
}

void PlotCanvas::DrawSegment(const BcdSegment& segment) {
    const GeoClipResult clipped = GeoClipSegment(segment, box_);
    if (clipped.visible) DrawPixelLine(SegmentToPixels(clipped.segment));
}

int PlotCanvas::DrawSegmentNow(BcdSegment& segment) {
    const GeoClipResult clipped = GeoClipSegment(segment, box_);
    segment = clipped.segment;
    GuiScreen* s = GuiGetScreen();
    if (!clipped.visible || !s) return 0;
    s->BeginDraw(target_);
    const GuiPoint a = WorldToPixel(segment.start);
    const GuiPoint b = WorldToPixel(segment.end);
    GuiRect spanned;
    spanned.SetNormalized(a.Packed(), b.Packed());
    s->Invalidate(spanned);
    s->DrawLine(target_, a.x, a.y, b.x, b.y, kSolidPen, LineWidth(), kGuiModeCopy);
    s->EndDraw();
    return GuiPointNotEqual(a, b) ? 1 : 0;
}

void PlotCanvas::DrawLineBetween(const BcdPoint& p, const BcdPoint& q) {
    DrawPixelLine(SegmentToPixels(BcdSegment(p, q)));
}

void PlotCanvas::DrawInfiniteLine(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
    BcdPoint p1, p2;
    if (box_.ClipInfiniteLine(a, b, c, p1, p2)) DrawSegment(BcdSegment(p1, p2));
}

void PlotCanvas::DrawRay(const BcdPoint& p, const BcdValue& a, const BcdValue& b,
                         const BcdValue& c) {
    BcdPoint end;
    if (BcdValAbs(a) > BcdValAbs(b)) {
        // Steep: the ray leaves through the bottom or the top edge.
        const bool down = a > 0;
        const BcdValue y = down ? box_.ymin : box_.ymax;
        if (down ? p.y < y : p.y > y) return;
        end = BcdPoint(BcdValNegate((b * y + c) / a), y);
    } else {
        const bool right = b > 0;
        const BcdValue x = right ? box_.xmax : box_.xmin;
        if (right ? p.x > x : p.x < x) return;
        end = BcdPoint(x, BcdValNegate((a * x + c) / b));
    }
    DrawSegment(BcdSegment(p, end));
}

// ---- points and marks ----

void PlotCanvas::DrawDot(const BcdPoint& p, int size, int width) {
    if (!box_.ContainsXY(p.x, p.y)) return;
    const GuiPoint at = WorldToPixel(p);
    if (size <= 0) {
        if (GuiScreen* s = GuiGetScreen()) s->PutPixelClipped(target_, at.x, at.y, 1, kGuiModeCopy);
        return;
    }
    GuiDrawCircleOnScreen(target_, at.x, at.y, size, GuiGetDefaultPen(), width);
}

void PlotCanvas::DrawPoint(const BcdPoint& p, int size) {
    DrawDot(p, size, size);
}

void PlotCanvas::DrawRing(const BcdPoint& p, int size) {
    DrawDot(p, size, 1);
}

void PlotCanvas::DrawMarkAt(const BcdPoint& p, int immediate, int half) {
    if (!GuiGetScreen() || !box_.ContainsXY(p.x, p.y)) return;
    GuiDrawSquareMark(target_, WorldToPixel(p), immediate, half);
}

void PlotCanvas::DrawCross(const BcdPoint& p) {
    if (!target_) return;
    const GuiPoint at = WorldToPixel(p);
    const GuiRect& client = target_->Client();
    target_->DrawCross(GuiPoint{GuiClamp16(at.x - client.left), GuiClamp16(at.y - client.top)});
}

// ---- circles, arcs and polygons ----

void PlotCanvas::DrawCircle(const BcdPoint& centre, const BcdValue& r, int withCross) {
    const GuiPoint at = WorldToPixel(centre);
    const int radius = PixelRadius(r);
    if (withCross == 0) {
        GuiDrawCircleOnScreen(target_, at.x, at.y, radius, GuiGetDefaultPen(), LineWidth());
        return;
    }
    GuiDrawCircleOnScreen(target_, at.x, at.y, radius, kFilledPen, LineWidth());
    DrawCross(centre);
}

void PlotCanvas::DrawArc(const BcdPoint& centre, const BcdValue& r, const BcdValue& from,
                         const BcdValue& to) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const GuiPoint at = WorldToPixel(centre);
    const BcdValue toDegrees = PlotVal(kDegreesPerHalfTurn) / PlotVal(kPlotPi);
    const float start = float((from * toDegrees).BcdValToIntSaturated());
    const float end = float((to * toDegrees).BcdValToIntSaturated());
    s->DrawArc(target_, at.x, at.y, PixelRadius(r), start, end, GuiGetDefaultPen(), LineWidth(),
               kGuiModeCopy);
}

void PlotCanvas::FillPolygon(std::span<const BcdPoint> points) {
    GuiScreen* s = GuiGetScreen();
    if (!s || points.empty()) return;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(points.size() + 1);
    for (const BcdPoint& p : points) pixels.push_back(WorldToPixel(p).Packed());
    s->DrawPolygon(target_, pixels, kFilledPen, LineWidth());
}

// ---- texts ----

GuiRect PlotCanvas::TextRect(const BcdPoint& p, const MbString& text, int anchor, int gap) const {
    if (anchor == PlotAnchor::kInward) anchor = InwardAnchor(p);
    int w = 0, h = 0;
    GuiMeasureText(text, &w, &h, nullptr);
    const GuiPoint at = WorldToPixel(p);
    return AnchoredRect(at.x, at.y, w, h, gap, anchor);
}

bool PlotCanvas::DrawText(const BcdPoint& p, const MbString& text, int anchor, int gap) {
    // An unknown anchor has no place for the text.
    if (!target_ || anchor < PlotAnchor::kAbove || anchor > PlotAnchor::kInward) return false;
    const GuiRect r = TextRect(p, text, anchor, gap);
    if (!GuiRect::Overlaps(r, TargetRect())) return false;
    target_->DrawTextScreen(GuiPoint{r.left, r.top}, text, nullptr);
    return true;
}

bool PlotCanvas::DrawTextOutward(const BcdPoint& p, const MbString& text, int gap) {
    return DrawText(p, text, OutwardAnchor(p), gap);
}

// ---- saved pictures ----

void PlotCanvas::CaptureImage(CapturedImage& image) const {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    GuiRect area = TargetRect();
    s->CaptureRect(image, area);
}

void PlotCanvas::RestoreImage(const CapturedImage& image, int mode) const {
    if (GuiScreen* s = GuiGetScreen()) s->DrawCapturedImage(target_, image, mode);
}

}  // namespace tl
