#include "stats/stat_bcd.h"

#include "base/setup_flags.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"

namespace tl {

int StatBcdAdd(BcdReal& a, const BcdReal& b) {
    BcdAdd(a, b);
    return BcdCheck(a);
}

int StatBcdSub(BcdReal& a, const BcdReal& b) {
    BcdSub(a, b);
    return BcdCheck(a);
}

int StatBcdMul(BcdReal& a, const BcdReal& b) {
    BcdMul(a, b);
    return BcdCheck(a);
}

int StatBcdDiv(BcdReal& a, const BcdReal& b) {
    BcdDiv(a, b);
    return BcdCheck(a);
}

int StatBcdPower(BcdReal& a, const BcdReal& b) {
    BcdPower(a, b);
    return BcdCheck(a);
}

int StatBcdLn(BcdReal& a) {
    BcdLn(a);
    return BcdCheck(a);
}

int StatBcdExp(BcdReal& a) {
    BcdExp(a);
    return BcdCheck(a);
}

int StatBcdSin(BcdReal& a) {
    BcdSin(a, OsGetSetupFlag(kFlagAngleUnit));
    return BcdCheck(a);
}

int StatBcdSqrt(BcdReal& a) {
    BcdSqrt(a);
    return BcdCheck(a);
}

bool StatBcdBetween(const BcdReal& first, const BcdReal& second, const BcdReal& x) {
    // The comparison rewrites its first operand: compare copies.
    auto notAbove = [](const BcdReal& a, const BcdReal& b) {
        BcdReal copy = a;
        const int answer = BcdCompare(copy, b);
        return answer == kBcdEqual || answer == kBcdLess;
    };
    return (notAbove(first, x) && notAbove(x, second)) ||
           (notAbove(second, x) && notAbove(x, first));
}

}  // namespace tl
