// Two factoring routes beyond the integers: over the complex numbers (factor
// in complex calculation) and for partial fractions (a denominator factored
// as far as radicals allow over the reals, conjugate pairs multiplied back).
// Both write the imaginary unit as a work name during the integer factoring.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// A sum (consumed) factored over the complex numbers.
ExprNode* CasFactorComplex(ExprNode* sum);
// The partial-fraction denominator (consumed) factored in var (borrowed);
// reads the partial-fraction mode word and leaves it 0 on every way out.
ExprNode* CasFactorForPartialFractions(ExprNode* expr, const ExprNode* var);

// Every complex number a + b i written a + b w with the work name w.
ExprNode* CasComplexToWorkName(ExprNode* expr);
// A power with a rational exponent is reachable through products, sums and
// power bases.
bool CasHasRationalPower(const ExprNode* expr);
// Sum factors that look negative negated, the sign in front.
ExprNode* CasNormalizeFactorSigns(ExprNode* product);
// Hold nodes removed (each unwrapped node marked touched), then evaluated.
ExprNode* CasUnholdEvaluate(ExprNode* expr);
// The integer factors split further by radicals (mode 0).
ExprNode* CasFactorThenSplitReal(ExprNode* expr, const ExprNode* var);
// The factors of a product that may be complex multiplied two at a time, so
// that conjugate linear factors become real quadratics again.
ExprNode* CasPairComplexFactors(ExprNode* product);

}  // namespace tl
