#include "algebra/calculus/cas_dsolve.h"

#include <vector>

#include "algebra/calculus/cas_integral_const.h"
#include "algebra/calculus/cas_tree_helpers.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_solve_one.h"
#include "base/scope_exit.h"

namespace tl {

using namespace calc;

namespace {

// Working names for y', y'', y''' (typed input cannot make them).
constexpr std::int16_t kDerivName1 = 30101;

ExprNode* Neg(ExprNode* t) {
    return CasMul(CasMinusOne(), t);
}

bool IsMarkerOf(const ExprNode* t, const ExprNode* y, int order) {
    return t && t->kind == kExprFirstNameWrapper + order - 1 && CasHasArgs(t) &&
           CasTreeEqual(t->args.first, y);
}

// Highest derivative order of y among the markers; -1 for a marker of
// another name.
int MarkerOrder(const ExprNode* t, const ExprNode* y) {
    if (!t) return 0;
    if (t->kind >= kExprFirstNameWrapper && t->kind <= kExprLastNameWrapper) {
        if (!CasHasArgs(t) || !CasTreeEqual(t->args.first, y)) return -1;
        return t->kind - kExprFirstNameWrapper + 1;
    }
    if (CasIsLeafKind(t->kind) || !CasHasArgs(t)) return 0;
    int best = 0;
    for (int i = 0; i < t->argc; ++i) {
        const int o = MarkerOrder(Arg(t, i), y);
        if (o < 0) return -1;
        if (o > best) best = o;
    }
    return best;
}

ExprNode* Marker(const ExprNode* y, int order) {
    return CasNewNode1Raw(kExprFirstNameWrapper + order - 1, Copy(y));
}

ExprNode* ReplacePlain(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl) {
    CasReplaceAll(&tree, pattern, repl);
    return tree;
}

bool IsEquation(const ExprNode* t) {
    return t && t->kind == kExprEqual && t->argc == 2;
}

bool IsExplicit(const ExprNode* eq, const ExprNode* y) {
    return IsEquation(eq) && CasTreeEqual(Arg(eq, 0), y) && !Holds(Arg(eq, 1), y);
}

// A condition y(a) = b, y'(a) = b or y''(a) = b: the derivative order (0 to
// 2) and the point, or -1 (another function: -2).
int CallCondition(const ExprNode* c, const ExprNode* y, const ExprNode** point) {
    if (!IsEquation(c)) return -1;
    const ExprNode* l = Arg(c, 0);
    if (l->kind != kExprCall || !CasHasArgs(l)) return -1;
    const ExprNode* callee = Arg(l, 0);
    int k = -2;
    if (CasTreeEqual(callee, y)) k = 0;
    for (int o = 1; o <= 2; ++o)
        if (IsMarkerOf(callee, y, o)) k = o;
    // The arguments follow the callee, either as they stand or as one list.
    const ExprNode* args = l->argc == 2 && Arg(l, 1)->kind == kExprList ? Arg(l, 1) : nullptr;
    const int count = args ? args->argc : l->argc - 1;
    if (k < 0 || count != 1) return -2;
    *point = args ? Arg(args, 0) : Arg(l, 1);
    return k;
}

bool FixesX(const ExprNode* c, const ExprNode* x) {
    return IsEquation(c) && (CasTreeEqual(Arg(c, 0), x) || CasTreeEqual(Arg(c, 1), x));
}

// x = a with x on the left.
ExprNode* XCondition(const ExprNode* c, const ExprNode* x) {
    if (CasTreeEqual(Arg(c, 0), x)) return Copy(c);
    return CasDSolveEquation(Copy(Arg(c, 1)), Copy(Arg(c, 0)));
}

// The derivative order that the left side of a condition fixes (0 to 2), or
// -1 for x, -2 for anything else.
int LeftKind(const ExprNode* c, const CasOde& ode) {
    const ExprNode* l = Arg(c, 0);
    if (CasTreeEqual(l, ode.x)) return -1;
    if (CasTreeEqual(l, ode.y)) return 0;
    for (int o = 1; o <= 2; ++o)
        if (IsMarkerOf(l, ode.y, o)) return o;
    return -2;
}

struct Pairs {
    std::vector<std::pair<ExprNode*, ExprNode*>> list;  // {x = a, y^(k) = b}
    ~Pairs() {
        for (auto& p : list) {
            CasFreeTree(p.first);
            CasFreeTree(p.second);
        }
    }
};

// The condition arguments as pairs: 0, or the error code.
int NormaliseConditions(const ExprNode* node, int order, const CasOde& ode, Pairs* pairs) {
    const int n = node->argc - 3;
    if (n == 0) return 0;
    std::vector<const ExprNode*> c;
    for (int i = 3; i < node->argc; ++i) c.push_back(Arg(node, i));
    for (const ExprNode* e : c)
        if (!IsEquation(e)) return kCasWrongArgumentType;
    if (n == 5 || n > 6) return kCasArgumentCount;
    // Conditions written as calls: y(a) = b, y'(c) = d, y''(e) = f.
    int calls = 0;
    for (const ExprNode* e : c) {
        const ExprNode* point = nullptr;
        const int k = CallCondition(e, ode.y, &point);
        if (k == -2) return kCasWrongArgumentType;
        if (k >= 0) ++calls;
    }
    if (calls == n && (n == order || (n == 1 && order == 1))) {
        for (const ExprNode* e : c) {
            const ExprNode* point = nullptr;
            const int k = CallCondition(e, ode.y, &point);
            ExprNode* yk = k == 0 ? Copy(ode.y) : Marker(ode.y, k);
            pairs->list.emplace_back(CasDSolveEquation(Copy(ode.x), Copy(point)),
                                     CasDSolveEquation(yk, Copy(Arg(e, 1))));
        }
        return 0;
    }
    if (calls > 0 || n == 1) return kCasArgumentCount;
    std::vector<const ExprNode*> use;
    if ((order == 2 && n == 3) || (order == 3 && n == 4)) {
        // One condition fixing x serves every pair.
        int xAt = -1;
        for (int i = 0; i < n; ++i)
            if (FixesX(c[i], ode.x)) xAt = xAt == -1 ? i : -2;
        if (xAt >= 0) {
            for (int i = 0; i < n; ++i)
                if (i != xAt) {
                    use.push_back(c[xAt]);
                    use.push_back(c[i]);
                }
        } else {
            for (int i = 0; i + 1 < n; i += 2) {
                use.push_back(c[i]);
                use.push_back(c[i + 1]);
            }
        }
    } else {
        if (n % 2 != 0 || n / 2 > order) return kCasArgumentCount;
        use = c;
    }
    for (size_t i = 0; i + 1 < use.size(); i += 2)
        pairs->list.emplace_back(Copy(use[i]), Copy(use[i + 1]));
    return 0;
}

// Each pair one x condition and one of y, y', y'' with proper right sides,
// put in the order {x = a, y^(k) = b}; false when any is malformed.
bool ValidateConditions(Pairs* pairs, const CasOde& ode) {
    for (auto& p : pairs->list) {
        int kp = LeftKind(p.first, ode);
        int kq = LeftKind(p.second, ode);
        if (kp == -1 && kq == -1 && CasTreeEqual(Arg(p.second, 1), ode.x)) {
            // y = ... may stand on the right of an x condition written a = x.
        }
        if (kp != -1) {
            std::swap(p.first, p.second);
            std::swap(kp, kq);
        }
        if (kp != -1 && FixesX(p.first, ode.x)) {
            ExprNode* flipped = XCondition(p.first, ode.x);
            CasFreeTree(p.first);
            p.first = flipped;
            kp = -1;
        }
        if (kp != -1 || kq < 0) return false;
        const ExprNode* a = Arg(p.first, 1);
        const ExprNode* b = Arg(p.second, 1);
        if (Holds(a, ode.x) || Holds(a, ode.y) || Holds(b, ode.x) || Holds(b, ode.y)) return false;
    }
    return true;
}

ExprNode* ListOf(std::vector<ExprNode*>& v) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (ExprNode* t : v) CasAppendArg(list, t);
    v.clear();
    return list;
}

void AppendAll(std::vector<ExprNode*>* out, ExprNode* list) {
    if (!list) return;
    if (list->kind != kExprList) {
        out->push_back(list);
        return;
    }
    for (int i = 0; i < list->argc; ++i) out->push_back(Copy(Arg(list, i)));
    CasFreeTree(list);
}

// The explicit forms y = f of a candidate with a condition pair: kept unless
// putting the pair in gives an error or an infinity.
bool CandidateMeetsPair(const ExprNode* c, const ExprNode* cx, const ExprNode* cy) {
    ExprNode* t = CasDSolveSubst(Copy(c), Arg(cx, 0), Arg(cx, 1));
    t = CasDSolveSubst(t, Arg(cy, 0), Arg(cy, 1));
    const bool bad = CasContainsKind(t, kExprError) || CasContainsKind(t, kExprInfinity) ||
                     t->kind == kExprFalse;
    CasFreeTree(t);
    return !bad;
}

// Binds x, y and the working names for the command, so that stored
// variables of those names stay out of the computation.
struct OdeScope {
    CasOde ode{};
    ExprNode* names[5] = {};
    OdeScope(const ExprNode* x, const ExprNode* y) {
        names[0] = Copy(x);
        names[1] = Copy(y);
        for (int k = 0; k < 3; ++k) names[2 + k] = CasMakeWorkName(static_cast<std::int16_t>(kDerivName1 + k));
        for (ExprNode* n : names) CasBindNameNode(n);
        ode = {names[0], names[1], names[2], names[3], names[4]};
    }
    ~OdeScope() {
        for (ExprNode* n : names) CasUnbindAndFree(n);
    }
};

// The driver for one equation.
ExprNode* SolveSingle(ExprNode* node) {
    const ExprNode* eq = Arg(node, 0);
    const ExprNode* x = Arg(node, 1);
    const ExprNode* y = Arg(node, 2);
    if (!IsEquation(eq)) return CasAttachError(node, kCasWrongArgumentType);
    if (x->kind != kExprName || y->kind != kExprName || CasTreeEqual(x, y))
        return CasAttachError(node, kCasWrongArgumentType);
    const int order = MarkerOrder(eq, y);
    if (order <= 0) return CasAttachError(node, kCasWrongArgumentType);
    if (order == 1)
        for (int i = 3; i < node->argc; ++i)
            if (CasContainsKind(Arg(node, i), kExprFirstNameWrapper)) return CasAttachError(node, kCasDomain);

    OdeScope scope(x, y);
    const CasOde& ode = scope.ode;
    Pairs pairs;
    if (const int code = NormaliseConditions(node, order, ode, &pairs)) return CasAttachError(node, code);
    if (!ValidateConditions(&pairs, ode)) pairs.list.clear();

    ExprNode* d = CasDSolveMarkersToNames(CasEquationToDiff(Copy(eq)), ode);
    const ExprNode* top = order == 3 ? ode.d3 : order == 2 ? ode.d2 : ode.d1;
    ExprNode* sols = CasDSolveSolveFor(d, top);
    if (sols->kind == kExprError) {
        CasFreeTree(node);
        return sols;
    }
    if (!CasHasArgs(sols)) {
        CasFreeTree(sols);
        return CasAttachError(node, order == 1 ? kCasNoSolution : kCasDependentValue);
    }
    const int counter = CasGetIntegrationConstCounter();
    std::vector<ExprNode*> out;
    bool solved = false;
    for (int i = 0; i < sols->argc; ++i) {
        const ExprNode* s = Arg(sols, i);
        if (!IsEquation(s)) continue;
        const ExprNode* g = Arg(s, 1);
        ExprNode* r = order == 1 ? CasDSolveOrder1(g, ode.x, ode.y)
                      : order == 2 ? CasDSolveOrder2(g, ode)
                                   : CasDSolveOrder3(g, ode);
        if (!r && order == 1) r = CasSolveSeparableSubst(g, ode.x, ode.y);
        if (!r && order == 1) r = CasSolveExactFromRhs(g, ode.x, ode.y);
        if (!r && order == 2) r = CasSolveNormalForm2(g, ode);
        if (!r) {
            out.push_back(CasDSolveIsolateDeriv(g, top));
            continue;
        }
        solved = true;
        if (order != 1) {
            AppendAll(&out, r);
            continue;
        }
        for (int j = 0; j < r->argc; ++j) {
            const ExprNode* e = Arg(r, j);
            if (!pairs.list.empty() || CasDSolveHoldsIntegral(e) || IsExplicit(e, ode.y)) {
                out.push_back(Copy(e));
                continue;
            }
            AppendAll(&out, CasDSolveExplicitList(Copy(e), ode.y));
        }
        CasFreeTree(r);
    }
    CasFreeTree(sols);
    CasFreeTree(node);

    if (solved) {
        for (ExprNode*& e : out) e = CasDSolveAbsorbExpConst(e);
        if (!pairs.list.empty()) {
            ExprNode* pairList = CasNewLeaf(kExprList, 0);
            for (auto& p : pairs.list) {
                ExprNode* py = CasDSolveMarkersToNames(Copy(p.second), ode);
                CasAppendArg(pairList, CasNewNode2(kExprList, Copy(p.first), py));
            }
            std::vector<ExprNode*> fixed;
            for (ExprNode* e : out) {
                ExprNode* r = CasDSolveApplyConditions(e, pairList, ode);
                if (order == 1 && !IsExplicit(r, ode.y) && r->kind == kExprEqual) {
                    ExprNode* cands = CasDSolveExplicitList(Copy(r), ode.y);
                    if (cands->kind == kExprList && CasHasArgs(cands) && IsExplicit(Arg(cands, 0), ode.y)) {
                        CasFreeTree(r);
                        const auto& p = pairs.list.front();
                        for (int j = 0; j < cands->argc; ++j)
                            if (CandidateMeetsPair(Arg(cands, j), p.first, p.second))
                                fixed.push_back(Copy(Arg(cands, j)));
                        CasFreeTree(cands);
                        continue;
                    }
                    CasFreeTree(cands);
                }
                fixed.push_back(r);
            }
            out.clear();
            CasFreeTree(pairList);
            for (ExprNode* e : fixed) out.push_back(e);
        }
    }
    CasSetConstCounter(counter + (solved ? order : 0));
    ExprNode* list = ListOf(out);
    list = CasDSolveNamesToMarkers(list, ode);
    if (!solved) return list;
    list = CasDSolveDropDuplicates(CasExpandSumTerms(list));
    if (!pairs.list.empty()) {
        if (!CasHasArgs(list)) return CasAttachError(list, kCasNoSolution);
        return CasSolutionListFinish(list);
    }
    if (CasGetComplexMode() == 1 && CasHasArgs(list)) {
        // Real mode: the solutions that may take non-real values go.
        ExprNode* kept = CasNewLeaf(kExprList, 0);
        for (int i = 0; i < list->argc; ++i)
            if (!CasMayBeComplex(Arg(list, i))) CasAppendArg(kept, Copy(Arg(list, i)));
        if (!CasHasArgs(kept)) {
            CasFreeTree(kept);
            return CasAttachError(list, kCasNonReal);
        }
        CasFreeTree(list);
        list = kept;
    }
    return list;
}

}  // namespace

