// The math editor's one-step undo: the state before the last edit. Undoing
// swaps it with the current state, so a second undo redoes the edit. An
// edit is one step however many characters it typed.
#pragma once

#include "mathdisplay/mth_cursor_model.h"
#include "mathdisplay/mth_editor_snapshot.h"

namespace tl {

class MthUndoStack {
public:
    // The model's state as a snapshot holding a private copy of its tree;
    // the tool is left for the caller to fill.
    static MthEditorSnapshot Capture(const MthCursorModel& model);
    // Puts a snapshot's tree, cursor, selection and flags into the model.
    static void Restore(const MthEditorSnapshot& snapshot, MthCursorModel& model);

    // Keeps the state before an edit.
    void Push(const MthEditorSnapshot& state) { saved_ = state; }
    bool CanUndo() const { return saved_.IsValid(); }
    // The state to go back to; the current one is kept in its place.
    MthEditorSnapshot Swap(const MthEditorSnapshot& current);
    const MthEditorSnapshot& Top() const { return saved_; }
    // Puts a kept state back (an edit that was itself undone).
    void Reset(const MthEditorSnapshot& state) { saved_ = state; }
    void Clear() { saved_.Clear(); }

private:
    MthEditorSnapshot saved_;
};

}  // namespace tl
