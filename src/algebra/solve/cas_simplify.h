// simplify: the general simplifier and its lighter chains. A fixed chain of
// rewriting passes, two factoring attempts, the trigonometric pass, a
// complex-form attempt and the removal of absolute values of known sign; at
// several points the cheaper of two forms by CasSimplifyCost is kept. Every
// entry consumes its tree and returns the result; errors raised below pass
// through.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 65 "simplify".
ExprNode* CasFnSimplify(ExprNode* node);
// The full simplifier.
ExprNode* CasSimplifyExpr(ExprNode* expr);
// The short chains of solve, dSolve, rSolve and the elimination solver, of
// the solve step (another cost rule), and of the matrix functions.
ExprNode* CasSimplifyLight(ExprNode* expr);
ExprNode* CasSimplifyLightSolve(ExprNode* expr);
ExprNode* CasSimplifyMatrixEntry(ExprNode* expr);
// The kernel's light simplification of one expression: the matrix chain.
inline ExprNode* CasQuickSimplify(ExprNode* expr) {
    return CasSimplifyMatrixEntry(expr);
}
// One pass of the simplifier: the first chain of rewriting passes (numeric
// factors, absolute values, roots, sums worth factoring, powers of products
// and of sums), then the result evaluated.
ExprNode* CasSimplifyPass(ExprNode* expr);
// The simplifier's pass on products before expansion: nested products
// flattened, numeric factors distributed into sums; not evaluated.
ExprNode* CasProductTidyPass(ExprNode* expr);

// fn applied to a copy of expr; the result replaces expr when its cost is
// strictly below *cost, which is then updated.
ExprNode* CasTryCheaper(ExprNode* expr, ExprNode* (*fn)(ExprNode*), int* cost);
// Numerator and denominator expanded and factored apart, kept when cheaper
// than *cost (which is updated) and not an error.
ExprNode* CasTryFactorFraction(ExprNode* expr, int* cost);
// Absolute values not inside other absolute values.
int CasCountAbs(const ExprNode* expr);
// The n-th abs node in prefix order, *counter counting from 1; null when
// there are fewer.
ExprNode* CasFindNthAbs(ExprNode* expr, int n, int* counter);
// Bottom up, heaviside nodes (products holding delta) handed to the
// calculus library's normal forms; other nodes evaluated again.
ExprNode* CasRewriteHeavisidePass(ExprNode* expr);
ExprNode* CasRewriteDeltaPass(ExprNode* expr);
// CasSimplifyTrigPass in mode 0 on every node with arguments, from the top
// down; a trigonometric or hyperbolic node is first evaluated, which sets
// the re-evaluation flag.
ExprNode* CasTrigPassTopDown(ExprNode* expr);

// The derivative with |u| differentiated as signum(u) u', the word that
// says so cleared again on every way out.
ExprNode* CasDerivativeSignum(ExprNode* expr, const ExprNode* var);

}  // namespace tl