ExprNode* CasDSolveEquation(ExprNode* left, ExprNode* right) {
    return CasNewNode2(kExprEqual, left, right);
}

ExprNode* CasDSolveMarkersToNames(ExprNode* tree, const CasOde& ode) {
    for (int o = 3; o >= 1; --o) {
        ExprNode* m = Marker(ode.y, o);
        tree = ReplacePlain(tree, m, o == 3 ? ode.d3 : o == 2 ? ode.d2 : ode.d1);
        CasFreeTree(m);
    }
    return CasEvaluate(CasClearEvaluated(tree));
}

ExprNode* CasDSolveNamesToMarkers(ExprNode* tree, const CasOde& ode) {
    for (int o = 1; o <= 3; ++o) {
        ExprNode* m = Marker(ode.y, o);
        tree = ReplacePlain(tree, o == 3 ? ode.d3 : o == 2 ? ode.d2 : ode.d1, m);
        CasFreeTree(m);
    }
    return tree;
}

ExprNode* CasDSolveSubst(ExprNode* tree, const ExprNode* pattern, const ExprNode* repl) {
    if (!CasReplaceAll(&tree, pattern, repl)) return tree;
    return CasEvaluate(CasClearEvaluated(tree));
}

bool CasDSolveHoldsIntegral(const ExprNode* tree) {
    return CasContainsKind(tree, kExprIntegral) != 0;
}

