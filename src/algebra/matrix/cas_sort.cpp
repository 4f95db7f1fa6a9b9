#include "algebra/matrix/cas_sort.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/solve/cas_compare.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// A key read back: -1 minus infinity, 0 a real, 1 plus infinity.
struct Key {
    int side = 0;
    BcdReal value{};
};

std::vector<Key> ReadKeys(const ExprNode* keys) {
    std::vector<Key> out;
    out.reserve(keys->argc);
    CasForSomeArg(keys, [&](const ExprNode* k) {
        Key key;
        if (k->kind == kExprReal)
            key.value = k->real;
        else
            key.side = CasIsPlusInfinity(k) ? 1 : -1;
        out.push_back(key);
        return false;
    });
    return out;
}

// Puts the arguments back in the order `order` names.
void Relink(ExprNode* list, const std::vector<ExprNode*>& args, const std::vector<int>& order) {
    if (order.empty()) return;
    list->args.first = args[order[0]];
    ArgCell* c = list->args.rest;
    for (std::size_t i = 1; i < order.size() && c; ++i, c = c->next) c->node = args[order[i]];
}

// a strictly before b in ascending order: minus infinity, reals, plus
// infinity.
bool KeyLess(const Key& a, const Key& b) {
    if (a.side != b.side) return a.side < b.side;
    if (a.side != 0) return false;
    BcdReal x = a.value;
    return BcdCompare(x, b.value) == 2;
}

// The key rules by which f moves before c: in ascending order f is smaller.
bool KeyMoves(const Key& c, const Key& f, bool ascending) {
    return ascending ? KeyLess(f, c) : KeyLess(c, f);
}

// The least (greatest) element first: the first element that beats the
// front by exact comparison, by its key when the comparison is undecided, or
// by the infinity rules, moves to the front; the scan goes on from there
// (the elements passed did not beat a front that was beaten in turn).
void FrontByElements(const std::vector<ExprNode*>& args, const std::vector<Key>& keys,
                     std::vector<int>& order, bool ascending) {
    const int beats = ascending ? kCasOrderGreater : kCasOrderLess;
    CasPollBreak();
    for (std::size_t f = 1; f < order.size(); ++f) {
        const Key& k0 = keys[order[0]];
        const Key& kf = keys[order[f]];
        const int c = CasCompare(args[order[0]], args[order[f]]);
        const bool numbers = k0.side == 0 && kf.side == 0;
        const bool moves = c == beats || (c == kCasUndecided && numbers && KeyMoves(k0, kf, ascending)) ||
                           (!numbers && KeyMoves(k0, kf, ascending));
        if (!moves) continue;
        std::rotate(order.begin(), order.begin() + static_cast<long>(f),
                    order.begin() + static_cast<long>(f) + 1);
        CasPollBreak();
    }
}

// The same first step on the keys alone.
void FrontByKeys(const std::vector<Key>& keys, std::vector<int>& order) {
    for (std::size_t f = 1; f < order.size(); ++f) {
        if (!KeyLess(keys[order[f]], keys[order[0]])) continue;
        std::rotate(order.begin(), order.begin() + static_cast<long>(f),
                    order.begin() + static_cast<long>(f) + 1);
    }
}

// The rest by their keys, stably: an element only ever passes elements whose
// keys it strictly beats.
void RestByKeys(const std::vector<Key>& keys, std::vector<int>& order, bool ascending, bool poll) {
    int count = 0;
    std::stable_sort(order.begin() + 1, order.end(), [&](int a, int b) {
        if (poll && (++count & 255) == 0) CasPollBreak();
        return KeyMoves(keys[b], keys[a], ascending);
    });
    if (poll) CasPollBreak();
}

std::vector<int> Identity(std::size_t n) {
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    return order;
}

ExprNode* CoSort(ExprNode* list, ExprNode* keyList, bool ascending) {
    const std::vector<Key> keys = ReadKeys(keyList);
    CasFreeTree(keyList);
    const std::vector<ExprNode*> args = CasListArgs(list);
    if (args.size() < 2) return list;
    std::vector<int> order = Identity(args.size());
    FrontByElements(args, keys, order, ascending);
    RestByKeys(keys, order, ascending, true);
    Relink(list, args, order);
    return list;
}

ExprNode* SortHandler(ExprNode* node, bool ascending) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    ExprNode* list = CasUnwrap(node);
    if (!list || list->kind != kExprList || CasHasStringArg(list))
        return CasFreeAndError(list, kCasWrongArgumentType);
    if (!CasHasArgs(list)) return list;
    if (CasAnyArg(list, CasIsBadListElement)) return CasFreeAndError(list, kCasWrongArgumentType);
    ExprNode* keys = CasSortKeys(list);
    if (keys->kind != kExprList) return keys;
    return ascending ? CasCoSortAscending(list, keys) : CasCoSortDescending(list, keys);
}

}  // namespace

std::vector<ExprNode*> CasListArgs(ExprNode* list) {
    std::vector<ExprNode*> out;
    out.reserve(list->argc);
    CasForSomeArg(list, [&](ExprNode* x) {
        out.push_back(x);
        return false;
    });
    return out;
}

int CasIsBadListElement(const ExprNode* x) {
    return CasIsRelationOrError(x) || x->kind == kExprList ? 1 : 0;
}

int CasIsDataList(const ExprNode* x) {
    return x && x->kind == kExprList && CasHasArgs(x) && !CasHasStringArg(x) &&
                   !CasAnyArg(x, CasIsBadListElement)
               ? 1
               : 0;
}

ExprNode* CasSortKeys(ExprNode* list) {
    BcdBackendScope handheld;
    ExprNode* keys = CasNewLeaf(kExprList, 0);
    int failure = 0;
    CasForSomeArg(list, [&](const ExprNode* x) {
        ExprNode* k = CasApproximate(CasCopyTree(x));
        if (k->kind == kExprReal || CasIsSignedInfinity(k)) {
            CasAppendArg(keys, k);
            return false;
        }
        failure = CasIsUnsignedInfinity(k) || k->kind == kExprUndefined || k->kind == kExprError
                      ? kCasUndefined
                      : kCasDomain;
        CasFreeTree(k);
        return true;
    });
    if (!failure) return keys;
    CasFreeTree(keys);
    CasFreeTree(list);
    return failure == kCasUndefined ? CasNewLeaf(kExprUndefined, 0) : CasError(kCasDomain);
}

ExprNode* CasCoSortAscending(ExprNode* list, ExprNode* keys) {
    return CoSort(list, keys, true);
}

ExprNode* CasCoSortDescending(ExprNode* list, ExprNode* keys) {
    return CoSort(list, keys, false);
}

int CasCoSortByKeys(ExprNode** first, ExprNode* third) {
    ExprNode* keyList = CasSortKeys(*first);
    if (keyList->kind != kExprList) {
        *first = keyList;
        return 0;
    }
    const std::vector<Key> keys = ReadKeys(keyList);
    CasFreeTree(keyList);
    const std::vector<ExprNode*> a = CasListArgs(*first);
    const std::vector<ExprNode*> b = CasListArgs(third);
    if (a.size() < 2 || a.size() != b.size()) return 1;
    std::vector<int> order = Identity(a.size());
    FrontByKeys(keys, order);
    RestByKeys(keys, order, true, false);
    Relink(*first, a, order);
    Relink(third, b, order);
    return 1;
}

ExprNode* CasFnSortA(ExprNode* node) {
    return SortHandler(node, true);
}

ExprNode* CasFnSortD(ExprNode* node) {
    return SortHandler(node, false);
}

}  // namespace tl
