// The fixed reals of plane geometry and plotting on decimal numbers.
//
// One tolerance serves tiny values, equal points and incidence; squared
// lengths compare with its square; lines count as parallel only below a much
// larger determinant. Square roots chop below 1e-15 in the engine's guarded
// root (BcdValSqrtSafe), which needs no constant here.
#pragma once

#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"
#include "numbers/bcd_value.h"

namespace tl {

// Exponent words: 1000 + e, as four BCD digits.
inline constexpr BcdReal kPlotTiny{{0x01}, 0x0990};           // 1e-10
inline constexpr BcdReal kPlotTinySquared{{0x01}, 0x0980};    // 1e-20
inline constexpr BcdReal kPlotParallel{{0x01}, 0x0994};       // 1e-6
inline constexpr BcdReal kPlotTenth{{0x01}, 0x0999};          // 0.1
inline constexpr BcdReal kPlotFifth{{0x02}, 0x0999};          // 0.2
inline constexpr BcdReal kPlotQuarter{{0x02, 0x50}, 0x0999};  // 0.25
inline constexpr BcdReal kPlotThreeTenths{{0x03}, 0x0999};    // 0.3
inline constexpr BcdReal kPlotHalf{{0x05}, 0x0999};           // 0.5
inline constexpr BcdReal kPlotOne{{0x01}, 0x1000};            // 1
inline constexpr BcdReal kPlotTen{{0x01}, 0x1001};            // 10
inline constexpr BcdReal kPlotHundredth{{0x01}, 0x0998};      // 0.01
inline constexpr BcdReal kPlotThousandth{{0x01}, 0x0997};     // 0.001
// pi and 2 pi cut (not rounded) to 15 digits.
inline constexpr BcdReal kPlotPi{{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79}, 0x1000};
inline constexpr BcdReal kPlotTwoPi{{0x06, 0x28, 0x31, 0x85, 0x30, 0x71, 0x79, 0x58}, 0x1000};

// The handheld's two-byte multiplication sign, written between a coefficient
// and its letter in equation texts.
inline constexpr std::uint16_t kPlotTimesChar = 0xEE92;

// Small helpers on values, shared by the plane-geometry sources.
inline BcdValue PlotVal(const BcdReal& r) {
    return BcdValue(r);
}
// |v| < 1e-10; a value that does not compare is not tiny.
inline bool PlotIsTiny(const BcdValue& v) {
    return BcdValTiny(v);
}
// The product with the engine's rules for infinities next to tiny or
// non-number factors; the left operand as written.
inline BcdValue PlotMul(const BcdValue& a, const BcdValue& b) {
    return BcdValMulSpecial(a, b);
}
// a / b as a times the guarded reciprocal of b: a divisor below 1e-10 gives an
// infinity rather than a huge finite quotient.
inline BcdValue PlotDivGuarded(const BcdValue& a, const BcdValue& b) {
    return BcdValDiv2(a, b);
}
// A finite number (the engine's finite class), not an infinity or a non-number.
inline bool PlotIsFinite(const BcdValue& v) {
    return BcdClassify(v.Real()) == kBcdClassFinite;
}
// A finite number or an infinity: not Undefined, TRUE, FALSE or an error.
inline bool PlotIsNumber(const BcdValue& v) {
    return !v.BcdValIsNonNumber();
}
inline BcdValue PlotUndefined() {
    BcdValue v;
    v.BcdValSetKind(kBcdClassUndefined);
    return v;
}

}  // namespace tl
