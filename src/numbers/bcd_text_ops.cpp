#include "numbers/bcd_text_ops.h"

#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"

namespace tl::detail {

BcdReal BcdRoundedCopy(const BcdReal& x, int n) {
    BcdReal c = x;
    if (BcdClassify(c) != kBcdClassFinite) return c;
    BcdRoundSignificant(c, static_cast<std::uint16_t>(n));
    return BcdClassify(c) == kBcdClassFinite ? c : x;
}

int BcdDigitAt(const BcdReal& x, int i) {
    if (i == 0) return x.b[0] & 0x0F;
    return (i % 2 == 1) ? x.b[(i + 1) / 2] >> 4 : x.b[i / 2] & 0x0F;
}

}  // namespace tl::detail
