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
#include "algebra/solve/cas_tree_utils.h"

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

}  // namespace

ExprNode* CasSolveInequality(ExprNode* rel, const ExprNode* var) {
    if (!IsRelation(rel->kind) || !CasHasArgs(rel) || !rel->args.rest) return rel;
    ExprNode* diff = CasSub(CasCopyTree(rel->args.first), CasCopyTree(rel->args.rest->node));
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
