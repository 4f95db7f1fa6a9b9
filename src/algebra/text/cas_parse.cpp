#include "algebra/text/cas_parser.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_parse_actions.h"
#include "algebra/text/cas_parse_hooks.h"
#include "algebra/text/cas_scanner.h"
#include "algebra/text/txt_state.h"

namespace tl {

namespace {

constexpr std::uint8_t kEscapedQuote = 0x05;
constexpr int kCompToPol = 169;
constexpr int kCompToTrig = 170;
constexpr int kMove = 215;
constexpr int kCursor = 216;
constexpr int kSelect = 180;

// The scanner's two buffers for one run; freed also when a raise passes.
class ScannerBuffers {
public:
    ScannerBuffers() {
        CasParseRun& r = TxtGlobals().parse;
        r.tokenText = static_cast<char*>(CasAlloc(kCasTokenBufferBytes));
        r.putBack = static_cast<std::uint16_t*>(CasAlloc(kCasTokenBufferBytes * sizeof(std::uint16_t)));
    }
    ~ScannerBuffers() {
        CasParseRun& r = TxtGlobals().parse;
        CasFree(r.putBack);
        CasFree(r.tokenText);
        r.putBack = nullptr;
        r.tokenText = nullptr;
    }
    ScannerBuffers(const ScannerBuffers&) = delete;
    ScannerBuffers& operator=(const ScannerBuffers&) = delete;
};

template <typename F>
void ForEachNode(ExprNode* n, F&& visit) {
    visit(n);
    if (!CasHasArgs(n)) return;
    ExprNode* e = nullptr;
    for (ArgCell* c = CasArgFirst(n, &e);; c = CasArgNext(c, &e)) {
        ForEachNode(e, visit);
        if (!c) break;
    }
}

// Nodes that an input line may not hold.
bool HoldsForbidden(ExprNode* tree) {
    bool found = false;
    ForEachNode(tree, [&](ExprNode* n) {
        found = found || n->kind == kMove || n->kind == kCursor || n->kind == kSelect ||
                CasErrorHasCode(n, kCasIdentity);
    });
    return found;
}

ExprNode* ParseChecked(char* text, std::int32_t* position, int* code, int mode) {
    TxtSetParseMode(mode);
    ExprNode* tree = CasParse(text, position, code);
    if (*code) return nullptr;
    if (tree) {
        ExprNode* copy = CasCopyTree(tree);
        CasHoistErrors(&copy);
        const bool forbidden = HoldsForbidden(copy);
        CasFreeTree(copy);
        if (forbidden) {
            CasFreeTree(tree);
            *position = 0;
            *code = kCasReservedName;
            return nullptr;
        }
        if (mode == kTxtParseEvaluate) CasUnwrapComplexFormsTree(tree);
        tree = CasGetParseHooks().convertDmsLiterals(tree);
        CasRestoreQuotes(tree);
    }
    if (CasGetComplexMode() == 2) {
        CasSetComplexCalc(1);
        return tree;
    }
    if (tree && CasContainsKind(tree, kExprComplex)) tree = CasAttachError(tree, kCasNonReal);
    CasSetComplexCalc(0);
    CasSetVarsReal(1);
    return tree;
}

bool IsSecondByte(const std::uint8_t* text, std::size_t i, bool previousWasSecond) {
    return i > 0 && text[i - 1] >= 0xE0 && !previousWasSecond;
}

}  // namespace

ExprNode* CasParse(char* text, std::int32_t* position, int* code) {
    CasEscapeQuotesInStrings(text);
    CasFoldSymbolChars(text);
    CasParseRun& r = TxtGlobals().parse;
    CasLexReset(text);
    r.errorCode = 0;
    r.errorPos = 0;
    r.result = nullptr;
    CasGlobals().modes.recurrence = false;
    CasScannerReset();
    {
        ScannerBuffers buffers;
        CasParserRun();
    }
    if (r.errorCode) {
        if (r.result) CasFreeTree(r.result);
        r.result = nullptr;
        *position = r.errorPos;
        *code = r.errorCode;
        return nullptr;
    }
    *position = 0;
    *code = 0;
    ExprNode* tree = CasGetParseResult();
    r.result = nullptr;  // the caller's now
    return tree;
}

ExprNode* CasParseExpr(char* text, std::int32_t* position, int* code) {
    return ParseChecked(text, position, code, kTxtParseEvaluate);
}

ExprNode* CasParseStructure(char* text, std::int32_t* position, int* code) {
    return ParseChecked(text, position, code, kTxtParseStructure);
}

ExprNode* CasParseInput(char* text, std::int32_t* position, int* code) {
    ExprNode* tree = CasGetAssistantMode() ? CasParseStructure(text, position, code)
                                           : CasParseExpr(text, position, code);
    if (!*code) return tree;
    return tree ? CasAttachError(tree, kCasInvalidSyntax) : CasError(kCasInvalidSyntax);
}

ExprNode* CasParseInputReal(char* text, std::int32_t* position, int* code) {
    ExprNode* tree = CasParseStructure(text, position, code);
    if (*code) CasRaise(*code);
    if (tree && CasMayBeComplex(tree)) tree = CasAttachError(tree, kCasNonReal);
    return tree;
}

void CasUnwrapComplexFormsTree(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree)) return;
    ExprNode* e = nullptr;
    ArgCell* cell = nullptr;
    for (ArgCell* next = CasArgFirst(tree, &e);; next = CasArgNext(next, &e)) {
        while ((e->kind == kCompToPol || e->kind == kCompToTrig) && CasHasArgs(e)) {
            ExprNode* inner = CasPopFirstArg(e);
            CasFreeTree(e);
            e = inner;
            CasArgSet(tree, cell, e);
        }
        CasUnwrapComplexFormsTree(e);
        if (!next) break;
        cell = next;
    }
}

void CasRestoreQuotes(ExprNode* tree) {
    if (!tree) return;
    ForEachNode(tree, [](ExprNode* n) {
        if (n->kind != kExprString || !n->text) return;
        auto* t = reinterpret_cast<std::uint8_t*>(n->text);
        bool previousWasSecond = false;
        for (std::size_t i = 0; t[i]; ++i) {
            const bool second = IsSecondByte(t, i, previousWasSecond);
            if (!second && t[i] == kEscapedQuote) t[i] = '"';
            previousWasSecond = second;
        }
    });
}

ExprNode* CasWrapMatrixRows(ExprNode* tree) {
    if (!tree || !CasHasArgs(tree)) return nullptr;
    if (tree->kind == kExprMatrix) {
        if (tree->args.first->kind == kExprMatrix) return nullptr;
        return CasNewNode1(kExprMatrix, tree);
    }
    bool changed = false;
    ExprNode* e = nullptr;
    ArgCell* cell = nullptr;
    for (ArgCell* next = CasArgFirst(tree, &e);; next = CasArgNext(next, &e)) {
        if (ExprNode* wrapped = CasWrapMatrixRows(e)) {
            CasArgSet(tree, cell, wrapped);
            changed = true;
        }
        if (!next) break;
        cell = next;
    }
    return changed ? tree : nullptr;
}

ExprNode* CasGetParseResult() {
    ExprNode* result = TxtGlobals().parse.result;
    ExprNode* wrapped = CasWrapMatrixRows(result);
    return wrapped ? wrapped : result;
}

}  // namespace tl
