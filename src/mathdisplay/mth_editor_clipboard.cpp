// The math editor's clipboard and drag and drop: cut, copy and paste through
// the application's clipboard, and copies of the selection dragged from one
// editor into another (or to another place of the same one).
#include "mathdisplay/mth_editor_clipboard.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/os_clip_expr.h"
#include "os/os_application.h"

namespace tl {

namespace {

// Only rows and plain text runs: what a plain text row can take as a tree.
class RowsAndRunsOnly : public MthVisitor {
public:
    int Test(MthBox* box) override {
        const int kind = box->Kind();
        if (kind != MthKind::kRow && kind != MthKind::kWrapRow && kind != MthKind::kText)
            other = true;
        return 0;
    }
    bool other = false;
};

OsClipData* TheClipboard() {
    if (OsApplication* app = OsCurrentApplication()) return app->GetClipboard();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm != nullptr ? pm->GetClipboard() : nullptr;
}

void SetTheClipboard(std::unique_ptr<OsClipData> clip) {
    if (OsApplication* app = OsCurrentApplication()) {
        app->SetClipboard(std::move(clip));
        return;
    }
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        pm->SetClipboard(std::move(clip), true);
}

// A clip object of the shown selection; none without one.
std::unique_ptr<OsClipData> SelectionClip(const MthCursorModel& model) {
    if (!model.SelectionShown() || model.Selection().Box() == nullptr) return nullptr;
    const RefHandle content = model.Selection().CopyContent();
    if (!content.IsSet()) return nullptr;
    // The clip object holds a private copy, never boxes of this tree.
    RefHandle copy;
    content.DetachedCopy(copy);
    return std::make_unique<OsClipExpr>(copy);
}

class ReformatAllRuns : public MthVisitor {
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

// ---- converting clip objects ----

RefHandle MthTextRunOfClip(const OsClipData& clip, int mode, const GuiFont* font) {
    MbString text;
    clip.GetText(text);
    MthTextBox* run = MthTextBox::FromStringStyled(text, mode);
    if (run == nullptr) return RefHandle();
    run->SetFont(font);
    run->Layout(0);
    return RefHandle(run);
}

bool MthEditorClipboard::ConvertClipboardPlain(const OsClipData* clip, RefHandle& out) {
    if (clip == nullptr) return false;
    if (clip->IsKind(OsClipKind::kExpr)) {
        RefHandle tree;
        clip->GetExpr(tree);
        if (MthBox* box = MthBoxOf(tree)) {
            RowsAndRunsOnly check;
            check.Visit(box);
            if (!check.other) {
                // The clip object keeps its own tree.
                tree.Replace();
                MthCursorPos scratch(tree, 0);
                out = MthBoxOf(tree)->JoinLines(scratch);
                return MthBoxOf(out) != nullptr;
            }
        }
    }
    if (clip->IsKind(OsClipKind::kText)) {
        out = MthTextRunOfClip(*clip, editor_.DisplayMode(), editor_.Fonts().CurrentFont());
        return MthBoxOf(out) != nullptr;
    }
    return false;
}

bool MthEditorClipboard::AcceptsOutside(const RefHandle& box) {
    // Data from outside the editor must be a sound tree within the limits
    // before anything changes.
    return MthCheckTree(box) == 1 && editor_.History().FitsLimits(box, false);
}

// ---- cut, copy, paste ----

void MthEditorClipboard::Copy() {
    std::unique_ptr<OsClipData> clip = SelectionClip(model_);
    if (clip) SetTheClipboard(std::move(clip));
}

void MthEditorClipboard::CopySelectionInto(std::unique_ptr<OsClipData>& slot) {
    slot = SelectionClip(model_);
}

void MthEditorClipboard::Cut() {
    if (editor_.IsReadOnly() || !model_.SelectionShown() || model_.Root() == nullptr) return;
    editor_.History().SaveUndo();
    Copy();
    editor_.Layout().InvalidateRoot();
    editor_.Editing().RemoveSelection();
    editor_.Editing().ResetToolAfterEdit();
    editor_.Layout().LayoutRoot();
    editor_.Layout().Refresh();
    if (model_.CaretShown()) editor_.Caret().PlaceCursor(model_.Cursor());
    editor_.Draw();
}

bool MthEditorClipboard::PasteOutside(const RefHandle& box) {
    const MthEditorSnapshot before = editor_.History().Stack().Top();
    pasteUndone_ = false;
    if (PasteBox(box) == 0) return false;
    if (!pasteUndone_) return true;
    editor_.History().Stack().Reset(before);
    return false;
}

bool MthEditorClipboard::Paste() {
    if (editor_.IsReadOnly() || model_.Root() == nullptr) return false;
    RefHandle box;
    if (!editor_.ConvertClipboard(TheClipboard(), box) || !AcceptsOutside(box)) return false;
    return PasteOutside(box);
}

// ---- drag and drop ----

bool MthEditorClipboard::FetchDragged(std::unique_ptr<OsClipData>& slot) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    slot = GuiRequestDraggedClip(pm != nullptr ? pm->StrokeOwner() : nullptr, &editor_);
    return slot != nullptr;
}

void MthEditorClipboard::DropAt(GuiPoint point) {
    editor_.Pen().SetCursorFromPoint(point);
    if (editor_.IsReadOnly()) {
        editor_.Caret().HideCursor();
    } else if (model_.CaretShown()) {
        editor_.Layout().InvalidateRoot();
        std::unique_ptr<OsClipData> dragged;
        RefHandle box;
        if (FetchDragged(dragged) && editor_.ConvertClipboard(dragged.get(), box)) {
            if (CanInsert(box) == 0 || !AcceptsOutside(box)) {
                editor_.Layout().LayoutRoot();
            } else {
                GuiSetFocus(&editor_);
                const MthEditorSnapshot before = editor_.History().Stack().Top();
                editor_.History().SaveUndo();
                if (model_.SelectionShown()) editor_.Caret().InvertSelection(0);
                model_.SetSelectionShown(false);
                if (editor_.Caret().OwnsCaret()) GuiGetCaret()->Hide();
                PasteDetached(box, nullptr);
                model_.SetCaretShown(true);
                FinishPaste();
                if (pasteUndone_) editor_.History().Stack().Reset(before);
            }
        }
    }
    editor_.SetPendingTool(new MthEditTool());
}

// ---- inserting pasted and dropped trees, and grids ----

void MthEditorClipboard::InsertBoxAtCursor(const RefHandle& box) {
    if (model_.Root() == nullptr || !box.IsSet()) return;
    {
        ReformatAllRuns reformat;
        reformat.Visit(model_.Root());
        MthCursorPos nowhere;
        model_.Tree() = model_.Root()->InsertBox(nowhere, RefHandle());
    }
    RefHandle tree = box;
    editor_.Layout().PrepareTree(tree);
    if (!(editor_.Flags2() & MthEditorFlag2::kWrap) ||
        !model_.Root()->CanTakeLinesAt(model_.Cursor())) {
        tree.Replace();
        MthCursorPos scratch(tree, 0);
        tree = MthBoxOf(tree)->JoinLines(scratch);
    }
    MthBox* inserted = MthBoxOf(tree);
    if (inserted->ContainsGrid() && model_.Root()->IsInGrid(model_.Cursor().Box())) {
        MthGridBox* source = inserted->AsGrid();
        const MthGridCell found = model_.Root()->FindGridCell(model_.Cursor().Box());
        if (source != nullptr && found.grid != nullptr && found.row >= 0)
            PasteGrid(found.grid, *source, found.row, found.column);
    } else {
        MthCursorPos at = model_.Cursor();
        model_.Tree() = model_.Root()->InsertBox(at, tree);
        model_.Cursor() = at;
        model_.Anchor() = at;
    }
    editor_.Fonts().NormalizeFonts(model_.Tree());
}

void MthEditorClipboard::PasteGrid(MthGridBox* target, MthGridBox& source, int row, int column) {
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
            const bool held = old != nullptr && (old == model_.Cursor().Box() ||
                                                 old->ContainsBox(model_.Cursor().Box()));
            target->SetCell(r, c, cell);
            if (held) {
                MthBox* now = MthBoxOf(cell);
                model_.Cursor() =
                    MthCursorPos(now, std::min(model_.Cursor().Offset(), now->Length()));
                model_.Anchor() = model_.Cursor();
            }
        }
    }
}

