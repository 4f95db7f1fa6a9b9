#include "algebra/solve/cas_solve_transcend.h"

#include <vector>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_constn.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kMaxDepth = 6;
constexpr int kCheckExponent = -10;
using Trees = std::vector<ExprNode*>;

bool Holds(const ExprNode* t, const ExprNode* var) {
    return CasOccurs(var, t) != 0;
}

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

ExprNode* Period() {
    return CasFullTurn();
}

ExprNode* HalfPeriod() {
    return Eval(CasDiv(Period(), CasTwo()));
}

// value + step * constn(k).
ExprNode* Family(ExprNode* value, ExprNode* step) {
    return Eval(CasAdd(value, CasMul(step, CasNewConstn())));
}

bool Real(const ExprNode* v) {
    return CasComplexCalc() || CasNonRealCheck(v, 0) != kCasIsNonReal;
}

// In real calculation a power of a positive base takes only positive values;
// a value of unknown sign keeps its answer.
bool MayBePositive(const ExprNode* r) {
    const int sign = CasSign(r);
    return CasComplexCalc() || (sign != 0 && sign != 2);
}

// Two families value + P*n offset by half a period become one with P/2.
void PeriodicPair(ExprNode* a, ExprNode* b, Trees* out) {
    ExprNode* half = HalfPeriod();
    ExprNode* d = Eval(CasSub(CasCopyTree(a), CasCopyTree(b)));
    ExprNode* dm = Eval(CasSub(CasCopyTree(d), CasCopyTree(half)));
    ExprNode* dp = Eval(CasAdd(CasCopyTree(d), CasCopyTree(half)));
    // A whole period apart (pi and -pi of cos = -1) is one family too.
    ExprNode* dt = Eval(CasNewNode1(kExprAbs, CasCopyTree(d)));
    ExprNode* dtm = Eval(CasSub(dt, Period()));
    const bool same = CasIsZero(d) || CasIsZero(dtm);
    const bool offset = CasIsZero(dm) || CasIsZero(dp);
    CasFreeTree(d);
    CasFreeTree(dm);
    CasFreeTree(dp);
    CasFreeTree(dtm);
    if (same) {
        ExprNode* low = CasCompare(a, b) == 2 ? a : b;
        CasFreeTree(low == a ? b : a);
        CasFreeTree(half);
        out->push_back(Family(low, Period()));
    } else if (offset) {
        ExprNode* low = CasCompare(a, b) == 2 ? a : b;
        CasFreeTree(low == a ? b : a);
        out->push_back(Family(low, half));
    } else {
        // One constant serves both families.
        CasFreeTree(half);
        ExprNode* n = CasNewConstn();
        out->push_back(Eval(CasAdd(a, CasMul(Period(), CasCopyTree(n)))));
        out->push_back(Eval(CasAdd(b, CasMul(Period(), n))));
    }
}

