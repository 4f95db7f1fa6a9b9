#include "algebra/text/cas_program_eval.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_apply.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kKindApprox = 56;
constexpr int kKindCollect = 57;
constexpr int kKindCollectHeld = 58;
constexpr int kKindExpand = 61;
constexpr int kKindNumerator = 44;
constexpr int kKindDenominator = 45;
constexpr int kKindFactor = 62;
constexpr int kKindRFactor = 80;
constexpr int kKindFactorOut = 201;
constexpr int kKindEigVl = 160;
constexpr int kKindEigVc = 161;
constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr int kKindApply = 179;
constexpr int kKindToFrac = 203;
constexpr int kComplexModeOn = 2;  // setup flag 3
constexpr int kCodeIdentity = 241;
constexpr int kCodeDone = 106;
constexpr int kCodeInvalidSyntax = 2;

bool IsLUOrQR(const ExprNode* tree) {
    return tree && (tree->kind == kKindLU || tree->kind == kKindQR);
}

// LU or QR below the top: they need a matrix of numbers as the whole line.
bool NestedLUOrQR(ExprNode* tree) {
    if (!IsLUOrQR(tree)) return CasContainsKind2(tree, kKindLU, kKindQR) != 0;
    bool nested = false;
    CasVisitArgSlots(tree, [&](ExprNode** slot) {
        nested = CasContainsKind2(*slot, kKindLU, kKindQR) != 0;
        return nested;
    });
    return nested;
}

bool IsMatrixOfLists(const ExprNode* tree) {
    return tree && tree->kind == kExprMatrix && CasContainsKind(tree, kExprList) != 0;
}

bool HeldByKind(const ExprNode* tree) {
    return CasContainsKind3(tree, kKindFactor, kKindRFactor, kKindFactorOut) != 0;
}

ExprNode* MarkNonReal(ExprNode* tree) {
    if (CasGetComplexMode() != kComplexModeOn && CasResultMayBeComplex(tree))
        return CasAttachError(tree, 17);
    return tree;
}

// Copies `length` bytes of token text into the kernel text buffer with its
// terminator and normalises the number literals; false when it does not fit.
bool LoadTextBuffer(const char* text, std::size_t length) {
    char* buffer = CasTextBuffer();
    if (!buffer || length >= static_cast<std::size_t>(kCasTextBufferSize)) return false;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    CasNormalizeNumberText(buffer);
    return true;
}

// The program's parse: structure-keeping in Assistant mode.
ExprNode* ParseLine(int* code) {
    std::int32_t position = 0;
    if (CasGetAssistantMode()) {
        CasSetParseOrigin(1);
        CasSetAssistantOutput(1);
        CasSetAssistantMode(1);
        return CasParseStructure(CasTextBuffer(), &position, code);
    }
    return CasParseExpr(CasTextBuffer(), &position, code);
}

// The decimal-evaluation switch as a line's own text asks for it.
bool WantsDecimals(const ExprNode* tree) {
    return (tree->kind != kKindToFrac && CasGetDecimalMode() == 1) ||
           CasContainsKind3(tree, kKindEigVl, kKindEigVc, kKindApprox) != 0;
}

// Marks that the result is to be shown as entered; collect at the top takes
// its held form.
bool MarkHeld(ExprNode* tree) {
    bool held = HeldByKind(tree);
    if (tree->kind == kKindCollect) {
        tree->kind = kKindCollectHeld;
        held = true;
    }
    return held;
}

ExprNode* EvaluateLine(ExprNode* tree) {
    return CasGetAssistantMode() ? CasAssistEvalTree(tree) : CasEvaluate(tree);
}

// The held output form: prepared for display, flagged, hold switch on.
ExprNode* HeldOutput(ExprNode* tree) {
    tree = CasPrepareForOutput(tree, 1);
    if (tree) tree->flags |= kExprFlagKeepOrder;
    CasSetDisplayHeld(1);
    return tree;
}

bool CarriesHeldFlag(const ExprNode* tree) {
    return tree && (tree->flags & kExprFlagKeepOrder) != 0;
}

struct LineResult {
    int result = kCasLineFailed;
    BcdComplex value{};
    std::vector<std::uint8_t> stored;
};

// A line holding apply: only its apply parts are evaluated, the rest is
// shown as entered.
ExprNode* ApplyPath(ExprNode* tree, int approximate) {
    if (!CasGetDecimalResult()) tree = CasDecimalFix(tree);
    tree = CasTrigArgsToRadian(tree);
    int relation = 0;
    tree = CasPrepareProgramLine(tree, &relation);
    CasSetDisplayHeld(1);
    if (approximate) tree = CasApproxKeepMode(tree);
    tree = MarkNonReal(tree);
    return CasTrigTreeToAngleUnit(tree);
}

