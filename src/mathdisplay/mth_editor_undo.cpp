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
    SaveState(snapshot_);
    if (IsShown()) OsSetInputHandlerToApp();
}

void MthEditor::SaveState(MthEditorSnapshot& snapshot) const {
    MthEditorSnapshot next;
    MthBox* root = Root();
    if (root != nullptr) root_.DetachedCopy(next.root);
    MthBox* copy = MthBoxOf(next.root);
    uint8_t flags = MthEditorSnapshot::kValid;
    if (caretShown_) flags |= MthEditorSnapshot::kCaretShown;
    if (selectionShown_ && copy != nullptr) {
        next.selection = root->MapRange(*copy, selection_);
        if (next.selection.Box() != nullptr) flags |= MthEditorSnapshot::kSelectionShown;
    }
    if ((caretShown_ || selectionShown_) && copy != nullptr) {
        next.cursor = root->MapPosition(*copy, cursor_);
        if (next.cursor.Box() == nullptr && cursor_.Box() == selection_.Box() &&
            next.selection.Box() != nullptr)
            next.cursor = MthCursorPos(next.selection.BoxHandle(), cursor_.Offset());
    }
    if ((flags & MthEditorSnapshot::kCaretShown) && next.cursor.Box() == nullptr)
        next.cursor = MthCursorPos(next.root, 0);
    next.flags = flags;
    GuiToolRef current;
    PeekTool(current);
    current.CopyTool(next.tool);
    snapshot = next;
}

void MthEditor::RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify) {
    if (snapshot.IsValid()) {
        if (withTool && snapshot.tool) SetTool(snapshot.tool->Clone());
        root_ = snapshot.root;
        cursor_ = snapshot.cursor;
        selection_ = snapshot.selection;
        caretShown_ = (snapshot.flags & MthEditorSnapshot::kCaretShown) ? 1 : 0;
        selectionShown_ = (snapshot.flags & MthEditorSnapshot::kSelectionShown) ? 1 : 0;
        PrepareTree(root_);
        if (!(flags2_ & MthEditorFlag2::kWrap) && root_.IsSet()) root_ = Root()->JoinLines(cursor_);
        AnchorToFarEnd();
    }
    Relayout(root_);
    if (Wrapping()) Rewrap();
    LayoutRoot();
    InvalidateRoot();
    if (notify) {
        ClearFontToggle();
        UpdateSize(true);
        NotifyChanged();
    }
    if (selectionShown_) NotifySelection(0);
    if (caretShown_) NotifyCursor(0);
}

void MthEditor::TakeToolOf(const MthEditor& other) {
    GuiToolRef current;
    other.PeekTool(current);
    MthEditorSnapshot snapshot;
    current.CopyTool(snapshot.tool);
    if (snapshot.tool) SetTool(snapshot.tool->Clone());
    cursor_ = MthCursorPos();
    selection_ = MthRange();
    caretShown_ = 0;
    selectionShown_ = 0;
}

void MthEditor::Undo() {
    if (!snapshot_.IsValid()) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(this);
    GuiSetFocus(this);
    MthEditorSnapshot fresh;
    SaveState(fresh);
    const MthEditorSnapshot old = snapshot_;
    RestoreState(old, true, true);
    snapshot_ = fresh;
    GuiToolRef tool;
    PeekTool(tool);
    const uint16_t kind = tool ? tool->Kind() : MthEditTool::kKind;
    if (kind == MthDropTool::kKind) {
        SetTool(new MthEditTool());
        EnsureCursor();
    } else if (kind == 2) {
        if (selectionShown_)
            SetTool(new MthSelectTool());
        else
            SetTool(new MthEditTool());
    }
    InvalidateRoot();
    if (screen != nullptr) screen->EndDraw();
    Draw();
}

void MthEditor::RestoreAfterBrokenEdit() {
    const MthEditorSnapshot old = snapshot_;
    RestoreState(old, false, true);
    Draw();
}

}  // namespace tl