namespace {

bool IsConstNode(const ExprNode* t) {
    return t && t->kind == kExprConst;
}

int CountConst(const ExprNode* tree, const ExprNode* c) {
    if (!tree) return 0;
    if (CasTreeEqual(tree, c)) return 1;
    if (CasIsLeafKind(tree->kind) || !CasHasArgs(tree)) return 0;
    int n = 0;
    for (int i = 0; i < tree->argc; ++i) n += CountConst(Arg(tree, i), c);
    return n;
}

bool IsExpPower(const ExprNode* t) {
    return t && t->kind == kExprPower && t->argc == 2 && Arg(t, 0)->kind == kExprEuler;
}

// e^(c + r) as c e^r and e^c as c, c the only place of that constant.
ExprNode* AbsorbIn(ExprNode* t, const ExprNode* whole, bool* changed) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, AbsorbIn(CasNthArg(t, i), whole, changed));
    if (!IsExpPower(t)) return t;
    const ExprNode* ex = Arg(t, 1);
    const ExprNode* term = nullptr;  // const(n) or -const(n)
    auto constTerm = [](const ExprNode* e) -> const ExprNode* {
        if (IsConstNode(e)) return e;
        if (e->kind == kExprTimes && e->argc == 2 && CasIsMinusOne(Arg(e, 0)) && IsConstNode(Arg(e, 1)))
            return Arg(e, 1);
        return nullptr;
    };
    if (constTerm(ex)) {
        term = ex;
    } else if (ex->kind == kExprPlus) {
        for (int i = 0; i < ex->argc && !term; ++i)
            if (constTerm(Arg(ex, i))) term = Arg(ex, i);
    }
    if (!term) return t;
    const ExprNode* c = constTerm(term);
    if (CountConst(whole, c) != 1) return t;
    ExprNode* cc = Copy(c);
    ExprNode* rest = CasSub(Copy(ex), Copy(term));
    CasFreeTree(t);
    *changed = true;
    return CasNewNode2(kExprTimes, cc, CasNewNode2(kExprPower, CasEuler(), rest));
}

}  // namespace

