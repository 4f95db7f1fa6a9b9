// PlotCanvas: maps world coordinates (decimal reals) to the screen pixels of
// one toolkit object and draws in world coordinates through the screen.
//
// Pixel coordinates are screen coordinates: the target's client rectangle is
// in screen coordinates, and the screen clips every drawing call to the
// target, so the canvas does no pixel clipping of its own. The canvas owns
// nothing; the view that made it deletes it.
#pragma once

#include <cstdint>
#include <span>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/view_box.h"

namespace tl {

class GuiContainer;
struct CapturedImage;
struct GuiPen;

// Where a text goes relative to its anchor pixel.
namespace PlotAnchor {
constexpr int kAbove = 0;
constexpr int kRight = 1;
constexpr int kBelow = 2;
constexpr int kLeft = 3;
constexpr int kUpLeft = 4;
constexpr int kUpRight = 5;
constexpr int kDownLeft = 6;
constexpr int kDownRight = 7;
constexpr int kInward = 8;  // the anchor InwardAnchor chooses
}  // namespace PlotAnchor

class PlotCanvas {
public:
    // Every field cleared, the target stored, then SetViewBox(box, square).
    PlotCanvas(GuiContainer* target, const ViewBox& box, int square);
    virtual ~PlotCanvas() = default;
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    // ---- the operations a derived canvas may replace ----
    // Applies the canvas's own box again (square or exact), then ViewChanged.
    virtual void Refit(int square);
    // Told after Refit; nothing here.
    virtual void ViewChanged() {}
    virtual GuiSegment SegmentToPixels(const BcdSegment& segment) const;
    // The normalised rectangle spanned by the pixels of (xmin, ymax) and (xmax, ymin).
    virtual GuiRect BoxToPixelRect(const ViewBox& box) const;
    virtual GuiPoint WorldToPixel(const BcdPoint& p) const;
    virtual BcdSegment PixelsToSegment(const GuiSegment& pixels) const;
    // The box of the worlds of (left, bottom) and (right, top).
    virtual ViewBox PixelRectToBox(const GuiRect& rect) const;
    virtual BcdPoint PixelToWorld(GuiPoint pixel) const;
    // Called with 0 before and 1 after a batch of drawing (the axes, a
    // redraw); nothing here.
    virtual void BatchHook(int phase) { (void)phase; }

    // ---- view ----
    void SetViewBox(const ViewBox& box, int square);
    // The box fills the target's rectangle, each axis scaled by itself.
    void SetViewBoxExact(const ViewBox& box);
    // Equal scales from the box's width; the box's centre at the rectangle's
    // centre, so the height shown follows from the rectangle's shape.
    void SetViewBoxSquare(const ViewBox& box);
    // For a target given a new rectangle: keeps the shown centre and the scales.
    void ResizeKeepCentre(const GuiRect& rect);
    ViewBox GetViewBox() const { return box_; }
    // 1 / yscale, through the guarded reciprocal.
    BcdValue GetYUnitsPerPixel() const;
    // WorldToPixel without the bias.
    GuiPoint WorldToPixelUnbiased(const BcdPoint& p) const;
    // A pixel position given as two reals.
    BcdPoint PixelRealsToWorld(const BcdPoint& pixel) const;
    // A box whose reals are pixel values: the box of the worlds of
    // (xmin, ymin) and (xmax, ymax).
    ViewBox PixelBoxToWorld(const ViewBox& pixels) const;

    GuiContainer* Target() const { return target_; }
    // The target's client rectangle; empty without a target.
    GuiRect TargetRect() const;
    const BcdValue& XScale() const { return xscale_; }
    const BcdValue& YScale() const { return yscale_; }
    const BcdPoint& Origin() const { return origin_; }

    // ---- drawing (inside a drawing sequence unless the name says otherwise) ----
    // Clipped to the box in world coordinates first.
    void DrawSegment(const BcdSegment& segment);
    // Clips, writes the clipped ends back, and draws in a drawing pass of its
    // own over the rectangle the ends span; 1 when the pixel ends differ.
    int DrawSegmentNow(BcdSegment& segment);
    void DrawPixelLine(const GuiSegment& pixels);
    // Not clipped in world coordinates.
    void DrawLineBetween(const BcdPoint& p, const BcdPoint& q);
    // The part of a*x + b*y + c = 0 inside the box.
    void DrawInfiniteLine(const BcdValue& a, const BcdValue& b, const BcdValue& c);
    // The ray of a*x + b*y + c = 0 from p in the direction (b, -a), to the box's edge.
    void DrawRay(const BcdPoint& p, const BcdValue& a, const BcdValue& b, const BcdValue& c);
    // Only a point inside the box (edges included): size 0 or less one pixel,
    // otherwise a disc of radius size.
    void DrawPoint(const BcdPoint& p, int size);
    // As DrawPoint, with a ring one pixel wide.
    void DrawRing(const BcdPoint& p, int size);
    // The square outline of half size `half` around a point inside the box:
    // at once when immediate, else in a drawing pass of its own.
    void DrawMarkAt(const BcdPoint& p, int immediate, int half);
    void DrawCross(const BcdPoint& p);
    // Radius in pixels: the ceiling of r * xscale. With a cross: a filled disc
    // and the cross at its centre.
    void DrawCircle(const BcdPoint& centre, const BcdValue& r, int withCross);
    // Angles in radians, handed to the screen as whole degrees.
    void DrawArc(const BcdPoint& centre, const BcdValue& r, const BcdValue& from,
                 const BcdValue& to);
    // Closed and filled when it has at least four points after closing;
    // otherwise its edges.
    void FillPolygon(std::span<const BcdPoint> points);

    // ---- texts, in the standard font 18 ----
    // The screen rectangle a text would take at the anchor code; all zero for
    // an unknown code.
    GuiRect TextRect(const BcdPoint& p, const MbString& text, int anchor, int gap) const;
    // Draws the text when its rectangle overlaps the target's; true when drawn.
    bool DrawText(const BcdPoint& p, const MbString& text, int anchor, int gap);
    bool DrawTextOutward(const BcdPoint& p, const MbString& text, int gap);
    // Toward the middle of the view, away from it, and by a direction.
    int InwardAnchor(const BcdPoint& p) const;
    int OutwardAnchor(const BcdPoint& p) const;
    // The anchor for a direction in radians, counted in eighths of a turn.
    static int AnchorFromAngle(const BcdValue& theta);

    // ---- saved pictures of the target ----
    void CaptureImage(CapturedImage& image) const;
    void RestoreImage(const CapturedImage& image, int mode) const;

private:
    // World to pixel along one axis, with or without the bias.
    GuiPoint MapToPixel(const BcdPoint& p, bool biased) const;
    // The origin that puts the world corner (xmin, ymax) at the rectangle's top-left.
    void PlaceCornerAt(const BcdValue& xmin, const BcdValue& ymax, const GuiRect& rect);
    int LineWidth() const;
    // One pixel for size 0 or less, else the screen's circle of radius size.
    void DrawDot(const BcdPoint& p, int size, int width);
    // Radius in pixels of a world length along x, held to 16 bits.
    int PixelRadius(const BcdValue& r) const;

    GuiContainer* target_;
    ViewBox box_;
    BcdValue xscale_;
    BcdValue yscale_;
    BcdPoint origin_;
};

// True when x or y differ.
inline bool GuiPointNotEqual(GuiPoint p, GuiPoint q) {
    return !(p == q);
}

// The screen's circle, with the arguments as given.
void GuiDrawCircleOnScreen(GuiContainer* object, int x, int y, int radius, const GuiPen& pen,
                           int width);

}  // namespace tl
