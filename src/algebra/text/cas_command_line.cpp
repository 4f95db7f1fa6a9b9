#include "algebra/text/cas_command_line.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/prg_statement_hooks.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tokenize.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_eval.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kCodeInvalidSyntax = 2;
constexpr int kCodeMalformedValue = 32;
constexpr int kCodeOutsideProgram = 41;
constexpr int kCodeLineTooLong = 110;
constexpr int kComplexModeOn = 2;             // setup flag 3
constexpr std::size_t kBaseConvertText = 12;  // "baseConvert(" as typed

void* CAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}
void CRelease(void* block) {
    std::free(block);
}

bool Mark() {
    return TxtGlobals().statementMark;
}
void SetMark(bool on) {
    TxtGlobals().statementMark = on;
}

const auto* Unsigned(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// The two work buffers of one call: the line, later the statement's value,
// and the line's token form.
struct LineBuffers {
    std::vector<char> text = std::vector<char>(kTxtLineBytes, 0);
    std::vector<char> tokens = std::vector<char>(kTxtLineBytes, 0);
};

// What a call's work leaves for the code after its level.
struct Run {
    ExprNode* copy = nullptr;   // the result, made with the caller's allocator
    bool plainFailure = false;  // the plain parse or its result check failed
    std::int32_t parsePosition = 0;
};

// --- statement path ----------------------------------------------------------------

bool StartsBaseConvert(const char* tokens) {
    const auto* t = Unsigned(tokens);
    return t[0] == 0xE0 && t[1] == 0xC7 && t[2] == '(';
}

// A baseConvert line runs as the string of its converted digits.
int BaseConvertToString(const char* line, char* tokens) {
    if (std::strlen(line) < kBaseConvertText) return kCodeInvalidSyntax;
    int code = 0;
    int base = 0;
    const BcdBaseNBig value =
        BcdBaseNParseBaseConvert(std::string_view(line + kBaseConvertText), code, base);
    if (!value) return code != 0 ? code : kCodeInvalidSyntax;
    char digits[kBcdBaseNOutputBytes] = {};
    if (BcdBaseNToDigits(value.get(), digits, base) != 0) return kCodeInvalidSyntax;
    const std::size_t count = std::strlen(digits);
    tokens[0] = '"';
    std::memcpy(tokens + 1, digits, count);
    tokens[count + 1] = '"';
    tokens[count + 2] = '\0';
    return 0;
}

bool IsPauseAlone(const char* tokens) {
    const auto* t = Unsigned(tokens);
    return t[0] == 0xE8 && t[1] == 0x27 && t[2] == 0;
}

int StatementPath(const char* line, LineBuffers& b, ExprNode** tree) {
    char* tokens = b.tokens.data();
    if (StartsBaseConvert(tokens)) {
        if (const int failed = BaseConvertToString(line, tokens)) return failed;
    }
    if (IsPauseAlone(tokens)) return kCodeOutsideProgram;
    CasNormalizeNumberText(tokens);
    std::memcpy(b.text.data(), tokens, std::strlen(tokens) + 1);
    CasEndCall();
    const char* cursor = tokens;
    auto* value = reinterpret_cast<std::uint8_t*>(b.text.data());
    const int status = PrgRunOneStatement(&cursor, value);
    if (status != 0) {
        std::uint16_t code = static_cast<std::uint16_t>(status);
        *tree = CasCodeToResultNode(&code);
        if (!*tree) return status;
    } else {
        *tree = CasReadStoredExpr(value, b.text.size());
        // A runner that reports a value must write one.
        if (!*tree) return kCodeMalformedValue;
        CasRequoteStrings(*tree, 1);
    }
    SetMark(true);
    return 0;
}

// --- plain path ------------------------------------------------------------------------

// The token form puts the fill byte 02 before each store arrow; the parser
// does not take it.
void DropFillBeforeStore(char* tokens) {
    auto* t = reinterpret_cast<unsigned char*>(tokens);
    std::size_t out = 0;
    for (std::size_t i = 0; t[i] != 0; ++i) {
        if (t[i] >= 0xE0 && t[i + 1] != 0) {
            t[out++] = t[i++];
            t[out++] = t[i];
            continue;
        }
        if (t[i] == 0x02 && t[i + 1] == 0xE0 && t[i + 2] == 0x09) continue;
        t[out++] = t[i];
    }
    t[out] = 0;
}

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const auto x = static_cast<unsigned char>(*a);
        const auto y = static_cast<unsigned char>(*b);
        const auto lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const auto ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (lx != ly) return false;
    }
    return *a == *b;
}

