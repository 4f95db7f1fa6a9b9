#include "mathdisplay/mth_scroll_view.h"

#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

namespace {

constexpr uint16_t kDroppedStatus = 33280;

void Invalidate(const GuiRect& r) {
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(r);
}

}  // namespace

GuiRect MthScrollViewFrame(const MthScrollViewRecord& record) {
    GuiRect frame(record.topLeft.x, record.topLeft.y, record.bottomRight.x, record.bottomRight.y);
    if (frame.right < frame.left + 2) frame.right = GuiClamp16(frame.left + 2);
    if (frame.bottom < frame.top + 2) frame.bottom = GuiClamp16(frame.top + 2);
    return frame;
}

MthScrollView::MthScrollView(const MthScrollViewRecord& record) : MthScrollView(record, true) {}

MthScrollView::MthScrollView(const MthScrollViewRecord& record, bool makeEditor)
    : GuiScrollContainer(MthScrollViewFrame(record), record.style) {
    type_ = kMthScrollViewType;
    RemoveStatus(kDroppedStatus);
    if (!makeEditor) return;
    const GuiRect at(client_.left, client_.top, GuiClamp16(client_.left + 100),
                     GuiClamp16(client_.top + 100));
    editor_ = new MthEditor(at, true, record.id, record.readOnly, record.wrapMode, record.boxLimit,
                            record.textLimit);
    AddChild(editor_, true);
}

// The editor is a child and goes with the tree.
MthScrollView::~MthScrollView() = default;

bool MthScrollView::WrapMode() const {
    MthEditor* editor = GetEditor();
    return editor != nullptr && (editor->Flags2() & MthEditorFlag2::kWrap) != 0;
}

void MthScrollView::Redraw() {
    if (IsShown()) Draw();
}

void MthScrollView::Resize(const GuiRect& frame) {
    GuiScrollContainer::Resize(frame);
    if (WrapMode()) GetEditor()->Layout().SetWrapWidth(ClientWidth());
}

bool MthScrollView::TakeFocus(GuiMessage& message) {
    GuiScrollContainer::HandleMessage(message);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    MthEditor* editor = GetEditor();
    if (pm == nullptr || editor == nullptr) return false;
    const GuiWatch self(this);
    if (pm->KeyOwner() == this) GuiSetFocus(editor);
    GuiRunModalLoop(GuiGetMessageQueue());
    // What the loop delivered may have deleted this view (a notebook read at
    // its start replaces the rows), and the editor that now has the focus may
    // sit where this view's freed editor was: only a view still alive asks.
    if (!self) return false;
    pm = GuiGetPresentationManager();
    return pm != nullptr && pm->KeyOwner() == GetEditor();
}

uint16_t MthScrollView::HandleMessage(GuiMessage& message) {
    MthEditor* editor = GetEditor();
    switch (message.type) {
        case GuiMsg::kPenDown:
            if (editor == nullptr) return 0;
            GuiSetFocus(editor);
            return editor->Message(message);
        case GuiMsg::kPenMove:
        case GuiMsg::kPenUp:
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
            return editor != nullptr ? editor->Message(message) : 0;
        case GuiMsg::kGainFocus:
            if (TakeFocus(message) && ShowCaret(false) && IsShown()) {
                InvalidateClient();
                Redraw();
            }
            return 0;
        case MthEditorMsg::kResized:
            if (editor != nullptr && parent_ != nullptr && parent_->IsShown()) {
                Invalidate(editor->Frame());
                Redraw();
            }
            return 0;
        case MthEditorMsg::kCursorMoved:
            if (ShowCaret(message.data != 0) && IsShown()) {
                InvalidateClient();
                Redraw();
            }
            return GuiScrollContainer::HandleMessage(message);
        case MthEditorMsg::kSelectionChanged:
            if (message.data > 0 && !client_.Contains(message.Word0()) &&
                ShowPoint(GuiPoint::FromPacked(message.Word0()), message.data != 0))
                Redraw();
            return 0;
        default:
            return GuiScrollContainer::HandleMessage(message);
    }
}

bool MthScrollView::ShowRect(const GuiRect& rect, bool edge) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr || client_.ContainsRect(rect)) return false;
    GuiCenterInRect(this, editor, rect, edge);
    return true;
}

bool MthScrollView::ShowPoint(GuiPoint point, bool edge) {
    return ShowRect(GuiRect(point.x, point.y, point.x, point.y), edge);
}

bool MthScrollView::ShowCaret(bool edge) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr || !editor->CaretShown()) return false;
    return ShowRect(editor->Caret().CursorRect(), edge);
}

void MthScrollView::SetEditor(MthEditor* editor) {
    if (editor_ == editor) return;
    if (editor_ != nullptr) {
        Remove(editor_, false);
        delete editor_;
    }
    editor_ = editor;
    if (editor_ != nullptr) AddChild(editor_, true);
}

void MthScrollView::CopyStateFrom(MthEditor& other) {
    CopyViewState(other, true);
}

void MthScrollView::CopyViewState(const MthEditor& other, bool withTree) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr || editor == &other) return;
    if (editor->HasContent() && other.HasContent()) {
        if (withTree) {
            MthEditorSnapshot snapshot;
            other.History().SaveState(snapshot);
            if (snapshot.IsValid()) editor->History().RestoreState(snapshot, true, true);
        } else {
            editor->History().TakeToolOf(other);
        }
    }
    const bool otherWraps = (other.Flags2() & MthEditorFlag2::kWrap) != 0;
    if (otherWraps) editor->Layout().SetWrapWidth(other.Layout().WrapWidth());
    editor->Layout().LayoutRoot();
    editor->Resize(other.Frame());
    editor->SetReadOnly((other.Flags1() & MthEditorFlag1::kReadOnly) != 0);
    if (WrapMode()) editor->Layout().SetWrapWidth(ClientWidth());
}

bool MthScrollView::SetExpression(const RefHandle& box, bool raise) {
    MthEditor* editor = GetEditor();
    if (!box.IsSet() || editor == nullptr) return false;
    return editor->SetExpression(box, raise);
}

}  // namespace tl