// Steps 5 to 8 of a line without apply; sets *failed for 2 and 43.
ExprNode* PlainPath(ExprNode* tree, int approximate, int* failed) {
    if (NestedLUOrQR(tree)) {
        *failed = 2;
        return tree;
    }
    if (CasGetDecimalResult()) tree = CasNewNode1(kKindApprox, tree);
    if (CasContainsKind3(tree, kKindExpand, kKindDenominator, kKindNumerator)) CasSetExpandMode(1);
    const bool approxAtTop = tree->kind == kKindApprox;
    CasSetApproximatedMark(tree->kind == kKindToFrac ? 1 : 0);
    CasSetApproxRequested(!IsLUOrQR(tree) && (approximate || WantsDecimals(tree)) ? 1 : 0);
    const bool held = MarkHeld(tree);
    if (!CasGetDecimalResult()) tree = CasDecimalFix(tree);
    tree = CasTrigArgsToRadian(tree);
    if (CasContainsBinder(tree)) CasSetRelaxedEval(1);
    tree = EvaluateLine(tree);
    if (tree && tree->kind == kExprError) return tree;
    if (IsMatrixOfLists(tree)) {
        *failed = 43;
        return tree;
    }
    if (!approxAtTop && CasGetDecimalMode() == 0) CasSetApproxRequested(0);
    const bool approximateNow = approximate && !CasGetApproximatedMark();
    if (held || CarriesHeldFlag(tree)) {
        if (CarriesHeldFlag(tree)) CasSetDisplayHeld(1);
        if (approximateNow) tree = CasApproxKeepMode(tree);
        tree = HeldOutput(tree);
    } else if (approximateNow) {
        tree = CasApproxKeepMode(tree);
    }
    tree = MarkNonReal(tree);
    return CasTrigTreeToAngleUnit(tree);
}

bool AcceptedCode(int code) {
    return code == kCasCodeNoSolution || code == kCodeDone || code == kCodeIdentity;
}

// The stored form of the tree (freed) into `out`; 4 when it is empty or
// larger than `capacity`.
int StoreInto(ExprNode* tree, std::size_t capacity, std::vector<std::uint8_t>& out) {
    const std::size_t size = tree ? CasStoredSize(tree) : 0;
    if (size == 0 || size > capacity) return 4;
    out.assign(size, 0);
    if (!CasWriteStoredExpr(&tree, out.data(), size)) return 4;
    CasFreeTree(tree);
    return 0;
}

int EvalLineCore(int approximate, std::size_t capacity, LineResult& out) {
    int code = 0;
    ExprNode* tree = ParseLine(&code);
    if (code != 0) return code;
    if (!tree) return kCodeInvalidSyntax;
    CasResetCounters();
    if (CasContainsKind(tree, kKindApply)) {
        tree = ApplyPath(tree, approximate);
    } else {
        int failed = 0;
        tree = PlainPath(tree, approximate, &failed);
        if (failed != 0) return failed;
    }
    std::uint16_t check = 0;
    tree = CasCheckResult(tree, &check);
    if (check != 0 && !AcceptedCode(check)) return check;

    if (tree->kind == kExprReal) {
        out.value.re = tree->real;
        BcdMakeZero(out.value.im);
        out.result = kCasLineNumber;
    } else if (tree->kind == kExprComplex && CasHasArgs(tree) &&
               tree->args.first->kind == kExprReal && CasNodeToComplex(tree, &out.value) == 0) {
        out.result = kCasLineNumber;
    } else if (approximate && CasNodeToNumber(tree, &out.value.re)) {
        BcdMakeZero(out.value.im);
        out.result = kCasLineNumber;
    } else {
        if (const int stored = StoreInto(tree, capacity, out.stored)) return stored;
        out.result = kCasLineStored;
        return 0;
    }
    CasFreeTree(tree);
    return 0;
}

}  // namespace

int CasEvalLineForProgram(const char* text, int length, BcdComplex* value, std::uint8_t* buffer,
                          int* code, int approximate, int capacity) {
    *code = 0;
    if (!text || length <= 0 || !LoadTextBuffer(text, static_cast<std::size_t>(length))) {
        *code = 4;
        return kCasLineFailed;
    }
    const std::size_t room =
        static_cast<std::size_t>(capacity < kCasLineBufferBytes ? kCasLineBufferBytes : capacity);
    LineResult out;
    const int failed = CasRunFrame({}, [&] { return EvalLineCore(approximate, room, out); });
    if (failed != 0) {
        *code = CasContained(failed);
        return kCasLineFailed;
    }
    if (out.result == kCasLineNumber) *value = out.value;
    if (out.result == kCasLineStored) std::memcpy(buffer, out.stored.data(), out.stored.size());
    return out.result;
}

