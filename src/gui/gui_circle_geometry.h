// The pixel sets of disks, rings and circle arcs, and the span table of the
// filled curves, independent of any drawing target.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>


namespace tl {

// Largest x >= 0 with 4 (x² + dy²) < 4 r² + 2 r, the half-width of row dy of
// the disk of radius r; -1 when the row holds no pixel.
int GuiDiskHalfWidth(int r, int dy);

// Half-width of the part of disk row dy that the ring of width w leaves clear
// (|dx| at most this is not ring); -1 when the ring covers the whole row. A
// ring at least as wide as the radius is the whole disk; width 0 leaves the
// whole disk clear.
int GuiRingGap(int r, int dy, int w);

// One (minimum x, maximum x) pair per row from top to bottom; a row whose
// minimum exceeds its maximum is empty. Rows outside are ignored.
class GuiSpanTable {
public:
    GuiSpanTable(int top, int bottom);

    int Top() const { return top_; }
    int Bottom() const { return top_ + int(rows_.size()) - 1; }
    bool Holds(int y) const { return y >= top_ && y <= Bottom(); }
    bool Empty(int y) const { return !Holds(y) || Low(y) > High(y); }
    int Low(int y) const { return rows_[size_t(y - top_)].low; }
    int High(int y) const { return rows_[size_t(y - top_)].high; }
    // Lowers the row's minimum to x1 and raises its maximum to x2.
    void Update(int y, int x1, int x2);
    // Widens the row's span to take in x.
    void Widen(int y, int x) { Update(y, x, x); }

private:
    struct Row {
        int low;
        int high;
    };
    int top_;
    std::vector<Row> rows_;
};

// ---- circle arcs ----

// An arc end: the pixel the angle points at on the circle and its octant.
struct GuiArcEnd {
    int x = 0;
    int y = 0;
    int octant = 0;
};

// How an octant takes part in an arc: 0 not at all, 1 from the start point
// on, 2 wholly, 3 up to the end point, 4 between start and end, 5 up to the
// end or from the start (the arc leaves and comes back in the octant).
using GuiArcCodes = std::array<std::uint8_t, 8>;

// The end for an angle in degrees, already in [0, 360), on the circle of
// radius r around (x, y): each coordinate truncated after adding 0.49.
GuiArcEnd GuiArcEndPoint(int x, int y, int r, float angle);
GuiArcCodes GuiArcOctantCodes(int startOctant, int endOctant, bool startNotAfterEnd);
// The coordinate that grows along the arc inside the octant, for the point
// (dx, dy) from the centre.
int GuiArcAlong(int octant, int dx, int dy);
// Whether a point with coordinate c in an octant of the code is on the arc.
bool GuiArcTakes(int code, int c, int start, int end);

// Calls visit(dx, dy, octants) once for each pixel of the ring of width 1 of
// radius r (offsets from the centre); octants is a bit mask of the octants
// the pixel belongs to (two on the axes and the diagonals).
template <typename Visit>
void GuiRingPoints(int r, Visit&& visit);

// ---- template definitions ----

template <typename Visit>
void GuiRingPoints(int r, Visit&& visit) {
    if (r < 1) return;
    // The ring is symmetric in both axes and under exchanging them, so the
    // wedge 0 <= b <= a gives every pixel once its eight images are merged.
    for (int b = 0;; ++b) {
        const int hw = GuiDiskHalfWidth(r, b);
        if (hw < b) break;
        for (int a = std::max(b, GuiRingGap(r, b, 1) + 1); a <= hw; ++a) {
            const int images[8][2] = {{a, b},  {b, a},  {-b, a}, {-a, b},
                                      {-a, -b}, {-b, -a}, {b, -a}, {a, -b}};
            unsigned done = 0;
            for (int i = 0; i < 8; ++i) {
                if (done & (1u << i)) continue;
                unsigned octants = 0;
                for (int j = i; j < 8; ++j)
                    if (images[j][0] == images[i][0] && images[j][1] == images[i][1]) {
                        octants |= 1u << j;
                        done |= 1u << j;
                    }
                visit(images[i][0], images[i][1], octants);
            }
        }
    }
}

}  // namespace tl
