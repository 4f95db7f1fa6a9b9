// The list functions that build lists or transform them: seq, sum and prod
// (optionally weighted), cuml, the delta list, percent, subList, rotate,
// shift, polyEval, and the code that answers the empty list.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprPercent = 103;
inline constexpr std::uint8_t kExprCuml = 107;
inline constexpr std::uint8_t kExprSum = 108;
inline constexpr std::uint8_t kExprProd = 109;
inline constexpr std::uint8_t kExprDeltaList = 110;
inline constexpr std::uint8_t kExprEmptyList138 = 138;
inline constexpr std::uint8_t kExprRotate = 144;
inline constexpr std::uint8_t kExprShift = 145;
inline constexpr std::uint8_t kExprPolyEval = 146;
inline constexpr std::uint8_t kExprSubList = 164;

ExprNode* CasFnSeq(ExprNode* node);
ExprNode* CasFnSum(ExprNode* node);
ExprNode* CasFnProd(ExprNode* node);
ExprNode* CasFnCuml(ExprNode* node);
ExprNode* CasFnDeltaList(ExprNode* node);
ExprNode* CasFnPercent(ExprNode* node);
ExprNode* CasFnSubList(ExprNode* node);
ExprNode* CasFnRotate(ExprNode* node);
ExprNode* CasFnShift(ExprNode* node);
ExprNode* CasFnPolyEval(ExprNode* node);
ExprNode* CasFnEmptyList138(ExprNode* node);

}  // namespace tl
