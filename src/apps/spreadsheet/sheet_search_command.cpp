#include "apps/spreadsheet/sheet_search_command.h"

#include "apps/spreadsheet/sheet_bounds_commands.h"
#include "apps/spreadsheet/sheet_document.h"
#include "base/mb_string.h"
#include "base/mb_text.h"
#include "base/scope_exit.h"
#include "os/dialogs/kit/gui_progress.h"

namespace tl {

namespace {

std::string Upper(const std::string& text) {
    MbString s(text.c_str());
    s.ToUpper();
    return s.Text() ? s.Text() : "";
}

// Byte lengths of the characters: a lead byte takes the next one with it.
int CharBytes(const std::string& text, std::size_t at) {
    const auto b = static_cast<unsigned char>(text[at]);
    return b >= 0x80 && b <= 0xFE && at + 1 < text.size() ? 2 : 1;
}

bool Contains(const std::string& hay, const std::string& needle) {
    if (needle.size() > hay.size()) return false;
    for (std::size_t at = 0; at + needle.size() <= hay.size(); at += static_cast<std::size_t>(CharBytes(hay, at)))
        if (hay.compare(at, needle.size(), needle) == 0) return true;
    return false;
}

}  // namespace

SearchCommand::SearchCommand(SheetDocument& document, const SheetRange& range, std::uint32_t start)
    : SheetCommand(document), range_(range) {
    progress_ = true;
    storeBack_ = false;
    row_ = SheetPackedRow(start);
    column_ = SheetPackedColumn(start);
}

bool SearchCommand::Matches(const SheetCell& cell) const {
    std::string hay = lookInValues_ ? cell.ValueText() : cell.EditText();
    std::string needle = text_;
    if (!matchCase_) {
        hay = Upper(hay);
        needle = Upper(needle);
    }
    if (entireCell_) return hay == needle;
    return Contains(hay, needle);
}

bool SearchCommand::Step(int row, int column) {
    ++done_;
    if (total_ > 10) GuiProgressSet(done_ * 100 / total_);
    const SheetCell* cell = doc_.CellAt(row, column);
    if (cell && Matches(*cell)) {
        row_ = row;
        column_ = column;
        found_ = true;
        return true;
    }
    AfterPosition(nullptr);
    return stop_;
}

std::uint32_t SearchCommand::FindNext(const std::string& text) {
    text_ = text;
    SheetRange r = range_;
    r.Normalise();
    SheetFindDataBounds(doc_, r);
    int startRow = r.FirstRow();
    int startColumn = r.FirstColumn();
    if (!continue_) {
        total_ = (r.LastColumn() - r.FirstColumn() + 1) * (r.LastRow() - r.FirstRow() + 1);
        done_ = 0;
    } else {
        startRow = row_;
        startColumn = column_;
        if (byColumns_) {
            if (++startRow > kSheetRows) {
                startRow = 1;
                ++startColumn;
            }
        } else if (++startColumn > kSheetColumns) {
            startColumn = 1;
            ++startRow;
        }
    }
    found_ = false;
    stop_ = false;
    const bool meter = total_ > 10;
    if (meter) GuiProgressBegin();
    const ScopeExit end([meter] {
        if (meter) GuiProgressEnd();
    });
    // Nothing follows row 999 of column 64.
    if (startRow <= kSheetRows && startColumn <= kSheetColumns) {
        if (byColumns_) {
            for (int c = startColumn; c <= r.LastColumn() && !found_ && !stop_; ++c)
                for (int row = c == startColumn ? startRow : r.FirstRow(); row <= r.LastRow(); ++row)
                    if (Step(row, c)) break;
        } else {
            for (int row = startRow; row <= r.LastRow() && !found_ && !stop_; ++row)
                for (int c = row == startRow ? startColumn : r.FirstColumn(); c <= r.LastColumn(); ++c)
                    if (Step(row, c)) break;
        }
    }
    if (!found_) {
        row_ = -1;
        column_ = -1;
    }
    return SheetPackPosition(row_, column_);
}

}  // namespace tl
