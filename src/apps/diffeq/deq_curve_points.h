// The stored points of one solution curve, in the coordinates of the two
// plotted variables.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/real_array.h"

namespace tl {

struct DeqCurvePoints {
    RealArray X;
    RealArray Y;

    std::int32_t Count() const { return X.Count() < Y.Count() ? X.Count() : Y.Count(); }
    // Each coordinate only while its array has room.
    void Append(const BcdValue& x, const BcdValue& y) {
        X.Append(x);
        Y.Append(y);
    }
    // Point k; a coordinate beyond its array is Undefined (false), or 0 with
    // PointOrZero.
    bool PointAt(std::int32_t k, BcdPoint& out) const {
        const bool hx = X.Get(k, out.x);
        const bool hy = Y.Get(k, out.y);
        return hx && hy;
    }
    void PointOrZero(std::int32_t k, BcdPoint& out) const {
        X.GetOrZero(k, out.x);
        Y.GetOrZero(k, out.y);
    }
    void Reverse() {
        X.Reverse();
        Y.Reverse();
    }
    void Free() {
        X.Clear();
        Y.Clear();
    }
};

}  // namespace tl
