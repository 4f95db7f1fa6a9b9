// Dense polynomials over the integers modulo a prime below 32768: the
// working form of the factoring's modular steps (the Berlekamp split, the
// prime search, the Bezout cofactors of Hensel lifting). Coefficients stand
// from degree 0 up, each a residue 0 .. p-1, the top one nonzero; the empty
// vector is the zero polynomial. Products of two residues are formed in 32
// bits, so no prime of the table loses a bit.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/big_int.h"

namespace tl {

using CasZpPoly = std::vector<std::uint16_t>;

// b mod p in 0 .. p-1 (sign included), read from b's bytes.
std::uint16_t CasBigResidue(const BigInt* b, std::uint16_t p);
// The inverse of a nonzero residue modulo the prime p.
std::uint16_t CasZpInverse(std::uint16_t a, std::uint16_t p);
// The symmetric value of a residue: above p/2 it stands for r - p.
inline std::int32_t CasZpSymmetric(std::uint16_t r, std::uint16_t p) {
    return r > p / 2 ? static_cast<std::int32_t>(r) - p : r;
}

// x mod p without a division (Barrett): the estimate floor(x m / 2^64) of
// x / p with m = floor((2^64 - 1) / p) is short by at most one.
struct CasZpReducer {
    explicit CasZpReducer(std::uint16_t prime) : p(prime), m(~std::uint64_t{0} / prime) {}
    std::uint32_t operator()(std::uint64_t x) const {
        const auto q = static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * m) >> 64);
        const std::uint64_t r = x - q * p;
        return static_cast<std::uint32_t>(r >= p ? r - p : r);
    }
    std::uint32_t p;
    std::uint64_t m;
};

// Top zero coefficients dropped.
void CasZpTrim(CasZpPoly& a);
// -1 for the zero polynomial.
inline int CasZpDegree(const CasZpPoly& a) {
    return static_cast<int>(a.size()) - 1;
}

CasZpPoly CasZpAdd(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p);
CasZpPoly CasZpSub(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p);
CasZpPoly CasZpMul(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p);
CasZpPoly CasZpScale(const CasZpPoly& a, std::uint16_t c, std::uint16_t p);
// a = q b + r with deg r < deg b; b must not be 0.
void CasZpDivMod(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p, CasZpPoly* q,
                 CasZpPoly* r);
CasZpPoly CasZpRem(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p);
// Every coefficient times the inverse of the leading one (0 stays 0).
CasZpPoly CasZpMonic(const CasZpPoly& a, std::uint16_t p);
// a := a mod b in place (b not 0).
void CasZpRemInPlace(CasZpPoly& a, const CasZpPoly& b, const CasZpReducer& red);
// The monic gcd (0 when both are 0).
CasZpPoly CasZpGcd(CasZpPoly a, CasZpPoly b, std::uint16_t p);
// The monic gcd g with s a + t b = g.
CasZpPoly CasZpExtGcd(const CasZpPoly& a, const CasZpPoly& b, std::uint16_t p, CasZpPoly* s,
                      CasZpPoly* t);
// The formal derivative.
CasZpPoly CasZpDeriv(const CasZpPoly& a, std::uint16_t p);

}  // namespace tl
