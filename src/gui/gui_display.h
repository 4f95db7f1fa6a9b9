// The drawing surface seen by the toolkit: the invalid area, drawing
// sequences, the clip records of windows, and every drawing operation that
// clips against objects and clip records, on top of raw operations that a
// concrete screen supplies.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/gui_bitmap.h"
#include "base/gui_rect.h"
#include "gui/gui_captured_image.h"
#include "gui/gui_object.h"
#include "gui/gui_pen.h"
#include "gui/gui_viewport.h"

namespace tl {

struct GuiFont;
class GuiSpanTable;

class GuiDisplay {
public:
    static constexpr int kViewportsPerBlock = 32;

    // A display of (right - left + 1) x (bottom - top + 1) pixels.
    explicit GuiDisplay(const GuiRect& rect);
    // Frees the clip-record pool; windows still holding records from it lose
    // them (the screen that draws them next builds new ones).
    virtual ~GuiDisplay();
    GuiDisplay(const GuiDisplay&) = delete;
    GuiDisplay& operator=(const GuiDisplay&) = delete;

    int16_t Width() const { return width_; }
    int16_t Height() const { return height_; }
    const GuiRect& ScreenRect() const { return screenRect_; }
    uint32_t ColorCount() const { return colorCount_; }
    int16_t NestingCount() const { return nesting_; }
    bool IsRedirected() const { return redirected_ != 0; }
    const GuiRect& BitmapTargetRect() const { return bitmapTarget_; }

    // ---- invalid area and drawing sequences ----
    // Adds a rectangle to the area to be blitted; ignored when empty or wholly
    // off the screen. Not clipped to the screen here.
    virtual void Invalidate(const GuiRect& rect);
    const GuiRect& InvalidRect() const { return invalid_; }
    // Rectangles invalidated since the last blit; 0 means nothing to draw.
    int16_t InvalidationCount() const { return invalidations_; }
    // Every drawing happens between these; the outermost EndDraw blits.
    virtual void BeginDraw(GuiObject* object) = 0;
    virtual void EndDraw() = 0;

