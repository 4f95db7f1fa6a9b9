#include "apps/spreadsheet/sheet_eval.h"

#include <algorithm>
#include <cstdlib>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/solve/cas_logic.h"
#include "algebra/text/cas_app_tree_services.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_formula.h"

namespace tl {

namespace {

ExprNode* MakeList(const std::vector<ExprNode*>& items) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (items.empty()) return list;
    list->args.first = items[0];
    list->args.rest = nullptr;
    ArgCell** tail = &list->args.rest;
    for (std::size_t i = 1; i < items.size(); ++i) {
        *tail = CasNewArgCell(items[i], nullptr);
        tail = &(*tail)->next;
    }
    list->argc = static_cast<std::uint16_t>(items.size());
    return CasNodeNumericFlag(list);
}

ExprNode* MakeMatrix(const std::vector<std::vector<ExprNode*>>& rows) {
    std::vector<ExprNode*> made;
    for (const auto& row : rows) {
        ExprNode* r = MakeList(row);
        r->kind = kExprMatrix;
        made.push_back(r);
    }
    ExprNode* m = MakeList(made);
    m->kind = kExprMatrix;
    return CasNodeNumericFlag(m);
}

// The first element of a call's argument list.
ExprNode* FirstCallArgument(ExprNode* call) {
    ExprNode* list = SheetCallArgs(call);
    return list && list->kind == kExprList && CasHasArgs(list) ? list->args.first : nullptr;
}

int CallArgumentCount(const ExprNode* call) {
    const ExprNode* list = SheetCallArgs(call);
    return list && list->kind == kExprList ? list->argc : -1;
}

bool IsPositionCall(const ExprNode* n) {
    const int code = SheetFunctionCode(n);
    return code == kSheetFnRow || code == kSheetFnCol || code == kSheetFnCount || code == kSheetFnCellIf;
}

// The range cut to the sheet's data bounds, in magnitudes.
bool CutRange(const SheetRange& range, SheetRange* out) {
    const SheetDocument* doc = SheetCurrentSheet();
    if (!doc) return false;
    const int r1 = std::min(range.FirstRow(), range.LastRow());
    const int r2 = std::max(range.FirstRow(), range.LastRow());
    const int c1 = std::min(range.FirstColumn(), range.LastColumn());
    const int c2 = std::max(range.FirstColumn(), range.LastColumn());
    *out = SheetRange::Make(r1, c1, std::min(r2, doc->RowsInUse()), std::min(c2, doc->ColumnsInUse()));
    return true;
}

// Values of the cells of a range, column by column; `pick` gives the value
// of an existing cell or null to leave it out.
template <typename Pick>
std::vector<ExprNode*> RangeCells(const SheetRange& cut, Pick&& pick) {
    std::vector<ExprNode*> items;
    const SheetDocument* doc = SheetCurrentSheet();
    for (int c = cut.FirstColumn(); c <= cut.LastColumn(); ++c)
        for (int r = cut.FirstRow(); r <= cut.LastRow(); ++r)
            if (ExprNode* v = pick(doc->CellAt(r, c))) items.push_back(v);
    return items;
}

bool IsOrdinaryValue(const ExprNode* r) {
    return r && r->kind != kExprString && r->kind != kExprList && r->kind != kExprMatrix &&
           r->kind != kExprError;
}

}  // namespace

ExprNode* SheetCellValueAt(std::uint32_t packed) {
    const SheetCell* cell = SheetCellAt(packed);
    if (cell && cell->Result()) return CasCopyTree(cell->Result());
    if (cell && cell->Text() && !cell->Text()->empty()) return CasNewString(cell->Text()->c_str());
    return CasInteger(0);
}

