// Greatest common divisors of bytes and of big integers. The big-integer
// forms consume their operands and work on magnitudes.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"

namespace tl {

// Euclid's remainder loop; gcd(a, 0) = a.
std::uint8_t CasByteGcd(std::uint8_t a, std::uint8_t b);

// gcd(|a|, |b|), non-negative, by the binary method. A special operand is
// returned as the arithmetic returns it.
BigInt* CasBigGcd(BigInt* a, BigInt* b);

// g = gcd(|u|, |v|) with *x * |u| + *y * |v| = g, by the binary extended
// method (the coefficients are those of its three-vector form: for odd |v|,
// 0 <= x <= |v|). A zero operand gives g = x = y = 0. A special operand is
// returned as g with x = y = 0.
BigInt* CasBigExtGcd(BigInt* u, BigInt* v, BigInt** x, BigInt** y);

}  // namespace tl
