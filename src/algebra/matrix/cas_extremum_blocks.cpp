#include "algebra/matrix/cas_extremum_blocks.h"

#include <utility>
#include <vector>

#include "algebra/calculus/cas_limit.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_solve_poly.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

ExprNode** FirstConstnSlot(ExprNode** slot) {
    ExprNode* n = *slot;
    if (!n) return nullptr;
    if (n->kind == kExprConstN) return slot;
    if (!CasHasArgs(n)) return nullptr;
    if (ExprNode** s = FirstConstnSlot(&n->args.first)) return s;
    for (ArgCell* c = n->args.rest; c; c = c->next)
        if (ExprNode** s = FirstConstnSlot(&c->node)) return s;
    return nullptr;
}

// Members of a family are listed while the parameter spans fewer integers.
constexpr int kMaxListedMembers = 101;

ExprNode* Intg(ExprNode* x) {
    return CasEvaluate(CasNewNode1(kExprIntg, x));
}

ExprNode* Negate(ExprNode* x) {
    return CasMul(CasInteger(-1), x);
}

// The value of the only solution name = value of a solve result; null when
// the result is not exactly one such equation.
ExprNode* OnlySolution(ExprNode* solved, const ExprNode* n) {
    ExprNode* v = nullptr;
    if (solved->kind == kExprList && solved->argc == 1 && CasHasArgs(solved)) {
        const ExprNode* eq = solved->args.first;
        if (eq->kind == kExprEqual && eq->argc == 2 && CasTreeEqual(eq->args.first, n))
            v = CasCopyTree(eq->args.rest->node);
    }
    CasFreeTree(solved);
    return v;
}

bool InsideBound(const ExprNode* p, const ExprNode* bound, bool lower, bool open) {
    if (CasIsSignedInfinity(bound)) return lower ? CasIsMinusInfinity(bound) : CasIsPlusInfinity(bound);
    const int order = CasCompare(p, bound);
    if (order == kCasOrderEqual) return !open;
    return order == (lower ? kCasOrderGreater : kCasOrderLess);
}

ExprNode* Clip(ExprNode* point, const ExprNode* lower, const ExprNode* upper, int* status,
               bool open) {
    *status = kCasClipDecided;
    if (CasIsMinusInfinity(lower) && CasIsPlusInfinity(upper)) return point;
    if (!CasContainsKind(point, kExprConstN)) {
        if (InsideBound(point, lower, true, open) && InsideBound(point, upper, false, open))
            return point;
        CasFreeTree(point);
        return nullptr;
    }
    ExprNode* n = CasFamilyWorkName();
    ExprNode* family = CasCopyTree(point);
    CasReplaceFirstConstn(&family, n);
    ExprNode* out = nullptr;
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    if (CasContainsKind(family, kExprConstN) || (!open && CasDegreeIn(family, n) != 1)) {
        *status = kCasClipUndecided;
    } else if (CasIsSignedInfinity(lower) || CasIsSignedInfinity(upper)) {
        out = point;
        point = nullptr;
    } else {
        ExprNode* atLo = CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(lower)), n);
        ExprNode* atHi = atLo->kind == kExprError
                             ? nullptr
                             : CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(upper)), n);
        if (!atHi || atHi->kind == kExprError) {
            *status = kCasClipSolveError;
            CasFreeTree(atLo);
            CasFreeTree(atHi);
        } else {
            a = OnlySolution(atLo, n);
            b = OnlySolution(atHi, n);
            const int order = a && b ? CasCompare(a, b) : kCasUndecided;
            if (order == kCasUndecided) {
                *status = kCasClipUndecided;
            } else if (order == kCasOrderEqual) {
                ExprNode* whole = Intg(CasCopyTree(a));
                if (CasCompare(whole, a) == kCasOrderEqual) out = CasFamilyAt(family, n, a);
                CasFreeTree(whole);
            } else {
                if (order == kCasOrderGreater) std::swap(a, b);
                ExprNode* first = nullptr;
                ExprNode* last = nullptr;
                if (open) {
                    first = CasAdd(Intg(CasCopyTree(a)), CasInteger(1));
                    last = CasSub(Negate(Intg(Negate(CasCopyTree(b)))), CasInteger(1));
                } else {
                    first = Negate(Intg(Negate(CasCopyTree(a))));
                    last = Intg(CasCopyTree(b));
                }
                ExprNode* span = CasSub(CasCopyTree(last), CasCopyTree(first));
                ExprNode* zero = CasInteger(0);
                const int spanOrder = CasCompare(span, zero);
                CasFreeTree(zero);
                if (spanOrder == kCasOrderLess) {
                    // nothing in the interval
                } else if (spanOrder == kCasOrderEqual) {
                    out = CasFamilyAt(family, n, first);
                } else if (span->kind == kExprInteger &&
                           CasIntegerSignCompare(span, kMaxListedMembers) < 0) {
                    out = CasNewLeaf(kExprList, 0);
                    ExprNode* k = CasCopyTree(first);
                    for (;;) {
                        CasAppendArg(out, CasFamilyAt(family, n, k));
                        if (CasCompare(k, last) != kCasOrderLess) break;
                        k = CasAdd(k, CasInteger(1));
                    }
                    CasFreeTree(k);
                } else {
                    out = point;
                    point = nullptr;
                }
                CasFreeTree(span);
                CasFreeTree(first);
                CasFreeTree(last);
            }
        }
    }
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(family);
    CasFreeTree(n);
    CasFreeTree(point);
    return out;
}

}  // namespace

