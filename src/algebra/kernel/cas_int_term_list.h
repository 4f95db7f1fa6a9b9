// Term lists with integer coefficients, and their images modulo a prime: the
// polynomial factoring works on these. The layout is the term list's own
// (cas_term_list.h): pairs {degree, coefficient} in strictly decreasing
// degree, no zero coefficient, the empty list for 0; every coefficient here is
// an integer leaf, read and written as a BigInt.
//
// Ownership: a BigInt given as a value to store is taken over; coefficients
// handed back are copies; the iterators hand out the list's own records.
// Term-list operands are taken over unless the parameter is `const`. A
// modulus p is only read.
#pragma once

#include <cstdint>
#include <span>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// --- reading (the list is not consumed) ---------------------------------------------

// The leading pair's coefficient and degree (the list's own records, not
// copied) and the cells of the other pairs; nulls for the empty list. A
// coefficient that is not an integer leaf raises 43.
ArgCell* CasIntTermListFirst(const ExprNode* list, const BigInt** coef, const BigInt** degree);
// The same for the pair in `cells`; returns the following cells (null at the end).
ArgCell* CasIntTermListNext(ArgCell* cells, const BigInt** coef, const BigInt** degree);
// A copy of the coefficient of a degree, or a new 0.
BigInt* CasIntTermListCoef(const ExprNode* list, const BigInt* degree);
BigInt* CasIntTermListCoefAt(const ExprNode* list, std::int16_t n);
// A copy of the leading coefficient, or a new 0.
BigInt* CasTermListLeadInt(const ExprNode* list);
// The leading degree (0 for the empty list); a degree above 32767 raises 4.
int CasTermListDegreeChecked(const ExprNode* list);

// --- update in place (value taken over; the list returned) ----------------------------

// Inserted in order when the degree is missing, replaced when present, the
// pair removed when value is 0 (a 0 for a missing degree changes nothing).
ExprNode* CasIntTermListSetCoef(ExprNode* list, const BigInt* degree, BigInt* value);
ExprNode* CasIntTermListSetCoefAt(ExprNode* list, std::int16_t n, BigInt* value);
// Replaces the leading coefficient (a 0 removes the leading pair).
ExprNode* CasIntTermListSetLead(ExprNode* list, BigInt* value);
// Adds value to the coefficient of the degree; a 0 value changes nothing.
ExprNode* CasIntTermListAddToCoef(ExprNode* list, const BigInt* degree, BigInt* value);

// --- arithmetic over the integers -----------------------------------------------------

// b + a; a is freed. An empty a gives b unchanged, an empty b gives a.
ExprNode* CasIntTermListAdd(ExprNode* a, ExprNode* b);
// r + a*b and r - a*b; a and b freed, r returned.
ExprNode* CasIntTermListAddMul(ExprNode* r, ExprNode* a, ExprNode* b);
ExprNode* CasIntTermListSubMul(ExprNode* r, ExprNode* a, ExprNode* b);
// The product; both freed.
ExprNode* CasIntTermListMul(ExprNode* a, ExprNode* b);
// The coefficients as 16-bit integers in buffer[0 .. degree], the rest of
// those places 0. A coefficient of magnitude 32768 or more, or a degree the
// buffer cannot hold, raises 4. The list is only read.
void CasTermListToShorts(const ExprNode* list, std::span<std::int16_t> buffer);

// --- modulo a prime p (p read only) ---------------------------------------------------

// Every coefficient reduced into 0 .. p-1, zero residues dropped; a new list
// (the old one freed).
ExprNode* CasTermListModP(ExprNode* list, const BigInt* p);
// Every coefficient in the symmetric range (above p/2 it becomes c - p), in
// place; a coefficient that is a multiple of p goes.
ExprNode* CasTermListSymmetricMod(ExprNode* list, const BigInt* p);
// r - a*b, then reduced modulo p.
ExprNode* CasIntTermListSubMulModP(ExprNode* r, ExprNode* a, ExprNode* b, const BigInt* p);
// The product with every product of two coefficients reduced modulo p
// before it is added; the sums themselves are left as they come.
ExprNode* CasIntTermListMulModP(ExprNode* a, ExprNode* b, const BigInt* p);
// Every coefficient times the inverse of the leading one, modulo p; the
// second also hands out that inverse (0 for the empty list).
ExprNode* CasTermListMonicModP(ExprNode* list, const BigInt* p);
ExprNode* CasTermListMonicModPInv(ExprNode* list, const BigInt* p, BigInt** inverse);
// Quotient and remainder modulo p, a = q b + r with deg r < deg b. Both
// operands are reduced modulo p first; a b that is 0 modulo p raises 202
// (201 when a is 0 too), as integer division by zero does. Degrees above
// 32767 raise 4.
ExprNode* CasTermListDivModP(ExprNode* a, ExprNode* b, const BigInt* p, ExprNode** remainder);
ExprNode* CasTermListQuoModP(ExprNode* a, ExprNode* b, const BigInt* p);
ExprNode* CasTermListRemModP(ExprNode* a, ExprNode* b, const BigInt* p);
// The monic gcd modulo p ({{0, 1}} for coprime operands, the empty list when
// both are 0).
ExprNode* CasTermListGcdModP(ExprNode* a, ExprNode* b, const BigInt* p);
// The monic gcd g with s a + t b = g modulo p; *s and *t receive new lists.
ExprNode* CasTermListExtGcdModP(ExprNode* a, ExprNode* b, const BigInt* p, ExprNode** s,
                                ExprNode** t);
// The formal derivative modulo p, in place: {n, c} becomes {n - 1, n c mod p};
// the constant and every pair whose new coefficient is 0 go.
ExprNode* CasTermListDerivModP(ExprNode* list, const BigInt* p);
// The derivative of the leading pairs: while the leading pair vanishes it is
// removed and the next one is treated. The other pairs are left as they are.
ExprNode* CasTermListDerivLeadModP(ExprNode* list, const BigInt* p);
// One pair {n, c} becomes {n - 1, n c mod p}, in place; returns the pair.
ExprNode* CasTermListDerivPairModP(ExprNode* pair, const BigInt* p);

}  // namespace tl
