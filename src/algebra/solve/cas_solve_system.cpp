#include "algebra/solve/cas_solve_system.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_linear_system.h"
#include "algebra/solve/cas_resultant.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_tree_matrix.h"
#include "algebra/solve/cas_tree_utils.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

using Trees = std::vector<ExprNode*>;

// The key of a variable that occurs under a function other than a power.
constexpr int kElimLateKey = 1100;

ExprNode* NewList() {
    return CasNewLeaf(kExprList, 0);
}

ExprNode* Equation(const ExprNode* var, ExprNode* value) {
    ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(var), value);
    eq->flags |= kExprFlagEvaluated;
    return eq;
}

ExprNode* ListOf(const Trees& items) {
    ExprNode* list = NewList();
    for (ExprNode* t : items) CasAppendArg(list, t);
    return list;
}

void FreeAll(Trees* items) {
    for (ExprNode* t : *items) CasFreeTree(t);
    items->clear();
}

bool HoldsAnyVar(const ExprNode* e, const Trees& vars) {
    for (const ExprNode* v : vars)
        if (CasOccurs(v, e)) return true;
    return false;
}

// Numeric zero test: a copy approximated, tiny floats zeroed.
bool NumericZero(const ExprNode* e) {
    bool zero = false;
    CasWithErrorLevel([&] {
        ExprNode* a = CasZeroTinyFloats(CasApproximate(CasCopyTree(e)));
        zero = CasIsZero(a);
        CasFreeTree(a);
    });
    return zero;
}

// expr with each equation var = value of `solution` substituted, evaluated.
ExprNode* Substituted(const ExprNode* expr, const ExprNode* solution) {
    ExprNode* out = CasSubstituteList(CasCopyTree(expr), CasCopyTree(solution));
    return CasEvaluate(out);
}

constexpr int kNoMagnitude = -100000;

// The decimal exponent of an approximated number (the larger of a complex
// number's parts); kNoMagnitude for zero; false when e is no number.
bool MagnitudeExponent(const ExprNode* e, int* exponent) {
    if (e->kind == kExprInteger && CasIsZero(e)) {
        *exponent = kNoMagnitude;
        return true;
    }
    if (e->kind == kExprReal) {
        *exponent = CasRealIsZero(e->real) ? kNoMagnitude : BcdGetExponent(e->real);
        return true;
    }
    if (e->kind == kExprComplex && e->argc == 2) {
        int re = 0, im = 0;
        if (!MagnitudeExponent(e->args.first, &re) || !MagnitudeExponent(e->args.rest->node, &im))
            return false;
        *exponent = std::max(re, im);
        return true;
    }
    return false;
}

// The approximated value of a copy of e with `solution` substituted.
ExprNode* ApproxAt(const ExprNode* e, const ExprNode* solution) {
    return CasApproximate(Substituted(e, solution));
}

// p vanishes at `solution`: its value is zero, or a number ten digits below
// the largest of its terms' values (what remains of the rounding of decimal
// or approximated roots).
bool VanishesAt(const ExprNode* p, const ExprNode* solution) {
    bool vanishes = false;
    CasWithErrorLevel([&] {
        ExprNode* v = CasZeroTinyFloats(ApproxAt(p, solution));
        int ve = 0;
        if (CasIsZero(v)) {
            vanishes = true;
        } else if (MagnitudeExponent(v, &ve) && p->kind == kExprPlus) {
            int scale = kNoMagnitude;
            CasForSomeArg(p, [&](const ExprNode* term) {
                ExprNode* t = ApproxAt(term, solution);
                int te = 0;
                if (MagnitudeExponent(t, &te)) scale = std::max(scale, te);
                CasFreeTree(t);
                return false;
            });
            vanishes = scale != kNoMagnitude && ve < scale - 10;
        }
        CasFreeTree(v);
    });
    return vanishes;
}

// The values of expr = 0 for var as equations; an error or a non-list gives
// none.
Trees SolveFor(ExprNode* expr, const ExprNode* var) {
    Trees out;
    ExprNode* sols = nullptr;
    if (CasWithErrorLevel([&] { sols = CasSolveExprForVar(expr, var); })) return out;
    if (!sols || sols->kind != kExprList) {
        CasFreeTree(sols);
        return out;
    }
    for (ExprNode* eq : CasTakeArgs(sols)) out.push_back(eq);
    return out;
}