ExprNode* CasFamilyWorkName() {
    return CasNewName("MinValue");
}

ExprNode* CasFamilyAt(const ExprNode* family, const ExprNode* n, const ExprNode* k) {
    ExprNode* member = CasCopyTree(family);
    if (ExprNode* v = CasReplaceEvaluate(&member, n, k)) member = v;
    return CasEvaluate(member);
}

ExprNode* CasExtremumClipClosed(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                                int* status) {
    return Clip(point, lower, upper, status, false);
}

ExprNode* CasExtremumClipOpen(ExprNode* point, const ExprNode* lower, const ExprNode* upper,
                              int* status) {
    return Clip(point, lower, upper, status, true);
}

int CasTakeFirstConstn(ExprNode** slot, ExprNode** taken, const ExprNode* replacement) {
    *taken = nullptr;
    ExprNode** at = FirstConstnSlot(slot);
    if (!at) return 0;
    *taken = *at;
    *at = CasCopyTree(replacement);
    return 1;
}

int CasReplaceFirstConstn(ExprNode** slot, const ExprNode* replacement) {
    ExprNode* taken = nullptr;
    const int done = CasTakeFirstConstn(slot, &taken, replacement);
    CasFreeTree(taken);
    return done;
}

int CasConstnAllSame(const ExprNode* tree) {
    if (!tree || !CasContainsKind(tree, kExprConstN)) return 0;
    ExprNode* work = CasCopyTree(tree);
    ExprNode* first = nullptr;
    ExprNode* marker = CasNewLeaf(kExprUndefined, 0);
    int same = CasTakeFirstConstn(&work, &first, marker);
    ExprNode* next = nullptr;
    while (same && CasTakeFirstConstn(&work, &next, marker)) {
        same = CasTreeEqual(first, next);
        CasFreeTree(next);
    }
    CasFreeTree(first);
    CasFreeTree(marker);
    CasFreeTree(work);
    return same;
}

