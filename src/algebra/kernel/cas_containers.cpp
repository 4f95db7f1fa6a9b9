#include "algebra/kernel/cas_containers.h"

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

bool IsContainer(const ExprNode* n) {
    return n && (n->kind == kExprList || n->kind == kExprMatrix);
}

bool AnyElement(const ExprNode* matrix, bool (*test)(const ExprNode*)) {
    return CasForSomeArg(matrix, [test](const ExprNode* row) {
        return row->kind == kExprMatrix && CasForSomeArg(row, test);
    });
}

bool IsList(const ExprNode* n) {
    return n->kind == kExprList;
}

bool IsMatrix(const ExprNode* n) {
    return n->kind == kExprMatrix;
}

bool IsString(const ExprNode* n) {
    return n->kind == kExprString;
}

}  // namespace

int CasIsListOrMatrix(const ExprNode* node) {
    return IsContainer(node) ? 1 : 0;
}

int CasIsMatrixOfLists(const ExprNode* node) {
    return node && node->kind == kExprMatrix && AnyElement(node, IsContainer) ? 1 : 0;
}

int CasHasNestedContainer(const ExprNode* node) {
    if (node && node->kind == kExprList && CasForSomeArg(node, IsContainer)) return 1;
    return CasIsMatrixOfLists(node);
}

int CasHasMixedContainers(const ExprNode* tree) {
    if (!tree) return 0;
    if (tree->kind == kExprList && CasForSomeArg(tree, IsMatrix)) return 1;
    if (tree->kind == kExprMatrix && AnyElement(tree, IsList)) return 1;
    return CasForSomeArg(tree, [](const ExprNode* a) { return CasHasMixedContainers(a) != 0; })
               ? 1
               : 0;
}

int CasHasStringArg(const ExprNode* node) {
    if (CasIsMatrixOfLists(node)) return 1;
    return node && node->kind == kExprList && CasForSomeArg(node, IsString) ? 1 : 0;
}

ExprNode* CasClearEvaluated(ExprNode* tree) {
    if (!tree) return tree;
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        CasClearEvaluated(*arg);
        return false;
    });
    tree->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    if (!CasIsLeafKind(tree->kind)) CasNodeNumericFlag(tree);
    return tree;
}

}  // namespace tl
