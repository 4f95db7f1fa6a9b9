// Cutting a segment to a view box before it is drawn: the outcode method on
// decimal reals, with a 1e-10 tolerance at the edges and at most five passes.
#pragma once

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/view_box.h"

namespace tl {

// Outcode bits of a point beyond an edge by more than 1e-10.
inline constexpr int kGeoClipLeft = 8;
inline constexpr int kGeoClipRight = 4;
inline constexpr int kGeoClipBelow = 2;
inline constexpr int kGeoClipAbove = 1;

int GeoClipOutcode(const BcdValue& x, const BcdValue& y, const ViewBox& box);

struct GeoClipResult {
    BcdSegment segment;  // the ends as the clipping left them
    int visible = 0;     // 1 when some of the segment lies in the box
};

// A segment with a coordinate that is not a finite number is invisible and
// comes back unchanged; so is one still not accepted after the fifth pass,
// with the ends reached so far.
GeoClipResult GeoClipSegment(const BcdSegment& segment, const ViewBox& box);

}  // namespace tl