// The values of u for f(u) = r; f is the node, r consumed. False when f
// cannot be inverted.
bool Invert(const ExprNode* f, ExprNode* r, Trees* values) {
    r = Eval(r);
    const int kind = f->kind;
    auto one = [&](ExprNode* v) { values->push_back(Eval(v)); };
    if (kind == kExprPower && CasHasArgs(f) && f->args.rest) {
        const ExprNode* base = f->args.first;
        const ExprNode* expo = f->args.rest->node;
        if (base->kind == kExprEuler || !CasContainsKind(base, kExprName)) {
            // base^u = r
            if (!MayBePositive(r)) {
                CasFreeTree(r);
                return true;
            }
            if (base->kind == kExprEuler)
                one(CasNewNode1(kExprLn, r));
            else
                one(CasDiv(CasNewNode1(kExprLn, r), CasNewNode1(kExprLn, CasCopyTree(base))));
            return true;
        }
        if (!CasContainsKind(expo, kExprName)) {
            // u^k = r: u = r^(1/k), both signs for even integers.
            ExprNode* inv = Eval(CasDiv(CasOne(), CasCopyTree(expo)));
            if (expo->kind == kExprInteger) {
                ExprNode* w = CasNewName("_tsw");
                ExprNode* poly = CasSub(CasNewNode2(kExprPower, CasCopyTree(w), CasCopyTree(expo)),
                                        CasCopyTree(r));
                ExprNode* sols = CasSolveExprForVar(Eval(poly), w);
                if (sols->kind == kExprList)
                    for (ExprNode* eq : CasTakeArgs(sols)) {
                        values->push_back(CasCopyTree(eq->args.rest->node));
                        CasFreeTree(eq);
                    }
                else
                    CasFreeTree(sols);
                CasFreeTree(w);
                CasFreeTree(inv);
                CasFreeTree(r);
                return true;
            }
            // In real calculation an odd root is the real one of any sign:
            // u^(p/q) = r is w^p = r with u = w^q, w taking every real value.
            if (!CasComplexCalc() && expo->kind == kExprRational && CasHasArgs(expo) &&
                expo->args.rest && CasBigTestBit(expo->args.rest->node->integer, 0) == 1) {
                ExprNode* w = CasNewName("_tsw");
                ExprNode* poly = CasSub(
                    CasNewNode2(kExprPower, CasCopyTree(w), CasCopyTree(expo->args.first)), r);
                ExprNode* sols = CasSolveExprForVar(Eval(poly), w);
                if (sols->kind == kExprList) {
                    for (ExprNode* eq : CasTakeArgs(sols)) {
                        ExprNode* root = CasCopyTree(eq->args.rest->node);
                        one(CasPow(root, CasCopyTree(expo->args.rest->node)));
                        CasFreeTree(eq);
                    }
                } else {
                    CasFreeTree(sols);
                }
                CasFreeTree(w);
                CasFreeTree(inv);
                return true;
            }
            // An even root is not negative in real calculation.
            if (!CasComplexCalc() && CasSign(r) == 2) {
                CasFreeTree(inv);
                CasFreeTree(r);
                return true;
            }
            one(CasNewNode2(kExprPower, r, inv));
            return true;
        }
        CasFreeTree(r);
        return false;
    }
    if (!CasHasArgs(f) || f->argc != 1) {
        CasFreeTree(r);
        return false;
    }
    switch (kind) {
        case kExprExp:
            if (!MayBePositive(r)) break;
            one(CasNewNode1(kExprLn, r));
            return true;
        case kExprLn: one(CasNewNode2(kExprPower, CasEuler(), r));
            return true;
        case kExprLog: one(CasNewNode2(kExprPower, CasInteger(10), r)); return true;
        case kExprAbs:
            if (CasSign(r) == 2) break;
            one(CasCopyTree(r));
            one(CasMul(CasMinusOne(), r));
            return true;
        case kExprSin:
        case kExprCos: {
            ExprNode* check = Eval(CasNewNode1(kExprAbs, CasCopyTree(r)));
            const int over = CasCompare(check, CasOne());
            CasFreeTree(check);
            if (over == 1 && !CasComplexCalc()) break;
            ExprNode* a = Eval(CasNewNode1(kind == kExprSin ? kExprArcSin : kExprArcCos, r));
            ExprNode* b = kind == kExprSin ? Eval(CasSub(HalfPeriod(), CasCopyTree(a)))
                                           : Eval(CasMul(CasMinusOne(), CasCopyTree(a)));
            PeriodicPair(a, b, values);
            return true;
        }
        case kExprTan:
            values->push_back(Family(Eval(CasNewNode1(kExprArcTan, r)), HalfPeriod()));
            return true;
        case kExprSinh: one(CasNewNode1(kExprArSinh, r)); return true;
        case kExprTanh: one(CasNewNode1(kExprArTanh, r)); return true;
        case kExprCosh: {
            if (CasCompare(r, CasOne()) == 2 && !CasComplexCalc()) break;
            ExprNode* a = Eval(CasNewNode1(kExprArCosh, r));
            values->push_back(Eval(CasMul(CasMinusOne(), CasCopyTree(a))));
            values->push_back(a);
            return true;
        }
        case kExprArcSin: one(CasNewNode1(kExprSin, r)); return true;
        case kExprArcCos: one(CasNewNode1(kExprCos, r)); return true;
        case kExprArcTan: one(CasNewNode1(kExprTan, r)); return true;
        case kExprArSinh: one(CasNewNode1(kExprSinh, r)); return true;
        case kExprArCosh: one(CasNewNode1(kExprCosh, r)); return true;
        case kExprArTanh: one(CasNewNode1(kExprTanh, r)); return true;
        default: break;
    }
    CasFreeTree(r);
    return kind == kExprExp || kind == kExprAbs || kind == kExprSin || kind == kExprCos ||
           kind == kExprCosh;
}

