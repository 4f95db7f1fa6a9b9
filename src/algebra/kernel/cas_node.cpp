#include "algebra/kernel/cas_node.h"

#include <cstring>
#include <new>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_text.h"

namespace tl {

namespace {

std::uint8_t NumericBit(const ExprNode* a) {
    return a ? static_cast<std::uint8_t>(a->flags & kExprFlagNumeric) : 0;
}

ExprNode* NewNode1(int kind, ExprNode* a, std::uint8_t flags) {
    ExprNode* n = CasNewLeaf(kind, 1);
    n->args.first = a;
    n->flags = flags;
    return n;
}

ExprNode* NewNode2(int kind, ExprNode* a, ExprNode* b, std::uint8_t flags) {
    ExprNode* n = CasNewLeaf(kind, 2);
    n->args.first = a;
    CasAttachSecondArg(n, b);
    n->flags = flags;
    return n;
}

}  // namespace

ExprNode* CasNewLeaf(int kind, int count) {
    void* p = CasAlloc(sizeof(ExprNode));
    auto* n = new (p) ExprNode;
    std::memset(static_cast<void*>(n), 0, sizeof(ExprNode));
    n->kind = static_cast<std::uint8_t>(kind);
    n->argc = static_cast<std::uint16_t>(count);
    return n;
}

ExprNode* CasNewNode1(int kind, ExprNode* a) {
    return NewNode1(kind, a, NumericBit(a));
}

ExprNode* CasNewNode1Raw(int kind, ExprNode* a) {
    return NewNode1(kind, a, 0);
}

ExprNode* CasNewNode1Numeric(int kind, ExprNode* a) {
    return NewNode1(kind, a, kExprFlagNumeric);
}

ExprNode* CasNewNode2(int kind, ExprNode* a, ExprNode* b) {
    return NewNode2(kind, a, b, 0);
}

ExprNode* CasNewNode2Flags(int kind, ExprNode* a, ExprNode* b) {
    return NewNode2(kind, a, b, NumericBit(a) & NumericBit(b));
}

ExprNode* CasNewNode2Numeric(int kind, ExprNode* a, ExprNode* b) {
    return NewNode2(kind, a, b, kExprFlagNumeric);
}

ArgCell* CasNewArgCell(ExprNode* node, ArgCell* next) {
    auto* cell = new (CasAlloc(sizeof(ArgCell))) ArgCell;
    cell->node = node;
    cell->next = next;
    return cell;
}

ExprNode* CasAttachSecondArg(ExprNode* node, ExprNode* b) {
    node->args.rest = CasNewArgCell(b, nullptr);
    return node;
}

// --- names and strings -----------------------------------------------------

ExprNode* CasNewName(const char* text) {
    ExprNode* n = CasNewLeaf(kExprName, 0);
    for (int i = 0; text && i < kExprNameBytes && text[i] != '\0'; ++i) n->name.text[i] = text[i];
    return n;
}

ExprNode* CasNewNameChar(int c) {
    ExprNode* n = CasNewLeaf(kExprName, 0);
    if (c > 0xFF) {
        n->name.text[0] = static_cast<char>((c >> 8) & 0xFF);
        n->name.text[1] = static_cast<char>(c & 0xFF);
    } else {
        n->name.text[0] = static_cast<char>(c);
    }
    return n;
}

ExprNode* CasNameX() {
    return CasNewNameChar('x');
}

ExprNode* CasNameY() {
    return CasNewNameChar('y');
}

ExprNode* CasNewEmptyName() {
    return CasNewLeaf(kExprName, 0);
}

ExprNode* CasNewString(const char* text) {
    if (!text) return nullptr;
    ExprNode* n = CasNewLeaf(kExprString, 0);
    n->flags = kExprFlagEvaluated;
    n->text = CasStrDup(text);
    return n;
}

ExprNode* CasNewStringUnquoted(const char* text) {
    if (!text || text[0] != '"') return CasNewString(text);
    // The opening quote goes, and the last byte with it: the closing quote.
    // A lone quote leaves nothing to drop.
    const int length = CasStrLen(text + 1);
    ExprNode* n = CasNewLeaf(kExprString, 0);
    n->flags = kExprFlagEvaluated;
    if (length > 1) {
        auto* copy = static_cast<char*>(CasAlloc(static_cast<std::size_t>(length)));
        std::memcpy(copy, text + 1, static_cast<std::size_t>(length - 1));
        copy[length - 1] = '\0';
        n->text = copy;
    }
    return n;
}

ExprNode* CasNewTextNode(const char* text) {
    ExprNode* s = CasNewStringUnquoted(text);
    if (!s) return nullptr;
    return NewNode1(kExprText, s, kExprFlagEvaluated);
}

// --- copy ----------------------------------------------------------------

ExprNode* CasCopyShell(const ExprNode* node) {
    if (!node) return nullptr;
    ExprNode* n = CasNewLeaf(node->kind, node->argc);
    n->flags = node->flags;
    return n;
}

void CasCopyName8(const char* src, char* dst) {
    std::memcpy(dst, src, kExprNameBytes);
}

char* CasStrDup(const char* text) {
    const int length = CasStrLen(text);
    if (length == 0) return nullptr;
    auto* copy = static_cast<char*>(CasAlloc(static_cast<std::size_t>(length) + 1));
    std::memcpy(copy, text, static_cast<std::size_t>(length) + 1);
    return copy;
}

ArgCell* CasCopyArgList(const ArgCell* cell) {
    ArgCell* head = nullptr;
    ArgCell** link = &head;
    for (; cell; cell = cell->next) {
        *link = CasNewArgCell(CasCopyTree(cell->node), nullptr);
        link = &(*link)->next;
    }
    return head;
}

ExprNode* CasCopyTree(const ExprNode* node) {
    if (!node) return nullptr;
    ExprNode* n = CasCopyShell(node);
    switch (node->kind) {
        case kExprInteger:
            n->integer = node->integer ? CasBigCopy(node->integer) : nullptr;
            break;
        case kExprReal:
            n->real = node->real;
            break;
        case kExprName:
            n->name = node->name;
            break;
        case kExprString:
            n->text = CasStrDup(node->text);
            break;
        default:
            if (CasOwnsNoChildren(node->kind)) break;
            n->args.first = CasCopyTree(node->args.first);
            n->args.rest = CasCopyArgList(node->args.rest);
            break;
    }
    return n;
}

// --- free ----------------------------------------------------------------

void CasFreeTree(ExprNode* node) {
    if (!node) return;
    switch (node->kind) {
        case kExprInteger:
            CasBigFree(node->integer);
            break;
        case kExprString:
            CasFree(node->text);
            break;
        default:
            if (CasOwnsNoChildren(node->kind)) break;
            CasFreeTree(node->args.first);
            CasFreeArgList(node->args.rest);
            break;
    }
    CasFree(node);
}

void CasFreeArgList(ArgCell* cell) {
    while (cell) {
        ArgCell* next = cell->next;
        CasFreeTree(cell->node);
        CasFree(cell);
        cell = next;
    }
}

void CasFreeShell(ExprNode* node) {
    if (!node) return;
    if (!CasIsLeafKind(node->kind) && !CasOwnsNoChildren(node->kind)) {
        for (ArgCell* cell = node->args.rest; cell;) {
            ArgCell* next = cell->next;
            CasFree(cell);
            cell = next;
        }
    }
    CasFree(node);
}

ExprNode* CasTakeFirstArgAndFree(ExprNode* node) {
    ExprNode* first = node->args.first;
    CasFree(node);
    return first;
}

ArgCell* CasDetachArgs(ExprNode* node) {
    ArgCell* chain = node->argc == 0 ? nullptr : CasNewArgCell(node->args.first, node->args.rest);
    CasFree(node);
    return chain;
}

ExprNode* CasNodeNumericFlag(ExprNode* node) {
    if (CasIsLeafKind(node->kind)) return node;
    std::uint8_t numeric = 0;
    if (node->kind != kExprConst && node->argc != 0 && node->args.first) {
        numeric = NumericBit(node->args.first);
        for (const ArgCell* c = node->args.rest; c && numeric; c = c->next)
            numeric &= NumericBit(c->node);
    }
    node->flags = static_cast<std::uint8_t>((node->flags & ~kExprFlagNumeric) | numeric);
    return node;
}

}  // namespace tl