namespace {

int EvalLineToTextCore(std::vector<std::uint8_t>& out) {
    int code = 0;
    ExprNode* tree = ParseLine(&code);
    if (code != 0) return code;
    if (!tree) return kCodeInvalidSyntax;
    CasResetCounters();
    const bool approxAtTop = tree->kind == kKindApprox;
    CasSetApproxRequested(WantsDecimals(tree) ? 1 : 0);
    const bool held = MarkHeld(tree);
    tree = CasDecimalFix(tree);
    tree = CasTrigArgsToRadian(tree);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
    tree = EvaluateLine(tree);
    if (held || CarriesHeldFlag(tree)) tree = HeldOutput(tree);
    if (!approxAtTop && CasGetDecimalMode() == 0) CasSetApproxRequested(0);
    tree = MarkNonReal(tree);
    tree = CasTrigTreeToAngleUnit(tree);
    std::uint16_t check = 0;
    tree = CasCheckResult(tree, &check);
    if (check != 0) return check;
    return StoreInto(tree, kCasLineBufferBytes, out);
}

}  // namespace

int CasEvalLineToTextForProgram(const char* text, std::uint8_t* buffer) {
    if (!text || !LoadTextBuffer(text, std::strlen(text))) return CasContained(4);
    std::vector<std::uint8_t> out;
    const int failed =
        CasRunFrame({.endCallOnSuccess = true}, [&] { return EvalLineToTextCore(out); });
    if (failed != 0) return CasContained(failed);
    std::memcpy(buffer, out.data(), out.size());
    return 0;
}

namespace {

// TRUE and FALSE as leaves or as the result codes that stand for them.
int Truth(const ExprNode* tree) {
    if (!tree) return kCasConditionNeither;
    if (tree->kind == kExprTrue) return kCasConditionTrue;
    if (tree->kind == kExprFalse) return kCasConditionFalse;
    if (tree->kind == kExprError) {
        if (CasErrorHasCode(tree, kCasCodeTrue)) return kCasConditionTrue;
        if (CasErrorHasCode(tree, kCasCodeFalse)) return kCasConditionFalse;
    }
    return kCasConditionNeither;
}

int ConditionCore(std::uint8_t& truth) {
    std::int32_t position = 0;
    int code = 0;
    ExprNode* tree = CasParseExpr(CasTextBuffer(), &position, &code);
    if (code != 0) return code;
    if (!tree) return kCodeInvalidSyntax;
    CasResetModes();
    tree = CasTrigArgsToRadian(tree);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
    tree = CasEvaluate(tree);
    if (IsMatrixOfLists(tree)) return 43;
    tree = MarkNonReal(tree);
    truth = static_cast<std::uint8_t>(Truth(tree));
    CasFreeTree(tree);
    return truth == kCasConditionNeither ? 69 : 0;
}

}  // namespace

int CasEvalCondition(const char* text, std::uint8_t* result) {
    *result = kCasConditionNeither;
    if (!text || !LoadTextBuffer(text, std::strlen(text))) return 4;
    std::uint8_t truth = kCasConditionNeither;
    const int failed = CasRunFrame({}, [&] { return ConditionCore(truth); });
    if (failed != 0) return failed;
    *result = truth;
    return 0;
}

int CasEvalConditionForProgram(const char* text, std::uint8_t* result) {
    const bool held = CasGetDisplayHeld() != 0;
    if (held) CasSetDisplayHeld(0);
    const int code = CasEvalCondition(text, result);
    if (held) CasSetDisplayHeld(1);
    return code;
}

