#include "algebra/solve/cas_split_powers.h"

#include <cstdint>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// Bases up to this are tested for being prime powers; trial division stays
// below 2^16 steps.
constexpr std::uint32_t kLargestTestedBase = 0x7FFFFFFF;

// n = p^k with p prime and k >= 2: true with *p and *k set.
bool PrimePower(std::uint32_t n, std::uint32_t* p, int* k) {
    if (n < 4) return false;
    std::uint32_t q = 0;
    for (std::uint32_t d = 2; d <= n / d; d += d == 2 ? 1 : 2)
        if (n % d == 0) {
            q = d;
            break;
        }
    if (q == 0) return false;  // n is prime itself
    int e = 0;
    while (n % q == 0) {
        n /= q;
        ++e;
    }
    if (n != 1) return false;
    *p = q;
    *k = e;
    return true;
}

bool PositiveInteger(const ExprNode* b, std::uint32_t* value) {
    if (b->kind != kExprInteger || CasBigIsNegative(b->integer) || b->integer->length > 4)
        return false;
    const auto v = static_cast<std::uint32_t>(CasBigToInt32(b->integer));
    if (v > kLargestTestedBase) return false;
    *value = v;
    return true;
}

bool PositiveRational(const ExprNode* b) {
    return b->kind == kExprRational && CasHasArgs(b) && b->args.rest &&
           CasNumberSign(b->args.first) > 0 && CasNumberSign(b->args.rest->node) > 0;
}

// b^t, with b^1 as b.
ExprNode* PowerOf(ExprNode* b, ExprNode* t) {
    if (CasIsIntegerN(t, 1)) {
        CasFreeTree(t);
        return b;
    }
    return CasNewPower(b, t);
}

ExprNode* Product(ExprNode* a, ExprNode* b) {
    ExprNode* p = CasNewNode2Flags(kExprTimes, a, b);
    CasFlattenSameKind(p);
    return CasNodeNumericFlag(p);
}

ExprNode* SplitPower(ExprNode* node) {
    if (node->kind != kExprPower || !CasHasArgs(node) || !node->args.rest) return node;
    ExprNode* b = node->args.first;
    ExprNode* v = node->args.rest->node;
    std::uint32_t n = 0;
    std::uint32_t p = 0;
    int k = 0;
    if (PositiveInteger(b, &n) && PrimePower(n, &p, &k)) {
        CasSplitBinary(node, &b, &v);
        CasFreeTree(b);
        return CasNewPower(CasIntegerFromLong(static_cast<std::int32_t>(p)),
                           CasMul(CasIntegerFromByte(static_cast<std::uint8_t>(k)), v));
    }
    if (PositiveRational(b)) {
        CasSplitBinary(node, &b, &v);
        ExprNode* num = nullptr;
        ExprNode* den = nullptr;
        CasSplitBinary(b, &num, &den);
        ExprNode* lower = CasNewPower(den, CasMul(CasMinusOne(), CasCopyTree(v)));
        if (CasIsIntegerN(num, 1)) {
            CasFreeTree(num);
            CasFreeTree(v);
            return lower;
        }
        return Product(CasNewPower(num, v), lower);
    }
    if (v->kind == kExprTimes && CasHasArgs(v) && v->argc >= 2 && CasIsNumber(v->args.first)) {
        CasSplitBinary(node, &b, &v);
        ExprNode* c = CasPopFirstArg(v);
        ExprNode* rest = v->argc == 1 ? CasUnwrap(v) : CasNodeNumericFlag(v);
        return CasNewPower(CasPow(b, c), rest);
    }
    if (v->kind == kExprPlus && CasHasArgs(v)) {
        CasSplitBinary(node, &b, &v);
        ExprNode* product = CasNewLeaf(kExprTimes, 0);
        CasForSomeArg(v, [&](const ExprNode* t) {
            CasAppendArg(product, PowerOf(CasCopyTree(b), CasCopyTree(t)));
            return false;
        });
        CasFreeTree(b);
        CasFreeTree(v);
        CasFlattenSameKind(product);
        return CasNodeNumericFlag(product);
    }
    return node;
}

ExprNode* Split(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree) || CasIsSpecialFormKind(tree)) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = Split(*slot);
        return false;
    });
    if (tree->kind == kExprTimes) CasFlattenSameKind(tree);
    return SplitPower(tree);
}

}  // namespace

ExprNode* CasSplitPowers(ExprNode* expr) {
    return Split(expr);
}

}  // namespace tl
