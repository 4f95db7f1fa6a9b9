// A math tree with a cursor, an anchor and the selection between them: the
// editing state of a math editor without its window. Moves, selection and
// deletion steps change the tree and the positions only; the editor shows
// the outcome (caret, inversion, messages to its owner).
#pragma once

#include <cstdint>
#include <functional>

#include "base/ref_counted.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthCursorModel {
public:
    // What one deleting step did.
    enum class DeleteOutcome : uint8_t {
        kBlocked,            // the cursor cannot move that way: nothing changed
        kRemovedEmpty,       // an empty slot's structure went away
        kDeletedText,        // plain text went
        kSelectedStructure,  // a structure lay between: it is now selected
        kSelectedNothing,    // a structure lay between but spans nothing
        kMovedOnly,          // the step left or entered a structure
    };

    // ---- state ----
    MthBox* Root() const { return MthBoxOf(root_); }
    RefHandle& Tree() { return root_; }
    const RefHandle& Tree() const { return root_; }
    MthCursorPos& Cursor() { return cursor_; }
    const MthCursorPos& Cursor() const { return cursor_; }
    MthCursorPos& Anchor() { return anchor_; }
    const MthCursorPos& Anchor() const { return anchor_; }
    MthRange& Selection() { return selection_; }
    const MthRange& Selection() const { return selection_; }
    bool CaretShown() const { return caretShown_ != 0; }
    bool SelectionShown() const { return selectionShown_ != 0; }
    void SetCaretShown(bool on) { caretShown_ = on ? 1 : 0; }
    void SetSelectionShown(bool on) { selectionShown_ = on ? 1 : 0; }
    // A shown, non-empty selection.
    bool HasSelection() const { return selectionShown_ != 0 && selection_.Box() != nullptr; }

    // ---- moving ----
    // One step of the cursor (MthDir); sideways steps may enter structures.
    // The MthMove answer; the cursor moves only when it is kMoved.
    int Move(int direction, bool sideways);
    // The cursor to the start or end of the whole tree, or of its line in
    // wrap mode (byLine, with the caret shown).
    void MoveToEnd(bool home, bool byLine);

    // ---- selecting ----
    // The smallest range holding both positions, in the order they show.
    MthRange SpanOf(const MthCursorPos& a, const MthCursorPos& b) const;
    // The anchor goes to pos; the selection spans it and the cursor and is
    // shown when it holds anything. True when it is shown.
    bool SpanTo(const MthCursorPos& pos);
    // Starts a selection at the cursor (nothing selected yet).
    void StartSelection();
    // One step of the anchor end; false when it cannot move.
    bool Extend(int direction);
    void SelectAll();
    // The cursor to the end the anchor left, or to the given end.
    void CollapseToMovingEnd();
    void CollapseTo(bool start);
    void AnchorToFarEnd();
    // Moves positions held in a root that was replaced by a new one.
    void RebasePositions(MthBox* oldRoot, const RefHandle& newRoot);

    // ---- editing ----
    // One deleting step (MthDir::kLeft for backspace, kRight for delete):
    // the cursor's neighbour that way, then DeleteBetween.
    DeleteOutcome DeleteStep(int direction);
    // What lies between the cursor's position before a step (start) and
    // after it (moved) goes: an empty slot's structure, plain text, or a
    // structure is selected first; a step that leaves or enters a structure
    // only moves the cursor (to the left of the two).
    DeleteOutcome DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start,
                                int direction);
    // Takes the shown selection out; the cursor goes to its start.
    bool RemoveSelection();
    // Replaces a shown selection, or inserts at the cursor: the edit gets the
    // root and the place; the cursor and anchor go where it leaves the place.
    void Edit(const std::function<void(RefHandle& root, MthCursorPos& at)>& edit);

private:
    RefHandle root_;
    MthCursorPos cursor_;
    MthCursorPos anchor_;
    MthRange selection_;
    uint8_t caretShown_ = 0;
    uint8_t selectionShown_ = 0;
};

}  // namespace tl
