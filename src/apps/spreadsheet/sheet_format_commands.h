// The format commands of the grid: font, alignment, number format, decimal
// and expression entry over a range, and the width of columns.
#pragma once

#include "apps/spreadsheet/sheet_command.h"

namespace tl {

// Walks with RunFormats and polls the break key.
class SheetFormatCommand : public SheetCommand {
public:
    explicit SheetFormatCommand(SheetDocument& document) : SheetCommand(document) { break_ = true; }
    void Run(const SheetRange& range) override { RunFormats(range); }
    void ActOnCell(SheetCellHandle& cell) override;
};

class SetFontCommand : public SheetFormatCommand {
public:
    SetFontCommand(SheetDocument& document, int font) : SheetFormatCommand(document), font_(font) {}
    void ApplyFormat(SheetCellFormat& format) override;

private:
    int font_;
};

class SetAlignmentCommand : public SheetFormatCommand {
public:
    SetAlignmentCommand(SheetDocument& document, int alignment)
        : SheetFormatCommand(document), alignment_(alignment) {}
    void ApplyFormat(SheetCellFormat& format) override;

private:
    int alignment_;
};

// A cell with a number result forms its text again.
class SetNumberFormatCommand : public SheetFormatCommand {
public:
    SetNumberFormatCommand(SheetDocument& document, int mode, int digits)
        : SheetFormatCommand(document), mode_(mode), digits_(digits) {}
    void ApplyFormat(SheetCellFormat& format) override;

private:
    int mode_;
    int digits_;
};

// A cell is marked for calculation after its decimal bit changed.
class SetDecimalCommand : public SheetFormatCommand {
public:
    SetDecimalCommand(SheetDocument& document, bool on) : SheetFormatCommand(document), on_(on) {}
    void ApplyFormat(SheetCellFormat& format) override;

private:
    bool on_;
};

// A cell enters its text again after its expression-entry bit changed.
class SetEntryModeCommand : public SheetFormatCommand {
public:
    SetEntryModeCommand(SheetDocument& document, bool on) : SheetFormatCommand(document), on_(on) {}
    void ApplyFormat(SheetCellFormat& format) override;

private:
    bool on_;
};

class SheetColumnWidthCommand : public SheetCommand {
public:
    explicit SheetColumnWidthCommand(SheetDocument& document) : SheetCommand(document) {}
    void Run(const SheetRange& range) override { RunFormats(range); }
    void ApplyFormat(SheetCellFormat& format) override;
    // Columns a to b get the width (nothing for 0).
    void SetWidths(int first, int last, int width);
    // Each column of the range gets the widest preferred width of its cells
    // with content.
    void AutoFit(const SheetRange& range);

private:
    int width_ = 0;
};

}  // namespace tl
