// Finding the cells of a range that hold something.
#pragma once

#include "apps/spreadsheet/sheet_command.h"

namespace tl {

// Collects the bounds of the cells with content; active only for a range of
// whole rows or whole columns.
class DataBoundsCommand : public SheetCommand {
public:
    DataBoundsCommand(SheetDocument& document, const SheetRange& range);
    void Run(const SheetRange& range) override { RunCells(range); }
    void ActOnCell(SheetCellHandle& cell) override;
    const SheetRange& Bounds() const { return bounds_; }
    bool Found() const { return started_; }

protected:
    bool active_ = false;
    bool started_ = false;
    SheetRange range_;
    SheetRange bounds_;
};

// The same over any range.
class UsedBoundsCommand : public DataBoundsCommand {
public:
    UsedBoundsCommand(SheetDocument& document, const SheetRange& range) : DataBoundsCommand(document, range) {
        active_ = true;
    }
};

// Whole rows or columns narrowed to the cells with content (false), or to
// their first cell when there are none (true); any other range unchanged
// (false). The second form looks at any range.
bool SheetFindDataBounds(SheetDocument& document, SheetRange& range);
bool SheetFindUsedBounds(SheetDocument& document, SheetRange& range);

}  // namespace tl
