#include "algebra/matrix/cas_range_appoint.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_extremum_blocks.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_tree_utils.h"

namespace tl {

namespace {

// More integers than this in one family end the call.
constexpr int kMaxFamilySpan = 98;

bool IsString(const ExprNode* x) {
    return x->kind == kExprString || x->kind == kExprText;
}

bool BadFirstArgument(const ExprNode* x) {
    return IsString(x) || x->kind == kExprNotEqual || x->kind == kExprMatrix ||
           (x->kind == kExprList && CasHasStringArg(x)) || CasIsInequalityKind(x->kind) ||
           CasIsLogicKind(x);
}

bool BadElement(const ExprNode* x) {
    return IsString(x) || x->kind == kExprNotEqual || CasIsInequalityKind(x->kind) ||
           CasIsLogicKind(x) || CasContainsBoolean(x);
}

bool Numeric(const ExprNode* x) {
    return (x->flags & kExprFlagNumeric) != 0;
}

ExprNode* CExpand(ExprNode* x) {
    return CasEvaluate(CasNewNode1(kExprCExpand, x));
}

// A bound made ready: null when it is no real numeric constant.
ExprNode* ReadyBound(const ExprNode* b) {
    if (!CasIsNumericConst(b) || CasHasSpecialFn(b)) return nullptr;
    ExprNode* v = CasCopyTree(b);
    if (!CasMayBeComplex(v)) return v;
    v = CExpand(v);
    if (CasMayBeComplex(v) || !Numeric(v)) {
        CasFreeTree(v);
        return nullptr;
    }
    return v;
}

ExprNode* Intg(ExprNode* x) {
    return CasEvaluate(CasNewNode1(kExprIntg, x));
}

ExprNode* Negate(ExprNode* x) {
    return CasMul(CasInteger(-1), x);
}

// The value of a one-element solution list {name = value}; null otherwise.
const ExprNode* SolutionValue(const ExprNode* s) {
    if (!s || s->kind != kExprList || s->argc != 1 || !CasHasArgs(s)) return nullptr;
    const ExprNode* eq = s->args.first;
    if (eq->kind != kExprEqual || eq->argc != 2 || eq->args.first->kind != kExprName) return nullptr;
    return eq->args.rest->node;
}

// Equal values: exactly, else by their decimal approximations.
bool SameValue(const ExprNode* a, const ExprNode* b) {
    const int order = CasCompare(a, b);
    if (order != kCasUndecided) return order == kCasOrderEqual;
    ExprNode* x = CasApproximate(CasCopyTree(a));
    ExprNode* y = CasApproximate(CasCopyTree(b));
    const bool same = CasNumberCompare(x, y) == 0;
    CasFreeTree(x);
    CasFreeTree(y);
    return same;
}

struct Work {
    std::vector<ExprNode*> numbers;  // owned
    std::vector<ExprNode*> kept;     // owned, whole elements
    ~Work() {
        for (ExprNode* n : numbers) CasFreeTree(n);
        for (ExprNode* n : kept) CasFreeTree(n);
    }
};

// The members of the family x (borrowed, holding constn) in [lo, hi]: 1 when
// they joined the numbers, 0 when x is to be kept unchanged; otherwise
// *result is set to the node that ends the call.
int FamilyMembers(const ExprNode* x, const ExprNode* lo, const ExprNode* hi, Work& w,
                  ExprNode** result) {
    ExprNode* n = CasFamilyWorkName();
    ExprNode* family = CasCopyTree(x);
    CasReplaceFirstConstn(&family, n);
    if (CasContainsKind(family, kExprConstN) || CasDegreeIn(family, n) != 1) {
        CasFreeTree(family);
        CasFreeTree(n);
        return 0;
    }
    ExprNode* atLo = CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(lo)), n);
    if (atLo->kind == kExprError) {
        CasFreeTree(family);
        CasFreeTree(n);
        *result = atLo;
        return -1;
    }
    ExprNode* atHi = CasSolveExprForVar(CasSub(CasCopyTree(family), CasCopyTree(hi)), n);
    if (atHi->kind == kExprError) {
        CasFreeTree(atLo);
        CasFreeTree(family);
        CasFreeTree(n);
        *result = atHi;
        return -1;
    }
    ExprNode* ints = CasRangeIntegers(atLo, atHi);
    CasFreeTree(atLo);
    CasFreeTree(atHi);
    int done = 1;
    if (!ints) {
        *result = CasError(kCasInsufficientMemory);
        done = -1;
    } else if (ints->kind != kExprList) {
        done = 0;
    } else {
        std::vector<ExprNode*> members = CasListArgs(ints);
        for (ExprNode* k : members) w.numbers.push_back(CasFamilyAt(family, n, k));
    }
    CasFreeTree(ints);
    CasFreeTree(family);
    CasFreeTree(n);
    return done;
}

