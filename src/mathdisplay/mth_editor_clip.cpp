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

// The clip object's text as a run in the editor's mode and font.
RefHandle TextRunOfClip(const OsClipData& clip, int mode, const GuiFont* font) {
    MbString text;
    clip.GetText(text);
    MthTextBox* run = MthTextBox::FromStringStyled(text, mode);
    if (run == nullptr) return RefHandle();
    run->SetFont(font);
    run->Layout(0);
    return RefHandle(run);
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

}  // namespace

// ---- converting clip objects ----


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
        out = TextRunOfClip(*clip, DisplayMode(), CurrentFont());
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
        out = TextRunOfClip(*clip, DisplayMode(), CurrentFont());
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


void MthEditor::Copy() {
    std::unique_ptr<OsClipData> clip = SelectionClip(model_);
    if (clip) SetTheClipboard(std::move(clip));
}

void MthEditor::CopySelectionInto(std::unique_ptr<OsClipData>& slot) {
    slot = SelectionClip(model_);
}

void MthEditor::Cut() {
    if (IsReadOnly() || !model_.SelectionShown() || Root() == nullptr) return;
    SaveUndo();
    Copy();
    InvalidateRoot();
    RemoveSelection();
    ResetToolAfterEdit();
    LayoutRoot();
    Refresh();
    if (model_.CaretShown()) PlaceCursor(model_.Cursor());
    Draw();
}

bool MthEditor::PasteOutside(const RefHandle& box) {
    const MthEditorSnapshot before = undo_.Top();
    pasteUndone_ = false;
    if (PasteBox(box) == 0) return false;
    if (!pasteUndone_) return true;
    undo_.Reset(before);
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
    model_.SetCaretShown(false);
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
    } else if (model_.CaretShown()) {
        InvalidateRoot();
        std::unique_ptr<OsClipData> dragged;
        RefHandle box;
        if (FetchDragged(dragged) && ConvertClipboard(dragged.get(), box)) {
            if (CanInsert(box) == 0 || !AcceptsOutside(box)) {
                LayoutRoot();
            } else {
                GuiSetFocus(this);
                const MthEditorSnapshot before = undo_.Top();
                SaveUndo();
                if (model_.SelectionShown()) InvertSelection(0);
                model_.SetSelectionShown(false);
                if (OwnsCaret()) GuiGetCaret()->Hide();
                PasteDetached(box, nullptr);
                model_.SetCaretShown(true);
                FinishPaste();
                if (pasteUndone_) undo_.Reset(before);
            }
        }
    }
    SetPendingTool(new MthEditTool());
}

// ---- the tools' drag events ----

}  // namespace tl
