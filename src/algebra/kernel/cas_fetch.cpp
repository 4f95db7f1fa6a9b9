#include "algebra/kernel/cas_fetch.h"

#include <cstring>
#include <memory>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_variables.h"

namespace tl {

namespace {

constexpr int kExprAnsFn = 43;
constexpr int kSubstList = 117;

bool IsNameLeaf(const ExprNode* node, const char* text) {
    return node && node->kind == kExprName &&
           std::strncmp(node->name.text, text, kExprNameBytes) == 0;
}

bool HoldsName(const ExprNode* tree, const char* text) {
    if (IsNameLeaf(tree, text)) return true;
    return CasForSomeArg(tree, [text](const ExprNode* a) { return HoldsName(a, text); });
}

bool HoldsAns(const ExprNode* tree) {
    if (tree->kind == kExprAnsFn || IsNameLeaf(tree, "ans")) return true;
    return CasForSomeArg(tree, [](const ExprNode* a) { return HoldsAns(a); });
}

// The name i as the imaginary unit, and -1 * (+infinity) as -infinity,
// bottom up.
ExprNode* ReplaceSpecialForms(ExprNode* tree) {
    if (!tree) return tree;
    if (IsNameLeaf(tree, "i")) {
        CasFreeTree(tree);
        return CasImaginaryUnit();
    }
    CasVisitArgSlots(tree, [](ExprNode** arg) {
        *arg = ReplaceSpecialForms(*arg);
        return false;
    });
    if (tree->kind == kExprTimes && tree->argc == 2 && tree->args.rest) {
        const ExprNode* a = tree->args.first;
        const ExprNode* b = tree->args.rest->node;
        if ((CasIsMinusOne(a) && CasIsPlusInfinity(b)) ||
            (CasIsPlusInfinity(a) && CasIsMinusOne(b))) {
            CasFreeTree(tree);
            return CasMinusInfinity();
        }
    }
    return tree;
}

// A stored value made ready to evaluate: exact reals, no hold levels, the
// parser's provisional products resolved, i and -infinity in their node forms.
ExprNode* Prepare(ExprNode* tree) {
    tree = CasTrigArgsToRadian(tree);
    tree = CasRealsToExact(tree);
    tree = CasUnprotect(tree);
    tree = CasReleaseHeldFactors(tree);
    tree = CasResolveImplicitTimes(tree);
    return ReplaceSpecialForms(tree);
}

// Releases what a value's evaluation holds on every way out, a raise included.
class ValueScope {
public:
    ValueScope(const char* joined, bool bind) {
        if (bind && CasBindName(joined) == 0) std::strcpy(bound_, joined);
    }
    ~ValueScope() {
        if (bound_[0]) CasUnbindName(bound_);
        CasFreeTree(keep_);
    }
    ValueScope(const ValueScope&) = delete;
    ValueScope& operator=(const ValueScope&) = delete;

