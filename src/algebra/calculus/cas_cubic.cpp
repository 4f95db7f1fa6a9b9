#include "algebra/calculus/cas_cubic.h"

#include <initializer_list>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

ExprNode* N(int v) {
    return CasInteger(static_cast<std::int16_t>(v));
}

ExprNode* Copy(const ExprNode* x) {
    return CasCopyTree(x);
}

// poly (read) at var = value (read), evaluated.
ExprNode* ValueAt(const ExprNode* poly, const ExprNode* var, const ExprNode* value) {
    ExprNode* t = CasCopyTree(poly);
    ExprNode* r = CasReplaceEvaluate(&t, var, value);
    return CasEvaluate(r ? r : t);
}

ExprNode* Equation(const ExprNode* var, ExprNode* value) {
    ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(var), value);
    eq->flags |= kExprFlagEvaluated;
    return eq;
}

// Complex calculation for the closed form: its cube root and the i of the
// other two roots need it, whatever the caller's setting.
class ComplexScope {
public:
    ComplexScope() : saved_(CasComplexCalc()) { CasSetComplexCalc(1); }
    ~ComplexScope() { CasSetComplexCalc(saved_); }
    ComplexScope(const ComplexScope&) = delete;
    ComplexScope& operator=(const ComplexScope&) = delete;

private:
    int saved_;
};

bool Tiny(const ExprNode* x) {
    return x && x->kind == kExprReal && CasRealTiny10(x->real);
}

ExprNode* ClosedForm(ExprNode* poly, const ExprNode* var) {
    ComplexScope complex;
    ExprNode* list = CasPolyTermList(CasCopyTree(poly), var);
    ExprNode* lead = CasTermListLeadCoef(list);
    CasFreeTree(list);
    list = CasPolyTermList(CasDiv(CasCopyTree(poly), lead), var);
    ExprNode* b = CasTermCoefficient(list, 2);
    ExprNode* q = CasTermCoefficient(list, 1);
    ExprNode* p = CasTermCoefficient(list, 0);
    CasFreeTree(list);
    auto pw = [](const ExprNode* x, int e) { return CasPow(Copy(x), N(e)); };
    ExprNode* d = CasMul(N(12), pw(q, 3));
    d = CasSub(d, CasMul(CasMul(N(3), pw(q, 2)), pw(b, 2)));
    d = CasSub(d, CasMul(CasMul(N(54), Copy(q)), CasMul(Copy(b), Copy(p))));
    d = CasAdd(d, CasMul(N(81), pw(p, 2)));
    d = CasAdd(d, CasMul(CasMul(N(12), Copy(p)), pw(b, 3)));
    ExprNode* inner = CasMul(CasMul(N(36), Copy(q)), Copy(b));
    inner = CasSub(inner, CasMul(N(108), Copy(p)));
    inner = CasSub(inner, CasMul(N(8), pw(b, 3)));
    inner = CasAdd(inner, CasMul(N(12), CasPow(d, CasHalf())));
    ExprNode* c = CasPow(inner, CasRational(1, 3));
    ExprNode* roots = nullptr;
    if (CasIsZero(c)) {
        CasFreeTree(c);
        CasFreeTree(q);
        roots = CasCubicEqualCubeRoots(b, p, var);
    } else {
        ExprNode* h = CasSub(CasDiv(q, N(3)), CasDiv(pw(b, 2), N(9)));
        ExprNode* bThird = CasDiv(b, N(3));
        ExprNode* sixHOverC = CasDiv(CasMul(N(6), Copy(h)), Copy(c));
        ExprNode* x1 = CasSub(CasSub(CasDiv(Copy(c), N(6)), Copy(sixHOverC)), Copy(bThird));
        ExprNode* m = CasSub(CasAdd(CasDiv(CasMul(CasMinusOne(), Copy(c)), N(12)),
                                    CasDiv(CasMul(N(3), h), Copy(c))),
                             bThird);
        ExprNode* k = CasMul(CasMul(CasHalf(), CasImaginaryUnit()),
                             CasMul(CasPow(N(3), CasHalf()),
                                    CasAdd(CasDiv(c, N(6)), sixHOverC)));
        ExprNode* x2 = CasSub(Copy(m), Copy(k));
        ExprNode* x3 = CasAdd(m, k);
        CasFreeTree(p);
        roots = CasNewLeaf(kExprList, 0);
        for (ExprNode* x : {x1, x2, x3}) CasAppendArg(roots, Equation(var, CasApproximate(x)));
    }
    if (roots->kind != kExprList) {
        CasFreeTree(poly);
        return roots;
    }
    return CasCubicCleanTiny(roots, poly, var);
}

}  // namespace