// The number of variables occurring in e.
int CountVars(const ExprNode* e, const Trees& vars, const ExprNode** which) {
    int n = 0;
    for (const ExprNode* v : vars)
        if (CasOccurs(v, e)) {
            ++n;
            *which = v;
        }
    return n;
}

// Equations with one unknown solved one after another; the solutions when
// every variable got a value, else empty.
Trees SubstSolve(const Trees& eqs, const Trees& vars) {
    Trees sols;  // each a list of equations
    std::vector<bool> used(eqs.size(), false);
    bool progress = true;
    auto solvedAll = [&] {
        if (sols.empty()) return false;
        for (const ExprNode* s : sols)
            for (const ExprNode* v : vars) {
                bool has = false;
                CasForSomeArg(s, [&](const ExprNode* eq) {
                    has = CasTreeEqual(eq->args.first, v);
                    return has;
                });
                if (!has) return false;
            }
        return true;
    };
    while (progress && !solvedAll()) {
        progress = false;
        for (std::size_t i = 0; i < eqs.size(); ++i) {
            if (used[i]) continue;
            const ExprNode* x = nullptr;
            if (sols.empty()) {
                if (CountVars(eqs[i], vars, &x) != 1) continue;
                for (ExprNode* eq : SolveFor(CasCopyTree(eqs[i]), x)) {
                    ExprNode* s = NewList();
                    CasAppendArg(s, eq);
                    sols.push_back(s);
                }
                used[i] = true;
                progress = true;
                continue;
            }
            Trees next;
            bool changed = false;
            bool blocked = false;
            for (ExprNode* s : sols) {
                ExprNode* e = Substituted(eqs[i], s);
                if (CountVars(e, vars, &x) != 1) {
                    blocked = blocked || HoldsAnyVar(e, vars);
                    CasFreeTree(e);
                    next.push_back(CasCopyTree(s));
                    continue;
                }
                changed = true;
                for (ExprNode* eq : SolveFor(e, x)) {
                    ExprNode* extended = CasCopyTree(s);
                    CasAppendArg(extended, eq);
                    // Earlier values may hold x.
                    next.push_back(extended);
                }
            }
            if (changed && !blocked) {
                FreeAll(&sols);
                sols = next;
                used[i] = true;
                progress = true;
            } else {
                FreeAll(&next);
            }
        }
    }
    if (!solvedAll()) FreeAll(&sols);
    return sols;
}

// The term list of e in v when it is a polynomial list with at least one
// term; null otherwise.
ExprNode* TermsIn(const ExprNode* e, const ExprNode* v) {
    ExprNode* t = nullptr;
    if (CasWithErrorLevel([&] { t = CasPolyTermList(CasCopyTree(e), v); }) != 0) return nullptr;
    if (!CasTermListIsPolynomial(t) || CasTermListIsEmpty(t)) {
        CasFreeTree(t);
        return nullptr;
    }
    return t;
}

// lc(a)*b - lc(b)*a for a and b of the same degree in p, the leading terms
// cancelled; null when either is no polynomial in p, on an error, or when a
// leading coefficient holds one of `vars` (when given).
ExprNode* LeadCancelled(const ExprNode* a, const ExprNode* b, const ExprNode* p,
                        const Trees* vars) {
    ExprNode* ta = TermsIn(a, p);
    ExprNode* tb = TermsIn(b, p);
    if (!ta || !tb) {
        CasFreeTree(ta);
        CasFreeTree(tb);
        return nullptr;
    }
    ExprNode* la = CasTermListLeadCoef(ta);
    ExprNode* lb = CasTermListLeadCoef(tb);
    if (vars && (HoldsAnyVar(la, *vars) || HoldsAnyVar(lb, *vars))) {
        for (ExprNode* t : {ta, tb, la, lb}) CasFreeTree(t);
        return nullptr;
    }
    ExprNode* r = nullptr;
    if (CasWithErrorLevel([&] {
            r = CasPolyFromTermList(
                CasTermListSubtract(CasTermListScale(tb, la), CasTermListScale(ta, lb)),
                CasCopyTree(p));
        }) != 0)
        return nullptr;
    return r;
}

