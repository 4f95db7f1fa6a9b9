// The held Horner pass in vector registers: the sums of all count chains of
// one term (each part of each sum in a lane) are formed at once, with the
// digits, truncations and roundings of the scalar pass.
#pragma once

#include "numbers/sh_real_ops.h"

namespace tl {

// True where the processor has the vector instructions the pass needs
// (read once).
bool ShHeldVectorSupported();

// ShHeldHornerPass in vector registers: the same sums, return value and
// calls of the rule's undecided, in the same order. A term whose step leaves
// the common forms (values near the range's ends, a malformed part, a flush
// the exponents do not settle) runs on the scalar pass. Only where
// ShHeldVectorSupported().
bool ShHeldHornerPassVector(const ShHeldComplex* c, int length, int step, const ShHeldComplex& z,
                            int count, ShHeldComplex* sums, const ShHeldFlushRule& rule);

}  // namespace tl