namespace {

bool IsOneRowOrColumn(const ExprNode* m) {
    if (!m || m->kind != kExprMatrix || !CasHasArgs(m)) return false;
    if (m->argc == 1) return true;
    bool oneColumn = true;
    CasForSomeArg(m, [&](const ExprNode* row) {
        oneColumn = row->kind == kExprMatrix && row->argc == 1;
        return !oneColumn;
    });
    return oneColumn;
}

// A one-row matrix as a one-column one (the row's elements each a row).
ExprNode* RowToColumn(ExprNode* m) {
    if (m->argc != 1) return m;
    ExprNode* row = CasNthArg(m, 0);
    if (!row || row->kind != kExprMatrix || row->argc <= 1) return m;
    ExprNode* column = nullptr;
    for (int i = 0; i < row->argc; ++i) {
        ExprNode* cell = CasNewNode1(kExprMatrix, CasCopyTree(CasNthArg(row, i)));
        if (column)
            CasAppendArg(column, cell);
        else
            column = CasNewNode1(kExprMatrix, cell);
    }
    CasFreeTree(m);
    return column;
}

// The pairs in order: for a matrix the one element of each row.
ExprNode* Element(ExprNode* tree, int i) {
    ExprNode* item = CasNthArg(tree, i);
    return tree->kind == kExprMatrix && item && item->kind == kExprMatrix ? CasNthArg(item, 0)
                                                                          : item;
}

int StoreOne(const char* folder, const ExprNode* name, const ExprNode* value) {
    char target[kExprNameBytes + 1] = {};
    std::memcpy(target, name->name.text, kExprNameBytes);
    ExprNode* copy = CasCopyTree(value);
    const std::size_t size = CasStoredSize(copy);
    if (size == 0) CasRaise(kCasInsufficientMemory);
    std::vector<std::uint8_t> bytes(size, 0);
    if (!CasWriteStoredExpr(&copy, bytes.data(), size)) CasRaise(kCasInsufficientMemory);
    CasFreeTree(copy);
    if (value->kind == kExprList) return CasStoredToListVarSafe(folder, target, bytes.data(), 0);
    const int status =
        McsStoreVar(folder, target, kCasStoredExpr, static_cast<std::uint32_t>(size), bytes.data());
    if (status == 0) return 0;
    return (status == 50 || status == 52 || status == 53) ? 47 : 4;
}

int StoreElementsCore(const char* folder, const char* names, const std::uint8_t* stored) {
    ExprNode* values = CasReadStoredExpr(stored, CasStoredLength(stored));
    if (!values || (values->kind != kExprList && !IsOneRowOrColumn(values))) return 2;
    if (!LoadTextBuffer(names, std::strlen(names))) return 4;
    std::int32_t position = 0;
    int code = 0;
    ExprNode* targets = CasParseStructure(CasTextBuffer(), &position, &code);
    if (code != 0) return code;
    if (!targets || targets->kind != values->kind) return 8;
    if (values->kind == kExprMatrix && !IsOneRowOrColumn(targets)) return 8;
    if (targets->argc != values->argc) return 9;
    if (values->kind == kExprMatrix) {
        if (CasNthArg(targets, 0)->argc != CasNthArg(values, 0)->argc) return 9;
        values = RowToColumn(values);
        targets = RowToColumn(targets);
    }
    const int count = values->argc;
    // Every target must name a variable before anything is stored.
    for (int i = 0; i < count; ++i) {
        const ExprNode* name = Element(targets, i);
        if (!name || name->kind != kExprName) return 8;
    }
    for (int i = 0; i < count; ++i) {
        if (const int failed = StoreOne(folder, Element(targets, i), Element(values, i)))
            return failed;
    }
    CasFreeTree(values);
    CasFreeTree(targets);
    return 0;
}

}  // namespace

int CasStoreElementsToNames(const char* folder, const char* names, const std::uint8_t* values) {
    if (!values) return 4;
    if (!names) return 2;
    int result = 0;
    const int raised = CasRunFrame({}, [&] { result = StoreElementsCore(folder, names, values); });
    return raised != 0 ? raised : result;
}

int CasStoreElementsToNamesSafe(const char* folder, const char* names, const std::uint8_t* values) {
    return CasSafe(false, [&] { return CasStoreElementsToNames(folder, names, values); });
}

namespace {

int BindCore() {
    std::int32_t position = 0;
    int code = 0;
    ExprNode* tree = CasParseExpr(CasTextBuffer(), &position, &code);
    if (code != 0) return code;
    if (!tree || tree->kind != kExprList) return 0;
    int failed = 0;
    CasVisitArgSlots(tree, [&](ExprNode** slot) {
        const ExprNode* name = *slot;
        if (name->kind != kExprName || !CasNameIsFree(name)) return false;
        if (ExprNode* error = CasBindNameNode(name)) {
            failed = CasErrorCodeOf(error);
            CasFreeTree(error);
        }
        return failed != 0;
    });
    CasFreeTree(tree);
    return failed;
}

}  // namespace

int CasBindNameList(const char* text, int length) {
    char* buffer = CasTextBuffer();
    // Room for the braces and the terminator.
    if (!text || length < 0 || !buffer || length + 3 > kCasTextBufferSize) {
        CasMemoryReset();
        return 4;
    }
    buffer[0] = '{';
    std::memcpy(buffer + 1, text, static_cast<std::size_t>(length));
    buffer[length + 1] = '}';
    buffer[length + 2] = '\0';
    const int failed = CasRunFrame({}, [&] { return BindCore(); });
    if (failed != 0) CasMemoryReset();
    return failed;
}

}  // namespace tl
