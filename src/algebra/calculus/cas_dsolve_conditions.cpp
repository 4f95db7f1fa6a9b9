// dSolve's conditions and systems: the constants of a general solution fixed
// by condition pairs (on y, or on y' and y'' through the derivatives of the
// explicit solution), and systems of two linear first-order equations,
// decoupled or reduced to one second-order equation.
#include <vector>

#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/calculus/cas_dsolve.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

using namespace calc;

namespace {

// The unknown that stands for a constant while it is solved for: a working
// name, so that no parameter of the equation is taken for it.
constexpr std::int16_t kConstUnknown = 30131;
constexpr std::int16_t kSystemDerivY = 30141;
constexpr std::int16_t kSystemDerivZ = 30142;

bool IsEquation(const ExprNode* t) {
    return t && t->kind == kExprEqual && t->argc == 2;
}

ExprNode* ConstK(int k) {
    return k == 0 ? CasNewConst() : k == 1 ? CasNewConst2() : CasNewConst3();
}

enum class Fix { kSolved, kNone, kImpossible, kError };

// e = 0 solved for the first of const(counter), const(counter+1),
// const(counter+2) (up to `count`) that it holds; the value put into *s.
Fix SolveForConstant(const ExprNode* e, ExprNode** s, int count, ExprNode** error) {
    ExprNode* w = CasMakeWorkName(kConstUnknown);
    bool held = false;
    Fix fix = Fix::kNone;
    for (int k = 0; k < count && fix == Fix::kNone; ++k) {
        ExprNode* c = ConstK(k);
        if (c->kind != kExprConst || !Holds(e, c)) {
            CasFreeTree(c);
            continue;
        }
        held = true;
        ExprNode* sols = CasDSolveSolveFor(CasDSolveSubst(Copy(e), c, w), w);
        if (sols->kind == kExprError) {
            *error = sols;
            fix = Fix::kError;
        } else if (sols->kind == kExprList && CasHasArgs(sols) && IsEquation(Arg(sols, 0))) {
            *s = CasDSolveSubst(*s, c, Arg(Arg(sols, 0), 1));
            CasFreeTree(sols);
            fix = Fix::kSolved;
        } else {
            CasFreeTree(sols);
        }
        CasFreeTree(c);
    }
    CasFreeTree(w);
    if (fix == Fix::kNone && (held || !CasIsZero(e))) fix = Fix::kImpossible;
    return fix;
}

// The derivative order a condition's left side fixes: 0 for y, 1 and 2 for
// the working names of y' and y''.
int CondOrder(const ExprNode* cy, const CasOde& ode) {
    const ExprNode* l = Arg(cy, 0);
    if (CasTreeEqual(l, ode.d1)) return 1;
    if (CasTreeEqual(l, ode.d2)) return 2;
    return 0;
}

}  // namespace

ExprNode* CasDSolveApplyConditions(ExprNode* s, const ExprNode* pairs, const CasOde& ode) {
    if (CasContainsKind(s, kExprUndefined) || CasContainsKind(s, kExprError) || CasDSolveHoldsIntegral(s))
        return s;
    for (int i = 0; i < pairs->argc; ++i) {
        const ExprNode* pair = Arg(pairs, i);
        const ExprNode* cx = Arg(pair, 0);
        const ExprNode* cy = Arg(pair, 1);
        const int k = CondOrder(cy, ode);
        ExprNode* e = nullptr;
        if (k == 0) {
            e = CasEquationToDiff(Copy(s));
        } else {
            // y' and y'' are read off the explicit solution.
            const ExprNode* explicitForm = nullptr;
            ExprNode* forms = nullptr;
            if (IsEquation(s) && CasTreeEqual(Arg(s, 0), ode.y) && !Holds(Arg(s, 1), ode.y)) {
                explicitForm = s;
            } else {
                forms = CasDSolveExplicitList(Copy(s), ode.y);
                if (!CasHasArgs(forms)) {
                    CasFreeTree(forms);
                    return CasAttachError(s, kCasNoSolution);
                }
                explicitForm = Arg(forms, 0);
                if (!IsEquation(explicitForm) || !CasTreeEqual(Arg(explicitForm, 0), ode.y)) {
                    CasFreeTree(forms);
                    continue;
                }
            }
            ExprNode* f = Copy(Arg(explicitForm, 1));
            for (int j = 0; j < k; ++j) f = CasDSolveDerivative(f, ode.x);
            e = CasSub(f, Copy(Arg(cy, 0)));
            if (forms) CasFreeTree(forms);
        }
        e = CasDSolveSubst(e, Arg(cx, 0), Arg(cx, 1));
        e = CasDSolveSubst(e, Arg(cy, 0), Arg(cy, 1));
        if (e->kind == kExprInfinity) {
            CasFreeTree(e);
            continue;
        }
        ExprNode* error = nullptr;
        const Fix fix = SolveForConstant(e, &s, 3, &error);
        CasFreeTree(e);
        if (fix == Fix::kError) {
            CasFreeTree(s);
            return error;
        }
        if (fix == Fix::kImpossible) return CasAttachError(s, kCasNoSolution);
    }
    return s;
}

