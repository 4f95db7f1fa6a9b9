#include "algebra/text/cas_stored_services.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr std::uint8_t kKindSignum = 15;
constexpr std::uint8_t kKindLU = 162;
constexpr std::uint8_t kKindQR = 163;
constexpr int kComplexModeOn = 2;  // setup flag 3

ExprNode* ReadStored(const std::uint8_t* stored) {
    return CasReadStoredExpr(stored, CasStoredLength(stored));
}

// The tree as a stored expression in a new algebra-memory block (the tree is
// freed). Raises 4 when it does not fit.
std::uint8_t* WriteStored(ExprNode* tree) {
    const std::size_t size = tree ? CasStoredSize(tree) : 4;
    if (size == 0) CasRaise(kCasInsufficientMemory);
    auto* block = static_cast<std::uint8_t*>(CasAlloc(size));
    CasMemZero(block, size);
    if (!CasWriteStoredExpr(&tree, block, size)) CasRaise(kCasInsufficientMemory);
    CasFreeTree(tree);
    return block;
}

bool IsMatrixOfLists(const ExprNode* tree) {
    if (!tree || tree->kind != kExprMatrix) return false;
    return CasContainsKind(tree, kExprList) != 0;
}

// Main-memory results for a refused store: locked or protected variables
// (50, 52, 53) are reported as 47, anything else as 4.
int StoreFailure(int status) {
    return (status == 50 || status == 52 || status == 53) ? 47 : 4;
}

// The sign of an exact value, found before approximation so that an
// overflow can become the right infinity: 1, -1, or 0 when unknown.
int ExactSign(const ExprNode* tree) {
    ExprNode* sign = CasEvaluate(CasNewNode1(kKindSignum, CasCopyTree(tree)));
    const int answer = CasIsIntegerN(sign, 1) ? 1 : CasIsIntegerMinusN(sign, 1) ? -1 : 0;
    CasFreeTree(sign);
    return answer;
}

int ModeZeroValue(const std::uint8_t* stored, BcdComplex* value) {
    ExprNode* tree = ReadStored(stored);
    tree = CasTrigArgsToRadian(tree);
    const int sign = ExactSign(tree);
    tree = CasApproximate(CasEvaluate(tree));
    if (IsMatrixOfLists(tree)) return 43;
    if (CasErrorHasCode(tree, 15) && sign != 0) {
        CasFreeTree(tree);
        tree = sign > 0 ? CasPlusInfinity() : CasMinusInfinity();
    }
    std::uint16_t code = 0;
    tree = CasCheckResult(tree, &code);
    if (code != 0) return code;
    return CasNodeToComplex(tree, value);
}

}  // namespace

int CasNumberExprConvert(std::uint8_t** stored, BcdComplex* value, int mode) {
    int status = 0;
    std::uint8_t* written = nullptr;
    const int code = CasRunFrame({.endCallOnSuccess = true}, [&]() -> int {
        if (mode == 0) {
            status = ModeZeroValue(*stored, value);
            return 0;
        }
        ExprNode* node = CasNodeFromNumber(value->re, &status);
        if (mode == 1) {
            if (status != 0) return 0;
            ExprNode* im = CasNodeFromNumber(value->im, &status);
            if (status != 0) return 0;
            node = CasNewNode2Numeric(kExprComplex, node, im);
        }
        // An error value still leaves a stored form: the empty tree's.
        written = WriteStored(status != 0 ? nullptr : node);
        return 0;
    });
    if (code != 0) return CasContained(code);
    if (written) *stored = written;
    return status;
}

namespace {

struct TextNumber {
    int result = kCasEvalFailed;
    int status = 0;
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
};

void ResetAfterTopLevelFailure() {
    CasResetAll();
}

int EvalTextCore(char* buffer, bool exponent, int approximate, TextNumber& out) {
    std::int32_t position = 0;
    int parseCode = 0;
    ExprNode* tree = CasParseExpr(buffer, &position, &parseCode);
    if (parseCode != 0) return parseCode;
    CasResetModes();
    tree = CasTrigArgsToRadian(tree);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
    tree = CasEvaluate(tree);
    if (IsMatrixOfLists(tree)) return 43;
    if (CasGetComplexMode() != kComplexModeOn && CasResultMayBeComplex(tree))
        tree = CasAttachError(tree, 17);
    if (approximate && tree->kind != kExprReal) tree = CasApproximate(tree);
    tree = CasTrigTreeToAngleUnit(tree);
    CasPollBreak();
    std::uint16_t check = 0;
    tree = CasCheckResult(tree, &check);
    if (check != 0) return check;

    const int kind = tree->kind;
    if (kind == kExprInteger || kind == kExprReal || kind == kExprComplex || exponent) {
        if (!approximate) {
            tree = CasApproximate(tree);
            tree = CasCheckResult(tree, &check);
            if (check != 0) return check;
        }
        out.status = CasNodeToComplex(tree, &out.value);
        if (out.status == 0 && (tree->kind == kExprReal || tree->kind == kExprComplex)) {
            out.status = BcdCheck(out.value.re);
            if (const int im = BcdCheck(out.value.im); out.status == 0) out.status = im;
        }
        if (out.status == 0 || !exponent) {
            out.result = out.status == 65 ? kCasEvalFailed : kCasEvalNumber;
            CasFreeTree(tree);
            return 0;
        }
    } else if (CasNodeToNumber(tree, &out.value.re)) {
        BcdMakeZero(out.value.im);
        out.result = kCasEvalNumber;
        CasFreeTree(tree);
        return 0;
    }
    out.stored = WriteStored(tree);
    out.result = kCasEvalStored;
    return 0;
}

}  // namespace

