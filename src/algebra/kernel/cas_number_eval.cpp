#include "algebra/kernel/cas_number_eval.h"

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/rational.h"

namespace tl {

namespace {

bool HasTwoArgs(const ExprNode* n) {
    return n->argc == 2 && n->args.first && n->args.rest && n->args.rest->node;
}

// A part that approximates to a decimal by conversion alone.
bool IsExact(const ExprNode* n) { return n->kind == kExprInteger || n->kind == kExprRational; }

}  // namespace

ExprNode* CasEvalRational(ExprNode* node) {
    if (!CasIsWellFormedNumber(node)) return node;
    const ExprNode* numNode = node->args.first;
    const ExprNode* denNode = node->args.rest->node;
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    CasRationalReduce(CasBigCopy(numNode->integer), CasBigCopy(denNode->integer), &num, &den);
    // The reduced pair builds the result afresh: an integer for a denominator
    // of 1, the infinity or Undefined for a zero one, else an evaluated fraction.
    CasFreeTree(node);
    return CasMakeRational(num, den);
}

ExprNode* CasRationalNodeEval(ExprNode* num, ExprNode* den) {
    return CasEvalRational(CasNewNode2Numeric(kExprRational, num, den));
}

ExprNode* CasEvalComplexNumber(ExprNode* node) {
    if (!HasTwoArgs(node)) return node;
    ExprNode*& re = node->args.first;
    ExprNode*& im = node->args.rest->node;
    if (CasIsZero(im)) {
        ExprNode* real = CasPopFirstArg(node);
        CasFreeTree(node);
        return real;
    }
    if (re->kind == kExprReal && IsExact(im))
        im = CasNumberToReal(im);
    else if (im->kind == kExprReal && IsExact(re))
        re = CasNumberToReal(re);
    node->flags |= kExprFlagEvaluated;
    return CasNodeNumericFlag(node);
}

}  // namespace tl