ExprNode* SheetValidateReferences(ExprNode* tree) {
    if (!tree) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = SheetValidateReferences(*slot);
        return false;
    });
    if (SheetReferenceKind(tree) == kSheetRefCell && SheetDecodeCellRef(tree, nullptr) != 0)
        return CasAttachError(tree, kSheetInvalidReference);
    if (SheetReferenceKind(tree) == kSheetRefRange && SheetDecodeRangeRef(tree, nullptr) != 0)
        return CasAttachError(tree, kSheetInvalidReference);
    CasHoistErrors(&tree);
    return tree;
}

ExprNode* SheetRangeValues(ExprNode* range) {
    SheetRange r;
    SheetRange cut;
    if (SheetDecodeRangeRef(range, &r) != 0 || !CutRange(r, &cut)) return range;
    CasFreeTree(range);
    std::vector<ExprNode*> items = RangeCells(cut, [](const SheetCell* cell) -> ExprNode* {
        if (!cell || !cell->Result() || cell->Result()->kind == kExprString) return nullptr;
        return CasCopyTree(cell->Result());
    });
    if (items.empty()) items.push_back(CasInteger(0));
    return MakeList(items);
}

ExprNode* SheetRowOf(ExprNode* call) {
    SheetCellRef ref;
    const ExprNode* a = FirstCallArgument(call);
    if (SheetReferenceKind(a) != kSheetRefCell) return CasFreeAndError(call, kSheetWrongArgumentType);
    if (SheetDecodeCellRef(a, &ref) != 0) return CasAttachError(call, kSheetInvalidReference);
    CasFreeTree(call);
    return CasInteger(static_cast<std::int16_t>(ref.AbsRow()));
}

ExprNode* SheetColOf(ExprNode* call) {
    SheetCellRef ref;
    const ExprNode* a = FirstCallArgument(call);
    if (SheetReferenceKind(a) != kSheetRefCell) return CasFreeAndError(call, kSheetWrongArgumentType);
    if (SheetDecodeCellRef(a, &ref) != 0) return CasAttachError(call, kSheetInvalidReference);
    CasFreeTree(call);
    return CasInteger(static_cast<std::int16_t>(ref.AbsColumn()));
}

ExprNode* SheetCountOf(ExprNode* call) {
    if (CallArgumentCount(call) != 1) return CasFreeAndError(call, kSheetWrongArgumentType);
    const ExprNode* a = FirstCallArgument(call);
    SheetRange range;
    if (SheetReferenceKind(a) == kSheetRefRange) {
        if (SheetDecodeRangeRef(a, &range) != 0) return CasFreeAndError(call, kSheetDomain);
        const int rows = std::abs(range.LastRow() - range.FirstRow()) + 1;
        const int columns = std::abs(range.LastColumn() - range.FirstColumn()) + 1;
        CasFreeTree(call);
        return CasIntegerFromLong(rows * columns);
    }
    if (IsPositionCall(a)) {
        CasFreeTree(call);
        return CasInteger(1);
    }
    if (SheetReferenceKind(a) == kSheetRefCell) {
        if (SheetDecodeCellRef(a, nullptr) != 0) return CasFreeAndError(call, kSheetInvalidReference);
        // One valid cell counts 1, as dim gives {1, 1} for it.
        CasFreeTree(call);
        return CasInteger(1);
    }
    return CasFreeAndError(call, kSheetDomain);
}

ExprNode* SheetCellIf(ExprNode* call) {
    if (!call || call->kind == kExprError) return call;
    ExprNode* list = SheetCallArgs(call);
    if (!list || list->kind != kExprList) return CasFreeAndError(call, kSheetDomain);
    if (list->argc != 3 && list->argc != 4) return CasFreeAndError(call, kSheetArgumentCount);
    // The list becomes the piecewise node; the call's shell goes.
    call->args.rest->node = nullptr;
    CasFreeTree(call);
    list->kind = kExprPiecewise;
    list->flags = 0;
    return CasEvaluate(CasFnPiecewise(list));
}

