#include "algebra/kernel/cas_call.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_text.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/kernel/cas_written_ops.h"
#include "base/mb_char.h"
#include "base/os_var_services.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

constexpr int kLU = 162;
constexpr int kQR = 163;
constexpr int kSubtract = 121;
constexpr int kDivide = 122;

bool IsBuiltFunction(int kind) {
    return kind == kExprCall || (kind > kExprInfinity && CasKindInfoOf(kind).name != nullptr);
}

bool HoldsName(const ExprNode* tree) {
    if (!tree) return false;
    if (tree->kind == kExprName) return true;
    return CasForSomeArg(tree, [](const ExprNode* a) { return HoldsName(a); });
}

void MarkEvaluated(ExprNode* node) {
    if (node) node->flags |= kExprFlagEvaluated;
}

bool IsCallee(const ExprNode* node) {
    return node->kind == kExprName || node->kind == kExprText ||
           (node->kind >= kExprFirstNameWrapper && node->kind <= kExprLastNameWrapper);
}

// A kind anywhere below the top node (the top itself does not count).
bool HoldsBelowTop(const ExprNode* tree, int kind) {
    return CasForSomeArg(tree, [kind](const ExprNode* arg) {
        return arg->kind == kind || CasContainsKind(arg, kind);
    });
}

// A name leaf with this text, not counting the callee of a call node: a body
// that calls itself keeps that call, while a bare use of the name is a
// reference to the function itself.
bool UsesNameOutsideCalls(const ExprNode* tree, const char* name) {
    if (!tree) return false;
    if (tree->kind == kExprName)
        return std::strncmp(tree->name.text, name, kExprNameBytes) == 0 &&
               std::strlen(name) <= static_cast<std::size_t>(kExprNameBytes);
    if (!CasHasArgs(tree)) return false;
    if (tree->kind == kExprCall)
        return tree->argc >= 2 && tree->args.rest &&
               UsesNameOutsideCalls(tree->args.rest->node, name);
    return CasForSomeArg(tree,
                         [name](const ExprNode* arg) { return UsesNameOutsideCalls(arg, name); });
}

// The parameter text "a,b,c" as a list of name nodes; two-byte characters are
// kept whole, so a trail byte equal to the comma does not split a name.
ExprNode* SplitParameters(const char* text) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (!text) return list;
    const char* p = text;
    while (*p) {
        char name[kExprNameBytes + 1] = {};
        int length = 0;
        while (*p && *p != ',') {
            const int width = MbStrCharWidth(p);
            for (int i = 0; i < width; ++i, ++p)
                if (length < kExprNameBytes) name[length++] = *p;
        }
        if (length > 0) CasAppendArg(list, CasNewName(name));
        if (*p == ',') ++p;
    }
    return list;
}

// Subtraction, negation and division nodes carried out, bottom up, so that an
// inner call hands over sums, products and powers.
ExprNode* ResolveWrittenOps(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree) || tree->kind == kExprError) return tree;
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = ResolveWrittenOps(*arg);
        return false;
    });
    switch (tree->kind) {
        case kExprNegate:
            return CasEvalNegate(tree);
        case kSubtract:
            return CasEvalSubtract(tree);
        case kDivide:
            return CasEvalDivide(tree);
        default:
            return tree;
    }
}

// Each parameter replaced throughout the body by a held copy of its
// argument, so that one parameter's argument is not searched for the next
// parameter; *substituted counts the arguments that differ from their
// parameter.
ExprNode* SubstituteArguments(ExprNode* body, const ExprNode* params, const ExprNode* args,
                              int* substituted) {
    const ExprNode* p = params->args.first;
    const ArgCell* pc = params->args.rest;
    const ExprNode* a = args->args.first;
    const ArgCell* ac = args->args.rest;
    for (int i = 0; i < params->argc && p && a; ++i) {
        ExprNode* held = CasNewNode1Raw(kExprHold, CasCopyTree(a));
        CasReplaceAll(&body, p, held);
        CasFreeTree(held);
        if (!CasTreeEqual(p, a)) ++*substituted;
        p = pc ? pc->node : nullptr;
        pc = pc ? pc->next : nullptr;
        a = ac ? ac->node : nullptr;
        ac = ac ? ac->next : nullptr;
    }
    return body;
}

