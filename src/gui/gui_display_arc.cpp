// Circle arcs and filled sectors, raw and through the clip records.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "gui/gui_circle_geometry.h"
#include "gui/gui_display.h"
#include "gui/gui_fill_pattern.h"
#include "gui/gui_raster.h"

namespace tl {

namespace {

// Radii reach no further than 16-bit coordinates.
constexpr int kMaxArcRadius = 0x7FFF;

struct Arc {
    GuiArcEnd start;
    GuiArcEnd end;
    GuiArcCodes codes{};
    int startAlong = 0;
    int endAlong = 0;
};

Arc MakeArc(int x, int y, int r, float start, float end) {
    Arc a;
    a.start = GuiArcEndPoint(x, y, r, start);
    a.end = GuiArcEndPoint(x, y, r, end);
    a.codes = GuiArcOctantCodes(a.start.octant, a.end.octant, start <= end);
    a.startAlong = GuiArcAlong(a.start.octant, a.start.x - x, a.start.y - y);
    a.endAlong = GuiArcAlong(a.end.octant, a.end.x - x, a.end.y - y);
    return a;
}

// Inclusive row pieces, in order and apart.
struct Pieces {
    int count = 0;
    std::pair<int, int> at[4];

    void Add(int low, int high) {
        if (low <= high && count < 4) at[count++] = {low, high};
    }
};

// A sector as one or two span tables: a sector wider than 180 degrees is not
// convex, so it is kept as two halves whose rows are joined when drawn.
class Sector {
public:
    Sector(int top, int bottom) : first_(top, bottom), second_(top, bottom) {}

    void Build(int x, int y, int r, float start, float end) {
        x_ = x;
        y_ = y;
        r_ = r;
        float sweep = end - start;
        if (sweep < 0) sweep += 360;
        if (sweep <= 180) {
            GuiDisplay::SectorSpans(first_, x, y, r, start, end);
            return;
        }
        float middle = start + sweep / 2;
        if (middle >= 360) middle -= 360;
        GuiDisplay::SectorSpans(first_, x, y, r, start, middle);
        GuiDisplay::SectorSpans(second_, x, y, r, middle, end);
    }

