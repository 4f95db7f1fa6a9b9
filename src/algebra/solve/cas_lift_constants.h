// The constant terms of all modular factors of f at once, lifted together
// to a power of p above twice |lc(f) f(0)|: a cheap first test of a subset
// of the factors before its pair is lifted. A true factor G of lc(f) f
// with leading coefficient lc(f) has a constant term that divides
// lc(f) f(0) and lies inside the modulus, so it equals lc(f) times the
// product of its factors' lifted constants, taken symmetric; a subset
// whose product divides nothing is no factor and needs no lifting.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_zp_poly.h"

namespace tl {

class CasLiftedConstants {
public:
    // f primitive with f(0) not 0 for the test to work (read); factors its
    // factorisation modulo the odd prime p up to a unit, as the prime search
    // gives it. Off (every subset passes) when lc(f) f(0) is too large for
    // a machine-word modulus, or f(0) is 0.
    CasLiftedConstants(const CasIntPoly& f, const std::vector<CasZpPoly>& factors, std::uint16_t p);

    bool Active() const { return active_; }
    // False only when the subset (bit i for factor i) cannot be the image of
    // a factor of f.
    bool MayDivide(std::uint64_t mask) const;

private:
    bool active_ = false;
    std::uint64_t modulus_ = 0;
    std::uint64_t trail_ = 0;        // |lc(f) f(0)|
    std::uint64_t lead_ = 0;         // lc(f) mod the modulus
    std::vector<std::uint64_t> constants_;  // lifted constant terms, 0 .. modulus-1
};

}  // namespace tl
