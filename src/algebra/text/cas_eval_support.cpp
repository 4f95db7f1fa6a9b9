#include "algebra/text/cas_eval_support.h"

#include <cstring>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_text_kinds.h"

namespace tl {

ExprNode* CasFirstArgOf(const ExprNode* node) {
    return node && node->kind > kExprLastLeaf && node->argc > 0 ? node->args.first : nullptr;
}

ExprNode* CasSecondArgOf(const ExprNode* node) {
    return node && node->kind > kExprLastLeaf && node->argc > 1 && node->args.rest
               ? node->args.rest->node
               : nullptr;
}

bool CasIsFalseLike(const ExprNode* node) {
    return node && (node->kind == kExprFalse ||
                    (node->kind == kExprError && CasErrorHasCode(node, kCasCodeFalse)));
}

bool CasIsTrueLike(const ExprNode* node) {
    return node && (node->kind == kExprTrue ||
                    (node->kind == kExprError && CasErrorHasCode(node, kCasCodeTrue)));
}

bool CasIsNoSolution(const ExprNode* node) {
    return node && (node->kind == kKindNoSolution ||
                    (node->kind == kExprError && CasErrorHasCode(node, kCasCodeNoSolution)));
}

int CasBindings::Bind(const ExprNode* name) {
    if (!name || name->kind != kExprName) return 0;
    char text[kExprNameBytes + 1] = {};
    std::memcpy(text, name->name.text, kExprNameBytes);
    return BindText(text);
}

int CasBindings::BindText(const char* text) {
    if (CasNameIsBound(text)) return 0;
    ExprNode* name = CasNewName(text);
    ExprNode* error = CasBindNameNode(name);
    CasFreeTree(name);
    if (error) {
        const int code = CasErrorCodeOf(error);
        CasFreeTree(error);
        return code != 0 ? code : 4;
    }
    bound_.emplace_back(text, text + std::strlen(text) + 1);
    return 0;
}

void CasBindings::Release() {
    for (auto it = bound_.rbegin(); it != bound_.rend(); ++it) CasUnbindName(it->data());
    bound_.clear();
}

}  // namespace tl
