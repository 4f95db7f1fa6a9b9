// Powers, factorials and binomial coefficients of big integers. Operands are
// consumed. Results beyond 254 bytes carry the overflow class; the limits
// below raise or give that class before any work is done.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"

namespace tl {

// base^e by left-to-right binary powering; e = 0 gives 1.
BigInt* CasBigPowByte(BigInt* base, std::uint8_t e);
// The exponent is read as a magnitude; a one-byte exponent is CasBigPowByte.
BigInt* CasBigPow(BigInt* base, BigInt* exponent);

BigInt* CasBigFactorialByte(std::uint8_t n);
// n >= 0: a one-byte n goes to CasBigFactorialByte, a longer one to CasBigFactorial.
BigInt* CasBigFactorialSmall(BigInt* n);
// n >= 0: three or more bytes give the overflow class at once; 32768 to 65535
// raise 4 (Insufficient Memory). 298! is the largest that fits.
BigInt* CasBigFactorial(BigInt* n);

// n choose k; k > n gives 0.
BigInt* CasBigBinomialByte(std::uint8_t n, std::uint8_t k);
// n, k >= 0. An n of three or more bytes gives the overflow class; a two-byte
// n of 32768 or more raises 4.
BigInt* CasBigBinomial(BigInt* n, BigInt* k);

}  // namespace tl
