// Big integers and decimal reals.
#pragma once

#include "algebra/kernel/big_int.h"
#include "numbers/bcd_types.h"

namespace tl {

// The integer part of a finite real, exactly as its 15 digits give it (0
// below 1 in magnitude, never negative zero); a value of 2^2032 or more gives
// the overflow class. A real that is not finite raises 15 (Overflow).
BigInt* CasBigFromReal(BcdReal x);

// b (consumed) as a real of 15 significant digits: its base-100 digits summed
// with the engine's multiplication and exact addition. *status gets 0 or the
// code of the first step that failed, which ends the sum (the partial value is
// returned). A special value gives 15 for the overflow class, else 201.
BcdReal CasBigToReal(BigInt* b, int* status);

}  // namespace tl