    Pieces Row(int y) const {
        Pieces p;
        const bool a = !first_.Empty(y), b = !second_.Empty(y);
        if (a && b) {
            int l1 = first_.Low(y), h1 = first_.High(y), l2 = second_.Low(y), h2 = second_.High(y);
            if (l2 < l1) {
                std::swap(l1, l2);
                std::swap(h1, h2);
            }
            if (int64_t(l2) <= int64_t(h1) + 1) {
                p.Add(l1, std::max(h1, h2));
            } else {
                p.Add(l1, h1);
                p.Add(l2, h2);
            }
        } else if (a) {
            p.Add(first_.Low(y), first_.High(y));
        } else if (b) {
            p.Add(second_.Low(y), second_.High(y));
        }
        // An end point rounded past the circle takes its radius no further.
        Pieces inDisk;
        if (p.count == 0) return inDisk;
        const int hw = GuiDiskHalfWidth(r_, y - y_);
        if (hw < 0) return inDisk;
        for (int i = 0; i < p.count; ++i)
            inDisk.Add(std::max(p.at[i].first, x_ - hw), std::min(p.at[i].second, x_ + hw));
        return inDisk;
    }

private:
    int x_ = 0;
    int y_ = 0;
    int r_ = 0;
    GuiSpanTable first_;
    GuiSpanTable second_;
};

// What of the pieces lies outside the holes (both sorted and apart).
Pieces Subtract(const Pieces& from, const Pieces& holes) {
    Pieces out;
    for (int i = 0; i < from.count; ++i) {
        int low = from.at[i].first;
        const int high = from.at[i].second;
        for (int j = 0; j < holes.count && low <= high; ++j) {
            const auto [hl, hh] = holes.at[j];
            if (hh < low || hl > high) continue;
            out.Add(low, hl - 1);
            low = hh + 1;
        }
        out.Add(low, high);
    }
    return out;
}

// Nearest integer to a / n for n > 0.
int64_t RoundedQuotient(int64_t a, int64_t n) {
    const int64_t twice = 2 * a + n, d = 2 * n;
    return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

int64_t FloorMod(int64_t a, int64_t n) {
    return ((a % n) + n) % n;
}

float NormalizedAngle(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    return a;
}

}  // namespace

bool GuiDisplay::PlotArcPoint(int x, int y, const GuiRect& clip, const GuiPen& pen, int mode,
                              int code, int c, int start, int end) {
    if (!clip.ContainsXY(x, y) || !GuiArcTakes(code, c, start, end)) return false;
    PutPixel(x, y, pen.outline, mode);
    return true;
}

bool GuiDisplay::AddArcPoint(GuiSpanTable& table, int x, int y, int code, int c, int start,
                             int end) {
    if (!GuiArcTakes(code, c, start, end)) return false;
    table.Widen(y, x);
    return true;
}

void GuiDisplay::AddArcEdge(GuiSpanTable& table, int x1, int y1, int x2, int y2) {
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        table.Widen(y1, x1);
        return;
    }
    for (int64_t i = 0; i <= n; ++i)
        table.Widen(int(y1 + RoundedQuotient(i * dy, n)), int(x1 + RoundedQuotient(i * dx, n)));
}

bool GuiDisplay::OutsideRadius(int x1, int x2, int y, int cx, int cy, int r) {
    if (r <= 0) return true;
    const int64_t dy = int64_t(y) - cy, rr = int64_t(r) * r;
    const int64_t d1 = int64_t(x1) - cx, d2 = int64_t(x2) - cx;
    return d1 * d1 + dy * dy >= rr && d2 * d2 + dy * dy >= rr;
}

void GuiDisplay::SectorSpans(GuiSpanTable& table, int x, int y, int r, float start, float end) {
    const Arc arc = MakeArc(x, y, r, start, end);
    GuiRingPoints(r, [&](int dx, int dy, unsigned octants) {
        for (int o = 0; o < 8; ++o)
            if ((octants & (1u << o)) &&
                AddArcPoint(table, x + dx, y + dy, arc.codes[size_t(o)], GuiArcAlong(o, dx, dy),
                            arc.startAlong, arc.endAlong))
                return;
    });
    AddArcEdge(table, x, y, arc.start.x, arc.start.y);
    AddArcEdge(table, x, y, arc.end.x, arc.end.y);
}

void GuiDisplay::FillPatternRaw(const GuiRect& rect, const GuiBitmap& pattern, const GuiRect& clip) {
    if (pattern.width == 0 || pattern.height == 0 || !GuiRect::Overlaps(rect, clip)) return;
    const GuiRect r = GuiRect::Intersection(rect, clip);
    const int w = pattern.width, h = pattern.height;
    // Tiles sit on multiples of the pattern's size, so that neighbouring
    // shapes continue one pattern.
    for (int64_t ty = r.top - FloorMod(r.top, h); ty <= r.bottom; ty += h)
        for (int64_t tx = r.left - FloorMod(r.left, w); tx <= r.right; tx += w) {
            const GuiRect tile(int16_t(std::max<int64_t>(tx, r.left)),
                               int16_t(std::max<int64_t>(ty, r.top)),
                               int16_t(std::min<int64_t>(tx + w - 1, r.right)),
                               int16_t(std::min<int64_t>(ty + h - 1, r.bottom)));
            BitmapRaw(int(tx), int(ty), pattern, tile, kGuiModeCopy);
        }
}

void GuiDisplay::DrawArcRaw(int x, int y, int r, float start, float end, const GuiPen& pen,
                            int width, const GuiRect& clip, int mode) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    r = std::min(r, kMaxArcRadius);
    if (width <= 1 && pen.flags == 0) {
        if (r < 1) return;
        const Arc arc = MakeArc(x, y, r, start, end);
        // Points on an axis or a diagonal belong to two octants: either may take them.
        GuiRingPoints(r, [&](int dx, int dy, unsigned octants) {
            for (int o = 0; o < 8; ++o)
                if ((octants & (1u << o)) &&
                    PlotArcPoint(x + dx, y + dy, clip, pen, mode, arc.codes[size_t(o)],
                                 GuiArcAlong(o, dx, dy), arc.startAlong, arc.endAlong))
                    return;
        });
        return;
    }
    const int outerRadius = std::max(r, 1);
    const int innerRadius = outerRadius - std::max(width, 0);
    const int top = int(std::max<int64_t>(clip.top, int64_t(y) - outerRadius - 1));
    const int bottom = int(std::min<int64_t>(clip.bottom, int64_t(y) + outerRadius + 1));
    if (top > bottom) return;
    Sector outer(top, bottom);
    outer.Build(x, y, outerRadius, start, end);
    // Without a width (a filled sector alone) the holes are the sector itself
    // and the band is empty: the sector is built once.
    const bool banded = innerRadius != outerRadius;
    std::optional<Sector> inner;
    if (banded) {
        inner.emplace(top, bottom);
        if (innerRadius >= 1) inner->Build(x, y, innerRadius, start, end);
    }
    const Sector& inside = banded ? *inner : outer;
    const GuiBitmap& pattern = GuiGetFillPattern(pen.fill);
    for (int row = top; row <= bottom; ++row) {
        const Pieces holes = inside.Row(row);
        const Pieces band = banded ? Subtract(outer.Row(row), holes) : Pieces{};
        for (int i = 0; i < band.count; ++i) {
            // Slivers between the two sectors' radii near the centre are neither band nor inside.
            const auto [low, high] = band.at[i];
            if (OutsideRadius(low, high, row, x, y, innerRadius))
                SpanWithin(clip, low, high, row, pen.outline, mode);
        }
        if (!pen.Filled()) continue;
        for (int i = 0; i < holes.count; ++i) {
            const int low = std::max<int>(holes.at[i].first, clip.left);
            const int high = std::min<int>(holes.at[i].second, clip.right);
            if (low <= high)
                FillPatternRaw(GuiRect(int16_t(low), int16_t(row), int16_t(high), int16_t(row)),
                               pattern, clip);
        }
    }
}

