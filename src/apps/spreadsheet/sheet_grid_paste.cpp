// Pasting into the grid: the sheet's own clip data, a two-dimensional
// matrix, a tab and return table, a list or matrix typed as text, or one text
// for the input cell.
#include <cstdlib>
#include <memory>

#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_fill_commands.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "os/os_application.h"

namespace tl {

namespace {

constexpr int kPasteFillLimit = 501;

// The rows and columns a pasted list or matrix takes.
void PastedTreeBlock(const ExprNode* tree, int& rows, int& columns) {
    if (tree->kind == kExprList) {
        rows = tree->argc;
        columns = 1;
        return;
    }
    rows = tree->argc;
    columns = tree->argc > 0 && tree->args.first != nullptr ? tree->args.first->argc : 1;
}

}  // namespace

std::unique_ptr<SheetClipData> SheetGridView::MakeClipData() const {
    return std::make_unique<SheetClipData>(&Document(), SelectedRange());
}

bool SheetGridView::PasteData(OsClipData* clip, bool allowText) {
    if (clip == nullptr) return false;
    SheetDocument& document = Document();
    if (!document.TakeUndoSnapshot()) {
        // Nothing can be pasted: the user is told so.
        if (OsApplication* app = OsCurrentApplication()) app->ShowLowMemoryBox();
        return true;
    }
    SheetCellRef input = CurrentCell();
    if (clip->IsKind(SheetClipKind::kNative)) {
        if (IsEditing() || (window_ != nullptr && window_->IsEditing())) EndEditing();
        SheetRangeRef payload;
        clip->Dispatch(&payload, SheetClipKind::kNative);
        const SheetDocument* source = payload.Document();
        if (source == nullptr) return true;
        const SheetRange copied = payload.Range();
        const bool oneCell = copied.FirstRow() == copied.LastRow() && copied.FirstColumn() == copied.LastColumn();
        const SheetRange selected = SelectedRange();
        const int rows = selected.LastRow() - selected.FirstRow() + 1;
        const int columns = selected.LastColumn() - selected.FirstColumn() + 1;
        if (oneCell && rows * columns > 1) {
            if (rows * columns >= kPasteFillLimit) {
                ShowRangeTooLarge();
                return true;
            }
            const SheetCell* cell = source->CellAt(1, 1);
            SheetCell empty;
            FillCopyCommand fill(document, SheetPackPosition(copied.FirstRow(), copied.FirstColumn()),
                                 cell != nullptr ? cell : &empty, false);
            fill.Run(selected);
            document.SetNeedsRecalc(true);
            document.AnnounceChange();
            return true;
        }
        if (copied.IsWholeColumns()) input.row = 1;
        if (copied.IsWholeRows()) input.column = 1;
        document.PasteSheet(*source, SheetPackPosition(input.AbsRow(), input.AbsColumn()),
                            SheetPackPosition(copied.FirstRow(), copied.FirstColumn()));
        document.SetNeedsRecalc(true);
        SelectBlock(input, source->RowsInUse(), source->ColumnsInUse());
        document.AnnounceChange();
        return true;
    }
    if (clip->IsKind(OsClipKind::kExpr)) {
        RefHandle box;
        clip->GetExpr(box);
        if (box.IsSet()) {
            MthBox* root = MthBoxOf(box);
            const int kind = root->Kind();
            MthGridBox* grid = kind == MthKind::kSimulEq || kind == MthKind::kPiecewise ? nullptr : root->AsGrid();
            if (grid != nullptr) {
                document.PasteGrid(*grid, SheetPackPosition(input.AbsRow(), input.AbsColumn()));
                document.SetNeedsRecalc(true);
                SelectBlock(input, grid->RowCount(), grid->ColumnCount());
                document.AnnounceChange();
                return true;
            }
            if (kind == MthKind::kSimulEq || kind == MthKind::kPiecewise) return true;
        }
    }
    if (!clip->IsKind(OsClipKind::kText)) return false;
    MbString got;
    clip->GetText(got);
    std::string text = got.Text() != nullptr ? got.Text() : "";
    if (SheetIsTableText(text)) {
        PasteTable(text);
        return true;
    }
    std::string number = text;
    SheetTextToNumberText(number);
    ExprNode* tree = nullptr;
    std::int32_t errorPos = 0;
    if (SheetParseCellText(number.c_str(), &errorPos, &tree) == 0 && tree != nullptr &&
        (tree->kind == kExprList || tree->kind == kExprMatrix) && (tree->flags & kSheetFlagReferences) == 0 &&
        (text.empty() || text.front() != '=')) {
        int rows = 0;
        int columns = 0;
        PastedTreeBlock(tree, rows, columns);
        document.PasteTree(tree, input.AbsRow(), input.AbsColumn());
        CasFreeTreeWith(tree, std::free);
        document.SetNeedsRecalc(true);
        SelectBlock(input, rows, columns);
        document.AnnounceChange();
        return true;
    }
    if (tree != nullptr) CasFreeTreeWith(tree, std::free);
    if (!allowText) return false;
    document.SetCellText(text, input.AbsRow(), input.AbsColumn(), 1);
    document.SetNeedsRecalc(true);
    document.AnnounceChange();
    return true;
}

void SheetGridView::PasteTable(const std::string& text) {
    const SheetCellRef input = CurrentCell();
    Document().PasteText(SheetReplaceAll(text, "\r", "\n"), SheetPackPosition(input.AbsRow(), input.AbsColumn()));
    Document().SetNeedsRecalc(true);
    Document().AnnounceChange();
    NotifyCurrentCell();
}

std::unique_ptr<OsClipData> SheetGridView::AskOwnerForClip(bool skipEditLine) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* owner = pm != nullptr ? pm->StrokeOwner() : nullptr;
    if (owner == nullptr) return nullptr;
    if (skipEditLine && window_ != nullptr && owner == window_->EditLine()) return nullptr;
    return GuiRequestDraggedClip(owner, this);
}

