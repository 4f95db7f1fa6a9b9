#include "gui/gui_circle_geometry.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace tl {

namespace {

// Largest s with s² <= n.
int64_t SquareRootFloor(int64_t n) {
    int64_t s = int64_t(std::sqrt(double(n)));
    while (s > 0 && s * s > n) --s;
    while ((s + 1) * (s + 1) <= n) ++s;
    return s;
}

int ClampInt(double v) {
    if (!(v > double(INT_MIN))) return INT_MIN;
    if (!(v < double(INT_MAX))) return INT_MAX;
    return int(v);
}

}  // namespace

int GuiDiskHalfWidth(int r, int dy) {
    // Straight from the inequality: each row costs one exact integer root, so
    // far-away rows of a large circle need no walk from the centre.
    const int64_t rr = r, yy = dy;
    const int64_t limit = 4 * rr * rr + 2 * rr - 4 * yy * yy;  // 4x² must stay below this
    if (r < 1 || limit <= 0) return -1;
    return int(SquareRootFloor((limit - 1) / 4));
}

int GuiRingGap(int r, int dy, int w) {
    const int hw = GuiDiskHalfWidth(r, dy);
    if (hw < 0) return -1;
    if (w <= 0) return hw;
    if (w >= r) return -1;
    // |dy| > hw(dx) - w holds exactly for |dx| > hw(|dy| + w), the
    // inequality being symmetric in x and y.
    const int64_t across = int64_t(std::abs(int64_t(dy))) + w;
    const int other = across > INT_MAX ? -1 : GuiDiskHalfWidth(r, int(across));
    return std::min(hw - w, other);
}

GuiSpanTable::GuiSpanTable(int top, int bottom) : top_(top) {
    rows_.assign(bottom >= top ? size_t(int64_t(bottom) - top + 1) : 0, Row{INT_MAX, INT_MIN});
}

void GuiSpanTable::Update(int y, int x1, int x2) {
    if (!Holds(y)) return;
    Row& row = rows_[size_t(y - top_)];
    row.low = std::min(row.low, x1);
    row.high = std::max(row.high, x2);
}

GuiArcEnd GuiArcEndPoint(int x, int y, int r, float angle) {
    const float radians = angle * 0.017453f;
    GuiArcEnd end;
    end.x = ClampInt(std::trunc(double(x) + double(r) * std::cos(double(radians)) + 0.49));
    end.y = ClampInt(std::trunc(double(y) + double(r) * std::sin(double(radians)) + 0.49));
    end.octant = int(std::trunc(angle * 0.022222223f)) & 7;
    return end;
}

GuiArcCodes GuiArcOctantCodes(int startOctant, int endOctant, bool startNotAfterEnd) {
    GuiArcCodes codes{};
    if (startOctant == endOctant) {
        if (startNotAfterEnd) {
            codes[size_t(startOctant)] = 4;
        } else {
            codes.fill(2);
            codes[size_t(startOctant)] = 5;
        }
        return codes;
    }
    codes[size_t(startOctant)] = 1;
    codes[size_t(endOctant)] = 3;
    for (int o = (startOctant + 1) & 7; o != endOctant; o = (o + 1) & 7) codes[size_t(o)] = 2;
    return codes;
}

int GuiArcAlong(int octant, int dx, int dy) {
    // The coordinate that moves by a pixel at every step of the circle there.
    switch (octant & 7) {
        case 0:
        case 7:
            return dy;
        case 1:
        case 2:
            return -dx;
        case 3:
        case 4:
            return -dy;
        default:
            return dx;
    }
}

bool GuiArcTakes(int code, int c, int start, int end) {
    switch (code) {
        case 1:
            return c >= start;
        case 2:
            return true;
        case 3:
            return c <= end;
        case 4:
            return start <= c && c <= end;
        case 5:
            return c <= end || c >= start;
        default:
            return false;
    }
}

}  // namespace tl
