// The document's operations that run range commands.
#include <memory>

#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_fill_commands.h"
#include "apps/spreadsheet/sheet_tidy_command.h"

namespace tl {

void SheetDocument::FillRangeFromText(const SheetRange& range, const std::string& text) {
    SheetRange r = range;
    r.Normalise();
    SheetCellHandle cell(new SheetCell);
    cell.Cell()->SetExpressionEntry(true);
    if (cell.Cell()->SetFromText(text.c_str(), nullptr, false, false) != 0) return;
    FillCopyCommand fill(*this, SheetPackPosition(r.FirstRow(), r.FirstColumn()), cell.Cell(), true);
    fill.Run(r);
}

void SheetDocument::MarkAllDirty() {
    for (int c = 1; c <= ColumnsInUse(); ++c)
        for (int r = 1; r <= RowsInUse(); ++r)
            if (SheetCell* cell = CellAt(r, c)) cell->SetCalcState(kSheetCalcDirty);
    SetNeedsRecalc(true);
}

void SheetDocument::Tidy() {
    SheetTidyCommand tidy(*this);
    tidy.RunAll();
}

}  // namespace tl
