#include "algebra/matrix/cas_vectors.h"

#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_norms.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSubtract = 121;
constexpr std::uint8_t kExprDivide = 122;

// A vector's elements (not owned) and its orientation.
struct Vec {
    std::vector<ExprNode*> x;
    bool row = true;
};

// Elements of a one-row or one-column matrix; false for other shapes.
bool ReadVector(ExprNode* m, Vec* v) {
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    v->x.clear();
    if (rows == 1) {
        for (int c = 1; c <= cols; ++c) v->x.push_back(CasMatrixElement(m, 1, c));
        v->row = true;
        return true;
    }
    if (cols == 1) {
        for (int r = 1; r <= rows; ++r) v->x.push_back(CasMatrixElement(m, r, 1));
        v->row = false;
        return true;
    }
    return false;
}

ExprNode* BuildVector(std::vector<ExprNode*> comps, bool row) {
    ExprNode* m = CasNewMatrixNode();
    if (row) {
        ExprNode* r = CasNewMatrixNode();
        for (ExprNode* c : comps) CasAppendArg(r, c);
        CasAppendArg(m, r);
        return m;
    }
    for (ExprNode* c : comps) {
        ExprNode* r = CasNewMatrixNode();
        CasAppendArg(r, c);
        CasAppendArg(m, r);
    }
    return m;
}

// The bare row of copies of the elements, for the norm.
ExprNode* BareRow(const Vec& v) {
    ExprNode* r = CasNewMatrixNode();
    for (const ExprNode* x : v.x) CasAppendArg(r, CasCopyTree(x));
    return r;
}

ExprNode* Mul(ExprNode* a, ExprNode* b) {
    return CasAssistantOn() ? CasNewNode2(kExprTimes, a, b) : CasMul(a, b);
}

ExprNode* Sub(ExprNode* a, ExprNode* b) {
    return CasAssistantOn() ? CasNewNode2(kExprSubtract, a, b) : CasSub(a, b);
}

ExprNode* Add(ExprNode* a, ExprNode* b) {
    return CasAssistantOn() ? CasNewNode2(kExprPlus, a, b) : CasAdd(a, b);
}

ExprNode* Conj(const ExprNode* x) {
    return CasNewNode1Eval(kExprConjg, CasCopyTree(x));
}

// a1 conjg(b1) + ... + am conjg(bm).
ExprNode* DotSum(const Vec& a, const Vec& b) {
    ExprNode* s = nullptr;
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        ExprNode* t = Mul(CasCopyTree(a.x[i]), Conj(b.x[i]));
        s = s ? Add(s, t) : t;
    }
    return CasAssistantOn() ? CasAssistEvalTree(s) : s;
}

// Both arguments of crossP and dotP: matrices that are not nested, polar
// forms made rectangular. False (call freed into *error) otherwise.
bool TwoVectors(ExprNode* node, ExprNode** u, ExprNode** v, ExprNode** error) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count != 2) {
        *error = CasFreeAndError(node, kCasArgumentCount);
        return false;
    }
    if (!CasIsMatrix(args.at[0]) || !CasIsMatrix(args.at[1]) || CasIsMatrixOfLists(args.at[0]) ||
        CasIsMatrixOfLists(args.at[1])) {
        *error = CasFreeAndError(node, kCasWrongArgumentType);
        return false;
    }
    *u = CasPolarVectorToRect(CasPopFirstArg(node));
    *v = CasPolarVectorToRect(CasPopFirstArg(node));
    CasFreeTree(node);
    return true;
}

bool IsZeroOrInfinite(const ExprNode* n) {
    return CasIsZero(n) || n->kind == kExprInfinity;
}

// The vector argument of unitV and angle: a matrix of one row, or of
// one-element rows, made rectangular; 0 or the error code.
int VectorArg(ExprNode** m, Vec* v) {
    if (!CasIsMatrix(*m)) return kCasWrongArgumentType;
    if (CasIsMatrixOfLists(*m)) return kCasWrongArgumentType;
    *m = CasPolarVectorToRect(*m);
    if (!CasIsMatrix(*m)) return kCasWrongArgumentType;
    return ReadVector(*m, v) ? 0 : kCasWrongArgumentType;
}

ExprNode* StraightAngle() {
    switch (CasGetAngleMode()) {
        case kCasAngleDegree:
            return CasOneEighty();
        case kCasAngleGrad:
            return CasIntegerFromByte(200);
        default:
            return CasPi();
    }
}