namespace {

struct SystemNames {
    ExprNode* x;
    ExprNode* y;
    ExprNode* z;
    ExprNode* dy;
    ExprNode* dz;
    ExprNode* all[5];
    SystemNames(const ExprNode* xv, const ExprNode* yv, const ExprNode* zv) {
        x = Copy(xv);
        y = Copy(yv);
        z = Copy(zv);
        dy = CasMakeWorkName(kSystemDerivY);
        dz = CasMakeWorkName(kSystemDerivZ);
        ExprNode* list[5] = {x, y, z, dy, dz};
        for (int i = 0; i < 5; ++i) {
            all[i] = list[i];
            CasBindNameNode(all[i]);
        }
    }
    ~SystemNames() {
        for (ExprNode* n : all) CasUnbindAndFree(n);
    }
};

ExprNode* Marker(const ExprNode* y) {
    return CasNewNode1Raw(kExprFirstNameWrapper, Copy(y));
}

ExprNode* ToNames(ExprNode* t, const SystemNames& n) {
    ExprNode* my = Marker(n.y);
    ExprNode* mz = Marker(n.z);
    CasReplaceAll(&t, my, n.dy);
    CasReplaceAll(&t, mz, n.dz);
    CasFreeTree(my);
    CasFreeTree(mz);
    return CasEvaluate(CasClearEvaluated(t));
}

// The single solution of e = 0 for v, or null.
ExprNode* OneSolution(ExprNode* e, const ExprNode* v) {
    ExprNode* sols = CasDSolveSolveFor(e, v);
    ExprNode* r = nullptr;
    if (sols->kind == kExprList && sols->argc == 1 && IsEquation(Arg(sols, 0)))
        r = Copy(Arg(Arg(sols, 0), 1));
    CasFreeTree(sols);
    return r;
}

bool LinearIn(const ExprNode* f, const SystemNames& n) {
    for (const ExprNode* v : {n.y, n.z}) {
        ExprNode* c = CasDSolveSimplify(CasDSolveDerivative(Copy(f), v));
        const bool bad = Holds(c, n.y) || Holds(c, n.z);
        CasFreeTree(c);
        if (bad) return false;
    }
    return true;
}

ExprNode* Coef(const ExprNode* f, const ExprNode* v) {
    return CasDSolveSimplify(CasDSolveDerivative(Copy(f), v));
}

// u' = g alone, as one explicit solution; null otherwise.
ExprNode* ExplicitOrder1(const ExprNode* g, const ExprNode* x, const ExprNode* u) {
    ExprNode* sols = CasDSolveOrder1(g, x, u);
    if (!sols) return nullptr;
    ExprNode* r = nullptr;
    if (sols->argc == 1) {
        ExprNode* forms = CasDSolveExplicitList(Copy(Arg(sols, 0)), u);
        if (forms->argc >= 1 && IsEquation(Arg(forms, 0)) && CasTreeEqual(Arg(Arg(forms, 0), 0), u) &&
            !Holds(Arg(Arg(forms, 0), 1), u))
            r = CasDSolveAbsorbExpConst(Copy(Arg(Arg(forms, 0), 1)));
        CasFreeTree(forms);
    }
    CasFreeTree(sols);
    return r;
}

// {y = f, z = h}, or null when the system is not solved.
ExprNode* SolveSystem2(const ExprNode* F, const ExprNode* G, const SystemNames& n) {
    ExprNode* bz = Coef(F, n.z);
    ExprNode* cy = Coef(G, n.y);
    ExprNode* yv = nullptr;
    ExprNode* zv = nullptr;
    const int counter = CasGetIntegrationConstCounter();
    if (CasIsZero(bz) || CasIsZero(cy)) {
        // One equation free of the other function: that one first.
        const bool yFirst = CasIsZero(bz);
        const ExprNode* u1 = yFirst ? n.y : n.z;
        const ExprNode* u2 = yFirst ? n.z : n.y;
        ExprNode* first = ExplicitOrder1(yFirst ? F : G, n.x, u1);
        if (first) {
            CasSetConstCounter(counter + 1);
            ExprNode* g2 = CasDSolveSubst(Copy(yFirst ? G : F), u1, first);
            ExprNode* second = ExplicitOrder1(g2, n.x, u2);
            CasFreeTree(g2);
            if (second) {
                yv = yFirst ? first : second;
                zv = yFirst ? second : first;
            } else {
                CasFreeTree(first);
            }
        }
    } else {
        // y'' from y' = a y + b z + p with z = (y' - a y - p)/b and z' = G.
        ExprNode* a = Coef(F, n.y);
        ExprNode* p = CasDSolveSimplify(CasSub(CasSub(Copy(F), CasMul(Copy(a), Copy(n.y))), CasMul(Copy(bz), Copy(n.z))));
        ExprNode* Z = CasDiv(CasSub(CasSub(Copy(n.dy), CasMul(Copy(a), Copy(n.y))), Copy(p)), Copy(bz));
        ExprNode* rhs = CasAdd(CasMul(Copy(a), Copy(n.dy)), CasMul(CasDSolveDerivative(Copy(a), n.x), Copy(n.y)));
        rhs = CasAdd(rhs, CasMul(Copy(bz), CasDSolveSubst(Copy(G), n.z, Z)));
        rhs = CasAdd(rhs, CasMul(CasDSolveDerivative(Copy(bz), n.x), Copy(Z)));
        rhs = CasDSolveSimplify(CasAdd(rhs, CasDSolveDerivative(Copy(p), n.x)));
        ExprNode* d2 = CasMakeWorkName(kSystemDerivY + 10);
        ExprNode* d3 = CasMakeWorkName(kSystemDerivY + 11);
        const CasOde ode{n.x, n.y, n.dy, d2, d3};
        ExprNode* sols = CasDSolveOrder2(rhs, ode);
        if (sols && sols->argc == 1 && IsEquation(Arg(sols, 0)) && CasTreeEqual(Arg(Arg(sols, 0), 0), n.y) &&
            !Holds(Arg(Arg(sols, 0), 1), n.y)) {
            yv = Copy(Arg(Arg(sols, 0), 1));
            ExprNode* zs = CasDSolveSubst(CasDSolveSubst(Copy(Z), n.dy, CasDSolveDerivative(Copy(yv), n.x)), n.y, yv);
            zv = CasDSolveSimplify(zs);
        }
        if (sols) CasFreeTree(sols);
        CasFreeTree(d2);
        CasFreeTree(d3);
        CasFreeTree(rhs);
        CasFreeTree(Z);
        CasFreeTree(a);
        CasFreeTree(p);
    }
    CasFreeTree(bz);
    CasFreeTree(cy);
    CasSetConstCounter(counter);
    if (!yv) return nullptr;
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasDSolveEquation(Copy(n.y), yv));
    CasAppendArg(list, CasDSolveEquation(Copy(n.z), zv));
    return list;
}

