#include "algebra/kernel/cas_with_passes.h"

#include <vector>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_condition_tests.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_with.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

constexpr int kSignum = 15;
constexpr int kConjg = 106;
constexpr int kDivide = 122;
constexpr int kNonReal = 17;

const ExprNode* Arg1(const ExprNode* n) {
    return CasHasArgs(n) ? n->args.first : nullptr;
}
const ExprNode* Arg2(const ExprNode* n) {
    return CasHasArgs(n) && n->args.rest ? n->args.rest->node : nullptr;
}

bool IsIntegerLeaf(const ExprNode* n) {
    return n && n->kind == kExprInteger;
}

bool Implies(const ExprNode* x, const ExprNode* cond, int rel) {
    return CasConditionImplies(x, cond, rel) != 0;
}

ExprNode* Hold(ExprNode* x) {
    return CasNewNode1(kExprHold, x);
}

// -u, taking u over: the argument of a negation node, else -1 times u.
ExprNode* Negated(ExprNode* u) {
    if (u->kind == kExprNegate && CasHasArgs(u)) return CasTakeFirstArgAndFree(u);
    return CasMulDistribute(CasMinusOne(), u);
}

// arg of a negative value in the current angle unit.
ExprNode* HalfTurn() {
    switch (CasGetAngleMode()) {
        case kCasAngleDegree:
            return CasOneEighty();
        case kCasAngleGrad:
            return CasIntegerFromByte(200);
        default:
            return CasPi();
    }
}

ExprNode* Evaluated(ExprNode* tree) {
    return CasGetAssistantMode() ? CasAssistEvalTree(tree) : CasEvaluate(tree);
}

// The slot below *slot that holds target.
ExprNode** SlotOf(ExprNode** slot, const ExprNode* target) {
    if (*slot == target) return slot;
    if (!CasHasArgs(*slot)) return nullptr;
    ExprNode** found = nullptr;
    CasVisitArgSlots(*slot, [&](ExprNode** arg) {
        found = SlotOf(arg, target);
        return found != nullptr;
    });
    return found;
}

// The pass scheme: the node that find answers is decided on a copy; decide
// gives its replacement, or null when it cannot decide and the node is held.
// A replacement that still holds the node would be found again, so it counts
// as undecided. The replacement goes where the node was and over every equal
// subtree.
template <typename Find, typename Decide>
ExprNode* FindAndReplace(ExprNode* expr, Find&& find, Decide&& decide) {
    while (ExprNode* found = find(expr)) {
        ExprNode* pattern = CasCopyTree(found);
        ExprNode* repl = decide(pattern);
        if (repl && CasOccurs(pattern, repl)) {
            CasFreeTree(repl);
            repl = nullptr;
        }
        if (!repl) repl = Hold(CasCopyTree(pattern));
        ExprNode** slot = SlotOf(&expr, found);
        if (slot) {
            CasFreeTree(*slot);
            *slot = CasCopyTree(repl);
        }
        const int replaced = CasReplaceEx(&expr, pattern, repl, 1);
        if (!slot && !replaced) {
            // Nowhere to put it: stop rather than find the node again.
            CasFreeTree(pattern);
            CasFreeTree(repl);
            break;
        }
        CasFreeTree(pattern);
        CasFreeTree(repl);
    }
    return expr;
}

ExprNode* UnholdKind(ExprNode* expr, int k) {
    while (CasUnholdKind(&expr, k)) {
    }
    return expr;
}

ExprNode* UnholdLogs(ExprNode* expr) {
    while (CasUnholdLog(&expr)) {
    }
    return expr;
}

// The product of the trees (taken over), evaluated; one factor alone.
ExprNode* ProductOf(std::vector<ExprNode*>& factors) {
    ExprNode* p = factors.front();
    if (factors.size() > 1) {
        p = CasNewLeaf(kExprTimes, 0);
        for (ExprNode* f : factors) CasAppendArg(p, f);
        p = CasEvalTimes(p);
    }
    factors.clear();
    return p;
}