// The texts that are results by themselves: the leaf's kind, else 0.
int SpecialTextKind(const char* tokens) {
    if (EqualIgnoringCase(tokens, "No Solution")) return kKindNoSolution;
    if (std::strcmp(tokens, "\xE8\x55") == 0) return kKindDone;
    if (std::strcmp(tokens, "\xE4\x0A") == 0) return kKindIdentity;
    return 0;
}

bool CarriesHeldFlag(const ExprNode* tree) {
    return tree && (tree->flags & kExprFlagKeepOrder) != 0;
}

bool IsMinusOne(BcdReal value) {
    BcdReal minusOne{};
    BcdFromInt(-1, minusOne);
    return BcdEqualTest(value, minusOne) == 1;
}

ExprNode* RealLeaf(int n) {
    BcdReal value{};
    BcdFromInt(n, value);
    return CasBcdToNode(value);
}

}  // namespace

ExprNode* CasComplexForNumberFormat(ExprNode* tree) {
    if (!tree) return tree;
    if (tree->kind == kExprComplex && CasHasArgs(tree) && tree->argc == 2) {
        ExprNode* im = CasNthArg(tree, 1);
        if (im->kind != kExprReal || !IsMinusOne(im->real))
            return CasNewNode2(kExprTimes, RealLeaf(1), tree);
        ExprNode* re = CasNthArg(tree, 0);
        if (re->kind == kExprReal) {
            if (BcdIsZeroTest(re->real) != 1) BcdNegate(re->real);
        } else {
            CasSetNthArg(tree, 0, CasNewNode1(kExprNegate, re));
        }
        BcdFromInt(1, im->real);
        return CasNewNode2(kExprTimes, RealLeaf(-1), tree);
    }
    if (tree->kind <= kExprLastLeaf) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = CasComplexForNumberFormat(*slot);
        return false;
    });
    return tree;
}

