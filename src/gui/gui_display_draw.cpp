// Clipped lines, rectangles and polygons.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gui/gui_display.h"

namespace tl {

namespace {

GuiRect BoundingBox(int x1, int y1, int x2, int y2) {
    return GuiRect(int16_t(std::min(x1, x2)), int16_t(std::min(y1, y2)), int16_t(std::max(x1, x2)),
                   int16_t(std::max(y1, y2)));
}

bool MayDraw(const GuiDisplay& d, GuiObject* object) {
    return object && (object->IsShown() || d.IsRedirected());
}

}  // namespace

void GuiDisplay::DrawRectangleRaw(const GuiRect& r, GuiRect& part, const GuiPen& pen, int width,
                                  int mode) {
    if (width == 1) {
        if (part.top == r.top) {
            HorizontalLineRaw(part.left, part.right, part.top, pen.outline, 1, mode);
            ++part.top;
        }
        if (part.bottom == r.bottom) {
            HorizontalLineRaw(part.left, part.right, part.bottom, pen.outline, 1, mode);
            --part.bottom;
        }
        if (part.left == r.left) {
            VerticalLineRaw(part.top, part.bottom, part.left, pen.outline, 1, mode);
            ++part.left;
        }
        if (part.right == r.right) {
            VerticalLineRaw(part.top, part.bottom, part.right, pen.outline, 1, mode);
            --part.right;
        }
    }
    if (pen.Filled() && part.left <= part.right)
        HorizontalLineRaw(part.left, part.right, part.top, pen.fill, part.bottom - part.top + 1,
                          mode);
}

void GuiDisplay::DrawRectangle(GuiObject* object, const GuiRect& rect, const GuiPen& pen, int width,
                               int mode) {
    if (!MayDraw(*this, object)) return;
    GuiRect r = rect;
    if (width > 1) {
        // The thick frame lies inside the rectangle.
        DrawThickAxisLine(object, r.left, r.top, r.right, r.top, pen, width, mode);
        DrawThickAxisLine(object, r.left, r.bottom - width + 1, r.right, r.bottom - width + 1, pen,
                          width, mode);
        DrawThickAxisLine(object, r.left, r.top, r.left, r.bottom, pen, width, mode);
        DrawThickAxisLine(object, r.right - width + 1, r.top, r.right - width + 1, r.bottom, pen,
                          width, mode);
        if (!pen.Filled()) return;
        r.Deflate(width);
        width = 0;
    }
    DrawThroughViewports(object, r, true,
                         [&](GuiRect piece) { DrawRectangleRaw(r, piece, pen, width, mode); });
}

int GuiDisplay::DrawThickAxisLine(GuiObject* object, int x1, int y1, int x2, int y2,
                                  const GuiPen& pen, int width, int mode) {
    const int w = width - 1;
    const GuiPen block{pen.outline, pen.outline, GuiPen::kFilled};
    if (y1 == y2) {
        DrawRectangle(object,
                      GuiRect(int16_t(std::min(x1, x2)), int16_t(y1), int16_t(std::max(x1, x2)),
                              int16_t(y1 + w)),
                      block, 0, mode);
        return 1;
    }
    if (x1 == x2) {
        DrawRectangle(object,
                      GuiRect(int16_t(x1), int16_t(std::min(y1, y2)), int16_t(x1 + w),
                              int16_t(std::max(y1, y2))),
                      block, 0, mode);
        return 1;
    }
    return 0;
}

void GuiDisplay::DrawLine(GuiObject* object, int x1, int y1, int x2, int y2, const GuiPen& pen,
                          int width, int mode) {
    if (!MayDraw(*this, object) || width <= 0) return;
    if (width > 1 && DrawThickAxisLine(object, x1, y1, x2, y2, pen, width, mode)) return;
    if (width > 2) {
        // A thick line shorter across than its width is drawn as a block.
        const int t = width - 1;
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        if (dx < t || dy < t) {
            GuiRect r = BoundingBox(x1, y1, x2, y2);
            const uint32_t centre = r.Center();
            if (dx < t) {
                r.left = int16_t(GuiPackedX(centre) - (t >> 1));
                r.right = int16_t(r.left + t);
            }
            if (dy < t) {
                r.top = int16_t(GuiPackedY(centre) - (t >> 1));
                r.bottom = int16_t(r.top + t);
            }
            DrawRectangle(object, r, GuiPen{pen.outline, pen.outline, GuiPen::kFilled}, 1, mode);
            return;
        }
    }
    // Thick diagonals are cut off at the bounding box of their centre line.
    DrawThroughViewports(object, BoundingBox(x1, y1, x2, y2), true, [&](const GuiRect& clip) {
        LineRaw(x1, y1, x2, y2, clip, pen.outline, width, mode);
    });
}

void GuiDisplay::DrawPatternLine(GuiObject* object, int x1, int y1, int x2, int y2,
                                 const GuiPen& pen, int width, uint32_t pattern, int mode) {
    DrawThroughViewports(object, BoundingBox(x1, y1, x2, y2), false, [&](const GuiRect& clip) {
        PatternLineRaw(x1, y1, x2, y2, clip, pen, width, pattern, mode);
    });
}

void GuiDisplay::DrawPatternFrame(GuiObject* object, const GuiRect& r, const GuiPen& pen, int width,
                                  uint32_t pattern) {
    DrawPatternLine(object, r.left, r.top, r.left, r.bottom, pen, width, pattern, 0);
    DrawPatternLine(object, r.right, r.top, r.right, r.bottom, pen, width, pattern, 0);
    DrawPatternLine(object, r.left, r.top, r.right, r.top, pen, width, pattern, 0);
    DrawPatternLine(object, r.left, r.bottom, r.right, r.bottom, pen, width, pattern, 0);
}

void GuiDisplay::XorDottedRect(GuiObject* object, const GuiRect& r) {
    if (!MayDraw(*this, object)) return;
    GuiRect c = r;
    if (!ClipToDrawArea(c, object->Visible())) return;
    // Only the sides that survived the clip are drawn.
    if (r.top == c.top) XorDottedHLine(c.left, c.right, c.top);
    if (r.bottom == c.bottom) XorDottedHLine(c.left, c.right, c.bottom);
    if (r.left == c.left) XorDottedVLine(c.top, c.bottom, c.left);
    if (r.right == c.right) XorDottedVLine(c.top, c.bottom, c.right);
}

void GuiDisplay::FillPolygon(GuiObject* object, const GuiRect& bounds,
                             std::span<const uint32_t> points, int colour) {
    DrawThroughViewports(object, bounds, true,
                         [&](const GuiRect& clip) { FillPolygonRaw(clip, points, colour); });
}

void GuiDisplay::DrawPolygon(GuiObject* object, std::span<const uint32_t> points, const GuiPen& pen,
                             int width) {
    if (points.empty()) return;
    GuiRect bounds(width_, height_, 0, 0);
    for (uint32_t p : points) {
        bounds.left = std::min(bounds.left, GuiPackedX(p));
        bounds.top = std::min(bounds.top, GuiPackedY(p));
        bounds.right = std::max(bounds.right, GuiPackedX(p));
        bounds.bottom = std::max(bounds.bottom, GuiPackedY(p));
    }
    std::vector<uint32_t> closed;
    if (points.front() != points.back()) {
        closed.assign(points.begin(), points.end());
        closed.push_back(points.front());
        points = closed;
    }
    bool edges = points.size() > 1;
    if (points.size() >= 4 && pen.Filled()) {
        FillPolygon(object, bounds, points, pen.fill);
        edges = pen.outline != pen.fill && width != 0;
    }
    if (!edges) return;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        DrawLine(object, GuiPackedX(points[i]), GuiPackedY(points[i]), GuiPackedX(points[i + 1]),
                 GuiPackedY(points[i + 1]), pen, width, 0);
}

}  // namespace tl
