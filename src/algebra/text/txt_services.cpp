#include "algebra/text/txt_services.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_display_order.h"
#include "algebra/text/cas_line_convert.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/cas_function_node.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_scanner.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"
#include "base/mcs_stored_expr_swap.h"
#include "base/os_var_hooks.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_value_hooks.h"

namespace tl {

namespace {

int IsSystemVarName(const char* name, char stored[9]) {
    return TxtIsSystemVarName(name, stored) ? 1 : 0;
}

void SymbolToAscii(const char* name, char out[9]) {
    std::memset(out, 0, 9);
    TxtSymbolToAscii(name, out);
}

int IsNameLetter(const char* text) {
    return TxtIsNameLetter(text) ? 1 : 0;
}

// Number texts for the formatters' small buffers.
int NumberTextToTokens(const char* text, char* out, int capacity) {
    char tokens[kTxtLineBytes];
    int length = 0, position = 0;
    if (int rc = TxtToTokens(text, tokens, &length, &position)) return rc;
    if (length + 1 > capacity) return kTxtErrLineLength;
    std::memcpy(out, tokens, static_cast<std::size_t>(length) + 1);
    return 0;
}

// Measuring settles the counts of function nodes; nothing else changes.
std::size_t StoredSize(const ExprNode* tree) {
    return CasStoredSize(const_cast<ExprNode*>(tree));
}

int SwapStoredExpr(std::uint8_t* data, std::uint32_t size, int direction) {
    return CasStoredSwapOrder(data, size, direction);
}

// The parsers of the kernel text buffer, for the kernel's own callers.
ExprNode* ParseBufferExpr(int* status) {
    std::int32_t position = 0;
    return CasParseExpr(CasTextBuffer(), &position, status);
}

ExprNode* ParseBufferStructure(int* status) {
    std::int32_t position = 0;
    return CasParseStructure(CasTextBuffer(), &position, status);
}

ExprNode* RebuildFunctionNode(ExprNode* node) {
    return CasBuildFunctionNode(node->kind, node, 1);
}

// The editor's type of a program or function variable is the call's mode.
int GetTextVarMode(const char* folder, const char* name, const char** params, const char** body,
                   std::uint8_t* mode) {
    int editorType = 0;
    const int status = TxtGetTextVarMode(folder, name, params, body, &editorType);
    *mode = static_cast<std::uint8_t>(editorType);
    return status;
}

}  // namespace

void TxtRegisterServices() {
    CasServices top{};
    top.resetInputPosition = CasLexResetPosition;
    CasSetServices(top);
    CasSetTextServices({.parseExpr = ParseBufferExpr,
                        .parseStructure = ParseBufferStructure,
                        .buildFunctionNode = RebuildFunctionNode,
                        .getTextVarMode = GetTextVarMode});
    CasSetTextServices({.readStoredExpr = CasReadStoredExpr,
                        .storedSize = StoredSize,
                        .writeStoredExpr = CasWriteStoredExpr,
                        .sortForDisplayLevel1 = CasSortForDisplayLevel1,
                        .sortForDisplay = CasSortForDisplay,
                        .assistantDisplayForm = CasAssistantDisplayForm,
                        .treeToText = CasTreeToText,
                        .prepareForOutput = CasPrepareForOutput,
                        .textToTokens = TxtToTokens,
                        .isSystemVarName = IsSystemVarName,
                        .checkVarName = TxtCheckVarName,
                        .resetModes = CasResetModes,
                        .resetModesAssist = CasResetModesAssist,
                        .endCall = CasEndCall,
                        .resetAll = CasResetAll,
                        .resetAllIdle = CasResetAllIdle,
                        .nodeFromNumber = CasNodeFromNumber,
                        .nodeToNumber = CasNodeToNumber,
                        .treeToMathBox = CasTreeToMathBox,
                        .evalLineToMathBox = CasEvalLineToMathBox,
                        .evalToMbString = CasEvalToMbString});
    McsSetStoredExprSwap(SwapStoredExpr);

    OsVarHooks names = OsGetVarHooks();
    names.isSystemVarName = IsSystemVarName;
    names.checkVarName = TxtCheckVarName;
    names.symbolToAscii = SymbolToAscii;
    names.checkTwoByteChars = TxtCheckTwoByteChars;
    names.isNameLetter = IsNameLetter;
    OsSetVarHooks(names);

    BcdTextHooks number = BcdGetTextHooks();
    number.toTokens = NumberTextToTokens;
    BcdSetTextHooks(number);
    BcdSetValueHooks({.exprValue = ExprRefValueOfText});
}

}  // namespace tl
