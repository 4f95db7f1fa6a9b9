// The 3512 primes below 32768 (2, 3, 5, ..., 32749), built by a sieve at
// compile time: trial division and the stored-expression code read them.
#pragma once

#include <cstdint>
#include <span>

namespace tl {

inline constexpr int kCasPrimeCount = 3512;
// Primes up to this index (exclusive) fit a byte: 2 to 251.
inline constexpr int kCasBytePrimeCount = 54;

std::span<const std::uint16_t, kCasPrimeCount> CasPrimeTable();

}  // namespace tl
