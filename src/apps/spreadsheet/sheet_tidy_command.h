// Dropping what carries no information: trailing empty columns and rows,
// cells that are empty and formatted as their place would be anyway.
#pragma once

#include "apps/spreadsheet/sheet_command.h"

namespace tl {

class SheetTidyCommand : public SheetCommand {
public:
    explicit SheetTidyCommand(SheetDocument& document) : SheetCommand(document) {}
    void Run(const SheetRange& range) override;
    // The tidy step of one column (from the right).
    void VisitColumnFormat(int column, bool create) override;

private:
    // An empty cell whose format is what applies at its place anyway.
    bool Insignificant(const SheetCell& cell, int row, int column) const;

    int lastRow_ = 0;
    int lastColumn_ = 0;
    bool found_ = false;
};

}  // namespace tl