    // ---- raw operations: no clipping but the clip rectangle they are given ----
    virtual void PutPixel(int x, int y, int colour, int mode) = 0;
    virtual void PlotPixel(int x, int y, int colour, int mode) = 0;
    virtual int GetPixel(int x, int y) = 0;
    virtual void HorizontalLineRaw(int x1, int x2, int y, int colour, int rows, int mode) = 0;
    virtual void VerticalLineRaw(int y1, int y2, int x, int colour, uint16_t columns, int mode) = 0;
    virtual void XorDottedHLine(int x1, int x2, int y) = 0;
    virtual void XorDottedVLine(int y1, int y2, int x) = 0;
    virtual void LineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip, int colour, int width,
                         int mode) = 0;
    virtual void PatternLineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip,
                                const GuiPen& pen, int width, uint32_t pattern, int mode) = 0;
    virtual void FillPolygonRaw(const GuiRect& clip, std::span<const uint32_t> points,
                                int colour) = 0;
    // Draws the piece part of rectangle r: with width 1 the outline sides that
    // part still touches (each drawn side is taken off part), then the fill.
    virtual void DrawRectangleRaw(const GuiRect& r, GuiRect& part, const GuiPen& pen, int width,
                                  int mode);

    // ---- clip records ----
    // A window's records come from the pool of the display that built them and
    // go back there, whichever screen is installed meanwhile. Drawing builds
    // them first when this display did not (not yet, or another display did).

    // Rebuilds the records of the object's window and of every window inside it.
    void RebuildViewports(GuiObject* object);
    // Returns the records of the object and of its child windows to the pools
    // they came from.
    static void ReleaseViewports(GuiObject* object);
    void BuildViewports(GuiObject* window, const GuiRect& rect);
    void BuildViewportsAround(GuiObject* window, const GuiRect& obstacle, const GuiRect& rect);
    // Adds a block of free records; false when it cannot be allocated.
    bool GrowViewportPool();
    uint16_t ViewportRecordCount() const { return viewportCount_; }
    size_t FreeViewportCount() const;

    // Clips a rectangle in place to where drawing may go now (the invalid area
    // inside an open sequence, and the visible rectangle); true when some remains.
    bool ClipToDrawArea(GuiRect& rect, const GuiRect& visible) const;
    // The same without the invalid area.
    bool ClipToObject(GuiRect& rect, const GuiRect& visible) const;
    int GetPixelClipped(GuiObject* object, int x, int y);
    void PutPixelClipped(GuiObject* object, int x, int y, int colour, int mode);

    // ---- clipped drawing ----
    void DrawLine(GuiObject* object, int x1, int y1, int x2, int y2, const GuiPen& pen, int width,
                  int mode);
    // 1 when the line was horizontal or vertical and has been drawn as a block.
    int DrawThickAxisLine(GuiObject* object, int x1, int y1, int x2, int y2, const GuiPen& pen,
                          int width, int mode);
    void DrawPatternLine(GuiObject* object, int x1, int y1, int x2, int y2, const GuiPen& pen,
                         int width, uint32_t pattern, int mode);
    void DrawPatternFrame(GuiObject* object, const GuiRect& rect, const GuiPen& pen, int width,
                          uint32_t pattern);
    void DrawRectangle(GuiObject* object, const GuiRect& rect, const GuiPen& pen, int width,
                       int mode);
    void XorDottedRect(GuiObject* object, const GuiRect& rect);
    void DrawPolygon(GuiObject* object, std::span<const uint32_t> points, const GuiPen& pen,
                     int width);
    void FillPolygon(GuiObject* object, const GuiRect& bounds, std::span<const uint32_t> points,
                     int colour);

    // ---- circles, ellipses and arcs ----
    // Circles of radius r around (x, y): r below 1 draws nothing, and no pixel
    // is drawn twice. The disk holds every (x + dx, y + dy) with
    // 4 (dx² + dy²) < 4 r² + 2 r; the ring of width w its pixels within w of
    // the disk's edge along a row or a column (the whole disk when w >= r,
    // nothing when w < 1); the interior is the disk less the ring. Disks and
    // interiors go by rows, rings pixel by pixel. The clipped forms draw the
    // same pixels limited to the clip.
    virtual void FillDisk(int x, int y, int r, int colour, int mode);
    virtual void FillDiskClipped(const GuiRect& clip, int x, int y, int r, int colour, int mode);
    virtual void DrawRing(int x, int y, int r, int colour, int width, int mode);
    virtual void DrawRingClipped(const GuiRect& clip, int x, int y, int r, int colour, int width,
                                 int mode);
    // In the pen's fill colour.
    virtual void FillRingInterior(int x, int y, int r, const GuiPen& pen, int width, int mode);
    virtual void FillRingInteriorClipped(const GuiRect& clip, int x, int y, int r,
                                         const GuiPen& pen, int width, int mode);
    // The interior in the fill colour and the ring in the outline colour.
    virtual void DrawFilledCircle(int x, int y, int r, const GuiPen& pen, int width, int mode);
    virtual void DrawFilledCircleClipped(const GuiRect& clip, int x, int y, int r,
                                         const GuiPen& pen, int width, int mode);
    // An unfilled pen draws the ring in the outline colour; a filled one the
    // filled circle when the width is non-zero and the colours differ, else
    // the disk in the fill colour.
    virtual void DrawCircleStyledRaw(int x, int y, int r, const GuiPen& pen, int width, int mode);
    virtual void DrawCircleStyled(const GuiRect& clip, int x, int y, int r, const GuiPen& pen,
                                  int width, int mode);
    // Through the drawing area and the clip records of the object.
    void DrawCircle(GuiObject* object, int x, int y, int r, const GuiPen& pen, int width, int mode);

    // Fills the table over the rectangle's rows with the spans of the ellipse
    // inscribed in it: half-axes (height >> 1, width >> 1) around
    // ((left + right) >> 1, (top + bottom) >> 1), so an even-sized rectangle
    // loses its last row and column. Nothing when a half-axis is 1 or less.
    static void EllipseSpans(const GuiRect& rect, GuiSpanTable& table);
    // Width 1 with an unfilled pen: the one-pixel outline, pixel by pixel.
    // Otherwise by spans, one row piece per colour: the outline of the given
    // width (whole rows at the top and bottom), and with a filled pen the
    // inside in the fill colour.
    void DrawEllipseRaw(const GuiRect& rect, const GuiPen& pen, int width, int mode);
    void DrawEllipseClipped(const GuiRect& rect, const GuiPen& pen, int width, const GuiRect& clip,
                            int mode);
    // Through the object's visible rectangle and clip records only, so it also
    // draws outside a drawing sequence; shapes too small for an ellipse become
    // rectangles (capsules when one side is short).
    void DrawEllipse(GuiObject* object, const GuiRect& rect, GuiPen pen, int width, int mode);

    // The arc of the circle of radius r from angle start to angle end, in
    // degrees clockwise on the screen from the positive x axis. Width 1 or
    // less with an unfilled pen: the ring pixels between the end points;
    // otherwise the band of the sector less the sector of radius r - width in
    // the outline colour, and with a filled pen that inner sector in fill
    // pattern (fill byte mod 9). Angles in [0, 360).
    void DrawArcRaw(int x, int y, int r, float start, float end, const GuiPen& pen, int width,
                    const GuiRect& clip, int mode);
    // Angles in any range; through the owner's visible rectangle and the clip
    // records only, so it also draws outside a drawing sequence.
    void DrawArc(GuiObject* object, int x, int y, int r, float start, float end, GuiPen pen,
                 int width, int mode);
    // The sector of radius r filled with fill pattern `pattern` (mod 9), its
    // angles in degrees counter-clockwise from the positive x axis as a
    // chart counts them: a start of 0 or more with an end below 0 are
    // exchanged, then both brought into [0, 360). Drawn as DrawArc draws.
    void DrawPatternRect(GuiObject* object, int x, int y, int r, float start, float end,
                         int pattern);
    // Tiles the pattern over the rectangle within the clip, the tiles aligned
    // to multiples of its size on the target, in copy mode.
    void FillPatternRaw(const GuiRect& rect, const GuiBitmap& pattern, const GuiRect& clip);
    // The sector of radius r from start to end (at most 180 degrees apart)
    // into the table: its circle points on the arc and its two radii.
    static void SectorSpans(GuiSpanTable& table, int x, int y, int r, float start, float end);
    // Widens the row of the point when it is on the arc; true when it is.
    static bool AddArcPoint(GuiSpanTable& table, int x, int y, int code, int c, int start,
                            int end);
    // Widens the rows along the straight line between the points.
    static void AddArcEdge(GuiSpanTable& table, int x1, int y1, int x2, int y2);
    // Both ends of the row piece lie at least r from the centre.
    static bool OutsideRadius(int x1, int x2, int y, int cx, int cy, int r);

    // ---- text ----
    // Draws the first count bytes of the text (-1: all of it) with the top-left
    // corner at (x, y): ink in the pen's outline colour and, with GuiPen::kFilled,
    // the glyphs' paper in its fill colour (always in copy mode). Clipped like the
    // other drawing; a null object draws only into a bitmap. A null font is the
    // default font.
    void DrawText(GuiObject* object, int x, int y, const char* text, const GuiPen& pen,
                  const GuiFont* font, int count = -1);
    // Raw glyph drawing limited to the clip rectangle.
    virtual void TextRaw(int x, int y, const char* text, const GuiPen& pen, const GuiFont* font,
                         int count, const GuiRect& clip) = 0;
    // Width of the first count bytes (-1: all), saturating at 0x7FFF; 0 for null.
    uint16_t TextWidth(const char* text, const GuiFont* font, int count = -1) const;
    // The font's glyph height; 0 for a null text.
    uint16_t TextHeight(const char* text, const GuiFont* font) const;

    // ---- bitmaps and screen areas ----
    // A new bitmap of the size; null for a zero size or when memory runs out.
    // The display's own kind is eight bits a pixel, all 0xFF, colour key 255;
    // a screen makes one-bit bitmaps of paper.
    virtual GuiBitmap* CreateBitmap(int width, int height);
    // Frees the record, and its data unless that is not owned.
    void DestroyBitmap(GuiBitmap* bitmap);
    // Raw copy with the bitmap's top-left pixel at (x, y), limited to the clip.
    virtual void BitmapRaw(int x, int y, const GuiBitmap& bitmap, const GuiRect& clip,
                           int mode) = 0;
    // With direct non-zero the bitmap is drawn at once, clipped only to the
    // object's visible and client rectangles (also outside a drawing
    // sequence); with 0 through the drawing area and the clip records.
    void DrawBitmap(GuiObject* object, int x, int y, const GuiBitmap* bitmap, int direct, int mode);
    // Covers the rectangle with copies of the bitmap, the first at its
    // top-left corner, limited to the object's visible rectangle.
    void TileBitmap(GuiObject* object, GuiRect rect, const GuiBitmap* bitmap);
    // From Begin to End every drawing operation writes into the one-bit
    // bitmap, clipped to it alone. A second Begin is ignored; a bitmap
    // without pixels, larger than the coordinates reach, or not one-bit
    // uncoded leaves drawing on the screen.
    virtual void BeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap) = 0;
    virtual void EndBitmapDraw(GuiObject* object) = 0;
    // Saves the rectangle (clipped to the current target and widened to whole
    // bytes; the rectangle is updated to match) into the capture; valid = 0
    // when nothing remains or no buffer can be had.
    virtual void CaptureRect(CapturedImage& capture, GuiRect& rect) = 0;
    // Draws a valid capture back where it was taken.
    void DrawCapturedImage(GuiObject* object, const CapturedImage& capture, int direct);
    // Moves the rectangle's pixels (widened to whole bytes) by (dx, dy) at
    // once, clipped to the object only.
    virtual void MoveRectRaw(GuiObject* object, const GuiRect& rect, int dx, int dy);
    // Moves the part of the rectangle inside the drawing area so that its
    // top-left goes to (x, y): at once, or, for ScrollRectVisible on the
    // screen, only within the invalid area and the clip records.
    void ScrollRect(GuiObject* object, GuiRect rect, int x, int y);
    void ScrollRectVisible(GuiObject* object, GuiRect rect, int x, int y);

    // The object whose clip records the object draws through: itself or its
    // nearest ancestor with its own records; null when there is none.
    static GuiObject* ViewportOwner(GuiObject* object);