// Runs `undo` on every way out of a scope, raises included.
template <typename Undo>
class OnExit {
public:
    explicit OnExit(Undo undo) : undo_(undo) {}
    ~OnExit() {
        if (armed_) undo_();
    }
    void Dismiss() { armed_ = false; }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Undo undo_;
    bool armed_ = true;
};

// A program: its arguments go to the program language as a stored
// expression, its result comes back the same way.
ExprNode* CallProgram(const char* folder, const char* name, ExprNode* call, ExprNode* args) {
    args = CasEvaluate(args);
    if (args->kind == kExprError) {
        CasFreeTree(call);
        return args;
    }
    const CasServices& services = CasGetServices();
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kCasProgramBufferBytes]());
    const bool written =
        services.text.writeStoredExpr(&args, buffer.get(), kCasProgramBufferBytes) != nullptr;
    CasFreeTree(args);
    if (!written) {
        CasFreeTree(call);
        CasRaise(kCasInsufficientMemory);
    }
    CasSetVarTouched();
    // The program runs computations of its own: they start from a clean work
    // state, and the caller's bound names come back afterwards.
    int outcome = kCasWrongArgumentType;
    {
        const ScopeExit restore([saved = CasGlobals().work] { CasGlobals().work = saved; });
        CasClearWorkState();
        if (CasGetProgramCall()) {
            const bool noted = CasGlobals().resultNote.set;
            if (noted) CasResetResultNote(CasResultNoteValue());
            outcome = services.program.runFromExpression(folder, name, buffer.get());
            if (noted) CasResetResultNote(CasResultNoteValue());
        }
    }
    CasFreeTree(call);
    if (outcome) {
        CasRaise(outcome);
    }
    ExprNode* result = services.text.readStoredExpr(buffer.get(), kCasProgramBufferBytes);
    MarkEvaluated(result);
    return result;
}

struct FunctionTexts {
    const char* params;
    const char* body;
};