// Sweep 1 of the sign pass: f(u) where the condition fixes the sign of u.
ExprNode* SignOfWhole(const ExprNode* node, const ExprNode* cond, int k) {
    const ExprNode* u = Arg1(node);
    if (!u) return nullptr;
    if (Implies(u, cond, kExprGreaterEqual)) {
        if (k == kSignum) return CasOne();
        return k == kExprAbs ? CasCopyTree(u) : CasZero();
    }
    if (Implies(u, cond, kExprLessEqual)) {
        if (k == kSignum) return CasMinusOne();
        return k == kExprAbs ? Negated(CasCopyTree(u)) : HalfTurn();
    }
    return nullptr;
}

// Sweep 2: the factors of a product whose sign the condition fixes leave
// f; the rest stays inside it.
ExprNode* SignOfFactors(const ExprNode* node, const ExprNode* cond, int k) {
    const ExprNode* u = Arg1(node);
    if (!u || u->kind != kExprTimes) return nullptr;
    std::vector<ExprNode*> known;
    std::vector<ExprNode*> rest;
    CasForSomeArg(u, [&](const ExprNode* c) {
        if (Implies(c, cond, kExprGreaterEqual))
            known.push_back(k == kExprAbs ? CasCopyTree(c) : CasOne());
        else if (Implies(c, cond, kExprLessEqual))
            known.push_back(k == kExprAbs ? Negated(CasCopyTree(c)) : CasMinusOne());
        else
            rest.push_back(CasCopyTree(c));
        return false;
    });
    if (known.empty()) {
        for (ExprNode* f : rest) CasFreeTree(f);
        return nullptr;
    }
    ExprNode* s = ProductOf(known);
    if (rest.empty()) {
        if (k != kExprArg) return s;
        const bool one = CasIsOne(s);
        CasFreeTree(s);
        return one ? CasZero() : HalfTurn();
    }
    ExprNode* r = ProductOf(rest);
    const bool one = CasIsOne(s);
    switch (k) {
        case kSignum: {
            CasFreeTree(s);
            ExprNode* h = Hold(CasNewNode1Raw(kSignum, r));
            return one ? h : CasMulDistribute(CasMinusOne(), h);
        }
        case kExprAbs:
            return CasMul(s, Hold(CasNewNode1Raw(kExprAbs, r)));
        default:
            CasFreeTree(s);
            return Hold(CasNewNode1Raw(kExprArg, one ? r : Negated(r)));
    }
}

ExprNode* SplitQuotient(ExprNode* e, const ExprNode* cond) {
    if (!CasHasArgs(e)) return e;
    CasVisitArgSlots(e, [cond](ExprNode** arg) {
        *arg = SplitQuotient(*arg, cond);
        return false;
    });
    if (e->kind != kExprPower || !Arg2(e)) return e;
    const ExprNode* b = Arg1(e);
    const ExprNode* ex = Arg2(e);
    if (!CasIsNumericConst(ex) || IsIntegerLeaf(ex) ||
        (b->kind != kExprTimes && b->kind != kExprPower))
        return e;
    ExprNode* n = nullptr;
    ExprNode* d = nullptr;
    CasGetServices().solve.splitNumDen(CasCopyTree(b), &n, &d);
    if (CasIsOne(d)) {
        CasFreeTree(n);
        CasFreeTree(d);
        return e;
    }
    const int sn = Implies(n, cond, kExprGreaterEqual) ? 1
                   : Implies(n, cond, kExprLessEqual)  ? -1
                                                       : 0;
    const bool dPos = Implies(d, cond, kExprGreaterEqual);
    const bool dNeg = !dPos && Implies(d, cond, kExprLessEqual);
    const bool complex = CasComplexCalc() != 0;
    const bool oddRoot =
        ex->kind == kExprRational && IsIntegerLeaf(Arg2(ex)) && CasBigTestBit(Arg2(ex)->integer, 0);
    auto pow = [ex](ExprNode* base) { return CasPow(base, CasCopyTree(ex)); };
    ExprNode* result = nullptr;
    if (dPos && sn >= 0) {
        result = CasDiv(pow(n), pow(d));
    } else if (dNeg && sn <= 0) {
        result = CasDiv(pow(Negated(n)), pow(Negated(d)));
    } else if ((dPos || dNeg) && complex) {
        // The sign that cannot go into the root stays as (-1)^e.
        ExprNode* num = dPos ? Negated(n) : n;
        ExprNode* den = dPos ? d : Negated(d);
        result = CasDiv(CasMul(pow(CasMinusOne()), pow(num)), pow(den));
    } else if (dPos || dNeg) {
        if (oddRoot) {
            result = CasDiv(pow(n), pow(d));
        } else {
            CasFreeTree(n);
            CasFreeTree(d);
            return CasAttachError(e, kNonReal);
        }
    } else {
        CasFreeTree(n);
        CasFreeTree(d);
        return e;
    }
    CasFreeTree(e);
    return result;
}

