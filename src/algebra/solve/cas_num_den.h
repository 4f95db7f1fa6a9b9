// Numerators and denominators: splitting an expression into the two parts of
// one fraction, bringing sums, products and complex numbers over one
// denominator, and the "numerator" and "denominator" commands. A fraction is
// a product with a power of exponent -1 (as CasDiv builds it). Every splitter
// takes its input over and gives two new trees the caller owns.
//
// While the cancelling word is 1 (CasCancelSwitch, cas_modes.h) the product
// and sum splitters cancel the polynomial gcd of the two parts.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The structural split by kind: a rational gives its two integers; a complex
// number with rational parts is multiplied by the common denominator of its
// parts; a product is split factor by factor; a power whose exponent looks
// negative goes below; everything else is its own numerator over 1. Null
// gives (null, 1).
void CasSplitNumDen(ExprNode* e, ExprNode** num, ExprNode** den);
// For any node: the unsigned infinity gives Undefined (the error node 201)
// for both parts, leaves and signed infinities are their own numerator.
void CasSplitNumDenAny(ExprNode* e, ExprNode** num, ExprNode** den);
// Sums over their common denominator, products and positive integer powers
// split through their parts; other kinds as CasSplitNumDen. Null gives (0, 1).
void CasSplitNumDenDeep(ExprNode* e, ExprNode** num, ExprNode** den);
inline void CasNumDenSplit(ExprNode* e, ExprNode** num, ExprNode** den) {
    CasSplitNumDenDeep(e, num, den);
}
void CasSplitProductNumDen(ExprNode* product, ExprNode** num, ExprNode** den);
// u^k for a positive integer k: u split deep into (N, D), then (N^k, D^k).
void CasSplitPowerNumDen(ExprNode* power, ExprNode** num, ExprNode** den);
// The terms brought over one denominator, term by term, the gcd of each new
// denominator with the one so far taken out once. An error node met ends it
// with (the error, 1).
void CasSplitSumNumDen(ExprNode* sum, ExprNode** num, ExprNode** den);

// num * den^-1 of the split, evaluated.
ExprNode* CasProductToFraction(ExprNode* product);
ExprNode* CasSumToFraction(ExprNode* sum);
// A complex number with a rational part and no zero part as the held product
// num * den^-1 (numeric, marked evaluated, so it keeps its form); other
// complex numbers come back as they are.
ExprNode* CasComplexToFraction(ExprNode* z);
// The expression over one denominator: lists and matrices element by
// element, complex numbers, products and sums as above; any other node (its
// arguments not visited), and a tree of more than 100 nodes in more than 30
// variables, comes back as it is. Takes e over.
ExprNode* CasToSingleFraction(ExprNode* e);

// Handlers of kinds 44 "numerator" and 45 "denominator". Common factors are
// not cancelled; a matrix or relation argument gives Wrong Argument Type.
ExprNode* CasFnNumerator(ExprNode* node);
ExprNode* CasFnDenominator(ExprNode* node);

}  // namespace tl
