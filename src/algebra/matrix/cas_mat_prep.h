// The argument checks and preparation steps that the matrix handlers share.
#pragma once

#include <array>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Up to eight argument pointers of a call node (not owned) and their count.
struct CasCallArgs {
    std::array<ExprNode*, 8> at{};
    int count = 0;
};
CasCallArgs CasGatherArgs(ExprNode* call);

// A string leaf anywhere in the tree.
int CasHoldsString(const ExprNode* tree);
// A string, a logic operator or TRUE/FALSE anywhere in the tree.
int CasHoldsStringOrLogic(const ExprNode* tree);
// A relation, an error value, a list or a matrix: what no index may be.
int CasIsBadIndex(const ExprNode* x);
// A relation or an error value.
int CasIsRelationOrErrorValue(const ExprNode* x);
// Real mode and a call that may take non-real values.
int CasNonRealCall(const ExprNode* call);

// Argument n (0-based) of the call read as an index: 0 with *value, 43 for a
// relation, error, list or matrix, 16 for a non-integer. Integral reals
// become integers first; values beyond 16 bits raise 15.
int CasReadIndexArg(ExprNode* call, int n, int* value);

// A tree that is not a literal matrix but is matrix-valued, evaluated; *ok
// tells whether the result is a matrix. The tree is consumed.
ExprNode* CasShapeEvaluate(ExprNode* x, bool* ok);
// A matrix holding the angle sign passed through toRect; others unchanged.
ExprNode* CasPolarVectorToRect(ExprNode* m);

// The Assistant mode (setup flag 5) is on.
int CasAssistantOn();

}  // namespace tl
