// The math editor's one-step undo and its size limits: the state before an
// edit is kept, and an edit that breaks a limit is undone at once.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_editor_snapshot.h"
#include "mathdisplay/mth_undo_stack.h"

namespace tl {

class MthCursorModel;
class MthEditor;

class MthEditorHistory {
public:
    MthEditorHistory(MthEditor& editor, MthCursorModel& model, int boxLimit, int textLimit);

    void SaveUndo();
    void SaveState(MthEditorSnapshot& snapshot) const;
    void RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify);
    // What RestoreState would take from the other's state, less its tree,
    // caret and selection: for a copy about to be given a tree of its own and
    // shown without caret, so that the other's tree is not laid out in vain.
    void TakeToolOf(const MthEditor& other);
    void Undo();
    const MthEditorSnapshot& Snapshot() const { return undo_.Top(); }
    MthUndoStack& Stack() { return undo_; }

    // ---- limits ----
    // With raise the limits grow to take the box.
    bool FitsLimits(const RefHandle& box, bool raise);
    bool UndoIfOverLimits();
    bool UndoIfTooLarge(bool afterLayout);
    int BoxLimit() const { return boxLimit_; }
    int TextLimit() const { return textLimit_; }
    void SetLimits(int boxLimit, int textLimit);
    // A laid-out size both ways under the limit (MthEditor::kMaxSetSize,
    // kMaxEditSize).
    static bool FitsSize(const GuiRect& bounds, int limit);

private:
    void RestoreAfterBrokenEdit();

    MthEditor& editor_;
    MthCursorModel& model_;
    MthUndoStack undo_;
    int16_t boxLimit_ = -1;
    int16_t textLimit_ = -1;
};

}  // namespace tl
