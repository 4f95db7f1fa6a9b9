#include "numbers/bcd_rounding.h"

#include "numbers/bcd_outcome.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"

namespace tl {

namespace {

// Widen, apply the rounding slot, narrow.
template <typename Slot>
void RoundThroughWork(BcdReal& x, Slot slot) {
    BcdWork w{};
    BcdSlotUnpack(&x, &w);
    slot(&w);
    BcdSlotPack(&w, &x);
}

// Integer and fractional parts: infinities have none.
template <typename Slot>
int PartOf(BcdReal& x, Slot slot) {
    int c = BcdSlotClassify(&x);
    if (c == kBcdClassError) return BcdSlotErrorCode(&x);
    if (c != kBcdClassFinite) {
        BcdSetUndefined(x);
        return 0;
    }
    RoundThroughWork(x, slot);
    return 0;
}

// Rounding: an infinity cannot be rounded (error 8) and zero is left alone.
// Returns -1 when the finite, nonzero x should be rounded.
int SettleRounding(BcdReal& x) {
    if (int code = detail::BcdSettleFinite(x, kBcdErrNotFinite); code >= 0) return code;
    return BcdSlotZeroTest(&x) == kBcdYes ? 0 : -1;
}

template <typename Slot>
int RoundDigits(BcdReal& x, std::uint16_t n, Slot slot) {
    if (int code = SettleRounding(x); code >= 0) return code;
    if (n == 0 || n > kBcdDigits) return BcdMakeError(kBcdErrDomain, x);
    RoundThroughWork(x, [&](BcdWork* w) { slot(w, n); });
    return 0;
}

}  // namespace

int BcdIntPart(BcdReal& x) {
    return PartOf(x, BcdSlotIntPart);
}
int BcdFracPart(BcdReal& x) {
    return PartOf(x, BcdSlotFracPart);
}
int BcdIntFloor(BcdReal& x) {
    return PartOf(x, BcdSlotFloor);
}

int BcdRoundInt(BcdReal& x) {
    if (int code = SettleRounding(x); code >= 0) return code;
    RoundThroughWork(x, BcdSlotRoundInt);
    return 0;
}

int BcdRoundSignificant(BcdReal& x, std::uint16_t n) {
    return RoundDigits(x, n, BcdSlotRoundDigits);
}
int BcdRoundUpDigits(BcdReal& x, std::uint16_t n) {
    return RoundDigits(x, n, BcdSlotRoundUpDigits);
}

}  // namespace tl
