// The Assistant-mode actions: what each operation does to a node while the
// handheld keeps expressions as typed. Arithmetic and the elementary
// functions keep their structure; only the commands the user asked for
// (expand, simplify, truth values combined by logic) change the node. The
// preparation steps evaluate normally the arguments that must be values
// (positions, counts, a piecewise condition) before the kind's own handler.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// Take the node over and give it back as the Assistant walk left it, with
// its numeric bit recomputed and marked evaluated.
ExprNode* CasAssistTimes(ExprNode* node);
ExprNode* CasAssistPlus(ExprNode* node);
ExprNode* CasAssistPower(ExprNode* node);
ExprNode* CasAssistAbs(ExprNode* node);
ExprNode* CasAssistExp(ExprNode* node);
ExprNode* CasAssistElementary(ExprNode* node);
ExprNode* CasAssistNegate(ExprNode* node);
ExprNode* CasAssistSubtract(ExprNode* node);
ExprNode* CasAssistDivide(ExprNode* node);
ExprNode* CasAssistSqrt(ExprNode* node);
ExprNode* CasAssistKind55(ExprNode* node);
ExprNode* CasAssistKind123(ExprNode* node);
// The same, in place (the node returned is the one given).
ExprNode* CasAssistPercent(ExprNode* node);

// expand(...) expanded as the normal command does, then marked evaluated.
ExprNode* CasAssistExpand(ExprNode* node);
// simplify(...) with Assistant mode switched off around the simplifier,
// output word 0, then the output ordering; kept (marked evaluated) while no
// simplifier is registered.
ExprNode* CasAssistSimplify(ExprNode* node);
// A logic node whose operands are all TRUE or FALSE combined; anything else
// kept as typed.
ExprNode* CasAssistLogic(ExprNode* node);

// Preparation steps, in place: piecewise's first argument (unless an
// application call is active), insert's second argument, and every argument
// after the first, each evaluated normally.
ExprNode* CasAssistPiecewisePrep(ExprNode* node);
ExprNode* CasAssistInsertPrep(ExprNode* node);
ExprNode* CasAssistEvalTailArgs(ExprNode* node);

}  // namespace tl
