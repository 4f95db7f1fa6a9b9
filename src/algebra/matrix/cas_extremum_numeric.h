// The numeric search of fMin and fMax: a decimal grid over the interval, a
// tenfold refinement around the best point, infinite bounds and ends where
// the function has no finite value, two windows near zero for wide
// intervals, and a final snap of the point to a multiple of pi/120. It runs
// in radians whatever the angle setting, which is put back on every way out.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_real.h"

namespace tl {

// What the exact analysis hands the search; the trees stay the caller's.
struct CasExtremumRequest {
    const ExprNode* expr = nullptr;
    const ExprNode* var = nullptr;   // a name node
    const ExprNode* lower = nullptr;
    const ExprNode* upper = nullptr;
    int precision = 4;               // 1 to 9 digits after the point
    int isMin = 1;                   // 1 fMin, 0 fMax
};

// {MinValue = v, x = p} (MaxValue for fMax), the list holding only the
// expression when nothing is found, or an error node.
ExprNode* CasExtremumNumeric(const CasExtremumRequest& request);

// The grid over [lower, upper]: the largest power of ten not above a
// hundredth of the width and the number of its points; 0 or 16 when the
// count leaves the 16-bit range.
int CasNumExtremumGrid(const BcdReal& lower, const BcdReal& upper, BcdReal* step, int* count);

// The search on stored forms: mode 0 minimum, 1 maximum; precision n a real
// from 1 to 9; angle unit and complex-mode value (1 real, 2 complex) to
// search in. 0 with the point and its value, or a code with both outputs
// holding that error.
int CasNumExtremumSearch(int mode, const std::uint8_t* expr, const std::uint8_t* var,
                         const BcdReal& lower, const BcdReal& upper, const BcdReal& n,
                         int angleUnit, int complexMode, BcdReal* point, BcdReal* value);

}  // namespace tl
