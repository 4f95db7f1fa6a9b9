#include "algebra/text/cas_eval_at.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_eval_support.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_token_table.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kKindFactorial = 33;
constexpr int kComplexModeOn = 2;  // setup flag 3
constexpr int kMaxConditionRounds = 4;
constexpr int kCodeUndefined = 201;

// Relations keep their truth value where a point has none; other functions
// become Undefined.
ExprNode* NoValue(bool relation) {
    return CasNewLeaf(relation ? kExprFalse : kExprUndefined, 0);
}

// The companions bound with the plotted variable: a parametric pair, the
// other axis, the radius of a polar graph.
std::vector<const char*> Companions(const char* name) {
    if (std::strcmp(name, "t") == 0) return {"xt", "yt"};
    if (std::strcmp(name, "x") == 0) return {"y"};
    if (std::strcmp(name, "y") == 0) return {"x"};
    if (std::strcmp(name, "\xED\x6E") == 0) return {"r"};
    return {};
}

bool IsLogic(const ExprNode* node) {
    switch (node->kind) {
        case kExprAnd:
        case kExprOr:
        case kExprNot:
        case kExprXor:
            return true;
        default:
            return false;
    }
}

// One side of a relation is the name node `name`.
bool HasSideNamed(const ExprNode* relation, const char* name) {
    if (!CasIsRelation(relation)) return false;
    for (const ExprNode* side : {CasFirstArgOf(relation), CasSecondArgOf(relation)}) {
        if (side && side->kind == kExprName && std::strncmp(side->name.text, name, 8) == 0)
            return true;
    }
    return false;
}

ExprNode* Evaluated(ExprNode* tree) {
    return CasEvaluate(CasClearEvaluated(tree));
}

ExprNode* WithValue(ExprNode* tree, const ExprNode* var, const ExprNode* value) {
    CasReplaceAll(&tree, var, value);
    return tree;
}

// The angle conversion, outside the in-app-call mark as the trig rewriting
// needs.
ExprNode* ToRadians(ExprNode* tree) {
    if (CasGetAngleMode() == kCasAngleRadian) return tree;
    const bool mark = CasInAppCall() != 0;
    if (mark) CasEndAppCall();
    tree = CasTrigArgsToRadian(tree);
    if (mark) CasBeginAppCall();
    return tree;
}

struct Core {
    ExprNode* var = nullptr;
    ExprNode* value = nullptr;
    ExprNode* tree = nullptr;
    ExprNode* keep = nullptr;
    bool relation = false;
    bool markAtEntry = false;
    std::vector<ExprNode*> companionConditions;
    std::vector<ExprNode*> pendingConditions;
    CasBindings bindings;

    // What the point used besides its result, freed on the normal way out so
    // that a plot's points leave the algebra memory as they found it.
    void FreeWork() {
        CasFreeTree(var);
        CasFreeTree(value);
        CasFreeTree(keep);
        for (ExprNode* cond : companionConditions) CasFreeTree(cond);
        for (ExprNode* cond : pendingConditions) CasFreeTree(cond);
        var = value = keep = nullptr;
        companionConditions.clear();
        pendingConditions.clear();
    }

    // Step through the conditions (kind 79 chain): 0 to go on, -1 when the
    // point has no value (tree holds the result), else the failure code.
    int Conditions() {
        for (int round = 0; tree->kind == kExprWith; ++round) {
            if (round == kMaxConditionRounds) return 2;
            ExprNode* expr = CasFirstArgOf(tree);
            ExprNode* cond = CasSecondArgOf(tree);
            if (CasIsRelation(expr) || !cond || !(CasIsRelation(cond) || IsLogic(cond))) return 2;
            ExprNode* r = Evaluated(WithValue(CasCopyTree(cond), var, value));
            CasHoistErrors(&r);
            if (CasIsFalseLike(r)) {
                CasFreeTree(r);
                CasFreeTree(tree);
                tree = NoValue(relation);
                return -1;
            }
            const bool isTrue = CasIsTrueLike(r);
            if (!isTrue && r->kind == kExprError) return CasErrorCodeOf(r);
            if (!isTrue) {
                bool companion = false;
                for (const char* name : bindings.Companions())
                    companion = companion || HasSideNamed(r, name);
                if (companion)
                    companionConditions.push_back(CasCopyTree(cond));
                else if (CasHoldsName(r))
                    pendingConditions.push_back(CasCopyTree(cond));
            }
            CasFreeTree(r);
            tree = CasTakeFirstArgAndFree(tree);
        }
        return 0;
    }

