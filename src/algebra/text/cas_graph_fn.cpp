#include "algebra/text/cas_graph_fn.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_eval_support.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"

namespace tl {

namespace {

constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr const char* kTheta = "\xED\x6E";

// The graph variables stay symbols while a function is handled, whatever
// values variables of those names hold.
int BindGraphVariables(CasBindings& bindings) {
    for (const char* name : {"x", "y", "t", "s", kTheta})
        if (const int code = bindings.BindText(name)) return code;
    return 0;
}

ExprNode* ParseBuffer(char* buffer) {
    CasNormalizeNumberText(buffer);
    std::int32_t position = 0;
    int code = 0;
    ExprNode* tree = CasParseExpr(buffer, &position, &code);
    if (code != 0) CasRaise(code);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) CasRaise(kCasInvalidSyntax);
    return tree;
}

// A token text copied into the kernel text buffer; 4 when it does not fit.
int CopyText(const char* text) {
    char* buffer = CasTextBuffer();
    const std::size_t length = text ? std::strlen(text) : 0;
    if (!text || !buffer || length >= static_cast<std::size_t>(kCasTextBufferSize)) return 4;
    std::memcpy(buffer, text, length + 1);
    return 0;
}

// A handheld text in token form in the kernel text buffer.
int TokenizeText(const char* text) {
    char* buffer = CasTextBuffer();
    if (!text || !buffer) return 4;
    int length = 0, errorPos = 0;
    return TxtToTokens(text, buffer, &length, &errorPos);
}

ExprNode* EvaluateInRadians(ExprNode* tree) {
    return CasTrigTreeToAngleUnit(CasEvaluate(CasTrigArgsToRadian(tree)));
}

std::uint8_t* StoreWith(ExprNode* tree, CasAllocFn allocate) {
    const std::size_t size = CasStoredSize(tree);
    auto* block = size ? static_cast<std::uint8_t*>(allocate(size)) : nullptr;
    if (!block) CasRaise(kCasInsufficientMemory);
    std::memset(block, 0, size);
    if (!CasWriteStoredExpr(&tree, block, size)) CasRaise(kCasInsufficientMemory);
    return block;
}

// A condition that compares x: a relation with x in it; for an "and" of two
// comparisons both must.
bool ComparesX(const ExprNode* cond) {
    ExprNode* x = CasNameX();
    const bool holds = CasOccurs(x, cond) != 0;
    CasFreeTree(x);
    if (cond->kind == kExprAnd)
        return ComparesX(CasFirstArgOf(cond)) && ComparesX(CasSecondArgOf(cond));
    return CasIsRelation(cond) && holds;
}

// The check of a typed graph function: 0, or the code that refuses it. Reads
// the function and frees all it makes.
int CheckFunction(const ExprNode* result) {
    if (result->kind == kExprError) {
        std::uint16_t checked = 0;
        CasFreeTree(CasCheckResult(CasCopyTree(result), &checked));
        if (checked != 0) return checked;
    }
    ExprNode* value = CasGetServices().solve.substituteVariables(CasCopyTree(result));
    value = EvaluateInRadians(value);
    if (CasContainsKind(value, kExprError) ||
        (value->kind == kExprWith && !ComparesX(CasSecondArgOf(value)))) {
        CasFreeTree(value);
        return 16;
    }
    ExprNode* x = CasNameX();
    ExprNode* zero = CasInteger(0);
    CasReplaceAll(&value, x, zero);
    ExprNode* probe = CasEvaluate(CasClearEvaluated(value));
    CasFreeTree(x);
    CasFreeTree(zero);
    const bool holdsName = CasHoldsName(probe);
    CasFreeTree(probe);
    return holdsName ? 65 : 0;
}

// The shared body of the two storing entries; element 0 stores as typed.
std::uint8_t* StoreTypedFunction(const char* text, CasAllocFn allocate, int* code, int element,
                                 bool check) {
    *code = 0;
    if (const int copied = CopyText(text)) {
        *code = copied;
        return nullptr;
    }
    const int assistant = CasGetAssistantMode();
    std::uint8_t* stored = nullptr;
    const int failure = CasRunFrame({.pollFirst = true}, [&]() -> int {
        ExprNode* tree = ParseBuffer(CasTextBuffer());
        CasResetModesAssist();
        CasBeginAppCall();
        CasBindings bindings;
        if (const int bound = BindGraphVariables(bindings)) return bound;
        if (check) tree = CasTrigArgsToRadian(tree);
        tree = CasAssistEvalTree(tree);
        if (check) tree = CasTrigTreeToAngleUnit(tree);
        ExprNode* keep = tree;
        if (check && element == -1) {
            if (const int refused = CheckFunction(tree)) {
                CasFreeTree(tree);
                return refused;
            }
        } else if (check) {
            ExprNode* value = tree;
            if (value->kind != kExprList && !CasContainsKind(value, kExprWith))
                value = EvaluateInRadians(
                    CasGetServices().solve.substituteVariables(CasCopyTree(value)));
            const ExprNode* list = tree->kind == kExprList ? tree : value;
            if (list->kind == kExprList && element >= 1 && element <= list->argc)
                keep = CasCopyTree(CasNthArg(const_cast<ExprNode*>(list), element - 1));
            if (value != tree) CasFreeTree(value);
        }
        bindings.Release();
        CasClearWorkState();
        stored = StoreWith(keep, allocate);
        // Only the stored copy outlives the call: items are built on every
        // edit and replot.
        if (keep != tree) CasFreeTree(keep);
        CasFreeTree(tree);
        return 0;
    });
    CasSetAssistantMode(assistant);
    CasEndAppCall();
    if (failure != 0) {
        if (failure == 4) CasResetAll();
        *code = CasPropagating(failure);
        return nullptr;
    }
    return stored;
}

}  // namespace