protected:
    // The clipped drawing procedure: clip the bounding rectangle to the drawing
    // area, then run the raw operation once per clip record of the object's
    // window that the rectangle touches, restricted to that record.
    template <typename Raw>
    void DrawThroughViewports(GuiObject* object, GuiRect area, bool shownCheck, Raw&& raw);
    // The records of the object's window as this display built them; built
    // now when they are not (a hidden window has none).
    GuiViewport* RecordsOf(GuiObject* object);
    // The whole current target.
    GuiRect TargetRect() const;
    // The row piece x1 .. x2 within the clip, as one raw row.
    void SpanWithin(const GuiRect& clip, int64_t x1, int64_t x2, int y, int colour, int mode);
    // Draws the ring point in the outline colour when it lies in the clip and
    // on the arc for its octant's code; true when drawn.
    bool PlotArcPoint(int x, int y, const GuiRect& clip, const GuiPen& pen, int mode, int code,
                      int c, int start, int end);
    // Captures the rectangle and draws it back moved by (dx, dy).
    void MoveCaptured(GuiObject* object, const GuiRect& rect, int dx, int dy, int direct);

    GuiRect invalid_;
    GuiRect bitmapTarget_;
    int16_t width_;
    int16_t height_;
    uint32_t colorCount_ = 0;
    int16_t nesting_ = 0;
    int16_t invalidations_ = 0;
    uint32_t redirected_ = 0;
    GuiRect screenRect_;