    // The limit at the point for an Undefined or infinite result.
    ExprNode* LimitFor(ExprNode* result) {
        const bool undefined = result->kind == kExprUndefined ||
                               CasErrorHasCode(result, kCodeUndefined) ||
                               result->kind == kExprInfinity;
        if (!undefined) return result;
        if (CasGetComplexMode() == kComplexModeOn) {
            const int before = CasGetComplexResults();
            CasSetComplexResults(0);
            ExprNode* real = Evaluated(WithValue(CasCopyTree(keep), var, value));
            CasSetComplexResults(before);
            const bool nonReal = real->kind == kExprError && CasErrorHasCode(real, 17);
            CasFreeTree(real);
            if (nonReal) {
                CasFreeTree(result);
                return CasError(kCodeUndefined);
            }
        }
        const CasSolveServices& solve = CasGetServices().solve;
        int direction = 0;
        if (!CasGetComplexResults() && solve.domainEdgeTest(keep, var, value, 0))
            direction = solve.domainEdgeTest(keep, var, value, 1) ? -1 : 1;
        ExprNode* limit =
            solve.limitInternal(CasCopyTree(keep), var, CasCopyTree(value), direction);
        if (!limit || limit->kind == kExprError || limit->kind == kExprLim) {
            CasFreeTree(limit);
            return result;
        }
        CasFreeTree(result);
        return limit;
    }

    // No Solution in the result, element by element.
    ExprNode* NoSolutionToNoValue(ExprNode* result) {
        if (result->kind == kExprList) {
            for (int i = 0; i < result->argc; ++i) {
                ExprNode* element = CasNthArg(result, i);
                if (CasIsNoSolution(element)) {
                    CasSetNthArg(result, i, NoValue(relation));
                    CasFreeTree(element);
                }
            }
            return result;
        }
        if (CasIsNoSolution(result)) {
            CasFreeTree(result);
            return NoValue(relation);
        }
        return result;
    }

    ExprNode* CompanionChecks(ExprNode* result) {
        if (companionConditions.empty()) return result;
        const int relaxedBefore = CasGetRelaxedEval();
        if (markAtEntry) {
            CasEndAppCall();
            CasSetRelaxedEval(1);
        }
        bool fails = false;
        for (ExprNode* cond : companionConditions) {
            for (const char* name : bindings.Companions()) {
                ExprNode* companion = CasNewName(name);
                ExprNode* r = Evaluated(WithValue(CasCopyTree(cond), companion, result));
                CasFreeTree(companion);
                fails = fails || CasIsFalseLike(r) || CasIsNoSolution(r);
                CasFreeTree(r);
            }
        }
        if (markAtEntry) {
            CasSetRelaxedEval(relaxedBefore);
            CasBeginAppCall();
        }
        if (!fails) return result;
        CasFreeTree(result);
        return NoValue(relation);
    }
};

}  // namespace

int CasGetFactorialMark() {
    return TxtGlobals().factorialMark ? 1 : 0;
}