// The condition's variable occurs in the tree.
bool HoldsVariable(const ExprNode* tree, const ExprNode* cond) {
    const ExprNode* v = Arg1(cond);
    return CasTreeEqual(v, tree) || CasContainsSubexpr(v, tree);
}

bool HoldsInfinity(const ExprNode* tree) {
    return tree->kind == kExprInfinity || CasContainsKind(tree, kExprInfinity);
}

// Sweep 1 of the powers pass: (b^m)^n.
ExprNode* PowerOfPower(const ExprNode* node, const ExprNode* cond, int first) {
    const ExprNode* inner = Arg1(node);
    const ExprNode* b = Arg1(inner);
    const ExprNode* m = Arg2(inner);
    const ExprNode* n = Arg2(node);
    if (!b || !m || !n) return nullptr;
    if (HoldsInfinity(m) || (!CasIsRealUnder(m, cond) && !IsIntegerLeaf(n)) ||
        (!first && CasIsMinusOne(b)))
        return nullptr;
    auto exponent = [m, n] { return CasNewNode2(kExprTimes, CasCopyTree(m), CasCopyTree(n)); };
    if (Implies(b, cond, kExprGreaterEqual))
        return Evaluated(CasNewNode2(kExprPower, CasCopyTree(b), exponent()));
    if (!Implies(b, cond, kExprLessEqual)) return nullptr;
    ExprNode* positive = CasNewNode2(kExprPower, Negated(CasCopyTree(b)), exponent());
    if (CasGetAssistantMode()) {
        ExprNode* sign = CasNewNode2(
            kExprPower, CasNewNode2(kExprPower, CasMinusOne(), CasCopyTree(m)), CasCopyTree(n));
        return CasAssistEvalTree(CasNewNode2(kExprTimes, positive, Hold(sign)));
    }
    positive = CasEvaluate(positive);
    ExprNode* sign = CasPow(CasPow(CasMinusOne(), CasCopyTree(m)), CasCopyTree(n));
    if (sign->kind == kExprPower && Arg1(sign)->kind == kExprPower) sign = Hold(sign);
    return CasMul(positive, sign);
}

// Sweep 2: b^n as s^n (b/s)^n when the condition fixes the sign s of b.
ExprNode* PowerBySign(const ExprNode* node, const ExprNode* cond) {
    const ExprNode* b = Arg1(node);
    const ExprNode* n = Arg2(node);
    if (!b || !n || HoldsInfinity(n) || !HoldsVariable(b, cond)) return nullptr;
    ExprNode* s = nullptr;
    {
        const ScopeExit restore([changed = CasWithChanged()] { CasSetWithChanged(changed); });
        s = CasEvaluate(
            CasNewNode2(kExprWith, CasNewNode1Raw(kSignum, CasCopyTree(b)), CasCopyTree(cond)));
    }
    if (!(s->flags & kExprFlagNumeric) || CasIsOne(s) || s->kind == kSignum ||
        CasContainsKind(s, kSignum) || s->kind == kExprError || CasContainsKind(s, kExprError) ||
        HoldsVariable(s, cond)) {
        CasFreeTree(s);
        return nullptr;
    }
    ExprNode* result;
    if (CasGetAssistantMode()) {
        ExprNode* sn = CasNewNode2(kExprPower, CasCopyTree(s), CasCopyTree(n));
        ExprNode* rest =
            CasNewNode2(kExprPower, CasNewNode2(kDivide, CasCopyTree(b), s), CasCopyTree(n));
        result = CasAssistEvalTree(CasNewNode2(kExprTimes, Hold(sn), rest));
    } else {
        ExprNode* sn = CasPow(CasCopyTree(s), CasCopyTree(n));
        if (sn->kind == kExprPower) sn = Hold(sn);
        ExprNode* rest = CasPow(CasDiv(CasCopyTree(b), s), CasCopyTree(n));
        if (rest->kind == kExprPower) rest = Hold(rest);
        result = CasMul(sn, rest);
    }
    if (CasTreeEqual(result, node)) {
        CasFreeTree(result);
        return nullptr;
    }
    return result;
}

