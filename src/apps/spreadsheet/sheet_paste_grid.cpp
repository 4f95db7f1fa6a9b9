// Pasting a two-dimensional box (a matrix or table copied from the natural
// display) into cells.
#include "apps/spreadsheet/sheet_document.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_grid_box.h"

namespace tl {

void SheetDocument::PasteGrid(const MthGridBox& source, std::uint32_t position) {
    const int row0 = SheetPackedRow(position);
    const int column0 = SheetPackedColumn(position);
    for (int r = 0; r < source.RowCount(); ++r) {
        for (int c = 0; c < source.ColumnCount(); ++c) {
            const int row = row0 + r;
            const int column = column0 + c;
            if (row > kSheetRows || column > kSheetColumns) {
                pendingMessage_ = kSheetMsgDataOutsideRange;
                continue;
            }
            const RefHandle cell = source.Cell(r + source.FirstRow(), c + source.FirstColumn());
            const MthBox* box = source.CellAt(r + source.FirstRow(), c + source.FirstColumn());
            if (!box) continue;
            // A box that fails the check gives its plain text only.
            const MbString text = MthCheckTree(cell) == 1 ? box->GetLinearText(nullptr) : box->GetLinearTextPlain();
            SetCellText(text.Text() ? text.Text() : "", row, column, 2);
        }
    }
}

}  // namespace tl
