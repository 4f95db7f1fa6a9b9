#include "algebra/text/cas_app_parse_services.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_text.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_tokenize.h"
#include "base/host_services.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

constexpr int kKindAns = 43;
constexpr int kKindIdentity = 82;
constexpr int kKindNoSolution = 83;
constexpr int kKindDone = 220;

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        auto x = static_cast<unsigned char>(*a);
        auto y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return *a == *b;
}

// Token texts that stand for a result leaf by themselves; 0 for others.
int ResultLeafKind(const char* tokens) {
    if (EqualIgnoringCase(tokens, "No Solution")) return kKindNoSolution;
    if (std::strcmp(tokens, "\xE8\x55") == 0) return kKindDone;
    if (std::strcmp(tokens, "\xE4\x0A") == 0) return kKindIdentity;
    return 0;
}

void CollectInto(ExprNode* list, const ExprNode* node) {
    if (!node) return;
    if (node->kind == kExprName) {
        if (!CasNameIsFree(node)) CasAppendArg(list, CasCopyTree(node));
        return;
    }
    if (CasIsLeafKind(node->kind) || CasOwnsNoChildren(node->kind) || node->argc == 0 ||
        node->kind == kExprLocalBinding)
        return;
    CollectInto(list, node->args.first);
    for (const ArgCell* cell = node->args.rest; cell; cell = cell->next)
        CollectInto(list, cell->node);
}

}  // namespace

int CasTextToTree(char* text, ExprNode** tree, std::int32_t* errorPos) {
    *tree = nullptr;
    if (errorPos) *errorPos = 0;
    if (!text || text[0] == '\0') {
        CasMemoryReset();
        return kCasInvalidSyntax;
    }
    const std::size_t length = std::strlen(text);
    if (2 * length + 1 > kCasParseTextBytes) {
        CasMemoryReset();
        return kCasInsufficientMemory;
    }
    char* copy = static_cast<char*>(std::malloc(2 * length + 1));
    if (!copy) return kCasInsufficientMemory;
    std::memcpy(copy, text, length + 1);
    std::vector<char> tokens(kCasParseTextBytes + 1, '\0');
    int tokenLength = 0;
    int position = 0;
    const int tokenCode = TxtToTokens(copy, tokens.data(), &tokenLength, &position);
    std::free(copy);
    if (errorPos) *errorPos = position;
    if (tokenCode != 0) return tokenCode;
    tokens[static_cast<std::size_t>(tokenLength)] = '\0';
    if (const int code = HostPollBreak()) return code;
    CasStrReplaceAll(tokens.data(), "\x02\xE0\x09", "\xE0\x09",
                     static_cast<int>(kCasParseTextBytes));

    ExprNode* result = nullptr;
    const int failed = CasRunFrame({.resetModes = true}, [&] {
        if (const int kind = ResultLeafKind(tokens.data())) {
            result = CasNewLeaf(kind, 0);
            return;
        }
        CasSetParseOrigin(0);
        CasSetApproximatedMark(0);
        CasSetDisplayHeld(0);
        CasEndAppCall();
        CasClearWorkState();
        CasInsertImplicitMantissa(tokens.data());
        std::int32_t parsePosition = 0;
        int code = 0;
        ExprNode* parsed = CasParse(tokens.data(), &parsePosition, &code);
        if (code == 0 && !parsed) code = kCasInvalidSyntax;
        if (code != 0) CasRaise(code);
        CasUnwrapComplexFormsTree(parsed);
        parsed = CasBindBoundNames(parsed);
        std::uint16_t status = 0;
        parsed = CasCheckResult(parsed, &status);
        if (status != 0) {
            ExprNode* leaf = CasCodeToResultNode(&status);
            if (!leaf) CasRaise(status);
            CasFreeTree(parsed);
            parsed = leaf;
        }
        result = parsed;
    });
    if (failed != 0) {
        text[0] = '\0';
        CasPropagating(failed, CasMemoryReset);
        return failed;
    }
    int status = 0;
    *tree = CasCopyTreeWith(result, std::malloc, std::free, &status);
    CasFreeTree(result);
    return status;
}

ExprNode* CasParseCStr(const char* text, std::int32_t* code, std::int32_t* errorPos) {
    OsBusyGuard busy;
    // The caller's text is left alone; a raised error clears only the copy.
    std::string working = text ? text : "";
    ExprNode* tree = nullptr;
    std::int32_t failed = CasTextToTree(working.data(), &tree, errorPos);
    if (code) *code = failed;
    if (failed != 0) return CasErrorNodeSafe(failed);
    if (!tree) return nullptr;
    CasRenameInStrings(&tree, "\x05", "\"", CasCAllocator());
    tree = CasApplyFunctionBusy(tree, CasResolveAnsChecked);
    if (tree && tree->kind == kExprError && code) *code = CasErrorCodeOf(tree);
    return tree;
}

ExprNode* CasCollectBoundNames(ExprNode* list, const ExprNode* tree) {
    CollectInto(list, tree);
    return list;
}

ExprNode* CasBindBoundNames(ExprNode* tree) {
    ExprNode* names = CasCollectBoundNames(CasNewLeaf(kExprList, 0), tree);
    if (names->argc == 0) {
        CasFreeTree(names);
        return tree;
    }
    return CasNewNode2(kExprLocalBinding, tree, names);
}

ExprNode* CasResolveAns(ExprNode* tree) {
    if (!tree || CasIsLeafKind(tree->kind)) return tree;
    if (tree->kind == kKindAns) return CasFnAns(tree);
    CasMapArgs(&tree, CasResolveAns);
    return tree;
}

ExprNode* CasResolveAnsChecked(ExprNode* tree) {
    std::uint16_t status = 0;
    tree = CasCheckResult(CasResolveAns(tree), &status);
    if (status != 0) CasRaise(status);
    return tree;
}

}  // namespace tl