// The argument a logarithm is taken of: the second of a two-argument log.
const ExprNode* LogArgument(const ExprNode* log) {
    return log->kind == kExprLog && Arg2(log) ? Arg2(log) : Arg1(log);
}

// A logarithm of the kind of L (a two-argument log keeps its base) of a.
ExprNode* LogLike(const ExprNode* L, ExprNode* a) {
    if (L->kind == kExprLog && Arg2(L)) return CasNewNode2(kExprLog, CasCopyTree(Arg1(L)), a);
    return CasNewNode1(L->kind, a);
}

// Logarithms of powers of positive bases; in real mode, logarithms of
// negative values become ln(-1).
ExprNode* LogOfPower(const ExprNode* L, const ExprNode* cond, bool* changed) {
    const ExprNode* a = LogArgument(L);
    if (!a) return nullptr;
    if (a->kind == kExprPower && Arg2(a)) {
        const ExprNode* u = Arg1(a);
        const ExprNode* e = Arg2(a);
        if (!Implies(u, cond, kExprGreater) || !CasIsRealUnder(e, cond)) return nullptr;
        *changed = true;
        return CasMul(CasCopyTree(e), LogLike(L, CasCopyTree(u)));
    }
    if (CasComplexCalc()) return nullptr;
    ExprNode* sign =
        CasSimplifySignsUnder(CasNewNode1Raw(kSignum, CasCopyTree(Arg1(L))), cond, kSignum);
    const bool negative = CasIsMinusOne(sign);
    CasFreeTree(sign);
    if (!negative) return nullptr;
    ExprNode* value = CasDispatch(CasNewNode1(kExprLn, CasMinusOne()));
    // Without a handler for ln the node comes back as it was; held, it is
    // not found again.
    if (value->kind == kExprLn || value->kind == kExprLog) value = Hold(value);
    return value;
}

// ln(u^n) with u < 0 and n an integer: n ln(-u), plus ln(-1) for odd n.
ExprNode* LogOfNegativePower(const ExprNode* L, const ExprNode* cond, bool* changed) {
    const ExprNode* a = LogArgument(L);
    if (!a || a->kind != kExprPower) return nullptr;
    const ExprNode* u = Arg1(a);
    const ExprNode* n = Arg2(a);
    if (!u || !IsIntegerLeaf(n)) return nullptr;
    if (CasIsNumericConst(u) && !CasContainsKind(u, kExprConstN) && u->kind != kExprConstN)
        return nullptr;
    if (!Implies(u, cond, kExprLess)) return nullptr;
    ExprNode* minusU;
    if (u->kind == kExprNegate && CasHasArgs(u))
        minusU = CasCopyTree(Arg1(u));
    else if (u->kind == kExprConst || u->kind == kExprConstN ||
             (u->kind == kExprName && CasGetAssistantMode()))
        minusU = CasNewNode1(kExprNegate, CasCopyTree(u));
    else
        minusU = CasMulDistribute(CasMinusOne(), CasCopyTree(u));
    ExprNode* result = CasMul(CasCopyTree(n), LogLike(L, minusU));
    if (CasBigTestBit(n->integer, 0)) result = CasAdd(result, LogLike(L, CasMinusOne()));
    *changed = true;
    return result;
}

template <typename Rewrite>
ExprNode* RepeatOnLogs(ExprNode* expr, const ExprNode* cond, Rewrite rewrite) {
    bool changed = true;
    while (changed) {
        changed = false;
        expr = FindAndReplace(expr, CasFindInnermostLog,
                              [&](const ExprNode* L) { return rewrite(L, cond, &changed); });
        expr = UnholdLogs(expr);
    }
    return expr;
}

}  // namespace