bool RealMode() {
    return !CasComplexCalc();
}

ExprNode* ConjgOfArg(ExprNode* node) {
    node->args.first = CasConjgCore(node->args.first);
    return CasDispatch(node);
}

// Conjugates every argument of a sum or product and dispatches it again.
ExprNode* ConjgArgs(ExprNode* x) {
    CasVisitArgSlots(x, [](ExprNode** slot) {
        *slot = CasConjgCore(*slot);
        return false;
    });
    x->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return CasDispatch(x);
}

}  // namespace

ExprNode* CasCrossCore(ExprNode* u, ExprNode* v) {
    Vec a;
    Vec b;
    const bool shapes = ReadVector(u, &a) && ReadVector(v, &b) && a.x.size() == b.x.size() &&
                        (a.x.size() == 2 || a.x.size() == 3);
    if (!shapes) return CasFreeAndError2(u, v, kCasInvalidDimension);
    auto el = [](const Vec& w, std::size_t i) {
        return i < w.x.size() ? CasCopyTree(w.x[i]) : CasZero();
    };
    std::vector<ExprNode*> c;
    if (a.x.size() == 2) {
        c = {CasZero(), CasZero(), Sub(Mul(el(a, 0), el(b, 1)), Mul(el(a, 1), el(b, 0)))};
    } else {
        c = {Sub(Mul(el(a, 1), el(b, 2)), Mul(el(a, 2), el(b, 1))),
             Sub(Mul(el(a, 2), el(b, 0)), Mul(el(a, 0), el(b, 2))),
             Sub(Mul(el(a, 0), el(b, 1)), Mul(el(a, 1), el(b, 0)))};
    }
    ExprNode* out = BuildVector(c, a.row);
    CasFreeTree(u);
    CasFreeTree(v);
    return CasAssistantOn() ? CasAssistEvalTree(out) : out;
}

ExprNode* CasDotCore(ExprNode* u, ExprNode* v) {
    Vec a;
    Vec b;
    if (!ReadVector(u, &a) || !ReadVector(v, &b) || a.x.size() != b.x.size())
        return CasFreeAndError2(u, v, kCasInvalidDimension);
    ExprNode* s = DotSum(a, b);
    CasFreeTree(u);
    CasFreeTree(v);
    return s;
}

ExprNode* CasFnCrossP(ExprNode* node) {
    ExprNode* u = nullptr;
    ExprNode* v = nullptr;
    ExprNode* error = nullptr;
    if (!TwoVectors(node, &u, &v, &error)) return error;
    return CasCrossCore(u, v);
}

ExprNode* CasFnDotP(ExprNode* node) {
    ExprNode* u = nullptr;
    ExprNode* v = nullptr;
    ExprNode* error = nullptr;
    if (!TwoVectors(node, &u, &v, &error)) return error;
    return CasDotCore(u, v);
}

ExprNode* CasFnUnitV(ExprNode* node) {
    ExprNode* m = CasUnwrap(node);
    if (CasApproxRequested()) m = CasApproximate(m);
    Vec v;
    if (const int e = VectorArg(&m, &v)) return CasFreeAndError(m, e);
    ExprNode* n = CasNormFrobenius(BareRow(v));
    std::vector<ExprNode*> out;
    if (IsZeroOrInfinite(n)) {
        for (std::size_t i = 0; i < v.x.size(); ++i)
            out.push_back(CasAttachError(CasOne(), kCasUndefined));
        CasFreeTree(n);
        CasFreeTree(m);
        return BuildVector(out, v.row);
    }
    const bool assist = CasAssistantOn() != 0;
    for (const ExprNode* x : v.x)
        out.push_back(assist ? CasNewNode2(kExprDivide, CasCopyTree(x), CasCopyTree(n))
                             : CasDiv(CasCopyTree(x), CasCopyTree(n)));
    CasFreeTree(n);
    CasFreeTree(m);
    ExprNode* r = BuildVector(out, v.row);
    if (assist) return CasAssistEvalTree(r);
    if (v.row) return CasExpandForTerms(CasEvaluate(r));
    CasForEachMatrixElement(r, [](ExprNode** slot) { *slot = CasSimplifyExpr(*slot); });
    return r;
}