// Two equations of the same total degree d above 1: the leading terms in a
// variable of that degree in both cancelled, when their coefficients hold
// none of the variables. b (consumed) or its lower-degree replacement.
ExprNode* ReduceLead(const ExprNode* a, ExprNode* b, const Trees& vars, const ExprNode* varList) {
    const int d = CasPolyDegree(a, varList);
    if (d <= 1 || CasPolyDegree(b, varList) != d) return b;
    const ExprNode* p = nullptr;
    for (const ExprNode* v : vars)
        if (CasPolyDegree(a, v) == d && CasPolyDegree(b, v) == d) {
            p = v;
            break;
        }
    int best = 0;
    if (!p)
        for (const ExprNode* v : vars) {
            const int da = CasPolyDegree(a, v);
            if (da > best && da == CasPolyDegree(b, v)) {
                best = da;
                p = v;
            }
        }
    if (!p) return b;
    ExprNode* r = LeadCancelled(a, b, p, &vars);
    if (!r) return b;
    // A multiple of a is no new equation: 0 would read as an inconsistency.
    if (CasPolyDegree(r, varList) < d && !NumericZero(r)) {
        CasFreeTree(b);
        return r;
    }
    CasFreeTree(r);
    return b;
}

// p holds a name other than var.
bool HoldsOtherName(const ExprNode* p, const ExprNode* var) {
    ExprNode* names = CasListVariables(p);
    bool other = false;
    CasForSomeArg(names, [&](const ExprNode* w) {
        other = !CasTreeEqual(w, var);
        return other;
    });
    CasFreeTree(names);
    return other;
}

// c1 = 0 has a solution for one of its names: dividing by it is unsafe.
bool MayVanish(const ExprNode* c1) {
    ExprNode* names = CasListVariables(c1);
    bool vanish = false;
    CasForSomeArg(names, [&](const ExprNode* w) {
        ExprNode* sols = nullptr;
        if (CasWithErrorLevel([&] { sols = CasSolveExprForVar(CasCopyTree(c1), w); }) != 0 || !sols ||
            sols->kind != kExprList)
            vanish = true;
        else if (sols->argc > 1)
            vanish = true;
        else if (sols->argc == 1) {
            const ExprNode* eq = sols->args.first;
            vanish = eq->kind == kExprEqual && !CasTreeEqual(eq->args.first, eq->args.rest->node);
        }
        CasFreeTree(sols);
        return vanish;
    });
    CasFreeTree(names);
    return vanish;
}

