// Row reduction: the echelon forms ref and rref, rank, and the zero test with
// a tolerance that the determinant and eigenvector code share. Elimination
// multiplies rows crosswise, so symbolic entries stay free of fractions until
// a row is normalised to a leading one.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprRef = 151;
inline constexpr std::uint8_t kExprRref = 152;
inline constexpr std::uint8_t kExprRank = 241;

// Tolerances of CasIsZeroTol: exact, below 1E-6, below 1E-10.
inline constexpr int kCasTolExact = 0;
inline constexpr int kCasTolLoose = 1;
inline constexpr int kCasTolTight = 2;

// x is kept. A complex number is zero when both parts are; with a tolerance
// a real counts when its magnitude is below the bound, otherwise only the
// integer or real 0 does.
int CasIsZeroTol(const ExprNode* x, int tolerance);

// a*b - c*d (all four consumed): by the number arithmetic directly when
// all four are integers, fractions or reals, else by the general sums and
// products.
ExprNode* CasCrossDifference(ExprNode* a, ExprNode* b, ExprNode* c, ExprNode* d);

// a/b (both consumed): exact numbers (integers and fractions, b not zero)
// by the number arithmetic directly, anything else by the general quotient.
ExprNode* CasQuotient(ExprNode* a, ExprNode* b);
// x - q*y (all consumed), numbers directly as above.
ExprNode* CasMinusProduct(ExprNode* x, ExprNode* q, ExprNode* y);

// Pivot order: for each target row the leftmost column with a non-zero entry
// at or below it, and there the topmost row. m consumed and returned.
ExprNode* CasMatOrderRows(ExprNode* m);
// Each row divided by its first non-zero entry (a leading 1); entries zero
// under the tolerance before it become the integer 0. An error node is
// returned as it is.
ExprNode* CasMatLeadingOnes(ExprNode* m, int rows, int cols, int tolerance);
// The echelon form (m consumed), or an error node when a simplification
// failed.
ExprNode* CasMatEliminate(ExprNode* m, int rows, int cols);
// Entries above each leading 1 cleared; m changed in place and returned.
ExprNode* CasMatBackEliminate(ExprNode* m, int rows, int cols);

ExprNode* CasFnRef(ExprNode* node);
ExprNode* CasFnRref(ExprNode* node);
ExprNode* CasFnRank(ExprNode* node);

}  // namespace tl
