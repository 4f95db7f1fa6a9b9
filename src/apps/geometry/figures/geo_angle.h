// Angles as the user enters and reads them in Geometry (the Geometry angle
// setting) and as the figures keep them (radians).
#pragma once

#include "numbers/bcd_value.h"

namespace tl {

// From the Geometry angle setting (degrees and grads converted) to radians.
BcdValue GeoAngleSettingToRadians(const BcdValue& value);
// From radians to the Geometry angle setting.
BcdValue GeoConvertAngleFromRadians(const BcdValue& value);

}  // namespace tl
