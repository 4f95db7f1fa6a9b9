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

void MthEditTool::PenDown(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->TakePen();
    e->StopAutoScroll();
    if (penDown && e->SelectionShown()) e->SetPendingTool(new MthSelectTool());
    if (e->SelectionShown() && e->Selection().ContainsPoint(p)) {
        // A press inside the selection starts a drag of a copy of it.
        auto* drag = new MthDragTool();
        drag->dragging = 1;
        e->SetPendingTool(drag);
        e->ClearCaretShown();
        GuiSetPointerOwner(e);
        return;
    }
    e->SetCursorAtPoint(p);
    penDown = 1;
}

void MthEditTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    const GuiPoint p{event.X(), event.Y()};
    e->AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, true);
    if (e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)) return;
    e->ExtendSelectionToPoint(p);
    if (e->SelectionShown()) e->NotifySelection(0);
}

void MthEditTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    e->ExtendSelectionToPoint(GuiPoint{event.X(), event.Y()});
    if (e->SelectionShown()) {
        e->NotifySelection(0);
        e->SetPendingTool(new MthSelectTool());
    } else if (e->Flags1() & MthEditorFlag1::kReadOnly) {
        e->SelectAll();
    }
    penDown = 0;
    e->StopAutoScroll();
    e->ReleasePen();
}

bool MthEditor::IsFocusedEditor() const {
    GuiToolRef tool;
    PeekTool(tool);
    return tool && tool->Kind() != MthDropTool::kKind;
}

MthEditorViewState MthEditorViewState::Capture(MthEditor& e) {
    MthEditorViewState state;
    state.editor = e.IsFocusedEditor() ? &e : nullptr;
    if (MthBox* root = e.Root()) {
        state.cursorIndex = root->IndexOfBox(e.cursor_.Box());
        state.anchorIndex = root->IndexOfBox(e.anchor_.Box());
    }
    state.cursorOffset = int16_t(e.cursor_.Offset());
    state.anchorOffset = int16_t(e.anchor_.Offset());
    state.selectionShown = e.selectionShown_;
    state.fontToggle = uint8_t(e.flags2_ & MthEditorFlag2::kFontToggleMask);
    return state;
}

void MthEditorViewState::Apply() const {
    MthEditor* e = editor;
    if (e == nullptr || !e->IsFocusedEditor() || e->Root() == nullptr) return;
    MthBox* root = e->Root();
    auto place = [root](int index, int offset) {
        MthBox* box = index >= 0 ? root->BoxAtIndex(index) : nullptr;
        if (box == nullptr) box = root;
        return MthCursorPos(box, std::clamp(offset, 0, box->Length()));
    };
    const MthCursorPos cursor = place(cursorIndex, cursorOffset);
    e->PlaceCursor(cursor);
    e->NotifyCursor(0);
    if (selectionShown) {
        const MthCursorPos anchor = place(anchorIndex, anchorOffset);
        if (!(anchor == cursor) && root->Length() != 0) e->SetAnchor(anchor);
    }
    e->flags2_ = uint8_t((e->flags2_ & ~MthEditorFlag2::kFontToggleMask) | fontToggle);
    e->Draw();
}

MthEditorMemento::MthEditorMemento(const MthEditorViewState& state)
    : state_(state), watch_(std::make_unique<GuiWatch>(state.editor)) {}

void MthEditorMemento::Restore() {
    // An editor deleted while the loop ran is left alone.
    if (!*watch_) return;
    state_.Apply();
}

std::unique_ptr<GuiEditState> MthEditorMemento::Clone() const {
    MthEditorViewState state = state_;
    state.editor = static_cast<MthEditor*>(watch_->Get());
    return std::make_unique<MthEditorMemento>(state);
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
    if (caretShown_ && pos == cursor_) return;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    cursor_ = pos;
    if (selectionShown_ && selection_.ContainsPoint(point)) {
        caretShown_ = 0;
        return;
    }
    RecomputeCaretLine();
    ShowCaret();
    caretShown_ = 1;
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
    if (!caretShown_ || Root() == nullptr) return;
    const MthCursorPos pos = Root()->PositionAt(point);
    if (selectionShown_) {
        MthRange range;
        const bool anchorFirst = ShowsBefore(pos, cursor_);
        Root()->SpanRange(anchorFirst ? pos : cursor_, anchorFirst ? cursor_ : pos, range);
        if (range == selection_) {
            anchor_ = pos;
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
