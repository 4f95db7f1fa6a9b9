#include "algebra/calculus/cas_integrate_half_angle.h"

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_parts.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprHeaviside = 226;
constexpr std::uint8_t kExprDelta = 227;
constexpr std::uint8_t kExprGamma = 243;

bool Circular(int kind) {
    return kind == kExprSin || kind == kExprCos;
}

bool Hyperbolic(int kind) {
    return kind == kExprSinh || kind == kExprCosh;
}

ExprNode* Fn(int kind, ExprNode* a) {
    return CasNewNode1(kind, a);
}

ExprNode* Square(ExprNode* a) {
    return CasNewNode2(kExprPower, a, CasInteger(2));
}

bool IsZeroLeaf(const ExprNode* t) {
    return CasIsIntegerZeroLeaf(t);
}

// Every x of t replaced by s, evaluated again; consumed.
ExprNode* PutBack(ExprNode* t, const ExprNode* x, const ExprNode* s) {
    if (ExprNode* r = CasReplaceEvaluate(&t, x, s)) return r;
    return t;
}

class ReservedName {
public:
    ReservedName() : name_(CasNewName("_INTEGR")) { CasReserveWorkName(name_); }
    ~ReservedName() {
        CasReleaseWorkName(name_);
        CasFreeTree(name_);
    }
    ReservedName(const ReservedName&) = delete;
    ReservedName& operator=(const ReservedName&) = delete;
    const ExprNode* get() const { return name_; }

private:
    ExprNode* name_;
};

// The integrand in t integrated whole: the antiderivative with tan(v/2) put
// back, or null (the remainder in t has no meaning in x).
ExprNode* IntegrateInT(ExprNode* g, const ExprNode* orig, const ExprNode* x, const ExprNode* s,
                       bool deeper) {
    if (CasTreeEqual(g, orig)) {
        CasFreeTree(g);
        return nullptr;
    }
    ExprNode* left = nullptr;
    ExprNode* r = deeper ? CasIntegrateSplitDeeper(g, x, &left) : CasIntegrateSplit(g, x, &left);
    const bool whole = IsZeroLeaf(left) && !IsZeroLeaf(r);
    CasFreeTree(left);
    if (!whole) {
        CasFreeTree(r);
        return nullptr;
    }
    return PutBack(r, x, s);
}

}  // namespace

bool CasHalfAngleFindArg(const ExprNode* e, ExprNode** found, const ExprNode* x, int mode,
                         int halve) {
    if (e->kind <= kExprLastLeaf || !CasHasArgs(e)) return true;
    auto refuse = [found] {
        if (*found) CasFreeTree(*found);
        *found = nullptr;
        return false;
    };
    const int k = e->kind;
    if ((Circular(k) || Hyperbolic(k)) && e->argc == 1 && CasIntegHolds(e, x)) {
        const ExprNode* v = e->args.first;
        const int tanKind = Circular(k) ? kExprTan : kExprTanh;
        if (!*found) {
            if (halve && !(v->kind == kExprTimes && v->argc == 2 && v->args.first->kind == kExprInteger &&
                           CasIntegerSignCompare(v->args.first, 2) == 0))
                return refuse();
            if (mode == 1 && v->kind == kExprName) return refuse();
            *found = Fn(tanKind, CasCopyTree(v));
            return true;
        }
        if ((*found)->kind != tanKind || !CasTreeEqual((*found)->args.first, v)) return refuse();
        return true;
    }
    if (k == kExprTan || k == kExprTanh) {
        if (!*found || !CasTreeEqual(*found, e)) return refuse();
        return true;
    }
    if (k == kExprHeaviside || k == kExprDelta || k == kExprGamma) return true;
    const bool all = !CasForSomeArg(e, [found, x, mode, halve](const ExprNode* a) {
        return !CasHalfAngleFindArg(a, found, x, mode, halve);
    });
    return all || refuse();
}