namespace {

constexpr int kMaxSolutionDegree = 30;

bool Holds(const ExprNode* tree, const ExprNode* var) {
    return CasOccurs(var, tree) != 0;
}

std::vector<ExprNode*> Args(const ExprNode* node) {
    std::vector<ExprNode*> out;
    CasForSomeArg(node, [&](const ExprNode* a) {
        out.push_back(const_cast<ExprNode*>(a));
        return false;
    });
    return out;
}

ExprNode* Lim(ExprNode* e, const ExprNode* var, const ExprNode* point, int dir) {
    ExprNode* node = CasNewNode2(kExprLim, e, CasCopyTree(var));
    CasAppendArg(node, CasCopyTree(point));
    if (dir != 0) CasAppendArg(node, CasInteger(static_cast<std::int16_t>(dir)));
    ExprNode* out = CasLimitInternal(node);
    if (CasIsUndetermined(out)) {
        CasFreeTree(out);
        return CasError(kCasUndefined);
    }
    return out;
}

ExprNode* ExtremeInfinity(int isMin) {
    return isMin ? CasMinusInfinity() : CasPlusInfinity();
}

bool IsExtreme(const ExprNode* v, int isMin) {
    return isMin ? CasIsMinusInfinity(v) : CasIsPlusInfinity(v);
}

bool IsOpposite(const ExprNode* v, int isMin) {
    return isMin ? CasIsPlusInfinity(v) : CasIsMinusInfinity(v);
}

// The complex-calculation switch set for a while.
class ComplexSwitch {
public:
    explicit ComplexSwitch(int on) : saved_(CasComplexCalc()) { CasSetComplexCalc(on); }
    ~ComplexSwitch() { CasSetComplexCalc(saved_); }
    ComplexSwitch(const ComplexSwitch&) = delete;
    ComplexSwitch& operator=(const ComplexSwitch&) = delete;

private:
    int saved_;
};

ExprNode* Substituted(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                      bool checkReal) {
    ExprNode* s = CasCopyTree(expr);
    CasReplaceAll(&s, var, point);
    if (checkReal && CasMayBeComplex(s)) return CasFreeAndError(s, kCasNonReal);
    return CasEvaluateChecked(CasClearEvaluated(s));
}

bool IsInfinityOrError(const ExprNode* v) {
    return v->kind == kExprError || v->kind == kExprInfinity || v->kind == kExprUndefined;
}

// ceil(a) .. floor(b) of the two solutions' values for the work name; false
// when they do not order.
bool MemberRange(ExprNode* a, ExprNode* b, ExprNode** first, ExprNode** last) {
    const int order = CasCompare(a, b);
    if (order == kCasUndecided || order == kCasOrderEqual) return false;
    if (order == kCasOrderGreater) std::swap(a, b);
    *first = Negate(Intg(Negate(CasCopyTree(a))));
    *last = Intg(CasCopyTree(b));
    return true;
}

// The first solution's value of a solve result for n (consumed); null when
// it has none.
ExprNode* FirstSolution(ExprNode* solved, const ExprNode* n) {
    ExprNode* v = nullptr;
    if (solved->kind == kExprList && CasHasArgs(solved)) {
        const ExprNode* eq = solved->args.first;
        if (eq->kind == kExprEqual && eq->argc == 2 && CasTreeEqual(eq->args.first, n))
            v = CasCopyTree(eq->args.rest->node);
    }
    CasFreeTree(solved);
    return v;
}

int PlainPoleClass(const ExprNode* expr, const ExprNode* var, const ExprNode* pole, int isMin) {
    ExprNode* lim = CasExtremumLimitAt(expr, var, pole, isMin);
    int cls = kCasPoleInside;
    if (CasContainsKind(lim, kExprConstN))
        cls = kCasPoleInside;
    else if (IsExtreme(lim, isMin))
        cls = kCasPoleExtreme;
    else if (IsOpposite(lim, isMin))
        cls = kCasPoleOutside;
    CasFreeTree(lim);
    return cls;
}

void WalkEdges(const ExprNode* t, const ExprNode* var, const ExprNode* lower, int complexSwitch,
               ExprNode* list, int* abort) {
    if (*abort || !CasHasArgs(t) || t->kind < kExprRational || !Holds(t, var)) return;
    const std::vector<ExprNode*> args = Args(t);
    switch (t->kind) {
        case kExprLn:
        case kExprLog:
            CasAppendArg(list, CasCopyTree(args[0]));
            break;
        case kExprPower: {
            const ExprNode* base = args[0];
            const ExprNode* ex = args.size() > 1 ? args[1] : nullptr;
            if (!ex) break;
            const bool inBase = Holds(base, var), inEx = Holds(ex, var);
            if (inBase && inEx) {
                if (!(CasTreeEqual(base, var) && CasIsNonNegative(lower))) *abort = 1;
            } else if (inEx) {
                if (CasSign(base) != kCasSignPositive) *abort = 1;
            } else if (inBase) {
                if (CasMayBeComplex(ex)) {
                    *abort = 1;
                    break;
                }
                bool gather = CasSign(ex) == kCasSignNegative;
                if (ex->kind == kExprRational) {
                    const ExprNode* num = ex->args.first;
                    const ExprNode* den = ex->args.rest->node;
                    auto even = [](const ExprNode* k) {
                        ExprNode* half = CasDiv(CasCopyTree(k), CasInteger(2));
                        const bool whole = half->kind == kExprInteger;
                        CasFreeTree(half);
                        return whole;
                    };
                    gather = gather || even(den) || even(num) || (complexSwitch && !even(den));
                } else if (ex->kind != kExprInteger && !CasIsIntegerValued(ex)) {
                    gather = true;
                }
                if (gather) CasAppendArg(list, CasCopyTree(base));
            }
            break;
        }
        case kExprArcSin:
        case kExprArcCos:
        case kExprArTanh:
            CasAppendArg(list, CasAdd(CasCopyTree(args[0]), CasInteger(1)));
            CasAppendArg(list, CasSub(CasCopyTree(args[0]), CasInteger(1)));
            break;
        case kExprArCosh:
            CasAppendArg(list, CasSub(CasCopyTree(args[0]), CasInteger(1)));
            break;
        default:
            break;
    }
    for (const ExprNode* a : args) WalkEdges(a, var, lower, complexSwitch, list, abort);
}

}  // namespace