// Lowers equal total degrees pairwise, then (with `substitute`) substitutes
// away each variable that occurs linearly in every one of the first n
// equations, through an equation whose coefficient of it cannot vanish.
void ElimPassOn(Trees* eqs, const Trees& vars, bool substitute) {
    ExprNode* varList = NewList();
    for (const ExprNode* v : vars) CasAppendArg(varList, CasCopyTree(v));
    for (std::size_t i = 0; i < eqs->size(); ++i)
        for (std::size_t j = i + 1; j < eqs->size(); ++j)
            (*eqs)[j] = ReduceLead((*eqs)[i], (*eqs)[j], vars, varList);
    CasFreeTree(varList);
    const std::size_t n = std::min(vars.size(), eqs->size());
    if (!substitute) return;
    for (const ExprNode* v : vars) {
        bool linear = true;
        for (std::size_t i = 0; i < n && linear; ++i)
            linear = CasIsPolyInVar((*eqs)[i], v) && CasPolyDegree((*eqs)[i], v) == 1;
        if (!linear) continue;
        std::size_t pick = n;
        for (std::size_t i = 0; i < n && pick == n; ++i) {
            ExprNode* t = TermsIn((*eqs)[i], v);
            if (!t) continue;
            ExprNode* coef = nullptr;
            ExprNode* degree = nullptr;
            ArgCell* rest = CasTermListFirst(t, &coef, &degree);
            bool named = CasContainsKind(coef, kExprName);
            while (rest && !named) {
                rest = CasTermListNext(rest, &coef, &degree);
                named = CasContainsKind(coef, kExprName);
            }
            if (!named) pick = i;
            CasFreeTree(t);
        }
        if (pick == n) pick = 0;
        ExprNode* t = TermsIn((*eqs)[pick], v);
        if (!t) continue;
        if (CasTermListLength(t) != 2) {
            CasFreeTree(t);
            continue;
        }
        ExprNode* c1 = CasTermCoefficient(t, 1);
        ExprNode* c0 = CasTermCoefficient(t, 0);
        if (CasIsZero(c0) || MayVanish(c1)) {
            // Not substituted: the equation as its term list rebuilds it.
            CasFreeTree(c0);
            CasFreeTree(c1);
            ExprNode* rebuilt = nullptr;
            if (CasWithErrorLevel([&] { rebuilt = CasPolyFromTermList(t, CasCopyTree(v)); }) == 0) {
                CasFreeTree((*eqs)[pick]);
                (*eqs)[pick] = rebuilt;
            }
            continue;
        }
        CasFreeTree(t);
        ExprNode* ratio = nullptr;
        ExprNode* chosen = nullptr;
        if (CasWithErrorLevel([&] {
                ratio = CasEvaluate(CasDiv(c0, c1));
                chosen = CasEvaluate(CasAdd(CasCopyTree(v), CasSimplifyExpr(CasCopyTree(ratio))));
            }) != 0) {
            CasFreeTree(ratio);
            continue;
        }
        ExprNode* value = NewList();
        CasAppendArg(value, Equation(v, CasEvaluate(CasMul(CasMinusOne(), ratio))));
        for (std::size_t i = 0; i < eqs->size(); ++i) {
            if (i == pick) continue;
            ExprNode* e = nullptr;
            if (CasWithErrorLevel([&] { e = CasSimplifyLight(Substituted((*eqs)[i], value)); }) != 0)
                continue;
            CasFreeTree((*eqs)[i]);
            (*eqs)[i] = e;
        }
        CasFreeTree(value);
        CasFreeTree((*eqs)[pick]);
        (*eqs)[pick] = chosen;
    }
}

// The first variable (in order) that occurs in p; -1 for none.
int MainVar(const ExprNode* p, const Trees& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (CasOccurs(order[i], p)) return static_cast<int>(i);
    return -1;
}

struct Sets {
    std::vector<Trees> members;
    std::vector<std::vector<std::pair<ExprNode*, ExprNode*>>> pending;
};

void AddTo(Sets* sets, ExprNode* f, const Trees& order) {
    const int v = MainVar(f, order);
    if (v < 0) {
        CasFreeTree(f);
        return;
    }
    for (ExprNode* q : sets->members[v]) {
        if (CasTreeEqual(q, f)) {
            CasFreeTree(f);
            return;
        }
    }
    for (ExprNode* q : sets->members[v]) sets->pending[v].push_back({q, f});
    sets->members[v].push_back(f);
}

// Pairs of one set are reduced by resultants until every variable owns a
// polynomial; 4 when a resultant is 1.
int Triangulate(Trees eqs, const Trees& order, Sets* sets) {
    const std::size_t n = order.size();
    sets->members.assign(n, {});
    sets->pending.assign(n, {});
    for (ExprNode* e : eqs) AddTo(sets, e, order);
    auto complete = [&] {
        for (const Trees& s : sets->members)
            if (s.empty()) return false;
        return true;
    };
    const int complexBefore = CasComplexCalc();
    CasSetComplexCalc(1);
    int status = 0;
    int guard = 0;
    while (!complete() && ++guard < 200) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!sets->pending[i].empty() &&
                (best == n || sets->pending[i].size() >= sets->pending[best].size()))
                best = i;
        if (best == n) break;
        const auto pair = sets->pending[best].front();
        sets->pending[best].erase(sets->pending[best].begin());
        const ExprNode* v = order[best];
        if (!CasIsPolyInVar(pair.first, v) || !CasIsPolyInVar(pair.second, v)) continue;
        ExprNode* r = nullptr;
        if (CasWithErrorLevel([&] {
                r = CasEvaluate(CasResultant(CasCopyTree(pair.first), CasCopyTree(pair.second),
                                             CasCopyTree(v)));
            }))
            continue;
        if (NumericZero(r)) {
            CasFreeTree(r);
            continue;
        }
        ExprNode* z = CasZeroTinyFloats(CasCopyTree(r));
        const bool one = CasIsOne(z);
        CasFreeTree(z);
        if (one) {
            CasFreeTree(r);
            status = kCasElimInconsistent;
            break;
        }
        AddTo(sets, r, order);
    }
    CasSetComplexCalc(complexBefore);
    return status;
}

