#include "mathdisplay/mth_dialog_view.h"

#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_scroll_view.h"

namespace tl {

MthDialogView::MthDialogView(const MthDialogViewRecord& record)
    : GuiWindow(record.frame, record.style) {
    type_ = kMthScrollViewType;
    SetScrollMode(GuiScrollMode::kAuto);
    const GuiRect at(client_.left, client_.top, GuiClamp16(client_.left + 100),
                     GuiClamp16(client_.top + 100));
    editor_ = new MthEditor(at, true, record.id, record.readOnly, record.wrapMode,
                            kMthFieldBoxLimit, kMthFieldTextLimit);
    Add(editor_, false);
    UpdateScrollBars();
}

void MthDialogView::UpdateScrollBars() {
    CheckScrollBars();
}

void MthDialogView::ShowInClient(const GuiRect& rect) {
    if (client_.ContainsRect(rect)) return;
    // The window's scrolling takes far edges as the first pixel past the span.
    ScrollRectIntoView(
        GuiRect(rect.left, rect.top, GuiClamp16(rect.right + 1), GuiClamp16(rect.bottom + 1)), 3);
    UpdateScrollBars();
}

uint16_t MthDialogView::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kPenMove:
        case GuiMsg::kPenUp:
            return editor_->Message(message);
        case GuiMsg::kPenDown:
            GuiSetFocus(editor_);
            return editor_->Message(message);
        case GuiMsg::kGainFocus: {
            const uint16_t answer = GuiWindow::Message(message);
            GuiPresentationManager* pm = GuiGetPresentationManager();
            if (pm != nullptr && pm->KeyOwner() == this) GuiSetFocus(editor_);
            return answer;
        }
        case MthEditorMsg::kResized:
            Resize(frame_);
            UpdateScrollBars();
            if (IsShown()) Draw();
            return 0;
        case MthEditorMsg::kCursorMoved:
            if (editor_->CaretShown()) ShowInClient(editor_->Caret().CursorRect());
            if (IsShown()) Draw();
            return 0;
        case MthEditorMsg::kSelectionChanged: {
            const GuiPoint p = GuiPoint::FromPacked(message.Word0());
            ShowInClient(GuiRect(p.x, p.y, p.x, p.y));
            if (IsShown()) Draw();
            return 0;
        }
        default:
            return GuiWindow::Message(message);
    }
}

}  // namespace tl
