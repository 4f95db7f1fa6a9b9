#include "algebra/text/cas_parse_hooks.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

// Copies a name of 1 to 8 bytes that passes the variable-name rule.
bool TakeName(const char* text, std::size_t length, char out[9]) {
    if (length == 0 || length > 8) return false;
    std::memset(out, 0, 9);
    std::memcpy(out, text, length);
    bool symbol = false;
    return TxtCheckVarName(out, &symbol) == 0;
}

}  // namespace

void CasSetParseHooks(const CasParseHooks& hooks) {
    CasParseHooks& h = TxtGlobals().parseHooks;
    if (hooks.convertDmsLiterals) h.convertDmsLiterals = hooks.convertDmsLiterals;
    if (hooks.parseVarRef) h.parseVarRef = hooks.parseVarRef;
    if (hooks.fetchVariable) h.fetchVariable = hooks.fetchVariable;
}

CasParseHooks CasGetParseHooks() {
    CasParseHooks h = TxtGlobals().parseHooks;
    if (!h.convertDmsLiterals) h.convertDmsLiterals = CasParseKeepDmsLiterals;
    if (!h.parseVarRef) h.parseVarRef = CasParsePlainVarRef;
    if (!h.fetchVariable) h.fetchVariable = CasParseFetchStoredVar;
    return h;
}

ExprNode* CasParseKeepDmsLiterals(ExprNode* tree) {
    return tree;
}

int CasParsePlainVarRef(const char* text, char folder[9], char name[9]) {
    std::memset(folder, 0, 9);
    std::memset(name, 0, 9);
    const std::size_t length = std::strlen(text);
    const char* slash = std::strchr(text, '\\');
    if (!slash) return TakeName(text, length, name) ? 0 : kTxtErrName;
    const std::size_t folderLength = static_cast<std::size_t>(slash - text);
    if (!TakeName(text, folderLength, folder) ||
        !TakeName(slash + 1, length - folderLength - 1, name))
        return kTxtErrName;
    return 0;
}

ExprNode* CasParseFetchStoredVar(const char* folder, const char* name, int* code) {
    // The kernel's resolution: the search order of a plain name, and every
    // variable type that has an expression form (numbers, lists, matrices,
    // strings) comes back as a stored expression.
    int local = 0;
    std::size_t size = 0;
    std::uint8_t* stored = CasResolveVariable(name, folder, code, &local, &size);
    if (!stored) {
        if (*code == 1) *code = kCasUndefinedVariable;  // the name would stay a symbol
        return nullptr;
    }
    *code = 0;
    ExprNode* tree = CasReadStoredExpr(stored, size);
    CasFree(stored);
    return tree;
}

}  // namespace tl
