// Fixed decimal constants. Each writes the whole value.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

void BcdMakeHalf(BcdReal& out);              // 0.5
void BcdMake32767(BcdReal& out);             // 32767
void BcdMakePi(BcdReal& out);                // 3.14159265358980 (14 digits, last 0)
void BcdMakeTwoPi(BcdReal& out);             // 6.28318530717960
void BcdMakeHalfPi(BcdReal& out);            // 1.57079632679490
void BcdMakeQuarterPi(BcdReal& out);         // 0.785398163397450
void BcdMakeConst2718(BcdReal& out);         // e, 2.71828182845905
void BcdMakeTrigLimitDegrees(BcdReal& out);  // 9E9
void BcdMakeTrigLimitRadians(BcdReal& out);  // 1.57079632679489E8
void BcdMakeTrigLimitGrads(BcdReal& out);    // 1E10
void BcdMakeSmallArgLimit(BcdReal& out);     // 1E-7
void BcdMakeHugeArgLimit(BcdReal& out);      // 5E999

void BcdWorkMakePi(BcdWork& out);              // 3.1415926535897932384626
void BcdWorkMake180(BcdWork& out);             // 180
void BcdWorkMake200(BcdWork& out);             // 200
void BcdWorkMakeNineTenths(BcdWork& out);      // 0.9
void BcdWorkMakeRadiansPerGrad(BcdWork& out);  // pi/200, 1.5707963267948966192313E-2

}  // namespace tl
