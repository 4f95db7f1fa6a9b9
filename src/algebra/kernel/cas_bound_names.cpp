#include "algebra/kernel/cas_bound_names.h"

#include <cstring>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// The entry holding the text, or null.
CasBoundName* Find(const char* text) {
    for (CasBoundName& e : CasGlobals().work.bound) {
        if (e.text[0] == 0) return nullptr;
        if (std::strcmp(e.text, text) == 0) return &e;
    }
    return nullptr;
}

// A name leaf's text, terminated (the leaf keeps up to eight bytes unterminated).
void NameText(const ExprNode* node, char (&out)[kExprNameBytes + 1]) {
    std::memcpy(out, node->name.text, kExprNameBytes);
    out[kExprNameBytes] = 0;
}

int LetterIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    return -1;
}

}  // namespace

int CasBindName(const char* text) {
    if (!text || text[0] == 0 || std::strlen(text) >= static_cast<std::size_t>(kCasBoundNameBytes))
        return kCasInsufficientMemory;
    for (CasBoundName& e : CasGlobals().work.bound) {
        if (e.text[0] == 0) {
            std::strcpy(e.text, text);
            e.count = 1;
            return 0;
        }
        if (std::strcmp(e.text, text) == 0) {
            if (e.count == 255) return kCasInsufficientMemory;
            ++e.count;
            return 0;
        }
    }
    return kCasInsufficientMemory;
}

int CasUnbindName(const char* text) {
    CasBoundName* e = text ? Find(text) : nullptr;
    if (!e || --e->count != 0) return 0;
    CasBoundName* end = CasGlobals().work.bound + kCasBoundNameCount;
    CasBoundName* last = e;
    while (last + 1 < end && last[1].text[0] != 0) ++last;
    std::memmove(e, e + 1, static_cast<std::size_t>(last - e) * sizeof *e);
    *last = CasBoundName{};
    return 1;
}

int CasNameIsBound(const char* text) {
    return text && Find(text) ? 1 : 0;
}

ExprNode* CasBindNameNode(const ExprNode* node) {
    if (!node || node->kind != kExprName) return nullptr;
    char text[kExprNameBytes + 1];
    NameText(node, text);
    char stored[9];
    if (CasGetServices().text.isSystemVarName(text, stored)) return CasError(kCasReservedName);
    if (const int code = CasBindName(text)) return CasError(code);
    return nullptr;
}

int CasUnbindNameNode(const ExprNode* node) {
    if (!node || node->kind != kExprName) return 0;
    char text[kExprNameBytes + 1];
    NameText(node, text);
    return CasUnbindName(text);
}

int CasNameIsFree(const ExprNode* node) {
    if (!node || node->kind != kExprName) return 1;
    char text[kExprNameBytes + 1];
    NameText(node, text);
    return CasNameIsBound(text) ? 0 : 1;
}

void CasUnbindAndFree(ExprNode* node) {
    CasUnbindNameNode(node);
    CasFreeTree(node);
}

int CasLetterMissing(char c) {
    const int i = LetterIndex(c);
    return i >= 0 && CasGlobals().work.letterMissing[i] ? 1 : 0;
}

void CasSetLetterMissing(char c) {
    if (const int i = LetterIndex(c); i >= 0) CasGlobals().work.letterMissing[i] = true;
}

void CasClearWorkState() {
    CasGlobals().work = CasWorkState{};
}

ExprNode* CasEvalLocalBinding(ExprNode* node) {
    if (!node || node->argc < 2 || !node->args.rest) return node;
    const ExprNode* names = node->args.rest->node;
    ExprNode* error = nullptr;
    if (names->kind == kExprList) {
        CasForSomeArg(names, [&](const ExprNode* n) {
            error = CasBindNameNode(n);
            return error != nullptr;
        });
    } else {
        error = CasBindNameNode(names);
    }
    if (error) {
        CasFreeTree(node);
        return error;
    }
    ExprNode* body = CasPopFirstArg(node);
    CasFreeTree(node);
    return body;
}

}  // namespace tl