// The distinct solution equations of one variable's polynomials.
Trees SolveSet(const Trees& polys, const ExprNode* var) {
    Trees live;
    for (ExprNode* p : polys)
        if (!NumericZero(p)) live.push_back(CasCopyTree(p));
    int status = 0;
    ExprNode* sols = CasSolvePolyListFor(ListOf(live), var, &status, true);
    Trees out;
    if (sols->kind == kExprList)
        for (ExprNode* eq : CasTakeArgs(sols)) out.push_back(eq);
    else
        CasFreeTree(sols);
    return out;
}

// A partial solution whose newest variable x came out free (x = x) gets x
// from the first polynomial of the first set, with s and the new value e
// substituted: one copy of s for each value of x; s itself when there is
// none.
Trees PinFree(const ExprNode* s, const ExprNode* e, const Trees& first) {
    Trees out;
    const ExprNode* eq = s->args.first;
    if (first.empty() || !CasTreeEqual(eq->args.first, eq->args.rest->node)) {
        out.push_back(CasCopyTree(s));
        return out;
    }
    ExprNode* p = nullptr;
    if (CasWithErrorLevel([&] {
            ExprNode* partly = Substituted(first.front(), s);
            p = Substituted(partly, e);
            CasFreeTree(partly);
        }) == 0)
        for (ExprNode* value : SolveFor(p, eq->args.first)) {
            ExprNode* pinned = NewList();
            CasAppendArg(pinned, value);
            bool skip = true;
            CasForSomeArg(s, [&](const ExprNode* other) {
                if (!skip) CasAppendArg(pinned, CasCopyTree(other));
                skip = false;
                return false;
            });
            out.push_back(pinned);
        }
    if (out.empty()) out.push_back(CasCopyTree(s));
    return out;
}

// Solutions in the variables' order, from the last variable back. A value
// found for a variable stands: that a solution satisfies its own equation
// says nothing about whether the variable is free, since every one does.
Trees BackSubstitute(const Sets& sets, const Trees& order, bool* nonRealOnly) {
    const std::size_t n = order.size();
    Trees partial;
    for (ExprNode* eq : SolveSet(sets.members[n - 1], order[n - 1])) {
        ExprNode* s = NewList();
        CasAppendArg(s, eq);
        partial.push_back(s);
    }
    if (partial.empty() && !CasComplexCalc()) {
        CasSetComplexCalc(1);
        Trees complex = SolveSet(sets.members[n - 1], order[n - 1]);
        CasSetComplexCalc(0);
        *nonRealOnly = !complex.empty();
        FreeAll(&complex);
    }
    for (std::size_t h = n - 1; h-- > 0;) {
        Trees next;
        for (ExprNode* s : partial) {
            Trees polys;
            for (const ExprNode* p : sets.members[h])
                if (!VanishesAt(p, s)) polys.push_back(Substituted(p, s));
            // A non-zero constant left here drops s; no polynomial left
            // leaves the variable free.
            Trees values = SolveSet(polys, order[h]);
            FreeAll(&polys);
            for (ExprNode* e : values) {
                ExprNode* one = NewList();
                CasAppendArg(one, CasCopyTree(e));
                for (ExprNode* base : PinFree(s, one, sets.members[0])) {
                    ExprNode* rest = NewList();
                    CasForSomeArg(base, [&](const ExprNode* eq) {
                        ExprNode* value = Substituted(eq->args.rest->node, one);
                        CasAppendArg(rest, Equation(eq->args.first, value));
                        return false;
                    });
                    CasFreeTree(base);
                    ExprNode* extended = NewList();
                    CasAppendArg(extended, CasCopyTree(e));
                    for (ExprNode* eq : CasTakeArgs(rest)) CasAppendArg(extended, eq);
                    next.push_back(extended);
                }
                CasFreeTree(one);
                CasFreeTree(e);
            }
        }
        FreeAll(&partial);
        partial = next;
    }
    return partial;
}