// Sorted and merged: equal neighbours keep one, the exact one before a real.
std::vector<ExprNode*> SortMerge(std::vector<ExprNode*>& numbers) {
    std::vector<ExprNode*> sorted;
    if (numbers.empty()) return sorted;
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (ExprNode* x : numbers) CasAppendArg(list, x);
    numbers.clear();
    ExprNode* keys = CasSortKeys(list);
    if (keys->kind != kExprList) {  // the list is gone: nothing to keep
        CasFreeTree(keys);
        return sorted;
    }
    list = CasCoSortAscending(list, keys);
    std::vector<ExprNode*> args;
    for (ExprNode* x : CasListArgs(list)) args.push_back(CasCopyTree(x));
    CasFreeTree(list);
    for (ExprNode* x : args) {
        if (sorted.empty() || !SameValue(sorted.back(), x)) {
            sorted.push_back(x);
        } else if (sorted.back()->kind == kExprReal && !CasContainsKind(x, kExprReal)) {
            CasFreeTree(sorted.back());
            sorted.back() = x;
        } else {
            CasFreeTree(x);
        }
    }
    return sorted;
}

ExprNode* Filter(ExprNode* node, std::vector<ExprNode*>& elements, const ExprNode* name,
                 ExprNode* lo, ExprNode* hi) {
    if (CasCompare(lo, hi) == kCasOrderGreater) std::swap(lo, hi);
    Work w;
    ExprNode* ended = nullptr;
    for (ExprNode* e : elements) {
        const ExprNode* x = name ? e->args.rest->node : e;
        if (name && !CasTreeEqual(e->args.first, name)) {
            w.kept.push_back(CasCopyTree(e));
            continue;
        }
        if (CasContainsKind(x, kExprInfinity)) continue;
        if (!Numeric(x) || CasContainsKind(x, kExprConst)) {
            w.kept.push_back(CasCopyTree(e));
            continue;
        }
        ExprNode* v = CasCopyTree(x);
        if (CasMayBeComplex(v)) {
            v = CExpand(v);
            if (!Numeric(v)) {
                CasFreeTree(v);
                w.kept.push_back(CasCopyTree(e));
                continue;
            }
            if (CasMayBeComplex(v)) {
                CasFreeTree(v);
                continue;
            }
        }
        if (CasContainsKind(v, kExprConstN)) {
            const int got = FamilyMembers(v, lo, hi, w, &ended);
            CasFreeTree(v);
            if (got < 0) break;
            if (got == 0) w.kept.push_back(CasCopyTree(e));
            continue;
        }
        const int below = CasCompare(v, lo);
        const int above = CasCompare(v, hi);
        if (below == kCasOrderLess || above == kCasOrderGreater) {
            CasFreeTree(v);
        } else if (below == kCasUndecided || above == kCasUndecided) {
            CasFreeTree(v);
            w.kept.push_back(CasCopyTree(e));
        } else {
            w.numbers.push_back(v);
        }
    }
    if (ended) {
        CasFreeTree(node);
        CasFreeTree(lo);
        CasFreeTree(hi);
        return ended;
    }
    std::vector<ExprNode*> sorted = SortMerge(w.numbers);
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (ExprNode* x : sorted)
        CasAppendArg(out, name ? CasNewNode2(kExprEqual, CasCopyTree(name), x) : x);
    for (ExprNode* k : w.kept) CasAppendArg(out, k);
    w.kept.clear();
    CasFreeTree(node);
    CasFreeTree(lo);
    CasFreeTree(hi);
    if (!CasHasArgs(out)) return CasAttachError(out, kCasNoSolution);
    return CasEvaluate(out);
}

}  // namespace

