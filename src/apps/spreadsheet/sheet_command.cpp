#include "apps/spreadsheet/sheet_command.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_document.h"
#include "base/host_services.h"
#include "base/scope_exit.h"
#include "os/dialogs/kit/gui_progress.h"

namespace tl {

namespace {

constexpr int kRowHeight = 11;

}  // namespace

void SheetMergeFormats(SheetCellFormat& cell, const SheetCellFormat& first, const SheetCellFormat& second) {
    if (first.Font() == 28 || second.Font() == 28) cell.SetFont(28);
    if (first.Alignment() != 0)
        cell.SetAlignment(first.Alignment());
    else if (second.Alignment() != 0)
        cell.SetAlignment(second.Alignment());
    if (!first.Decimal() || !second.Decimal()) cell.SetDecimal(false);
    cell.SetDigits(first.Digits());
    cell.SetMode(first.Mode());
    if (first.ExpressionEntry() || second.ExpressionEntry()) cell.SetExpressionEntry(true);
}

bool SheetFormatsEqual(const SheetCellFormat& a, const SheetCellFormat& b, bool withSize) {
    return a.Font() == b.Font() && a.ExpressionEntry() == b.ExpressionEntry() &&
           a.Alignment() == b.Alignment() && a.Decimal() == b.Decimal() &&
           (!withSize || a.Size() == b.Size());
}

void SheetCommand::RaiseInUse() {
    doc_.RaiseInUse(doc_.RowFormats().EntryCount() - 1, doc_.ColumnFormats().EntryCount() - 1);
}

void SheetCommand::AfterPosition(SheetCell* cell) {
    const bool broken = (break_ && HostPollBreak() != 0) || (cell && cell->ResultHasBreak());
    if (!broken) return;
    if (cell) cell->SetCalcState(kSheetCalcDirty);
    doc_.SetRecalcInterrupted(true);
    stop_ = true;
}

void SheetCommand::RunCells(const SheetRange& range) { Walk(range, false); }

void SheetCommand::Walk(const SheetRange& range, bool formats) {
    SheetRange r = range;
    r.Normalise();
    if (clip_) r = doc_.ClipToData(r);
    const int rows = std::max(0, r.LastRow() - r.FirstRow() + 1);
    const int columns = std::max(0, r.LastColumn() - r.FirstColumn() + 1);
    const int total = rows * columns;
    const bool meter = progress_ && total > 10;
    if (meter) GuiProgressBegin();
    const ScopeExit end([meter] {
        if (meter) GuiProgressEnd();
    });
    stop_ = false;
    int visited = 0;
    for (int c = r.FirstColumn(); c <= r.LastColumn() && !stop_ && rows > 0; ++c) {
        SheetColumn* column = doc_.ColumnAt(c);
        if (!column) {
            if (!(create_ && storeBack_)) {
                visited += rows;
                continue;
            }
            column = new SheetColumn;
            doc_.SetEntry(c - 1, column);
        }
        for (int row = r.FirstRow(); row <= r.LastRow() && !stop_; ++row) {
            if (meter) GuiProgressSet(100 * visited / total);
            ++visited;
            row_ = row;
            column_ = c;
            SheetCellHandle* own = column->HandleAt(row - 1);
            SheetCellHandle made;
            if (!own || !own->Get()) {
                if (!create_) continue;
                made.Reset(doc_.NewCellAt(SheetPackPosition(row, c)));
                own = &made;
            }
            if (formats) {
                own->MakeUnique();
                ApplyFormat(*own->Get());
            } else {
                ActOnCell(*own);
            }
            SheetCell* cell = own->Cell();
            // A cell made for an action that stopped the walk stays unmade.
            if (storeBack_ && cell && !(stop_ && own == &made)) doc_.PutCell(row, c, cell);
            AfterPosition(cell);
        }
    }
    RaiseInUse();
}

void SheetCommand::VisitCell(std::uint32_t packed, bool create) {
    const int row = SheetPackedRow(packed);
    const int column = SheetPackedColumn(packed);
    SheetCellHandle cell(doc_.CellAt(row, column));
    if (!cell) {
        if (!(create && create_)) return;
        cell.Reset(doc_.NewCellAt(packed));
    }
    // The document's handle and this one: a clone only when someone else
    // shares the cell too.
    if (cell.Get()->Count() > 2) cell.MakeUnique();
    ApplyFormat(*cell.Get());
    doc_.PutCell(row, column, cell.Cell());
}

void SheetCommand::VisitColumnFormat(int column, bool create) {
    SheetFormatList& list = doc_.ColumnFormats();
    SheetCellHandle format(list.Entry(column));
    if (!format) {
        if (!(create && create_)) return;
        format.Reset(doc_.NewFormat());
    }
    if (format.Get()->Count() > 2) format.MakeUnique();
    ApplyFormat(*format.Get());
    doc_.SetModified(true);
    list.SetEntry(column, format.Get());
}

void SheetCommand::VisitRowFormat(int row, bool create) {
    SheetFormatList& list = doc_.RowFormats();
    SheetCellHandle format(list.Entry(row));
    if (!format) {
        if (!(create && create_)) return;
        format.Reset(doc_.NewFormat());
        format.Get()->SetSize(kRowHeight);
    }
    if (format.Get()->Count() > 2) format.MakeUnique();
    ApplyFormat(*format.Get());
    doc_.SetModified(true);
    list.SetEntry(row, format.Get());
}

void SheetCommand::MergeColumnCrossings(int column) {
    const SheetCellFormat* columnFormat = doc_.ColumnFormats().Entry(column);
    if (!columnFormat) return;
    for (int r = 1; r < doc_.RowFormats().EntryCount(); ++r) {
        const SheetCellFormat* rowFormat = doc_.RowFormats().Entry(r);
        if (!rowFormat) continue;
        SheetCellHandle cell(doc_.CellAt(r, column));
        if (!cell) cell.Reset(doc_.NewCellAt(SheetPackPosition(r, column)));
        if (cell.Get()->Count() > 2) cell.MakeUnique();
        SheetMergeFormats(*cell.Get(), *columnFormat, *rowFormat);
        doc_.PutCell(r, column, cell.Cell());
    }
}

void SheetCommand::MergeRowCrossings(int row) {
    const SheetCellFormat* rowFormat = doc_.RowFormats().Entry(row);
    if (!rowFormat) return;
    for (int c = 1; c < doc_.ColumnFormats().EntryCount(); ++c) {
        const SheetCellFormat* columnFormat = doc_.ColumnFormats().Entry(c);
        if (!columnFormat) continue;
        SheetCellHandle cell(doc_.CellAt(row, c));
        if (!cell) cell.Reset(doc_.NewCellAt(SheetPackPosition(row, c)));
        if (cell.Get()->Count() > 2) cell.MakeUnique();
        SheetMergeFormats(*cell.Get(), *rowFormat, *columnFormat);
        doc_.PutCell(row, c, cell.Cell());
    }
}

void SheetCommand::RunFormats(const SheetRange& range) {
    SheetRange r = range;
    r.Normalise();
    const bool wholeColumns = r.IsWholeColumns();
    const bool wholeRows = r.IsWholeRows();
    bool done = false;
    if (wholeColumns && wholeRows) {
        SheetCellHandle& def = doc_.DefaultHandle();
        def.MakeUnique();
        ApplyFormat(*def.Get());
        done = true;
    }
    if (wholeColumns) {
        const int last = done ? std::min(r.LastColumn(), doc_.ColumnsInUse()) : r.LastColumn();
        for (int c = r.FirstColumn(); c <= last; ++c) {
            VisitColumnFormat(c, !done);
            if (!done) MergeColumnCrossings(c);
        }
    }
    if (wholeRows) {
        const int last = done ? std::min(r.LastRow(), doc_.RowsInUse()) : r.LastRow();
        for (int row = r.FirstRow(); row <= last; ++row) {
            VisitRowFormat(row, !done);
            if (!done) MergeRowCrossings(row);
        }
    }
    const bool block = !wholeColumns && !wholeRows;
    create_ = block;
    clip_ = !block;
    Walk(r, true);
}

}  // namespace tl