int CasPrepareVarNames(const char* a, const char* b) {
    for (const char* name : {b, a}) {
        if (!name) continue;
        if (std::strlen(name) > kExprNameBytes) return 39;
        if (!CasNameIsBound(name)) CasBindName(name);
    }
    return 0;
}

int CasPrepareVarsXY() {
    return CasPrepareVarNames("x", "y");
}

std::uint8_t* CasEvalTextToStored(const char* text, CasAllocFn allocate, int* code) {
    return StoreTypedFunction(text, allocate, code, 0, false);
}

std::uint8_t* CasEvalTextForAppVar(const char* text, CasAllocFn allocate, int* code, int element) {
    return StoreTypedFunction(text, allocate, code, element, true);
}

ExprNode* CasEvalTextForApp(const char* text, CasAllocFn allocate, CasFreeFn release, int* code) {
    *code = 0;
    if (const int tokenized = TokenizeText(text)) {
        *code = tokenized;
        return nullptr;
    }
    ExprNode* copy = nullptr;
    const int failure = CasRunFrame({.pollFirst = true}, [&]() -> int {
        ExprNode* tree = ParseBuffer(CasTextBuffer());
        CasResetModes();
        tree = EvaluateInRadians(tree);
        std::uint16_t checked = 0;
        tree = CasCheckResult(tree, &checked);
        if (checked != 0) return checked;
        int status = 0;
        copy = CasCopyTreeWith(tree, allocate, release, &status);
        return status;
    });
    if (failure != 0) {
        *code = CasPropagating(failure, CasResetAll);
        return nullptr;
    }
    CasResetAllIdle();
    return copy;
}