ExprNode* CasCubicEqualCubeRoots(ExprNode* b, ExprNode* p, const ExprNode* var) {
    ExprNode* s = CasDiv(CasMul(CasMinusOne(), b), N(3));
    ExprNode* x = CasNewName("x");
    ExprNode* eq = CasSub(CasSub(CasMul(N(8), CasPow(CasCopyTree(x), N(3))), CasPow(Copy(s), N(3))), p);
    ExprNode* answer = CasSolveExprForVar(eq, x);
    CasFreeTree(x);
    if (answer->kind != kExprList || answer->argc == 0) {
        CasFreeTree(s);
        return answer;
    }
    ExprNode* a = CasCopyTree(answer->args.first->args.rest->node);
    CasFreeTree(answer);
    ExprNode* i3 = CasMul(CasImaginaryUnit(), CasPow(N(3), CasHalf()));
    ExprNode* r1 = CasSub(Copy(s), CasMul(N(2), Copy(a)));
    ExprNode* r2 = CasSub(CasAdd(Copy(s), Copy(a)), CasMul(Copy(i3), Copy(a)));
    ExprNode* sPlusA = CasAdd(s, Copy(a));
    ExprNode* r3 = CasAdd(sPlusA, CasMul(i3, a));
    ExprNode* roots = CasNewLeaf(kExprList, 0);
    for (ExprNode* r : {r1, r2, r3}) CasAppendArg(roots, Equation(var, CasApproximate(r)));
    return roots;
}

ExprNode* CasCubicCleanTiny(ExprNode* roots, ExprNode* poly, const ExprNode* var) {
    ExprNode* out = CasNewLeaf(kExprList, 0);
    while (roots->argc) {
        ExprNode* eq = CasPopFirstArg(roots);
        const ExprNode* r = CasHasArgs(eq) && eq->args.rest ? eq->args.rest->node : nullptr;
        ExprNode* changed = nullptr;
        bool real = false;
        if (r && r->kind == kExprComplex && CasHasArgs(r) && r->args.rest) {
            const ExprNode* re = r->args.first;
            const ExprNode* im = r->args.rest->node;
            const bool reTiny = Tiny(re), imTiny = Tiny(im);
            if (imTiny) {
                real = true;
                changed = reTiny ? CasRealZeroNode() : CasCopyTree(re);
            } else if (reTiny) {
                changed = CasMul(CasCopyTree(im), CasImaginaryUnit());
            }
        } else if (Tiny(r)) {
            changed = CasRealZeroNode();
        }
        if (changed) {
            ExprNode* value = CasApproximate(ValueAt(poly, var, changed));
            bool small = Tiny(value) || CasIsZero(value);
            if (!small && value->kind == kExprComplex && CasHasArgs(value) && value->args.rest)
                small = (Tiny(value->args.first) || CasIsZero(value->args.first)) &&
                        (Tiny(value->args.rest->node) || CasIsZero(value->args.rest->node));
            CasFreeTree(value);
            (void)real;
            if (small) {
                CasFreeTree(eq);
                eq = Equation(var, CasEvaluate(changed));
            } else {
                CasFreeTree(changed);
            }
        }
        CasAppendArg(out, eq);
    }
    CasFreeTree(roots);
    CasFreeTree(poly);
    return out;
}

ExprNode* CasSolveCubic(ExprNode* solutions, ExprNode* poly, const ExprNode* var) {
    if (!solutions) {
        CasFreeTree(poly);
        return nullptr;
    }
    if (solutions->kind != kExprList || solutions->argc == 0) {
        CasFreeTree(solutions);
        CasFreeTree(poly);
        return nullptr;
    }
    const int count = solutions->argc;
    if (count == 3 || count >= 4) {
        CasFreeTree(poly);
        return solutions;
    }
    const ExprNode* first = solutions->args.first;
    if (count == 2) {
        ExprNode* slope = CasDerivative(CasCopyTree(poly), var);
        ExprNode* at = ValueAt(slope, var, first->args.rest->node);
        CasFreeTree(slope);
        CasFreeTree(poly);
        const bool repeated = CasIsZero(at);
        CasFreeTree(at);
        if (!repeated) return solutions;
        ExprNode* a = CasPopFirstArg(solutions);
        CasAppendArg(solutions, a);
        return solutions;
    }
    if (first->kind == kExprEqual && CasHasArgs(first) && CasTreeEqual(first->args.first, var)) {
        CasFreeTree(poly);
        return solutions;
    }
    CasFreeTree(solutions);
    return ClosedForm(poly, var);
}

}  // namespace tl