ExprNode* CasDSolveAbsorbExpConst(ExprNode* tree) {
    ExprNode* whole = Copy(tree);
    bool changed = false;
    tree = AbsorbIn(tree, whole, &changed);
    CasFreeTree(whole);
    return changed ? CasEvaluate(CasClearEvaluated(tree)) : tree;
}

ExprNode* CasDSolveImplicitForm(ExprNode* e, const ExprNode* u) {
    if (CasContainsKind(e, kExprError) || CasContainsKind(e, kExprUndefined)) return e;
    if (e->kind == kExprEqual) e = CasEquationToDiff(e);
    if (e->kind != kExprPlus || CasDSolveHoldsIntegral(e)) return CasDSolveEquation(e, CasZero());
    e = CasExpandSumTerms(e);
    ExprNode* L = CasZero();
    ExprNode* R = CasZero();
    if (e->kind == kExprPlus) {
        for (int i = 0; i < e->argc; ++i) {
            const ExprNode* t = Arg(e, i);
            if (Holds(t, u))
                L = CasAdd(L, Copy(t));
            else
                R = CasSub(R, Copy(t));
        }
    } else if (Holds(e, u)) {
        L = Copy(e);
    } else {
        R = Neg(Copy(e));
    }
    CasFreeTree(e);
    if (CasIsNegativeNumber(L)) {
        L = Neg(L);
        R = Neg(R);
    }
    bool hasLn = false;
    if (L->kind == kExprLn) hasLn = true;
    if (L->kind == kExprPlus || L->kind == kExprTimes)
        for (int i = 0; i < L->argc; ++i)
            if (CasContainsKind(Arg(L, i), kExprLn)) hasLn = true;
    if (hasLn) {
        L = CasPow(CasEuler(), L);
        R = CasDSolveAbsorbExpConst(CasNewNode2(kExprPower, CasEuler(), R));
        R = CasEvaluate(CasClearEvaluated(R));
        if (L->kind == kExprPlus) {
            ExprNode* keep = CasZero();
            for (int i = 0; i < L->argc; ++i) {
                const ExprNode* t = Arg(L, i);
                if (Holds(t, u))
                    keep = CasAdd(keep, Copy(t));
                else
                    R = CasSub(R, Copy(t));
            }
            CasFreeTree(L);
            L = keep;
        }
    }
    return CasDSolveEquation(L, R);
}

