#include "algebra/solve/cas_solve_inequality.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_solve_transcend.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_constn.h"

namespace tl {

namespace {

bool IsRelation(int kind) {
    return kind >= kExprLess && kind <= kExprGreaterEqual;
}

ExprNode* Rel(int kind, const ExprNode* var, const ExprNode* value) {
    ExprNode* r = CasNewNode2Flags(static_cast<std::uint8_t>(kind), CasCopyTree(var),
                                   CasCopyTree(value));
    r->flags |= kExprFlagEvaluated;
    return r;
}

// The abs nodes' arguments that hold var.
void AbsArguments(const ExprNode* t, const ExprNode* var, std::vector<const ExprNode*>* out) {
    if (t->kind == kExprAbs && CasHasArgs(t) && CasOccurs(var, t->args.first))
        out->push_back(t->args.first);
    if (CasHasArgs(t) && t->kind != kExprName)
        CasForSomeArg(t, [&](const ExprNode* a) {
            AbsArguments(a, var, out);
            return false;
        });
}

// The real roots of expr = 0 (borrowed); false when they cannot be listed.
bool RealRoots(const ExprNode* expr, const ExprNode* var, std::vector<ExprNode*>* out) {
    if (!CasOccurs(var, expr)) return true;
    if (!CasIsPolyInVar(expr, var)) return false;
    ExprNode* sols = nullptr;
    if (CasWithErrorLevel([&] { sols = CasSolveExprForVar(CasCopyTree(expr), var); }))
        return false;
    if (!sols || sols->kind != kExprList) {
        CasFreeTree(sols);
        return false;
    }
    bool ok = true;
    for (ExprNode* eq : CasTakeArgs(sols)) {
        const ExprNode* value = eq->args.rest->node;
        if (CasTreeEqual(eq->args.first, value)) {
            ok = false;  // identically zero
        } else if (!CasOccurs(var, value) && CasNonRealCheck(value, 0) == kCasIsReal) {
            out->push_back(CasCopyTree(value));
        } else if (CasContainsKind(value, kExprName)) {
            ok = false;
        }
        CasFreeTree(eq);
    }
    return ok;
}

// The relation at var = x evaluated: 1 holds, 0 fails or undefined.
bool HoldsAt(const ExprNode* rel, const ExprNode* var, const ExprNode* x) {
    bool holds = false;
    CasWithErrorLevel([&] {
        ExprNode* d = CasSub(CasCopyTree(rel->args.first), CasCopyTree(rel->args.rest->node));
        ExprNode* r = CasReplaceEvaluate(&d, var, x);
        ExprNode* v = CasEvaluate(r ? r : d);
        int sign = CasSign(v);
        if (sign == 3) {
            ExprNode* a = CasApproximate(CasCopyTree(v));
            sign = CasSign(a);
            CasFreeTree(a);
        }
        CasFreeTree(v);
        switch (rel->kind) {
            case kExprLess: holds = sign == 2; break;
            case kExprGreater: holds = sign == 1; break;
            case kExprLessEqual: holds = sign == 2 || sign == 0; break;
            default: holds = sign == 1 || sign == 0; break;
        }
    });
    return holds;
}

ExprNode* Midpoint(const ExprNode* a, const ExprNode* b) {
    return CasEvaluate(CasDiv(CasAdd(CasCopyTree(a), CasCopyTree(b)), CasTwo()));
}

int Mirrored(int kind) {
    switch (kind) {
        case kExprLess: return kExprGreater;
        case kExprGreater: return kExprLess;
        case kExprLessEqual: return kExprGreaterEqual;
        default: return kExprLessEqual;
    }
}

// t with var = value, evaluated.
ExprNode* At(const ExprNode* t, const ExprNode* var, ExprNode* value) {
    ExprNode* c = CasCopyTree(t);
    ExprNode* r = CasReplaceEvaluate(&c, var, value);
    CasFreeTree(value);
    return CasEvaluate(r ? r : c);
}

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

// k f(u) + rest rel 0 with f sin, cos or tan and u linear in var: one period
// of the solution, shifted by a multiple of the period through constn.
// Null when the relation has another form.
ExprNode* TrigInequality(const ExprNode* rel, const ExprNode* diff, const ExprNode* var) {
    const ExprNode* core = nullptr;
    ExprNode *k = nullptr, *rest = nullptr;
    if (!CasSplitOneTerm(diff, var, &core, &k, &rest)) return nullptr;
    const int fn = core->kind;
    const int ks = CasSign(k);
    if ((fn != kExprSin && fn != kExprCos && fn != kExprTan) || core->argc != 1 ||
        !CasIsPolyInVar(core->args.first, var) || CasDegreeIn(core->args.first, var) != 1 ||
        (ks != 1 && ks != 2)) {
        CasFreeTree(k);
        CasFreeTree(rest);
        return nullptr;
    }
    const ExprNode* u = core->args.first;
    ExprNode* r = Eval(CasDiv(CasMul(CasMinusOne(), rest), k));
    const int kind = ks == 2 ? Mirrored(rel->kind) : rel->kind;
    const bool greater = kind == kExprGreater || kind == kExprGreaterEqual;
    const bool strict = kind == kExprLess || kind == kExprGreater;
    ExprNode* out = CasNewLeaf(kExprList, 0);
    if (fn != kExprTan) {
        ExprNode* mag = Eval(CasNewNode1(kExprAbs, CasCopyTree(r)));
        const int over = CasCompare(mag, CasOne());
        CasFreeTree(mag);
        if (over == 3 || over == 0) {
            CasFreeTree(r);
            CasFreeTree(out);
            return nullptr;
        }
        if (over == 1) {
            // Beyond the range: every value or none.
            const bool above = CasSign(r) == 1;
            if (greater != above) CasAppendArg(out, Rel(kExprEqual, var, var));
            CasFreeTree(r);
            return out;
        }
    }
    ExprNode* turn = CasFullTurn();
    ExprNode* half = Eval(CasDiv(CasCopyTree(turn), CasTwo()));
    ExprNode *lo = nullptr, *hi = nullptr, *period = nullptr;
    bool openEnds = false;
    if (fn == kExprSin) {
        ExprNode* a = Eval(CasNewNode1(kExprArcSin, r));
        lo = greater ? CasCopyTree(a) : Eval(CasSub(CasCopyTree(half), CasCopyTree(a)));
        hi = greater ? Eval(CasSub(CasCopyTree(half), a)) : Eval(CasAdd(CasCopyTree(turn), a));
        period = CasCopyTree(turn);
    } else if (fn == kExprCos) {
        ExprNode* a = Eval(CasNewNode1(kExprArcCos, r));
        lo = greater ? Eval(CasMul(CasMinusOne(), CasCopyTree(a))) : CasCopyTree(a);
        hi = greater ? a : Eval(CasSub(CasCopyTree(turn), a));
        period = CasCopyTree(turn);
    } else {
        ExprNode* a = Eval(CasNewNode1(kExprArcTan, r));
        ExprNode* quarter = Eval(CasDiv(CasCopyTree(half), CasTwo()));
        lo = greater ? a : Eval(CasMul(CasMinusOne(), CasCopyTree(quarter)));
        hi = greater ? quarter : a;
        if (!greater) CasFreeTree(quarter);
        period = CasCopyTree(half);
        openEnds = true;
    }
    CasFreeTree(turn);
    CasFreeTree(half);
    ExprNode* n = CasNewConstn();
    lo = Eval(CasAdd(lo, CasMul(CasCopyTree(period), CasCopyTree(n))));
    hi = Eval(CasAdd(hi, CasMul(period, n)));
    // u = alpha var + beta.
    ExprNode* beta = At(u, var, CasZero());
    ExprNode* alpha = Eval(CasSub(At(u, var, CasOne()), CasCopyTree(beta)));
    ExprNode* xlo = Eval(CasDiv(CasSub(lo, CasCopyTree(beta)), CasCopyTree(alpha)));
    ExprNode* xhi = Eval(CasDiv(CasSub(hi, beta), CasCopyTree(alpha)));
    const bool flip = CasSign(alpha) == 2;
    CasFreeTree(alpha);
    if (flip) std::swap(xlo, xhi);
    const bool loStrict = strict || (openEnds && (flip ? greater : !greater));
    const bool hiStrict = strict || (openEnds && (flip ? !greater : greater));
    ExprNode* both = CasNewNode2Flags(kExprAnd, Rel(loStrict ? kExprGreater : kExprGreaterEqual, var, xlo),
                                      Rel(hiStrict ? kExprLess : kExprLessEqual, var, xhi));
    CasFreeTree(xlo);
    CasFreeTree(xhi);
    both->flags |= kExprFlagEvaluated;
    CasAppendArg(out, both);
    return out;
}

}  // namespace

ExprNode* CasSolveInequality(ExprNode* rel, const ExprNode* var) {
    if (!IsRelation(rel->kind) || !CasHasArgs(rel) || !rel->args.rest) return rel;
    ExprNode* diff = CasSub(CasCopyTree(rel->args.first), CasCopyTree(rel->args.rest->node));
    if (CasContainsKind3(diff, kExprSin, kExprCos, kExprTan)) {
        ExprNode* trig = nullptr;
        if (CasWithErrorLevel([&] {
                diff = CasEvaluate(diff);
                trig = TrigInequality(rel, diff, var);
            }) != 0)
            trig = nullptr;
        CasFreeTree(diff);
        if (!trig) return rel;
        CasFreeTree(rel);
        return trig;
    }
    std::vector<const ExprNode*> absArgs;
    AbsArguments(diff, var, &absArgs);
    // Each choice of signs of the absolute values gives one rational function.
    std::vector<ExprNode*> points;
    bool ok = absArgs.size() <= 3;
    const std::size_t choices = ok ? std::size_t{1} << absArgs.size() : 0;
    for (std::size_t mask = 0; ok && mask < choices; ++mask) {
        ExprNode* piece = CasCopyTree(diff);
        for (std::size_t n = 0; n < absArgs.size(); ++n) {
            ExprNode* absNode = CasNewNode1(kExprAbs, CasCopyTree(absArgs[n]));
            ExprNode* inner = CasCopyTree(absArgs[n]);
            if (mask & (std::size_t{1} << n)) inner = CasMul(CasMinusOne(), inner);
            CasReplaceAll(&piece, absNode, inner);
            CasFreeTree(absNode);
            CasFreeTree(inner);
        }
        ExprNode *num = nullptr, *den = nullptr;
        if (CasWithErrorLevel([&] {
                piece = CasToSingleFraction(CasEvaluate(piece));
                CasSplitNumDen(piece, &num, &den);
            })) {
            ok = false;
            break;
        }
        ok = RealRoots(num, var, &points) && RealRoots(den, var, &points);
        CasFreeTree(num);
        CasFreeTree(den);
    }
    for (const ExprNode* a : absArgs)
        if (ok) ok = RealRoots(a, var, &points);
    CasFreeTree(diff);
    if (!ok) {
        for (ExprNode* p : points) CasFreeTree(p);
        return rel;
    }
    std::sort(points.begin(), points.end(),
              [](const ExprNode* a, const ExprNode* b) { return CasCompare(a, b) == 2; });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const ExprNode* a, const ExprNode* b) {
                                 return CasCompare(a, b) == 0;
                             }),
                 points.end());
    const std::size_t n = points.size();
    // Pieces 0..n (between the cuts) and the cuts themselves.
    std::vector<bool> inPiece(n + 1), atPoint(n);
    for (std::size_t k = 0; k <= n; ++k) {
        ExprNode* sample = n == 0        ? CasZero()
                           : k == 0      ? CasEvaluate(CasSub(CasCopyTree(points[0]), CasOne()))
                           : k == n      ? CasEvaluate(CasAdd(CasCopyTree(points[n - 1]), CasOne()))
                                         : Midpoint(points[k - 1], points[k]);
        inPiece[k] = HoldsAt(rel, var, sample);
        CasFreeTree(sample);
        if (k < n) atPoint[k] = HoldsAt(rel, var, points[k]);
    }
    ExprNode* out = CasNewLeaf(kExprList, 0);
    // Runs of pieces joined through the cuts that satisfy the relation.
    std::size_t k = 0;
    while (k <= n) {
        // A run starts at piece k, or at cut k-1 included.
        if (!inPiece[k] && !(k < n && atPoint[k])) {
            ++k;
            continue;
        }
        const bool startsAtCut = !inPiece[k];  // the isolated cut k or a run from it
        std::size_t end = k;
        ExprNode* lower = nullptr;
        ExprNode* upper = nullptr;
        if (startsAtCut) {
            // Cut k alone, or cut k followed by piece k+1 and beyond.
            if (!inPiece[k + 1]) {
                CasAppendArg(out, Rel(kExprEqual, var, points[k]));
                ++k;
                continue;
            }
            lower = Rel(kExprGreaterEqual, var, points[k]);
            end = k + 1;
        } else if (k > 0) {
            lower = Rel(atPoint[k - 1] ? kExprGreaterEqual : kExprGreater, var, points[k - 1]);
        }
        while (end < n && atPoint[end] && inPiece[end + 1]) ++end;
        if (end < n) upper = Rel(atPoint[end] ? kExprLessEqual : kExprLess, var, points[end]);
        if (!lower && !upper) {
            CasAppendArg(out, Rel(kExprEqual, var, var));
        } else if (lower && upper) {
            ExprNode* both = CasNewNode2Flags(kExprAnd, lower, upper);
            both->flags |= kExprFlagEvaluated;
            CasAppendArg(out, both);
        } else {
            CasAppendArg(out, lower ? lower : upper);
        }
        k = end + 1;
        if (upper && atPoint[end]) ++k;  // the closing cut belongs to this run
    }
    for (ExprNode* p : points) CasFreeTree(p);
    CasFreeTree(rel);
    return out;
}

}  // namespace tl