ExprNode* CasFnAngle(ExprNode* node) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count != 2) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* mu = CasPopFirstArg(node);
    ExprNode* mv = CasPopFirstArg(node);
    CasFreeTree(node);
    Vec u;
    Vec v;
    int e = VectorArg(&mu, &u);
    if (!e) e = VectorArg(&mv, &v);
    if (!e && u.x.size() != v.x.size()) e = kCasInvalidDimension;
    if (e) return CasFreeAndError2(mu, mv, e);
    ExprNode* result = nullptr;
    ExprNode* nu = CasNormFrobenius(BareRow(u));
    bool equal = true;
    for (std::size_t i = 0; i < u.x.size(); ++i) equal = equal && CasTreeEqual(u.x[i], v.x[i]);
    if (equal) {
        if (CasContainsKind(mu, kExprInfinity)) {
            result = CasAttachError(CasCopyTree(mu), kCasUndefined);
            CasFreeTree(nu);
        } else if (!CasIsZero(nu) && nu->kind != kExprError) {
            result = CasZero();
            CasFreeTree(nu);
        } else {
            result = CasAttachError(nu, kCasUndefined);
        }
        CasFreeTree(mu);
        CasFreeTree(mv);
        return result;
    }
    ExprNode* sum = CasNewMatrixNode();
    for (std::size_t i = 0; i < u.x.size(); ++i)
        CasAppendArg(sum, CasAdd(CasCopyTree(u.x[i]), CasCopyTree(v.x[i])));
    ExprNode* nsum = CasNormFrobenius(sum);
    const bool opposite = CasIsZero(nsum);
    CasFreeTree(nsum);
    if (opposite) {
        CasFreeTree(nu);
        CasFreeTree(mu);
        CasFreeTree(mv);
        return StraightAngle();
    }
    ExprNode* nv = CasNormFrobenius(BareRow(v));
    ExprNode* s = DotSum(u, v);
    CasFreeTree(mu);
    CasFreeTree(mv);
    result = CasNewNode1Eval(kExprArcCos, CasDiv(s, CasMul(nu, nv)));
    switch (CasGetAngleMode()) {
        case kCasAngleDegree:
            return CasDiv(CasMul(result, CasOneEighty()), CasPi());
        case kCasAngleGrad:
            return CasDiv(CasMul(result, CasIntegerFromByte(200)), CasPi());
        default:
            return result;
    }
}

ExprNode* CasConjgCore(ExprNode* x) {
    if (x->kind == kExprEqual) return ConjgArgs(x);
    if (CasIsRelation(x) || x->kind == kExprList || x->kind == kExprMatrix)
        return CasFreeAndError(x, kCasWrongArgumentType);
    if (CasHasSpecialFn(x)) return RealMode() ? x : CasNewNode1(kExprConjg, x);
    // Real names keep a real power real.
    if ((RealMode() || CasGetVarsReal()) && x->kind == kExprPower && !CasMayBeComplex(x)) return x;
    switch (x->kind) {
        case kExprAbs:
        case kExprArg:
        case kExprRe:
        case kExprIm:
            return x;
        case kExprConjg:
            return CasUnwrap(x);
        case kExprSin:
        case kExprCos:
        case kExprTan:
        case kExprSinh:
        case kExprCosh:
        case kExprTanh:
        case kExprSignum:
            return ConjgOfArg(x);
        case kExprPower: {
            ExprNode* base = CasCopyTree(x->args.first);
            ExprNode* exponent = CasCopyTree(x->args.rest->node);
            CasFreeTree(x);
            ExprNode* lnBase = CasConjgCore(CasNewNode1Eval(kExprLn, base));
            return CasPow(CasEuler(), CasMul(lnBase, CasConjgCore(exponent)));
        }
        default:
            break;
    }
    if (CasContainsKind(x, kExprName)) {
        if (x->kind == kExprTimes || x->kind == kExprPlus) return ConjgArgs(x);
        if (RealMode() || CasGetVarsReal()) return x;
        return CasNewNode1(kExprConjg, x);
    }
    if (x->kind == kExprComplex) {
        x->args.rest->node = CasNumberNegate(x->args.rest->node);
        return x;
    }
    if (!CasMayBeComplex(x)) return x;
    x = CasComplexToSum(CasComplexExpandTree(x));
    switch (x->kind) {
        case kExprComplex:
            x->args.rest->node = CasNumberNegate(x->args.rest->node);
            return x;
        case kExprPlus:
        case kExprTimes:
            return ConjgArgs(x);
        default:
            return x;
    }
}

ExprNode* CasFnConjg(ExprNode* node) {
    if (CasArgOverRelation2(&node)) return node;
    return CasConjgCore(CasUnwrap(node));
}

}  // namespace tl
