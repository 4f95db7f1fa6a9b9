#include "algebra/solve/cas_simplify_logs.h"

#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_rewrite_walk.h"

namespace tl {

namespace {

constexpr auto kNotEvaluated = static_cast<std::uint8_t>(~kExprFlagEvaluated);

bool IsLog(const ExprNode* t, int kind) {
    return t && t->kind == kind && t->argc == 1 && CasHasArgs(t);
}

bool IsAnyLog(const ExprNode* t) {
    return IsLog(t, kExprLn) || IsLog(t, kExprLog);
}

bool IsPower(const ExprNode* t) {
    return t && t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
}

const ExprNode* Second(const ExprNode* t) {
    return t->args.rest->node;
}

// c k(u) with c an integer or rational: the log factor, or null.
const ExprNode* ScaledLog(const ExprNode* t, int kind) {
    if (!t || t->kind != kExprTimes || t->argc != 2 || !CasHasArgs(t)) return nullptr;
    if (!CasIsIntegerOrRational(t->args.first) || !IsLog(Second(t), kind)) return nullptr;
    return Second(t);
}

bool Positive(const ExprNode* u) {
    return CasSign(u) == kCasSignPositive;
}

// ln(10), kept as it is.
ExprNode* LnTen() {
    ExprNode* ln = CasNewNode1(kExprLn, CasTen());
    ln->flags |= kExprFlagEvaluated;
    return ln;
}

ExprNode* LogToLnRule(ExprNode* node) {
    if (!IsLog(node, kExprLog)) return node;
    ExprNode* u = CasTakeFirstArgAndFree(node);
    return CasDiv(CasNewNode1Eval(kExprLn, u), LnTen());
}

// --- merging the logarithms of one sum ----------------------------------------------------

ExprNode* MergePass(ExprNode* t, int kind) {
    if (!CasHasArgs(t) || CasIsSpecialFormKind(t) || !CasContainsKind(t, kExprPlus)) return t;
    bool changed = false;
    CasVisitArgSlots(t, [&](ExprNode** slot) {
        ExprNode* before = *slot;
        *slot = MergePass(*slot, kind);
        changed |= *slot != before || !((*slot)->flags & kExprFlagEvaluated);
        return false;
    });
    if (changed) t->flags &= kNotEvaluated;
    if (t->kind != kExprPlus) return t;
    ExprNode* before = kind == kExprLn ? CasCopyTree(t) : nullptr;
    ExprNode* merged = CasMergeLogTerms(t, kind);
    if (before && CasContainsKind(merged, kExprError)) {
        CasFreeTree(merged);
        return before;
    }
    CasFreeTree(before);
    return merged;
}

// --- logarithms of both kinds ---------------------------------------------------------------

// The term as a bare logarithm: c k(u) with a number c becomes k(u^c).
ExprNode* AsBareLog(ExprNode* term) {
    if (term->kind != kExprTimes || term->argc != 2 || !CasHasArgs(term)) return term;
    const ExprNode* c = term->args.first;
    if (!CasIsNumber(c) || !IsAnyLog(Second(term))) return term;
    ExprNode* coefficient = CasPopFirstArg(term);
    ExprNode* log = CasTakeFirstArgAndFree(term);
    log->args.first = CasPow(log->args.first, coefficient);
    log->flags &= kNotEvaluated;
    return log;
}

// --- exponents cancelling a logarithm of the base ----------------------------------------------

// k(r)^-1 with r equal to base: the base that cancels it (e or 10), or null.
ExprNode* CancellingBase(const ExprNode* f, const ExprNode* base) {
    if (!IsPower(f) || !CasIsMinusOne(Second(f)) || Second(f)->kind != kExprInteger) return nullptr;
    const ExprNode* log = f->args.first;
    if (!IsAnyLog(log) || !CasTreeEqual(log->args.first, base)) return nullptr;
    return log->kind == kExprLn ? CasEuler() : CasTen();
}

ExprNode* CancelRule(ExprNode* node) {
    if (!IsPower(node)) return node;
    const ExprNode* r = node->args.first;
    ExprNode* q = node->args.rest->node;
    if (ExprNode* b = CancellingBase(q, r)) {
        CasFreeTree(node);
        return b;
    }
    if (q->kind == kExprTimes && CasHasArgs(q)) {
        ExprNode* base = nullptr;
        ExprNode** hit = CasVisitArgSlots(q, [&](ExprNode** slot) {
            base = CancellingBase(*slot, r);
            return base != nullptr;
        });
        if (!hit) return node;
        CasFreeTree(*hit);
        *hit = CasOne();
        q->flags &= kNotEvaluated;
        ExprNode* exponent = CasEvalTimes(CasNodeNumericFlag(CasCopyTree(q)));
        CasFreeTree(node);
        return CasPow(base, exponent);
    }
    if (q->kind == kExprPlus) {
        ExprNode* s = CasCombineExpr(CasCopyTree(q));
        if (s->kind != kExprPower && s->kind != kExprTimes) {
            CasFreeTree(s);
            return node;
        }
        ExprNode* tried = CasNewPower(CasCopyTree(r), s);
        ExprNode* result = CancelRule(tried);
        if (result == tried) {
            CasFreeTree(tried);
            return node;
        }
        CasFreeTree(node);
        return result;
    }
    return node;
}

}  // namespace

ExprNode* CasLogToLn(ExprNode* expr) {
    if (!CasContainsKind(expr, kExprLog)) return expr;
    return CasRewriteBottomUp(expr, LogToLnRule);
}

ExprNode* CasSimplifyLogs(ExprNode* expr) {
    if (!expr || !CasHasArgs(expr)) return expr;
    const bool ln = CasContainsKind(expr, kExprLn);
    const bool log = CasContainsKind(expr, kExprLog);
    if (ln) {
        if (log) expr = CasLogToLn(expr);
        expr = CasMergeLnsPass(expr);
    } else if (log) {
        expr = CasMergeLogsPass(expr);
    } else {
        return expr;
    }
    return CasEvaluateChecked(expr);
}

ExprNode* CasMergeLogsPass(ExprNode* expr) {
    return MergePass(expr, kExprLog);
}

ExprNode* CasMergeLnsPass(ExprNode* expr) {
    return MergePass(expr, kExprLn);
}

ExprNode* CasTakeLogArgument(const ExprNode* term, int kind, bool* allPositive) {
    if (IsLog(term, kind)) {
        const ExprNode* u = term->args.first;
        if (Positive(u)) return CasCopyTree(u);
        if (!*allPositive) return nullptr;
        *allPositive = false;
        return CasCopyTree(u);
    }
    const ExprNode* log = ScaledLog(term, kind);
    if (!log || !Positive(log->args.first)) return nullptr;
    return CasPow(CasCopyTree(log->args.first), CasCopyTree(term->args.first));
}

ExprNode* CasMergeLogTerms(ExprNode* sum, int kind) {
    if (!sum || sum->kind != kExprPlus || sum->argc < 2 || !CasHasArgs(sum)) return sum;
    std::vector<ExprNode**> taken;
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    bool allPositive = true;
    CasVisitArgSlots(sum, [&](ExprNode** slot) {
        if (ExprNode* u = CasTakeLogArgument(*slot, kind, &allPositive)) {
            CasAppendArg(product, u);
            taken.push_back(slot);
        }
        return false;
    });
    if (taken.size() < 2) {
        CasFreeTree(product);
        return sum;
    }
    for (ExprNode** slot : taken) {
        CasFreeTree(*slot);
        *slot = CasZero();
    }
    ExprNode* p = CasDispatch(CasNodeNumericFlag(product));
    ExprNode* g = CasNewNode1(kind, p);
    ExprNode* value = CasEvaluate(CasCopyTree(g));
    if (CasIsIntegerOrRational(value) || value->kind == kind) {
        CasFreeTree(g);
        g = value;
    } else {
        CasFreeTree(value);
        g->args.first = CasNewNode1(kExprHeldFactor, g->args.first);
    }
    CasAppendArg(sum, g);
    sum->flags &= kNotEvaluated;
    return sum;
}

int CasCountLogTerms(const ExprNode* sum) {
    int count = 0;
    CasForSomeArg(sum, [&count](const ExprNode* t) {
        if (IsAnyLog(t)) {
            ++count;
        } else if (t->kind == kExprTimes && t->argc == 2 && CasHasArgs(t) &&
                   CasIsNumber(t->args.first) && IsAnyLog(Second(t))) {
            ++count;
        }
        return false;
    });
    return count;
}

ExprNode* CasMergeMixedLogs(ExprNode* expr) {
    if (!expr || expr->kind != kExprPlus || CasCountLogTerms(expr) <= 1) return expr;
    ExprNode* fallback = CasCopyTree(expr);
    ExprNode* rest = CasNewLeaf(kExprPlus, 0);
    ExprNode* acc = nullptr;
    bool accPositive = false;
    bool merged = false;
    while (CasHasArgs(expr)) {
        ExprNode* original = CasPopFirstArg(expr);
        ExprNode* term = AsBareLog(CasCopyTree(original));
        if (!IsAnyLog(term)) {
            CasFreeTree(term);
            CasAppendArg(rest, original);
            continue;
        }
        const bool positive = CasIsPositive(term->args.first) != 0;
        if (!acc) {
            CasFreeTree(original);
            acc = term;
            accPositive = positive;
            continue;
        }
        if (term->kind == acc->kind && (accPositive || positive)) {
            acc->args.first = CasMul(acc->args.first, CasTakeFirstArgAndFree(term));
            accPositive = accPositive && positive;
        } else if (term->kind != acc->kind && positive) {
            // ln(y) = log(y^ln(10)), log(y) = ln(y^log(e)).
            const int kind = term->kind;
            ExprNode* y = CasTakeFirstArgAndFree(term);
            ExprNode* scale = kind == kExprLn ? LnTen() : CasNewNode1Eval(kExprLog, CasEuler());
            acc->args.first = CasMul(acc->args.first, CasPow(y, scale));
        } else {
            // A term that joins nothing keeps its own form.
            CasFreeTree(term);
            CasAppendArg(rest, original);
            continue;
        }
        CasFreeTree(original);
        acc->flags &= kNotEvaluated;
        merged = true;
    }
    CasFreeTree(expr);
    CasAppendArg(rest, acc);
    ExprNode* result = merged ? CasEvalPlus(CasNodeNumericFlag(rest)) : rest;
    if (!merged || CasContainsKind(result, kExprError)) {
        CasFreeTree(result);
        return fallback;
    }
    CasFreeTree(fallback);
    return result;
}

ExprNode* CasCombineLogArgs(ExprNode* expr) {
    return CasRewriteBottomUp(expr, [](ExprNode* node) {
        if (IsAnyLog(node) &&
            (node->args.first->kind == kExprTimes || node->args.first->kind == kExprPlus))
            node->args.first = CasCombineExpr(node->args.first);
        return node;
    });
}

ExprNode* CasCancelLogExponent(ExprNode* expr) {
    return CasRewriteBottomUp(expr, CancelRule);
}

}  // namespace tl
