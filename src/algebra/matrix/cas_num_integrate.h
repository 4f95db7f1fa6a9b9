// The definite integral with numeric bounds, computed on decimal numbers:
// adaptive bisection with the 15-point Gauss-Kronrod rule on every panel,
// the embedded 7-point Gauss rule giving the panel's error estimate, and
// x = tan(t) for infinite bounds.
#pragma once

#include <cstdint>

#include "numbers/bcd_complex.h"
#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kCasNumIntegrateMaxDepth = 41;
inline constexpr int kCasNumIntegrateMaxSteps = 3500;

// The integral of the stored integrand over its stored variable from lower
// to upper, into *out (complex), with the angle unit and complex setting of
// setup flags 2 and 3 in force meanwhile. A tolerance of 0 becomes 1E-5 in
// *tolerance. `trigFlag` is carried for the caller and not used. Returns 0,
// 8 (bad tolerance or a truth value as a bound), 27 (Undefined result),
// 29 (a cap reached) or the integrand's code.
int CasNumIntegrate(const std::uint8_t* integrand, const std::uint8_t* variable,
                    const BcdReal* lower, const BcdReal* upper, BcdReal* tolerance, int angleUnit,
                    int complexMode, BcdComplex* out, int trigFlag);

// Exposed for tests: true when t lies strictly between 1.570796326793 and
// the 15-digit pi/2.
bool CasNumNearHalfPi(const BcdReal& t);

}  // namespace tl
