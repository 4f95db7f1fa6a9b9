#include "mathdisplay/mth_editor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

namespace {

using namespace MthEditorCode;

}  // namespace

bool MthEditor::IsFocusedEditor() const {
    GuiToolRef tool;
    PeekTool(tool);
    return tool && tool->Kind() != MthDropTool::kKind;
}

bool MthEditor::HoldsPen() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm != nullptr && pm->TopModal() == this;
}

void MthEditor::TakePen() {
    if (!HoldsPen()) GuiPushModal(this);
}

void MthEditor::ReleasePen() {
    if (HoldsPen()) GuiPopModal(this);
}

void MthEditor::SetCursorFromPoint(GuiPoint point) {
    if (Root() == nullptr) return;
    const MthCursorPos pos = Root()->PositionAt(point);
    if (model_.CaretShown() && pos == model_.Cursor()) return;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    model_.Cursor() = pos;
    if (model_.SelectionShown() && model_.Selection().ContainsPoint(point)) {
        model_.SetCaretShown(false);
        return;
    }
    RecomputeCaretLine();
    ShowCaret();
    model_.SetCaretShown(true);
    NotifyCursor(1);
    // The window directly under the application hears of the tap a little
    // later (timer 1011).
    GuiObject* top = this;
    const GuiObject* manager = GuiGetPresentationManager();
    while (top->Parent() != nullptr && top->Parent() != manager) top = top->Parent();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue != nullptr && top != this && top->Parent() == manager)
        queue->SetTimer(top, kTapTimer, kScrollTicks, 4);
}

void MthEditor::ExtendSelectionToPoint(GuiPoint point) {
    if (!model_.CaretShown() || Root() == nullptr) return;
    const MthCursorPos pos = Root()->PositionAt(point);
    if (model_.SelectionShown()) {
        if (model_.SpanOf(pos, model_.Cursor()) == model_.Selection()) {
            model_.Anchor() = pos;
            return;
        }
        InvertSelection(0);
        SetAnchor(pos);
        return;
    }
    if (OwnsCaret()) GuiGetCaret()->Hide();
    SetAnchor(pos);
}

void MthEditor::AutoScrollOnDrag(GuiPoint screenPoint, bool dragSelect) {
    GuiObject* owner = Parent();
    if (owner == nullptr || !HoldsPen()) return;
    const GuiRect& oc = owner->Client();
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
    if (visible.right - visible.left >= client_.right - client_.left) return;
    if (screenPoint.x < visible.left && client_.left < oc.left) {
        StartAutoScroll(608, dragSelect);
        return;
    }
    if (screenPoint.x > visible.right && client_.right > oc.right) {
        StartAutoScroll(609, dragSelect);
        return;
    }
    StopAutoScroll();
}

void MthEditor::StartAutoScroll(uint16_t direction, bool dragSelect) {
    const uint8_t running = MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight;
    if (!(flags1_ & running)) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue())
            queue->SetTimer(this, kScrollTimer, kScrollTicks, kScrollTicks);
        PostToOwner(direction == 608 ? MthEditorMsg::kScrollLeft : MthEditorMsg::kScrollRight);
    }
    flags1_ &= uint8_t(~(running | MthEditorFlag1::kScrollSelects));
    flags1_ |= direction == 608 ? MthEditorFlag1::kScrollLeft : MthEditorFlag1::kScrollRight;
    if (dragSelect) flags1_ |= MthEditorFlag1::kScrollSelects;
}

void MthEditor::StopAutoScroll() {
    const uint8_t running = MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight;
    if (!(flags1_ & running)) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kScrollTimer);
    PostToOwner(MthEditorMsg::kScrollStopped);
    flags1_ &= uint8_t(~running);
}

void MthEditor::AutoScrollStep() {
    GuiObject* owner = Parent();
    if (owner == nullptr ||
        !(flags1_ & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)))
        return;
    const GuiRect& oc = owner->Client();
    const int x =
        (flags1_ & MthEditorFlag1::kScrollLeft) ? oc.left - kScrollReach : oc.right + kScrollReach;
    const GuiPoint target{GuiClamp16(x - client_.left),
                          GuiClamp16((oc.top + oc.bottom) / 2 - client_.top)};
    if (flags1_ & MthEditorFlag1::kScrollSelects) {
        ExtendSelectionToPoint(target);
        NotifySelection(1);
    } else {
        SetCursorFromPoint(target);
        NotifyCursor(1);
    }
}

}  // namespace tl