// Four conditions x = a, y = b, x = a, z = c in pairing order: the system's
// two constants solved for.
ExprNode* SystemConditions(ExprNode* s, const ExprNode* node, const SystemNames& n) {
    const ExprNode* point = nullptr;
    const ExprNode* yv = nullptr;
    const ExprNode* zv = nullptr;
    for (int i = 3; i < 7; ++i) {
        const ExprNode* c = Arg(node, i);
        const ExprNode* l = Arg(c, 0);
        if (CasTreeEqual(l, n.x)) {
            if (point && !CasTreeEqual(point, Arg(c, 1))) return s;
            point = Arg(c, 1);
        } else if (CasTreeEqual(l, n.y)) {
            yv = Arg(c, 1);
        } else if (CasTreeEqual(l, n.z)) {
            zv = Arg(c, 1);
        }
    }
    if (!point || !yv || !zv) return s;
    std::vector<ExprNode*> eqs;
    for (int i = 0; i < 2; ++i) {
        const ExprNode* e = Arg(s, i);
        ExprNode* d = CasSub(Copy(Arg(e, 1)), Copy(i == 0 ? yv : zv));
        eqs.push_back(CasDSolveSubst(d, n.x, point));
    }
    for (int i = 0; i < 2; ++i) {
        ExprNode* error = nullptr;
        const Fix fix = SolveForConstant(eqs[i], &s, 2, &error);
        if (fix == Fix::kError) {
            for (ExprNode* e : eqs) CasFreeTree(e);
            CasFreeTree(s);
            return error;
        }
        if (fix == Fix::kImpossible) {
            for (ExprNode* e : eqs) CasFreeTree(e);
            return CasAttachError(s, kCasNoSolution);
        }
        if (fix == Fix::kSolved && i == 0) {
            // The value found goes into the other equation too.
            ExprNode* d = CasSub(Copy(Arg(Arg(s, 1), 1)), Copy(zv));
            CasFreeTree(eqs[1]);
            eqs[1] = CasDSolveSubst(d, n.x, point);
        }
    }
    for (ExprNode* e : eqs) CasFreeTree(e);
    return s;
}

}  // namespace

