// The Spreadsheet window's Cut, Copy and Paste, and the cell viewer beside it.
#include <memory>

#include "apps/spreadsheet/sheet_cell_viewer.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_edit_bar.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"

namespace tl {

void SheetWindow::CutOrCopy(bool cut) {
    if (grid_ == nullptr || grid_->IsEditing()) return;
    OsApplication* app = App();
    if (app == nullptr || !OsCheckFreeMemory(kCommandMemory, 1, 0)) return;
    std::unique_ptr<SheetClipData> clip = grid_->MakeClipData();
    SheetClipData* kept = clip.get();
    app->SetClipboard(std::move(clip));
    // The desktop gets the cells as a tab and return table.
    if (app->GetClipboard() == kept) SheetCopyRangeToHost(*kept);
    if (!cut) return;
    grid_->ClearContents();
    RefreshStatus(true);
}

void SheetWindow::Paste() {
    OsApplication* app = App();
    OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
    if (clip == nullptr || grid_ == nullptr || !OsCheckFreeMemory(kCommandMemory, 1, 0)) return;
    if (grid_->IsEditing()) {
        if (clip->IsKind(OsClipKind::kText)) {
            MbString text;
            clip->GetText(text);
            grid_->PasteIntoEdit(text.Text() != nullptr ? text.Text() : "");
        }
        return;
    }
    if (grid_->PasteCommand(clip)) {
        RefreshStatus(true);
        return;
    }
    if (clip->IsKind(OsClipKind::kText) && grid_->HasStatus(GuiStatus::kInFocusChain)) {
        GuiSetFocus(edit_);
        GuiMessage paste;
        paste.type = GuiMsg::kPaste;
        paste.target = edit_;
        edit_->Message(paste);
    }
}

void SheetWindow::ToggleCellViewer() {
    OsApplication* app = App();
    if (app == nullptr) return;
    OsAppView* other = app->OtherWindow(this);
    if (other != nullptr && other != this && other->TypeCode() == SheetCellViewerView::kWindowType) {
        CloseOther();
        return;
    }
    CloseOther();
    auto* viewer = new SheetCellViewerView(OsLowerHalfRect(), this);
    app->ShowWindowInHalf(this, viewer, true);
}

}  // namespace tl