namespace {

// After a statement, a result that the statement left exact while decimals
// were asked for is approximated here, from the text of the result.
ExprNode* ReapproximateAfterStatement(ExprNode* tree) {
    if (CasGetApproximatedMark() || !CasApproxRequested()) return tree;
    if (!CasContainsKind3(tree, kExprInteger, kExprPi, kExprEuler)) return tree;
    tree = CasTrigArgsToRadian(tree);
    if (CasGetAssistantMode() && !CasGetDisplayHeld()) tree = CasEvaluate(tree);
    tree = CasApproxKeepMode(tree);
    tree = CasTrigTreeToAngleUnit(tree);
    if (CasGetDisplayHeld() || CarriesHeldFlag(tree))
        tree = CarriesHeldFlag(tree) ? CasHeldDisplayForm(tree) : CasPrepareForOutput(tree, 0);
    else
        tree = CasPrepareForOutput(tree, 1);
    const int format = OsGetSetupFlag(kFlagNumberMode);
    if (format == 1 || format == 2) tree = CasComplexForNumberFormat(tree);
    return tree;
}

int PlainPath(LineBuffers& b, int fresh, Run& run, ExprNode** tree) {
    char* tokens = b.tokens.data();
    if (!Mark()) CasClearWorkState();
    DropFillBeforeStore(tokens);
    if (const int kind = SpecialTextKind(tokens)) {
        *tree = CasNewLeaf(kind, 0);
        CasEndCall();
        SetMark(false);
        return 0;
    }
    const int savedState = CasGetTextBufferState();
    if (fresh) {
        CasEndCall();
        SetMark(false);
        CasSetComplexResults(OsGetSetupFlag(kFlagComplex) == kComplexModeOn ? 1 : 0);
    }
    CasSetParseOrigin(2);
    TxtSetParseMode(kTxtParseCommandLine);
    int code = 0;
    {
        // The parse raises its failures: the state comes back all the same.
        const ScopeExit restore([savedState] { CasSetTextBufferState(savedState); });
        CasSetTextBufferState(0);
        CasInsertImplicitMantissa(tokens);
        *tree = CasParse(tokens, &run.parsePosition, &code);
    }
    // A parse that reports nothing but gives no tree is a syntax error too.
    if (code == 0 && !*tree) code = kCodeInvalidSyntax;
    if (code != 0) {
        run.plainFailure = true;
        return code;
    }
    CasRequoteStrings(*tree, Mark() ? 0 : 2);
    if (Mark()) *tree = ReapproximateAfterStatement(*tree);
    std::uint16_t check = 0;
    *tree = CasCheckResult(*tree, &check);
    if (check != 0) {
        ExprNode* leaf = CasCodeToResultNode(&check);
        if (!leaf) {
            run.plainFailure = true;
            return check;
        }
        CasFreeTree(*tree);
        *tree = leaf;
    }
    CasEndCall();
    SetMark(false);
    return 0;
}

// --- finish and failures ------------------------------------------------------------------

int Finish(ExprNode* tree, int flags, CasTreeAllocator allocator, Run& run) {
    if (flags & kCasLineHeldDisplay) tree = CasHeldDisplayForm(tree);
    std::uint16_t check = 0;
    tree = CasCheckResult(tree, &check);
    if (check != 0) return check;
    int status = 0;
    run.copy = CasCopyTreeWith(tree, allocator.allocate, allocator.release, &status);
    if (status != 0) return status;
    CasFreeTree(tree);
    return 0;
}

void ResetMemory() {
    CasMemoryReset();
}

// A failure other than the plain parse's: the line cleared, the mark cleared;
// raised on inside an enclosing level, else the memory emptied.
int FailLine(char* line, int code) {
    line[0] = '\0';
    SetMark(false);
    return CasPropagating(code, ResetMemory);
}

// The plain parse failed: after a statement the error becomes the result.
int FailPlain(char* line, int code, CasTreeAllocator allocator, ExprNode** result,
              std::int32_t* errorPos) {
    line[0] = '\0';
    const bool afterStatement = Mark();
    SetMark(false);
    CasPropagating(code, ResetMemory);
    if (!afterStatement) return code;
    ExprNode* copy = nullptr;
    int status = 0;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* error = CasError(code);
        copy = CasCopyTreeWith(error, allocator.allocate, allocator.release, &status);
        CasFreeTree(error);
    });
    if (raised != 0 || status != 0) {
        CasMemoryReset();
        return raised != 0 ? raised : status;
    }
    *result = copy;
    *errorPos = code;
    return 0;
}

}  // namespace

CasTreeAllocator CasCAllocator() {
    return {CAllocate, CRelease};
}

int CasGetStatementMark() {
    return Mark() ? 1 : 0;
}

