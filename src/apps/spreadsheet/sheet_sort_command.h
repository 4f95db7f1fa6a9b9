// Sorting the rows of a range by the cells of one key column: a stable
// insertion sort of the row order, then every column's cells moved along the
// permutation's cycles, their relative references moving with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numbers/bcd_types.h"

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
    int CompareRows(int a, int b);
    // Takes what the comparison needs of each row's key cell once (Execute
    // does); the cells must not change until the sort ends.
    void PrepareKeys();
    const SheetRange& Range() const { return range_; }

private:
    void Place(SheetColumn& column, SheetCellHandle& cell, int index, int distance);
    void Advance();
    struct Key {
        int kind = 0;
        bool finite = false;
        BcdReal value{};
        const SheetCell* cell = nullptr;
        mutable std::optional<std::string> text;  // the value text, when first asked
        const std::string& Text() const;
    };

    SheetRange range_;
    int done_ = 0;
    int total_ = 0;
    int direction_;
    int keyColumn_;
    std::vector<int> order_;
    std::vector<int> position_;
    std::vector<Key> keys_;
};

}  // namespace tl
