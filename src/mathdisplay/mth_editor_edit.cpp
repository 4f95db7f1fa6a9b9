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
        model_.SetCaretShown(true);
    } else {
        SetTool(new MthDropTool());
        model_.SetCaretShown(false);
    }
}

void MthEditor::RemoveSelection() {
    if (!model_.HasSelection() || Root() == nullptr) return;
    InvertSelection(0);
    model_.RemoveSelection();
}

// ---- deleting ----

void MthEditor::DeleteStep(int direction, uint16_t key, bool notify) {
    if (IsReadOnly() || Root() == nullptr) return;
    SaveUndo();
    if (model_.SelectionShown()) {
        DeleteSelection(0);
        return;
    }
    if (!model_.CaretShown()) return;
    const int toggle = PendingFontToggle();
    // The area the tree covered before the step.
    const GuiRect oldBounds = Root()->Bounds();
    const MthCursorModel::DeleteOutcome outcome = model_.DeleteStep(direction);
    using Outcome = MthCursorModel::DeleteOutcome;
    if (outcome == Outcome::kBlocked) {
        ForwardKey(key);
        return;
    }
    if (OwnsCaret()) GuiGetCaret()->Hide();
    switch (outcome) {
        case Outcome::kRemovedEmpty:
        case Outcome::kDeletedText:
            InvalidateRelative(oldBounds);
            Refresh();
            PlaceCursor(model_.Cursor());
            Draw();
            break;
        case Outcome::kSelectedNothing:
            ShowCaret();
            break;
        case Outcome::kSelectedStructure:
            InvertSelection(0);
            SetPendingTool(new MthSelectTool());
            NotifySelection(0);
            break;
        default:
            RecomputeCaretLine();
            NotifyCursor(0);
            Draw();
            break;
    }
    SetFontToggle(toggle);
    if (notify) NotifyCursor(0);
}


void MthEditor::DeleteSelection(int mode) {
    if (IsReadOnly() || Root() == nullptr) return;
    InvalidateRoot();
    if (model_.SelectionShown() && model_.Selection().Box() != nullptr) {
        RemoveSelection();
    } else if (mode == 1) {
        MthCursorPos at = model_.Cursor().Box() != nullptr ? model_.Cursor() : MthCursorPos(model_.Tree(), 0);
        if (OwnsCaret()) GuiGetCaret()->Hide();
        model_.Tree() = Root()->ClearAtCursor(at);
        model_.Cursor() = at;
        model_.Anchor() = at;
    }
    ResetToolAfterEdit();
    LayoutRoot();
    Refresh();
    if (model_.CaretShown()) PlaceCursor(model_.Cursor());
    Draw();
}

void MthEditor::Clear() {
    if (IsReadOnly() || Root() == nullptr) return;
    SaveUndo();
    if (flags2_ & MthEditorFlag2::kWrap) {
        DeleteSelection(1);
        return;
    }
    if (!model_.SelectionShown()) SelectAll();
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
    if (!model_.SelectionShown() || model_.Selection().Box() == nullptr) return false;
    if (before.ByteLength() == 0 && after.ByteLength() == 0) return false;
    // Cells of a slice widen to the whole matrix around the grid.
    if (model_.Selection().Box()->Kind() == MthKind::kGridSlice && Root() != nullptr) {
        const MthGridCell found = Root()->FindGridCell(model_.Selection().Box()->SourceGrid());
        if (found.holder != nullptr) model_.Selection() = MthRange(found.holder, 0, found.holder->Length());
    }
    RefHandle content = model_.Selection().CopyContent();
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
        model_.Tree() = Root()->InsertBox(nowhere, RefHandle());
    }
    RefHandle tree = box;
    PrepareTree(tree);
    if (!(flags2_ & MthEditorFlag2::kWrap) || !Root()->CanTakeLinesAt(model_.Cursor())) {
        tree.Replace();
        MthCursorPos scratch(tree, 0);
        tree = MthBoxOf(tree)->JoinLines(scratch);
    }
    MthBox* inserted = MthBoxOf(tree);
    if (inserted->ContainsGrid() && Root()->IsInGrid(model_.Cursor().Box())) {
        MthGridBox* source = inserted->AsGrid();
        const MthGridCell found = Root()->FindGridCell(model_.Cursor().Box());
        if (source != nullptr && found.grid != nullptr && found.row >= 0)
            PasteGrid(found.grid, *source, found.row, found.column);
    } else {
        MthCursorPos at = model_.Cursor();
        model_.Tree() = Root()->InsertBox(at, tree);
        model_.Cursor() = at;
        model_.Anchor() = at;
    }
    NormalizeFonts(model_.Tree());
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
                old != nullptr && (old == model_.Cursor().Box() || old->ContainsBox(model_.Cursor().Box()));
            target->SetCell(r, c, cell);
            if (held) {
                MthBox* now = MthBoxOf(cell);
                model_.Cursor() = MthCursorPos(now, std::min(model_.Cursor().Offset(), now->Length()));
                model_.Anchor() = model_.Cursor();
            }
        }
    }
}

