#include "algebra/matrix/cas_list_edit.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"

namespace tl {

namespace {

// The cell holding argument n >= 1.
ArgCell* CellOf(ExprNode* node, int n) {
    ArgCell* cell = node->args.rest;
    for (int i = 1; i < n && cell; ++i) cell = cell->next;
    return cell;
}

}  // namespace

ExprNode* CasSetArg(ExprNode* node, ExprNode* arg, int n) {
    CasFreeTree(CasNthArg(node, n));
    CasSetNthArg(node, n, arg);
    return node;
}

ExprNode* CasDropLastArg(ExprNode* node) {
    CasFreeTree(CasPopLastArg(node));
    return node;
}

ExprNode* CasDeleteArgAt(ExprNode* node, int n) {
    CasFreeTree(CasRemoveArgAt(node, n == 0 ? nullptr : CellOf(node, n)));
    return node;
}

ExprNode* CasInsertArgAt(ExprNode* node, ExprNode* arg, int n) {
    if (n == 0) {
        CasPrependArg(node, arg);
        return node;
    }
    CasInsertArgAfter(node, n == 1 ? nullptr : CellOf(node, n - 1), arg);
    return node;
}

ExprNode* CasChainOfCopies(int kind, const ExprNode* const* terms, int count) {
    ExprNode* chain = nullptr;
    for (int i = 0; i < count; ++i) {
        ExprNode* t = CasCopyTree(terms[i]);
        chain = chain ? CasNewNode2(kind, chain, t) : t;
    }
    return chain;
}

}  // namespace tl
