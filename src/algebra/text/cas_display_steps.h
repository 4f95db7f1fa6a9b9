// The steps that rewrite an evaluated result into the form a user reads:
// signs in front, quotients, a + b i, chained inequalities. Each takes a
// tree over and returns the tree that replaces it; consumed nodes are freed.
// The pipelines that run them in order are in cas_display_form.h; the steps
// are open for the tests and for callers that need one of them alone.
//
// The steps read the kernel's mode words: the Assistant-display word (AD),
// the display-held word (DH), the term order, the number format (setup flag
// 0) and the complex-results word. A node whose flags carry the keep-order
// bit is held.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Kinds the display steps build or test by number, beside the kernel's own.
inline constexpr std::uint8_t kKindParserWrapper = 90;
inline constexpr std::uint8_t kKindImplicitTimes = 91;
inline constexpr std::uint8_t kKindSubstitution = 117;
inline constexpr std::uint8_t kKindDisplayParens = 125;
inline constexpr std::uint8_t kKindSquareRoot = 173;
// The imaginary unit as a name: the handheld character EE 01.
inline constexpr int kImagUnitChar = 0xEE01;

// The node carries the keep-order bit.
bool CasIsHeldNode(const ExprNode* node);
// A new name leaf holding the imaginary-unit character.
ExprNode* CasImagUnitName();

// Every real that rounds to 1 or -1 at 11 significant digits takes the
// rounded value.
ExprNode* CasNearUnitReals(ExprNode* tree);
// and(A, B) of two inequalities sharing a side becomes one ascending chain
// (1<x<3), bottom up.
ExprNode* CasDoubleInequalities(ExprNode* tree);
// Minus nodes a - b become sums a + (-b), bottom up.
ExprNode* CasMinusToPlus(ExprNode* tree);
// Signs moved out of the factors, powers and odd and even functions of
// products, bottom up; hold arguments, held nodes and DH stop it.
ExprNode* CasSignNormalize(ExprNode* tree);
// A purely imaginary factor b i of a product becomes b, with the unit as the
// last factor, bottom up.
ExprNode* CasImagUnitLast(ExprNode* tree);
// Complex numbers as sums a + b i of the unit name; unsigned infinity as
// Undefined; an infinity in a complex direction as infinity times the
// direction's signum. With complex results off, a result that may be
// complex becomes the error node 17.
ExprNode* CasComplexDisplay(ExprNode* tree);
// Signs taken out of numbers and leading factors into negation nodes, top
// down.
ExprNode* CasSignDisplay(ExprNode* tree);
// With AD: products with powers of negated exponents as quotients.
ExprNode* CasAssistantQuotients(ExprNode* tree);
// x^(-n) as 1 / x^n, e^1 as e, top down; other powers of e are kept.
ExprNode* CasNegativePowers(ExprNode* tree);
// Without AD: products of quotients as one quotient, top down.
ExprNode* CasProductQuotients(ExprNode* tree);
// A bare e as e^1, top down.
ExprNode* CasPowersOfE(ExprNode* tree);
// Hold, parser, local-binding, substitution and grouping wrappers replaced
// by their first arguments; implicit products as products. Bottom up.
ExprNode* CasRemoveWrappers(ExprNode* tree);
// The Assistant's powers: e^1 as e, x^(1/2) as a square root, a - b as
// a + (-b); sums and products flattened. Bottom up.
ExprNode* CasAssistantPowers(ExprNode* tree);

}  // namespace tl