ExprNode* CasSimplifySignsUnder(ExprNode* expr, const ExprNode* cond, int k) {
    auto find = [k](ExprNode* t) { return CasFindInnermost(t, k); };
    expr = FindAndReplace(expr, find,
                          [cond, k](const ExprNode* f) { return SignOfWhole(f, cond, k); });
    expr = UnholdKind(expr, k);
    expr = FindAndReplace(expr, find,
                          [cond, k](const ExprNode* f) { return SignOfFactors(f, cond, k); });
    return UnholdKind(expr, k);
}

ExprNode* CasSimplifyPartsUnder(ExprNode* expr, const ExprNode* cond, int k) {
    expr = FindAndReplace(
        expr, [k](ExprNode* t) { return CasFindInnermost(t, k); },
        [cond, k](const ExprNode* f) -> ExprNode* {
            const ExprNode* u = Arg1(f);
            if (!u || !CasIsRealUnder(u, cond)) return nullptr;
            return k == kExprIm ? CasZero() : CasCopyTree(u);
        });
    return UnholdKind(expr, k);
}

ExprNode* CasSplitQuotientPowerUnder(ExprNode* expr, const ExprNode* cond) {
    return SplitQuotient(expr, cond);
}

ExprNode* CasSimplifyZeroPowersUnder(ExprNode* expr, const ExprNode* cond) {
    expr = FindAndReplace(
        expr, [](ExprNode* t) { return CasFindInnermost(t, kExprPower); },
        [cond](const ExprNode* p) -> ExprNode* {
            const ExprNode* e = Arg2(p);
            if (!e || !CasIsZero(Arg1(p))) return nullptr;
            if (Implies(e, cond, kExprGreater)) return CasZero();
            if (Implies(e, cond, kExprLess)) return CasInfinity();
            return nullptr;
        });
    return UnholdKind(expr, kExprPower);
}

ExprNode* CasSimplifyPowersUnder(ExprNode* expr, const ExprNode* cond, int first) {
    expr = FindAndReplace(expr, CasFindNestedPower, [cond, first](const ExprNode* p) {
        return PowerOfPower(p, cond, first);
    });
    expr = UnholdKind(expr, kExprPower);
    expr = FindAndReplace(
        expr, [](ExprNode* t) { return CasFindInnermost(t, kExprPower); },
        [cond](const ExprNode* p) { return PowerBySign(p, cond); });
    return UnholdKind(expr, kExprPower);
}

ExprNode* CasSimplifyLogsUnder(ExprNode* expr, const ExprNode* cond) {
    return RepeatOnLogs(expr, cond, LogOfPower);
}

ExprNode* CasSimplifyLogsOfNegativePowersUnder(ExprNode* expr, const ExprNode* cond) {
    return RepeatOnLogs(expr, cond, LogOfNegativePower);
}

ExprNode* CasSimplifyUnderCondition(ExprNode* expr, const ExprNode* cond) {
    const bool complex = CasComplexCalc() != 0;
    for (int round = 0; round < kCasWithPassRounds; ++round) {
        ExprNode* kept = CasCopyTree(expr);
        for (int k : {int{kExprAbs}, kSignum, int{kExprArg}})
            if (CasContainsKind(expr, k) || expr->kind == k)
                expr = CasSimplifySignsUnder(expr, cond, k);
        if (complex)
            for (int k : {int{kExprRe}, int{kExprIm}, kConjg})
                if (CasContainsKind(expr, k) || expr->kind == k)
                    expr = CasSimplifyPartsUnder(expr, cond, k);
        expr = CasSimplifyZeroPowersUnder(CasSplitQuotientPowerUnder(expr, cond), cond);
        if (complex) expr = CasSimplifyPowersUnder(expr, cond, round == 0 ? 1 : 0);
        expr = CasSimplifyLogsOfNegativePowersUnder(CasSimplifyLogsUnder(expr, cond), cond);
        const bool same = CasTreeEqual(expr, kept) != 0;
        CasFreeTree(kept);
        if (same) break;
        CasSetWithChanged(1);
    }
    if (!complex) expr = CasRejectNonRealUnder(expr, cond);
    return expr;
}

}  // namespace tl
