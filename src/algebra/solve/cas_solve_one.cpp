#include "algebra/solve/cas_solve_one.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_ordered_args.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_radical_split.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_powers.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_solve_poly.h"
#include "algebra/solve/cas_solve_numeric.h"
#include "algebra/solve/cas_solve_transcend.h"
#include "algebra/solve/cas_solve_system.h"
#include "algebra/solve/cas_solve_inequality.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

ExprNode* NewList() {
    return CasNewLeaf(kExprList, 0);
}

ExprNode* Equation(const ExprNode* var, ExprNode* value) {
    ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(var), value);
    eq->flags |= kExprFlagEvaluated;
    return eq;
}

ExprNode* EveryValue(const ExprNode* var) {
    ExprNode* list = NewList();
    CasAppendArg(list, Equation(var, CasCopyTree(var)));
    return list;
}

bool IsError(const ExprNode* x) {
    return x && x->kind == kExprError;
}

// Roots of one factor in var, appended to `roots` as values; 0 or the code
// of the error node that ends the solve (27 beyond the polynomial cases).
ExprNode* RootsOfFactor(const ExprNode* factor, const ExprNode* var, ExprNode* roots);

void AddLinearRoot(const ExprNode* list, ExprNode* roots) {
    ExprNode* c1 = CasTermCoefficient(list, 1);
    ExprNode* c0 = CasTermCoefficient(list, 0);
    ExprNode* root = CasDiv(CasMul(CasMinusOne(), c0), c1);
    CasDistributeNumericPass(&root);
    CasAppendArg(roots, root);
}

bool NumericCoefficients(const ExprNode* list) {
    bool numeric = true;
    CasForSomeArg(list, [&](const ExprNode* pair) {
        numeric = CasHasArgs(pair) && pair->args.rest && CasIsNumericExpr(pair->args.rest->node);
        return !numeric;
    });
    return numeric;
}

ExprNode* RootsOfTermList(ExprNode* list, const ExprNode* var, ExprNode* roots) {
    const int degree = CasTermListDegree(list);
    if (degree <= 0 || !CasTermListIsPolynomial(list)) {
        CasFreeTree(list);
        return nullptr;
    }
    if (degree == 1) {
        AddLinearRoot(list, roots);
        CasFreeTree(list);
        return nullptr;
    }
    if (!NumericCoefficients(list)) {
        CasFreeTree(list);
        return CasError(kCasCantSolve);
    }
    ExprNode* found =
        CasSolvePolyNumeric(CasPolyFromTermList(list, CasCopyTree(var)), var, degree, 0);
    if (IsError(found)) return found;
    for (ExprNode* eq : CasTakeArgs(found)) {
        CasAppendArg(roots, CasCopyTree(eq->args.rest->node));
        CasFreeTree(eq);
    }
    return nullptr;
}

ExprNode* RootsOfFactor(const ExprNode* factor, const ExprNode* var, ExprNode* roots) {
    ExprNode* list = CasPolyTermList(CasCopyTree(factor), var);
    if (!CasIsTermList(list)) return list;
    if (CasTermListDegree(list) <= 1) return RootsOfTermList(list, var, roots);
    ExprNode* failure = nullptr;
    ExprNode* split = nullptr;
    const int raised = CasWithErrorLevel(
        [&] { split = CasSplitPolyByRadicals(CasCopyTree(list), var, kCasRadicalsSolve); });
    CasFreeTree(list);
    // A square root of a negative number in real calculation: no real root.
    if (raised == kCasNonReal) return nullptr;
    if (raised) CasRaise(raised);
    for (ExprNode* f : CasTakeArgs(split)) {
        if (failure) {
            CasFreeTree(f);
            continue;
        }
        failure = RootsOfTermList(f, var, roots);
    }
    return failure;
}

// The factors of the factored numerator that hold var, powers taken apart.
void CollectFactors(ExprNode* f, const ExprNode* var, std::vector<ExprNode*>* out) {
    if (f->kind == kExprTimes) {
        for (ExprNode* g : CasTakeArgs(f)) CollectFactors(g, var, out);
        return;
    }
    if (f->kind == kExprPower && CasHasArgs(f) && f->args.rest &&
        f->args.rest->node->kind == kExprInteger) {
        ExprNode* base = CasCopyTree(f->args.first);
        CasFreeTree(f);
        CollectFactors(base, var, out);
        return;
    }
    if (!CasOccurs(var, f)) {
        CasFreeTree(f);
        return;
    }
    out->push_back(f);
}

