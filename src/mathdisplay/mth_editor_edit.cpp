// The math editor's content edits: deleting, inserting boxes, wrapping the
// selection, pasting and dropping trees, grid paste and the font toggle.
#include <algorithm>
#include <memory>
#include <utility>

#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

namespace {

class ReformatAll : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (box->Kind() == MthKind::kValueText) static_cast<MthValueTextBox*>(box)->Reformat();
        return 0;
    }
};

bool IsWholeStructure(int kind) {
    return kind == MthKind::kBracket || kind == MthKind::kSimulEq || kind == MthKind::kPiecewise;
}

}  // namespace

// ---- the shared pieces ----

void MthEditor::ResetToolAfterEdit() {
    if (IsFocusedEditor()) {
        SetTool(new MthEditTool());
        caretShown_ = 1;
    } else {
        SetTool(new MthDropTool());
        caretShown_ = 0;
    }
}

void MthEditor::RemoveSelection() {
    if (!selectionShown_ || selection_.Box() == nullptr || Root() == nullptr) return;
    InvertSelection(0);
    MthCursorPos at = cursor_;
    root_ = Root()->DeleteRange(selection_, at);
    cursor_ = at;
    anchor_ = at;
    selection_ = MthRange();
    selectionShown_ = 0;
}

// ---- deleting ----

void MthEditor::Backspace() {
    DeleteStep(MthDir::kLeft, 8, true);
}

void MthEditor::DeleteForward() {
    DeleteStep(MthDir::kRight, 600, false);
}

void MthEditor::DeleteStep(int direction, uint16_t key, bool notify) {
    if (IsReadOnly() || Root() == nullptr) return;
    SaveUndo();
    if (selectionShown_) {
        DeleteSelection(0);
        return;
    }
    if (!caretShown_) return;
    MthCursorPos moved = cursor_;
    const MthCursorPos start = cursor_;
    if (Root()->MoveCursor(moved, direction, false) != MthMove::kMoved) {
        ForwardKey(key);
        return;
    }
    const int toggle = PendingFontToggle();
    if (OwnsCaret()) GuiGetCaret()->Hide();
    DeleteBetween(moved, start, direction);
    SetFontToggle(toggle);
    if (notify) NotifyCursor(0);
}

void MthEditor::DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start, int direction) {
    if (Root() == nullptr) return;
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
            InvalidateRoot();
            root_ = replaced;
            cursor_ = next;
            anchor_ = next;
            Refresh();
            PlaceCursor(cursor_);
            Draw();
            return;
        }
    }

    if (left.Box() == right.Box()) {
        MthBox* box = left.Box();
        if (box->IsTextRange(left.Offset(), right.Offset())) {
            InvalidateRoot();
            MthCursorPos at = left;
            root_ =
                Root()->DeleteRange(MthRange(left.BoxHandle(), left.Offset(), right.Offset()), at);
            cursor_ = at;
            anchor_ = at;
            Refresh();
            PlaceCursor(cursor_);
            Draw();
            return;
        }
        // A structure lies between: the first delete selects it.
        MthRange range;
        Root()->SpanRange(left, right, range);
        if (range.Box() == nullptr || range.From() == range.To()) {
            ShowCaret();
            return;
        }
        selection_ = range;
        anchor_ = movedLeft ? left : right;
        cursor_ = movedLeft ? right : left;
        InvertSelection(0);
        selectionShown_ = 1;
        SetPendingTool(new MthSelectTool());
        NotifySelection(0);
        return;
    }

    // The step leaves or enters a structure: only the cursor moves.
    cursor_ = left;
    anchor_ = left;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    caretShown_ = 1;
    RecomputeCaretLine();
    NotifyCursor(0);
    Draw();
}

void MthEditor::DeleteSelection(int mode) {
    if (IsReadOnly() || Root() == nullptr) return;
    InvalidateRoot();
    if (selectionShown_ && selection_.Box() != nullptr) {
        RemoveSelection();
    } else if (mode == 1) {
        MthCursorPos at = cursor_.Box() != nullptr ? cursor_ : MthCursorPos(root_, 0);
        if (OwnsCaret()) GuiGetCaret()->Hide();
        root_ = Root()->ClearAtCursor(at);
        cursor_ = at;
        anchor_ = at;
    }
    ResetToolAfterEdit();
    LayoutRoot();
    Refresh();
    if (caretShown_) PlaceCursor(cursor_);
    Draw();
}