ExprNode* CasDSolveSystem(ExprNode* node) {
    const ExprNode* eqs = Arg(node, 0);
    const ExprNode* x = Arg(node, 1);
    const ExprNode* fns = Arg(node, 2);
    if (x->kind != kExprName) return CasAttachError(node, kCasWrongArgumentType);
    for (int i = 0; i < 2; ++i) {
        if (CasTreeEqual(Arg(fns, i), x)) return CasAttachError(node, kCasDependentValue);
        if (Arg(fns, i)->kind != kExprName) return CasAttachError(node, kCasWrongArgumentType);
    }
    if (CasContainsKind(eqs, kExprFirstNameWrapper + 1) || CasContainsKind(eqs, kExprLastNameWrapper))
        return CasAttachError(node, kCasDomain);
    const bool conditions = node->argc == 7;
    if (conditions)
        for (int i = 3; i < 7; ++i)
            if (!IsEquation(Arg(node, i))) return CasAttachError(node, kCasWrongArgumentType);
    SystemNames n(x, Arg(fns, 0), Arg(fns, 1));
    ExprNode* e1 = ToNames(CasEquationToDiff(Copy(Arg(eqs, 0))), n);
    ExprNode* e2 = ToNames(CasEquationToDiff(Copy(Arg(eqs, 1))), n);
    ExprNode* F = nullptr;
    ExprNode* G = nullptr;
    if (ExprNode* fy = OneSolution(Copy(e1), n.dy)) {
        G = OneSolution(CasDSolveSubst(Copy(e2), n.dy, fy), n.dz);
        F = G ? CasDSolveSubst(fy, n.dz, G) : fy;
    } else if (ExprNode* gz = OneSolution(Copy(e1), n.dz)) {
        F = OneSolution(CasDSolveSubst(Copy(e2), n.dz, gz), n.dy);
        G = F ? CasDSolveSubst(gz, n.dy, F) : gz;
    }
    CasFreeTree(e1);
    CasFreeTree(e2);
    if (!F || !G || Holds(F, n.dy) || Holds(F, n.dz) || Holds(G, n.dy) || Holds(G, n.dz) || !LinearIn(F, n) ||
        !LinearIn(G, n)) {
        if (F) CasFreeTree(F);
        if (G) CasFreeTree(G);
        return CasAttachError(node, kCasDependentValue);
    }
    ExprNode* s = SolveSystem2(F, G, n);
    CasFreeTree(F);
    CasFreeTree(G);
    if (!s) return node;
    if (conditions) s = SystemConditions(s, node, n);
    CasFreeTree(node);
    CasSetConstCounter(CasGetIntegrationConstCounter() + 2);
    return s;
}

}  // namespace tl
