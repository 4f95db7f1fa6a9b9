// The math editor's clipboard and drag and drop: cut, copy and paste through
// the application's clipboard, and copies of the selection dragged from one
// editor into another (or to another place of the same one).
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
#include "mathdisplay/mth_text_box.h"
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

}  // namespace

// ---- converting clip objects ----

RefHandle MthEditor::TextRunOfClip(const OsClipData& clip) {
    MbString text;
    clip.GetText(text);
    MthTextBox* run = MthTextBox::FromStringStyled(text, DisplayMode());
    if (run == nullptr) return RefHandle();
    run->SetFont(CurrentFont());
    run->Layout(0);
    return RefHandle(run);
}

bool MthEditor::ConvertClipboard(const OsClipData* clip, RefHandle& out) {
    if (clip == nullptr) return false;
    if ((flags2_ & MthEditorFlag2::kWrap) && (GetStyle() & 256) &&
        (clip->IsKind(OsClipKind::kExprWithLineBreak) ||
         clip->IsKind(OsClipKind::kTextWithLineBreak)))
        return false;
    if (clip->IsKind(OsClipKind::kExpr)) {
        clip->GetExpr(out);
        return MthBoxOf(out) != nullptr;
    }
    if (clip->IsKind(OsClipKind::kText)) {
        out = TextRunOfClip(*clip);
        return MthBoxOf(out) != nullptr;
    }
    return false;
}

bool MthEditor::ConvertClipboardPlain(const OsClipData* clip, RefHandle& out) {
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
        out = TextRunOfClip(*clip);
        return MthBoxOf(out) != nullptr;
    }
    return false;
}

bool MthEditor::AcceptsOutside(const RefHandle& box) {
    // Data from outside the editor must be a sound tree within the limits
    // before anything changes.
    return MthCheckTree(box) == 1 && FitsLimits(box, false);
}

// ---- cut, copy, paste ----

std::unique_ptr<OsClipData> MthEditor::SelectionClip() const {
    if (!selectionShown_ || selection_.Box() == nullptr) return nullptr;
    const RefHandle content = selection_.CopyContent();
    if (!content.IsSet()) return nullptr;
    // The clip object holds a private copy, never boxes of this tree.
    RefHandle copy;
    content.DetachedCopy(copy);
    return std::make_unique<OsClipExpr>(copy);
}

void MthEditor::Copy() {
    std::unique_ptr<OsClipData> clip = SelectionClip();
    if (clip) SetTheClipboard(std::move(clip));
}

void MthEditor::CopySelectionInto(std::unique_ptr<OsClipData>& slot) {
    slot = SelectionClip();
}

void MthEditor::Cut() {
    if (IsReadOnly() || !selectionShown_ || Root() == nullptr) return;
    SaveUndo();
    Copy();
    InvalidateRoot();
    RemoveSelection();
    ResetToolAfterEdit();
    LayoutRoot();
    Refresh();
    if (caretShown_) PlaceCursor(cursor_);
    Draw();
}

bool MthEditor::PasteOutside(const RefHandle& box) {
    const MthEditorSnapshot before = snapshot_;
    pasteUndone_ = false;
    if (PasteBox(box) == 0) return false;
    if (!pasteUndone_) return true;
    snapshot_ = before;
    return false;
}

bool MthEditor::Paste() {
    if (IsReadOnly() || Root() == nullptr) return false;
    RefHandle box;
    if (!ConvertClipboard(TheClipboard(), box) || !AcceptsOutside(box)) return false;
    return PasteOutside(box);
}

// ---- drag and drop ----

void MthEditor::ClearCaretShown() {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    caretShown_ = 0;
}

bool MthEditor::FetchDragged(std::unique_ptr<OsClipData>& slot) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    slot = GuiRequestDraggedClip(pm != nullptr ? pm->StrokeOwner() : nullptr, this);
    return slot != nullptr;
}

void MthEditor::DropAt(GuiPoint point) {
    SetCursorFromPoint(point);
    if (IsReadOnly()) {
        HideCursor();
    } else if (caretShown_) {
        InvalidateRoot();
        std::unique_ptr<OsClipData> dragged;
        RefHandle box;
        if (FetchDragged(dragged) && ConvertClipboard(dragged.get(), box)) {
            if (CanInsert(box) == 0 || !AcceptsOutside(box)) {
                LayoutRoot();
            } else {
                GuiSetFocus(this);
                const MthEditorSnapshot before = snapshot_;
                SaveUndo();
                if (selectionShown_) InvertSelection(0);
                selectionShown_ = 0;
                if (OwnsCaret()) GuiGetCaret()->Hide();
                PasteDetached(box, nullptr);
                caretShown_ = 1;
                FinishPaste();
                if (pasteUndone_) snapshot_ = before;
            }
        }
    }
    SetPendingTool(new MthEditTool());
}

// ---- the tools' drag events ----

void MthEditTool::DragOver(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown || !e->IsFocusedEditor() || e->HoldsPen()) return;
    e->TakePen();
}

void MthEditTool::DragEnd(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    e->PostToOwnerAt(MthEditorMsg::kPenPassedOn, GuiPoint{GuiClamp16(event.X() + e->Client().left),
                                                          GuiClamp16(event.Y() + e->Client().top)});
}

void MthDragTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, false);
    if (e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)) return;
    e->SetCursorFromPoint(p);
}

void MthDragTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->StopAutoScroll();
    e->ReleasePen();
    if (e->SelectionShown() && e->Selection().ContainsPoint(p)) {
        // Released where it started: no drop, the cursor goes under the pen.
        e->HideCursor();
        e->SetCursorAtPoint(p);
        e->SetPendingTool(new MthEditTool());
        return;
    }
    e->DropAt(p);
}

void MthDragTool::TakeDragged(std::unique_ptr<OsClipData>& slot) {
    if (MthEditor* e = Editor()) e->CopySelectionInto(slot);
}

void MthDropTool::DragOver(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    std::unique_ptr<OsClipData> offered;
    if (!e->FetchDragged(offered)) return;
    // The pen comes here until the drop; the focus follows at the drop, so
    // that this tool stays current while the drag goes on.
    e->TakePen();
    e->StopAutoScroll();
    dragging = 1;
}

void MthDropTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !dragging) return;
    const GuiPoint p{event.X(), event.Y()};
    e->AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, false);
    if (e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)) return;
    e->SetCursorFromPoint(p);
}

void MthDropTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !dragging) return;
    dragging = 0;
    e->StopAutoScroll();
    e->ReleasePen();
    e->DropAt(GuiPoint{event.X(), event.Y()});
}

void MthDropTool::DragEnd(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    e->HideCaret();
    e->StopAutoScroll();
    e->ReleasePen();
    dragging = 0;
}

}  // namespace tl