Trees Elements(ExprNode* list) {
    Trees out;
    if (list->kind == kExprList) {
        for (ExprNode* t : CasTakeArgs(list)) out.push_back(t);
    } else {
        out.push_back(list);
    }
    return out;
}

// Variables by ascending weight (the sum of their degrees); one that occurs
// in an equation outside a polynomial comes after all others. Equal keys
// keep their order.
Trees OrderVars(const Trees& eqs, const Trees& vars) {
    std::vector<std::pair<int, ExprNode*>> keyed;
    for (ExprNode* v : vars) {
        int weight = 0;
        bool inside = false;
        for (const ExprNode* e : eqs) {
            if (!CasOccurs(v, e)) continue;
            const int d = CasIsPolyInVar(e, v) ? CasDegreeIn(e, v) : 0;
            if (d <= 0) inside = true;
            weight += d;
        }
        keyed.push_back({inside ? kElimLateKey - weight : weight, v});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Trees order;
    for (const auto& k : keyed) order.push_back(k.second);
    return order;
}

// A free variable occurs: some equation reads v = v.
bool HasFree(const ExprNode* solution) {
    bool free = false;
    CasForSomeArg(solution, [&](const ExprNode* eq) {
        free = CasTreeEqual(eq->args.first, eq->args.rest->node);
        return free;
    });
    return free;
}

// The equations of a solution in the order of the caller's variables.
ExprNode* InVarOrder(ExprNode* solution, const ExprNode* vars) {
    if (solution->kind != kExprList) return solution;
    Trees eqs = Elements(solution);
    ExprNode* out = NewList();
    CasForSomeArg(vars, [&](const ExprNode* v) {
        for (ExprNode*& eq : eqs)
            if (eq && CasTreeEqual(eq->args.first, v)) {
                CasAppendArg(out, eq);
                eq = nullptr;
            }
        return false;
    });
    for (ExprNode* eq : eqs)
        if (eq) CasAppendArg(out, eq);
    return out;
}

// The pass (lowering of equal degrees, linear substitution), variable order,
// triangulation and back substitution, rerun in the reversed order on a free
// variable. e is consumed; a non-zero status ends it with no solutions.
int Eliminate(Trees e, const Trees& v, Trees* solsOut, bool* nonRealOnly) {
    ElimPassOn(&e, v, true);
    for (const ExprNode* x : e)
        if (!HoldsAnyVar(x, v)) {
            FreeAll(&e);
            return kCasElimInconsistent;
        }
    const Trees order = OrderVars(e, v);
    Trees passed;
    for (const ExprNode* x : e) passed.push_back(CasCopyTree(x));
    Sets sets;
    const int code = Triangulate(e, order, &sets);
    if (code != 0) {
        for (Trees& s : sets.members) FreeAll(&s);
        FreeAll(&passed);
        return code;
    }
    Trees sols = BackSubstitute(sets, order, nonRealOnly);
    for (Trees& s : sets.members) FreeAll(&s);
    // A free variable: the variables once more in the reversed order.
    bool free = false;
    for (const ExprNode* s : sols) free = free || HasFree(s);
    if (free && v.size() > 1) {
        Trees reversed(order.rbegin(), order.rend());
        Sets second;
        if (Triangulate(passed, reversed, &second) == 0) {
            bool ignored = false;
            Trees more = BackSubstitute(second, reversed, &ignored);
            for (auto it = more.rbegin(); it != more.rend(); ++it) sols.push_back(*it);
        }
        passed.clear();
        for (Trees& s : second.members) FreeAll(&s);
    }
    FreeAll(&passed);
    *solsOut = sols;
    return 0;
}

}  // namespace

