#include "algebra/solve/cas_simplify_factorials.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_rewrite_walk.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

// The argument m and power p of m! or m!^p with |p| at most 32767.
const ExprNode* FactorialArg(const ExprNode* f, int* power) {
    const ExprNode* fact = f;
    *power = 1;
    if (f->kind == kExprPower && CasHasArgs(f) && f->args.rest) {
        if (!CasSmallIntegerValue(f->args.rest->node, power)) return nullptr;
        fact = f->args.first;
    }
    if (fact->kind != kExprFactorial || fact->argc != 1 || !CasHasArgs(fact)) return nullptr;
    return fact->args.first;
}

bool StartsWithInteger(const ExprNode* m) {
    return m->kind == kExprPlus && CasHasArgs(m) && m->args.rest &&
           m->args.first->kind == kExprInteger;
}

// The sum m without its first term, as a new tree.
ExprNode* RestOfSum(const ExprNode* m) {
    ExprNode* rest = CasCopyTree(m);
    CasDropFirstArg(rest);
    CasRecountArgs(rest);
    return CasNormalizeSum(rest);
}

CasFactorialPower TakeWithOffset(ExprNode** slot, ExprNode* offset) {
    int power = 1;
    FactorialArg(*slot, &power);
    CasFreeTree(*slot);
    *slot = CasOne();
    return {offset, power};
}

// Inserts by ascending offset; an equal offset adds its power.
void MergeIntoGroup(CasFactorialGroup* group, CasFactorialPower entry) {
    auto at = group->begin();
    for (; at != group->end(); ++at) {
        const int order = CasNumberCompare(entry.offset, at->offset);
        if (order == 0) {
            at->power += entry.power;
            CasFreeTree(entry.offset);
            return;
        }
        if (order == 2) break;
    }
    group->insert(at, entry);
}

// (n + k)!^p.
ExprNode* FactorialPower(const ExprNode* n, const ExprNode* k, int p) {
    ExprNode* fact = CasNewNode1Eval(kExprFactorial, CasAdd(CasCopyTree(n), CasCopyTree(k)));
    return CasPow(fact, CasIntegerFromLong(p));
}

std::vector<ExprNode**> ArgSlots(ExprNode* node) {
    std::vector<ExprNode**> slots;
    CasVisitArgSlots(node, [&slots](ExprNode** s) {
        slots.push_back(s);
        return false;
    });
    return slots;
}

bool IsBadGroupValue(const ExprNode* a) {
    return CasIsUnsignedInfinity(a) || a->kind == kExprError || a->kind == kExprUndefined;
}

ExprNode* FactorialsRule(ExprNode* product) {
    if (product->kind != kExprTimes || product->argc < 2 || !CasHasArgs(product)) return product;
    int power = 0;
    const bool any = CasForSomeArg(product, [&power](const ExprNode* f) {
        return FactorialArg(f, &power) != nullptr;
    });
    if (!any) return product;
    ExprNode* p = CasRealsToExact(CasCopyTree(product));
    ExprNode* grouped = nullptr;
    const std::vector<ExprNode**> slots = ArgSlots(p);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ExprNode* n = nullptr;
        CasFactorialGroup group;
        if (!CasTakeFactorialBase(slots[i], &n, &group)) continue;
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            if (CasIsFactorialOfShift(*slots[j], n))
                MergeIntoGroup(&group, CasTakeFactorialShift(slots[j]));
            else if (CasIsFactorialOffset(*slots[j], n))
                MergeIntoGroup(&group, CasTakeFactorialOffset(slots[j], n));
        }
        if (group.size() < 2) {
            CasFreeTree(*slots[i]);
            *slots[i] = CasFactorialRun(n, &group);
        } else {
            ExprNode* run = CasFactorialRun(n, &group);
            grouped = grouped ? CasMul(grouped, run) : run;
        }
        CasFreeTree(n);
    }
    if (!grouped || IsBadGroupValue(grouped)) {
        CasFreeTree(grouped);
        CasFreeTree(p);
        return product;
    }
    p->flags &= kNotEvaluated;
    CasFreeTree(product);
    return CasMul(grouped, p);
}

