// Commands over a range of a sheet: a small visitor that walks the range
// column by column and, within a column, row by row, and acts on each cell
// or on each column and row format. Walks over more than 10 cells may show
// the meter; they stop on a break or on a cell whose result is the Break
// error, marking the document for a full recalculation.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_ref.h"

namespace tl {

class SheetDocument;

class SheetCommand {
public:
    explicit SheetCommand(SheetDocument& document) : doc_(document) {}
    virtual ~SheetCommand() = default;
    SheetCommand(const SheetCommand&) = delete;
    SheetCommand& operator=(const SheetCommand&) = delete;

    virtual void Run(const SheetRange& range) = 0;
    // ApplyFormat on the cell at the position (created only when both
    // `create` and the create flag allow it), then put back.
    virtual void VisitCell(std::uint32_t packed, bool create);
    virtual void VisitColumnFormat(int column, bool create);
    virtual void VisitRowFormat(int row, bool create);
    // The cell's own handle: an action that changes the cell makes it unique.
    virtual void ActOnCell(SheetCellHandle& cell) { (void)cell; }
    virtual void ApplyFormat(SheetCellFormat& format) { (void)format; }

    void RunCells(const SheetRange& range);
    void RunAll() { Run(SheetRange::WholeSheet()); }
    void RunFormats(const SheetRange& range);

    bool Stopped() const { return stop_; }
    int CurrentRow() const { return row_; }
    int CurrentColumn() const { return column_; }

protected:
    // Rows and columns in use raised to cover the format lists.
    void RaiseInUse();
    // The crossings of a changed column (row) format with the row (column)
    // formats, merged into their cells.
    void MergeColumnCrossings(int column);
    void MergeRowCrossings(int row);
    // After a position: a break stops the walk and marks the cell and the
    // document for a full recalculation.
    void AfterPosition(SheetCell* cell);

    SheetDocument& doc_;
    int row_ = 0;
    int column_ = 0;
    bool storeBack_ = true;
    bool create_ = true;
    bool clip_ = true;
    bool break_ = false;
    bool progress_ = false;
    bool stop_ = false;

private:
    void Walk(const SheetRange& range, bool formats);
};

// A cell's format merged from two formats (a column's and a row's).
void SheetMergeFormats(SheetCellFormat& cell, const SheetCellFormat& first, const SheetCellFormat& second);
// Font, expression-entry, alignment and decimal bits equal, and the sizes too
// when asked.
bool SheetFormatsEqual(const SheetCellFormat& a, const SheetCellFormat& b, bool withSize);

}  // namespace tl