// A root survives when it is an admissible value: no error, real in real
// calculation, and the denominator neither vanishes nor fails there.
bool Admissible(ExprNode** root, const ExprNode* den, const ExprNode* var) {
    const int raised = CasWithErrorLevel([&] { *root = CasEvaluate(*root); });
    if (raised) return false;
    if (IsError(*root)) return false;
    if (!CasComplexCalc() && CasNonRealCheck(*root, 0) == kCasIsNonReal) return false;
    if (!den || CasIsOne(den) || !CasOccurs(var, den)) return true;
    bool vanishes = true;
    ExprNode* value = CasCopyTree(den);
    const int failed = CasWithErrorLevel([&] {
        ExprNode* slot = value;
        ExprNode* r = CasReplaceEvaluate(&slot, var, *root);
        value = r ? r : slot;
        value = CasEvaluate(value);
        vanishes = IsError(value) || CasIsZero(value);
    });
    CasFreeTree(value);
    return !failed && !vanishes;
}

bool IsRelationKind(int kind) {
    return kind >= kExprLess && kind <= kExprGreaterEqual;
}

// Logic and truth values, or what is no algebraic expression at all.
bool NotAnExpression(const ExprNode* t) {
    return (t->kind >= kExprAnd && t->kind <= kExprXor) || t->kind == kExprTrue ||
           t->kind == kExprFalse || t->kind == kExprNotEqual || t->kind == kExprString ||
           t->kind == kExprList || t->kind == kExprMatrix;
}

}  // namespace

ExprNode* CasSolveExprForVar(ExprNode* expr, const ExprNode* var) {
    if (IsError(expr)) return expr;
    ExprNode* single = CasToSingleFraction(expr);
    if (IsError(single)) return single;
    ExprNode *num = nullptr, *den = nullptr;
    CasSplitNumDen(single, &num, &den);
    num = CasSimplifyLightSolve(num);
    if (IsError(num)) {
        CasFreeTree(den);
        return num;
    }
    if (CasIsZero(num)) {
        CasFreeTree(num);
        CasFreeTree(den);
        return EveryValue(var);
    }
    if (!CasOccurs(var, num)) {
        CasFreeTree(num);
        CasFreeTree(den);
        return NewList();
    }
    if (!CasIsPolyInVar(num, var)) {
        CasFreeTree(den);
        ExprNode* found = CasSolveTranscendental(num, var);
        if (found) return CasSolutionListFinish(found);
        return CasError(kCasCantSolve);
    }
    std::vector<ExprNode*> factors;
    CollectFactors(CasFactorExpr(num), var, &factors);
    ExprNode* roots = NewList();
    ExprNode* failure = nullptr;
    for (ExprNode* f : factors) {
        if (!failure) failure = RootsOfFactor(f, var, roots);
        CasFreeTree(f);
    }
    if (failure) {
        CasFreeTree(roots);
        CasFreeTree(den);
        return failure;
    }
    ExprNode* out = NewList();
    for (ExprNode* root : CasTakeArgs(roots)) {
        if (Admissible(&root, den, var))
            CasAppendArg(out, Equation(var, root));
        else
            CasFreeTree(root);
    }
    CasFreeTree(den);
    return CasSolutionListFinish(out);
}

ExprNode* CasSolveExprForVarService(ExprNode* expr, const ExprNode* var, int context) {
    (void)context;
    return CasSolveExprForVar(expr, var);
}

ExprNode* CasSolutionListFinish(ExprNode* list) {
    if (!list || list->kind != kExprList) return list;
    ExprNode* out = NewList();
    for (ExprNode* e : CasTakeArgs(list)) {
        if (CasContainsKind(e, kExprError) && CasFindErrorCode(e) == kCasNonReal) {
            CasFreeTree(e);
            continue;
        }
        out = CasMergeSortedArgs(out, e);
    }
    return out;
}

ExprNode* CasSortSolution(ExprNode* solution) {
    if (solution->kind != kExprList) {
        ExprNode* list = NewList();
        CasAppendArg(list, CasNewNode2Flags(kExprEqual, solution, CasZero()));
        return list;
    }
    std::vector<ExprNode*> eqs = CasTakeArgs(solution);
    for (std::size_t i = 1; i < eqs.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            const ExprNode* a = CasHasArgs(eqs[j - 1]) ? eqs[j - 1]->args.first : eqs[j - 1];
            const ExprNode* b = CasHasArgs(eqs[j]) ? eqs[j]->args.first : eqs[j];
            if (CasTreeCompare(a, b) <= 0) break;
            std::swap(eqs[j - 1], eqs[j]);
        }
    ExprNode* list = NewList();
    for (ExprNode* e : eqs) CasAppendArg(list, e);
    return list;
}