// Steps of a user function after the lookup; `call` is kept for the
// symbolic answers and freed on the others.
ExprNode* CallFunction(const char* name, ExprNode* call, ExprNode* args, const char* qualified,
                       int numeric, FunctionTexts texts) {
    // A function already being evaluated stays a call: recursion is symbolic.
    if (CasNameIsBound(qualified)) {
        CasFreeTree(args);
        MarkEvaluated(call);
        return call;
    }
    if (CasGetAssistantMode()) {
        CasFreeTree(args);
        return call;
    }
    ExprNode* params = SplitParameters(texts.params);
    if (params->argc != args->argc) {
        CasFreeTree(params);
        CasFreeTree(args);
        return CasFreeAndError(call, kCasArgumentCount);
    }
    if (!CasContainsKind(args, kExprPiecewise)) {
        args = CasEvaluate(args);
        if (args->kind == kExprError) {
            CasFreeTree(params);
            CasFreeTree(call);
            return args;
        }
    }
    if (numeric && !(args->argc == 1 && CasIsNumericConst(args->args.first))) numeric = 0;

    if (const int code = CasBindName(qualified)) {
        CasFreeTree(params);
        CasFreeTree(args);
        return CasFreeAndError(call, code);
    }
    OnExit unbindName([qualified] { CasUnbindName(qualified); });
    CasFreeTree(call);

    // The body text goes into the kernel's text buffer for the parser.
    char* buffer = CasTextBuffer();
    if (!buffer) {
        CasFreeTree(params);
        CasFreeTree(args);
        return CasError(kCasInsufficientMemory);
    }
    CasStrCopyField(buffer, texts.body ? texts.body : "", kCasTextBufferSize);

    char local[9] = {};
    int previousDepth = 0;
    if (OsPushLocalFolder(local, &previousDepth, nullptr)) {
        CasFreeTree(params);
        CasFreeTree(args);
        return CasError(kCasCallTooDeep);
    }
    const int level = previousDepth + 1;
    CasState& state = CasGlobals();
    const int outerLevel = state.callNestLevel;
    if (outerLevel == -1) state.callNestLevel = level;
    // The outermost call gives the word back on every way out.
    OnExit restoreLevel([&state, outerLevel] {
        if (outerLevel == -1) state.callNestLevel = -1;
    });

    ExprNode* body = nullptr;
    int parsed = 0;
    {
        OnExit popLevel([] { OsPopLocalFolder(0); });
        // An argument that holds its own parameter's name would refer to
        // itself when read back: it is only substituted below.
        ExprNode* arg = args->args.first;
        ArgCell* argCell = args->args.rest;
        ExprNode* param = params->args.first;
        ArgCell* paramCell = params->args.rest;
        for (int i = 0; i < params->argc; ++i) {
            if (!CasOccurs(param, arg) && !CasTreeEqual(param, arg)) {
                if (const int code = CasStoreTreeVarIn(arg, param, local)) {
                    CasFreeTree(params);
                    CasFreeTree(args);
                    return CasError(code);
                }
            }
            if (argCell) {
                arg = argCell->node;
                argCell = argCell->next;
            }
            if (paramCell) {
                param = paramCell->node;
                paramCell = paramCell->next;
            }
        }
        const bool keepSequence = CasKeepSequenceVars();
        const CasTextServices& text = CasGetServices().text;
        body = CasGetAssistantMode() ? text.parseStructure(&parsed) : text.parseExpr(&parsed);
        if (keepSequence) CasSetKeepSequenceVars(1);
    }
    if (parsed || !body) {
        CasFreeTree(body);
        CasFreeTree(params);
        CasFreeTree(args);
        return CasError(parsed ? parsed : kCasInvalidSyntax);
    }

    if (numeric) {
        // The arguments stand in the body as the local folder held them while
        // it was read; the application evaluates the body itself.
        int substituted = 0;
        body = CasUnprotect(SubstituteArguments(body, params, args, &substituted));
        CasFreeTree(params);
        CasFreeTree(args);
        state.callNestLevel = -1;
        MarkEvaluated(body);
        return body;
    }

    if (!CasInAppCall() && CasGetAngleMode() != kCasAngleRadian) body = CasTrigArgsToRadian(body);
    if (!CasApproxRequested()) body = CasRealsToExact(body);

    // The body evaluated once with the parameters as symbols, so that calls
    // of other functions inside it are expanded before the substitution.
    bool evaluatedHere = false;
    {
        const bool binderWasOff = !CasBinderSwitch();
        if (binderWasOff) CasSetBinderSwitch(1);
        std::vector<bool> bound(static_cast<std::size_t>(params->argc), false);
        for (int i = 0; i < params->argc; ++i) {
            if (ExprNode* refused = CasBindNameNode(CasNthArg(params, i)))
                CasFreeTree(refused);  // a reserved name stays as it is
            else
                bound[static_cast<std::size_t>(i)] = true;
        }
        OnExit unbindParams([params, &bound] {
            for (int i = 0; i < params->argc; ++i)
                if (bound[static_cast<std::size_t>(i)]) CasUnbindNameNode(CasNthArg(params, i));
        });
        OnExit binderBack([binderWasOff] {
            if (binderWasOff) CasSetBinderSwitch(0);
        });
        if (CasContainsKind(body, kExprCall)) {
            ++state.callNestLevel;
            OnExit lower([&state] { --state.callNestLevel; });
            ExprNode* copy = CasEvaluate(CasCopyTree(body));
            if (copy && copy->kind != kExprError) {
                CasFreeTree(body);
                body = copy;
                evaluatedHere = true;
            } else {
                CasFreeTree(copy);
            }
        }
    }

    int substituted = 0;
    body = SubstituteArguments(body, params, args, &substituted);
    CasFreeTree(params);
    CasFreeTree(args);

    body = CasRebuildFunctionNodes(CasUnprotect(body));
    if (HoldsBelowTop(body, kLU) || HoldsBelowTop(body, kQR) ||
        (CasNoSymbolicMode() && HoldsBelowTop(body, kExprSolve)))
        body = CasAttachError(body, kCasInvalidSyntax);
    if (body->kind == kExprError) return body;
    if (UsesNameOutsideCalls(body, name)) return CasFreeAndError(body, kCasCallSelfReference);
    if (CasContainsBinder(body)) CasSetBinderSwitch(1);

    if (state.callNestLevel == level || state.callNestLevel == -1) {
        if (substituted || evaluatedHere) body = CasClearEvaluated(body);
        body = CasEvaluate(body);
        if (body && body->kind != kExprError) MarkEvaluated(body);
        state.callNestLevel = -1;
        return body;
    }
    // An inner call hands its body to the outermost one, which evaluates
    // everything once.
    body = ResolveWrittenOps(body);
    MarkEvaluated(body);
    return body;
}

}  // namespace

