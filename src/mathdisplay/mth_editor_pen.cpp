#include "mathdisplay/mth_editor_pen.h"

#include "gui/gui_caret.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

namespace {

using namespace MthEditorCode;

constexpr uint8_t kScrollRunning = MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight;

}  // namespace

bool MthEditorPen::Scrolling() const {
    return (scroll_ & kScrollRunning) != 0;
}

bool MthEditorPen::HoldsPen() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm != nullptr && pm->TopModal() == &editor_;
}

void MthEditorPen::TakePen() {
    if (!HoldsPen()) GuiPushModal(&editor_);
}

void MthEditorPen::ReleasePen() {
    if (HoldsPen()) GuiPopModal(&editor_);
}

void MthEditorPen::SetCursorFromPoint(GuiPoint point) {
    MthBox* root = model_.Root();
    if (root == nullptr) return;
    const MthCursorPos pos = root->PositionAt(point);
    if (model_.CaretShown() && pos == model_.Cursor()) return;
    MthEditorCaret& caret = editor_.Caret();
    if (caret.OwnsCaret()) GuiGetCaret()->Hide();
    model_.Cursor() = pos;
    if (model_.SelectionShown() && model_.Selection().ContainsPoint(point)) {
        model_.SetCaretShown(false);
        return;
    }
    caret.RecomputeCaretLine();
    caret.ShowCaret();
    model_.SetCaretShown(true);
    editor_.Notices().NotifyCursor(1);
    // The window directly under the application hears of the tap a little
    // later (timer 1011).
    GuiObject* top = &editor_;
    const GuiObject* manager = GuiGetPresentationManager();
    while (top->Parent() != nullptr && top->Parent() != manager) top = top->Parent();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue != nullptr && top != &editor_ && top->Parent() == manager)
        queue->SetTimer(top, kTapTimer, MthEditor::kScrollTicks, 4);
}

void MthEditorPen::ExtendSelectionToPoint(GuiPoint point) {
    if (!model_.CaretShown() || model_.Root() == nullptr) return;
    const MthCursorPos pos = model_.Root()->PositionAt(point);
    MthEditorCaret& caret = editor_.Caret();
    if (model_.SelectionShown()) {
        if (model_.SpanOf(pos, model_.Cursor()) == model_.Selection()) {
            model_.Anchor() = pos;
            return;
        }
        caret.InvertSelection(0);
        caret.SetAnchor(pos);
        return;
    }
    if (caret.OwnsCaret()) GuiGetCaret()->Hide();
    caret.SetAnchor(pos);
}

void MthEditorPen::AutoScrollOnDrag(GuiPoint screenPoint, bool dragSelect) {
    GuiObject* owner = editor_.Parent();
    if (owner == nullptr || !HoldsPen()) return;
    const GuiRect& oc = owner->Client();
    const GuiRect& client = editor_.Client();
    const GuiRect visible = GuiRect::Intersection(oc, owner->Visible());
    const int top = dragSelect ? oc.top - 5 : visible.top;
    const int bottom = dragSelect ? oc.bottom + 5 : visible.bottom;
    if (screenPoint.y < top || screenPoint.y > bottom) {
        // The window under the pen takes the drag over (to scroll, say).
        ReleasePen();
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            GuiMessage m;
            m.type = GuiMsg::kPenMove;
            m.SetWord0(screenPoint.Packed());
            queue->Push(m);
        }
        return;
    }
    if (visible.right - visible.left >= client.right - client.left) return;
    if (screenPoint.x < visible.left && client.left < oc.left) {
        StartAutoScroll(608, dragSelect);
        return;
    }
    if (screenPoint.x > visible.right && client.right > oc.right) {
        StartAutoScroll(609, dragSelect);
        return;
    }
    StopAutoScroll();
}

void MthEditorPen::StartAutoScroll(uint16_t direction, bool dragSelect) {
    if (!(scroll_ & kScrollRunning)) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue())
            queue->SetTimer(&editor_, MthEditor::kScrollTimer, MthEditor::kScrollTicks,
                            MthEditor::kScrollTicks);
        editor_.Notices().PostToOwner(direction == 608 ? MthEditorMsg::kScrollLeft
                                                       : MthEditorMsg::kScrollRight);
    }
    scroll_ = direction == 608 ? MthEditorFlag1::kScrollLeft : MthEditorFlag1::kScrollRight;
    if (dragSelect) scroll_ |= MthEditorFlag1::kScrollSelects;
}

void MthEditorPen::StopAutoScroll() {
    if (!(scroll_ & kScrollRunning)) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->KillTimer(&editor_, MthEditor::kScrollTimer);
    editor_.Notices().PostToOwner(MthEditorMsg::kScrollStopped);
    scroll_ &= uint8_t(~kScrollRunning);
}

void MthEditorPen::AutoScrollStep() {
    GuiObject* owner = editor_.Parent();
    if (owner == nullptr || !(scroll_ & kScrollRunning)) return;
    const GuiRect& oc = owner->Client();
    const GuiRect& client = editor_.Client();
    const int x =
        (scroll_ & MthEditorFlag1::kScrollLeft) ? oc.left - kScrollReach : oc.right + kScrollReach;
    const GuiPoint target{GuiClamp16(x - client.left),
                          GuiClamp16((oc.top + oc.bottom) / 2 - client.top)};
    if (scroll_ & MthEditorFlag1::kScrollSelects) {
        ExtendSelectionToPoint(target);
        editor_.Notices().NotifySelection(1);
    } else {
        SetCursorFromPoint(target);
        editor_.Notices().NotifyCursor(1);
    }
}

}  // namespace tl