ExprNode* CasExtremumValueName(int isMin) {
    return CasNewName(isMin ? "MinValue" : "MaxValue");
}

void CasExtremumConditionBounds(const ExprNode* cond, const ExprNode* var, ExprNode** lower,
                                ExprNode** upper) {
    if (!CasHasArgs(cond)) return;
    if (cond->kind == kExprAnd) {
        for (const ExprNode* a : Args(cond)) CasExtremumConditionBounds(a, var, lower, upper);
        return;
    }
    if (!CasIsInequalityKind(cond->kind) || cond->argc != 2) return;
    const ExprNode* left = cond->args.first;
    const ExprNode* right = cond->args.rest->node;
    const bool greater = cond->kind == kExprGreater || cond->kind == kExprGreaterEqual;
    const ExprNode* c = nullptr;
    bool raisesLower = false;
    if (CasTreeEqual(left, var)) {
        c = right;
        raisesLower = greater;
    } else if (CasTreeEqual(right, var)) {
        c = left;
        raisesLower = !greater;
    } else {
        return;
    }
    ExprNode** bound = raisesLower ? lower : upper;
    const int order = CasCompareValues(c, *bound);
    if (order == (raisesLower ? kCasOrderGreater : kCasOrderLess)) {
        CasFreeTree(*bound);
        *bound = CasCopyTree(c);
    }
}

void CasExtremumApplyWith(ExprNode** node) {
    ExprNode* call = *node;
    while (CasHasArgs(call) && call->args.first->kind == kExprWith &&
           call->args.first->argc == 2) {
        ExprNode* with = call->args.first;
        ExprNode* expr = with->args.first;
        ExprNode* cond = with->args.rest->node;
        with->args.first = nullptr;
        with->args.rest->node = nullptr;
        CasFreeTree(with);
        call->args.first = expr;
        if (call->argc == 2) {
            CasAppendArg(call, CasMinusInfinity());
            CasAppendArg(call, CasPlusInfinity());
        }
        if (call->argc >= 4) {
            ExprNode* lo = CasCopyTree(CasNthArg(call, 2));
            ExprNode* hi = CasCopyTree(CasNthArg(call, 3));
            CasExtremumConditionBounds(cond, CasNthArg(call, 1), &lo, &hi);
            CasSetNthArg(call, 2, lo);
            CasSetNthArg(call, 3, hi);
        }
        CasFreeTree(cond);
    }
}

void CasExtremumDomainEdges(const ExprNode* expr, const ExprNode* var, const ExprNode* lower,
                            int complexSwitch, ExprNode* list, int* abort) {
    WalkEdges(expr, var, lower, complexSwitch, list, abort);
}

