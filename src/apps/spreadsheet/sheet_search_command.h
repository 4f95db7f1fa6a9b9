// Searching a range for a text, by columns or by rows, continuing after the
// last match.
#pragma once

#include <cstdint>
#include <string>

#include "apps/spreadsheet/sheet_command.h"

namespace tl {

class SearchCommand : public SheetCommand {
public:
    SearchCommand(SheetDocument& document, const SheetRange& range, std::uint32_t start);
    void Run(const SheetRange& range) override { range_ = range; }
    // The packed position of the next match; row and column -1 when none.
    std::uint32_t FindNext(const std::string& text);

    // Continuing starts after the last match (or the start position given).
    void SetContinue(bool on) { continue_ = on; }
    void SetByColumns(bool on) { byColumns_ = on; }
    void SetMatchCase(bool on) { matchCase_ = on; }
    void SetEntireCell(bool on) { entireCell_ = on; }
    void SetLookInValues(bool on) { lookInValues_ = on; }
    bool Found() const { return found_; }

private:
    bool Matches(const SheetCell& cell) const;
    // Tests the cell at a position; true ends the walk.
    bool Step(int row, int column);

    bool continue_ = false;
    bool byColumns_ = true;
    bool found_ = false;
    SheetRange range_;
    int done_ = 0;
    int total_ = 0;
    std::string text_;
    bool matchCase_ = false;
    bool entireCell_ = false;
    bool lookInValues_ = true;
};

}  // namespace tl