private:
    // Takes a record from the free list, growing the pool when it is empty.
    GuiViewport* TakeViewport();
    // Makes the window's list one of this display's (giving any records from
    // another display back to it first).
    void Lend(GuiObject* window);
    // The window's records back to the free list; the window holds none.
    void TakeBack(GuiObject* window);

    GuiViewport* freeHead_ = nullptr;
    GuiViewport* freeTail_ = nullptr;
    std::vector<std::unique_ptr<std::array<GuiViewport, kViewportsPerBlock>>> blocks_;
    uint16_t viewportCount_ = 0;
    std::vector<GuiObject*> borrowers_;  // windows whose lists this display built
};

template <typename Raw>
void GuiDisplay::DrawThroughViewports(GuiObject* object, GuiRect area, bool shownCheck, Raw&& raw) {
    if (!object) return;
    if (shownCheck && !IsRedirected() && !object->IsShown()) return;
    if (!ClipToDrawArea(area, object->Visible())) return;
    if (IsRedirected()) {
        raw(area);
        return;
    }
    for (GuiViewport* v = RecordsOf(object); v; v = v->next) {
        if (v->rect.ContainsRect(area)) {
            raw(area);
            return;
        }
        if (GuiRect::Overlaps(v->rect, area)) raw(GuiRect::Intersection(area, v->rect));
    }
}

}  // namespace tl
