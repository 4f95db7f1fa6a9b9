// The fixed values and small tests shared by the by-value interface's
// sources. Internal to the number engine.
#pragma once

#include "numbers/bcd_types.h"
#include "numbers/bcd_value.h"

namespace tl::detail {

// Below this magnitude a value counts as zero next to an infinity, a
// logarithm's pole or a boundary of the inverse cosine and sine.
inline constexpr BcdReal kBcdValTiny{{0x01}, 0x0990};  // 1e-10
inline constexpr BcdReal kBcdValChop{{0x01}, 0x0985};  // 1e-15, the square root's
inline constexpr BcdReal kBcdValTenMillion{{0x01}, 0x1007};
inline constexpr BcdReal kBcdValOne{{0x01}, 0x1000};
// pi cut (not rounded) to 15 digits; half pi with four further digits in
// bytes 8 and 9, which only the stored bytes carry.
inline constexpr BcdReal kBcdValPi{{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79}, 0x1000};
inline constexpr BcdReal kBcdValHalfPi{
    {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0x66, 0x19}, 0x1000};
inline constexpr BcdReal kBcdVal180{{0x01, 0x80}, 0x1002};
inline constexpr BcdReal kBcdVal200{{0x02}, 0x1002};

// The kind nibble decides what counts as finite or infinite here.
inline int BcdValKind(const BcdValue& v) {
    return v.Real().b[0] >> 4;
}
inline bool BcdValFinite(const BcdValue& v) {
    return BcdValKind(v) == kBcdKindFinite;
}
inline bool BcdValInfinite(const BcdValue& v) {
    return BcdValKind(v) == kBcdKindInfinity;
}

}  // namespace tl::detail
