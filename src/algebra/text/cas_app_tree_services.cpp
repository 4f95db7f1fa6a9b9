#include "algebra/text/cas_app_tree_services.h"

#include <cstdlib>
#include <cstring>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/os_busy_guard.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"

namespace tl {

namespace {

constexpr int kComplexModeFlag = 3;
constexpr std::uint8_t kRealResults = 1;
// A result that cannot be converted to a number is Undefined to the caller;
// the conversion's own Undefined code is reported as 14.
constexpr int kUndefinedReportedAs = 14;

// A failure at depth zero empties the algebra memory; with an enclosing
// level the code is raised into it.
void FailFrame(int code) {
    CasPropagating(code, CasResetAll);
}

// Runs `work` (giving an algebra-memory tree) in the frame and hands its
// result out as a copy from `allocate`; null with *failed set on failure.
template <typename Work>
ExprNode* RunTree(CasAllocFn allocate, CasFreeFn release, int* failed, Work&& work) {
    ExprNode* result = nullptr;
    const int code = CasRunFrame({.resetModes = true}, [&] { result = work(); });
    *failed = code;
    if (code != 0) {
        FailFrame(code);
        return nullptr;
    }
    ExprNode* out = CasCopyTreeWith(result, allocate, release);
    CasResetAllIdle();
    return out;
}

template <typename Work>
ExprNode* RunTreeC(Work&& work) {
    int failed = 0;
    return RunTree(std::malloc, std::free, &failed, work);
}

bool RadiansNeeded() {
    return CasGetAngleMode() != kCasAngleRadian;
}

ExprNode* CheckedOrRaise(ExprNode* tree) {
    std::uint16_t status = 0;
    tree = CasCheckResult(tree, &status);
    if (status != 0) CasRaise(status);
    return tree;
}

ExprNode* BuildNode(int kind, const ExprNode* const* args, int count) {
    for (int i = 0; i < count; ++i)
        if (!args[i]) return nullptr;
    return RunTreeC([&] {
        ExprNode* node = CasNewNode2Flags(kind, CasCopyTree(args[0]), CasCopyTree(args[1]));
        for (int i = 2; i < count; ++i) CasAppendArg(node, CasCopyTree(args[i]));
        return CasDispatch(node);
    });
}

// The value of an approximated result: *code (when asked for) from the
// conversion for anything that is not a plain number.
BcdReal Classify(ExprNode* result, int* code) {
    BcdReal value{};
    bool negate = false;
    ExprNode* r = result;
    if (r->kind == kExprNegate && r->argc == 1) {
        negate = true;
        r = r->args.first;
    }
    if (r->kind == kExprReal) {
        value = r->real;
    } else if (CasIsPlusInfinity(r)) {
        negate ? BcdMakeNegInf(value) : BcdMakePosInf(value);
        return value;
    } else if (CasIsMinusInfinity(r)) {
        negate ? BcdMakePosInf(value) : BcdMakeNegInf(value);
        return value;
    } else {
        ExprNode* converted = result;
        const int status = CasResultToRealXY(&converted, &value);
        if (code) *code = status == kCasUndefined ? kUndefinedReportedAs : status;
        if (result->kind != kExprError) BcdSetUndefined(value);
        return value;
    }
    if (negate) BcdNegate(value);
    return value;
}

BcdReal ErrorValue() {
    BcdReal value{};
    BcdMakeError(kCasInsufficientMemory, value);
    return value;
}

// The substitution, re-evaluation and second substitution of the numeric
// entries, then the approximation.
ExprNode* EvaluateAt(const ExprNode* tree, const ExprNode* name, BcdReal value, bool context) {
    ExprNode* t = CasCopyTree(tree);
    ExprNode* n = CasCopyTree(name);
    ExprNode* v = CasBcdToNode(value);
    {
        if (context) CasSetCallContext(1);
        const ScopeExit restore([context] {
            if (context) CasSetCallContext(0);
        });
        if (RadiansNeeded()) t = CasTrigArgsToRadian(t);
        t = CasSubstituteEvaluate(t, n, v);
        t = CasClearEvaluated(t);
        t = CasEvaluate(t);
        t = CasSubstituteEvaluate(t, n, v);
    }
    return CasApproxKeepMode(t);
}

// Decimal evaluation and, with forceReal, real mode for the length of the
// call; everything put back, including the change bitmap the flag writes
// would otherwise mark.
template <typename Call>
BcdReal WithNumericModes(std::uint8_t forceReal, Call&& call) {
    std::uint8_t changeBits[16];
    McsGetChangeBits(changeBits);
    bool complexWasOn = false;
    int savedFlag = 0;
    if (forceReal) {
        complexWasOn = CasGetComplexResults() != 0;
        if (complexWasOn) CasSetComplexResults(0);
        savedFlag = OsGetSetupFlag(kComplexModeFlag);
        OsSetSetupFlag(kComplexModeFlag, kRealResults);
    }
    const bool decimalTurnedOn = CasApproxRequested() == 0;
    if (decimalTurnedOn) CasSetApproxRequested(1);
    const ScopeExit restore([&] {
        if (decimalTurnedOn) CasSetApproxRequested(0);
        if (forceReal) {
            OsSetSetupFlag(kComplexModeFlag, static_cast<std::uint8_t>(savedFlag));
            if (complexWasOn) CasSetComplexResults(1);
        }
        McsSetChangeBits(changeBits);
    });
    return call();
}

}  // namespace

// --- constants and leaves ----------------------------------------------------------

ExprNode* CasPiSafe() {
    return RunTreeC([] { return CasPi(); });
}

ExprNode* CasIntegerSafe(std::int32_t value) {
    return RunTreeC([&] { return CasIntegerFromLong(value); });
}

ExprNode* CasPlusInfinitySafe() {
    return RunTreeC([] { return CasPlusInfinity(); });
}

ExprNode* CasMinusInfinitySafe() {
    return RunTreeC([] { return CasMinusInfinity(); });
}

ExprNode* CasUndefinedSafe() {
    return CasErrorNodeSafe(kCasUndefined);
}

ExprNode* CasErrorNodeSafe(int code) {
    return RunTreeC([&] { return CasError(code); });
}

ExprNode* CasNameNodeSafe(const char* text) {
    return RunTreeC([&] { return CasNewName(text ? text : ""); });
}

ExprNode* CasRealNodeFromBcd(BcdReal value) {
    auto* node = static_cast<ExprNode*>(std::calloc(1, sizeof(ExprNode)));
    if (!node) return nullptr;
    node->kind = kExprReal;
    node->flags = kExprFlagEvaluated | kExprFlagNumeric;
    node->argc = 0;
    node->real = value;
    return node;
}

// --- tree entries --------------------------------------------------------------------

ExprNode* CasEvaluateCopy(const ExprNode* tree, CasAllocFn allocate, CasFreeFn release) {
    if (!tree) return nullptr;
    int failed = 0;
    ExprNode* out = RunTree(allocate, release, &failed, [&] {
        if (CasGetCallContext() != 0) CasSetRelaxedEval(1);
        return CheckedOrRaise(CasEvaluate(CasCopyTree(tree)));
    });
    if (failed == 0) return out;
    return RunTree(allocate, release, &failed, [&] { return CasError(failed); });
}

ExprNode* CasReadStoredSafe(const std::uint8_t* stored, std::size_t available) {
    int failed = 0;
    ExprNode* out = RunTree(std::malloc, std::free, &failed,
                            [&] { return CasReadStoredExpr(stored, available); });
    return failed == 0 ? out : CasErrorNodeSafe(failed);
}

ExprNode* CasReadStoredCheckedSafe(const std::uint8_t* stored, std::size_t available) {
    return RunTreeC([&] { return CheckedOrRaise(CasReadStoredExpr(stored, available)); });
}

ExprNode* CasApproximateCopy(const ExprNode* tree) {
    if (!tree) return nullptr;
    if (tree->kind == kExprReal) return CasCopyTreeWith(tree, std::malloc, std::free);
    const int held = CasGetDisplayHeld();
    CasSetDisplayHeld(0);
    const ScopeExit restore([held] { CasSetDisplayHeld(held); });
    return RunTreeC([&] {
        ExprNode* t = CasCopyTree(tree);
        const bool radians = RadiansNeeded();
        if (radians) t = CasTrigArgsToRadian(t);
        t = CasApproximate(t);
        if (radians) t = CasTrigTreeToAngleUnit(t);
        return CheckedOrRaise(t);
    });
}

ExprNode* CasSubstituteSafe(const ExprNode* tree, const ExprNode* what, const ExprNode* by) {
    if (!tree || !what || !by) return nullptr;
    return RunTreeC([&] {
        ExprNode* t = CasCopyTree(tree);
        CasReplaceEx(&t, what, by, 0);
        return t;
    });
}

ExprNode* CasReplaceEvaluateSafe(const ExprNode* tree, const ExprNode* what, const ExprNode* by) {
    if (!tree || !what || !by) return nullptr;
    return RunTreeC(
        [&] { return CheckedOrRaise(CasReplaceExEvaluate(CasCopyTree(tree), what, by)); });
}

int CasCompareSafe(const ExprNode* a, const ExprNode* b) {
    // A failed comparison must not read as "equal" (0): it is undecidable.
    constexpr int kUndecidable = 3;
    if (!a || !b) return kUndecidable;
    int order = kUndecidable;
    const int code = CasRunFrame({.resetModes = true}, [&] {
        const auto compare = CasGetServices().solve.compare;
        order = compare ? compare(CasCopyTree(a), CasCopyTree(b)) : kUndecidable;
    });
    if (code != 0) {
        FailFrame(code);
        return kUndecidable;
    }
    CasResetAllIdle();
    return order;
}

int CasContainsKindsSafe(const ExprNode* tree, std::uint8_t k1, std::uint8_t k2, std::uint8_t k3) {
    int found = 0;
    const int code = CasRunFrame({.resetModes = true}, [&] {
        if (k3 != 0)
            found = CasContainsKind3(tree, k1, k2, k3);
        else if (k2 != 0)
            found = CasContainsKind2(tree, k1, k2);
        else
            found = CasContainsKind(tree, k1);
    });
    if (code != 0) {
        FailFrame(code);
        return 0;
    }
    CasResetAllIdle();
    return found != 0 ? 1 : 0;
}

ExprNode* CasBuildNode1Safe(int kind, const ExprNode* a) {
    if (!a) return nullptr;
    return RunTreeC([&] { return CasDispatch(CasNewNode1(kind, CasCopyTree(a))); });
}

ExprNode* CasBuildNode2Safe(int kind, const ExprNode* a, const ExprNode* b) {
    const ExprNode* args[] = {a, b};
    return BuildNode(kind, args, 2);
}

ExprNode* CasBuildNode3Safe(int kind, const ExprNode* a, const ExprNode* b, const ExprNode* c) {
    const ExprNode* args[] = {a, b, c};
    return BuildNode(kind, args, 3);
}

ExprNode* CasBuildNode4Safe(int kind, const ExprNode* a, const ExprNode* b, const ExprNode* c,
                            const ExprNode* d) {
    const ExprNode* args[] = {a, b, c, d};
    return BuildNode(kind, args, 4);
}

ExprNode* CasRenameVariableSafe(const ExprNode* tree, const char* oldText, const char* newText,
                                int evaluate) {
    if (!tree) return nullptr;
    return RunTreeC(
        [&] { return CasRenameVariable(CasCopyTree(tree), oldText, newText, evaluate); });
}

ExprNode* CasMapArgsSafe(const ExprNode* tree, CasTreeFn fn) {
    if (HostPollBreak() != 0) {
        CasResetAll();
        return CasErrorNodeSafe(kCasBreak);
    }
    int failed = 0;
    ExprNode* out = RunTree(std::malloc, std::free, &failed, [&] {
        ExprNode* t = CasCopyTree(tree);
        if (t && !CasIsLeafKind(t->kind)) CasMapArgs(&t, fn);
        return t;
    });
    return failed == 0 ? out : CasErrorNodeSafe(failed);
}

ExprNode* CasApplyFunctionSafe(ExprNode* tree, CasTreeFn fn) {
    if (HostPollBreak() != 0) {
        CasResetAll();
        CasFreeTreeWith(tree, std::free);
        return CasErrorNodeSafe(kCasBreak);
    }
    if (!tree) return nullptr;
    int failed = 0;
    ExprNode* out = nullptr;
    {
        const ScopeExit release([tree] { CasFreeTreeWith(tree, std::free); });
        out = RunTree(std::malloc, std::free, &failed, [&] {
            ExprNode* t = CasCopyTree(tree);
            const bool radians = RadiansNeeded();
            if (radians) t = CasTrigArgsToRadian(t);
            t = fn(t);
            if (radians) t = CasTrigTreeToAngleUnit(t);
            return t;
        });
    }
    return failed == 0 ? out : CasErrorNodeSafe(failed);
}

ExprNode* CasApplyBinarySafe(ExprNode* tree, std::intptr_t argument, CasTreeFnArg fn) {
    if (HostPollBreak() != 0) {
        CasResetAll();
        CasFreeTreeWith(tree, std::free);
        return CasErrorNodeSafe(kCasBreak);
    }
    if (!tree) return nullptr;
    int failed = 0;
    ExprNode* out = nullptr;
    {
        const ScopeExit release([tree] { CasFreeTreeWith(tree, std::free); });
        out = RunTree(std::malloc, std::free, &failed,
                      [&] { return fn(CasCopyTree(tree), argument); });
    }
    return failed == 0 ? out : CasErrorNodeSafe(failed);
}

ExprNode* CasApproximateSafe(ExprNode* tree) {
    return CasApplyFunctionSafe(CasApplyFunctionSafe(tree, CasRationalsToReals), CasApproxKeepMode);
}

ExprNode* CasApplyFunctionBusy(ExprNode* tree, CasTreeFn fn) {
    if (!tree) return nullptr;
    OsBusyGuard busy;
    return CasApplyFunctionSafe(tree, fn);
}

ExprNode* CasApplyBinaryBusy(ExprNode* tree, std::intptr_t argument, CasTreeFnArg fn) {
    if (!tree) return nullptr;
    OsBusyGuard busy;
    return CasApplyBinarySafe(tree, argument, fn);
}

// --- plain operations ---------------------------------------------------------------

ExprNode* CasRoundReals(ExprNode* tree, int digits) {
    if (!tree) return nullptr;
    if (tree->kind == kExprReal) {
        tree->real = BcdValRoundDigits(BcdValue(tree->real), digits).Real();
    } else if (!CasIsLeafKind(tree->kind) && !CasOwnsNoChildren(tree->kind) && tree->argc > 0) {
        CasRoundReals(tree->args.first, digits);
        for (ArgCell* cell = tree->args.rest; cell; cell = cell->next)
            CasRoundReals(cell->node, digits);
    }
    return tree;
}

int CasCopyName(char destination[kExprNameBytes], const char* source) {
    int n = 0;
    if (source)
        while (n < kExprNameBytes && source[n] != '\0') {
            destination[n] = source[n];
            ++n;
        }
    const int copied = n;
    while (n < kExprNameBytes) destination[n++] = '\0';
    return copied == kExprNameBytes ? kExprNameBytes : 0;
}

void CasRenameInTree(ExprNode* tree, const char oldName[kExprNameBytes], const char* newText) {
    if (!tree) return;
    if (tree->kind == kExprName) {
        char current[kExprNameBytes + 1] = {};
        char wanted[kExprNameBytes + 1] = {};
        std::memcpy(current, tree->name.text, kExprNameBytes);
        std::memcpy(wanted, oldName, kExprNameBytes);
        if (CasNameOrder(current, wanted) == 0) CasCopyName(tree->name.text, newText);
        return;
    }
    if (CasIsLeafKind(tree->kind) || CasOwnsNoChildren(tree->kind) || tree->argc == 0) return;
    CasRenameInTree(tree->args.first, oldName, newText);
    for (ArgCell* cell = tree->args.rest; cell; cell = cell->next)
        CasRenameInTree(cell->node, oldName, newText);
}

ExprNode* CasRenameVariable(ExprNode* tree, const char* oldText, const char* newText,
                            int evaluate) {
    ExprNode* oldName = CasNewName(oldText ? oldText : "");
    ExprNode* newName = CasNewName(newText ? newText : "");
    if (evaluate) {
        if (ExprNode* replaced = CasReplaceEvaluate(&tree, oldName, newName)) tree = replaced;
    } else {
        CasReplaceAll(&tree, oldName, newName);
    }
    CasFreeTree(oldName);
    CasFreeTree(newName);
    return tree;
}

ExprNode* CasRationalsToReals(ExprNode* tree) {
    if (!tree) return nullptr;
    if (tree->kind == kExprRational) return CasNumberToReal(tree);
    if (!CasIsLeafKind(tree->kind)) CasMapArgs(&tree, CasRationalsToReals);
    return tree;
}

ExprNode* CasBcdToScaledNode(BcdReal value) {
    const int exponent = BcdGetExponent(value);
    BcdReal mantissa = value;
    if (BcdScalePow10(mantissa, static_cast<std::int16_t>(-exponent)) != 0)
        return CasBcdToNode(value);
    return CasNewNode2(kExprTimes, CasBcdToNode(mantissa),
                       CasNewNode2(kExprPower, CasInteger(10), CasIntegerFromLong(exponent)));
}

ExprNode* CasRealToScaledNode(ExprNode* real) {
    BcdReal value = real->real;
    CasFreeTree(real);
    if (BcdIsZeroTest(value) == 1) return CasInteger(0);
    return CasBcdToScaledNode(value);
}

ExprNode* CasRealsToScaled(ExprNode* tree) {
    if (!tree) return nullptr;
    if (!CasIsLeafKind(tree->kind)) CasMapArgs(&tree, CasRealsToScaled);
    if (tree->kind == kExprReal) return CasRealToScaledNode(tree);
    return tree;
}

// --- numeric evaluation --------------------------------------------------------------

BcdReal CasNumericAt(const ExprNode* tree, const ExprNode* name, BcdReal value, int* code) {
    if (code) *code = 0;
    if (!tree || !name) {
        if (code) *code = kCasInsufficientMemory;
        return ErrorValue();
    }
    if (tree->kind == kExprReal) return tree->real;
    BcdReal result{};
    int resultCode = 0;
    const int failed = CasRunFrame({.resetModes = true}, [&] {
        result = Classify(EvaluateAt(tree, name, value, true), code ? &resultCode : nullptr);
    });
    if (failed != 0) {
        if (code) *code = failed;
        CasSetCallContext(0);
        FailFrame(failed);
        return ErrorValue();
    }
    CasResetAllIdle();
    if (code) *code = resultCode;
    return result;
}

BcdReal CasNumericAtNoCode(const ExprNode* tree, const ExprNode* name, BcdReal value) {
    return CasNumericAt(tree, name, value, nullptr);
}

BcdReal CasNumericAtMode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                         std::uint8_t forceReal, int* code) {
    if (code) *code = 0;
    return WithNumericModes(forceReal, [&] { return CasNumericAt(tree, name, value, code); });
}

