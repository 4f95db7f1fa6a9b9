// Commands built on the derivative: arc length, the implicit derivative, and
// the tangent and normal lines of a graph at a point.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprArcLenKind = 38;
inline constexpr std::uint8_t kExprTanLineKind = 67;
inline constexpr std::uint8_t kExprNormalKind = 196;
inline constexpr std::uint8_t kExprImpDiffKind = 244;

// Handlers: arcLen(f, x, a, b), impDiff(eq, x, y), tanLine(f, x, a),
// normal(f, x, a). Each consumes the node.
ExprNode* CasFnArcLen(ExprNode* node);
ExprNode* CasFnImpDiff(ExprNode* node);
ExprNode* CasFnTanLine(ExprNode* node);
ExprNode* CasFnNormal(ExprNode* node);

// y = f(a) + f'(a)(x - a) and y = f(a) - (x - a)/f'(a) as sums in x; f, x
// and a consumed.
ExprNode* CasTangentLine(ExprNode* f, ExprNode* x, ExprNode* a);
ExprNode* CasNormalLine(ExprNode* f, ExprNode* x, ExprNode* a);

}  // namespace tl