ExprNode* Solve(ExprNode* expr, const ExprNode* var, int depth);

// expr = 0 with expr = k * g + c (g the one term holding var): g = -c/k.
bool Isolate(const ExprNode* expr, const ExprNode* var, const ExprNode** g, ExprNode** rhs) {
    ExprNode *k = nullptr, *rest = nullptr;
    if (!CasSplitOneTerm(expr, var, g, &k, &rest)) return false;
    *rhs = Eval(CasDiv(CasMul(CasMinusOne(), rest), k));
    return true;
}

// The nodes holding var that are not polynomial in it, innermost last.
void Candidates(const ExprNode* t, const ExprNode* var, std::vector<const ExprNode*>* out) {
    if (!Holds(t, var) || t->kind == kExprName) return;
    const bool power = t->kind == kExprPower && CasHasArgs(t) && t->args.rest;
    const bool polyPower = power && t->args.rest->node->kind == kExprInteger;
    if (t->kind != kExprPlus && t->kind != kExprTimes && !polyPower) {
        for (const ExprNode* c : *out)
            if (CasTreeEqual(c, t)) return;
        out->push_back(t);
    }
    CasForSomeArg(t, [&](const ExprNode* a) {
        Candidates(a, var, out);
        return false;
    });
}

// e^(n u) written (e^u)^n so that e^u can stand for a new name.
ExprNode* SplitIntegerExponents(ExprNode* t, const ExprNode* var) {
    if (!CasHasArgs(t) || t->kind == kExprName) return t;
    for (int n = 0; n < t->argc; ++n)
        CasSetNthArg(t, n, SplitIntegerExponents(CasNthArg(t, n), var));
    if (t->kind == kExprPower && t->args.rest && !Holds(t->args.first, var)) {
        const ExprNode* expo = t->args.rest->node;
        if (expo->kind == kExprTimes && CasHasArgs(expo) &&
            expo->args.first->kind == kExprInteger) {
            ExprNode* n = CasCopyTree(expo->args.first);
            ExprNode* rest = CasEvaluate(CasDiv(CasCopyTree(expo), CasCopyTree(n)));
            ExprNode* inner = CasNewNode2(kExprPower, CasCopyTree(t->args.first), rest);
            CasFreeTree(t);
            return CasNewNode2(kExprPower, inner, n);
        }
    }
    return t;
}

ExprNode* ConstnAsZero(ExprNode* t) {
    if (t->kind == kExprConstN) {
        CasFreeTree(t);
        return CasZero();
    }
    if (CasHasArgs(t) && t->kind != kExprName)
        for (int n = 0; n < t->argc; ++n) CasSetNthArg(t, n, ConstnAsZero(CasNthArg(t, n)));
    return t;
}

// value = 0 substituted: true when it holds (constn taken as 0).
bool Checks(const ExprNode* original, const ExprNode* var, const ExprNode* value) {
    bool ok = false;
    CasWithErrorLevel([&] {
        ExprNode* v = CasCopyTree(value);
        v = ConstnAsZero(v);
        ExprNode* t = CasCopyTree(original);
        ExprNode* r = CasReplaceEvaluate(&t, var, v);
        ExprNode* a = CasZeroTinyFloats(CasApproximate(CasEvaluate(r ? r : t)));
        // Decimal round-off of the substituted value is no contradiction, and
        // a value that still holds other names cannot be refuted.
        ok = CasIsZero(a) || (a->kind == kExprReal && BcdGetExponent(a->real) < kCheckExponent) ||
             CasContainsKind(a, kExprName);
        CasFreeTree(a);
        CasFreeTree(v);
    });
    return ok;
}

// g(var) = value solved for var; appends equations.
void SolveInner(const ExprNode* g, ExprNode* value, const ExprNode* var, int depth,
                ExprNode* out) {
    ExprNode* diff = Eval(CasSub(CasCopyTree(g), value));
    ExprNode* sols = nullptr;
    if (CasIsPolyInVar(diff, var))
        sols = CasSolveExprForVar(diff, var);
    else
        sols = Solve(diff, var, depth + 1);
    if (sols && sols->kind == kExprList)
        for (ExprNode* eq : CasTakeArgs(sols)) CasAppendArg(out, eq);
    else
        CasFreeTree(sols);
}

