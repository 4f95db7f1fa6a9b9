// Modulus and angle of a complex number for the polar text, computed the way
// the complex operations define them: the modulus from the sum of squares
// scaled near 1, the angle of the point (re, im) in the angle unit within
// (-half turn, half turn]. Errors come back as they are; non-numbers, and the
// angle of 0 + 0i, as Undefined. The complex arithmetic's own modulus and
// argument take their place once it exists.
#pragma once

#include "numbers/bcd_complex.h"

namespace tl::detail {

BcdReal BcdPolarModulus(const BcdComplex& z);
BcdReal BcdPolarAngle(const BcdComplex& z, int unit);

}  // namespace tl::detail
