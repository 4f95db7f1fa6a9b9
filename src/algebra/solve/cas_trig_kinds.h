// The kinds of the trigonometric and hyperbolic function nodes.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::uint8_t kExprSin = 21;
inline constexpr std::uint8_t kExprCos = 22;
inline constexpr std::uint8_t kExprTan = 23;
inline constexpr std::uint8_t kExprArcSin = 24;
inline constexpr std::uint8_t kExprArcCos = 25;
inline constexpr std::uint8_t kExprArcTan = 26;
inline constexpr std::uint8_t kExprSinh = 27;
inline constexpr std::uint8_t kExprCosh = 28;
inline constexpr std::uint8_t kExprTanh = 29;
inline constexpr std::uint8_t kExprArSinh = 30;
inline constexpr std::uint8_t kExprArCosh = 31;
inline constexpr std::uint8_t kExprArTanh = 32;

// The function a kind undoes: sin for arcsin, arcsin for sin, and so on.
inline constexpr int CasTrigInverseKind(int kind) {
    return (kind >= kExprSin && kind <= kExprTan) || (kind >= kExprSinh && kind <= kExprTanh)
               ? kind + 3
               : kind - 3;
}

}  // namespace tl
