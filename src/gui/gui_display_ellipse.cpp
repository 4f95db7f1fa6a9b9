// Ellipses inscribed in rectangles, raw and through the clip records.
#include <algorithm>
#include <cstdint>

#include "gui/gui_circle_geometry.h"
#include "gui/gui_display.h"

namespace tl {

namespace {

// Calls plot(x, y) once for each pixel of the one-pixel outline of the
// ellipse of the rectangle, in doubled coordinates; nothing when a half-axis
// is 1 or less.
template <typename Plot>
void EllipseOutline(const GuiRect& rect, Plot&& plot) {
    const int64_t hb = (rect.bottom - rect.top) >> 1, ha = (rect.right - rect.left) >> 1;
    if (hb <= 1 || ha <= 1) return;
    const int cx = (rect.left + rect.right) >> 1, cy = (rect.top + rect.bottom) >> 1;
    const int64_t A = hb * hb, B = ha * ha;
    auto four = [&](int64_t x, int64_t y) {
        plot(int(cx + x), int(cy + y));
        plot(int(cx - x), int(cy + y));
        plot(int(cx + x), int(cy - y));
        plot(int(cx - x), int(cy - y));
    };
    // Flat parts above and below the centre, stepping x in half pixels.
    plot(cx, int(cy - hb));
    plot(cx, int(cy + hb));
    int64_t Y2 = 2 * hb, X2 = 1, x = 0, y = hb;
    int64_t d = A - Y2 * B;
    --Y2;
    d -= Y2 * B;
    auto stepX = [&] {
        d += (X2 - 1) * A + X2 * A;
        if (d > 0) {
            d -= Y2 * B;
            --Y2;
            y = (Y2 + 1) >> 1;
            d -= Y2 * B;
        }
    };
    d += 3 * A;
    X2 = 2;
    x = 1;
    if (d > 0) {
        d -= Y2 * B;
        --Y2;
        y = (Y2 + 1) >> 1;
        d -= Y2 * B;
    }
    while (x * A < y * B) {
        four(x, y);
        const int64_t oldX = x, oldY = y;
        ++X2;
        x = X2 >> 1;
        stepX();
        if (x == oldX && y == oldY) {
            ++X2;
            x = X2 >> 1;
            stepX();
        }
    }
    if (x * A == y * B) four(x, y);
    // Steep parts left and right, stepping y in half pixels.
    plot(int(cx - ha), cy);
    plot(int(cx + ha), cy);
    X2 = 2 * ha;
    y = 1;
    int64_t Yc = 1, Y2h = 2;
    d = B - X2 * A;
    --X2;
    x = X2 >> 1;
    d -= X2 * A;
    auto stepY = [&] {
        ++Yc;
        ++Y2h;
        y = Y2h >> 1;
        d += (Yc - 1) * B + Yc * B;
        if (d > 0) {
            d -= X2 * A;
            --X2;
            x = X2 >> 1;
            d -= X2 * A;
        }
    };
    while (x * A > y * B) {
        four(x, y);
        const int64_t oldX = x;
        stepY();
        if ((Yc & 1) == 0 && x == oldX) stepY();
    }
}

}  // namespace

void GuiDisplay::EllipseSpans(const GuiRect& rect, GuiSpanTable& table) {
    const int64_t hb = (rect.bottom - rect.top) >> 1, ha = (rect.right - rect.left) >> 1;
    if (hb <= 1 || ha <= 1) return;
    const int64_t cx = (rect.left + rect.right) >> 1, cy = (rect.top + rect.bottom) >> 1;
    const int64_t A = hb * hb, B = ha * ha;
    auto update = [&](int64_t row, int64_t half) {
        if (row >= rect.top && row <= rect.bottom)
            table.Update(int(row), int(cx - half), int(cx + half));
    };
    // Flat parts near the top and bottom, in doubled coordinates.
    int64_t d = 2 * hb, l = d * B, m = 0, s = 0, o = d + 1, p = 0;
    if (l >= 0) {
        do {
            update(cy - (o >> 1), m >> 1);
            update(cy + (o >> 1), m >> 1);
            s += p;
            ++m;
            p = m * A;
            s += p;
            if (s > 0) {
                s -= l;
                --d;
                l = d * B;
                --o;
                s -= l;
            }
        } while (p <= l);
    }
    // Steep parts near the left and right.
    int64_t e = 2 * ha, t = e * A, r = 0;
    s = 0;
    p = 0;
    if (t >= 0) {
        int64_t c = 0;
        do {
            ++r;
            const int64_t w = r >> 1;
            update(cy - w, e >> 1);
            update(cy + w, e >> 1);
            c = r * B;
            s += p + c;
            p = c;
            if (s > 0) {
                s -= t;
                --e;
                t = e * A;
                s -= t;
            }
        } while (t >= c);
    }
}

void GuiDisplay::DrawEllipseRaw(const GuiRect& rect, const GuiPen& pen, int width, int mode) {
    DrawEllipseClipped(rect, pen, width, TargetRect(), mode);
}

void GuiDisplay::DrawEllipseClipped(const GuiRect& rect, const GuiPen& pen, int width,
                                    const GuiRect& clip, int mode) {
    if (((rect.bottom - rect.top) >> 1) <= 1 || ((rect.right - rect.left) >> 1) <= 1) return;
    if (width <= 1 && pen.flags == 0) {
        if (width < 1) return;
        EllipseOutline(rect, [&](int x, int y) {
            if (clip.ContainsXY(x, y)) PutPixel(x, y, pen.outline, mode);
        });
        return;
    }
    width = std::max(width, 0);
    GuiSpanTable outer(rect.top, rect.bottom);
    EllipseSpans(rect, outer);
    GuiRect innerRect = rect;
    innerRect.Deflate(width);
    GuiSpanTable inner(innerRect.top, innerRect.bottom);
    EllipseSpans(innerRect, inner);
    auto span = [&](int x1, int x2, int y, int colour) { SpanWithin(clip, x1, x2, y, colour, mode); };
    const int first = std::max(rect.top, clip.top), last = std::min(rect.bottom, clip.bottom);
    for (int y = first; y <= last; ++y) {
        if (outer.Empty(y)) continue;
        const int u = outer.Low(y), v = outer.High(y);
        if (y < rect.top + width || y > rect.bottom - width) {
            span(u, v, y, pen.outline);
            continue;
        }
        int t = u + width, o = v - width;
        if (!inner.Empty(y)) {
            t = inner.Low(y);
            o = inner.High(y);
        }
        if (t > o) {
            // The two sides meet: one piece, so that no pixel is drawn twice.
            span(u, v, y, pen.outline);
            continue;
        }
        span(u, t - 1, y, pen.outline);
        span(o + 1, v, y, pen.outline);
        if (pen.Filled()) span(t, o, y, pen.fill);
    }
}

void GuiDisplay::DrawEllipse(GuiObject* object, const GuiRect& rect, GuiPen pen, int width,
                             int mode) {
    if (!object) return;
    const int w = rect.Width(), h = rect.Height();
    if (w < width + 2 || h < width + 2) {
        DrawRectangle(object, rect, pen, width, mode);
        return;
    }
    const uint32_t centre = rect.Center();
    if (width + 3 >= w) {
        // Too narrow for an ellipse: a capsule of a column on each side.
        PutPixelClipped(object, rect.left, GuiPackedY(centre), pen.outline, mode);
        PutPixelClipped(object, rect.right, GuiPackedY(centre), pen.outline, mode);
        DrawRectangle(object, GuiRect(int16_t(rect.left + 1), rect.top, int16_t(rect.right - 1),
                                      rect.bottom),
                      pen, width, mode);
        return;
    }
    if (width + 3 >= h) {
        PutPixelClipped(object, GuiPackedX(centre), rect.top, pen.outline, mode);
        PutPixelClipped(object, GuiPackedX(centre), rect.bottom, pen.outline, mode);
        DrawRectangle(object, GuiRect(rect.left, int16_t(rect.top + 1), rect.right,
                                      int16_t(rect.bottom - 1)),
                      pen, width, mode);
        return;
    }
    const GuiRect& visible = object->Visible();
    if (IsRedirected()) {
        if (visible.ContainsRect(rect)) {
            DrawEllipseRaw(rect, pen, width, mode);
        } else {
            GuiRect clip = visible;
            if (ClipToObject(clip, visible)) DrawEllipseClipped(rect, pen, width, clip, mode);
        }
        return;
    }
    for (GuiViewport* v = RecordsOf(object); v; v = v->next) {
        if (!GuiRect::Overlaps(v->rect, visible)) continue;
        const GuiRect clip = GuiRect::Intersection(v->rect, visible);
        if (clip.ContainsRect(rect)) {
            DrawEllipseRaw(rect, pen, width, mode);
            return;
        }
        DrawEllipseClipped(rect, pen, width, clip, mode);
    }
}

}  // namespace tl
