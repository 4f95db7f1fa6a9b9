#include "plot/views/curve_functions.h"

namespace tl {

BcdValue CurveDistanceFunction::Eval(const BcdValue& t) const {
    const BcdValue dx = curve_.EvalX(t) - point_.x;
    const BcdValue dy = curve_.EvalY(t) - point_.y;
    return BcdValSqrtSafe(BcdValSquare(dx) + BcdValSquare(dy));
}

}  // namespace tl