ExprNode* CasExtremumFilterSolutions(ExprNode* solved, const ExprNode* var) {
    if (solved->kind != kExprList || !CasHasArgs(solved)) return solved;
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (ExprNode* e : Args(solved)) {
        if (e->kind != kExprEqual || e->argc != 2 || CasMayBeComplex(e)) continue;
        const ExprNode* left = e->args.first;
        if (!CasTreeEqual(left, var) && left->kind == kExprSignum) {
            ExprNode* again = CasSolveExprForVar(CasEquationToDiff(CasCopyTree(e)), var);
            if (again->kind == kExprList)
                for (ExprNode* s : Args(again))
                    if (s->kind == kExprEqual && !CasMayBeComplex(s) &&
                        !(s->args.first->kind == kExprSignum))
                        CasAppendArg(out, CasCopyTree(s));
            CasFreeTree(again);
            continue;
        }
        CasAppendArg(out, CasCopyTree(e));
    }
    CasFreeTree(solved);
    return out;
}

ExprNode* CasExtremumSolutionValues(ExprNode* solutions, const ExprNode* var, int* status) {
    *status = 1;
    if (solutions->kind != kExprList || !CasHasArgs(solutions)) {
        CasFreeTree(solutions);
        return nullptr;
    }
    ExprNode* values = CasNewLeaf(kExprList, 0);
    ExprNode* product = CasInteger(1);
    int degree = 0;
    bool giveUp = false;
    for (ExprNode* e : Args(solutions)) {
        if (e->kind != kExprEqual || e->argc != 2) {
            giveUp = true;
            break;
        }
        const ExprNode* left = e->args.first;
        const ExprNode* right = e->args.rest->node;
        if (CasTreeEqual(left, var)) {
            if (!CasMayBeComplex(right))
                CasAppendArg(values, CasCopyTree(right));
            else
                product = CasMul(product, CasSub(CasCopyTree(var), CasCopyTree(right)));
            continue;
        }
        const int d = CasIsPolyInVar(left, var) ? CasDegreeIn(left, var) : 0;
        if (d < 1 || d > kMaxSolutionDegree || degree + d > kMaxSolutionDegree) {
            giveUp = true;
            break;
        }
        degree += d;
        product = CasMul(product, CasCopyTree(left));
    }
    CasFreeTree(solutions);
    if (!giveUp && CasIsOne(product)) {
        CasFreeTree(product);
        *status = 0;
        return values;
    }
    if (giveUp || CasPolyHasSymbols(product, var)) {
        CasFreeTree(product);
        CasFreeTree(values);
        return nullptr;
    }
    const int total = CasPolyDegree(product, var);
    ExprNode* roots = CasSolvePolyNumeric(product, var, total, 0);
    if (roots->kind != kExprList) {
        CasFreeTree(values);
        if (roots->kind == kExprError) return roots;
        CasFreeTree(roots);
        return CasError(kCasCantSolve);
    }
    for (ExprNode* r : Args(roots))
        if (r->kind == kExprEqual && r->argc == 2 && !CasMayBeComplex(r->args.rest->node))
            CasAppendArg(values, CasCopyTree(r->args.rest->node));
    CasFreeTree(roots);
    *status = 0;
    return values;
}

ExprNode* CasExtremumLimitAt(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                             int isMin) {
    ExprNode* e = CasRealsToExact(CasSimplifyTrig(CasCopyTree(expr)));
    if (point->kind == kExprInfinity) return Lim(e, var, point, 0);
    const bool isTan = e->kind == kExprTan;
    ExprNode* left = Lim(CasCopyTree(e), var, point, -1);
    ExprNode* right = Lim(e, var, point, 1);
    if (CasTreeEqual(left, right)) {
        CasFreeTree(right);
        if (isTan && CasErrorHasCode(left, kCasUndefined)) {
            CasFreeTree(left);
            return ExtremeInfinity(isMin);
        }
        return left;
    }
    if (IsExtreme(left, isMin)) {
        CasFreeTree(right);
        return left;
    }
    CasFreeTree(left);
    return right;
}