ExprNode* Solve(ExprNode* expr, const ExprNode* var, int depth) {
    if (depth > kMaxDepth) {
        CasFreeTree(expr);
        return nullptr;
    }
    ExprNode* out = CasNewLeaf(kExprList, 0);
    const ExprNode* g = nullptr;
    ExprNode* rhs = nullptr;
    if (Isolate(expr, var, &g, &rhs)) {
        Trees values;
        if (g->kind != kExprName && CasHasArgs(g) && Invert(g, rhs, &values)) {
            const ExprNode* u = g->kind == kExprPower && !Holds(g->args.first, var)
                                    ? g->args.rest->node
                                    : g->args.first;
            for (ExprNode* v : values) {
                if (!Real(v)) {
                    CasFreeTree(v);
                    continue;
                }
                SolveInner(u, v, var, depth, out);
            }
            CasFreeTree(expr);
            return out;
        }
        for (ExprNode* v : values) CasFreeTree(v);
    }
    // A polynomial in one subexpression u: solved in u first.
    ExprNode* split = SplitIntegerExponents(CasCopyTree(expr), var);
    std::vector<const ExprNode*> cands;
    Candidates(split, var, &cands);
    for (const ExprNode* u : cands) {
        ExprNode* w = CasNewName("_tsu");
        ExprNode* t = CasCopyTree(split);
        CasReplaceAll(&t, u, w);
        if (Holds(t, var)) {
            CasFreeTree(t);
            CasFreeTree(w);
            continue;
        }
        t = Eval(t);
        if (!CasIsPolyInVar(t, w) || !Holds(t, w)) {
            CasFreeTree(t);
            CasFreeTree(w);
            continue;
        }
        ExprNode* sols = CasSolveExprForVar(t, w);
        CasFreeTree(w);
        if (!sols || sols->kind != kExprList) {
            CasFreeTree(sols);
            break;
        }
        for (ExprNode* eq : CasTakeArgs(sols)) {
            SolveInner(u, CasCopyTree(eq->args.rest->node), var, depth, out);
            CasFreeTree(eq);
        }
        CasFreeTree(split);
        CasFreeTree(expr);
        return out;
    }
    CasFreeTree(split);
    CasFreeTree(expr);
    CasFreeTree(out);
    return nullptr;
}

}  // namespace

ExprNode* CasFullTurn() {
    return CasEvaluate(CasMul(CasTwo(), CasPi()));
}

bool CasSplitOneTerm(const ExprNode* expr, const ExprNode* var, const ExprNode** core,
                     ExprNode** k, ExprNode** rest) {
    const ExprNode* term = nullptr;
    ExprNode* constant = CasZero();
    auto terms = [&](const ExprNode* t) {
        if (Holds(t, var)) {
            if (term) return true;
            term = t;
        } else {
            constant = CasAdd(constant, CasCopyTree(t));
        }
        return false;
    };
    const bool many = expr->kind == kExprPlus ? CasForSomeArg(expr, terms) : terms(expr);
    if (many || !term) {
        CasFreeTree(constant);
        return false;
    }
    ExprNode* factor = CasOne();
    const ExprNode* found = nullptr;
    bool several = false;
    auto factors = [&](const ExprNode* f) {
        if (Holds(f, var)) {
            several = found != nullptr;
            found = f;
        } else {
            factor = CasMul(factor, CasCopyTree(f));
        }
        return several;
    };
    if (term->kind == kExprTimes)
        CasForSomeArg(term, factors);
    else
        factors(term);
    if (several || !found) {
        CasFreeTree(factor);
        CasFreeTree(constant);
        return false;
    }
    *core = found;
    *k = Eval(factor);
    *rest = Eval(constant);
    return true;
}

ExprNode* CasSolveTranscendental(ExprNode* expr, const ExprNode* var) {
    ExprNode* original = CasCopyTree(expr);
    ExprNode* found = nullptr;
    if (CasWithErrorLevel([&] { found = Solve(expr, var, 0); })) found = nullptr;
    if (!found) {
        CasFreeTree(original);
        return nullptr;
    }
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (ExprNode* eq : CasTakeArgs(found)) {
        if (eq->kind == kExprEqual && CasTreeEqual(eq->args.first, var) &&
            Checks(original, var, eq->args.rest->node))
            CasAppendArg(out, eq);
        else
            CasFreeTree(eq);
    }
    CasFreeTree(original);
    return out;
}

}  // namespace tl