ExprNode* CasDSolveExplicitList(ExprNode* eq, const ExprNode* u) {
    const ExprNode* l = IsEquation(eq) ? Arg(eq, 0) : nullptr;
    if (l && CasTreeEqual(l, u) && !Holds(Arg(eq, 1), u)) return CasNewNode1(kExprList, eq);
    ExprNode* sols = CasDSolveSolveFor(CasEquationToDiff(Copy(eq)), u);
    // A general solution keeps its constant: explicit forms that lost it are
    // no solutions of the family, and the implicit form stays.
    bool keepConst = true;
    if (sols->kind == kExprList && CasContainsKind(eq, kExprConst))
        for (int i = 0; i < sols->argc; ++i)
            if (!CasContainsKind(Arg(sols, i), kExprConst)) keepConst = false;
    if (keepConst && sols->kind == kExprList && CasHasArgs(sols) && IsEquation(Arg(sols, 0)) &&
        CasTreeEqual(Arg(Arg(sols, 0), 0), u)) {
        CasFreeTree(eq);
        return sols;
    }
    CasFreeTree(sols);
    return CasNewNode1(kExprList, eq);
}

ExprNode* CasDSolveIsolateDeriv(const ExprNode* g, const ExprNode* deriv) {
    return CasDSolveEquation(Copy(deriv), Copy(g));
}

