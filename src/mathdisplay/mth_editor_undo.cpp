#include "mathdisplay/mth_editor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

void MthEditor::SaveUndo() {
    const auto& set = GuiGlobals().os.setInputHandler;
    if (IsShown() && set) set(nullptr);
    MthEditorSnapshot state;
    SaveState(state);
    undo_.Push(state);
    if (IsShown()) OsSetInputHandlerToApp();
}

void MthEditor::SaveState(MthEditorSnapshot& snapshot) const {
    MthEditorSnapshot next = MthUndoStack::Capture(model_);
    GuiToolRef current;
    PeekTool(current);
    current.CopyTool(next.tool);
    snapshot = next;
}

void MthEditor::RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify) {
    if (snapshot.IsValid()) {
        if (withTool && snapshot.tool) SetTool(snapshot.tool->Clone());
        MthUndoStack::Restore(snapshot, model_);
        PrepareTree(model_.Tree());
        if (!(flags2_ & MthEditorFlag2::kWrap) && model_.Tree().IsSet()) model_.Tree() = Root()->JoinLines(model_.Cursor());
        model_.AnchorToFarEnd();
    }
    Relayout(model_.Tree());
    if (Wrapping()) Rewrap();
    LayoutRoot();
    InvalidateRoot();
    if (notify) {
        ClearFontToggle();
        UpdateSize(true);
        NotifyChanged();
    }
    if (model_.SelectionShown()) NotifySelection(0);
    if (model_.CaretShown()) NotifyCursor(0);
}

void MthEditor::TakeToolOf(const MthEditor& other) {
    GuiToolRef current;
    other.PeekTool(current);
    MthEditorSnapshot snapshot;
    current.CopyTool(snapshot.tool);
    if (snapshot.tool) SetTool(snapshot.tool->Clone());
    model_.Cursor() = MthCursorPos();
    model_.Selection() = MthRange();
    model_.SetCaretShown(false);
    model_.SetSelectionShown(false);
}

void MthEditor::Undo() {
    if (!undo_.CanUndo()) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(this);
    GuiSetFocus(this);
    MthEditorSnapshot fresh;
    SaveState(fresh);
    const MthEditorSnapshot old = undo_.Swap(fresh);
    RestoreState(old, true, true);
    GuiToolRef tool;
    PeekTool(tool);
    const uint16_t kind = tool ? tool->Kind() : MthEditTool::kKind;
    if (kind == MthDropTool::kKind) {
        SetTool(new MthEditTool());
        EnsureCursor();
    } else if (kind == 2) {
        if (model_.SelectionShown())
            SetTool(new MthSelectTool());
        else
            SetTool(new MthEditTool());
    }
    InvalidateRoot();
    if (screen != nullptr) screen->EndDraw();
    Draw();
}

void MthEditor::RestoreAfterBrokenEdit() {
    const MthEditorSnapshot old = undo_.Top();
    RestoreState(old, false, true);
    Draw();
}

}  // namespace tl
