// The drawing pieces the graph window's sketches share between the pen and
// typed values: the circle's radius, its ellipse, and a solid pen into the
// sub-view's graph layer.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "numbers/bcd_types.h"

namespace tl {

class GraphController;

// |(dx, dy)|.
BcdReal GrfSketchModulus(const BcdReal& dx, const BcdReal& dy);
// The pixel radii of a world radius (r / x-dot and r / y-dot, rounded up):
// false when either is no number or beyond 16 bits.
bool GrfSketchPixelRadii(const GraphController& controller, const BcdReal& r, int& rx, int& ry);

// The ellipse inscribed in (left, top) to (right, bottom), one call of plot
// for each pixel of its outline (the midpoint rule, each quadrant mirrored).
template <typename Plot>
void GrfSketchEllipse(int left, int top, int right, int bottom, Plot&& plot) {
    const long a = (right - left) / 2, b = (bottom - top) / 2;
    const int cx = left + int(a), cy = top + int(b);
    auto four = [&](long x, long y) {
        plot(cx + int(x), cy + int(y));
        if (x) plot(cx - int(x), cy + int(y));
        if (y) plot(cx + int(x), cy - int(y));
        if (x && y) plot(cx - int(x), cy - int(y));
    };
    if (a == 0 || b == 0) {
        for (long x = -a; x <= a; ++x) plot(cx + int(x), cy);
        for (long y = -b; y <= b; ++y) plot(cx, cy + int(y));
        return;
    }
    const long a2 = a * a, b2 = b * b;
    long x = 0, y = b;
    long d = b2 - a2 * b + a2 / 4;
    while (b2 * x <= a2 * y) {
        four(x, y);
        ++x;
        if (d < 0) {
            d += b2 * (2 * x + 1);
        } else {
            --y;
            d += b2 * (2 * x + 1) - 2 * a2 * y;
        }
    }
    x = a;
    y = 0;
    d = a2 - b2 * a + b2 / 4;
    while (a2 * y <= b2 * x) {
        four(x, y);
        ++y;
        if (d < 0) {
            d += a2 * (2 * y + 1);
        } else {
            --x;
            d += a2 * (2 * y + 1) - 2 * b2 * x;
        }
    }
}

// Solid one-pixel drawing into the graph layer at layer positions (the full
// extents for the duration), shown on the screen afterwards by the caller.
class GrfLayerPen {
public:
    explicit GrfLayerPen(GraphController& controller);
    ~GrfLayerPen();
    GrfLayerPen(const GrfLayerPen&) = delete;
    GrfLayerPen& operator=(const GrfLayerPen&) = delete;

    void Dot(int column, int row);
    void Line(int c0, int r0, int c1, int r1);
    // Two pixels each way.
    void Cross(int column, int row);
    int LastRow() const;
    int LastColumn() const;

private:
    GraphController& c_;
    std::uint8_t colour_;
    std::int32_t layer_;
    std::uint16_t flags_;
    std::int16_t extents_[4];
};

}  // namespace tl
