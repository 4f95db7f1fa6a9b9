#include "apps/spreadsheet/sheet_format_commands.h"

#include <algorithm>

#include "apps/spreadsheet/sheet_document.h"

namespace tl {

void SheetFormatCommand::ActOnCell(SheetCellHandle& cell) {
    cell.MakeUnique();
    ApplyFormat(*cell.Get());
}

void SetFontCommand::ApplyFormat(SheetCellFormat& format) {
    if (format.Font() != font_) format.SetFont(font_);
}

void SetAlignmentCommand::ApplyFormat(SheetCellFormat& format) {
    if (format.Alignment() != alignment_) format.SetAlignment(alignment_);
}

void SetNumberFormatCommand::ApplyFormat(SheetCellFormat& format) {
    if (format.Digits() == digits_ && format.Mode() == mode_) return;
    format.SetDigits(digits_);
    format.SetMode(mode_);
    if (format.IsCell()) {
        auto& cell = static_cast<SheetCell&>(format);
        if (cell.HasNumberResult()) cell.RefreshText();
    }
}

void SetDecimalCommand::ApplyFormat(SheetCellFormat& format) {
    if (format.Decimal() == on_) return;
    format.SetDecimal(on_);
    if (format.IsCell()) format.SetCalcState(kSheetCalcDirty);
}

void SetEntryModeCommand::ApplyFormat(SheetCellFormat& format) {
    if (format.ExpressionEntry() == on_) return;
    format.SetExpressionEntry(on_);
    if (format.IsCell()) static_cast<SheetCell&>(format).Reenter();
}

void SheetColumnWidthCommand::ApplyFormat(SheetCellFormat& format) {
    if (width_ != 0) format.SetSize(width_);
}

void SheetColumnWidthCommand::SetWidths(int first, int last, int width) {
    width_ = width;
    if (width == 0) return;
    for (int c = first; c <= last; ++c) {
        VisitColumnFormat(c, true);
        MergeColumnCrossings(c);
    }
    RaiseInUse();
}

void SheetColumnWidthCommand::AutoFit(const SheetRange& range) {
    SheetRange r = range;
    r.Normalise();
    r = doc_.ClipToData(r);
    for (int c = r.FirstColumn(); c <= r.LastColumn(); ++c) {
        const SheetColumn* column = doc_.ColumnAt(c);
        int widest = 0;
        for (int row = r.FirstRow(); column && row <= r.LastRow(); ++row) {
            const SheetCell* cell = column->CellAtRow(row);
            if (cell && (cell->Input() || cell->ContentKind() == kSheetText))
                widest = std::max(widest, cell->PreferredWidth());
        }
        if (widest != 0) SetWidths(c, c, widest);
    }
}

}  // namespace tl
