#include "algebra/text/cas_solve_prep.h"

#include <cstdlib>
#include <cstring>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_input_rewrite.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_eval_support.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"
#include "base/mcs_list.h"

namespace tl {

namespace {

constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr int kKindArcLen = 38;
constexpr int kKindSubstitution = 117;
constexpr int kKindStrToExp = 210;
constexpr int kKindLaplace = 219;
constexpr int kKindInvLaplace = 222;
constexpr int kKindFourier = 228;
constexpr int kKindInvFourier = 229;
constexpr int kListElementBytes = 8;
constexpr int kListElementString = 5;
constexpr int kComplexModeOn = 2;  // setup flag 3

bool IsReserved(const ExprNode* name) {
    char text[kExprNameBytes + 1] = {};
    std::memcpy(text, name->name.text, kExprNameBytes);
    char canonical[9];
    return TxtIsSystemVarName(text, canonical);
}

// Names compare by their text: a bound variable carries marks that the
// same name in the body does not.
bool SameName(const ExprNode* a, const ExprNode* b) {
    return a && b && a->kind == kExprName && b->kind == kExprName &&
           std::strncmp(a->name.text, b->name.text, kExprNameBytes) == 0;
}

bool Listed(const ExprNode* name, ExprNode* list) {
    for (int i = 0; i < list->argc; ++i)
        if (SameName(CasNthArg(list, i), name)) return true;
    return false;
}

void Collect(ExprNode* node, ExprNode* list, const ExprNode* exclude);

// The first argument with the second as the bound name, then the arguments
// from `from` on with the same exclusion.
void CollectBound(ExprNode* node, ExprNode* list, int from) {
    const ExprNode* bound = CasNthArg(node, 1);
    Collect(CasNthArg(node, 0), list, bound);
    for (int i = from; i < node->argc; ++i) Collect(CasNthArg(node, i), list, bound);
}

void Collect(ExprNode* node, ExprNode* list, const ExprNode* exclude) {
    if (!node) return;
    switch (node->kind) {
        case kExprName:
            if (SameName(node, exclude) || Listed(node, list) || IsReserved(node)) return;
            CasAppendArg(list, CasCopyTree(node));
            return;
        case kExprDiff:
        case kExprIntegral:
        case kKindArcLen:
            if (node->argc >= 4) return CollectBound(node, list, 2);
            break;
        case kExprLim:
        case kKindLaplace:
        case kKindInvLaplace:
        case kKindFourier:
        case kKindInvFourier:
            if (node->argc >= 2) return CollectBound(node, list, 2);
            break;
        case kExprPiProduct:
        case kExprSigmaSum:
            if (node->argc >= 2) {
                Collect(CasNthArg(node, 0), list, CasNthArg(node, 1));
                for (int i = 2; i < node->argc && i < 4; ++i)
                    Collect(CasNthArg(node, i), list, exclude);
                return;
            }
            break;
        case kExprLocalBinding:
        case kKindSubstitution:
            return Collect(CasFirstArgOf(node), list, exclude);
        case kKindStrToExp: {
            ExprNode* value = CasEvaluate(CasCopyTree(node));
            Collect(value, list, exclude);
            CasFreeTree(value);
            return;
        }
        case kExprCall:
            // The callee is no variable of the equation.
            for (int i = 1; i < node->argc; ++i) Collect(CasNthArg(node, i), list, exclude);
            return;
        default:
            break;
    }
    if (CasIsLeafKind(node->kind) || !CasContainsKind(node, kExprName)) return;
    for (int i = 0; i < node->argc; ++i) Collect(CasNthArg(node, i), list, exclude);
}

bool HoldsRelation(const ExprNode* node) {
    if (!node || CasIsLeafKind(node->kind)) return false;
    if (CasIsRelation(node)) return true;
    auto* mutableNode = const_cast<ExprNode*>(node);  // only read
    for (int i = 0; i < node->argc; ++i)
        if (HoldsRelation(CasNthArg(mutableNode, i))) return true;
    return false;
}

bool FirstEquationToSum(ExprNode* node) {
    if (!node || CasIsLeafKind(node->kind)) return false;
    if (node->kind == kExprEqual) {
        node->kind = kExprPlus;
        node->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        return true;
    }
    for (int i = 0; i < node->argc; ++i)
        if (FirstEquationToSum(CasNthArg(node, i))) return true;
    return false;
}

ExprNode* Parse(char* buffer) {
    std::int32_t position = 0;
    int code = 0;
    ExprNode* tree = CasParseExpr(buffer, &position, &code);
    if (code != 0) CasRaise(code);
    return tree;
}

int VarListCore(char* buffer, const char* folder, const char* name) {
    ExprNode* tree = Parse(buffer);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
    int found = 0;
    tree = CasFirstEquationToSum(tree, &found);
    if (HoldsRelation(tree) || CasContainsKind(tree, kExprError)) return 2;
    CasPollBreak();
    ExprNode* names = CasCollectVarNames(tree, CasNewLeaf(kExprList, 0), nullptr);

    char folderBuffer[9] = {};
    char nameBuffer[9] = {};
    std::strncpy(folderBuffer, folder ? folder : "", 8);
    std::strncpy(nameBuffer, name ? name : "", 8);
    if (OsCreateList(folderBuffer, nameBuffer, kListElementBytes, names->argc,
                     kListElementString) != 0)
        return 4;
    char* text = CasTextBuffer();
    for (int i = 0; i < names->argc; ++i) {
        ExprNode* element = CasCopyTree(CasNthArg(names, i));
        CasResultToText(&element, text, 0);
        CasFreeTree(element);
        const std::size_t length = std::strlen(text);
        if (length > kListElementBytes) return 39;
        std::uint8_t bytes[kListElementBytes] = {};
        std::memcpy(bytes, text, length);
        if (OsSetListElement(folderBuffer, nameBuffer, kListElementBytes, i, kListElementString,
                             bytes) != 0)
            return 4;
    }
    return 0;
}

std::uint8_t* StoreWithMalloc(ExprNode* tree) {
    const std::size_t size = CasStoredSize(tree);
    if (size == 0) return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::calloc(1, size));
    if (!block) return nullptr;
    if (!CasWriteStoredExpr(&tree, block, size)) {
        std::free(block);
        return nullptr;
    }
    return block;
}

struct Sides {
    std::uint8_t* left = nullptr;
    std::uint8_t* right = nullptr;
    std::uint8_t* var = nullptr;
};

int SidesCore(char* buffer, const char* variable, Sides& out) {
    char canonical[9];
    if (TxtIsSystemVarName(variable, canonical)) return 35;
    if (std::strlen(variable) > kExprNameBytes) return 39;
    ExprNode* tree = Parse(buffer);
    CasResetModes();
    ExprNode* var = CasNewName(variable);
    CasBindings bindings;
    if (const int bound = bindings.Bind(var)) return bound;
    tree = CasTrigArgsToRadian(tree);
    if (CasContainsKind2(tree, kKindLU, kKindQR)) return 2;
    CasSetRelaxedEval(1);
    tree = CasEvaluate(tree);
    if (CasIsMatrixOfLists(tree)) return 43;
    if (CasGetComplexMode() != kComplexModeOn && CasResultMayBeComplex(tree))
        tree = CasAttachError(tree, 17);
    std::uint16_t checked = 0;
    tree = CasCheckResult(tree, &checked);
    if (checked != 0) return checked;
    tree = CasTrigTreeToAngleUnit(tree);

    ExprNode* probe = CasCopyTree(tree);
    ExprNode* one = CasInteger(1);
    CasReplaceAll(&probe, var, one);
    CasFreeTree(one);
    const bool names = CasHoldsName(probe) != 0;
    CasFreeTree(probe);
    if (names) return 65;

    ExprNode* left = nullptr;
    ExprNode* right = nullptr;
    if (tree->kind == kExprEqual) {
        left = CasCopyTree(CasNthArg(tree, 0));
        right = CasCopyTree(CasNthArg(tree, 1));
    } else if (CasIsRelation(tree) || tree->kind == kExprList || tree->kind == kExprMatrix) {
        return 2;
    } else {
        left = CasCopyTree(tree);
        right = CasInteger(0);
    }
    out.left = StoreWithMalloc(left);
    out.right = StoreWithMalloc(right);
    out.var = StoreWithMalloc(var);
    if (!out.left || !out.right || !out.var) {
        std::free(out.left);
        std::free(out.right);
        std::free(out.var);
        out = {};
        return 4;
    }
    return 0;
}

}  // namespace