ExprNode* CasEvalAtValue(const std::uint8_t* function, const void* variable, ExprNode* value,
                         bool variableIsStored, int* code, bool decimalFix, bool keepCopy,
                         bool limitOnUndefined) {
    *code = 0;
    CasPollBreak();
    if (!function) {
        CasFreeTree(value);
        return nullptr;
    }
    TxtGlobals().factorialMark = false;
    Core core;
    core.value = value;
    core.tree = CasReadStoredExpr(function, CasStoredLength(function));
    core.relation = CasIsRelation(core.tree) != 0;
    TxtGlobals().factorialMark = CasContainsKind(core.tree, kKindFactorial) != 0;
    core.markAtEntry = CasInAppCall() != 0;

    auto fail = [&](int failure) -> ExprNode* {
        *code = failure;
        return nullptr;
    };

    if (variableIsStored) {
        const auto* stored = static_cast<const std::uint8_t*>(variable);
        core.var = CasReadStoredExpr(stored, CasStoredLength(stored));
    } else {
        const char* name = static_cast<const char*>(variable);
        if (!name || std::strlen(name) > kExprNameBytes) return fail(39);
        core.var = CasNewName(name);
    }

    core.tree = ToRadians(core.tree);
    if (decimalFix) core.tree = CasDecimalFix(core.tree);

    bool approximateValue = false;
    if (core.tree->kind == kExprList && CasContainsKind(core.tree, kExprWith)) return fail(2);
    if (core.tree->kind == kExprWith && !decimalFix) {
        core.tree = CasDecimalFix(core.tree);
        core.value = CasDecimalFix(core.value);
        approximateValue = true;
    }

    if (const int bound = core.bindings.BindWithCompanions(core.var, Companions))
        return fail(bound);

    if (const int conditions = core.Conditions(); conditions > 0)
        return fail(conditions);
    else if (conditions < 0) {
        core.bindings.Release();
        core.FreeWork();
        return core.tree;
    }

    // Conditions that still hold names go back on the function, evaluated
    // with relaxed rules as an application's point.
    const int relaxedBefore = CasGetRelaxedEval();
    if (core.markAtEntry) {
        CasEndAppCall();
        CasSetRelaxedEval(1);
    }
    if (!core.pendingConditions.empty()) {
        if (CasContainsKind(core.tree, kExprCall)) core.tree = CasEvaluate(core.tree);
        for (ExprNode* cond : core.pendingConditions)
            core.tree = CasDispatch(CasNewNode2(kExprWith, core.tree, CasCopyTree(cond)));
        ExprNode* test = Evaluated(WithValue(CasCopyTree(core.tree), core.var, core.value));
        const bool names = CasHoldsName(test) != 0;
        CasFreeTree(test);
        if (names) return fail(65);
    }

    if (keepCopy) core.keep = CasCopyTree(core.tree);
    if (approximateValue) core.value = CasApproximate(core.value);

    ExprNode* result = core.tree;
    core.tree = nullptr;
    if (!keepCopy && result->kind == kExprList) {
        const int count = result->argc;
        for (int i = 0; i < count; ++i) {
            ExprNode* element = WithValue(CasNthArg(result, i), core.var, core.value);
            element = WithValue(Evaluated(element), core.var, core.value);
            CasHoistErrors(&element);
            if (element->kind == kExprError && CasErrorHasCode(element, 17)) {
                CasFreeTree(element);
                element = CasNewLeaf(kExprUndefined, 0);
            }
            CasSetNthArg(result, i, element);
        }
    } else {
        result = CasClearEvaluated(WithValue(result, core.var, core.value));
    }
    result = CasSubstituteEvaluate(CasEvaluate(result), core.var, core.value);

    if (limitOnUndefined && keepCopy) result = core.LimitFor(result);

    if (core.markAtEntry) {
        CasSetRelaxedEval(relaxedBefore);
        CasBeginAppCall();
    }
    result = core.NoSolutionToNoValue(result);
    result = core.CompanionChecks(result);
    core.bindings.Release();
    core.FreeWork();
    return result;
}

namespace {

// The shared body of the numeric entries.
int EvalAtComplex(const std::uint8_t* function, const std::uint8_t* variable, BcdComplex* value,
                  bool exact, bool limit) {
    if (!function) return 2;
    int status = 0;
    BcdComplex out = *value;
    const bool turnedOn = CasApproxRequested() == 0;
    const int code = CasRunFrame({}, [&]() -> int {
        if (turnedOn) CasSetApproxRequested(1);
        ExprNode* point = CasNodeFromNumber(value->re, &status);
        if (status != 0) return 0;
        if (point->kind != kExprInfinity) {
            ExprNode* im = CasNodeFromNumber(value->im, &status);
            if (status != 0) return 0;
            if (CasIsZero(im))
                CasFreeTree(im);
            else
                point = CasNewNode2Numeric(kExprComplex, point, im);
        }
        if (exact) point = CasRealsToExact(point);
        int failure = 0;
        ExprNode* result =
            CasEvalAtValue(function, variable, point, true, &failure, exact, true, limit);
        if (!result) {
            status = failure;
            return 0;
        }
        if (exact && CasContainsKind2(result, kExprLn, kExprLog))
            result = CasGetServices().solve.simplifyExpr(result);
        result = CasApproximate(result);
        if (CasIsMatrixOfLists(result)) {
            status = 43;
            return 0;
        }
        std::uint16_t checked = 0;
        result = CasCheckResult(result, &checked);
        if (checked != 0) {
            if (CasGetFactorialMark() || checked == 17) {
                BcdSetUndefined(out.re);
                BcdMakeZero(out.im);
            } else {
                status = checked;
            }
        } else if (const int converted = CasNodeToComplex(result, &out); converted != 0) {
            if (CasGetFactorialMark() && !CasHoldsName(result)) {
                BcdSetUndefined(out.re);
                BcdMakeZero(out.im);
            } else {
                status = converted;
            }
        }
        CasFreeTree(result);
        return 0;
    });
    if (turnedOn) CasSetApproxRequested(0);
    if (code != 0) status = code;
    if (status == 0) *value = out;
    return status;
}

int WriteStatus(int status, BcdComplex* value) {
    if (status != 0) BcdMakeError(status, value->re);
    return status;
}

}  // namespace

