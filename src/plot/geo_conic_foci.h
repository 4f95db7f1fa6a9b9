// Ellipse and hyperbola frames from the data a user gives: two foci and a
// semi-axis, or two foci and a point of the curve. The parabola of a focus
// and a directrix is GeoAffine::Make.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_affine.h"

namespace tl {

// b is the semi-axis across the focal axis. Kind 0 gives an ellipse; any
// other kind a hyperbola, the kind word kept as given. Coincident foci take
// the focal axis along (1, 0). A hyperbola whose b exceeds half the focal
// distance gets an Undefined first semi-axis.
GeoAffine GeoConicFrameFromFociAxis(const BcdPoint& f1, const BcdPoint& f2, const BcdValue& b,
                                    std::int32_t kind);
// The curve with foci f1, f2 through p.
GeoAffine GeoConicFrameFromFociPoint(const BcdPoint& f1, const BcdPoint& f2, const BcdPoint& p,
                                     std::int32_t kind);

}  // namespace tl
