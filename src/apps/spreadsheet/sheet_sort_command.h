// Sorting the rows of a range by the cells of one key column: a stable
// insertion sort of the row order, then every column's cells moved along the
// permutation's cycles, their relative references moving with them.
#pragma once

#include <vector>

#include "apps/spreadsheet/sheet_command.h"

namespace tl {

class SheetColumn;

class SortCommand : public SheetCommand {
public:
    // keyColumn is a column of the sheet (0: the range's first column when
    // the range is cut to the data); ascending false sorts descending.
    SortCommand(SheetDocument& document, const SheetRange& range, bool ascending, int keyColumn);
    void Run(const SheetRange& range) override { range_ = range; }
    void Execute();
    // Rows a and b of the range (1-based): below 0 a goes first, above 0 b.
    int CompareRows(int a, int b) const;
    const SheetRange& Range() const { return range_; }

private:
    void Place(SheetColumn& column, SheetCellHandle& cell, int index, int distance);
    void Advance();

    SheetRange range_;
    int done_ = 0;
    int total_ = 0;
    int direction_;
    int keyColumn_;
    std::vector<int> order_;
    std::vector<int> position_;
};

}  // namespace tl