ExprNode* CasSolvePolyListFor(ExprNode* polys, const ExprNode* var, int* status, bool check) {
    *status = 0;
    Trees items = Elements(polys);
    auto freeOf = [&] { return ListOf({Equation(var, CasCopyTree(var))}); };
    // Constants without names that are not zero make the set inconsistent;
    // the others are grouped by their degree in var.
    std::map<int, Trees> groups;
    Trees rest;
    for (ExprNode* p : items) {
        if (!CasOccurs(var, p)) {
            if (!CasContainsKind(p, kExprName) && !NumericZero(p)) *status = kCasElimInconsistent;
            rest.push_back(p);
            continue;
        }
        groups[CasDegreeIn(p, var)].push_back(p);
    }
    items.clear();
    // One pass from the highest degree down: the first two members q, r of
    // a group give lc(q)*r - lc(r)*q, of lower degree, in place of r (q the
    // one without names when only r has none). A multiple goes; a non-zero
    // exact constant means the two have no common root. A constant with
    // decimals (their rounding) or names leaves both as they are.
    for (auto g = groups.rbegin(); g != groups.rend() && *status == 0; ++g) {
        Trees& members = g->second;
        if (members.size() < 2) continue;
        if (g->first <= 0) continue;
        if (HoldsOtherName(members[0], var) && !HoldsOtherName(members[1], var))
            std::swap(members[0], members[1]);
        ExprNode* reduced = LeadCancelled(members[0], members[1], var, nullptr);
        if (!reduced) continue;
        reduced = CasEvaluate(CasZeroTinyFloats(reduced));
        if (NumericZero(reduced)) {
            CasFreeTree(reduced);
            CasFreeTree(members[1]);
            members.erase(members.begin() + 1);
            continue;
        }
        if (!CasOccurs(var, reduced)) {
            if (!CasContainsKind(reduced, kExprName) && !CasContainsKind(reduced, kExprReal))
                *status = kCasElimInconsistent;
            CasFreeTree(reduced);
            continue;
        }
        const int d = CasDegreeIn(reduced, var);
        if (d >= g->first) {
            CasFreeTree(reduced);
            continue;
        }
        CasFreeTree(members[1]);
        members.erase(members.begin() + 1);
        groups[d].push_back(reduced);
    }
    // Positive degrees in ascending order, then what is no polynomial in var.
    for (auto& g : groups)
        if (g.first > 0)
            for (ExprNode* p : g.second) items.push_back(p);
    for (auto& g : groups)
        if (g.first <= 0)
            for (ExprNode* p : g.second) items.push_back(p);
    if (*status != 0) {
        FreeAll(&items);
        FreeAll(&rest);
        return NewList();
    }
    FreeAll(&rest);
    // The first polynomial of the lowest degree is solved; every other one
    // (with the check) filters its solutions.
    if (items.empty()) return freeOf();
    const std::size_t pick = 0;
    Trees sols = SolveFor(CasCopyTree(items[pick]), var);
    ExprNode* out = NewList();
    for (ExprNode* eq : sols) {
        bool keep = true;
        if (check) {
            ExprNode* one = NewList();
            CasAppendArg(one, CasCopyTree(eq));
            for (std::size_t i = 0; i < items.size() && keep; ++i) {
                if (i == pick) continue;
                ExprNode* v = nullptr;
                if (CasWithErrorLevel([&] { v = Substituted(items[i], one); }) != 0) {
                    keep = false;
                    continue;
                }
                keep = CasOccurs(var, v) || VanishesAt(items[i], one);
                CasFreeTree(v);
            }
            CasFreeTree(one);
        }
        if (keep)
            CasAppendArg(out, eq);
        else
            CasFreeTree(eq);
    }
    FreeAll(&items);
    return out;
}

ExprNode* CasElimPass(ExprNode* eqs, const ExprNode* vars) {
    Trees v;
    CasForSomeArg(vars, [&](const ExprNode* x) {
        v.push_back(CasCopyTree(x));
        return false;
    });
    Trees e = Elements(eqs);
    ElimPassOn(&e, v, true);
    FreeAll(&v);
    return ListOf(e);
}

