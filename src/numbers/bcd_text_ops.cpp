#include "numbers/bcd_text_ops.h"

#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"

namespace tl::detail {

namespace {

// Settles what is not finite the way the rounding family does; true when the
// caller should go on computing.
bool SettleSpecial(BcdReal& x, int& code, bool infinityIsError) {
    int cls = BcdClassify(x);
    if (cls == kBcdClassFinite) return true;
    if (cls == kBcdClassError) {
        code = BcdGetErrorCode(x);
    } else if ((cls == kBcdClassPosInf || cls == kBcdClassNegInf) && infinityIsError) {
        code = BcdMakeError(kBcdErrNotFinite, x);
    } else {
        BcdSetUndefined(x);
        code = 0;
    }
    return false;
}

template <typename Slot>
int ThroughWork(BcdReal& x, Slot slot) {
    BcdWork w;
    BcdSlotUnpack(&x, &w);
    slot(&w);
    BcdSlotPack(&w, &x);
    return 0;
}

}  // namespace

int BcdTextRoundSignificant(BcdReal& x, int n) {
    int code = 0;
    if (!SettleSpecial(x, code, true)) return code;
    if (x.exp == 0) return 0;
    if (n <= 0 || n > kBcdDigits) return BcdMakeError(kBcdErrDomain, x);
    return ThroughWork(x, [n](BcdWork* w) { BcdSlotRoundDigits(w, n); });
}

int BcdTextFracPart(BcdReal& x) {
    int code = 0;
    if (!SettleSpecial(x, code, false)) return code;
    return ThroughWork(x, [](BcdWork* w) { BcdSlotFracPart(w); });
}

BcdReal BcdRoundedCopy(const BcdReal& x, int n) {
    BcdReal c = x;
    if (BcdClassify(c) != kBcdClassFinite) return c;
    BcdTextRoundSignificant(c, n);
    return BcdClassify(c) == kBcdClassFinite ? c : x;
}

int BcdDigitAt(const BcdReal& x, int i) {
    if (i == 0) return x.b[0] & 0x0F;
    return (i % 2 == 1) ? x.b[(i + 1) / 2] >> 4 : x.b[i / 2] & 0x0F;
}

}  // namespace tl::detail