ExprNode* SheetDimOf(ExprNode* dim) {
    if (!dim || dim->argc != 1 || !dim->args.first) return CasFreeAndError(dim, kSheetWrongArgumentType);
    ExprNode* a = dim->args.first;
    SheetCellRef cell;
    SheetRange range;
    if (SheetReferenceKind(a) == kSheetRefCell) {
        if (SheetDecodeCellRef(a, &cell) != 0) return CasFreeAndError(dim, kSheetInvalidReference);
        CasFreeTree(dim);
        return MakeList({CasInteger(1), CasInteger(1)});
    }
    if (SheetReferenceKind(a) == kSheetRefRange) {
        if (SheetDecodeRangeRef(a, &range) != 0) return CasFreeAndError(dim, kSheetInvalidReference);
        const int rows = std::abs(range.LastRow() - range.FirstRow()) + 1;
        const int columns = std::abs(range.LastColumn() - range.FirstColumn()) + 1;
        CasFreeTree(dim);
        return MakeList({CasInteger(static_cast<std::int16_t>(rows)), CasInteger(static_cast<std::int16_t>(columns))});
    }
    if (IsPositionCall(a)) {
        CasFreeTree(dim);
        return CasInteger(1);
    }
    dim->args.first = SheetReplaceReferences(a);
    dim->flags = 0;
    return CasEvaluate(dim);
}

ExprNode* SheetReplaceReferences(ExprNode* tree) {
    if (!tree) return tree;
    SheetCellRef ref;
    if (SheetReferenceKind(tree) == kSheetRefCell) {
        if (SheetDecodeCellRef(tree, &ref) != 0) return tree;
        CasFreeTree(tree);
        ExprNode* value = SheetCellValueAt(ref.Packed());
        if (CasGetAngleMode() != kCasAngleRadian) value = CasTrigArgsToRadian(value);
        return value;
    }
    if (SheetReferenceKind(tree) == kSheetRefRange) return SheetRangeValues(tree);
    if (CasIsLeafKind(tree->kind)) return tree;
    switch (SheetFunctionCode(tree)) {
        case kSheetFnRow: return SheetRowOf(tree);
        case kSheetFnCol: return SheetColOf(tree);
        case kSheetFnCount: return SheetCountOf(tree);
        default: break;
    }
    if (tree->kind == kExprDim) return SheetDimOf(tree);
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = SheetReplaceReferences(*slot);
        return false;
    });
    return CasNodeNumericFlag(tree);
}

namespace {

ExprNode* ValidateThenReplace(ExprNode* tree, std::intptr_t) {
    tree = SheetValidateReferences(tree);
    if (tree && tree->kind == kExprError) return tree;
    return SheetReplaceReferences(tree);
}

}  // namespace

ExprNode* SheetEvalWithReferences(const ExprNode* tree) {
    if (!tree) return nullptr;
    ExprNode* copy = CasCopyTreeWith(tree, std::malloc, std::free);
    if (!copy) return CasErrorNodeSafe(4);
    return CasApplyBinarySafe(copy, 0, ValidateThenReplace);
}

ExprNode* SheetEvalHook(ExprNode* node) {
    switch (SheetFunctionCode(node)) {
        case kSheetFnRow: return SheetRowOf(node);
        case kSheetFnCol: return SheetColOf(node);
        case kSheetFnCount: return SheetCountOf(node);
        case kSheetFnCellIf: return SheetCellIf(node);
        default: return nullptr;
    }
}

ExprNode* SheetRangeToList(ExprNode* range, int* missing) {
    SheetRange r;
    SheetRange cut;
    if (SheetDecodeRangeRef(range, &r) != 0 || !CutRange(r, &cut)) {
        CasFreeTree(range);
        return MakeList({});
    }
    CasFreeTree(range);
    std::vector<ExprNode*> items;
    const SheetDocument* doc = SheetCurrentSheet();
    for (int c = cut.FirstColumn(); c <= cut.LastColumn(); ++c) {
        for (int row = cut.FirstRow(); row <= cut.LastRow(); ++row) {
            const SheetCell* cell = doc->CellAt(row, c);
            if (cell && IsOrdinaryValue(cell->Result())) {
                items.push_back(CasCopyTree(cell->Result()));
                continue;
            }
            if (missing) *missing = 1;
            if (cell && cell->Text() && !cell->Text()->empty()) items.push_back(CasNewString(cell->Text()->c_str()));
            else items.push_back(CasError(201));
        }
    }
    if (items.empty()) items.push_back(CasInteger(0));
    return MakeList(items);
}

