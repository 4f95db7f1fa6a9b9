// solve beyond polynomials: when the name sits inside one subexpression u
// the outer function is inverted and u solved again; a polynomial in one
// such u is solved in u first. Periodic functions give families with constn.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The full period of sin and cos as the kernel sees them: 2 pi. Angles in
// degrees or grads reach the kernel already in radians (the arguments of
// sin, cos and tan are converted on the way in and the results back on the
// way out), so a period in the user's unit would mix the two.
ExprNode* CasFullTurn();

// expr = k * core + rest with core the one factor of the one term that holds
// var; k and rest new (evaluated), core borrowed from expr. False otherwise.
bool CasSplitOneTerm(const ExprNode* expr, const ExprNode* var, const ExprNode** core,
                     ExprNode** k, ExprNode** rest);

// expr = 0 for var (expr consumed, var borrowed): a list of equations var =
// value, each checked by substitution, or null when these methods do not
// apply.
ExprNode* CasSolveTranscendental(ExprNode* expr, const ExprNode* var);

}  // namespace tl
