// Services around the command table that the wizard's pages and the result
// window share: the text of an output line from the value slots, finding a
// page's field by its caption, the transfer of texts into Spreadsheet cells
// through the clipboard, the number steps of the inverse-distribution pages
// and placing a widget by alignment. The Spreadsheet is reached through a
// small interface that the Spreadsheet registers; without it no sheet is
// ever shown.
#pragma once

#include <cstdint>
#include <string>

#include "base/gui_rect.h"
#include "numbers/bcd_types.h"

namespace tl {

class GuiObject;
class StatInputPage;
class StatWizardField;
class StatWizardPage;

// A rectangle of cells: columns from 0 (A), rows from 1.
struct StatCellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
};

// What the statistics application needs of the shown Spreadsheet window.
class StatSheetLink {
public:
    virtual ~StatSheetLink() = default;
    // A Spreadsheet window is shown in the current application (and the
    // application's own window is not the Statistics window).
    virtual bool Shown() = 0;
    // A cell ("B3") or range ("A1:A12") text; false when it is neither.
    virtual bool ParseRange(const std::string& text, StatCellRange& out) = 0;
    // Copies a one-column range's values (leading empty cells skipped) into
    // a list of reals: the count, 0 when the range gives nothing, -1 when
    // its values stop and start again.
    virtual int CopyRangeToList(const StatCellRange& range, const char* folder,
                                const char* name) = 0;
    // The matrix text of a range ("[[1,2],[3,4]]").
    virtual std::string MatrixText(const StatCellRange& range) = 0;
    // The edited cell or the selected range, narrowed to cells with data;
    // false for none.
    virtual bool Selection(StatCellRange& out) = 0;
    // Moves the cursor to the range's first cell, pastes the text there and
    // redraws; false when nothing was pasted.
    virtual bool PasteText(const StatCellRange& at, const std::string& text) = 0;
    virtual bool ColumnHasData(int column) = 0;
    // The last row holding data in the column; 0 for none.
    virtual int LastDataRow(int column) = 0;
    // The folder and name of the sheet variable.
    virtual void SheetVariable(std::string& folder, std::string& name) = 0;
    // The word the result window keeps in the Spreadsheet window.
    virtual void SetOutputMode(std::int32_t mode) = 0;
    virtual std::int32_t OutputMode() = 0;
};

// The registered link (none until the Spreadsheet registers one).
StatSheetLink* StatGetSheetLink();
void StatSetSheetLink(StatSheetLink* link);
// A Spreadsheet window is shown.
bool StatSheetShown();
void StatSetSheetOutputMode(std::int32_t mode);
// 2 when no Spreadsheet window is shown.
std::int32_t StatGetSheetOutputMode();
// "A1" or "A1:B3" for a range (one cell written once).
std::string StatCellRangeText(const StatCellRange& range);
// The column letters of column c (0 A, 26 AA).
std::string StatColumnName(int column);

// The condition symbols "=", "≠", ">", "<" of the codes 0 to 3.
const char* StatConditionSymbol(int code);
// Caption with the symbol and the caption again, its last character made
// "2" (or subscript 2): μ₁≠μ₂.
std::string StatCondPairCaption(const std::string& caption, int code);
// The caption as a format with the symbol for both %s.
std::string StatCondFormatCaption(const std::string& caption, int code);
// A real in the result pages' number format.
std::string StatFormatResultReal(const BcdReal& value);

// The text of one output line of kind 0-7, reading from the value slots at
// the cursor and moving it past what the kind takes.
void StatFormatOutputLine(int kind, const std::uint8_t*& cursor, std::string& caption,
                          std::string& value);

// A page's field by caption (exactly, or the first `length` bytes).
StatWizardField* StatFindFieldByCaption(const StatWizardPage& page, const std::string& caption,
                                        int length = -1);
void StatShowFieldByCaption(StatWizardPage& page, const std::string& caption, bool show);
std::string StatFieldValueByCaption(const StatWizardPage& page, const std::string& caption);
// The list field captioned by the message and its chosen list; for
// LinRegTTest and ChiGOFTest in cell mode "library" and "1" for a field
// holding "1", else the field's cell list. Null when there is no such field.
StatWizardField* StatFindListFieldForCaption(const StatInputPage& page, int messageId,
                                             std::string& folder, std::string& name);

// Puts the text on the clipboard and pastes it at the cell: 0, or 1 when
// the cell text is no reference (error 2 shown) or no sheet is shown.
int StatPasteIntoSheet(const std::string& text, const std::string& cellText);
// From the start column up to 63, the first column that holds no data: its
// row 1 reference, the start moved past it; empty when none is free. The
// result fields propose it, so a paste never lands on the user's data.
std::string StatNextFreeColumn(int& startColumn);
int StatNextFreeRow(int column);
// A comma unless the list is empty, then the item, quoted when asked.
void StatAppendItem(std::string& list, const std::string& item, bool quoted);

// Collects the values of one column and pastes them in portions.
class StatSheetColumnWriter {
public:
    static constexpr std::size_t kTextLimit = 6000;
    // Parses the cell; a bad one marks the writer failed and shows error 2.
    explicit StatSheetColumnWriter(const std::string& cellText, bool singleValue = false);
    // Appends one value; a full text is flushed first. False once failed.
    bool Append(const std::string& value);
    // Appends one item in double quotes (a full text flushed first); in raw
    // mode the item alone is pasted at once. 0, or -1 once failed.
    int AddItem(const std::string& item);
    // Raw mode: every item goes alone into its cell, without braces or
    // quotes (for texts that hold quotes themselves).
    void SetRaw(bool raw) {
        single_ = raw;
        if (count_ == 0) text_ = raw ? "" : "{";
    }
    // Pastes what was collected at the current cell and moves down: 0, or -1
    // when the paste failed.
    int Flush();
    bool Failed() const { return failed_; }
    int Row() const { return row_; }
    int Column() const { return column_; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int column_ = 0;
    int row_ = 0;
    int count_ = 0;
    bool single_;
    bool failed_ = false;
};

// The inverse-distribution pages' steps: the display text with its last
// character "1" and every other digit "0" (12.34 gives 00.01).
std::string StatStepText(const std::string& text);
// xInv less its step (0.1 when the text is exactly "1"): 0, or 16 when a
// text is no number.
int StatPreviousValue(const std::string& xInvText, BcdReal& previous, std::string& previousText);
// The command with its first argument replaced: "InvBinomialCD 4,10,0.3".
std::string StatReplaceFirstArgument(const std::string& command, const std::string& argument);
std::string StatApproxText(const std::string& text);

// Moves a widget into the rectangle: flags bits 0-1 horizontal (1 left + dx,
// 3 right - width - dx, else centred), bits 2-3 vertical likewise.
void GuiPlaceRelative(GuiObject* widget, const GuiRect& rect, int flags, int dx, int dy);

}  // namespace tl
