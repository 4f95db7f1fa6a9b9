#include "mathdisplay/mth_editor_history.h"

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
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

MthEditorHistory::MthEditorHistory(MthEditor& editor, MthCursorModel& model, int boxLimit,
                                   int textLimit)
    : editor_(editor),
      model_(model),
      boxLimit_(GuiClamp16(boxLimit)),
      textLimit_(GuiClamp16(textLimit)) {}

void MthEditorHistory::SaveUndo() {
    const auto& set = GuiGlobals().os.setInputHandler;
    if (editor_.IsShown() && set) set(nullptr);
    MthEditorSnapshot state;
    SaveState(state);
    undo_.Push(state);
    if (editor_.IsShown()) editor_.OsSetInputHandlerToApp();
}

void MthEditorHistory::SaveState(MthEditorSnapshot& snapshot) const {
    MthEditorSnapshot next = MthUndoStack::Capture(model_);
    GuiToolRef current;
    editor_.PeekTool(current);
    current.CopyTool(next.tool);
    snapshot = next;
}

void MthEditorHistory::RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify) {
    if (snapshot.IsValid()) {
        if (withTool && snapshot.tool) editor_.SetTool(snapshot.tool->Clone());
        MthUndoStack::Restore(snapshot, model_);
        editor_.Layout().PrepareTree(model_.Tree());
        if (!(editor_.Flags2() & MthEditorFlag2::kWrap) && model_.Tree().IsSet())
            model_.Tree() = model_.Root()->JoinLines(model_.Cursor());
        model_.AnchorToFarEnd();
    }
    editor_.Layout().Relayout(model_.Tree());
    if (editor_.Layout().Wrapping()) editor_.Layout().Rewrap();
    editor_.Layout().LayoutRoot();
    editor_.Layout().InvalidateRoot();
    if (notify) {
        editor_.Fonts().ClearFontToggle();
        editor_.Layout().UpdateSize(true);
        editor_.NotifyChanged();
    }
    if (model_.SelectionShown()) editor_.Notices().NotifySelection(0);
    if (model_.CaretShown()) editor_.Notices().NotifyCursor(0);
}

void MthEditorHistory::TakeToolOf(const MthEditor& other) {
    GuiToolRef current;
    other.PeekTool(current);
    MthEditorSnapshot snapshot;
    current.CopyTool(snapshot.tool);
    if (snapshot.tool) editor_.SetTool(snapshot.tool->Clone());
    model_.Cursor() = MthCursorPos();
    model_.Selection() = MthRange();
    model_.SetCaretShown(false);
    model_.SetSelectionShown(false);
}

void MthEditorHistory::Undo() {
    if (!undo_.CanUndo()) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(&editor_);
    GuiSetFocus(&editor_);
    MthEditorSnapshot fresh;
    SaveState(fresh);
    const MthEditorSnapshot old = undo_.Swap(fresh);
    RestoreState(old, true, true);
    GuiToolRef tool;
    editor_.PeekTool(tool);
    const uint16_t kind = tool ? tool->Kind() : MthEditTool::kKind;
    if (kind == MthDropTool::kKind) {
        editor_.SetTool(new MthEditTool());
        editor_.Caret().EnsureCursor();
    } else if (kind == 2) {
        if (model_.SelectionShown())
            editor_.SetTool(new MthSelectTool());
        else
            editor_.SetTool(new MthEditTool());
    }
    editor_.Layout().InvalidateRoot();
    if (screen != nullptr) screen->EndDraw();
    editor_.Draw();
}

void MthEditorHistory::RestoreAfterBrokenEdit() {
    const MthEditorSnapshot old = undo_.Top();
    RestoreState(old, false, true);
    editor_.Draw();
}

// ---- limits ----

bool MthEditorHistory::UndoIfOverLimits() {
    if (FitsLimits(model_.Tree(), false)) return false;
    RestoreAfterBrokenEdit();
    return true;
}

bool MthEditorHistory::UndoIfTooLarge(bool afterLayout) {
    if (model_.Root() == nullptr) return false;
    if (afterLayout) {
        model_.Root()->Layout(0);
        model_.Root()->MoveTo({0, 0});
    }
    if (FitsSize(model_.Root()->Bounds(), MthEditor::kMaxEditSize)) return false;
    RestoreAfterBrokenEdit();
    return true;
}

bool MthEditorHistory::FitsLimits(const RefHandle& box, bool raise) {
    if (boxLimit_ < 0 || textLimit_ < 0 || !box.IsSet()) return true;
    int32_t counts[2] = {0, 0};
    MthBoxOf(box)->CountSize(counts);
    if (raise) {
        if (boxLimit_ < counts[0]) boxLimit_ = GuiClamp16(counts[0]);
        if (textLimit_ < counts[1]) textLimit_ = GuiClamp16(counts[1]);
        return true;
    }
    return counts[0] <= boxLimit_ && counts[1] <= textLimit_;
}

bool MthEditorHistory::FitsSize(const GuiRect& r, int limit) {
    return r.right >= r.left && r.bottom >= r.top && r.right - r.left < limit &&
           r.bottom - r.top < limit;
}

void MthEditorHistory::SetLimits(int boxLimit, int textLimit) {
    boxLimit_ = GuiClamp16(boxLimit);
    textLimit_ = GuiClamp16(textLimit);
}

}  // namespace tl
