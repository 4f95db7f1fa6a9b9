#include "apps/notefolio/nfo_undo.h"

#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {

void NfoUndoGroup::Run() {
    performing_ = true;
    OsClientHookList::Run();
    performing_ = false;
    window_.LayoutRows(false, false, 0);
    window_.InvalidateClient();
}

void NfoUndoGroup::AddHeldRows(std::vector<GuiObject*>& rows) const {
    ForEach([&rows](const OsClientHook& record) {
        if (const auto* held = dynamic_cast<const NfoRowsUndo*>(&record))
            rows.insert(rows.end(), held->Rows().begin(), held->Rows().end());
    });
}

// ---- rows ----

NfoRowsUndo::NfoRowsUndo(NfoWindow& window, GuiObject* row, GuiObject* anchor, int state)
    : window_(window), rows_{row}, anchor_(anchor), state_(state) {}

NfoRowsUndo::~NfoRowsUndo() {
    // Out of the document the rows are the record's own.
    if (state_ == 0)
        for (GuiObject* row : rows_) delete row;
}

void NfoRowsUndo::Run() {
    if (state_ == 1) {
        window_.Column().TakeOutRows(rows_);
        state_ = 0;
    } else {
        window_.Column().RestoreRows(rows_, anchor_);
        state_ = 1;
    }
}

// ---- the window ----

NfoWindowUndo::NfoWindowUndo(NfoWindow& window) : window_(window), saved_(Take()) {}

NfoWindowUndo::Snapshot NfoWindowUndo::Take() const {
    Snapshot s;
    s.frame = window_.Frame();
    if (GuiObject* first = window_.FirstRow()) s.firstTop = first->Frame().top;
    s.focusRow = window_.FocusedRow();
    if (MthEditor* editor = NfoRowEditor(s.focusRow)) editor->History().SaveState(s.editor);
    return s;
}

void NfoWindowUndo::Restore(const Snapshot& s) {
    window_.LayoutRows(false, false, 0);
    // The scroll: the first row back where it was.
    if (GuiObject* first = window_.FirstRow()) {
        const int dy = s.firstTop - first->Frame().top;
        if (dy != 0) window_.ScrollBy(0, -dy, false);
    }
    if (s.focusRow != nullptr && window_.IndexOf(s.focusRow) >= 0) {
        window_.FocusRow(s.focusRow, false);
        if (MthEditor* editor = NfoRowEditor(s.focusRow))
            if (s.editor.IsValid()) editor->History().RestoreState(s.editor, false, false);
    }
}

void NfoWindowUndo::Run() {
    if (restoreNext_) {
        const Snapshot now = Take();
        Restore(saved_);
        saved_ = now;
    } else {
        saved_ = Take();
    }
    restoreNext_ = !restoreNext_;
}

// ---- one editor ----

NfoEditorUndo::NfoEditorUndo(NfoWindow& window, GuiObject* row) : window_(window), row_(row) {
    if (MthEditor* editor = NfoRowEditor(row)) editor->History().SaveState(saved_);
}

void NfoEditorUndo::Run() {
    MthEditor* editor = window_.IndexOf(row_) >= 0 ? NfoRowEditor(row_) : nullptr;
    if (editor == nullptr || !saved_.IsValid()) return;
    MthEditorSnapshot now;
    editor->History().SaveState(now);
    editor->History().RestoreState(saved_, false, true);
    saved_ = now;
}

// ---- a row's text ----

NfoRowTextUndo::NfoRowTextUndo(NfoWindow& window, GuiObject* row) : window_(window), row_(row) {
    // A link row goes back to the text its link kept, not to the entry.
    if (NfoMathExprEditor* link = NfoLinkEditor(row); link != nullptr && link->Value() != nullptr)
        text_ = link->Value()->GetText();
    else if (MthEditor* editor = NfoRowEditor(row))
        text_ = editor->GetText(false);
}

void NfoRowTextUndo::Run() {
    MthEditor* editor = window_.IndexOf(row_) >= 0 ? NfoRowEditor(row_) : nullptr;
    if (editor == nullptr) return;
    if (NfoMathExprEditor* link = NfoLinkEditor(row_); link != nullptr && link->Value() != nullptr) {
        const MbString now = link->Value()->GetText();
        link->ShowText(text_);
        link->StoreValueText();
        link->SendText();
        text_ = now;
        window_.MarkModified();
        return;
    }
    const MbString now = editor->GetText(false);
    auto* box = dynamic_cast<MthEditBox*>(row_);
    if (box == nullptr || !box->SetLinearTextSlot(text_, false, false)) editor->SetText(text_, false);
    text_ = now;
    window_.MarkModified();
}

// ---- the row selection ----

void NfoSelectionUndo::Run() {
    NfoSelectionTool& tool = window_.Selection();
    const GuiPoint anchor = tool.Anchor();
    const GuiPoint current = tool.Current();
    const bool active = tool.Active();
    // The points are the window's: the rows put back must stand where they
    // stood before the selection is highlighted over them.
    window_.LayoutRows(false, false, 0);
    tool.Restore(anchor_, current_, active_);
    anchor_ = anchor;
    current_ = current;
    active_ = active;
}

// ---- a row's number mode ----

NfoNumberModeUndo::NfoNumberModeUndo(NfoWindow& window, GuiObject* row) : window_(window), row_(row) {
    if (NfoIsInputRow(row)) mode_ = static_cast<MthLineField*>(row)->NumberMode();
}

void NfoNumberModeUndo::Run() {
    if (window_.IndexOf(row_) < 0 || !NfoIsInputRow(row_)) return;
    auto* field = static_cast<MthLineField*>(row_);
    const std::uint8_t now = field->NumberMode();
    field->SetNumberMode(mode_);
    mode_ = now;
    window_.MarkModified();
}

}  // namespace tl