    void Keep(ExprNode* copy) { keep_ = copy; }
    ExprNode* TakeKept() {
        ExprNode* k = keep_;
        keep_ = nullptr;
        return k;
    }

private:
    char bound_[kCasBoundNameBytes] = {};
    ExprNode* keep_ = nullptr;
};

// Evaluates a prepared value of the named variable with the name bound, so
// that a value mentioning the name cannot fetch itself again.
ExprNode* EvaluateValue(ExprNode* value, const char* joined, const char* name, bool local) {
    if (HoldsName(value, name) || CasContainsKind(value, kExprCall)) return value;
    char stored[9];
    const bool reserved = CasGetServices().text.isSystemVarName(name, stored) != 0;
    ValueScope scope(joined, !reserved);
    if (local) scope.Keep(CasCopyTree(value));
    ExprNode* result = CasEvaluate(value);
    if (local && HoldsName(result, name)) {
        CasFreeTree(result);
        return scope.TakeKept();
    }
    return result;
}

// Frees a kernel-memory block when its scope ends.
struct BlockScope {
    void* block;
    ~BlockScope() { CasFree(block); }
};

bool IsOneLetter(const char* name) {
    const char c = name[0];
    return name[1] == 0 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

// Each name leaf equal to `name` becomes a copy of `value` marked touched;
// true when something was replaced.
bool ReplaceName(ExprNode** slot, const char* name, const ExprNode* value) {
    if (IsNameLeaf(*slot, name)) {
        CasFreeTree(*slot);
        *slot = CasCopyTree(value);
        (*slot)->flags |= kExprFlagTouched;
        return true;
    }
    bool replaced = false;
    CasVisitArgSlots(*slot, [&](ExprNode** arg) {
        replaced |= ReplaceName(arg, name, value);
        return false;
    });
    return replaced;
}

// Releases one name of a kind-117 node and substitutes its value when its
// binding ended here.
void ReleaseName(ExprNode** expr, const ExprNode* name) {
    if (!name || name->kind != kExprName || CasUnbindNameNode(name) != 1) return;
    char text[kExprNameBytes + 1] = {};
    std::memcpy(text, name->name.text, kExprNameBytes);
    if (!HoldsName(*expr, text) || CasInAppCall()) return;
    ExprNode* value = CasCopyTree(name);
    CasFetchVariable(&value);
    if (!CasTreeEqual(value, name) && CasFindErrorCode(*expr) == 0 &&
        ReplaceName(expr, text, value))
        *expr = CasReevaluateTouched(*expr);
    CasFreeTree(value);
}

}  // namespace

int CasFetchVariable(ExprNode** slot) {
    if (CasApplyActive()) return 0;
    ExprNode* node = *slot;
    char joined[kCasBoundNameBytes], folder[kCasNamePartBytes], name[kCasNamePartBytes];
    CasQualifiedNameText(node, joined, folder, name);
    if (!name[0] || CasNameIsBound(joined)) return 0;
    if (!folder[0] && std::strcmp(name, "ans") == 0) {
        CasFreeTree(node);
        *slot = CasAnsValue();
        return 1;
    }
    const bool oneLetter = !folder[0] && IsOneLetter(name);
    if (oneLetter && CasLetterMissing(name[0])) return 0;
    int code = 0, local = 0;
    std::size_t size = 0;
    std::uint8_t* block = CasResolveVariable(name, folder, &code, &local, &size);
    if (!block) {
        if (code == kCasKeepName) {
            if (oneLetter) CasSetLetterMissing(name[0]);
            return 0;
        }
        CasFreeTree(node);
        *slot = CasError(code);
        return 1;
    }
    ExprNode* value;
    {
        BlockScope scope{block};
        value = CasStoredValue(block, size);
    }
    if (!value) value = CasError(kCasUnreadableVariable);
    value = EvaluateValue(Prepare(value), joined, name, local != 0);
    CasFreeTree(node);
    *slot = value;
    return 1;
}

ExprNode* CasStoredValueOfName(const ExprNode* node) {
    if (!node || node->kind != kExprName) return nullptr;
    char joined[kCasBoundNameBytes], folder[kCasNamePartBytes], name[kCasNamePartBytes];
    CasQualifiedNameText(node, joined, folder, name);
    if (!name[0] || CasNameIsBound(joined)) return nullptr;
    if (!folder[0] && std::strcmp(name, "ans") == 0) return nullptr;
    int code = 0, local = 0;
    std::size_t size = 0;
    std::uint8_t* block = CasResolveVariable(name, folder, &code, &local, &size);
    if (!block) return code == kCasKeepName ? nullptr : CasError(code);
    ExprNode* value;
    {
        BlockScope scope{block};
        value = CasStoredValue(block, size);
    }
    return value ? Prepare(value) : CasError(kCasUnreadableVariable);
}

ExprNode* CasEvalName(ExprNode* node) {
    CasFetchVariable(&node);
    if (node && node->kind == kExprName) node->flags |= kExprFlagEvaluated;
    return node;
}

ExprNode* CasAnsValue() {
    std::unique_ptr<char[]> text(new char[kCasTextBufferSize + 1]);
    const int status = CasReadAnswerText(text.get());
    if (status == kCasInsufficientMemory) return CasError(kCasInsufficientMemory);
    if (status != 0) return CasInteger(0);
    char* buffer = CasTextBuffer();
    if (!buffer) return CasError(kCasInsufficientMemory);

    CasNormalizeNumberText(text.get());
    std::unique_ptr<char[]> tokens(new char[kCasTextBufferSize]());
    int length = 0, position = 0;
    const CasTextServices& services = CasGetServices().text;
    if (const int rc = services.textToTokens(text.get(), tokens.get(), &length, &position))
        return CasError(rc);
    std::size_t n = length < 0 ? 0 : static_cast<std::size_t>(length);
    if (n > kCasTextBufferSize - 1) n = kCasTextBufferSize - 1;
    std::memcpy(buffer, tokens.get(), n);
    buffer[n] = 0;

    int parsed = 0;
    ExprNode* tree = CasGetAssistantMode() ? services.parseStructure(&parsed)
                                           : services.parseExpr(&parsed);
    if (parsed) {
        CasFreeTree(tree);
        return CasError(parsed);
    }
    if (!tree) return CasError(kCasDomain);
    if (HoldsAns(tree)) return CasFreeAndError(tree, kCasNumberError);
    tree = Prepare(tree);
    if (CasContainsBinder(tree)) CasSetBinderSwitch(1);
    if (CasContainsKind(tree, kExprCall)) return tree;
    return CasEvaluate(tree);
}

ExprNode* CasFnAns(ExprNode* node) {
    CasFreeTree(node);
    return CasAnsValue();
}

ExprNode* CasEvalSubstList(ExprNode* node) {
    if (CasHoistErrors(&node) || node->kind != kSubstList || node->argc < 2 ||
        !node->args.rest)
        return node;
    ExprNode* expr = CasPopFirstArg(node);
    ExprNode* names = node->args.first;
    if (names->kind == kExprList) {
        for (int i = names->argc - 1; i >= 0; --i) ReleaseName(&expr, CasNthArg(names, i));
    } else {
        ReleaseName(&expr, names);
    }
    CasFreeTree(node);
    return expr;
}

}  // namespace tl
