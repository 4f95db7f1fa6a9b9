#include "algebra/matrix/cas_extremum.h"

#include <algorithm>
#include <vector>

#include "algebra/calculus/cas_diff.h"
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_extremum_blocks.h"
#include "algebra/matrix/cas_extremum_numeric.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_constn.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "algebra/solve/cas_truth.h"
#include "algebra/text/cas_number_services.h"

namespace tl {

namespace {

constexpr int kPrecisionFallback = 4;
constexpr int kMaxPrecision = 9;

std::vector<ExprNode*> Args(const ExprNode* node) {
    std::vector<ExprNode*> out;
    CasForSomeArg(node, [&](const ExprNode* a) {
        out.push_back(const_cast<ExprNode*>(a));
        return false;
    });
    return out;
}

bool Holds(const ExprNode* tree, const ExprNode* var) {
    return CasOccurs(var, tree) != 0;
}

bool IsEmptySolution(const ExprNode* s) {
    return (s->kind == kExprList && !CasHasArgs(s)) || CasErrorHasCode(s, kCasNoSolution);
}

// The order of a against b: signed infinities by their direction, then the
// values, then the relations judged; kCasUndecided when none decides.
int Order(const ExprNode* a, const ExprNode* b) {
    int order = CasCompareValues(a, b);
    if (order == kCasUndecided) order = CasCompare(a, b);
    if (order == kCasUndecided) order = CasCompareRelation(a, b);
    return order;
}

bool Better(int order, int isMin) {
    return order == (isMin ? kCasOrderLess : kCasOrderGreater);
}

ExprNode* Simplified(ExprNode* e) {
    if (CasContainsKind2(e, kExprArcTan, kExprArTanh)) return e;
    return CasSimplifyExpr(e);
}

// constn(k) parameters renumbered in place through `map` (old, new pairs).
void Renumber(ExprNode** slot, const std::vector<std::pair<int, int>>& map) {
    ExprNode* t = *slot;
    if (t->kind == kExprConstN && CasHasArgs(t) && t->args.first->kind == kExprInteger) {
        const int old = CasIntegerSignCompare(t->args.first, 0) >= 0
                            ? static_cast<int>(CasBigToInt32(t->args.first->integer))
                            : 0;
        for (const auto& [from, to] : map)
            if (from == old) {
                ExprNode* k = CasNewNode1(kExprConstN, CasInteger(static_cast<std::int16_t>(to)));
                k->flags |= kExprFlagEvaluated;
                CasFreeTree(t);
                *slot = k;
                return;
            }
        return;
    }
    CasVisitArgSlots(t, [&](ExprNode** s) {
        Renumber(s, map);
        return false;
    });
}

void ConstnIndices(const ExprNode* t, std::vector<int>& out) {
    if (t->kind == kExprConstN && CasHasArgs(t) && t->args.first->kind == kExprInteger) {
        const int k = static_cast<int>(CasBigToInt32(t->args.first->integer));
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
        return;
    }
    CasForSomeArg(t, [&](const ExprNode* a) {
        ConstnIndices(a, out);
        return false;
    });
}

enum class Step { kNext, kDone, kNumeric };

class Analysis {
public:
    Analysis(ExprNode* node, int isMin, int savedCounter)
        : isMin_(isMin), saved_(savedCounter), complex_(CasComplexCalc()) {
        expr_ = CasCopyTree(CasNthArg(node, 0));
        var_ = CasCopyTree(CasNthArg(node, 1));
        lower_ = CasCopyTree(CasNthArg(node, 2));
        upper_ = CasCopyTree(CasNthArg(node, 3));
    }
    ~Analysis() {
        for (ExprNode* t : {expr_, var_, lower_, upper_, result_}) CasFreeTree(t);
        for (ExprNode* t : edges_) CasFreeTree(t);
        for (ExprNode* t : zeros_) CasFreeTree(t);
    }
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    ExprNode* Run();
    ExprNode* Numeric(const ExprNode* lower, const ExprNode* upper, int precision) const;
    ExprNode* NumericWhole(int precision) const { return Numeric(lower_, upper_, precision); }

private:
    ExprNode* NotFound() const {
        ExprNode* list = CasNewLeaf(kExprList, 0);
        CasAppendArg(list, CasCopyTree(expr_));
        return list;
    }
    ExprNode* Take() {
        ExprNode* r = result_;
        result_ = nullptr;
        return r;
    }
    Step Done(ExprNode* r) {
        result_ = r;
        return Step::kDone;
    }
    // A failed solve ends the call with its own error, or Can't Solve.
    Step Failed(ExprNode* err = nullptr) {
        if (!err || CasErrorCodeOf(err) == 0) {
            CasFreeTree(err);
            err = CasError(kCasCantSolve);
        }
        return Done(err);
    }
    ExprNode* Solutions(ExprNode* e) const {
        return CasExtremumFilterSolutions(CasSolveExprForVar(e, var_), var_);
    }
    ExprNode* Pair(ExprNode* value, std::vector<ExprNode*> points) const;
    ExprNode* Equation(ExprNode* p) const { return CasNewNode2(kExprEqual, CasCopyTree(var_), p); }