int MthEditor::CanInsert(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    if (b == nullptr || Root() == nullptr) return 0;
    if (b->ContainsGrid() && model_.Cursor().Box() != nullptr && Root()->IsInGrid(model_.Cursor().Box())) {
        if (b->AsGrid() == nullptr) return 0;
        return Root()->FindGridCell(model_.Cursor().Box()).row >= 0 ? 1 : 0;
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
    Relayout(model_.Tree());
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
    if (model_.SelectionShown() && model_.Selection().Box() != nullptr) {
        kept = model_.Selection().CopyContent();
        MthBox* content = MthBoxOf(kept);
        if (content == nullptr || content->AsGrid() == nullptr ||
            IsWholeStructure(content->Kind())) {
            RemoveSelection();
            ResetToolAfterEdit();
        } else {
            // A block of cells: the paste goes into them.
            target = content->AsGrid();
            InvertSelection(0);
            model_.SetSelectionShown(false);
            model_.Cursor() = MthCursorPos(target->CellAt(0, 0), 0);
            model_.SetCaretShown(true);
        }
    }
    if (!model_.CaretShown() || model_.Cursor().Box() == nullptr) return 0;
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
        if (model_.SelectionShown())
            root->FontInRange(model_.Selection(), font);
        else
            root->FontAtPosition(model_.Cursor(), font);
    }
    return font != nullptr ? font : GuiGetFont(kMthFontId);
}

bool MthEditor::CanTakeFont() {
    MthBox* root = Root();
    if (root == nullptr) return false;
    if (model_.SelectionShown()) return root->IsRangeHere(model_.Selection());
    if (!model_.CaretShown()) return false;
    if (model_.Cursor().IsIn(root) && (model_.Cursor().Offset() == 0 || model_.Cursor().Offset() == root->Length()))
        return true;
    return root->IsPositionHere(model_.Cursor());
}

bool MthEditor::IsSecondFontCurrent() {
    if (model_.SelectionShown() && Root() != nullptr) {
        const GuiFont* font = nullptr;
        if (!Root()->FontInRange(model_.Selection(), font)) return true;
    }
    return CurrentFont() == GuiGetFont(kMthAltFontId);
}

void MthEditor::SetSelectionFont(const GuiFont* font) {
    if (Root() == nullptr || !model_.SelectionShown()) return;
    InvertSelection(0);
    MthRange range = model_.Selection();
    model_.Tree() = Root()->SetFontOverRange(&range, font);
    model_.Selection() = range;
    model_.CollapseToMovingEnd();
    model_.SetSelectionShown(false);
    Refresh();
    PlaceCursor(model_.Cursor());
    Draw();
}

void MthEditor::ToggleSecondFont() {
    if (!CanTakeFont()) {
        ClearFontToggle();
        return;
    }
    const bool second = CurrentFont() == GuiGetFont(kMthAltFontId);
    if (model_.SelectionShown()) {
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
