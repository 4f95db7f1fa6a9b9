// Integer polynomials held densely while modular factors are lifted to the
// integers: coefficients from degree 0 up, each a big integer in algebra
// memory that the polynomial owns (null stands for 0), the top one nonzero.
// The records are freed with the polynomial, also when a raise unwinds
// through its owner.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/solve/cas_zp_poly.h"

namespace tl {

class CasIntPoly {
public:
    CasIntPoly() = default;
    CasIntPoly(const CasIntPoly& other);
    CasIntPoly(CasIntPoly&& other) noexcept : c_(std::move(other.c_)) { other.c_.clear(); }
    CasIntPoly& operator=(const CasIntPoly& other);
    CasIntPoly& operator=(CasIntPoly&& other) noexcept;
    ~CasIntPoly();

    // An integer term list read (not consumed).
    static CasIntPoly FromTermList(const ExprNode* list);
    // Residues modulo p read as symmetric values.
    static CasIntPoly FromResidues(const CasZpPoly& a, std::uint16_t p);
    // A new integer term list.
    ExprNode* ToTermList() const;

    // -1 for the zero polynomial.
    int Degree() const { return static_cast<int>(c_.size()) - 1; }
    bool IsZero() const { return c_.empty(); }
    // The coefficient record, null for 0 (and beyond the degree).
    const BigInt* Coef(int i) const;
    const BigInt* Lead() const { return c_.empty() ? nullptr : c_.back(); }
    // Replaces coefficient i, taking value over (null or zero clears it).
    void Set(int i, BigInt* value);
    CasZpPoly Residues(std::uint16_t p) const;

    // In place.
    void Negate();
    void Sub(const CasIntPoly& b);
    void Add(const CasIntPoly& b);
    // Every coefficient times m (read).
    void Scale(const BigInt* m);
    // Every coefficient divided by m (read), truncating.
    void DivScalar(const BigInt* m);
    // Adds m times the symmetric values of the residues w.
    void AddScaledResidues(const BigInt* m, const CasZpPoly& w, std::uint16_t p);
    // Every coefficient reduced modulo m: 0 .. m-1, or symmetric.
    void Mod(const BigInt* m, bool symmetric);

    // The gcd of the coefficients (positive; 0 for the zero polynomial).
    BigInt* Content() const;

    friend CasIntPoly operator*(const CasIntPoly& a, const CasIntPoly& b);

private:
    void Trim();
    std::vector<BigInt*> c_;
};

// a / b when b divides a exactly over the integers (b not 0): true and *q.
bool CasIntPolyDivExact(const CasIntPoly& a, const CasIntPoly& b, CasIntPoly* q);
// a over its content, with a positive leading coefficient.
CasIntPoly CasIntPolyPrimitive(const CasIntPoly& a);
// The primitive gcd (positive leading coefficient) of two nonzero
// polynomials, from their gcds modulo large primes joined by the Chinese
// remainder theorem until the candidate divides both. false when 200
// primes do not settle it.
bool CasIntPolyGcd(const CasIntPoly& a, const CasIntPoly& b, CasIntPoly* g);
// The formal derivative.
CasIntPoly CasIntPolyDeriv(const CasIntPoly& a);
// The square-free parts of a primitive a: (part, multiplicity) with each
// part primitive with a positive leading coefficient; *sign gets the sign
// that makes their product a. false when a gcd could not be found.
bool CasIntPolySquareFree(const CasIntPoly& a, std::vector<std::pair<CasIntPoly, int>>* parts,
                          int* sign);

}  // namespace tl