ExprNode* SheetCellToList(ExprNode* cell, int* missing) {
    SheetCellRef ref;
    if (SheetDecodeCellRef(cell, &ref) != 0) {
        CasFreeTree(cell);
        return MakeList({});
    }
    ExprNode* range = CasNewName("!");
    SheetMakeRangeRefLeaf(range, SheetRange::Cell(ref));
    CasFreeTree(cell);
    return SheetRangeToList(range, missing);
}

namespace {

ExprNode* MatrixElement(const SheetCell* cell, int* missing) {
    const ExprNode* r = cell ? cell->Result() : nullptr;
    if (IsOrdinaryValue(r)) return CasCopyTree(r);
    if (missing) *missing = r && r->kind == kExprString ? 4 : 1;
    return CasError(201);
}

}  // namespace

ExprNode* SheetRangeToMatrix(ExprNode* range, int* missing) {
    SheetRange r;
    SheetRange cut;
    const bool valid = SheetDecodeRangeRef(range, &r) == 0 && CutRange(r, &cut);
    CasFreeTree(range);
    if (!valid || cut.LastRow() < cut.FirstRow() || cut.LastColumn() < cut.FirstColumn())
        return MakeMatrix({{CasInteger(0)}});
    const SheetDocument* doc = SheetCurrentSheet();
    std::vector<std::vector<ExprNode*>> rows;
    for (int row = cut.FirstRow(); row <= cut.LastRow(); ++row) {
        rows.emplace_back();
        for (int c = cut.FirstColumn(); c <= cut.LastColumn(); ++c)
            rows.back().push_back(MatrixElement(doc->CellAt(row, c), missing));
    }
    return MakeMatrix(rows);
}

ExprNode* SheetCellToMatrix(ExprNode* cell, int* missing) {
    SheetCellRef ref;
    const bool valid = SheetDecodeCellRef(cell, &ref) == 0;
    CasFreeTree(cell);
    if (!valid) return MakeMatrix({{CasInteger(0)}});
    return MakeMatrix({{MatrixElement(SheetCellAt(ref.Packed()), missing)}});
}

ExprNode* SheetConvertArguments(ExprNode* node, const std::vector<int>& modes, std::vector<int>* missing) {
    std::size_t index = 0;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        const int mode = index < modes.size() ? modes[index] : 0;
        int miss = 0;
        ExprNode* a = *slot;
        const int kind = SheetReferenceKind(a);
        bool stop = false;
        if (mode == 2) {
            *slot = SheetReplaceReferences(a);
            stop = CasFindErrorCode(*slot) != 0;
        } else if (mode == 1) {
            if (kind == kSheetRefRange) *slot = SheetRangeToMatrix(a, &miss);
            else if (kind == kSheetRefCell) *slot = SheetCellToMatrix(a, &miss);
        } else {
            if (kind == kSheetRefRange) *slot = SheetRangeToList(a, &miss);
            else if (kind == kSheetRefCell) *slot = SheetCellToList(a, &miss);
        }
        if (missing) missing->push_back(miss);
        ++index;
        return stop;
    });
    return node;
}

int SheetStoreTreeAs(const ExprNode* tree, const char* folder, const char* name) {
    if (!tree || !name) return 4;
    int status = 0;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* copy = CasCopyTree(tree);
        ExprNode* target = CasNewName(name);
        status = CasStoreTreeVarIn(copy, target, folder);
        CasFreeTree(target);
        CasFreeTree(copy);
    });
    return raised != 0 ? raised : status;
}

}  // namespace tl
