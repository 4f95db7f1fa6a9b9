// The graph services that size the graph arrays and find where a plot must
// not connect: poles (zeros of the denominator and of the singular factors)
// and jumps of integer parts.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_eval_support.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_token_table.h"
#include "base/scope_exit.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr int kKindInt = 181;
constexpr int kKindIntg = 182;
constexpr int kComplexModeOn = 2;  // setup flag 3
constexpr int kConstnExpandMode = 3;

ExprNode* ReadFunction(const std::uint8_t* function) {
    return CasReadStoredExpr(function, CasStoredLength(function));
}

void ResetAfterFailure() {
    CasResetAll();
    CasClearWorkState();
}

int NameCheck(const char* variable) {
    if (!variable || std::strlen(variable) > kExprNameBytes) return 39;
    char canonical[9];
    if (TxtIsSystemVarName(variable, canonical)) return 35;
    return 0;
}

// Takes the tree over: the caller's copy of it from the C allocator, the
// algebra memory's own freed.
ExprNode* CopyOut(ExprNode* tree, int* status) {
    std::uint16_t checked = 0;
    tree = CasCheckResult(tree, &checked);
    ExprNode* copy = nullptr;
    if (checked != 0)
        *status = checked;
    else
        copy = CasCopyTreeWith(tree, std::malloc, std::free, status);
    CasFreeTree(tree);
    return copy;
}

bool IsEquationOf(const ExprNode* node, const ExprNode* var) {
    return node && node->kind == kExprEqual && CasTreeEqual(CasFirstArgOf(node), var);
}

// The solutions of one factor = 0 that are equations of the name appended.
// Returns an error node met, else null.
ExprNode* GatherSolutions(ExprNode* factor, const ExprNode* var, ExprNode* list) {
    ExprNode* solutions = CasGetServices().solve.solveExprForVar(factor, var, 1);
    if (solutions && solutions->kind == kExprError) return solutions;
    if (solutions && solutions->kind == kExprList) {
        for (int i = 0; i < solutions->argc; ++i)
            if (IsEquationOf(CasNthArg(solutions, i), var))
                CasAppendArg(list, CasCopyTree(CasNthArg(solutions, i)));
    } else if (IsEquationOf(solutions, var)) {
        CasAppendArg(list, CasCopyTree(solutions));
    }
    CasFreeTree(solutions);
    return nullptr;
}

// The pole equations of f (left to the caller), an error node met, or null
// when there are none; nothing else of the search stays in algebra memory.
ExprNode* PoleSearch(const ExprNode* f, const ExprNode* var) {
    const CasSolveServices& solve = CasGetServices().solve;
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    solve.splitNumDen(solve.toSingleFraction(CasCopyTree(f)), &num, &den);
    CasFreeTree(num);
    ExprNode* product = CasInteger(1);
    for (auto collector :
         {solve.tangentPoleFactor, solve.piecewiseBoundaryFactor, solve.finCalcCaseFactor})
        if (ExprNode* factor = collector(f, var))
            product = CasNewNode2(kExprTimes, product, factor);
    ExprNode* d = CasEvaluate(CasNewNode2(kExprTimes, den, product));
    if (d->kind != kExprTimes) {
        ExprNode* solutions = solve.solveExprForVar(d, var, 1);
        if (!solutions || solutions->kind == kExprError) return solutions;
        // An unsolved form (the solver not there or giving up), no solution,
        // or one that is not an equation of the name: no poles.
        if (solutions->kind != kExprList || solutions->argc == 0 ||
            (solutions->argc == 1 && !IsEquationOf(CasNthArg(solutions, 0), var))) {
            CasFreeTree(solutions);
            return nullptr;
        }
        return solutions;
    }
    ExprNode* list = CasNewLeaf(kExprList, 0);
    ExprNode* error = nullptr;
    for (int i = 0; i < d->argc && !error; ++i)
        error = GatherSolutions(CasCopyTree(CasNthArg(d, i)), var, list);
    CasFreeTree(d);
    if (error) {
        CasFreeTree(list);
        return error;
    }
    return list;
}

