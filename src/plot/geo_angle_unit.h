// The angle a user's expression sees: plane geometry works in radians, while
// a curve's own expression (a polar r(theta)) is written in the unit that the
// geometry setup chooses.
#pragma once

#include "numbers/bcd_value.h"

namespace tl {

// theta (radians) in the geometry angle unit: degrees (0) theta * 180 / pi,
// grads (2) theta * 200 / pi, radians or any other unit theta unchanged.
BcdValue GeoConvertAngleForUnit(const BcdValue& theta);

}  // namespace tl