ExprNode* FlattenRule(ExprNode* node) {
    if (node->kind != kExprTimes || !CasHasArgs(node)) return node;
    bool changed = false;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        ExprNode* f = *slot;
        if (f->kind != kExprTimes || !CasHasArgs(f)) return false;
        *slot = CasPopFirstArg(f);
        while (CasHasArgs(f)) CasAppendArg(node, CasPopFirstArg(f));
        CasFreeTree(f);
        changed = true;
        return false;
    });
    if (changed) node->flags &= kNotEvaluated;
    return node;
}

}  // namespace

bool CasTakeFactorialBase(ExprNode** slot, ExprNode** base, CasFactorialGroup* group) {
    int power = 1;
    const ExprNode* m = FactorialArg(*slot, &power);
    if (!m) return false;
    ExprNode* k = nullptr;
    if (StartsWithInteger(m)) {
        k = CasCopyTree(m->args.first);
        *base = RestOfSum(m);
    } else {
        k = CasZero();
        *base = CasCopyTree(m);
    }
    group->push_back(TakeWithOffset(slot, k));
    return true;
}

bool CasIsFactorialOfShift(const ExprNode* factor, const ExprNode* n) {
    int power = 1;
    const ExprNode* m = FactorialArg(factor, &power);
    if (!m) return false;
    if (CasTreeEqual(m, n)) return true;
    if (!StartsWithInteger(m)) return false;
    ExprNode* rest = RestOfSum(m);
    const bool equal = CasTreeEqual(rest, n);
    CasFreeTree(rest);
    return equal;
}

CasFactorialPower CasTakeFactorialShift(ExprNode** slot) {
    int power = 1;
    const ExprNode* m = FactorialArg(*slot, &power);
    ExprNode* k = StartsWithInteger(m) ? CasCopyTree(m->args.first) : CasZero();
    return TakeWithOffset(slot, k);
}

bool CasIsFactorialOffset(const ExprNode* factor, const ExprNode* n) {
    int power = 1;
    const ExprNode* m = FactorialArg(factor, &power);
    if (!m) return false;
    ExprNode* d = CasSub(CasCopyTree(m), CasCopyTree(n));
    const bool integer = d->kind == kExprInteger;
    CasFreeTree(d);
    return integer;
}

CasFactorialPower CasTakeFactorialOffset(ExprNode** slot, const ExprNode* n) {
    int power = 1;
    const ExprNode* m = FactorialArg(*slot, &power);
    return TakeWithOffset(slot, CasSub(CasCopyTree(m), CasCopyTree(n)));
}

ExprNode* CasFactorialRun(const ExprNode* n, CasFactorialGroup* group) {
    if (group->empty()) return CasOne();
    const CasFactorialPower largest = group->back();
    std::int32_t total = largest.power;
    ExprNode* result = CasOne();
    for (std::size_t g = 0; g + 1 < group->size(); ++g) {
        const CasFactorialPower& entry = (*group)[g];
        total += entry.power;
        // (n + k + 1) ... (n + K) to the entry's power.
        ExprNode* between = CasOne();
        ExprNode* i = CasAdd(CasCopyTree(entry.offset), CasOne());
        while (CasNumberCompare(i, largest.offset) != 1 && !CasIsZero(between)) {
            CasPollBreak();
            ExprNode* factor = CasPow(CasAdd(CasCopyTree(n), CasCopyTree(i)),
                                      CasIntegerFromLong(entry.power));
            between = CasMul(between, factor);
            i = CasAdd(i, CasOne());
        }
        CasFreeTree(i);
        result = CasDiv(result, between);
    }
    ExprNode* answer = CasMul(result, FactorialPower(n, largest.offset, total));
    CasFreeFactorialGroup(group);
    return answer;
}

void CasFreeFactorialGroup(CasFactorialGroup* group) {
    for (CasFactorialPower& entry : *group) CasFreeTree(entry.offset);
    group->clear();
}

ExprNode* CasSimplifyFactorials(ExprNode* expr) {
    return CasRewriteBottomUp(expr, FactorialsRule);
}

ExprNode* CasFlattenProducts(ExprNode* expr) {
    return CasRewriteBottomUp(expr, FlattenRule);
}

}  // namespace tl
