// The half-angle retry of the integrator: what is left, when it is rational
// in sin and cos (or sinh and cosh) of one argument v, is written in
// t = tan(v/2) (or tanh(v/2)), integrated as a rational function of t, and
// tan(v/2) put back for t.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The retry on *rest after the earlier steps found total (consumed) for
// orig; returns the new total. The substitution is taken only when it
// integrates the whole of *rest, which then becomes 0; otherwise *rest and
// the total stay as they were. mode 1 refuses an argument that is the plain
// variable.
ExprNode* CasIntegrateHalfAngleRetry(ExprNode** rest, const ExprNode* orig, const ExprNode* x,
                                     ExprNode* total, int mode);
// tan(v/2) or tanh(v/2) with *expr replaced by the integrand in t (written
// with x as the letter for t); null when expr is no such form.
ExprNode* CasHalfAngleTry(ExprNode** expr, const ExprNode* x, int mode);
// One attempt; halve 1 takes only arguments of the form 2*w.
ExprNode* CasHalfAngleSubst(ExprNode** expr, const ExprNode* x, int mode, int halve);
// Walks expr: every sin, cos (sinh, cosh) holding x has one common argument
// v, tan and tanh occur only as tan(v) (tanh(v)). *found receives tan(v) or
// tanh(v) (null when there is no such function, freed on a refusal).
bool CasHalfAngleFindArg(const ExprNode* expr, ExprNode** found, const ExprNode* x, int mode,
                         int halve);

}  // namespace tl