BcdReal CasNumericAtModeNoCode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                               std::uint8_t forceReal) {
    return CasNumericAtMode(tree, name, value, forceReal, nullptr);
}

BcdReal CasNumericAt2(const ExprNode* tree, const ExprNode* name1, BcdReal value1,
                      const ExprNode* name2, BcdReal value2, std::uint8_t forceReal, int* code) {
    if (code) *code = 0;
    ExprNode* real1 = CasRealNodeFromBcd(value1);
    ExprNode* substituted = CasSubstituteSafe(tree, name1, real1);
    CasFreeTreeWith(real1, std::free);
    BcdReal result{};
    if (!substituted) {
        BcdSetUndefined(result);
        return result;
    }
    result = CasNumericAtMode(substituted, name2, value2, forceReal, code);
    CasFreeTreeWith(substituted, std::free);
    return result;
}

BcdReal CasNumericAtSolve(const ExprNode* tree, const ExprNode* name, BcdReal value) {
    if (!tree || !name) return ErrorValue();
    if (tree->kind == kExprReal) return tree->real;
    int& numericSolve = CasGlobals().modes.numericSolve;
    BcdReal result{};
    int failed = 0;
    {
        const ScopeExit restore([&numericSolve, saved = numericSolve] { numericSolve = saved; });
        failed = CasRunFrame({.resetModes = true}, [&] {
            numericSolve = 1;
            result = Classify(EvaluateAt(tree, name, value, false), nullptr);
        });
    }
    if (failed != 0) {
        FailFrame(failed);
        return ErrorValue();
    }
    CasResetAllIdle();
    return result;
}

BcdReal CasNumericAtSolveMode(const ExprNode* tree, const ExprNode* name, BcdReal value,
                              std::uint8_t forceReal) {
    return WithNumericModes(forceReal, [&] { return CasNumericAtSolve(tree, name, value); });
}

}  // namespace tl
