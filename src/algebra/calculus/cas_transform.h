// The Laplace transform and its inverse, rule by rule: powers of t,
// exponential shifts, sine and cosine, steps, impulses, multiplication by
// powers of t, sin(kt)/t, and linear differential equations written with the
// transform "Lp" and the initial values y(0), y'(0), y''(0); the inverse by
// residues at linear and quadratic poles, delays as shifted steps, powers of
// s as derivatives of delta. What no rule takes stays as its defining
// integral (laplace) or an unevaluated invLaplace.
#pragma once

#include <functional>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprLaplace = 219;
inline constexpr std::uint8_t kExprInvLaplace = 222;
inline constexpr std::uint8_t kExprHeaviside = 226;
inline constexpr std::uint8_t kExprDelta = 227;
inline constexpr std::uint8_t kExprGammaFn = 243;
inline constexpr std::uint8_t kExprFourier = 228;
inline constexpr std::uint8_t kExprInvFourier = 229;

// Handlers of kinds 219 "laplace" and 222 "invLaplace".
ExprNode* CasFnLaplace(ExprNode* node);
ExprNode* CasFnInvLaplace(ExprNode* node);
// Handlers of kinds 228 "fourier" and 229 "invFourier": (f, t, w) under the
// convention of setup flag 35, or (f, t, w, index) with index 0 to 4.
ExprNode* CasFnFourier(ExprNode* node);
ExprNode* CasFnInvFourier(ExprNode* node);

// The argument forms of both commands: the node, or the node with error 45
// or 43 attached.
ExprNode* CasTransformCheckArgs(ExprNode* node);
// The name text+digit ("LAPLARG0", "LAPLARG1", ...) that expr does not hold.
ExprNode* CasTransformWorkName(const char* text, const ExprNode* expr);

// A target without a name in it: a number such as 3 or pi.
bool CasTransformTargetIsNumeric(const ExprNode* target);

// The target's work name for one command: bound (a stored variable of that
// name stays out) and, when asked, marked positive real. A numeric target is
// used as it is, unless everyTarget asks for a work name for it too (rules
// that differentiate in the target need a name to do it in).
struct CasTransformTarget {
    ExprNode* name;
    CasTransformTarget(const char* text, const ExprNode* target, const ExprNode* expr, bool positive,
                       bool everyTarget = false);
    ~CasTransformTarget();
    CasTransformTarget(const CasTransformTarget&) = delete;
    CasTransformTarget& operator=(const CasTransformTarget&) = delete;
};
// r (consumed) with the work name replaced by the target as given, evaluated.
// Null when the target is no name and r holds a derivative: a derivative in
// something that is no variable means nothing, so the command stays.
ExprNode* CasTransformRestoreVar(ExprNode* r, const ExprNode* work, const ExprNode* target);
// The n-th derivative of e (consumed) in the name v, held: a derivative of
// a held integral or transform that no rule takes further.
ExprNode* CasHeldDerivative(ExprNode* e, const ExprNode* v, int n);
// Every name of expr other than u and w marked real, or positive real while
// the setup's "Assume positive real" is on.
void CasTransformMarkVars(ExprNode* expr, const ExprNode* u, const ExprNode* w);
// What every transform command does first: logical arguments rejected and
// lists mapped. Null when the command goes on with *node, else its result.
ExprNode* CasTransformPrologue(ExprNode** node);
// The sum over the terms of e (consumed) of rule(term); a term without a
// rule gives fallback(term), or, when strict, null for the whole.
using CasTermRule = std::function<ExprNode*(const ExprNode*)>;
ExprNode* CasTransformTerms(ExprNode* e, const CasTermRule& rule, const CasTermRule& fallback, bool strict);

// The smallest by node count of r (consumed), its exponential form E and
// the combined trigonometric form C of E; a tie between E and C goes to C
// when tieToTrig, else to E. r holding a transform or an integral stays.
ExprNode* CasTransformPickSmallest(ExprNode* r, bool tieToTrig);

// term = c * rest with c free of v: *c new, the rest returned (consumed term).
ExprNode* CasSplitConstFactor(ExprNode* term, const ExprNode* v, ExprNode** c);
// e = a v + b with a, b free of v (new), else false.
bool CasLinearCoeffs(const ExprNode* e, const ExprNode* v, ExprNode** a, ExprNode** b);

}  // namespace tl
