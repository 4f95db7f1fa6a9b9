#include "algebra/text/prg_statement_hooks.h"

#include <cstring>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_program_eval.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr unsigned char kLeadFirstCommand = 0xE8;  // program commands: E810 to EBFF
constexpr unsigned char kLeadLastCommand = 0xEB;
constexpr int kCodeOutsideProgram = 41;

bool IsTwoByteLead(unsigned char c) {
    return c >= 0xE0;
}

// A statement the program language must run itself: one that begins with a
// program command, or that stores a value with the arrow (outside strings).
bool NeedsInterpreter(const char* tokens) {
    const auto* p = reinterpret_cast<const unsigned char*>(tokens);
    while (*p == ' ') ++p;
    if (p[0] >= kLeadFirstCommand && p[0] <= kLeadLastCommand && p[1] != 0 &&
        (p[0] != kLeadFirstCommand || p[1] >= 0x10))
        return true;
    bool inString = false;
    for (; *p; ++p) {
        if (*p == '"') {
            inString = !inString;
        } else if (!inString && IsTwoByteLead(*p)) {
            if (p[0] == 0xE0 && p[1] == 0x09) return true;
            if (p[1] == 0) break;
            ++p;
        }
    }
    return false;
}

// A number result as a stored expression: a real, or a complex number when
// the imaginary part is not zero.
int WriteNumber(BcdComplex value, std::uint8_t* out) {
    std::vector<std::uint8_t> bytes;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* node = CasBcdToNode(value.re);
        if (BcdIsZeroTest(value.im) != 1)
            node = CasNewNode2Numeric(kExprComplex, node, CasBcdToNode(value.im));
        const std::size_t size = CasStoredSize(node);
        if (size == 0 || size > static_cast<std::size_t>(kPrgValueBytes))
            CasRaise(kCasInsufficientMemory);
        bytes.assign(size, 0);
        if (!CasWriteStoredExpr(&node, bytes.data(), size)) CasRaise(kCasInsufficientMemory);
        CasFreeTree(node);
    });
    if (raised != 0) return CasContained(raised);
    std::memcpy(out, bytes.data(), bytes.size());
    return 0;
}

void NotifyNothing() {}

}  // namespace

int PrgDefaultRunOneStatement(const char** tokens, std::uint8_t* value) {
    const char* text = *tokens;
    const std::size_t length = std::strlen(text);
    *tokens = text + length;
    if (NeedsInterpreter(text)) return kCodeOutsideProgram;
    BcdComplex number{};
    int code = 0;
    const int result = CasEvalLineForProgram(text, static_cast<int>(length), &number, value, &code,
                                             0, kPrgValueBytes);
    if (result == kCasLineFailed) return code;
    if (result == kCasLineNumber) return WriteNumber(number, value);
    return 0;
}

PrgStatementHooks PrgDefaultStatementHooks() {
    return {.runOneStatement = PrgDefaultRunOneStatement, .notifyDefine = NotifyNothing};
}

const PrgStatementHooks& PrgGetStatementHooks() {
    return TxtGlobals().statementHooks;
}

void PrgSetStatementHooks(const PrgStatementHooks& hooks) {
    PrgStatementHooks& current = TxtGlobals().statementHooks;
    if (hooks.runOneStatement) current.runOneStatement = hooks.runOneStatement;
    if (hooks.notifyDefine) current.notifyDefine = hooks.notifyDefine;
}

int PrgRunOneStatement(const char** tokens, std::uint8_t* value) {
    return PrgGetStatementHooks().runOneStatement(tokens, value);
}

void PrgNotifyDefine() {
    PrgGetStatementHooks().notifyDefine();
    CasSetDefineFlag(0);
}

}  // namespace tl
