#include "algebra/kernel/cas_node_surgery.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"

namespace tl {

ExprNode* CasUnwrap(ExprNode* node) {
    if (!node) return nullptr;
    ExprNode* first = nullptr;
    if (CasHasArgs(node)) {
        first = node->args.first;
        CasFreeArgList(node->args.rest);
    }
    CasFree(node);
    return first;
}

ExprNode* CasTakeSecondArg(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc < 2 || !node->args.rest)
        CasFatalStop("CasTakeSecondArg: the node has fewer than two arguments");
    if (node->argc == 2) {
        ExprNode* second = node->args.rest->node;
        CasFreeTree(node->args.first);
        CasFreeShell(node);
        return second;
    }
    CasDropFirstArg(node);
    return node;
}

void CasSplitBinary(ExprNode* node, ExprNode** a, ExprNode** b) {
    if (!CasHasArgs(node) || node->argc != 2 || !node->args.rest || node->args.rest->next)
        CasFatalStop("CasSplitBinary: the node does not have two arguments");
    *a = node->args.first;
    *b = node->args.rest->node;
    CasFreeShell(node);
}

}  // namespace tl