ExprNode* CasElimSolve(ExprNode* eqs, ExprNode* vars, int* status) {
    *status = kCasElimSolved;
    Trees v;
    CasForSomeArg(vars, [&](const ExprNode* x) {
        v.push_back(CasCopyTree(x));
        return false;
    });
    // An equation without any of the variables that holds (0 = 0) says
    // nothing about them; one that does not hold leaves no solution below.
    auto holds = [&](const ExprNode* x) { return !HoldsAnyVar(x, v) && CasIsZero(x); };
    if (CasForSomeArg(eqs, holds)) {
        ExprNode* kept = NewList();
        for (ExprNode* x : CasTakeArgs(eqs)) {
            if (holds(x))
                CasFreeTree(x);
            else
                CasAppendArg(kept, x);
        }
        eqs = kept;
    }
    const int count = eqs->argc;
    auto giveBack = [&](int code) {
        *status = code;
        FreeAll(&v);
        CasFreeTree(vars);
        return eqs;
    };
    if (count < static_cast<int>(v.size())) return giveBack(kCasElimTooFew);
    bool bare = false;
    CasForSomeArg(eqs, [&](const ExprNode* e) {
        bare = !HoldsAnyVar(e, v);
        return bare;
    });
    if (bare) return giveBack(kCasElimInconsistent);
    Trees e;
    CasForSomeArg(eqs, [&](const ExprNode* x) {
        e.push_back(CasCopyTree(x));
        return false;
    });
    Trees direct = SubstSolve(e, v);
    if (!direct.empty()) {
        FreeAll(&e);
        ExprNode* out = NewList();
        for (ExprNode* s : direct) CasAppendArg(out, CasSortSolution(s));
        FreeAll(&v);
        CasFreeTree(vars);
        CasFreeTree(eqs);
        return out;
    }
    Trees sols;
    bool nonRealOnly = false;
    const int code = Eliminate(e, v, &sols, &nonRealOnly);
    if (code != 0) return giveBack(code);
    ExprNode* out = NewList();
    for (ExprNode* s : sols) CasAppendArg(out, CasSortSolution(s));
    if (out->argc == 0 && nonRealOnly) CasAppendArg(out, CasError(kCasNoSolution));
    FreeAll(&v);
    CasFreeTree(vars);
    CasFreeTree(eqs);
    return out;
}

ExprNode* CasSolveSystem(ExprNode* eqs, ExprNode* vars) {
    if (vars->kind == kExprName) {
        ExprNode* list = NewList();
        CasAppendArg(list, vars);
        vars = list;
    }
    eqs = CasEvaluate(CasEquationToDiff(eqs));
    ExprNode* order = CasCopyTree(vars);
    int status = 0;
    ExprNode* sols = nullptr;
    if (CasIsLinearSystem(vars, eqs)) {
        ExprNode* flat = CasSolveLinearSystem(CasCopyTree(eqs), CasCopyTree(vars), &status);
        if (status == kCasLinearSolved || status == kCasLinearFreeVariable) {
            if (status == kCasLinearFreeVariable) CasMoreSolutions() = 1;
            sols = NewList();
            CasAppendArg(sols, CasSortSolution(flat));
        } else {
            CasFreeTree(flat);
            if (status == kCasLinearTooFewEquations) {
                CasFreeTree(eqs);
                CasFreeTree(vars);
                CasFreeTree(order);
                return nullptr;
            }
            if (status != kCasLinearNotLinear) sols = NewList();
        }
    }
    if (!sols) {
        sols = CasElimSolve(eqs, vars, &status);
        eqs = vars = nullptr;
        if (status == kCasElimTooFew) {
            CasFreeTree(sols);
            CasFreeTree(order);
            return nullptr;
        }
        if (status == kCasElimInconsistent) {
            CasFreeTree(sols);
            sols = NewList();
        }
    } else {
        CasFreeTree(eqs);
        CasFreeTree(vars);
    }
    // Error 18 inside, or no solution at all.
    bool none = sols->argc == 0;
    CasForSomeArg(sols, [&](const ExprNode* s) {
        none = none || s->kind == kExprError;
        if (s->kind == kExprList && HasFree(s)) CasMoreSolutions() = 1;
        return false;
    });
    if (none) {
        CasFreeTree(sols);
        CasFreeTree(order);
        return CasError(kCasNoSolution);
    }
    ExprNode* out = NewList();
    for (ExprNode* s : CasTakeArgs(sols)) CasAppendArg(out, InVarOrder(s, order));
    CasFreeTree(order);
    return CasSolutionListFinish(out);
}

}  // namespace tl
