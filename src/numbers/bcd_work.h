// Operations on the 23-digit working form.
//
// Multi-step computations (complex numbers, elementary functions) keep their
// intermediate results as BcdWork and finish (slot 27) and narrow (slot 1)
// once at the end; these operations therefore neither finish nor narrow.
// The special values follow the same tables as the real operations.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// 0 to 10 gives the exact value (all 14 bytes written) and returns 0; anything
// else returns 16 and writes nothing.
int BcdWorkFromSmallInt(int n, BcdWork& out);
void BcdWorkMakePosInf(BcdWork& out);
void BcdWorkMakeNegInf(BcdWork& out);
int BcdWorkMakeError(int code, BcdWork& out);  // returns code
// BcdSetUndefined (bcd_real.h) serves work values as well.

int BcdWorkAdd(BcdWork& a, const BcdWork& b);
int BcdWorkSub(BcdWork& a, const BcdWork& b);
int BcdWorkMul(BcdWork& a, const BcdWork& b);
int BcdWorkDiv(BcdWork& a, const BcdWork& b);
// Plus infinity stays; a negative value or minus infinity becomes error 17.
int BcdWorkSqrt(BcdWork& w);
int BcdWorkSquare(BcdWork& w);
// Same bounds as BcdScalePow10.
int BcdWorkScalePow10(BcdWork& w, std::int16_t n);

}  // namespace tl