void MthEditor::Clear() {
    if (IsReadOnly() || Root() == nullptr) return;
    SaveUndo();
    if (flags2_ & MthEditorFlag2::kWrap) {
        DeleteSelection(1);
        return;
    }
    if (!selectionShown_) SelectAll();
    DeleteSelection(0);
}

// ---- inserting ----

bool MthEditor::InsertBox(const RefHandle& box) {
    if (!box.IsSet()) return false;
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        RefHandle copy = box;
        copy.Replace();
        root = MthBoxOf(root)->InsertBox(cursor, copy);
    });
}

bool MthEditor::InsertBoxKeepCursor(const RefHandle& box) {
    if (!box.IsSet()) return false;
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        // The cursor's box is found again by its place in the walk.
        const int index = MthBoxOf(root)->IndexOfBox(cursor.Box());
        const int offset = cursor.Offset();
        RefHandle copy = box;
        copy.Replace();
        root = MthBoxOf(root)->InsertBox(cursor, copy);
        MthBox* again = index >= 0 ? MthBoxOf(root)->BoxAtIndex(index) : nullptr;
        if (again != nullptr) cursor = MthCursorPos(again, std::min(offset, again->Length()));
    });
}

bool MthEditor::WrapSelection(const MbString& before, const MbString& after) {
    if (!selectionShown_ || selection_.Box() == nullptr) return false;
    if (before.ByteLength() == 0 && after.ByteLength() == 0) return false;
    // Cells of a slice widen to the whole matrix around the grid.
    if (selection_.Box()->Kind() == MthKind::kGridSlice && Root() != nullptr) {
        const MthGridCell found = Root()->FindGridCell(selection_.Box()->SourceGrid());
        if (found.holder != nullptr) selection_ = MthRange(found.holder, 0, found.holder->Length());
    }
    RefHandle content = selection_.CopyContent();
    content.Replace();
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        MthCursorPos inner(content, 0);
        if (before.ByteLength() > 0) content = MthBoxOf(content)->InsertText(inner, before);
        inner = MthCursorPos(content, MthBoxOf(content)->Length());
        if (after.ByteLength() > 0) content = MthBoxOf(content)->InsertText(inner, after);
        root = MthBoxOf(root)->InsertBox(cursor, content);
    });
}

// ---- paste, drop and grids ----

void MthEditor::InsertBoxAtCursor(const RefHandle& box) {
    if (Root() == nullptr || !box.IsSet()) return;
    {
        ReformatAll reformat;
        reformat.Visit(Root());
        MthCursorPos nowhere;
        root_ = Root()->InsertBox(nowhere, RefHandle());
    }
    RefHandle tree = box;
    PrepareTree(tree);
    if (!(flags2_ & MthEditorFlag2::kWrap) || !Root()->CanTakeLinesAt(cursor_)) {
        tree.Replace();
        MthCursorPos scratch(tree, 0);
        tree = MthBoxOf(tree)->JoinLines(scratch);
    }
    MthBox* inserted = MthBoxOf(tree);
    if (inserted->ContainsGrid() && Root()->IsInGrid(cursor_.Box())) {
        MthGridBox* source = inserted->AsGrid();
        const MthGridCell found = Root()->FindGridCell(cursor_.Box());
        if (source != nullptr && found.grid != nullptr && found.row >= 0)
            PasteGrid(found.grid, *source, found.row, found.column);
    } else {
        MthCursorPos at = cursor_;
        root_ = Root()->InsertBox(at, tree);
        cursor_ = at;
        anchor_ = at;
    }
    NormalizeFonts(root_);
}

void MthEditor::PasteGrid(MthGridBox* target, MthGridBox& source, int row, int column) {
    if (target == nullptr) {
        RefHandle grid(&source);
        if (source.Kind() == MthKind::kGridSlice)
            grid = static_cast<MthGridSliceBox&>(source).ToGrid();
        InsertBoxAtCursor(RefHandle(new MthBracketBox(grid)));
        return;
    }
    for (int r = row; r < target->RowCount() && r - row < source.RowCount(); ++r) {
        for (int c = column; c < target->ColumnCount() && c - column < source.ColumnCount(); ++c) {
            MthBox* old = target->CellAt(r, c);
            RefHandle cell(source.CellAt(r - row, c - column)->Clone());
            const bool held =
                old != nullptr && (old == cursor_.Box() || old->ContainsBox(cursor_.Box()));
            target->SetCell(r, c, cell);
            if (held) {
                MthBox* now = MthBoxOf(cell);
                cursor_ = MthCursorPos(now, std::min(cursor_.Offset(), now->Length()));
                anchor_ = cursor_;
            }
        }
    }
}

