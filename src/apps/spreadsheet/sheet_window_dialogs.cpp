#include "apps/spreadsheet/sheet_window_dialogs.h"

#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_fill_commands.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "apps/spreadsheet/sheet_format_dialogs.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_range_dialogs.h"
#include "apps/spreadsheet/sheet_stat_link.h"
#include "apps/spreadsheet/sheet_state.h"
#include "apps/spreadsheet/sheet_var_io.h"
#include "apps/spreadsheet/sheet_window.h"

namespace tl {

namespace {

void GotoCell(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    SheetCellRef cell = grid.CurrentCell();
    if (!SheetRunGotoDialog(cell)) return;
    grid.SelectCell(cell);
    w.RefreshStatus(true);
}

void SelectRange(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    SheetRange range = grid.SelectedRange();
    if (!SheetRunSelectRangeDialog(range)) return;
    grid.SelectRangeAndShow(range);
    w.RefreshStatus(true);
}

void FillRange(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    SheetRange range = grid.SelectedRange();
    const SheetCellRef at = grid.CurrentCell();
    const SheetCell* cell = w.Doc().CellAt(at.AbsRow(), at.AbsColumn());
    std::string formula = cell ? cell->EditText() : std::string();
    if (!SheetRunFillRangeDialog(range, formula)) return;
    if (!w.Doc().TakeUndoSnapshot()) return;
    w.Doc().FillRangeFromText(range, formula);
    grid.SelectRangeAndShow(range);
    w.Doc().AnnounceChange();
    w.RefreshStatus(true);
}

void FillSequence(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    SheetCellRef start = grid.CurrentCell();
    ExprRef values;
    if (!SheetRunFillSequenceDialog(start, values) || values.IsEmpty()) return;
    if (!w.Doc().TakeUndoSnapshot()) return;
    const SheetRange column = SheetRange::Make(start.AbsRow(), start.AbsColumn(), kSheetRows, start.AbsColumn());
    FillListCommand fill(w.Doc(), SheetPackPosition(start.AbsRow(), start.AbsColumn()), values.GetTree());
    fill.Run(column);
    grid.Refresh();
    w.Doc().AnnounceChange();
    w.RefreshStatus(true);
}

void Sort(SheetWindow& w) {
    SheetRange range = w.Grid()->SelectedRange();
    bool ascending = true;
    int key = range.FirstColumn();
    if (!SheetRunSortDialog(range, ascending, key)) return;
    w.Sort(ascending ? 1 : 0, range, key);
}

void ColumnWidth(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    SheetRange range = grid.SelectedRange();
    int width = grid.ColumnWidth(grid.CurrentCell().AbsColumn());
    if (!SheetRunColumnWidthDialog(range, width)) return;
    if (!w.Doc().TakeUndoSnapshot()) return;
    SheetColumnWidthCommand command(w.Doc());
    command.SetWidths(range.FirstColumn(), range.LastColumn(), width);
    grid.Layout();
    grid.Redraw();
}

void Options(SheetWindow& w) {
    SheetGridView& grid = *w.Grid();
    bool bars = grid.HasScrollBars();
    int movement = grid.CursorMovement();
    if (!SheetRunOptionsDialog(bars, movement)) return;
    grid.SetCursorMovement(movement);
    if (bars != grid.HasScrollBars()) {
        grid.SetScrollBars(bars);
        grid.Layout();
    }
    grid.WriteOptions();
    grid.Redraw();
}

}  // namespace

void SheetSearchDialogCommand(SheetWindow& w, bool again) {
    SheetSearchSettings& kept = SheetGlobals().lastSearch;
    if (again && !kept.text.empty()) {
        w.SearchFor(kept.text, true, &kept);
        return;
    }
    SheetRange range = w.Grid()->SelectedRange();
    SheetSearchSettings settings = kept;
    if (!SheetRunSearchDialog(range, settings)) return;
    kept = settings;
    w.SearchFor(kept.text, false, &kept);
}

bool SheetWindowDialogCommand(SheetWindow& w, std::uint16_t command) {
    if (w.Grid() == nullptr) return false;
    if (SheetStatCommand(w, command)) return true;
    switch (command) {
        case SheetCmd::kGotoCell: GotoCell(w); return true;
        case SheetCmd::kSelectRange: SelectRange(w); return true;
        case SheetCmd::kFillRange: FillRange(w); return true;
        case SheetCmd::kFillSequence: FillSequence(w); return true;
        case SheetCmd::kSort: Sort(w); return true;
        case SheetCmd::kNumberFormat: SheetNumberFormatCommand(*w.Grid()); return true;
        case SheetCmd::kColumnWidth: ColumnWidth(w); return true;
        // The setup menu's View Window opens the same dialog.
        case SheetCmd::kOptions:
        case SheetCmd::kViewWindow: Options(w); return true;
        case SheetCmd::kImport: SheetImportCommand(w.Doc(), *w.Grid()); return true;
        case SheetCmd::kExport: SheetExportCommand(w.Doc(), *w.Grid()); return true;
        default: return false;
    }
}

}  // namespace tl