int CasEvalCommandLine(char* line, ExprNode** result, CasTreeAllocator allocator, int flags,
                       std::int32_t* errorPos, int fresh) {
    *errorPos = 0;
    if (line[0] == '\0') {
        CasMemoryReset();
        SetMark(false);
        return kCodeInvalidSyntax;
    }
    // Checked before any copy: the work buffers hold kCasCommandLineMax bytes.
    const std::size_t length = strnlen(line, kCasCommandLineMax + 1);
    if (length > static_cast<std::size_t>(kCasCommandLineMax))
        return FailLine(line, kCodeLineTooLong);

    LineBuffers b;
    std::memcpy(b.text.data(), line, length + 1);
    int tokenLength = 0;
    int position = 0;
    const int tokenCode = TxtToTokens(b.text.data(), b.tokens.data(), &tokenLength, &position);
    *errorPos = position;
    if (tokenCode != 0) return FailLine(line, tokenCode);
    b.tokens[static_cast<std::size_t>(tokenLength)] = '\0';

    Run run;
    const int failed = CasRunFrame({.pollFirst = true, .resetModes = true}, [&] {
        ExprNode* tree = nullptr;
        const int code = (flags & kCasLineStatement) ? StatementPath(line, b, &tree)
                                                     : PlainPath(b, fresh, run, &tree);
        if (code != 0) return code;
        return Finish(tree, flags, allocator, run);
    });
    if (failed != 0) {
        // A break at the last poll comes after the copy was made.
        if (run.copy) CasFreeTreeWith(run.copy, allocator.release);
        if (run.plainFailure) {
            *errorPos = run.parsePosition;
            return FailPlain(line, failed, allocator, result, errorPos);
        }
        return FailLine(line, failed);
    }
    *result = run.copy;
    if (CasGetDefineFlag()) PrgNotifyDefine();
    return 0;
}

ExprNode* CasCodeToResultNode(std::uint16_t* code) {
    int kind = 0;
    switch (*code) {
        case 18:
            kind = kKindNoSolution;
            break;
        case 106:
            kind = kKindDone;
            break;
        case 201:
            kind = kExprUndefined;
            break;
        case 246:
            kind = kExprTrue;
            break;
        case 247:
            kind = kExprFalse;
            break;
        default:
            return nullptr;
    }
    *code = 0;
    return CasNewLeaf(kind, 0);
}

namespace {

bool Escaped(unsigned char c, int mode) {
    return c == '"' || c == 0x05 || (mode == 1 && c == '\\');
}

// Mode 0 shortens the text, so it works in place.
void UnquoteText(char* text) {
    auto* t = reinterpret_cast<unsigned char*>(text);
    std::size_t out = 0;
    bool second = false;
    for (std::size_t i = 0; t[i] != 0; ++i) {
        unsigned char c = t[i];
        if (second) {
            second = false;
        } else if (c == '\\') {
            if (t[i + 1] == 0) break;
            c = t[++i];
            second = c >= 0xE0;
        } else if (c == 0x05) {
            c = '"';
        } else {
            second = c >= 0xE0;
        }
        t[out++] = c;
    }
    t[out] = 0;
}

void QuoteText(ExprNode* leaf, int mode) {
    const auto* t = Unsigned(leaf->text);
    std::size_t extra = 0;
    bool second = false;
    for (std::size_t i = 0; t[i] != 0; ++i) {
        if (second)
            second = false;
        else if (t[i] >= 0xE0)
            second = true;
        else if (Escaped(t[i], mode))
            ++extra;
    }
    if (extra == 0) return;
    const std::size_t length = std::strlen(leaf->text);
    auto* copy = static_cast<char*>(CasAlloc(length + extra + 1));
    std::size_t out = 0;
    second = false;
    for (std::size_t i = 0; i < length; ++i) {
        if (second)
            second = false;
        else if (t[i] >= 0xE0)
            second = true;
        else if (Escaped(t[i], mode))
            copy[out++] = '\\';
        copy[out++] = static_cast<char>(t[i]);
    }
    copy[out] = '\0';
    CasFree(leaf->text);
    leaf->text = copy;
}

}  // namespace

void CasRequoteStrings(ExprNode* tree, int mode) {
    if (!tree) return;
    if (tree->kind == kExprString) {
        if (!tree->text) return;
        if (mode == 0)
            UnquoteText(tree->text);
        else
            QuoteText(tree, mode);
        return;
    }
    if (tree->kind <= kExprLastLeaf || tree->kind == kExprText) return;
    CasVisitArgSlots(tree, [mode](ExprNode** slot) {
        CasRequoteStrings(*slot, mode);
        return false;
    });
}

}  // namespace tl
