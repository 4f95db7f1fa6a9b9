#include "apps/spreadsheet/sheet_fill_commands.h"

#include <cstdlib>

#include "algebra/kernel/cas_args.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_document.h"

namespace tl {

void ClearContentsCommand::ActOnCell(SheetCellHandle& handle) {
    const SheetCell* cell = handle.Cell();
    if (!cell || (!cell->Input() && cell->ContentKind() != kSheetText)) return;
    handle.MakeUnique();
    handle.Cell()->SetFromTextQuiet("");
    changed_ = true;
}

FillCopyCommand::FillCopyCommand(SheetDocument& document, std::uint32_t sourcePosition,
                                 const SheetCell* source, bool share)
    : SheetCommand(document),
      sourcePosition_(sourcePosition),
      source_(const_cast<SheetCell*>(source)) {
    (void)share;
    create_ = true;
    clip_ = false;
    break_ = true;
}

void FillCopyCommand::ActOnCell(SheetCellHandle& target) {
    const SheetCell* source = source_.Cell();
    if (!source) return;
    const int dr = row_ - SheetPackedRow(sourcePosition_);
    const int dc = column_ - SheetPackedColumn(sourcePosition_);
    // Shared or not, the target ends as the source's content and format:
    // a clone, since its references move.
    target.Reset(source->Clone());
    SheetCell* cell = target.Cell();
    cell->SetCalcState(kSheetCalcDirty);
    cell->ShiftForCopy(dr, dc);
}

FillListCommand::FillListCommand(SheetDocument& document, std::uint32_t startPosition, const ExprNode* list)
    : SheetCommand(document) {
    // The walk's order alone decides which element goes where.
    (void)startPosition;
    create_ = true;
    clip_ = false;
    break_ = true;
    if (list && list->kind == kExprList) {
        list_ = CasCopyTreeWith(list, std::malloc, std::free);
        count_ = list_ ? list_->argc : 0;
    }
}

FillListCommand::~FillListCommand() {
    if (list_) CasFreeTreeWith(list_, std::free);
}

void FillListCommand::ActOnCell(SheetCellHandle& target) {
    if (used_ >= count_) {
        stop_ = true;
        return;
    }
    const ExprNode* element = CasNthArg(list_, used_++);
    target.MakeUnique();
    SheetCell* cell = target.Cell();
    cell->SetExpressionEntry(true);
    cell->SetFromTree(element);
}

}  // namespace tl
