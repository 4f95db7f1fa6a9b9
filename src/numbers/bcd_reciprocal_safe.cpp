#include "numbers/bcd_reciprocal_safe.h"

#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value_support.h"

namespace tl {

void BcdReciprocalSafe(BcdReal& x) {
    switch (BcdClassify(x)) {
        case kBcdClassFinite: {
            BcdReal magnitude = x;
            BcdAbs(magnitude);
            if (BcdCompare(magnitude, detail::kBcdValTiny) != kBcdLess) {
                BcdReciprocal(x);
            } else if (BcdSignFlags(x) == kBcdSignNegative) {
                BcdMakeNegInf(x);
            } else {
                BcdMakePosInf(x);
            }
            return;
        }
        case kBcdClassPosInf:
        case kBcdClassNegInf:
            BcdMakeZero(x);
            return;
        default:
            return;
    }
}

}  // namespace tl