ExprNode* CasSolveTop(ExprNode* equation, ExprNode* var) {
    ExprNode* diff = CasEquationToDiff(equation);
    ExprNode* solutions = CasSolveExprForVar(CasCopyTree(diff), var);
    if (IsError(solutions) && CasFindErrorCode(solutions) == kCasCantSolve) {
        // Beyond the exact methods: the numeric search over the whole axis.
        CasFreeTree(solutions);
        solutions = CasSolutionListFinish(CasSolveNumeric(diff, var, nullptr, nullptr, nullptr));
    } else {
        CasFreeTree(diff);
    }
    CasFreeTree(var);
    if (solutions->kind == kExprList && solutions->argc == 0) {
        CasFreeTree(solutions);
        return CasError(kCasNoSolution);
    }
    return solutions;
}

namespace {

// solve(equation, var, start[, lower, upper]): the numeric search alone.
ExprNode* SolveBetween(ExprNode* node) {
    std::vector<ExprNode*> args = CasTakeArgs(node);
    ExprNode* eq = args[0];
    ExprNode* var = args[1];
    if (var->kind != kExprName || eq->kind == kExprList) {
        for (ExprNode* a : args) CasFreeTree(a);
        return CasError(kCasWrongArgumentType);
    }
    ExprNode* lower = args.size() == 5 ? args[3] : nullptr;
    ExprNode* upper = args.size() == 5 ? args[4] : nullptr;
    ExprNode* solutions =
        CasSolutionListFinish(CasSolveNumeric(CasEquationToDiff(eq), var, args[2], lower, upper));
    CasFreeTree(var);
    if (solutions->kind == kExprList && solutions->argc == 0) {
        CasFreeTree(solutions);
        return CasError(kCasNoSolution);
    }
    return solutions;
}

}  // namespace

ExprNode* CasFnSolve(ExprNode* node) {
    if (!CasHasArgs(node)) return node;
    if (node->argc != 2 && node->argc != 3 && node->argc != 5)
        return CasAttachError(node, kCasArgumentCount);
    const ExprNode* eq = node->args.first;
    const ExprNode* var = node->args.rest->node;
    auto unevaluated = [&] {
        node->flags |= kExprFlagEvaluated;
        return node;
    };
    if (node->argc != 2) return SolveBetween(node);
    if (eq->kind == kExprList && (var->kind == kExprList || var->kind == kExprName)) {
        ExprNode* result = CasSolveSystem(CasCopyTree(eq), CasCopyTree(var));
        if (!result) return unevaluated();
        CasFreeTree(node);
        return result;
    }
    if (var->kind != kExprName) return unevaluated();
    const ExprNode* cond = nullptr;
    if (eq->kind == kExprWith && CasHasArgs(eq) && eq->args.rest) {
        cond = eq->args.rest->node;
        eq = eq->args.first;
    }
    ExprNode* result = nullptr;
    const CasTruth truth = CasTruthOf(eq);
    if (eq->kind == kExprEqual) {
        result = CasSolveTop(CasCopyTree(eq), CasCopyTree(var));
    } else if (truth == CasTruth::kTrue && !cond) {
        result = EveryValue(var);
    } else if (truth == CasTruth::kFalse) {
        result = CasError(kCasNoSolution);
    } else if (IsRelationKind(eq->kind) && !cond) {
        result = CasSolveInequality(CasCopyTree(eq), var);
        if (IsRelationKind(result->kind) && CasTreeEqual(result, eq)) {
            CasFreeTree(result);
            return unevaluated();
        }
        if (result->kind == kExprList && result->argc == 0) {
            CasFreeTree(result);
            result = CasError(kCasNoSolution);
        }
    } else if (!NotAnExpression(eq)) {
        // An expression without a relation is solved for its zeros.
        result = CasSolveTop(CasNewNode2(kExprEqual, CasCopyTree(eq), CasZero()), CasCopyTree(var));
    } else {
        return unevaluated();
    }
    if (cond && result->kind == kExprList) {
        ExprNode* kept = NewList();
        for (ExprNode* s : CasTakeArgs(result)) {
            ExprNode* c = CasCopyTree(cond);
            ExprNode* r = CasReplaceEvaluate(&c, var, s->args.rest->node);
            ExprNode* judged = r ? r : c;
            if (CasTruthOf(judged) == CasTruth::kTrue || CasJudgeCondition(judged) == CasTruth::kTrue)
                CasAppendArg(kept, s);
            else
                CasFreeTree(s);
            CasFreeTree(judged);
        }
        result = kept;
        if (result->argc == 0) {
            CasFreeTree(result);
            result = CasError(kCasNoSolution);
        }
    }
    CasFreeTree(node);
    return result;
}

}  // namespace tl