ExprNode* CasExtremumValueAt(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                             int complexSwitch, int isMin) {
    ExprNode* v = nullptr;
    {
        const ComplexSwitch off(0);
        v = Substituted(expr, var, point, true);
    }
    if (complexSwitch && !CasErrorHasCode(v, kCasNonReal)) {
        CasFreeTree(v);
        const ComplexSwitch on(1);
        v = Substituted(expr, var, point, false);
    }
    v = CasToSingleFraction(v);
    ExprNode* approx = CasApproximate(CasCopyTree(v));
    const bool noNumber = IsInfinityOrError(approx) || CasContainsKind(approx, kExprInfinity);
    CasFreeTree(approx);
    if (noNumber) {
        CasFreeTree(v);
        v = CasExtremumLimitAt(expr, var, point, isMin);
        if (v->kind == kExprLim || v->kind == kExprError || CasContainsKind(v, kExprLim)) {
            CasFreeTree(v);
            return CasError(kCasUndefined);
        }
    }
    if (!CasComplexCalc() && CasContainsKind2(v, kExprSin, kExprCos) &&
        CasContainsKind(v, kExprInfinity)) {
        CasFreeTree(v);
        return CasError(kCasUndefined);
    }
    return v;
}

namespace {

// The value the expression takes at every member family(n0 + step k) of a
// family (its parameter the work name n) for the sampled k; null when the
// members disagree or have no value. The evaluator does not know that constn
// stands for an integer, so sin(2 pi constn(1)) stays as it is: the members
// are taken one by one instead.
ExprNode* SampledValue(const ExprNode* expr, const ExprNode* var, const ExprNode* family,
                       const ExprNode* n, int n0, int step, int isMin) {
    ExprNode* value = nullptr;
    for (const int k : {0, 1, -1, 2}) {
        ExprNode* at = CasInteger(static_cast<std::int16_t>(n0 + step * k));
        ExprNode* member = CasFamilyAt(family, n, at);
        CasFreeTree(at);
        ExprNode* v = CasExtremumValueAt(expr, var, member, CasComplexCalc(), isMin);
        CasFreeTree(member);
        const bool agrees = v->kind != kExprError && !CasContainsKind(v, kExprConstN) &&
                            (!value || CasCompare(v, value) == kCasOrderEqual);
        if (!agrees) {
            CasFreeTree(v);
            CasFreeTree(value);
            return nullptr;
        }
        if (value)
            CasFreeTree(v);
        else
            value = v;
    }
    return value;
}

}  // namespace

int CasExtremumCandidateValue(const ExprNode* expr, ExprNode** point, const ExprNode* var,
                              int isMin, int split, ExprNode** value) {
    *value = nullptr;
    ExprNode* v = CasExtremumValueAt(expr, var, *point, CasComplexCalc(), isMin);
    if (!CasContainsKind(*point, kExprConstN)) {
        if (v->kind == kExprError) {
            CasFreeTree(*point);
            *point = CasNewLeaf(kExprList, 0);
        }
        *value = v;
        return 0;
    }
    if (!CasContainsKind(v, kExprConstN) && v->kind != kExprError) {
        *value = v;
        return 0;
    }
    CasFreeTree(v);
    if (!CasConstnAllSame(*point)) return 1;
    ExprNode* n = CasFamilyWorkName();
    ExprNode* family = CasCopyTree(*point);
    while (CasReplaceFirstConstn(&family, n)) {
    }
    ExprNode* k = nullptr;
    ExprNode* scratch = CasCopyTree(*point);
    CasTakeFirstConstn(&scratch, &k, n);
    CasFreeTree(scratch);
    // Every member alike: the family keeps its value.
    if (ExprNode* whole = SampledValue(expr, var, family, n, 0, 1, isMin)) {
        CasFreeTree(k);
        CasFreeTree(family);
        CasFreeTree(n);
        *value = whole;
        return 0;
    }
    if (!split) {
        CasFreeTree(k);
        CasFreeTree(family);
        CasFreeTree(n);
        return 1;
    }
    // The even and the odd members apart; the better half is kept.
    ExprNode* values[2] = {SampledValue(expr, var, family, n, 0, 2, isMin),
                           SampledValue(expr, var, family, n, 1, 2, isMin)};
    int chosen = -1;
    if (values[0] && !values[1]) {
        chosen = 0;
    } else if (values[1] && !values[0]) {
        chosen = 1;
    } else if (values[0] && values[1]) {
        const int order = CasCompare(values[0], values[1]);
        if (order == kCasOrderEqual)
            chosen = 0;
        else if (order != kCasUndecided)
            chosen = (order == kCasOrderLess) == (isMin != 0) ? 0 : 1;
    }
    if (chosen >= 0) {
        ExprNode* at = CasMul(CasInteger(2), CasCopyTree(k));
        if (chosen == 1) at = CasAdd(at, CasInteger(1));
        CasFreeTree(*point);
        *point = CasFamilyAt(family, n, at);
        CasFreeTree(at);
        *value = values[chosen];
        values[chosen] = nullptr;
    }
    CasFreeTree(values[0]);
    CasFreeTree(values[1]);
    CasFreeTree(k);
    CasFreeTree(family);
    CasFreeTree(n);
    return chosen >= 0 ? 0 : 1;
}