int CasEvalAtComplex(const std::uint8_t* function, const std::uint8_t* variable, BcdComplex* value,
                     int limitOnUndefined) {
    return WriteStatus(EvalAtComplex(function, variable, value, false, limitOnUndefined != 0),
                       value);
}

int CasEvalAtValueChecked(const std::uint8_t* function, const std::uint8_t* variable,
                          BcdComplex* value) {
    return CasEvalAtComplex(function, variable, value, 1);
}

int CasEvalAtValuePlain(const std::uint8_t* function, const std::uint8_t* variable,
                        BcdComplex* value) {
    return CasEvalAtComplex(function, variable, value, 0);
}

int CasEvalAtExactValue(const std::uint8_t* function, const std::uint8_t* variable,
                        BcdComplex* value) {
    return WriteStatus(EvalAtComplex(function, variable, value, true, false), value);
}

namespace {

// A value from the evaluated result of an application entry: the result
// checked (a factorial outside its domain is a point without value), the
// given list element taken.
int PointResult(ExprNode** slot, BcdReal* undefinedOut) {
    ExprNode* result = CasApproximate(*slot);
    *slot = result;
    if (CasIsMatrixOfLists(result) || result->kind == kExprString || result->kind == kExprMatrix)
        return 43;
    std::uint16_t checked = 0;
    *slot = CasCheckResult(result, &checked);
    if (checked != 0) {
        CasFreeTree(*slot);
        *slot = nullptr;
        if (!CasGetFactorialMark()) return checked;
        BcdSetUndefined(*undefinedOut);
        *slot = nullptr;
    }
    return 0;
}

ExprNode* PointNode(const BcdReal& value, int decimalFix, int* status) {
    ExprNode* node = CasNodeFromNumber(value, status);
    if (node && decimalFix) node = CasDecimalFix(node);
    return node;
}

}  // namespace

int CasEvalAtValueForAppCore(const std::uint8_t* function, const char* variable, BcdReal* value,
                             int decimalFix, int element) {
    if (!function) return 2;
    int status = 0;
    ExprNode* point = PointNode(*value, decimalFix, &status);
    if (!point) return status;
    ExprNode* result =
        CasEvalAtValue(function, variable, point, false, &status, decimalFix, false, false);
    if (!result) return status;
    if (const int failed = PointResult(&result, value)) return failed;
    if (!result) return 0;
    if (result->kind == kExprList) {
        if (element > 0) {
            if (result->argc < element) return 9;
            ExprNode* picked = CasCopyTree(CasNthArg(result, element - 1));
            CasFreeTree(result);
            result = picked;
        } else if (element == 0 && result->argc == 1) {
            ExprNode* picked = CasCopyTree(CasNthArg(result, 0));
            CasFreeTree(result);
            result = picked;
        }
    }
    status = CasResultToReal(&result, value, variable, nullptr);
    CasFreeTree(result);
    CasPollBreak();
    return status;
}

int CasEvalPairAtValue(const std::uint8_t* function, const char* variable, BcdReal values[2],
                       int decimalFix) {
    if (!function) return 2;
    int status = 0;
    ExprNode* point = PointNode(values[0], decimalFix, &status);
    if (!point) return status;
    ExprNode* result =
        CasEvalAtValue(function, variable, point, false, &status, decimalFix, false, false);
    if (!result) return status;
    if (const int failed = PointResult(&result, &values[0])) return failed;
    if (!result || result->kind == kExprUndefined || result->kind == kExprError ||
        CasIsUnsignedInfinity(result)) {
        BcdSetUndefined(values[0]);
        BcdSetUndefined(values[1]);
        return 0;
    }
    if (result->kind != kExprList) return 43;
    if (result->argc != 2) return 9;
    for (int i = 0; i < 2; ++i) {
        ExprNode* part = CasCopyTree(CasNthArg(result, i));
        status = CasResultToReal(&part, &values[i], variable, nullptr);
        CasFreeTree(part);
        if (status != 0) BcdSetUndefined(values[i]);
    }
    CasFreeTree(result);
    CasPollBreak();
    return status;
}

