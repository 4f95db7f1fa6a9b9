// The 24-byte complex number: a real part followed by an imaginary part, each
// a BcdReal. It is also the stored form of a complex variable.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

struct BcdComplex {
    BcdReal re;
    BcdReal im;
};
static_assert(sizeof(BcdComplex) == 24);

}  // namespace tl
