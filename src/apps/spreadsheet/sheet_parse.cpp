#include "apps/spreadsheet/sheet_parse.h"

#include <cstdlib>
#include <string>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_app_parse_services.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_check_result.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

constexpr std::uint8_t kKindLU = 162;
constexpr std::uint8_t kKindQR = 163;
constexpr std::uint8_t kKindStrToExp = 210;
constexpr std::uint8_t kKindStore = 236;

bool IsNumericConstantKind(int kind) {
    return kind == kExprRational || kind == kExprComplex || (kind >= kExprPi && kind <= kExprInfinity) ||
           kind == 82 || kind == 83 || kind == kExprUndefined || kind == kExprFalse || kind == kExprTrue;
}

void PropagateNumeric(ExprNode* n) {
    if (!n) return;
    if (CasHasArgs(n)) {
        PropagateNumeric(n->args.first);
        for (ArgCell* c = n->args.rest; c; c = c->next) PropagateNumeric(c->node);
    }
    if (IsNumericConstantKind(n->kind)) {
        n->flags |= kSheetFlagNumeric;
    } else if (n->kind == kExprConst) {
        n->flags &= static_cast<std::uint8_t>(~kSheetFlagNumeric);
    } else if (CasHasArgs(n)) {
        const bool all = !CasForSomeArg(n, [](const ExprNode* a) { return (a->flags & kSheetFlagNumeric) == 0; });
        if (all) n->flags |= kSheetFlagNumeric;
        else n->flags &= static_cast<std::uint8_t>(~kSheetFlagNumeric);
    }
}

bool IsConstant(const ExprNode* n) {
    if (!n || n->kind == kExprConst) return false;
    if (CasIsLeafKind(n->kind)) return (n->flags & kSheetFlagNumeric) != 0;
    if (IsNumericConstantKind(n->kind)) return true;
    if (n->kind >= kExprTimes && n->kind <= 33)
        return !CasForSomeArg(n, [](const ExprNode* a) { return !IsConstant(a); });
    return false;
}

bool HoldsKind(const ExprNode* n, std::uint8_t kind) {
    if (!n) return false;
    if (n->kind == kind) return true;
    return CasForSomeArg(n, [kind](const ExprNode* a) { return HoldsKind(a, kind); });
}

ExprNode* ResolveAndCheck(ExprNode* tree, std::intptr_t) {
    tree = SheetResolveNames(tree);
    std::uint16_t status = 0;
    tree = CasCheckResult(tree, &status);
    if (status != 0 && CasIsRealErrorCode(status)) tree = CasAttachError(tree, status);
    return tree;
}

}  // namespace

bool SheetTreeHasReference(const ExprNode* tree) {
    if (!tree) return false;
    if (SheetReferenceKind(tree) != 0) return true;
    return CasForSomeArg(tree, [](const ExprNode* a) { return SheetTreeHasReference(a); });
}

void SheetClassifyTree(ExprNode* tree) {
    if (!tree) return;
    PropagateNumeric(tree);
    tree->flags &= static_cast<std::uint8_t>(~(kSheetFlagReferences | kSheetFlagFormula));
    if (SheetTreeHasReference(tree)) tree->flags |= kSheetFlagReferences;
    if (!IsConstant(tree)) tree->flags |= kSheetFlagFormula;
}

int SheetTreeErrorCode(const ExprNode* tree) {
    if (!tree) return 0;
    const int code = CasFindErrorCode(tree);
    switch (code) {
        case 18: case 106: case 201: case 202: case 241: case 242: case 246: case 247:
            return 0;
        default:
            return code;
    }
}

int SheetCheckCommands(const ExprNode* tree) {
    for (std::uint8_t kind : {kKindLU, kKindQR, kKindStrToExp, kKindStore})
        if (HoldsKind(tree, kind)) return kSheetMsgCommandsInCells;
    return 0;
}

int SheetParseCellText(const char* text, std::int32_t* errorPos, ExprNode** tree) {
    *tree = nullptr;
    if (errorPos) *errorPos = 0;
    std::string working = SheetRewriteRanges(text ? text : "");
    // "$" is read as part of a name, so absolute references parse as names.
    std::string dollars;
    for (char c : working) {
        if (c == '$') dollars += "\xED\xEB";
        else dollars += c;
    }
    std::int32_t code = 0;
    std::int32_t position = 0;
    ExprNode* parsed = CasParseCStr(dollars.c_str(), &code, &position);
    if (errorPos) *errorPos = position;
    if (code != 0 || !parsed) {
        if (parsed) CasFreeTreeWith(parsed, std::free);
        return code != 0 ? code : kSheetSyntax;
    }
    ExprNode* resolved = nullptr;
    {
        OsBusyGuard busy;
        resolved = CasApplyBinarySafe(parsed, 0, ResolveAndCheck);
    }
    if (!resolved) return 4;
    CasRenameInStrings(&resolved, "\xED\xEB", "$", CasCAllocator());
    int status = SheetTreeErrorCode(resolved);
    if (status == 0) status = SheetCheckCommands(resolved);
    SheetClassifyTree(resolved);
    *tree = resolved;
    return status;
}

int SheetParseRangeText(const char* text, SheetRange* out) {
    ExprNode* tree = nullptr;
    if (const int s = SheetParseCellText(text, nullptr, &tree)) {
        if (tree) CasFreeTreeWith(tree, std::free);
        return s;
    }
    int status = kSheetSyntax;
    SheetCellRef cell;
    SheetRange range;
    if (SheetReferenceKind(tree) == kSheetRefCell) {
        status = SheetDecodeCellRef(tree, &cell);
        if (status == 0 && out) *out = SheetRange::Cell(cell);
    } else if (SheetReferenceKind(tree) == kSheetRefRange) {
        status = SheetDecodeRangeRef(tree, &range);
        if (status == 0 && out) *out = range;
    }
    CasFreeTreeWith(tree, std::free);
    return status;
}

int SheetParseCellRefText(const char* text, SheetCellRef* out) {
    ExprNode* tree = nullptr;
    if (const int s = SheetParseCellText(text, nullptr, &tree)) {
        if (tree) CasFreeTreeWith(tree, std::free);
        return s;
    }
    if (!tree) return kSheetSyntax;
    const int status = SheetDecodeCellRef(tree, out);
    CasFreeTreeWith(tree, std::free);
    return status;
}

}  // namespace tl
