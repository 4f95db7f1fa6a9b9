#include "algebra/kernel/cas_error_node.h"

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

bool IsError(const ExprNode* node) {
    return node && node->kind == kExprError;
}

// The containers whose elements carry errors of their own.
bool CarriesElementErrors(const ExprNode* node) {
    const int k = node->kind;
    return k == kExprList || k == kExprMatrix || (k >= kExprEqual && k <= kExprGreaterEqual) ||
           k == kExprNotEqual;
}

template <typename Visit>
void ForEachArg(const ExprNode* node, Visit visit) {
    if (!CasHasArgs(node)) return;
    visit(node->args.first);
    for (const ArgCell* c = node->args.rest; c; c = c->next) visit(c->node);
}

int CodeOf(const ExprNode* leaf) {
    return leaf && leaf->kind == kExprInteger ? CasBigToInt32(leaf->integer) : 0;
}

ExprNode* BareError() {
    ExprNode* err = CasNewLeaf(kExprError, 0);
    err->flags = kExprFlagEvaluated;
    return err;
}

}  // namespace

int CasIsRealErrorCode(int code) {
    return code > 0 && code < kCasMessageError && code != kCasNoSolution && code != kCasDone;
}

ExprNode* CasError(int code) {
    ExprNode* err = CasNewNode1Raw(kExprError, CasInteger(static_cast<std::int16_t>(code)));
    err->flags = kExprFlagEvaluated;
    return err;
}

ExprNode* CasFreeAndError(ExprNode* t, int code) {
    CasFreeTree(t);
    return CasError(code);
}

ExprNode* CasFreeAndError2(ExprNode* t, ExprNode* u, int code) {
    CasFreeTree(u);
    return CasFreeAndError(t, code);
}

ExprNode* CasFreeAndError3(ExprNode* t, ExprNode* u, ExprNode* v, int code) {
    CasFreeTree(v);
    return CasFreeAndError2(t, u, code);
}

int CasErrorHasCode(const ExprNode* node, int code) {
    if (!IsError(node)) return 0;
    int found = 0;
    ForEachArg(node, [&](const ExprNode* c) { found |= CodeOf(c) == code; });
    return found;
}

int CasFindErrorCode(const ExprNode* tree) {
    if (!tree) return 0;
    int found = 0;
    if (IsError(tree)) {
        ForEachArg(tree, [&](const ExprNode* c) {
            if (!found && CasIsRealErrorCode(CodeOf(c))) found = CodeOf(c);
        });
    } else if (CarriesElementErrors(tree)) {
        ForEachArg(tree, [&](const ExprNode* c) {
            if (!found) found = CasFindErrorCode(c);
        });
    }
    return found;
}

int CasErrorCodeOf(const ExprNode* tree) {
    while (tree && !IsError(tree) && CarriesElementErrors(tree) && tree->argc != 0)
        tree = tree->args.first;
    return IsError(tree) && tree->argc != 0 ? CodeOf(tree->args.first) : 0;
}

ExprNode* CasCollectErrors(ExprNode* tree, ExprNode* err) {
    if (!tree || CasIsLeafKind(tree->kind) || tree->argc == 0) {
        CasFreeTree(tree);
        return err;
    }
    for (ArgCell* cell = CasDetachArgs(tree); cell;) {
        ArgCell* next = cell->next;
        ExprNode* arg = cell->node;
        CasFree(cell);
        if (IsError(arg))
            err = CasUnionArgs(err, arg);
        else
            CasFreeTree(arg);
        cell = next;
    }
    if (const int code = CasFindErrorCode(err)) err = CasFreeAndError(err, code);
    return err;
}

ExprNode* CasAttachError(ExprNode* tree, int code) {
    return CasCollectErrors(tree, CasError(code));
}

int CasHoistErrors(ExprNode** tree) {
    ExprNode* t = *tree;
    if (!t) return 0;
    if (IsError(t)) return 1;
    if (CasIsLeafKind(t->kind)) return 0;
    bool holdsError = false;
    ForEachArg(t, [&](const ExprNode* c) { holdsError |= IsError(c); });
    if (!holdsError) return 0;
    *tree = CasCollectErrors(t, BareError());
    return 1;
}

}  // namespace tl
