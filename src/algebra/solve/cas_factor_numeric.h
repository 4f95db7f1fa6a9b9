// Splitting a polynomial of degree 2 to 15 into linear factors at its
// numeric roots in approximate calculation; in real calculation conjugate
// complex roots are paired into real quadratics.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// expr (consumed) split in var (borrowed); *done 1 when the result is the
// split (or var does not occur), 0 when expr comes back as it was.
ExprNode* CasFactorNumeric(ExprNode* expr, const ExprNode* var, int* done);
// The numeric roots of a term list (consumed) as a list with multiplicity
// (*done 1), or the term list back (*done 0).
ExprNode* CasNumericRoots(ExprNode* termList, const ExprNode* var, int* done);
// The right sides of a solution list (consumed); with real coefficients a
// lone complex root without a conjugate partner is replaced by its real part.
ExprNode* CasRootsFromSolutions(ExprNode* solutions, bool realCoefficients);
// |a - conj(b)| for two complex numbers; 0 when a b is not complex; null when
// either is not a complex number.
ExprNode* CasConjugateDistance(const ExprNode* a, const ExprNode* b);

}  // namespace tl