int CasExtremumPoleCheck(const ExprNode* expr, const ExprNode* var, ExprNode** pole,
                         const ExprNode* lower, const ExprNode* upper, int isMin) {
    ExprNode* p = *pole;
    if (!CasContainsKind(p, kExprConstN)) {
        // A pole that may lie inside counts as inside: the search decides.
        auto side = [p](const ExprNode* bound, int outside) {
            if (CasIsSignedInfinity(bound)) return 1;
            const int order = CasCompare(p, bound);
            return order == outside ? 0 : order == kCasUndecided ? -1 : 1;
        };
        const int lo = side(lower, kCasOrderLess), hi = side(upper, kCasOrderGreater);
        if (lo == 0 || hi == 0) return kCasPoleOutside;
        if (lo < 0 || hi < 0) return kCasPoleInside;
        return PlainPoleClass(expr, var, p, isMin);
    }
    if (!CasConstnAllSame(p)) return kCasPoleInside;
    if (CasIsSignedInfinity(lower) || CasIsSignedInfinity(upper))
        return PlainPoleClass(expr, var, p, isMin);
    ExprNode* n = CasFamilyWorkName();
    ExprNode* family = CasCopyTree(p);
    while (CasReplaceFirstConstn(&family, n)) {
    }
    int cls = kCasPoleInside;
    ExprNode* atLo = CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(lower)), n);
    ExprNode* atHi = atLo->kind == kExprError
                         ? nullptr
                         : CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(upper)), n);
    if (!atHi || atHi->kind == kExprError) {
        CasFreeTree(atLo);
        CasFreeTree(atHi);
        CasFreeTree(family);
        CasFreeTree(n);
        return kCasPoleSolveError;
    }
    ExprNode* a = FirstSolution(atLo, n);
    ExprNode* b = FirstSolution(atHi, n);
    ExprNode* first = nullptr;
    ExprNode* last = nullptr;
    if (a && b && MemberRange(a, b, &first, &last)) {
        ExprNode* span = CasSub(CasCopyTree(last), CasCopyTree(first));
        ExprNode* zero = CasInteger(0);
        const int spanOrder = CasCompare(span, zero);
        CasFreeTree(zero);
        if (spanOrder == kCasOrderLess) {
            cls = kCasPoleOutside;
        } else if (spanOrder != kCasUndecided && span->kind == kExprInteger &&
                   CasIntegerSignCompare(span, kMaxListedMembers) < 0) {
            ExprNode* extreme = CasNewLeaf(kExprList, 0);
            bool allOpposite = true;
            ExprNode* k = CasCopyTree(first);
            for (;;) {
                ExprNode* member = CasFamilyAt(family, n, k);
                ExprNode* lim = CasExtremumLimitAt(expr, var, member, isMin);
                if (IsExtreme(lim, isMin))
                    CasAppendArg(extreme, member);
                else
                    CasFreeTree(member);
                allOpposite = allOpposite && IsOpposite(lim, isMin);
                CasFreeTree(lim);
                if (CasCompare(k, last) != kCasOrderLess) break;
                k = CasAdd(k, CasInteger(1));
            }
            CasFreeTree(k);
            if (CasHasArgs(extreme)) {
                cls = kCasPoleExtreme;
                CasFreeTree(*pole);
                *pole = extreme;
                extreme = nullptr;
            } else {
                cls = allOpposite ? kCasPoleOutside : kCasPoleInside;
            }
            CasFreeTree(extreme);
        }
        CasFreeTree(span);
    }
    CasFreeTree(first);
    CasFreeTree(last);
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(family);
    CasFreeTree(n);
    return cls;
}

}  // namespace tl