int CasEvalTextToNumber(const char* text, BcdComplex* value, std::uint8_t** stored, int* status,
                        int approximate) {
    if (!text) {
        *status = 2;
        return kCasEvalFailed;
    }
    char* buffer = CasTextBuffer();
    const std::size_t length = std::strlen(text);
    if (!buffer || length >= static_cast<std::size_t>(kCasTextBufferSize)) {
        *status = 4;
        return kCasEvalFailed;
    }
    std::memcpy(buffer, text, length + 1);
    bool exponent = false;
    if (!approximate) exponent = CasNormalizeNumberText(buffer) != 0;
    if (approximate || !exponent) CasInsertImplicitMantissa(buffer);

    TextNumber out;
    const int code =
        CasRunFrame({}, [&] { return EvalTextCore(buffer, exponent, approximate, out); });
    if (code != 0) {
        *status = CasPropagating(code, ResetAfterTopLevelFailure);
        return kCasEvalFailed;
    }
    *status = out.status;
    if (out.result == kCasEvalNumber) *value = out.value;
    if (out.result == kCasEvalStored) *stored = out.stored;
    return out.result;
}

int CasEvalTextToNumberSafe(const char* text, BcdComplex* value, std::uint8_t** stored, int* status,
                            int approximate) {
    const bool turnedOn = CasApproxRequested() == 0;
    if (turnedOn) CasSetApproxRequested(1);
    const int result = CasEvalTextToNumber(text, value, stored, status, approximate);
    if (result == kCasEvalFailed) CasMemoryReset();
    if (turnedOn) CasSetApproxRequested(0);
    CasEndCall();
    return result;
}

