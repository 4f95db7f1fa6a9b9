#include "numbers/bcd_rounding.h"

#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"

namespace tl {

int BcdIntPart(BcdReal& x) {
    int c = BcdSlotClassify(&x);
    if (c == kBcdClassError) return BcdSlotErrorCode(&x);
    if (c != kBcdClassFinite) {
        BcdSetUndefined(x);
        return 0;
    }
    // Rounding functions deliver the slot's digits as they are: no finishing step.
    BcdWork w{};
    BcdSlotUnpack(&x, &w);
    BcdSlotIntPart(&w);
    BcdSlotPack(&w, &x);
    return 0;
}

}  // namespace tl