namespace {

// The degree of d in v: the outside service's answer, else the term list's
// leading degree when every coefficient is free of v; -1 when unknown.
int DegreeIn(const ExprNode* d, const ExprNode* v) {
    const CasSolveServices& solve = CasGetServices().solve;
    if (const int degree = solve.degreeIn(d, v); degree >= 0) return degree;
    ExprNode* terms = solve.polyTermList(CasCopyTree(d), v);
    int degree = -1;
    if (terms && terms->kind == kExprList) {
        degree = 0;
        for (int i = 0; i < terms->argc && degree >= 0; ++i) {
            ExprNode* pair = CasNthArg(terms, i);
            ExprNode* power = CasNthArg(pair, 0);
            if (pair->kind != kExprList || power->kind != kExprInteger ||
                CasOccurs(v, CasNthArg(pair, 1))) {
                degree = -1;
                break;
            }
            for (int k = 1; k <= 8; ++k)
                if (CasIsIntegerN(power, k) && k > degree) degree = k;
        }
    }
    CasFreeTree(terms);
    return degree;
}

// The coefficient of v^1 in d holds x: then d is no function of x alone.
bool LinearCoefficientHoldsX(const ExprNode* d, const ExprNode* v) {
    ExprNode* terms = CasGetServices().solve.polyTermList(CasCopyTree(d), v);
    bool holds = false;
    ExprNode* x = CasNameX();
    for (int i = 0; terms && terms->kind == kExprList && i < terms->argc; ++i) {
        ExprNode* pair = CasNthArg(terms, i);
        if (CasIsIntegerN(CasNthArg(pair, 0), 1) && CasOccurs(x, CasNthArg(pair, 1))) holds = true;
    }
    CasFreeTree(x);
    CasFreeTree(terms);
    return holds;
}

// The side of an equation that is not V when V stands alone on the other.
ExprNode* FunctionForm(const ExprNode* tree, const ExprNode* v) {
    if (!tree || tree->kind != kExprEqual) return nullptr;
    ExprNode* left = CasFirstArgOf(tree);
    ExprNode* right = CasSecondArgOf(tree);
    if (CasTreeEqual(left, v) && !CasOccurs(v, right)) return right;
    if (CasTreeEqual(right, v) && !CasOccurs(v, left)) return left;
    return nullptr;
}

}  // namespace

char* CasEvalXYRelation(const char* text, int zFlag) {
    if (TokenizeText(text) != 0) return nullptr;
    char* result = nullptr;
    const int failure = CasRunFrame({.pollFirst = true}, [&]() -> int {
        ExprNode* tree = ParseBuffer(CasTextBuffer());
        CasResetModes();
        tree = CasTrigArgsToRadian(tree);
        CasBindings bindings;
        const char* dependent = zFlag ? "z" : "y";
        static constexpr const char* kZNames[] = {"z", "t", "s", "x", "y"};
        static constexpr const char* kYNames[] = {"y", "t", kTheta, "x"};
        for (const char* name :
             zFlag ? std::span<const char* const>(kZNames) : std::span<const char* const>(kYNames))
            if (const int bound = bindings.BindText(name)) return bound;
        ExprNode* v = CasNewName(dependent);

        ExprNode* form = FunctionForm(tree, v);
        bool noRelation = false;
        ExprNode* function = nullptr;
        if (form) {
            function = CasCopyTree(form);
        } else {
            CasBeginAppCall();
            tree = CasEvaluate(tree);
            CasEndAppCall();
            noRelation = !CasIsRelation(tree) && !CasContainsKind(tree, kExprEqual);
        }
        ExprNode* d = CasGetServices().solve.equationToDiff(CasCopyTree(tree));
        int degree = DegreeIn(d, v);
        if (degree == 1 && LinearCoefficientHoldsX(d, v)) degree = 0;
        bool one = false;
        if (degree == 1) {
            CasBeginAppCall();
            ExprNode* solutions = CasGetServices().solve.solveExprForVar(CasCopyTree(d), v, 1);
            CasEndAppCall();
            if (solutions && solutions->kind == kExprList && solutions->argc == 1 &&
                CasNthArg(solutions, 0)->kind == kExprEqual) {
                CasFreeTree(d);
                d = function ? function : CasCopyTree(CasSecondArgOf(CasNthArg(solutions, 0)));
                one = true;
            }
        }
        d = CasTrigTreeToAngleUnit(d);
        std::uint16_t checked = 0;
        d = CasCheckResult(d, &checked);
        if (checked != 0) return checked;
        if (!one && !(noRelation && degree == 0)) return 0;
        char* buffer = CasTextBuffer();
        CasResultToText(&d, buffer, 1);
        result = buffer;
        return 0;
    });
    if (failure != 0) {
        CasPropagating(failure, [] {
            CasResetAll();
            CasClearWorkState();
        });
        return nullptr;
    }
    CasResetAllIdle();
    return result;
}

}  // namespace tl