int CasEvalAtXY(const std::uint8_t* function, const char* xName, const char* yName, BcdReal* xValue,
                const BcdReal* yValue, int decimalFix) {
    if (!function) return 2;
    for (const char* name : {xName, yName}) {
        if (!name || std::strlen(name) > kExprNameBytes) return 39;
        char canonical[9];
        if (TxtIsSystemVarName(name, canonical)) return 35;
    }
    ExprNode* tree = CasReadStoredExpr(function, CasStoredLength(function));
    if (tree->kind == kExprString || tree->kind == kExprList || tree->kind == kExprMatrix)
        return 43;
    ExprNode* x = CasNewName(xName);
    ExprNode* y = CasNewName(yName);
    CasBindings bindings;
    if (const int bound = bindings.Bind(x)) return bound;
    if (const int bound = bindings.Bind(y)) return bound;
    const bool mark = CasInAppCall() != 0;
    if (mark) CasEndAppCall();
    tree = CasGetAngleMode() == kCasAngleRadian ? tree : CasTrigArgsToRadian(tree);
    if (mark) CasBeginAppCall();
    int status = 0;
    ExprNode* xv = PointNode(*xValue, decimalFix, &status);
    if (!xv) return status;
    ExprNode* yv = PointNode(*yValue, decimalFix, &status);
    if (!yv) return status;
    ExprNode* a = CasClearEvaluated(WithValue(CasCopyTree(tree), x, xv));
    ExprNode* b = CasClearEvaluated(WithValue(CasCopyTree(tree), y, yv));
    ExprNode* aCopy = CasCopyTree(a);
    ExprNode* bCopy = CasCopyTree(b);
    a = CasEvaluate(a);
    b = CasEvaluate(b);
    const bool bIsZero = CasIsZero(b) != 0;
    CasFreeTree(a);
    CasFreeTree(b);
    CasFreeTree(bIsZero ? bCopy : aCopy);
    ExprNode* result =
        bIsZero ? CasSubstituteEvaluate(aCopy, y, yv) : CasSubstituteEvaluate(bCopy, x, xv);
    for (ExprNode* used : {tree, x, y, xv, yv}) CasFreeTree(used);
    if (!CasInAppCall()) {
        CasEndCall();
        result = CasEvaluate(CasClearEvaluated(result));
    }
    result = CasApproximate(result);
    if (CasIsMatrixOfLists(result) || result->kind == kExprString || result->kind == kExprList ||
        result->kind == kExprMatrix)
        return 43;
    std::uint16_t checked = 0;
    result = CasCheckResult(result, &checked);
    if (checked != 0) return checked;
    const int converted = CasResultToReal(&result, xValue, xName, yName);
    CasFreeTree(result);
    return converted;
}

namespace {

// The application policy: failures unwind an enclosing service, and at the
// top the algebra memory is emptied and the code returned.
template <typename Work>
int AppEntry(Work&& work) {
    const int code = CasAppCall([&] { return CasRunFrame({}, work); });
    return CasPropagating(code);
}

}  // namespace

int CasEvalAtValueForApp(const std::uint8_t* function, const char* variable, BcdReal* value,
                         int decimalFix, int element) {
    return AppEntry(
        [&] { return CasEvalAtValueForAppCore(function, variable, value, decimalFix, element); });
}

int CasEvalPairAtValueForApp(const std::uint8_t* function, const char* variable, BcdReal values[2],
                             int decimalFix) {
    return AppEntry([&] { return CasEvalPairAtValue(function, variable, values, decimalFix); });
}

int CasEvalAtXYForApp(const std::uint8_t* function, const char* xName, const char* yName,
                      BcdReal* xValue, const BcdReal* yValue, int decimalFix) {
    return AppEntry(
        [&] { return CasEvalAtXY(function, xName, yName, xValue, yValue, decimalFix); });
}

}  // namespace tl
