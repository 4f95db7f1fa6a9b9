// The Pi command: products over an integer index, multiplied out when short,
// otherwise through a closed-form antiproduct P with P(k)/P(k-1) = factor(k)
// built from factorials and powers. The internal routines own the trees they
// are given and set *fail to 1 when they give up.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 39.
ExprNode* CasFnPiProduct(ExprNode* node);
ExprNode* CasProductEval(ExprNode* node);

ExprNode* CasProductFinite(ExprNode* factor, ExprNode* var, ExprNode* lower, ExprNode* upper,
                           std::int32_t* fail);
ExprNode* CasProductTerms(ExprNode* factor, ExprNode* var, ExprNode* lower, ExprNode* upper,
                          std::int32_t* fail);
// The antiproduct of f in var (f consumed, var borrowed), or an error node:
// code 155 when there is no closed form, 1 when the equation solver failed.
ExprNode* CasAntiproduct(ExprNode* f, const ExprNode* var);
ExprNode* CasAntiproductLinear(ExprNode* f, const ExprNode* var);
ExprNode* CasAntiproductPower(ExprNode* f, const ExprNode* var);

// The code of an antiproduct without a closed form; it never reaches the
// user.
inline constexpr int kCasNoAntiproduct = 155;

}  // namespace tl