ExprNode* CasRangeIntegers(const ExprNode* lower, const ExprNode* upper) {
    const ExprNode* a0 = SolutionValue(lower);
    const ExprNode* b0 = SolutionValue(upper);
    if (!a0 || !b0) return CasNewLeaf(kExprList, 0);
    ExprNode* a = CasEvaluate(CasRealsToExact(CasCopyTree(a0)));
    ExprNode* b = CasEvaluate(CasRealsToExact(CasCopyTree(b0)));
    const int order = CasCompare(a, b);
    ExprNode* out = nullptr;
    if (order == kCasUndecided) {
        out = CasInteger(0);
    } else if (order == kCasOrderEqual) {
        ExprNode* whole = Intg(CasCopyTree(a));
        out = CasNewLeaf(kExprList, 0);
        if (CasCompare(whole, a) == kCasOrderEqual) CasAppendArg(out, CasCopyTree(a));
        CasFreeTree(whole);
    } else {
        if (order == kCasOrderGreater) std::swap(a, b);
        ExprNode* first = Negate(Intg(Negate(CasCopyTree(a))));
        ExprNode* last = Intg(CasCopyTree(b));
        ExprNode* span = CasSub(CasCopyTree(last), CasCopyTree(first));
        if (CasCompare(first, last) == kCasOrderGreater) {
            out = CasNewLeaf(kExprList, 0);
        } else if (span->kind == kExprInteger && CasIsIntegerValued(first) &&
                   CasIntegerSignCompare(span, kMaxFamilySpan) <= 0) {
            out = CasNewLeaf(kExprList, 0);
            ExprNode* k = CasCopyTree(first);
            for (;;) {
                CasAppendArg(out, CasCopyTree(k));
                if (CasCompare(k, last) != kCasOrderLess) break;
                k = CasAdd(k, CasInteger(1));
            }
            CasFreeTree(k);
        }
        CasFreeTree(first);
        CasFreeTree(last);
        CasFreeTree(span);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return out;
}

ExprNode* CasFnRangeAppoint(ExprNode* node) {
    if (node->argc != 3) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* values = CasNthArg(node, 0);
    const ExprNode* lo0 = CasNthArg(node, 1);
    const ExprNode* hi0 = CasNthArg(node, 2);
    if (BadFirstArgument(values) || !Numeric(lo0) || !Numeric(hi0))
        return CasFreeAndError(node, kCasWrongArgumentType);
    std::vector<ExprNode*> elements;
    if (values->kind == kExprList)
        elements = CasListArgs(values);
    else
        elements.push_back(values);
    int equations = 0;
    for (ExprNode* e : elements) {
        if (BadElement(e)) return CasFreeAndError(node, kCasWrongArgumentType);
        if (e->kind == kExprEqual) ++equations;
    }
    if (equations != 0 && equations != static_cast<int>(elements.size()))
        return CasFreeAndError(node, kCasWrongArgumentType);
    // Equations are solutions of one variable when every left side is the
    // same name.
    const ExprNode* name = nullptr;
    bool solutions = equations != 0;
    for (ExprNode* e : elements) {
        if (!solutions) break;
        const ExprNode* left = e->args.first;
        if (left->kind != kExprName || (name && !CasTreeEqual(left, name))) solutions = false;
        name = left;
    }
    ExprNode* lo = ReadyBound(lo0);
    ExprNode* hi = lo ? ReadyBound(hi0) : nullptr;
    if (!lo || !hi || CasCompare(lo, hi) == kCasUndecided) {
        CasFreeTree(lo);
        CasFreeTree(hi);
        return CasFreeAndError(node, kCasWrongArgumentType);
    }
    if (elements.empty() || (equations != 0 && !solutions)) {
        CasFreeTree(lo);
        CasFreeTree(hi);
        ExprNode* first = CasCopyTree(values);
        CasFreeTree(node);
        return elements.empty() ? CasAttachError(first, kCasNoSolution) : first;
    }
    ExprNode* nameCopy = solutions ? CasCopyTree(name) : nullptr;
    ExprNode* out = Filter(node, elements, nameCopy, lo, hi);
    CasFreeTree(nameCopy);
    return out;
}

}  // namespace tl
