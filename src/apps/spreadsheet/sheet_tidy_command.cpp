#include "apps/spreadsheet/sheet_tidy_command.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_document.h"

namespace tl {

namespace {

constexpr int kAll = 0x7FFF;

}  // namespace

bool SheetTidyCommand::Insignificant(const SheetCell& cell, int row, int column) const {
    if (cell.Input() || cell.ContentKind() == kSheetText) return false;
    const SheetCellFormat* applies = doc_.RowFormats().Entry(row);
    if (!applies) applies = doc_.ColumnFormats().Entry(column);
    if (!applies) applies = doc_.DefaultCell();
    return SheetFormatsEqual(cell, *applies, false);
}

void SheetTidyCommand::VisitColumnFormat(int c, bool) {
    SheetColumn* column = doc_.ColumnAt(c);
    int last = 0;
    for (int row = 1; column && row <= column->EntryCount(); ++row) {
        const SheetCell* cell = column->CellAtRow(row);
        if (cell && !Insignificant(*cell, row, c)) last = row;
    }
    const SheetCellFormat* format = doc_.ColumnFormats().Entry(c);
    const bool formatDiffers = format && !SheetFormatsEqual(*format, *doc_.DefaultCell(), true);
    if (last > 0) {
        column->RemoveRun(last, kAll);
        lastRow_ = std::max(lastRow_, last);
        found_ = true;
    } else if (found_) {
        if (column) column->ReleaseAll();
    } else if (formatDiffers) {
        if (column) column->ReleaseAll();
        found_ = true;
    } else {
        doc_.SetEntry(c - 1, nullptr);
        doc_.ColumnFormats().SetEntry(c, nullptr);
        return;
    }
    lastColumn_ = std::max(lastColumn_, c);
}

void SheetTidyCommand::Run(const SheetRange&) {
    lastRow_ = 0;
    lastColumn_ = 0;
    found_ = false;
    stop_ = false;
    for (int c = doc_.ColumnsInUse(); c >= 1 && !stop_; --c) VisitColumnFormat(c, false);
    SheetFormatList& rows = doc_.RowFormats();
    for (int r = std::min(doc_.RowsInUse(), rows.EntryCount() - 1); r > lastRow_; --r) {
        const SheetCellFormat* format = rows.Entry(r);
        if (!format || SheetFormatsEqual(*format, *doc_.DefaultCell(), false)) continue;
        lastRow_ = r;
        break;
    }
    // Rows after the last significant one go, and columns after the last kept.
    rows.RemoveRun(lastRow_ + 1, kAll);
    for (int c = 1; c <= doc_.EntryCount(); ++c)
        if (SheetColumn* column = doc_.ColumnAt(c)) column->RemoveRun(lastRow_, kAll);
    doc_.RemoveRun(lastColumn_, kAll);
    doc_.ColumnFormats().RemoveRun(lastColumn_ + 1, kAll);
    doc_.SetInUse(lastRow_, lastColumn_);
    RaiseInUse();
    doc_.EnsureFirstCell();
}

}  // namespace tl