int CasGetCallNestLevel() {
    return CasGlobals().callNestLevel;
}

ExprNode* CasRebuildFunctionNodes(ExprNode* tree) {
    if (!tree || tree->kind < kExprRational || tree->kind == kExprError) return tree;
    if (CasHasArgs(tree))
        CasVisitArgSlots(tree, [](ExprNode** arg) {
            *arg = CasRebuildFunctionNodes(*arg);
            return false;
        });
    // The builder knows the typed functions and calls; numbers, constants and
    // operators are not its nodes and keep their form.
    if (IsBuiltFunction(tree->kind))
        tree = CasGetServices().text.buildFunctionNode(tree);
    else
        CasNodeNumericFlag(tree);
    CasHoistErrors(&tree);
    return tree;
}

ExprNode* CasCallUserFunction(const char* folder, const char* name, ExprNode* call, ExprNode* args,
                              const char* qualified, int numeric) {
    char where[9] = {};
    char stored[9] = {};
    CasStrCopyField(where, folder ? folder : "", sizeof where);
    CasStrCopyField(stored, name ? name : "", sizeof stored);
    if (!where[0]) {
        std::uint8_t type = 0;
        McsAddr data = 0;
        std::uint32_t size = 0;
        char found[9];
        std::memcpy(found, where, sizeof found);
        if (CasFindVarInFolders(found, stored, &type, &data, &size) <= 0)
            std::memcpy(where, found, sizeof where);
        CasStrCopyField(stored, name ? name : "", sizeof stored);
    }

    FunctionTexts texts{};
    std::uint8_t mode = 0;
    const int status =
        CasGetServices().text.getTextVarMode(where, stored, &texts.params, &texts.body, &mode);
    if (status == kCasCallLookupWrongType) {
        CasFreeTree(args);
        return CasFreeAndError(call, kCasCallWrongVarType);
    }
    if (status) {
        CasFreeTree(args);
        MarkEvaluated(call);
        return call;
    }
    if (mode == kCasCallModeText) {
        CasFreeTree(args);
        CasFreeTree(call);
        CasGetServices().program.openTextEditor(where, stored);
        return CasError(kCasDone);
    }
    if (mode != kCasCallModeFunction) return CallProgram(where, stored, call, args);
    // The texts point into main memory, which the evaluation of the
    // arguments may move (a store, a program): they are copied first.
    const std::string params = texts.params ? texts.params : "";
    const std::string body = texts.body ? texts.body : "";
    return CallFunction(stored, call, args, qualified, numeric, {params.c_str(), body.c_str()});
}

ExprNode* CasEvalCall(ExprNode* call) {
    CasPollBreak();
    bool appCall = CasInAppCall() != 0;
    if (!CasHasArgs(call) || call->argc < 2 || !call->args.rest || !IsCallee(call->args.first))
        return CasFreeAndError(call, kCasWrongArgumentType);

    char joined[kCasBoundNameBytes];
    char folder[kCasNamePartBytes];
    char name[kCasNamePartBytes];
    CasQualifiedNameText(call->args.first, joined, folder, name);

    ExprNode* args = CasEvaluate(CasCopyTree(call->args.rest->node));
    if (args->kind == kExprError) {
        CasFreeTree(call);
        return args;
    }
    if (args->kind != kExprList) args = CasNewNode1(kExprList, args);
    if (appCall && !HoldsName(args)) appCall = false;

    if (!appCall) return CasCallUserFunction(folder, name, call, args, joined, 0);

    ExprNode* result = CasCallUserFunction(folder, name, CasCopyTree(call), args, joined, 1);
    if (result && (result->kind == kExprWith || CasContainsKind(result, kExprWith))) {
        CasFreeTree(result);
        MarkEvaluated(call);
        return call;
    }
    CasFreeTree(call);
    return result;
}

}  // namespace tl
