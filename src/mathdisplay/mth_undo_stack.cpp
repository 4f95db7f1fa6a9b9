#include "mathdisplay/mth_undo_stack.h"

namespace tl {

MthEditorSnapshot MthUndoStack::Capture(const MthCursorModel& model) {
    MthEditorSnapshot next;
    MthBox* root = model.Root();
    if (root != nullptr) model.Tree().DetachedCopy(next.root);
    MthBox* copy = MthBoxOf(next.root);
    const MthCursorPos& cursor = model.Cursor();
    const MthRange& selection = model.Selection();
    uint8_t flags = MthEditorSnapshot::kValid;
    if (model.CaretShown()) flags |= MthEditorSnapshot::kCaretShown;
    if (model.SelectionShown() && copy != nullptr) {
        next.selection = root->MapRange(*copy, selection);
        if (next.selection.Box() != nullptr) flags |= MthEditorSnapshot::kSelectionShown;
    }
    if ((model.CaretShown() || model.SelectionShown()) && copy != nullptr) {
        next.cursor = root->MapPosition(*copy, cursor);
        if (next.cursor.Box() == nullptr && cursor.Box() == selection.Box() &&
            next.selection.Box() != nullptr)
            next.cursor = MthCursorPos(next.selection.BoxHandle(), cursor.Offset());
    }
    if ((flags & MthEditorSnapshot::kCaretShown) && next.cursor.Box() == nullptr)
        next.cursor = MthCursorPos(next.root, 0);
    next.flags = flags;
    return next;
}

void MthUndoStack::Restore(const MthEditorSnapshot& snapshot, MthCursorModel& model) {
    model.Tree() = snapshot.root;
    model.Cursor() = snapshot.cursor;
    model.Selection() = snapshot.selection;
    model.SetCaretShown((snapshot.flags & MthEditorSnapshot::kCaretShown) != 0);
    model.SetSelectionShown((snapshot.flags & MthEditorSnapshot::kSelectionShown) != 0);
}

MthEditorSnapshot MthUndoStack::Swap(const MthEditorSnapshot& current) {
    const MthEditorSnapshot old = saved_;
    saved_ = current;
    return old;
}

}  // namespace tl
