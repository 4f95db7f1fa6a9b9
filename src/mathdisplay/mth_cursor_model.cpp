#include "mathdisplay/mth_cursor_model.h"

#include "mathdisplay/mth_editor_codes.h"

namespace tl {

int MthCursorModel::Move(int direction, bool sideways) {
    if (Root() == nullptr) return MthMove::kAtEdge;
    MthCursorPos moved = cursor_;
    const int answer = Root()->MoveCursor(moved, direction, sideways);
    if (answer == MthMove::kMoved) cursor_ = moved;
    return answer;
}

void MthCursorModel::MoveToEnd(bool home, bool byLine) {
    if (byLine && caretShown_ && Root() != nullptr) {
        const MthCursorPos at = Root()->MapPositionToRowOffset(cursor_);
        const MthRange line = Root()->SelectLineAt(at);
        cursor_ = MthCursorPos(line.BoxHandle(), home ? line.From() : line.To());
        return;
    }
    cursor_ = MthCursorPos(root_, home || Root() == nullptr ? 0 : Root()->Length());
}

MthRange MthCursorModel::SpanOf(const MthCursorPos& a, const MthCursorPos& b) const {
    MthRange range;
    if (MthBox* root = Root()) {
        const bool aFirst = MthEditorCode::ShowsBefore(a, b);
        root->SpanRange(aFirst ? a : b, aFirst ? b : a, range);
    }
    return range;
}

bool MthCursorModel::SpanTo(const MthCursorPos& pos) {
    selection_ = SpanOf(pos, cursor_);
    selectionShown_ = selection_.Box() != nullptr && selection_.From() != selection_.To() ? 1 : 0;
    anchor_ = pos;
    return selectionShown_ != 0;
}

void MthCursorModel::StartSelection() {
    anchor_ = cursor_;
    MthRange range;
    if (Root() != nullptr) Root()->SpanRange(anchor_, cursor_, range);
    selection_ = range;
}

bool MthCursorModel::Extend(int direction) {
    if (Root() == nullptr) return false;
    MthCursorPos moved = anchor_.Box() != nullptr ? anchor_ : cursor_;
    if (Root()->MoveCursor(moved, direction, false) != MthMove::kMoved) return false;
    SpanTo(moved);
    return true;
}

void MthCursorModel::SelectAll() {
    cursor_ = MthCursorPos(root_, 0);
    caretShown_ = 1;
    SpanTo(MthCursorPos(root_, Root() ? Root()->Length() : 0));
}

void MthCursorModel::CollapseToMovingEnd() {
    if (!selectionShown_) return;
    const bool anchorAtStart =
        anchor_.IsIn(selection_.Box()) && anchor_.Offset() == selection_.From();
    cursor_ =
        MthCursorPos(selection_.BoxHandle(), anchorAtStart ? selection_.To() : selection_.From());
    caretShown_ = 1;
}

void MthCursorModel::CollapseTo(bool start) {
    if (selection_.Box() != nullptr)
        cursor_ = MthCursorPos(selection_.BoxHandle(), start ? selection_.From() : selection_.To());
    selectionShown_ = 0;
    caretShown_ = 1;
}

void MthCursorModel::AnchorToFarEnd() {
    if (selection_.Box() == nullptr) return;
    const bool cursorAtStart =
        cursor_.IsIn(selection_.Box()) && cursor_.Offset() == selection_.From();
    anchor_ =
        MthCursorPos(selection_.BoxHandle(), cursorAtStart ? selection_.To() : selection_.From());
}

void MthCursorModel::RebasePositions(MthBox* oldRoot, const RefHandle& newRoot) {
    if (oldRoot == nullptr || oldRoot == MthBoxOf(newRoot)) return;
    if (cursor_.IsIn(oldRoot)) cursor_ = MthCursorPos(newRoot, cursor_.Offset());
    if (anchor_.IsIn(oldRoot)) anchor_ = MthCursorPos(newRoot, anchor_.Offset());
    if (selection_.Box() == oldRoot)
        selection_ = MthRange(newRoot, selection_.From(), selection_.To());
}

MthCursorModel::DeleteOutcome MthCursorModel::DeleteStep(int direction) {
    if (Root() == nullptr) return DeleteOutcome::kBlocked;
    MthCursorPos moved = cursor_;
    const MthCursorPos start = cursor_;
    if (Root()->MoveCursor(moved, direction, false) != MthMove::kMoved)
        return DeleteOutcome::kBlocked;
    return DeleteBetween(moved, start, direction);
}

MthCursorModel::DeleteOutcome MthCursorModel::DeleteBetween(const MthCursorPos& moved,
                                                            const MthCursorPos& start,
                                                            int direction) {
    if (Root() == nullptr) return DeleteOutcome::kBlocked;
    const bool movedLeft = direction == MthDir::kLeft || direction == MthDir::kUp;
    const MthCursorPos left = movedLeft ? moved : start;
    const MthCursorPos right = movedLeft ? start : moved;
    anchor_ = left;

    if (cursor_.Box() != nullptr && cursor_.Box()->Length() == 0) {
        int status = 2;
        MthCursorPos at = cursor_;
        MthCursorPos next = cursor_;
        RefHandle replaced = Root()->RemoveEmptyAt(at, direction, next, status);
        if (status == 0) {
            root_ = replaced;
            cursor_ = next;
            anchor_ = next;
            return DeleteOutcome::kRemovedEmpty;
        }
    }

    if (left.Box() == right.Box()) {
        MthBox* box = left.Box();
        if (box->IsTextRange(left.Offset(), right.Offset())) {
            MthCursorPos at = left;
            root_ =
                Root()->DeleteRange(MthRange(left.BoxHandle(), left.Offset(), right.Offset()), at);
            cursor_ = at;
            anchor_ = at;
            return DeleteOutcome::kDeletedText;
        }
        // A structure lies between: the first delete selects it.
        MthRange range;
        Root()->SpanRange(left, right, range);
        if (range.Box() == nullptr || range.From() == range.To())
            return DeleteOutcome::kSelectedNothing;
        selection_ = range;
        anchor_ = movedLeft ? left : right;
        cursor_ = movedLeft ? right : left;
        selectionShown_ = 1;
        return DeleteOutcome::kSelectedStructure;
    }

    // The step leaves or enters a structure: only the cursor moves.
    cursor_ = left;
    anchor_ = left;
    caretShown_ = 1;
    return DeleteOutcome::kMovedOnly;
}

bool MthCursorModel::RemoveSelection() {
    if (!selectionShown_ || selection_.Box() == nullptr || Root() == nullptr) return false;
    MthCursorPos at = cursor_;
    root_ = Root()->DeleteRange(selection_, at);
    cursor_ = at;
    anchor_ = at;
    selection_ = MthRange();
    selectionShown_ = 0;
    return true;
}

void MthCursorModel::Edit(const std::function<void(RefHandle&, MthCursorPos&)>& edit) {
    if (Root() == nullptr) return;
    if (cursor_.Box() == nullptr) cursor_ = MthCursorPos(root_, 0);
    MthCursorPos at = cursor_;
    if (selectionShown_ && selection_.Box() != nullptr) {
        root_ = Root()->DeleteRange(selection_, at);
        selection_ = MthRange();
        selectionShown_ = 0;
    }
    edit(root_, at);
    cursor_ = at;
    anchor_ = at;
    caretShown_ = 1;
}

}  // namespace tl
