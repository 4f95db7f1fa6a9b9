#include "apps/spreadsheet/sheet_bounds_commands.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_document.h"

namespace tl {

namespace {

bool HasContent(const SheetCell* cell) {
    return cell && (cell->Input() || cell->ContentKind() == kSheetText);
}

bool Narrow(DataBoundsCommand& command, SheetRange& range) {
    command.Run(range);
    if (command.Found()) {
        range = command.Bounds();
        return false;
    }
    SheetRange first = range;
    first.Normalise();
    range = SheetRange::Make(first.FirstRow(), first.FirstColumn(), first.FirstRow(), first.FirstColumn());
    return true;
}

}  // namespace

DataBoundsCommand::DataBoundsCommand(SheetDocument& document, const SheetRange& range)
    : SheetCommand(document), range_(range), bounds_(range) {
    create_ = false;
    // Looking changes nothing: putting the cells back would mark the sheet
    // modified.
    storeBack_ = false;
    SheetRange r = range;
    r.Normalise();
    active_ = r.IsWholeColumns() || r.IsWholeRows();
}

void DataBoundsCommand::ActOnCell(SheetCellHandle& cell) {
    if (!active_ || !HasContent(cell.Cell())) return;
    if (!started_) {
        bounds_ = SheetRange::Make(row_, column_, row_, column_);
        started_ = true;
        return;
    }
    bounds_.row1 = static_cast<std::int16_t>(std::min<int>(bounds_.row1, row_));
    bounds_.col1 = static_cast<std::int16_t>(std::min<int>(bounds_.col1, column_));
    bounds_.row2 = static_cast<std::int16_t>(std::max<int>(bounds_.row2, row_));
    bounds_.col2 = static_cast<std::int16_t>(std::max<int>(bounds_.col2, column_));
}

bool SheetFindDataBounds(SheetDocument& document, SheetRange& range) {
    DataBoundsCommand command(document, range);
    SheetRange r = range;
    r.Normalise();
    if (!r.IsWholeColumns() && !r.IsWholeRows()) return false;
    return Narrow(command, range);
}

bool SheetFindUsedBounds(SheetDocument& document, SheetRange& range) {
    UsedBoundsCommand command(document, range);
    return Narrow(command, range);
}

}  // namespace tl