void CollectIntegerParts(ExprNode* node, const ExprNode* var, ExprNode* list) {
    if (!node || CasIsLeafKind(node->kind)) return;
    if ((node->kind == kKindInt || node->kind == kKindIntg) && CasOccurs(var, node)) {
        CasAppendArg(list, CasCopyTree(node));
    }
    for (int i = 0; i < node->argc; ++i) CollectIntegerParts(CasNthArg(node, i), var, list);
}

// The pole's value as a real, or false when it has none.
bool InRange(ExprNode* pole, const BcdReal& lo, const BcdReal& hi) {
    if (!pole || pole->kind != kExprReal) return false;
    BcdReal value = pole->real;
    BcdReal low = lo;
    return BcdCompare(low, value) != 4 && BcdCompare(value, hi) != 4;
}

}  // namespace

int CasEvalGraphFunction(const std::uint8_t* function, const char* variable, int* count) {
    *count = 0;
    if (!function) return 4;
    int graphs = -1;
    const int failure = CasRunFrame({.resetModes = true}, [&]() -> int {
        ExprNode* tree = ReadFunction(function);
        if (const int bad = NameCheck(variable)) return bad;
        CasBindings bindings;
        if (const int bound = bindings.BindText(variable)) return bound;
        if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
        CasBeginAppCall();
        tree = CasEvaluate(tree);
        CasEndAppCall();
        bindings.Release();
        CasEndCall();
        if (CasIsMatrixOfLists(tree)) return 8;
        if (CasGetComplexMode() != kComplexModeOn && CasResultMayBeComplex(tree))
            tree = CasAttachError(tree, 17);
        std::uint16_t checked = 0;
        tree = CasCheckResult(tree, &checked);
        if (checked != 0) return checked;
        if (tree->kind == kExprFinCalc) {
            ExprNode* third = CasNthArg(tree, 2);
            int longest = 0;
            for (int i = 0; third && i < third->argc; ++i) {
                ExprNode* element = CasNthArg(third, i);
                if (element->kind == kExprList && element->argc > longest) longest = element->argc;
            }
            graphs = longest;
        } else if (tree->kind == kExprList) {
            if (tree->argc == 0) return 9;
            graphs = tree->argc;
        }
        // Asked before every plot: a finished call keeps nothing.
        CasFreeTree(tree);
        return 0;
    });
    if (failure != 0) return CasContained(failure);
    if (graphs >= 0) *count = graphs;
    return 0;
}

ExprNode* CasStoredFunctionPrepareVar(const std::uint8_t* function, const char* variable) {
    ExprNode* out = nullptr;
    const int failure = CasRunFrame({.resetModes = true}, [&]() -> int {
        if (!function) return 0;
        if (const int bad = NameCheck(variable)) return bad;
        ExprNode* tree = CasTrigArgsToRadian(ReadFunction(function));
        ExprNode* var = CasNewName(variable);
        CasBindings bindings;
        if (const int bound = bindings.Bind(var)) return bound;
        ExprNode* poles = nullptr;
        {
            CasSetCallContext(1);
            CasBeginAppCall();
            const ScopeExit restore([] {
                CasEndAppCall();
                CasSetCallContext(0);
            });
            tree = CasEvaluate(tree);
            poles = PoleSearch(tree, var);
        }
        // A finished call frees what it made (a plot asks before every
        // sweep); a raise leaves it to the failure's memory reset.
        CasFreeTree(tree);
        CasFreeTree(var);
        if (!poles) return 0;
        int status = 0;
        out = CopyOut(poles, &status);
        return status;
    });
    if (failure != 0) {
        CasPropagating(failure, CasResetAll);
        return nullptr;
    }
    return out;
}