ExprNode* CasCollectVarNames(ExprNode* tree, ExprNode* list, const ExprNode* exclude) {
    Collect(tree, list, exclude);
    CasFreeTree(tree);
    return list;
}

ExprNode* CasFirstEquationToSum(ExprNode* tree, int* found) {
    *found = FirstEquationToSum(tree) ? 1 : 0;
    return tree;
}

int CasEquationVarList(const char* text, const char* folder, const char* name) {
    char* buffer = CasTextBuffer();
    if (!text || !buffer) return CasPropagating(4);
    int length = 0, errorPos = 0;
    if (const int code = TxtToTokens(text, buffer, &length, &errorPos)) return CasPropagating(code);
    CasNormalizeNumberText(buffer);
    return CasPropagating(CasRunFrame({}, [&] { return VarListCore(buffer, folder, name); }));
}

int CasEquationVarListSafe(const char* text, const char* folder, const char* name) {
    return CasSafe(true, [&] { return CasEquationVarList(text, folder, name); });
}

int CasEquationSides(const char* text, const char* variable, std::uint8_t** left,
                     std::uint8_t** right, std::uint8_t** var, int* code) {
    *code = 0;
    char* buffer = CasTextBuffer();
    const std::size_t length = text ? std::strlen(text) : 0;
    if (!text || !buffer || !variable || length >= static_cast<std::size_t>(kCasTextBufferSize)) {
        *code = 4;
        return 3;
    }
    std::memcpy(buffer, text, length + 1);
    CasNormalizeNumberText(buffer);
    Sides sides;
    const int failure = CasRunFrame({}, [&] { return SidesCore(buffer, variable, sides); });
    if (failure != 0) {
        *code = CasPropagating(failure);
        return 3;
    }
    *left = sides.left;
    *right = sides.right;
    *var = sides.var;
    return 1;
}

int CasEquationSidesSafe(const char* text, const char* variable, std::uint8_t** left,
                         std::uint8_t** right, std::uint8_t** var, int* code) {
    CasSetApproxRequested(1);
    const int result = CasEquationSides(text, variable, left, right, var, code);
    CasSetApproxRequested(0);
    CasEndCall();
    if (result != 1) CasMemoryReset();
    return result;
}

}  // namespace tl