int MthEditorClipboard::CanInsert(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    if (b == nullptr || model_.Root() == nullptr) return 0;
    if (b->ContainsGrid() && model_.Cursor().Box() != nullptr &&
        model_.Root()->IsInGrid(model_.Cursor().Box())) {
        if (b->AsGrid() == nullptr) return 0;
        return model_.Root()->FindGridCell(model_.Cursor().Box()).row >= 0 ? 1 : 0;
    }
    return b->Kind() == MthKind::kGridSlice ? 1 : 2;
}

void MthEditorClipboard::PasteDetached(RefHandle box, MthGridBox* target) {
    box.Replace();
    MthBox* b = MthBoxOf(box);
    if (b->AsGrid() != nullptr && b->Kind() != MthKind::kSimulEq &&
        b->Kind() != MthKind::kPiecewise)
        PasteGrid(target, *b->AsGrid(), 0, 0);
    else
        InsertBoxAtCursor(box);
}

void MthEditorClipboard::FinishPaste() {
    // The display mode goes first, so that the size check's layout is the
    // one that stands and the tree is measured once.
    editor_.Layout().Relayout(model_.Tree());
    pasteUndone_ = editor_.History().UndoIfOverLimits() || editor_.History().UndoIfTooLarge(true);
    if (pasteUndone_) return;
    // Refresh keeps the caret line; the caret is shown by the draw. Showing it
    // before would blit the invalidated area as it still is, and the draw
    // after would have nothing left to blit.
    editor_.Layout().Refresh(true);
    editor_.Notices().NotifyCursor(0);
    editor_.Draw();
}

int MthEditorClipboard::PasteBox(const RefHandle& box) {
    if (!box.IsSet() || model_.Root() == nullptr || editor_.IsReadOnly()) return 0;
    editor_.Layout().InvalidateRoot();
    editor_.History().SaveUndo();
    MthGridBox* target = nullptr;
    RefHandle kept;
    if (model_.SelectionShown() && model_.Selection().Box() != nullptr) {
        kept = model_.Selection().CopyContent();
        MthBox* content = MthBoxOf(kept);
        if (content == nullptr || content->AsGrid() == nullptr ||
            IsWholeStructure(content->Kind())) {
            editor_.Editing().RemoveSelection();
            editor_.Editing().ResetToolAfterEdit();
        } else {
            // A block of cells: the paste goes into them.
            target = content->AsGrid();
            editor_.Caret().InvertSelection(0);
            model_.SetSelectionShown(false);
            model_.Cursor() = MthCursorPos(target->CellAt(0, 0), 0);
            model_.SetCaretShown(true);
        }
    }
    if (!model_.CaretShown() || model_.Cursor().Box() == nullptr) return 0;
    if (editor_.Caret().OwnsCaret()) GuiGetCaret()->Hide();
    PasteDetached(box, target);
    FinishPaste();
    return 1;
}

}  // namespace tl