ExprNode* CasHalfAngleSubst(ExprNode** expr, const ExprNode* x, int mode, int halve) {
    ExprNode* found = nullptr;
    if (!CasHalfAngleFindArg(*expr, &found, x, mode, halve) || !found) {
        if (found) CasFreeTree(found);
        return nullptr;
    }
    const bool circular = found->kind == kExprTan;
    const ExprNode* v = found->args.first;
    ReservedName q;
    ExprNode* plus = CasEvaluate(CasNewNode2(kExprPlus, CasOne(), Square(CasCopyTree(q.get()))));
    ExprNode* minus = CasEvaluate(CasNewNode2(
        kExprPlus, CasOne(), CasNewNode2(kExprTimes, CasInteger(-1), Square(CasCopyTree(q.get())))));
    ExprNode* P = circular ? plus : minus;
    ExprNode* D = circular ? minus : plus;
    ExprNode* F = CasCopyTree(*expr);
    ExprNode* c = Fn(circular ? kExprCos : kExprCosh, CasCopyTree(v));
    ExprNode* s = Fn(circular ? kExprSin : kExprSinh, CasCopyTree(v));
    ExprNode* cRepl = CasDiv(D, CasCopyTree(P));
    ExprNode* sRepl = CasDiv(CasMul(CasInteger(2), CasCopyTree(q.get())), CasCopyTree(P));
    CasReplaceAll(&F, c, cRepl);
    CasReplaceAll(&F, s, sRepl);
    CasFreeTree(c);
    CasFreeTree(s);
    CasFreeTree(cRepl);
    CasFreeTree(sRepl);
    F = CasEvaluate(CasClearEvaluated(F));
    ExprNode* G = CasDiv(CasMul(CasInteger(2), F), CasDerivative(CasCopyTree(v), x));
    if (CasIntegHolds(G, x)) {
        CasFreeTree(G);
        CasFreeTree(P);
        CasFreeTree(found);
        return nullptr;
    }
    G = CasDiv(G, P);
    ExprNode* half = CasEvaluate(Fn(found->kind, CasDiv(CasCopyTree(v), CasInteger(2))));
    CasFreeTree(found);
    CasReplaceAll(&G, q.get(), x);
    CasFreeTree(*expr);
    *expr = CasEvaluate(CasClearEvaluated(G));
    return half;
}

ExprNode* CasHalfAngleTry(ExprNode** expr, const ExprNode* x, int mode) {
    if ((*expr)->kind <= kExprLastLeaf) return nullptr;
    for (int halve = 1; halve >= 0; --halve) {
        ExprNode* copy = CasCopyTree(*expr);
        if (ExprNode* s = CasHalfAngleSubst(&copy, x, mode, halve)) {
            CasFreeTree(*expr);
            *expr = copy;
            return s;
        }
        CasFreeTree(copy);
    }
    return nullptr;
}

ExprNode* CasIntegrateHalfAngleRetry(ExprNode** rest, const ExprNode* orig, const ExprNode* x,
                                     ExprNode* total, int mode) {
    if (IsZeroLeaf(*rest) || CasContainsKind(*rest, kExprDiff)) return total;
    ExprNode* W = CasTCollectCore(CasCopyTree(*rest));
    ExprNode* s = CasHalfAngleTry(&W, x, mode);
    const bool linearised = s != nullptr;
    if (!s) {
        CasFreeTree(W);
        W = CasCopyTree(*rest);
        s = CasHalfAngleTry(&W, x, mode);
    }
    if (!s) {
        CasFreeTree(W);
        return total;
    }
    ExprNode* r = IntegrateInT(W, orig, x, s, linearised);
    CasFreeTree(s);
    if (!r) return total;
    ExprNode* R = IsZeroLeaf(total) ? r : CasAdd(total, r);
    if (IsZeroLeaf(total)) CasFreeTree(total);
    // arctan(tan(w)) from the integral in t is w before tan is rewritten.
    R = CasCancelTrigInverses(R);
    if (linearised) R = CasSimplifyTrigPass(CasEvaluate(CasClearEvaluated(R)), 1);
    CasFreeTree(*rest);
    *rest = CasZero();
    return R;
}

}  // namespace tl
