// The working form of big-integer arithmetic: a magnitude as an array of
// 64-bit limbs, least significant first. Multiplication, division, gcds and
// decimal conversion load their operands into limbs on the stack, compute
// there and store the result back into a record, so the record keeps its
// byte layout while the inner loops run a word at a time.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"

namespace tl {

using CasLimb = std::uint64_t;
using CasWideLimb = unsigned __int128;

inline constexpr int kCasLimbBytes = 8;
// Room for any magnitude of 255 bytes and a little more: the product of two
// records that passed the length check, and the extended gcd's intermediates.
inline constexpr int kCasMaxLimbs = 34;

// Limbs needed for n bytes.
constexpr int CasLimbsFor(int bytes) {
    return (bytes + kCasLimbBytes - 1) / kCasLimbBytes;
}

// The magnitude of b into out (CasLimbsFor(b->length) limbs written); returns
// the count without top zero limbs, 0 for zero.
int CasLimbsLoad(const BigInt* b, CasLimb* out);
// The low `bytes` bytes of d become b's magnitude and length; b must have room.
void CasLimbsStore(BigInt* b, const CasLimb* d, int bytes);
// A new record holding d (n limbs) with at least one byte; negative when asked
// and the value is not zero. Bytes beyond kBigMaxBytes give the overflow class.
BigInt* CasLimbsToBig(const CasLimb* d, int n, bool negative);

// n without top zero limbs.
int CasLimbsTrim(const CasLimb* d, int n);
// Bytes the value needs, at least 1.
int CasLimbsByteCount(const CasLimb* d, int n);

// r = a * b; r has room for na + nb limbs and does not overlap a or b.
void CasLimbsMul(CasLimb* r, const CasLimb* a, int na, const CasLimb* b, int nb);
// q = a / b and r = a % b for na >= nb >= 1, b's top limb nonzero. q gets
// na - nb + 1 limbs and r gets nb limbs.
void CasLimbsDivRem(CasLimb* q, CasLimb* r, const CasLimb* a, int na, const CasLimb* b, int nb);
// d = d * m + add over n limbs; returns the limb carried out.
CasLimb CasLimbsMulAdd(CasLimb* d, int n, CasLimb m, CasLimb add);
// d = d / v over n limbs (v nonzero); returns the remainder.
CasLimb CasLimbsDivSmall(CasLimb* d, int n, CasLimb v);

// 10^n for n from 0 to 19.
CasLimb CasLimbPowerOfTen(int n);

// The steps of the binary gcds, on trimmed values; n is updated to stay trimmed.
void CasLimbsShiftRight(CasLimb* d, int& n, int bits);
// d has room for the limbs the shift adds and one more.
void CasLimbsShiftLeft(CasLimb* d, int& n, int bits);
// a -= b for a >= b.
void CasLimbsSub(CasLimb* a, int& na, const CasLimb* b, int nb);
// a += b; a has room for one more limb than the longer operand.
void CasLimbsAdd(CasLimb* a, int& na, const CasLimb* b, int nb);
// 0 equal, 1 a greater, 2 a smaller.
int CasLimbsCompare(const CasLimb* a, int na, const CasLimb* b, int nb);
// Trailing zero bits of a nonzero value.
int CasLimbsTrailingZeros(const CasLimb* d, int n);

}  // namespace tl