int CasEvalTreeAtValues(const ExprNode* poles, const BcdReal& a, const BcdReal& b) {
    int found = 0;
    const int failure = CasRunFrame({}, [&]() -> int {
        if (!poles || poles->kind != kExprList) return 0;
        BcdReal lo = a;
        BcdReal hi = b;
        if (BcdCompare(lo, hi) == 4) std::swap(lo, hi);
        int status = 0;
        ExprNode* loNode = CasNodeFromNumber(lo, &status);
        if (status != 0) return status;
        ExprNode* hiNode = CasNodeFromNumber(hi, &status);
        if (status != 0) return status;
        auto* list = const_cast<ExprNode*>(poles);  // only read
        for (int i = 0; i < list->argc && !found; ++i) {
            ExprNode* eq = CasNthArg(list, i);
            if (eq->kind != kExprEqual) continue;
            ExprNode* pole = CasApproximate(CasCopyTree(CasSecondArgOf(eq)));
            if (CasContainsKind(pole, kExprConstN)) {
                ExprNode* instances = CasGetServices().solve.expandConstnInRange(
                    pole, loNode, hiNode, kConstnExpandMode);
                if (instances && instances->kind == kExprList) {
                    for (int k = 0; k < instances->argc && !found; ++k) {
                        ExprNode* instance = CasApproximate(CasCopyTree(CasNthArg(instances, k)));
                        found = InRange(instance, lo, hi) ? 1 : 0;
                        CasFreeTree(instance);
                    }
                }
                CasFreeTree(instances);
            } else {
                found = InRange(pole, lo, hi) ? 1 : 0;
                CasFreeTree(pole);
            }
        }
        CasFreeTree(loNode);
        CasFreeTree(hiNode);
        return 0;
    });
    if (failure != 0) {
        CasPropagating(failure, ResetAfterFailure);
        return 0;
    }
    return found;
}

ExprNode* CasStoredFunctionPrepare(const std::uint8_t* function, const char* variable) {
    ExprNode* out = nullptr;
    const int failure = CasRunFrame({.resetModes = true}, [&]() -> int {
        if (!function) return 0;
        if (const int bad = NameCheck(variable)) return bad;
        ExprNode* tree = ReadFunction(function);
        if (!CasContainsKind2(tree, kKindInt, kKindIntg)) {
            CasFreeTree(tree);
            return 0;
        }
        ExprNode* var = CasNewName(variable);
        ExprNode* list = CasNewLeaf(kExprList, 0);
        CollectIntegerParts(tree, var, list);
        CasFreeTree(tree);
        CasFreeTree(var);
        int status = 0;
        out = CopyOut(list, &status);
        return status;
    });
    if (failure != 0) {
        CasPropagating(failure, CasResetAll);
        return nullptr;
    }
    return out;
}

int CasEvalSubstituteAt(const ExprNode* parts, const char* variable, const BcdReal& a,
                        const BcdReal& b) {
    int jump = 0;
    const int failure = CasRunFrame({}, [&]() -> int {
        if (!parts || parts->kind != kExprList) return 0;
        if (const int bad = NameCheck(variable)) return bad;
        ExprNode* var = CasNewName(variable);
        int status = 0;
        ExprNode* first = CasNodeFromNumber(a, &status);
        if (status != 0) return status;
        ExprNode* second = CasNodeFromNumber(b, &status);
        if (status != 0) return status;
        auto* list = const_cast<ExprNode*>(parts);  // only read
        for (int i = 0; i < list->argc && !jump; ++i) {
            ExprNode* left = CasCopyTree(CasNthArg(list, i));
            ExprNode* right = CasCopyTree(left);
            CasReplaceAll(&left, var, first);
            CasReplaceAll(&right, var, second);
            left = CasEvaluate(CasClearEvaluated(left));
            right = CasEvaluate(CasClearEvaluated(right));
            jump = CasTreeEqual(left, right) ? 0 : 1;
            CasFreeTree(left);
            CasFreeTree(right);
        }
        for (ExprNode* used : {var, first, second}) CasFreeTree(used);
        return 0;
    });
    if (failure != 0) {
        CasPropagating(failure, ResetAfterFailure);
        return 0;
    }
    return jump;
}

}  // namespace tl
