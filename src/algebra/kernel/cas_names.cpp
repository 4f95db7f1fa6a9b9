#include "algebra/kernel/cas_names.h"

#include <cstring>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_variables.h"

namespace tl {

namespace {

// Copies at most the part's 11 characters of [text, text + n).
void CopyPart(char (&out)[kCasNamePartBytes], const char* text, std::size_t n) {
    if (n > kCasNamePartBytes - 1) n = kCasNamePartBytes - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}

int Store(const ExprNode* tree, const ExprNode* name, const char* intoFolder) {
    char joined[kCasBoundNameBytes], folder[kCasNamePartBytes], text[kCasNamePartBytes];
    CasQualifiedNameText(name, joined, folder, text);
    const CasTextServices& services = CasGetServices().text;
    const std::size_t size = services.storedSize(tree);
    if (!text[0] || size == 0) return kCasInsufficientMemory;
    auto* block = static_cast<std::uint8_t*>(CasAlloc(size));
    // The writer takes a slot; it writes the tree without changing it.
    ExprNode* slot = const_cast<ExprNode*>(tree);
    int code = kCasInsufficientMemory;
    if (services.writeStoredExpr(&slot, block, size)) {
        const auto bytes = static_cast<std::uint32_t>(size);
        const char* target = intoFolder && intoFolder[0] ? intoFolder : folder;
        if (target[0])
            code = CasWriteVariable(block, target, text, bytes);
        else
            code = CasWriteVariableResolved(block, text, bytes);
    }
    CasFree(block);
    return code;
}

}  // namespace

void CasQualifiedNameText(const ExprNode* node, char (&joined)[kCasBoundNameBytes],
                          char (&folder)[kCasNamePartBytes], char (&name)[kCasNamePartBytes]) {
    joined[0] = folder[0] = name[0] = 0;
    if (!node) return;
    if (node->kind == kExprName) {
        CopyPart(name, node->name.text, strnlen(node->name.text, kExprNameBytes));
    } else if (node->kind == kExprText && CasHasArgs(node) && node->args.first &&
               node->args.first->kind == kExprString && node->args.first->text) {
        const char* text = node->args.first->text;
        if (const char* slash = std::strchr(text, '\\')) {
            CopyPart(folder, text, static_cast<std::size_t>(slash - text));
            CopyPart(name, slash + 1, std::strlen(slash + 1));
        } else {
            CopyPart(name, text, std::strlen(text));
        }
    }
    std::strcpy(joined, folder);
    if (folder[0]) std::strcat(joined, "$");
    std::strcat(joined, name);
}

ExprNode* CasUnusedLetter(const ExprNode* tree) {
    for (int i = 0; i < 52; ++i) {
        const char c = static_cast<char>(i < 26 ? 'A' + i : 'a' + (i - 26));
        if (c == 'e' || c == 'i') continue;
        const char text[2] = {c, 0};
        if (CasNameIsBound(text)) continue;
        ExprNode* letter = CasNewName(text);
        if (CasOccurs(letter, tree)) {
            CasFreeTree(letter);
            continue;
        }
        if (ExprNode* error = CasBindNameNode(letter)) {
            CasFreeTree(letter);
            return error;
        }
        return letter;
    }
    return nullptr;
}

int CasStoreTreeVar(ExprNode* tree, const ExprNode* name) {
    const int code = Store(tree, name, nullptr);
    CasFreeTree(tree);
    return code;
}

int CasStoreTreeVarIn(const ExprNode* tree, const ExprNode* name, const char* folder) {
    return Store(tree, name, folder);
}

void CasSetVarTouched() {
    CasGlobals().varTouched = true;
}

void CasClearVarTouched() {
    CasGlobals().varTouched = false;
}

int CasVarTouched() {
    return CasGlobals().varTouched ? 1 : 0;
}

void CasSetBinderSwitch(int on) {
    CasGlobals().modes.binderSwitch = on != 0;
}

int CasBinderSwitch() {
    return CasGlobals().modes.binderSwitch ? 1 : 0;
}

}  // namespace tl