ExprNode* CasDSolveDropDuplicates(ExprNode* list) {
    if (list->kind != kExprList || list->argc < 2) return list;
    std::vector<ExprNode*> kept;
    for (int i = 0; i < list->argc; ++i) {
        const ExprNode* e = Arg(list, i);
        bool dup = false;
        for (ExprNode* k : kept) {
            if (CasTreeEqual(k, e)) dup = true;
            // The same up to the sign of a constant: const(n) -> -const(n).
            for (int c = 1; c <= 3 && !dup; ++c) {
                ExprNode* cn = c == 1 ? CasNewConst() : c == 2 ? CasNewConst2() : CasNewConst3();
                if (cn->kind != kExprConst) {
                    CasFreeTree(cn);
                    continue;
                }
                ExprNode* neg = Neg(Copy(cn));
                ExprNode* t = CasDSolveSubst(Copy(e), cn, neg);
                if (CasTreeEqual(t, k)) dup = true;
                CasFreeTree(t);
                CasFreeTree(neg);
                CasFreeTree(cn);
            }
            if (dup) break;
        }
        if (!dup) kept.push_back(Copy(e));
    }
    CasFreeTree(list);
    return ListOf(kept);
}

namespace {

// ln(abs(u)) as ln(u): an integration constant absorbs the sign.
ExprNode* DropLnAbs(ExprNode* t) {
    if (!t || CasIsLeafKind(t->kind) || !CasHasArgs(t)) return t;
    for (int i = 0; i < t->argc; ++i) CasSetNthArg(t, i, DropLnAbs(CasNthArg(t, i)));
    if (t->kind == kExprLn && t->argc == 1 && t->args.first->kind == kExprAbs) {
        ExprNode* inner = CasTakeFirstArgAndFree(t->args.first);
        t->args.first = inner;
        t->flags = static_cast<std::uint8_t>(t->flags & ~kExprFlagEvaluated);
    }
    return t;
}

}  // namespace

ExprNode* CasDSolveIntegrateNoAbs(ExprNode* expr, const ExprNode* var) {
    ExprNode* r = CasDSolveIntegrate(expr, var);
    if (!CasContainsKind(r, kExprAbs)) return r;
    return CasEvaluate(CasClearEvaluated(DropLnAbs(r)));
}

ExprNode* CasFnDSolve(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc < 3) return CasAttachError(node, kCasArgumentCount);
    // Called at context 0, the command's own work runs at context 1 with the
    // dSolve mark set; the approximated mark is cleared for it and set again
    // after when it was set. Both come back on every exit, errors included.
    const bool outer = CasGetCallContext() == 0 && !CasInDSolve();
    const bool approximated = CasGetApproximatedMark() != 0;
    if (outer) {
        CasSetCallContext(1);
        CasSetInDSolve(true);
    }
    CasSetApproximatedMark(0);
    const ScopeExit restore([outer, approximated] {
        if (outer) {
            CasSetInDSolve(false);
            CasSetCallContext(0);
        }
        if (approximated) CasSetApproximatedMark(1);
    });
    const ExprNode* first = Arg(node, 0);
    if (first->kind == kExprList) {
        const ExprNode* third = Arg(node, 2);
        if (third->kind != kExprList) return CasAttachError(node, kCasWrongArgumentType);
        if (third->argc != first->argc) return CasAttachError(node, kCasArgumentCount);
        if (first->argc == 2) {
            for (int i = 0; i < 2; ++i)
                if (!IsEquation(Arg(first, i))) return CasAttachError(node, kCasWrongArgumentType);
            return CasDSolveSystem(node);
        }
        if (first->argc != 1) return CasAttachError(node, kCasArgumentCount);
        ExprNode* oldEq = CasNthArg(node, 0);
        ExprNode* oldY = CasNthArg(node, 2);
        CasSetNthArg(node, 0, Copy(Arg(oldEq, 0)));
        CasSetNthArg(node, 2, Copy(Arg(oldY, 0)));
        CasFreeTree(oldEq);
        CasFreeTree(oldY);
    }
    return SolveSingle(node);
}

}  // namespace tl
