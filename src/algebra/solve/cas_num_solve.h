// The numeric equation solver over an interval: walks from the start value
// toward both bounds with an adaptive step, brackets every sign change and
// examines every turning point of left - right, and accepts each root once,
// snapped to a short exact form when that form solves the equation exactly.
#pragma once

#include <cstdint>

#include "algebra/solve/cas_num_solve_core.h"
#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kCasNumMaxRoots = 10;

// Equation types: 1 with sin, cos or tan; 2 with a discrete distribution
// (the integers 0 to 300 are scanned when the walk finds nothing); 0 else.
inline constexpr int kCasNumTypeTrig = 1;
inline constexpr int kCasNumTypeDiscrete = 2;

// Up to ten roots of left = right (right may be null for 0) between the
// bounds into roots[0..*count). Returns 0 (the count is 0 only when equal
// bounds cannot be evaluated), 16 reversed bounds, 3 more than 10000
// evaluations in one walk, 27 no root, 1 or 4 from the evaluation.
int CasNumSolve(const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* var,
                const BcdReal& lower, const BcdReal& upper, int angleUnit, int complexSetting,
                const BcdReal& start, BcdReal roots[kCasNumMaxRoots], int* count,
                const CasNumSolveControl& control, int type);

}  // namespace tl