namespace {

char* CopyToMemory(const char* text, std::size_t length) {
    auto* copy = static_cast<char*>(CasAlloc(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

char* StoredToTextCore(const std::uint8_t* stored) {
    CasSetAssistantOutput(0);
    if (!stored) return nullptr;
    const std::size_t length = CasStoredLength(stored);
    if (length <= 2 || length > static_cast<std::size_t>(kCasTextBufferSize)) return nullptr;
    char* buffer = CasTextBuffer();
    if (!buffer) CasRaise(kCasInsufficientMemory);
    ExprNode* tree = ReadStored(stored);
    std::uint16_t ignored = 0;  // the result's code is shown, not a failure here
    tree = CasCheckResult(tree, &ignored);
    CasSetTermOrder(OsGetSetupFlag(kFlagTermOrder));
    CasResultToText(&tree, buffer, 1);
    CasFreeTree(tree);
    return CopyToMemory(buffer, std::strlen(buffer));
}

}  // namespace

char* CasStoredToText(const std::uint8_t* stored) {
    char* text = nullptr;
    const int code = CasRunFrame({}, [&] { text = StoredToTextCore(stored); });
    if (code != 0) {
        CasPropagating(code);
        return nullptr;
    }
    return text;
}

char* CasStoredToTextSafe(const std::uint8_t* stored) {
    return CasSafe(false, [&] { return CasStoredToText(stored); });
}

char* CasVarToTextSafe(const char* folder, const char* name) {
    char* text = nullptr;
    const int code = CasRunFrame({}, [&] {
        int found = 0, local = 0;
        std::size_t size = 0;
        const std::uint8_t* value = CasResolveVariable(name, folder, &found, &local, &size);
        if (value) text = CasStoredToText(value);
    });
    if (code != 0) text = nullptr;
    if (!text) CasMemoryReset();
    CasEndCall();
    return text;
}

int CasStoredKind(const std::uint8_t* stored) {
    if (!stored) return 0;
    const std::size_t length = CasStoredLength(stored);
    if (length <= 2) return 0;
    switch (stored[2]) {
        case kExprReal:
            return kCasStoredReal;
        case kExprString:
            return kCasStoredString;
        case kExprComplex:
            // The first argument's record follows the root's kind and count.
            return length > 5 && stored[5] == kExprReal ? kCasStoredComplex : kCasStoredExpr;
        case kExprList:
            return kCasStoredList;
        case kExprMatrix:
            return kCasStoredMatrix;
        default:
            return kCasStoredExpr;
    }
}

char* CasStoredStringText(const std::uint8_t* stored, int raw) {
    char* text = nullptr;
    const int code = CasRunFrame({}, [&] {
        if (!stored) return;
        ExprNode* tree = ReadStored(stored);
        if (!tree || tree->kind != kExprString) return;
        const char* source = tree->text ? tree->text : "";
        const std::size_t length = std::strlen(source);
        const std::size_t size = raw ? length + 1 : length + 3;
        text = static_cast<char*>(CasAlloc(size));
        CasMemZero(text, size);
        if (raw) {
            std::memcpy(text, source, length);
        } else {
            text[0] = '"';
            std::memcpy(text + 1, source, length);
            text[length + 1] = '"';
        }
        CasFreeTree(tree);
    });
    if (code != 0) text = nullptr;
    if (!text) CasMemoryReset();
    CasEndCall();
    return text;
}

std::uint8_t* CasTextToStoredString(const char* text) {
    std::uint8_t* stored = nullptr;
    const int code = CasRunFrame({}, [&] {
        if (ExprNode* node = CasNewString(text)) stored = WriteStored(node);
    });
    if (code != 0) stored = nullptr;
    if (!stored) CasMemoryReset();
    CasEndCall();
    return stored;
}

namespace {

int StoredStringToVar(const char* folder, const char* name, const std::uint8_t* stored) {
    ExprNode* tree = stored ? ReadStored(stored) : nullptr;
    if (!tree || tree->kind != kExprString) return 2;
    const char* source = tree->text ? tree->text : "";
    const std::size_t length = std::strlen(source);
    // Room for the terminator, in whole words.
    const std::size_t size = (length / 4 + 1) * 4;
    std::vector<std::uint8_t> data(size, 0);
    std::memcpy(data.data(), source, length);
    CasFreeTree(tree);
    const int status =
        McsStoreVar(folder, name, kCasStoredString, static_cast<std::uint32_t>(size), data.data());
    return status == 0 ? 0 : StoreFailure(status);
}

struct Target {
    char folder[9] = {};
    char name[9] = {};
    Target(const char* f, const char* n) {
        std::strncpy(folder, f ? f : "", 8);
        std::strncpy(name, n ? n : "", 8);
    }
};

// list1 to list6 of "system" always exist: a failed store leaves them empty.
bool IsReservedList(const char* folder, const char* name) {
    if (!folder || !name || std::strcmp(folder, "system") != 0) return false;
    const auto* n = reinterpret_cast<const unsigned char*>(name);
    return n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62 && n[2] == 0;
}

// One element's bytes and type: a real, a complex number or a stored form.
struct Element {
    int type = 0;
    std::vector<std::uint8_t> bytes;
};

Element ElementOf(const ExprNode* node, int approximate) {
    Element e;
    if (node->kind == kExprReal || (approximate && CasIsRealNumericResult(node))) {
        BcdReal value{};
        CasNodeToReal(node, &value);
        e.type = kCasStoredReal;
        e.bytes.resize(sizeof value);
        std::memcpy(e.bytes.data(), &value, sizeof value);
    } else if ((approximate && CasIsNumericResult(node)) ||
               (node->kind == kExprComplex && node->args.first->kind == kExprReal)) {
        BcdComplex value{};
        CasNodeToComplex(node, &value);
        e.type = kCasStoredComplex;
        e.bytes.resize(sizeof value);
        std::memcpy(e.bytes.data(), &value.re, sizeof value.re);
        std::memcpy(e.bytes.data() + sizeof value.re, &value.im, sizeof value.im);
    } else {
        ExprNode* copy = CasCopyTree(node);
        const std::size_t size = CasStoredSize(copy);
        if (size == 0) CasRaise(kCasInsufficientMemory);
        e.type = kCasStoredExpr;
        e.bytes.assign(size, 0);
        if (!CasWriteStoredExpr(&copy, e.bytes.data(), size)) CasRaise(kCasInsufficientMemory);
        CasFreeTree(copy);
    }
    return e;
}

std::uint32_t ElementWidth(std::size_t storedSize, int count) {
    if (count == 0) return 12;
    const std::size_t each = (storedSize + count - 1) / count;
    return static_cast<std::uint32_t>((each + 3) / 4 * 4);
}

// Runs the element writes at a level of their own, so that a raise among
// them (a break, exhausted memory) also removes the half-written variable
// before it travels on: no list or matrix is ever left half-written. 0, or 4
// when an element store was refused.
template <typename Writes, typename Discard>
int WriteElementsWhole(Writes&& writes, Discard&& discard) {
    int refused = 0;
    const int raised = CasWithErrorLevel([&] { refused = writes(); });
    if (raised == 0 && refused == 0) return 0;
    discard();
    if (raised != 0) CasRaiseIfActive(raised);
    return 4;
}

int StoredToListVar(const char* folder, const char* name, const std::uint8_t* stored,
                    int approximate) {
    if (!stored) return 4;
    ExprNode* tree = ReadStored(stored);
    if (approximate && tree) tree = CasApproximate(tree);
    if (!tree || tree->kind != kExprList) return 2;
    const int count = tree->argc;
    Target target(folder, name);
    const int created =
        OsCreateList(target.folder, target.name, ElementWidth(CasStoredLength(stored), count),
                     count, kCasStoredExpr);
    if (created != 0) return StoreFailure(created);
    const int written = WriteElementsWhole(
        [&] {
            for (int index = 0; index < count; ++index) {
                const Element e = ElementOf(CasNthArg(tree, index), approximate);
                if (OsSetListElement(target.folder, target.name,
                                     static_cast<std::uint32_t>(e.bytes.size()), index, e.type,
                                     e.bytes.data()) != 0)
                    return 4;
            }
            return 0;
        },
        [&] {
            McsDeleteVar(target.folder, target.name);
            if (IsReservedList(folder, name)) {
                Target again(folder, name);
                OsCreateList(again.folder, again.name, 12, 0, kCasStoredReal);
            }
        });
    if (written != 0) return written;
    CasFreeTree(tree);
    return 0;
}

int StoredToMatrixVar(const char* folder, const char* name, const std::uint8_t* stored,
                      int approximate) {
    if (!stored) return 4;
    ExprNode* tree = ReadStored(stored);
    if (approximate && tree) tree = CasApproximate(tree);
    if (!tree || tree->kind != kExprMatrix) return 2;
    const int rows = tree->argc;
    const ExprNode* first = rows > 0 ? tree->args.first : nullptr;
    const int columns = first && first->kind == kExprMatrix ? first->argc : 0;
    if (rows == 0 || columns == 0) return 4;
    Target target(folder, name);
    const int created = OsCreateMatrix(target.folder, target.name,
                                       ElementWidth(CasStoredLength(stored), rows * columns), rows,
                                       columns, kCasStoredExpr);
    if (created != 0) return StoreFailure(created);
    const int written = WriteElementsWhole(
        [&] {
            for (int r = 0; r < rows; ++r) {
                ExprNode* row = CasNthArg(tree, r);
                for (int c = 0; c < columns; ++c) {
                    // A short row fails like a refused element.
                    if (!row || row->kind != kExprMatrix || c >= row->argc) return 4;
                    const Element e = ElementOf(CasNthArg(row, c), approximate);
                    if (OsSetMatrixElement(target.folder, target.name,
                                           static_cast<std::uint32_t>(e.bytes.size()), r, c, e.type,
                                           e.bytes.data()) != 0)
                        return 4;
                }
            }
            return 0;
        },
        [&] { McsDeleteVar(target.folder, target.name); });
    if (written != 0) return written;
    CasFreeTree(tree);
    return 0;
}

// The contained variant of the variable stores: a failure resets the memory.
template <typename Core>
int StoreContained(Core&& core, bool endCall) {
    return CasSafe(endCall, [&] {
        int result = 0;
        const int code = CasRunFrame({}, [&] { result = core(); });
        if (code != 0) return CasContained(code);
        return result;
    });
}

}  // namespace

int CasStoredStringToVarSafe(const char* folder, const char* name, const std::uint8_t* stored) {
    return StoreContained([&] { return StoredStringToVar(folder, name, stored); }, true);
}

int CasStoredToListVarSafe(const char* folder, const char* name, const std::uint8_t* stored,
                           int approximate) {
    return StoreContained([&] { return StoredToListVar(folder, name, stored, approximate); },
                          false);
}

int CasStoredToMatrixVarSafe(const char* folder, const char* name, const std::uint8_t* stored,
                             int approximate) {
    return StoreContained([&] { return StoredToMatrixVar(folder, name, stored, approximate); },
                          false);
}

int CasExprUsesName(const std::uint8_t* stored, const char* name) {
    int uses = 0;
    const int code = CasRunFrame({}, [&] {
        CasEndCall();
        if (!stored || !name) return;
        ExprNode* tree = ReadStored(stored);
        const bool assistant = CasGetAssistantMode() != 0;
        if (assistant) CasSetAssistantMode(0);
        tree = CasEvaluate(tree);
        if (assistant) CasSetAssistantMode(1);
        ExprNode* pattern = CasNewName(name);
        uses = tree && CasOccurs(pattern, tree) ? 1 : 0;
        CasFreeTree(pattern);
        CasFreeTree(tree);
    });
    if (code != 0) {
        CasContained(code);
        return 0;
    }
    return uses;
}

}  // namespace tl