void GuiDisplay::DrawArc(GuiObject* object, int x, int y, int r, float start, float end, GuiPen pen,
                         int width, int mode) {
    if (!object || !std::isfinite(start) || !std::isfinite(end)) return;
    if (start >= 0 && end < 0) std::swap(start, end);
    start = NormalizedAngle(start);
    end = NormalizedAngle(end);
    if ((width >> 1) >= r) r = width = 1;
    if (IsRedirected()) {
        GuiRect clip = object->Visible();
        if (ClipToObject(clip, object->Visible()))
            DrawArcRaw(x, y, r, start, end, pen, width, clip, mode);
        return;
    }
    GuiObject* owner = ViewportOwner(object);
    if (!owner) return;
    const GuiRect visible = owner->Visible();
    for (GuiViewport* v = RecordsOf(object); v; v = v->next)
        if (GuiRect::Overlaps(v->rect, visible))
            DrawArcRaw(x, y, r, start, end, pen, width, GuiRect::Intersection(v->rect, visible),
                       mode);
}

void GuiDisplay::DrawPatternRect(GuiObject* object, int x, int y, int r, float start, float end,
                                 int pattern) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    if (start >= 0 && end < 0) std::swap(start, end);
    start = NormalizedAngle(start);
    end = NormalizedAngle(end);
    // Counter-clockwise with y up is clockwise on the screen with the ends
    // swapped and negated.
    GuiPen pen;
    pen.fill = std::uint8_t(((pattern % 9) + 9) % 9);
    pen.flags = GuiPen::kFilled;
    DrawArc(object, x, y, r, NormalizedAngle(-end), NormalizedAngle(-start), pen, 0, 0);
}

}  // namespace tl