    Step Constant();
    Step AbsoluteValue();
    Step Poles();
    Step DomainEdges();
    Step Derivative();
    Step NoCriticalPoint();
    Step Choose();
    Step GiveUpOnZeros();
    // Clips the kept point or members into out: Next, or Done / Numeric.
    Step Clip(ExprNode* point, bool open, std::vector<ExprNode*>& out, bool undecidedIsNumeric);

    ExprNode* expr_;
    ExprNode* var_;
    ExprNode* lower_;
    ExprNode* upper_;
    ExprNode* result_ = nullptr;
    std::vector<ExprNode*> edges_;
    std::vector<ExprNode*> zeros_;
    bool poleInside_ = false;
    bool undecidedClip_ = false;
    int isMin_;
    int saved_;
    int complex_;
};

ExprNode* Analysis::Numeric(const ExprNode* lower, const ExprNode* upper, int precision) const {
    CasSetConstnCounter(saved_);
    CasExtremumRequest request;
    request.expr = expr_;
    request.var = var_;
    request.lower = lower;
    request.upper = upper;
    request.precision = precision;
    request.isMin = isMin_;
    return CasExtremumNumeric(request);
}

// {MinValue = v, x = p1, ...}: the points as values sorted ascending,
// families, then names; values that are members of the first family
// dropped; the families' constn renumbered from the counter on entry.
ExprNode* Analysis::Pair(ExprNode* value, std::vector<ExprNode*> points) const {
    std::vector<ExprNode*> names, families, values;
    for (ExprNode* p : points) {
        std::vector<ExprNode*>& group = p->kind == kExprName                ? names
                                        : CasContainsKind(p, kExprConstN) ? families
                                                                           : values;
        bool seen = false;
        for (ExprNode* q : group) seen = seen || CasTreeEqual(p, q);
        if (seen)
            CasFreeTree(p);
        else
            group.push_back(p);
    }
    bool membershipFailed = false;
    if (!values.empty() && !families.empty() && CasConstnAllSame(families[0])) {
        std::vector<ExprNode*> kept;
        for (ExprNode* v : values) {
            ExprNode* d = CasSub(CasCopyTree(families[0]), CasCopyTree(v));
            while (CasReplaceFirstConstn(&d, var_)) {
            }
            ExprNode* s = CasSolveExprForVar(CasEvaluate(d), var_);
            bool member = false;
            if (s->kind == kExprError && !CasErrorHasCode(s, kCasNoSolution)) {
                membershipFailed = true;
            } else if (s->kind == kExprList) {
                for (ExprNode* e : Args(s))
                    if (e->kind == kExprEqual && e->argc == 2 &&
                        CasIsIntegerValued(e->args.rest->node))
                        member = true;
            }
            CasFreeTree(s);
            if (member)
                CasFreeTree(v);
            else
                kept.push_back(v);
        }
        values = kept;
    }
    bool named = false;
    for (ExprNode* v : values) named = named || CasHoldsName(v);
    if (values.size() > 1 && !named) {
        ExprNode* list = CasNewLeaf(kExprList, 0);
        for (ExprNode* v : values) CasAppendArg(list, v);
        list = CasEvaluate(CasNewNode1(kExprSortA, list));
        values.clear();
        if (list->kind == kExprList)
            for (ExprNode* v : Args(list)) values.push_back(CasCopyTree(v));
        CasFreeTree(list);
    }
    // New numbers for the families' parameters, from the counter on entry.
    std::vector<int> old;
    for (ExprNode* f : families) ConstnIndices(f, old);
    auto key = [this](int k) { return k < saved_ ? k + kCasMaxConstIndex : k; };
    std::sort(old.begin(), old.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<std::pair<int, int>> map;
    for (std::size_t i = 0; i < old.size(); ++i) {
        int to = saved_ + static_cast<int>(i);
        if (to > kCasMaxConstIndex) to -= kCasMaxConstIndex;
        map.emplace_back(old[i], to);
    }
    for (ExprNode*& f : families) Renumber(&f, map);
    CasSetConstnCounter(saved_ + static_cast<int>(old.size()));

    ExprNode* out = CasNewLeaf(kExprList, 0);
    CasAppendArg(out, CasNewNode2(kExprEqual, CasExtremumValueName(isMin_), Simplified(value)));
    for (ExprNode* v : values) CasAppendArg(out, Equation(v));
    for (ExprNode* f : families) CasAppendArg(out, Equation(f));
    for (ExprNode* n : names) CasAppendArg(out, Equation(n));
    if (membershipFailed) {
        CasFreeTree(out);
        return CasError(kCasCantSolve);
    }
    return out;
}

Step Analysis::Constant() {
    if (Holds(expr_, var_)) return Step::kNext;
    return Done(Pair(CasCopyTree(expr_), {CasCopyTree(var_)}));
}

Step Analysis::Clip(ExprNode* point, bool open, std::vector<ExprNode*>& out,
                    bool undecidedIsNumeric) {
    int status = kCasClipDecided;
    ExprNode* kept = open ? CasExtremumClipOpen(point, lower_, upper_, &status)
                          : CasExtremumClipClosed(point, lower_, upper_, &status);
    if (status == kCasClipSolveError) return Failed();
    if (status == kCasClipUndecided) {
        undecidedClip_ = true;
        return undecidedIsNumeric ? Step::kNumeric : Step::kNext;
    }
    if (!kept) return Step::kNext;
    if (kept->kind == kExprList) {
        for (ExprNode* m : Args(kept)) out.push_back(CasCopyTree(m));
        CasFreeTree(kept);
    } else {
        out.push_back(kept);
    }
    return Step::kNext;
}

// fMin of c |g1| |g2| ... with c > 0 (fMax with c < 0) is 0 at the zeros of
// g1 g2 ... in the interval.
Step Analysis::AbsoluteValue() {
    std::vector<ExprNode*> factors;
    if (expr_->kind == kExprAbs)
        factors.push_back(expr_);
    else if (expr_->kind == kExprTimes)
        factors = Args(expr_);
    ExprNode* g = CasInteger(1);
    ExprNode* c = CasInteger(1);
    bool anyAbs = false, shape = !factors.empty();
    for (ExprNode* f : factors) {
        if (f->kind == kExprAbs && CasHasArgs(f)) {
            anyAbs = true;
            g = CasMul(g, CasCopyTree(f->args.first));
        } else if (!CasHoldsName(f)) {
            c = CasMul(c, CasCopyTree(f));
        } else {
            shape = false;
        }
    }
    const int sign = CasSign(c);
    CasFreeTree(c);
    if (!shape || !anyAbs || sign != (isMin_ ? kCasSignPositive : kCasSignNegative)) {
        CasFreeTree(g);
        return Step::kNext;
    }
    ExprNode* solved = Solutions(g);
    if (IsEmptySolution(solved)) {
        CasFreeTree(solved);
        return Step::kNext;
    }
    int status = 0;
    ExprNode* values = CasExtremumSolutionValues(solved, var_, &status);
    if (status != 0) {
        CasFreeTree(values);
        return Step::kNumeric;
    }
    std::vector<ExprNode*> zeros;
    for (ExprNode* z : Args(values)) {
        const Step s = Clip(CasCopyTree(z), false, zeros, false);
        if (s == Step::kDone || undecidedClip_) {
            CasFreeTree(values);
            for (ExprNode* t : zeros) CasFreeTree(t);
            undecidedClip_ = false;
            return s == Step::kDone ? s : Step::kNext;
        }
    }
    CasFreeTree(values);
    if (zeros.empty()) return Step::kNext;
    return Done(Pair(CasInteger(0), zeros));
}

Step Analysis::Poles() {
    if (CasContainsKind(expr_, kExprPiecewise)) return Step::kNumeric;
    ExprNode* t = CasTanToSinCos(CasCopyTree(expr_));
    ExprNode* solved = Solutions(CasDiv(CasInteger(1), t));
    if (IsEmptySolution(solved)) {
        CasFreeTree(solved);
        return Step::kNext;
    }
    int status = 0;
    ExprNode* poles = CasExtremumSolutionValues(solved, var_, &status);
    if (status != 0) {
        CasFreeTree(poles);
        return Step::kNumeric;
    }
    std::vector<ExprNode*> extreme;
    bool failed = false;
    for (ExprNode* p : Args(poles)) {
        ExprNode* pole = CasCopyTree(p);
        const int cls = CasExtremumPoleCheck(expr_, var_, &pole, lower_, upper_, isMin_);
        if (cls == kCasPoleSolveError) failed = true;
        if (cls == kCasPoleInside) poleInside_ = true;
        if (cls == kCasPoleExtreme && pole->kind == kExprList) {
            for (ExprNode* m : Args(pole)) extreme.push_back(CasCopyTree(m));
            CasFreeTree(pole);
        } else if (cls == kCasPoleExtreme) {
            extreme.push_back(pole);
        } else {
            CasFreeTree(pole);
        }
        if (failed) break;
    }
    CasFreeTree(poles);
    if (failed) {
        for (ExprNode* e : extreme) CasFreeTree(e);
        return Failed();
    }
    if (extreme.empty()) return Step::kNext;
    ExprNode* inf = isMin_ ? CasMinusInfinity() : CasPlusInfinity();
    return Done(Pair(inf, extreme));
}

Step Analysis::DomainEdges() {
    ExprNode* gathered = CasNewLeaf(kExprList, 0);
    int abort = 0;
    CasExtremumDomainEdges(expr_, var_, lower_, complex_, gathered, &abort);
    if (abort) {
        CasFreeTree(gathered);
        return Step::kNumeric;
    }
    Step step = Step::kNext;
    for (ExprNode* g : Args(gathered)) {
        ExprNode* solved = Solutions(CasCopyTree(g));
        if (IsEmptySolution(solved)) {
            CasFreeTree(solved);
            continue;
        }
        if (solved->kind != kExprList) step = Step::kNumeric;
        for (ExprNode* e : step == Step::kNext ? Args(solved) : std::vector<ExprNode*>{}) {
            if (e->kind != kExprEqual || !CasTreeEqual(e->args.first, var_)) {
                step = Step::kNumeric;
                break;
            }
            const ExprNode* v = e->args.rest->node;
            if (CasMayBeComplex(v)) continue;
            step = Clip(CasCopyTree(v), false, edges_, true);
            if (step != Step::kNext) break;
        }
        CasFreeTree(solved);
        if (step != Step::kNext) break;
    }
    CasFreeTree(gathered);
    return step;
}

// The values at both ends decide when nothing lies between them.
Step Analysis::NoCriticalPoint() {
    if (poleInside_) return Step::kNumeric;
    ExprNode* a = CasExtremumValueAt(expr_, var_, lower_, complex_, isMin_);
    ExprNode* b = CasExtremumValueAt(expr_, var_, upper_, complex_, isMin_);
    Step step = Step::kNumeric;
    if (a->kind != kExprError && b->kind != kExprError) {
        const int order = Order(a, b);
        if (order == kCasOrderEqual) {
            CasFreeTree(b);
            step = Done(Pair(a, {CasCopyTree(lower_), CasCopyTree(upper_)}));
            a = nullptr;
        } else if (order != kCasUndecided) {
            const bool lowerWins = Better(order, isMin_);
            ExprNode* v = lowerWins ? a : b;
            (lowerWins ? a : b) = nullptr;
            step = Done(Pair(v, {CasCopyTree(lowerWins ? lower_ : upper_)}));
        }
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return step;
}

// The numeric search on each piece between the domain edges; the best of
// their answers.
Step Analysis::GiveUpOnZeros() {
    for (ExprNode* e : edges_)
        if (CasContainsKind(e, kExprConstN)) return Done(Numeric(lower_, upper_, kPrecisionFallback));
    std::vector<const ExprNode*> cuts{lower_};
    for (ExprNode* e : edges_) cuts.push_back(e);
    cuts.push_back(upper_);
    ExprNode* best = nullptr;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        ExprNode* r = Numeric(cuts[i], cuts[i + 1], kPrecisionFallback);
        const bool pair = r->kind == kExprList && r->argc == 2 && CasNthArg(r, 0)->kind == kExprEqual;
        if (!pair) {
            CasFreeTree(r);
            continue;
        }
        if (best) {
            const ExprNode* vb = CasNthArg(best, 0)->args.rest->node;
            const ExprNode* vr = CasNthArg(r, 0)->args.rest->node;
            int order = CasCompare(vb, vr);
            if (order == kCasUndecided) {
                const int t = CasTreeCompare(vb, vr);
                order = t < 0 ? kCasOrderLess : t > 0 ? kCasOrderGreater : kCasOrderEqual;
            }
            if (Better(order, isMin_)) {
                CasFreeTree(r);
                continue;
            }
            CasFreeTree(best);
        }
        best = r;
    }
    return Done(best ? best : NotFound());
}

Step Analysis::Derivative() {
    ExprNode* d = CasDiffCore(CasNewNode2(kExprDiff, CasCopyTree(expr_), CasCopyTree(var_)));
    d = CasToSingleFraction(d);
    if (d->kind == kExprError || CasContainsKind(d, kExprDiff)) {
        CasFreeTree(d);
        return Step::kNumeric;
    }
    if (!Holds(d, var_)) {
        const int sign = CasSign(d);
        CasFreeTree(d);
        if (sign == kCasUndecided) return Step::kNumeric;
        if (sign == kCasSignZero) {
            ExprNode* v = CasExtremumValueAt(expr_, var_, upper_, complex_, isMin_);
            if (v->kind == kExprError) {
                CasFreeTree(v);
                return Done(NotFound());
            }
            return Done(Pair(v, {CasCopyTree(var_)}));
        }
        const bool atLower = (sign == kCasSignPositive) == (isMin_ != 0);
        const ExprNode* end = atLower ? lower_ : upper_;
        ExprNode* v = CasExtremumValueAt(expr_, var_, end, complex_, isMin_);
        if (v->kind == kExprError) {
            CasFreeTree(v);
            return Done(NotFound());
        }
        return Done(Pair(v, {CasCopyTree(end)}));
    }
    ExprNode* solved = Solutions(d);
    if (IsEmptySolution(solved)) {
        CasFreeTree(solved);
        return Step::kNext;
    }
    int status = 0;
    ExprNode* values = CasExtremumSolutionValues(solved, var_, &status);
    if (status != 0) {
        if (values) return Failed(values);
        return GiveUpOnZeros();
    }
    Step step = Step::kNext;
    for (ExprNode* z : Args(values)) {
        step = Clip(CasCopyTree(z), true, zeros_, true);
        if (step != Step::kNext) break;
    }
    CasFreeTree(values);
    return step;
}

Step Analysis::Choose() {
    std::vector<ExprNode*> candidates{CasCopyTree(lower_)};
    for (ExprNode* e : edges_) candidates.push_back(CasCopyTree(e));
    for (ExprNode* z : zeros_) candidates.push_back(CasCopyTree(z));
    candidates.push_back(CasCopyTree(upper_));
    ExprNode* best = nullptr;
    std::vector<ExprNode*> points;
    Step step = Step::kNext;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        ExprNode* point = candidates[i];
        candidates[i] = nullptr;
        ExprNode* value = nullptr;
        const int cv = CasExtremumCandidateValue(expr_, &point, var_, isMin_, 1, &value);
        if (cv != 0) {
            CasFreeTree(point);
            step = Step::kNumeric;
            break;
        }
        const bool usable = value && value->kind != kExprError && !CasMayBeComplex(value) &&
                            !(point->kind == kExprList && !CasHasArgs(point));
        if (i == 0 && !usable) best = isMin_ ? CasPlusInfinity() : CasMinusInfinity();
        if (!usable) {
            CasFreeTree(point);
            CasFreeTree(value);
            continue;
        }
        const int order = best ? Order(value, best) : kCasOrderLess;
        if (order == kCasUndecided) {
            CasFreeTree(point);
            CasFreeTree(value);
            step = Step::kNumeric;
            break;
        }
        if (!best || Better(order, isMin_)) {
            CasFreeTree(best);
            for (ExprNode* p : points) CasFreeTree(p);
            points.clear();
            best = value;
            points.push_back(point);
        } else if (order == kCasOrderEqual) {
            CasFreeTree(value);
            points.push_back(point);
        } else {
            CasFreeTree(value);
            CasFreeTree(point);
        }
    }
    for (ExprNode* c : candidates) CasFreeTree(c);
    const bool opposite = best && (isMin_ ? CasIsPlusInfinity(best) : CasIsMinusInfinity(best));
    if (step == Step::kNext && (points.empty() || opposite)) step = Step::kNumeric;
    if (step != Step::kNext) {
        CasFreeTree(best);
        for (ExprNode* p : points) CasFreeTree(p);
        return step;
    }
    return Done(Pair(best, points));
}

ExprNode* Analysis::Run() {
    Step step = Constant();
    if (step == Step::kNext) step = AbsoluteValue();
    if (step == Step::kNext) step = Poles();
    if (step == Step::kNext) step = DomainEdges();
    bool noZeros = false;
    if (step == Step::kNext) {
        step = Derivative();
        noZeros = step == Step::kNext && zeros_.empty();
    }
    if (step == Step::kNext && noZeros && edges_.empty()) step = NoCriticalPoint();
    if (step == Step::kNext) step = Choose();
    if (step == Step::kNumeric) return Numeric(lower_, upper_, kPrecisionFallback);
    return Take();
}

bool HoldsRelation(const ExprNode* t) {
    if (CasIsRelation(t)) return true;
    return CasForSomeArg(t, [](const ExprNode* a) { return HoldsRelation(a); });
}

bool BadBound(const ExprNode* b) {
    return CasIsRelation(b) || CasContainsKind(b, kExprName) || CasMayBeComplex(b) ||
           CasIsListOrMatrix(b);
}

// The counter and the complex switch as on entry, whatever way the call
// ends; a finished analysis sets the counter past its families.
class SavedState {
public:
    SavedState() : counter_(CasGetConstnCounter()), complex_(CasComplexCalc()) {}
    ~SavedState() {
        CasSetComplexCalc(complex_);
        if (!kept_) CasSetConstnCounter(counter_);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    int Counter() const { return counter_; }
    void KeepCounter() { kept_ = true; }

private:
    int counter_;
    int complex_;
    bool kept_ = false;
};

}  // namespace

ExprNode* CasExtremumCore(ExprNode* node, int isMin) {
    SavedState state;
    CasExtremumApplyWith(&node);
    for (ExprNode* a : Args(node))
        if (CasIsLogicKind(a) || CasContainsBoolean(a)) return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasRejectLogicArg(&node)) return node;
    if (!CasContainsKind(node, kExprPiecewise) && HoldsRelation(node))
        return CasFreeAndError(node, kCasWrongArgumentType);
    for (ExprNode* a : Args(node))
        if (CasIsListOrMatrix(a)) return CasFreeAndError(node, kCasWrongArgumentType);
    const int argc = node->argc;
    if (argc != 2 && argc != 4 && argc != 5) return CasFreeAndError(node, kCasArgumentCount);
    if (CasMayBeComplex(CasNthArg(node, 0)))
        return CasFreeAndError(node, CasComplexCalc() ? kCasWrongArgumentType : kCasNonReal);
    if (CasNthArg(node, 1)->kind != kExprName) return CasFreeAndError(node, kCasWrongArgumentType);
    if (argc == 2) {
        CasAppendArg(node, CasMinusInfinity());
        CasAppendArg(node, CasPlusInfinity());
    } else {
        const ExprNode* lo = CasNthArg(node, 2);
        const ExprNode* hi = CasNthArg(node, 3);
        if (BadBound(lo) || BadBound(hi) || Order(lo, hi) != kCasOrderLess)
            return CasFreeAndError(node, kCasWrongArgumentType);
    }
    int precision = 0;
    if (argc == 5) {
        CasArgToExact(node, 4);
        const ExprNode* n = CasNthArg(node, 4);
        if (n->kind != kExprInteger || CasIntegerSignCompare(n, 1) < 0 ||
            CasIntegerSignCompare(n, kMaxPrecision) > 0)
            return CasFreeAndError(node, kCasWrongArgumentType);
        precision = static_cast<int>(CasBigToInt32(n->integer));
    }
    Analysis analysis(node, isMin, state.Counter());
    CasFreeTree(node);
    ExprNode* out = nullptr;
    if (precision != 0)
        out = analysis.NumericWhole(precision);
    else
        out = analysis.Run();
    state.KeepCounter();
    return out;
}

ExprNode* CasFnFMinMax(ExprNode* node, int isMin) {
    return CasExtremumCore(node, isMin);
}

ExprNode* CasFnFMin(ExprNode* node) {
    return CasFnFMinMax(node, 1);
}

ExprNode* CasFnFMax(ExprNode* node) {
    return CasFnFMinMax(node, 0);
}

}  // namespace tl