int MthEditor::CanInsert(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    if (b == nullptr || Root() == nullptr) return 0;
    if (b->ContainsGrid() && cursor_.Box() != nullptr && Root()->IsInGrid(cursor_.Box())) {
        if (b->AsGrid() == nullptr) return 0;
        return Root()->FindGridCell(cursor_.Box()).row >= 0 ? 1 : 0;
    }
    return b->Kind() == MthKind::kGridSlice ? 1 : 2;
}

void MthEditor::PasteDetached(RefHandle box, MthGridBox* target) {
    box.Replace();
    MthBox* b = MthBoxOf(box);
    if (b->AsGrid() != nullptr && b->Kind() != MthKind::kSimulEq &&
        b->Kind() != MthKind::kPiecewise)
        PasteGrid(target, *b->AsGrid(), 0, 0);
    else
        InsertBoxAtCursor(box);
}

void MthEditor::FinishPaste() {
    // The display mode goes first, so that the size check's layout is the
    // one that stands and the tree is measured once.
    Relayout(root_);
    pasteUndone_ = UndoIfOverLimits() || UndoIfTooLarge(true);
    if (pasteUndone_) return;
    // Refresh keeps the caret line; the caret is shown by the draw. Showing it
    // before would blit the invalidated area as it still is, and the draw
    // after would have nothing left to blit.
    Refresh(true);
    NotifyCursor(0);
    Draw();
}

int MthEditor::PasteBox(const RefHandle& box) {
    if (!box.IsSet() || Root() == nullptr || IsReadOnly()) return 0;
    InvalidateRoot();
    SaveUndo();
    MthGridBox* target = nullptr;
    RefHandle kept;
    if (selectionShown_ && selection_.Box() != nullptr) {
        kept = selection_.CopyContent();
        MthBox* content = MthBoxOf(kept);
        if (content == nullptr || content->AsGrid() == nullptr ||
            IsWholeStructure(content->Kind())) {
            RemoveSelection();
            ResetToolAfterEdit();
        } else {
            // A block of cells: the paste goes into them.
            target = content->AsGrid();
            InvertSelection(0);
            selectionShown_ = 0;
            cursor_ = MthCursorPos(target->CellAt(0, 0), 0);
            caretShown_ = 1;
        }
    }
    if (!caretShown_ || cursor_.Box() == nullptr) return 0;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    PasteDetached(box, target);
    FinishPaste();
    return 1;
}

// ---- fonts ----

const GuiFont* MthEditor::CurrentFont() {
    const int toggle = PendingFontToggle();
    if (toggle == 1) return GuiGetFont(kMthFontId);
    if (toggle == 2) return GuiGetFont(kMthAltFontId);
    const GuiFont* font = nullptr;
    if (MthBox* root = Root()) {
        if (selectionShown_)
            root->FontInRange(selection_, font);
        else
            root->FontAtPosition(cursor_, font);
    }
    return font != nullptr ? font : GuiGetFont(kMthFontId);
}

bool MthEditor::CanTakeFont() {
    MthBox* root = Root();
    if (root == nullptr) return false;
    if (selectionShown_) return root->IsRangeHere(selection_);
    if (!caretShown_) return false;
    if (cursor_.IsIn(root) && (cursor_.Offset() == 0 || cursor_.Offset() == root->Length()))
        return true;
    return root->IsPositionHere(cursor_);
}

bool MthEditor::IsSecondFontCurrent() {
    if (selectionShown_ && Root() != nullptr) {
        const GuiFont* font = nullptr;
        if (!Root()->FontInRange(selection_, font)) return true;
    }
    return CurrentFont() == GuiGetFont(kMthAltFontId);
}

void MthEditor::SetSelectionFont(const GuiFont* font) {
    if (Root() == nullptr || !selectionShown_) return;
    InvertSelection(0);
    MthRange range = selection_;
    root_ = Root()->SetFontOverRange(&range, font);
    selection_ = range;
    CollapseToMovingEnd();
    selectionShown_ = 0;
    Refresh();
    PlaceCursor(cursor_);
    Draw();
}

void MthEditor::ToggleSecondFont() {
    if (!CanTakeFont()) {
        ClearFontToggle();
        return;
    }
    const bool second = CurrentFont() == GuiGetFont(kMthAltFontId);
    if (selectionShown_) {
        SaveUndo();
        SetSelectionFont(GuiGetFont(second ? kMthFontId : kMthAltFontId));
        return;
    }
    SaveUndo();
    if (PendingFontToggle() == 0)
        SetFontToggle(second ? 1 : 2);
    else
        ClearFontToggle();
}

}  // namespace tl
