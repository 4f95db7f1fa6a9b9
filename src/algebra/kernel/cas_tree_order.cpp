#include "algebra/kernel/cas_tree_order.h"

#include <utility>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_real.h"

namespace tl {

namespace {

// The call context in which x and abs(x) count as the same tree.
constexpr int kAbsBlindContext = 2;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int SignedByteOrder(char a, char b) {
    return Sign(static_cast<signed char>(a) - static_cast<signed char>(b));
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLeaf(const ExprNode* n) {
    return CasIsLeafKind(n->kind);
}

const ExprNode* FirstArg(const ExprNode* n) {
    return CasHasArgs(n) ? n->args.first : nullptr;
}

const ArgCell* RestArgs(const ExprNode* n) {
    return CasHasArgs(n) ? n->args.rest : nullptr;
}

int CompareLeaf(const ExprNode* a, const ExprNode* b) {
    // Calls come before everything else, from either side.
    if (b->kind == kExprCall) return 1;
    switch (a->kind) {
        case kExprInteger:
            if (b->kind == kExprInteger) return CasBigIntOrder(a->integer, b->integer);
            return b->kind == kExprComplex ? 1 : -1;
        case kExprReal:
            if (b->kind == kExprInteger || b->kind == kExprComplex) return 1;
            if (b->kind != kExprReal) return -1;
            if (CasRealLess(a->real, b->real)) return -1;
            return CasRealGreater(a->real, b->real) ? 1 : 0;
        case kExprName: {
            if (b->kind == kExprInteger || b->kind == kExprReal || b->kind == kExprComplex)
                return 1;
            if (b->kind == kExprName) return CasNameOrder(a->name.text, b->name.text);
            if (b->kind == kExprString) return -1;
            const int order = CasTreeCompare(a, FirstArg(b));
            if (b->kind == kExprAbs && CasGetCallContext() == kAbsBlindContext) return order;
            return order != 0 ? order : -1;
        }
        default:  // string
            if (b->kind == kExprInteger || b->kind == kExprReal || b->kind == kExprName ||
                b->kind == kExprComplex)
                return 1;
            if (b->kind == kExprString) return CasStringOrder(a->text, b->text);
            return -1;
    }
}

}  // namespace

int CasTreeCompare(const ExprNode* a, const ExprNode* b) {
    if (a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    if (IsLeaf(a)) return CompareLeaf(a, b);
    const bool aCall = a->kind == kExprCall;
    const bool bCall = b->kind == kExprCall;
    if (aCall && !bCall) return -1;

    if (IsLeaf(b) || (b->kind == kExprRational && a->kind != kExprRational)) {
        if (b->kind == kExprName) {
            if (const int order = CasTreeCompare(FirstArg(a), b)) return order;
        }
        return a->kind == kExprComplex ? -1 : 1;
    }
    if (bCall && !aCall) return 1;
    // The mirror of the rule above, so that the order stays antisymmetric.
    if (a->kind == kExprRational && b->kind != kExprRational)
        return b->kind == kExprComplex ? 1 : -1;

    const bool aArgs = CasHasArgs(a);
    const bool bArgs = CasHasArgs(b);
    if (aArgs != bArgs) return aArgs ? 1 : -1;
    if (aArgs) {
        if (const int order = CasTreeCompare(FirstArg(a), FirstArg(b))) return order;
        if (const int order = CasCompareArgLists(RestArgs(a), RestArgs(b))) return order;
    }
    return CasKindOrder(a->kind, b->kind);
}

int CasTreeEqual(const ExprNode* a, const ExprNode* b) {
    if (a == b) return 1;
    if (!a || !b) return 0;
    if (CasGetCallContext() != kAbsBlindContext && (a->kind != b->kind || a->argc != b->argc))
        return 0;
    return CasTreeCompare(a, b) == 0 ? 1 : 0;
}

// --- names -------------------------------------------------------------------

int CasIsCoordinateName(const char* name) {
    const char c = name[0];
    if (c != 'x' && c != 'y' && c != 'z' && c != 'X' && c != 'Y' && c != 'Z') return 0;
    for (int i = 1; i < kExprNameBytes; ++i)
        if (name[i] != '\0' && name[i] != ' ') return 0;
    return 1;
}

int CasLetterClassOrder(const char* a, const char* b, int i) {
    const bool la = IsLetter(a[i]);
    const bool lb = IsLetter(b[i]);
    if (la == lb) return 0;
    return la ? -1 : 1;
}

int CasNameBytesOrder(const char* a, const char* b) {
    for (int i = 0; i < kExprNameBytes; ++i)
        if (const int order = SignedByteOrder(a[i], b[i])) return order;
    return 0;
}

int CasNameTextOrder(const char* a, const char* b) {
    if (a[0] == '!') return CasNameBytesOrder(a, b);
    for (int i = 0; i < kExprNameBytes; ++i) {
        if (a[i] == '\0' && b[i] == '\0') return 0;
        if (const int order = CasLetterClassOrder(a, b, i)) return order;
        if (const int order = SignedByteOrder(a[i], b[i])) return order;
    }
    return 0;
}

int CasNameOrder(const char* a, const char* b) {
    const int ca = CasIsCoordinateName(a);
    const int cb = CasIsCoordinateName(b);
    if (ca != cb) return ca ? 1 : -1;
    return CasNameTextOrder(b, a);
}

// --- kinds, integers, texts, chains --------------------------------------------

int CasSwapReImKind(int kind) {
    if (kind == kExprRe) return kExprIm;
    if (kind == kExprIm) return kExprRe;
    return kind;
}

int CasKindOrder(int a, int b) {
    return Sign(CasSwapReImKind(a) - CasSwapReImKind(b));
}

int CasBigIntOrder(const BigInt* a, const BigInt* b) {
    const int order = CasBigCompare(a, b);
    return order == 2 ? -1 : order;
}

int CasStringOrder(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (int i = 0;; ++i) {
        if (a[i] == b[i]) {
            if (a[i] == '\0') return 0;
            continue;
        }
        if (a[i] == '\0') return -1;
        if (b[i] == '\0') return 1;
        return SignedByteOrder(a[i], b[i]);
    }
}

int CasCompareArgLists(const ArgCell* a, const ArgCell* b) {
    for (; a && b; a = a->next, b = b->next)
        if (const int order = CasTreeCompare(a->node, b->node)) return order;
    if (!a && !b) return 0;
    return a ? 1 : -1;
}

// --- sorting -------------------------------------------------------------------

void CasSortArgs(ExprNode* node, int skipValue, CasCompareFn compare) {
    if (!CasHasArgs(node) || node->argc < 2) return;
    // Insertion in place: the arguments before `current` are sorted; the new
    // one is rotated into its place, the ones after that place moving up.
    for (ArgCell* current = node->args.rest; current; current = current->next) {
        ExprNode* const x = current->node;
        ExprNode** slot = &node->args.first;
        ArgCell* cell = nullptr;  // the cell of `slot`; null for the first argument
        auto advance = [&] {
            cell = cell ? cell->next : node->args.rest;
            slot = &cell->node;
        };
        while (slot != &current->node && compare(x, *slot) == skipValue) advance();
        if (slot == &current->node) continue;
        ExprNode* carry = x;
        for (;;) {
            std::swap(carry, *slot);
            if (slot == &current->node) break;
            advance();
        }
    }
}

}  // namespace tl
