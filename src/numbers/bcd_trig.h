// Trigonometric functions and their inverses in three angle units, the angle
// of a point and conversions between angle units.
//
// Units are numbered as the angle-unit setup flag: 0 degrees, 1 radians,
// 2 grads (BcdAngleUnit). The inverse functions compute in grads and convert;
// a unit other than these three keeps grads there, while the forward
// functions and conversions make their operand Undefined for it.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// An infinity, or |x| at or above 9e9 degrees, 1.57079632679489e8 radians or
// 1e10 grads, gives error 16.
int BcdSin(BcdReal& x, int unit);
int BcdCos(BcdReal& x, int unit);
int BcdTan(BcdReal& x, int unit);

// |x| > 1 or an infinity gives error 17.
int BcdAsin(BcdReal& x, int unit);
int BcdAcos(BcdReal& x, int unit);
// An infinity gives the quarter turn: 90, 100 grads or the 15-digit pi/2.
int BcdAtan(BcdReal& x, int unit);

// w becomes its arctangent in the unit, left unfinished for further work.
int BcdWorkAtanToUnit(BcdWork& w, int unit);

// x becomes the angle of the point (x, y) in the unit, in (-half turn, half
// turn]. y is used as scratch: afterwards it may hold a sign or a signed half
// turn, so callers that need it pass a copy. (0, 0) is Undefined.
int BcdAngleOf(BcdReal& x, BcdReal& y, int unit);

// An infinity is returned unchanged.
int BcdDegreesToUnit(BcdReal& x, int unit);
int BcdRadiansToUnit(BcdReal& x, int unit);

}  // namespace tl
