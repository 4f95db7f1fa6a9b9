// Polynomials in one variable as term lists: a list node (kind 7) of pairs
// {degree, coefficient}, each pair a list of two arguments. The degree is an
// integer leaf, the coefficient any tree (a polynomial in the other
// variables). Pairs stand in strictly decreasing degree and no coefficient is
// zero; the empty list is the zero polynomial, and an error node passed where
// a list is expected counts as empty.
//
// Readers do not consume the list; updates change it in place; the
// arithmetic consumes its operands. Degrees beyond 2^31 - 1 raise 4: no
// polynomial of that degree fits in algebra memory anyway.
#pragma once

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// --- building ------------------------------------------------------------------------

// The empty list, the list of the constant 1 ({{0, 1}}), and one pair.
ExprNode* CasTermListEmpty();
ExprNode* CasTermListOne();
ExprNode* CasTermPair(std::int32_t degree, ExprNode* coef);

// 1 for a list node, which an error node (or any other node) is not.
int CasIsTermList(const ExprNode* list);
// A list node holding no pairs, or no list at all.
int CasTermListIsEmpty(const ExprNode* list);
// 1 when every degree is a non-negative integer leaf and degrees fall
// strictly: the lists the polynomial arithmetic accepts. The term-list
// builder also makes fractional and symbolic degrees, which it must not see.
int CasTermListIsPolynomial(const ExprNode* list);

// --- access (lists not consumed; pointers into the list unless "copy") ---------------

// The leading pair's coefficient and degree node; returns the cells of the
// other pairs. An empty list gives nulls.
ArgCell* CasTermListFirst(const ExprNode* list, ExprNode** coef, ExprNode** degree);
// The same for the pair in `cells`; returns the following cells (null at the end).
ArgCell* CasTermListNext(ArgCell* cells, ExprNode** coef, ExprNode** degree);
// A copy of the coefficient of that degree, or the integer 0.
ExprNode* CasTermCoefficient(const ExprNode* list, std::int16_t degree);
ExprNode* CasTermCoefficientBig(const ExprNode* list, const BigInt* degree);
// The leading degree; 0 for an empty or error list.
std::int32_t CasTermListDegree(const ExprNode* list);
// The leading degree against n: 0 equal, 1 greater, 2 smaller; 0 for an
// empty or error list.
int CasTermListCompareDegree(const ExprNode* list, std::int16_t n);
// The leading degree's big integer (not copied), or null.
const BigInt* CasTermListDegreeBig(const ExprNode* list);
// A copy of the leading coefficient, or the integer 0.
ExprNode* CasTermListLeadCoef(const ExprNode* list);
// The leading coefficient is (or looks like) a negative number.
int CasTermListLeadNegative(const ExprNode* list);
// Number of pairs (0 for an error list).
int CasTermListLength(const ExprNode* list);

// --- update (in place; c is taken over) ----------------------------------------------

// Replaces the leading coefficient; on an empty list c is freed.
ExprNode* CasTermListSetLeadCoef(ExprNode* list, ExprNode* c);
// Sets the coefficient of a degree: a missing degree gets a new pair at its
// place, an existing pair the new coefficient; a zero c removes the pair (or
// is only freed when the degree is missing).
ExprNode* CasTermListSetCoef(ExprNode* list, std::int16_t degree, ExprNode* c);
ExprNode* CasTermListSetCoefBig(ExprNode* list, const BigInt* degree, ExprNode* c);
ExprNode* CasTermListSetCoefAt(ExprNode* list, std::int32_t degree, ExprNode* c);
// The coefficient of the degree becomes c + old (CasAdd).
ExprNode* CasTermListAddCoef(ExprNode* list, std::int32_t degree, ExprNode* c);
// a - b; both consumed, a returned (b negated when a is empty).
ExprNode* CasTermListSubtract(ExprNode* a, ExprNode* b);
// Every coefficient times f, expanded for terms; f freed. Zero results go.
ExprNode* CasTermListScale(ExprNode* list, ExprNode* f);
// Scaled, then every coefficient reduced modulo p; f and p freed.
ExprNode* CasTermListScaleModP(ExprNode* list, ExprNode* f, ExprNode* p);
// Every coefficient divided by f (evaluated); f freed.
ExprNode* CasTermListDivideCoefs(ExprNode* list, ExprNode* f);
// Every coefficient divided by d as polynomials (CasPolyDivide); d freed.
ExprNode* CasTermListDivideByPoly(ExprNode* list, ExprNode* d);
// Every coefficient negated (distributed over sums).
ExprNode* CasTermListNegate(ExprNode* list);

// --- arithmetic (operands consumed) ------------------------------------------------------

// The product. An empty operand is returned and the other freed.
ExprNode* CasTermListMul(ExprNode* a, ExprNode* b);
// The pseudo-remainder lc(b)^(deg a - deg b + 1) a mod b. A coefficient whose
// computation gives an error node is dropped and sets *error to 1.
ExprNode* CasTermListPseudoRemainder(ExprNode* a, ExprNode* b, int* error);
// The pseudo-quotient q with m a = q b + r, m = lc(b)^(deg a - deg b + 1);
// *remainder and *multiplier receive r and m. A multiplier that comes out
// infinite raises 15.
ExprNode* CasTermListPseudoDivide(ExprNode* a, ExprNode* b, ExprNode** remainder,
                                  ExprNode** multiplier);
// The pseudo-quotient on degrees of at most 32767 (beyond: raise 4); decimal
// coefficients below 1E-6 that replace such small ones are dropped.
ExprNode* CasTermListPseudoQuotient(ExprNode* a, ExprNode* b);
// The quotient when b divides a; the error node 4 when deg a < deg b.
ExprNode* CasTermListExactDivide(ExprNode* a, ExprNode* b);
// The content (gcd of the coefficients) divided out of the list in place,
// and returned; the integer 1 for an empty list.
ExprNode* CasTermListPrimitivePart(ExprNode* list);
// The content alone (the list not consumed).
ExprNode* CasTermListContent(const ExprNode* list);
// For a list whose coefficients are integer leaves: their gcd divided out in
// place and returned as an integer leaf (a single pair gives its own
// coefficient, sign included, and becomes 1). Null gives 1.
ExprNode* CasTermListExtractContent(ExprNode* list);

}  // namespace tl
