// Two-term polynomials a x^n + b whose coefficients have exact n-th roots,
// split as differences (or odd sums) of n-th powers into homogeneous
// cyclotomic factors, and factor lists turned back into products.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The coefficients of the d-th cyclotomic polynomial, degree 0 up; empty
// when d is below 1 or a coefficient leaves 64 bits.
std::vector<std::int64_t> CasCyclotomicCoefficients(int d);
// The homogeneous d-th cyclotomic form of x and y (read), evaluated; null
// when its coefficients cannot be formed.
ExprNode* CasCyclotomicForm(int d, const ExprNode* x, const ExprNode* y);
// x^n - y^n as the product of the cyclotomic forms of the divisors of n;
// x and y consumed.
ExprNode* CasPowerDifference(int n, ExprNode* x, ExprNode* y);
// x^n + y^n as the product of the cyclotomic forms of the divisors of 2n
// that do not divide n; x and y consumed.
ExprNode* CasPowerSum(int n, ExprNode* x, ExprNode* y);
// The n-th root of an integer term (read): status 1 and the root when it is
// an integer; status n/k and c when the root is c^(1/k) with c an integer
// and k a proper divisor of n; status 0 and null otherwise.
ExprNode* CasExactRoot(const ExprNode* term, int n, int* status);

// E (consumed) factored when it is a x^n + b in var (borrowed) with n > 1
// and a, b integers with suitable exact roots (*done 1), else E as it is
// (*done 0). *substituted (when given) is set when the split was made in a
// power of var, whose factors may split further.
ExprNode* CasSplitBinomial(ExprNode* e, const ExprNode* var, int* done,
                           bool* substituted = nullptr);
// The product of the factors (term lists, consumed) in var (consumed);
// every factor after the first passes CasSplitBinomial. Empty gives 0.
ExprNode* CasFactorListProduct(ExprNode* list, ExprNode* var);

}  // namespace tl
