// LU and QR: the two factors of a matrix stored under the names the call
// gives, the call itself answering "done".
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprLU = 162;
inline constexpr std::uint8_t kExprQR = 163;

ExprNode* CasFnLU(ExprNode* node);
ExprNode* CasFnQR(ExprNode* node);

// Doolittle's method on the n x n matrix a (consumed), restarted after a row
// exchange where a pivot vanishes; *l gets L, U is returned.
ExprNode* CasLuCore(ExprNode* a, ExprNode** l, int n);
// Modified Gram-Schmidt with conjugates on the r x c matrix a (consumed);
// *q gets the r x r unitary Q, R (r x c) is returned, or an error node.
ExprNode* CasQrCore(ExprNode* a, ExprNode** q, int r, int c);
// Column i + 1 of the r x r matrix q, whose earlier columns are orthonormal,
// filled with a unit vector orthogonal to them; q changed and returned.
ExprNode* CasQrCompleteColumn(ExprNode* q, int i);

// Every element exactly zero.
int CasMatIsZero(const ExprNode* m);

}  // namespace tl