void SheetGridView::PasteFromClipboard() {
    ToggleMarks();
    rangeShown_ = false;
    ToggleMarks();
    const std::unique_ptr<OsClipData> clip = AskOwnerForClip(false);
    GuiSetFocus(this);
    const bool pasted = clip != nullptr && PasteData(clip.get(), true);
    if (IsDropping()) EnterSelectionMode();
    if (pasted && window_ != nullptr) window_->RefreshStatus(true);
    if (targetShown_) ShowTarget(false, true);
    NotifyCurrentCell();
}

bool SheetGridView::PasteCommand(OsClipData* clip) {
    bool handled = PasteData(clip, false);
    if (handled) {
        NotifyCurrentCell();
    } else if (clip != nullptr && clip->IsKind(OsClipKind::kText)) {
        MbString got;
        clip->GetText(got);
        std::string text = got.Text() != nullptr ? got.Text() : "";
        if (SheetIsTableText(text)) {
            PasteTable(text);
        } else {
            SheetTextToNumberText(text);
            PasteIntoEdit(text);
        }
        handled = true;
    }
    if (handled) Redraw();
    return handled;
}

void SheetGridView::DropAtTarget(bool same, OsClipData* clip) {
    if (GuiScreen* screen = GuiGetScreen()) screen->BeginDraw(this);
    const SheetRange selected = SelectedRange();
    const bool wholeSheet = rangeShown_ && selected.IsWholeColumns() && selected.IsWholeRows();
    if (wholeSheet || same || clip == nullptr) {
        ToggleMarks();
        rangeShown_ = false;
        ToggleMarks();
        ShowTarget(false, true);
        NotifyCurrentCell();
    } else {
        const SheetCellRef target = CurrentCell();
        ToggleMarks();
        rangeShown_ = false;
        ToggleMarks();
        ShowTarget(false, true);
        SetCurrentCell(target, false);
        if (PasteData(clip, true) && window_ != nullptr) window_->RefreshStatus(true);
        NotifyCurrentCell();
    }
    EnterSelectionMode();
    if (GuiScreen* screen = GuiGetScreen()) screen->EndDraw();
}

}  // namespace tl
