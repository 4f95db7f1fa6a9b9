#include "mathdisplay/mth_edit_box.h"

#include <algorithm>

#include "gui/gui_container.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"

namespace tl {

namespace {

// Asked of the free-memory query before a line is parsed.
constexpr int32_t kParseRoom = 51200;

void Invalidate(const GuiRect& r) {
    if (GuiScreen* s = GuiGetScreen()) s->Invalidate(r);
}

}  // namespace

// ---- arrows ----

MthArrowButton::MthArrowButton(const GuiRect& frame, bool left)
    : GuiPictureButton(frame, nullptr, left ? kLeftId : kRightId, kStyle) {
    SetPicture(left ? &MthLeftArrowPicture() : &MthRightArrowPicture());
    status_ |= GuiStatus::kNonClient;
    status_ &= uint16_t(~GuiStatus::kCanFocus);
}

void MthArrowButton::Repaint() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void MthArrowButton::Release() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kRepeatTimer);
    GuiPopModal(this);
    if (pressed_) {
        pressed_ = 0;
        Repaint();
    }
}

uint16_t MthArrowButton::Message(GuiMessage& message) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    switch (message.type) {
        case GuiMsg::kPenDown:
        case GuiMsg::kPenDown2:
            pressed_ = 1;
            Repaint();
            // The pen up comes back here wherever it is lifted.
            GuiPushModal(this);
            SignalIfEnabled(8);
            if (queue != nullptr) queue->SetTimer(this, kRepeatTimer, kFirstRepeat, kRepeatTicks);
            return 0;
        case GuiMsg::kPenMove:
            if (!pressed_ && frame_.Contains(message.Point())) {
                pressed_ = 1;
                Repaint();
                if (queue != nullptr)
                    queue->SetTimer(this, kRepeatTimer, kRepeatTicks, kRepeatTicks);
            }
            return 0;
        case GuiMsg::kTimer:
            if (pressed_ && message.data == kRepeatTimer) SignalIfEnabled(8);
            return 0;
        case GuiMsg::kPenUp:
        case GuiMsg::kPenUp2:
        case GuiMsg::kPointerLeave:
            Release();
            return 0;
        case GuiMsg::kHide:
            if (queue != nullptr) queue->KillTimer(this, kRepeatTimer);
            return GuiPictureButton::Message(message);
        default:
            return GuiPictureButton::Message(message);
    }
}

void MthArrowButton::DrawSelf(GuiScreen& screen) {
    // Either the pen or the editor's auto-scroll makes it look pressed.
    const uint16_t saved = style_;
    if (pressed_ || pressedLook_) style_ |= GuiButtonStyle::kPressed;
    GuiPictureButton::DrawSelf(screen);
    style_ = saved;
}

void MthArrowButton::SetPressedLook(bool on) {
    pressedLook_ = on ? 1 : 0;
    if (!pressed_) Repaint();
}

// ---- the edit box ----

MthEditBox::MthEditBox(GuiPoint topLeft, GuiPoint bottomRight, int alignment, uint16_t id,
                       uint16_t style, bool readOnly, int wrapMode, int boxLimit, int textLimit)
    : MthScrollView(MthScrollViewRecord{topLeft, bottomRight, id, style, readOnly, wrapMode,
                                        boxLimit, textLimit}) {
    flags_ = uint8_t((alignment & 3) << kAlignShift);
    visibleLeft_ = scrollOrigin_ = frame_.left;
    visibleRight_ = frame_.right;
    lastRight_ = editor_->Frame().right;
    FollowEditor();
    UpdateArrows();
}

void MthEditBox::SetAlignment(int alignment) {
    flags_ = uint8_t((flags_ & ~kAlignMask) | ((alignment & 3) << kAlignShift));
}

void MthEditBox::InitClient() {
    MthScrollView::InitClient();
    if (leftArrow_ != nullptr) client_.left = GuiClamp16(leftArrow_->Frame().right + kArrowGap);
    if (rightArrow_ != nullptr) client_.right = GuiClamp16(rightArrow_->Frame().left - kArrowGap);
}

void MthEditBox::ReapplyFrame() {
    InitClient();
    if (IsShown()) {
        visible_ = ComputeVisible();
        ClipChildren();
        Invalidate(frame_);
    }
}

void MthEditBox::PlaceArrows() {
    // The arrows span the height of the client area the frame gives.
    const GuiRect& f = frame_;
    const int inset = (style_ & GuiBorder::kMask) == GuiBorder::kThin    ? 1
                      : (style_ & GuiBorder::kMask) == GuiBorder::kThick ? 5
                                                                         : 0;
    const int16_t top = GuiClamp16(f.top + inset), bottom = GuiClamp16(f.bottom - inset);
    if (leftArrow_ != nullptr)
        leftArrow_->Resize(
            GuiRect(visibleLeft_, top, GuiClamp16(visibleLeft_ + kArrowWidth), bottom));
    if (rightArrow_ != nullptr)
        rightArrow_->Resize(
            GuiRect(GuiClamp16(visibleRight_ - kArrowWidth), top, visibleRight_, bottom));
}

void MthEditBox::ShowArrow(bool left, bool show) {
    MthArrowButton*& arrow = left ? leftArrow_ : rightArrow_;
    if (show == (arrow != nullptr)) return;
    if (!show) {
        MthArrowButton* gone = arrow;
        arrow = nullptr;
        Remove(gone, false);
        delete gone;
        return;
    }
    arrow = new MthArrowButton(GuiRect(), left);
    PlaceArrows();
    AddChild(arrow, false);
}

void MthEditBox::ShiftEditor(int dx) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr || dx == 0) return;
    Invalidate(editor->Frame());
    GuiRect moved = editor->Frame();
    moved.Shift(dx, 0);
    editor->Resize(moved);
    Invalidate(editor->Frame());
}

void MthEditBox::PostResized(bool purgeQueued) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    MthEditor* editor = GetEditor();
    if (queue == nullptr || parent_ == nullptr) return;
    // One pending notice per editor is enough for the owner's relayout.
    if (purgeQueued)
        queue->PurgeMatching([editor](const GuiMessage& m) {
            return m.type == MthEditorMsg::kResized && m.source == editor;
        });
    GuiMessage m;
    m.type = MthEditorMsg::kResized;
    m.target = parent_;
    m.source = editor;
    queue->Push(m);
}

bool MthEditBox::FollowHeight(bool purgeQueued) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return false;
    const GuiRect& e = editor->Frame();
    if (e.top == client_.top && e.bottom == client_.bottom) return false;
    if (e.top != client_.top) {
        GuiRect moved = e;
        moved.Shift(0, client_.top - e.top);
        editor->Resize(moved);
    }
    const GuiRect old = frame_;
    const int insets = (client_.top - frame_.top) + (frame_.bottom - client_.bottom);
    const int height = editor->Frame().bottom - editor->Frame().top;
    const GuiRect next(old.left, old.top, old.right, GuiClamp16(old.top + insets + height));
    Invalidate(old);
    GuiScrollContainer::Resize(next);
    PlaceArrows();
    if (IsShown()) {
        InvalidateClient();
        Redraw();
    }
    PostResized(purgeQueued);
    return true;
}

void MthEditBox::FollowEditor() {
    const GuiRect old = frame_;
    bool changed = FollowHeight(true);
    changed = KeepInView(true) || changed;
    if (changed && IsShown()) {
        Invalidate(old);
        Invalidate(frame_);
        Redraw();
    }
}

void MthEditBox::FollowParent() {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    FollowHeight(false);
    const GuiRect& e = editor->Frame();
    if (e.right < client_.right && e.left < client_.left)
        ShiftEditor(std::min(client_.right - e.right, client_.left - e.left));
    Redraw();
}

bool MthEditBox::KeepInView(bool updateArrows) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return false;
    const GuiRect before = editor->Frame();
    const int alignment = Alignment();
    auto e = [editor]() -> const GuiRect& { return editor->Frame(); };
    const GuiRect& c = client_;
    if (alignment == MthAlign::kRight && e().right - e().left < c.right - c.left &&
        e().right != lastRight_)
        ShiftEditor(lastRight_ - e().right);
    if (e().right < c.right && e().left < c.left)
        ShiftEditor(std::min(c.right - e().right, c.left - e().left));
    if (alignment == MthAlign::kLeft && e().left > visibleLeft_)
        ShiftEditor(visibleLeft_ - e().left);
    if (alignment == MthAlign::kRight) {
        if (e().left > c.left && e().right > c.right)
            ShiftEditor(-std::min(e().left - c.left, e().right - c.right));
        if (e().right < visibleRight_) ShiftEditor(visibleRight_ - e().right);
        lastRight_ = e().right;
    }
    if (updateArrows) UpdateArrows();
    return e() != before;
}

void MthEditBox::UpdateArrows() {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    const bool wantLeft = editor->Frame().left < visibleLeft_;
    const bool wantRight = visibleRight_ < editor->Frame().right;
    if (WrapMode()) editor->Layout().SetWrapWidth(ClientWidth());
    const bool changed =
        wantLeft != (leftArrow_ != nullptr) || wantRight != (rightArrow_ != nullptr);
    if (!changed) return;
    ShowArrow(true, wantLeft);
    ShowArrow(false, wantRight);
    ReapplyFrame();
    KeepInView(false);
    Redraw();
}

void MthEditBox::Resize(const GuiRect& frame) {
    const GuiRect old = frame_;
    visibleLeft_ = frame.left;
    visibleRight_ = frame.right;
    GuiScrollContainer::Resize(frame);
    PlaceArrows();
    ReapplyFrame();
    if (WrapMode()) GetEditor()->Layout().SetWrapWidth(ClientWidth());
    if (old.left != frame.left || old.right != frame.right) {
        KeepInView(true);
    } else if (old.top != frame.top || old.bottom != frame.bottom) {
        if (leftArrow_ != nullptr && leftArrow_->IsShown()) leftArrow_->Draw();
        if (rightArrow_ != nullptr && rightArrow_->IsShown()) rightArrow_->Draw();
    }
}

void MthEditBox::ScrollLeft() {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    const int16_t x = GuiClamp16(visibleLeft_ - 1);
    GuiCenterInRect(this, editor, GuiRect(x, client_.top, x, client_.top), false);
    UpdateArrows();
    InvalidateClient();
    Redraw();
}

void MthEditBox::ScrollRight() {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    const int16_t x = GuiClamp16(visibleRight_ + 1);
    GuiCenterInRect(this, editor, GuiRect(x, client_.top, x, client_.top), false);
    UpdateArrows();
    InvalidateClient();
    Redraw();
}

void MthEditBox::ShiftBy(int dx) {
    ShiftEditor(dx);
    scrollOrigin_ = GuiClamp16(scrollOrigin_ + dx);
    FollowEditor();
    UpdateArrows();
    Redraw();
}

void MthEditBox::ShiftByParentOffset() {
    if (MthEditor* editor = GetEditor()) ShiftBy(client_.left - editor->Frame().left);
}

void MthEditBox::CopyStateFrom(MthEditor& other) {
    MthScrollView::CopyStateFrom(other);
    UpdateArrows();
}

uint16_t MthEditBox::HandleMessage(GuiMessage& message) {
    MthEditor* editor = GetEditor();
    switch (message.type) {
        case GuiMsg::kGainFocus:
            if (TakeFocus(message) && ShowCaret(false) && IsShown()) {
                UpdateArrows();
                Redraw();
            }
            return 0;
        case MthEditorMsg::kResized:
            FollowEditor();
            // An editor that got smaller invalidated the columns it left;
            // only the box paints them (drawing keeps to the invalid area).
            Redraw();
            return 0;
        case MthEditorMsg::kCursorMoved:
            if (editor != nullptr && editor->CaretShown() &&
                !client_.ContainsRect(editor->Caret().CursorRect())) {
                GuiCenterInRect(this, editor, editor->Caret().CursorRect(), message.data != 0);
                UpdateArrows();
                Redraw();
            }
            return GuiScrollContainer::HandleMessage(message);
        case MthEditorMsg::kSelectionChanged:
            if (message.data > 0 && !client_.Contains(message.Word0()) &&
                ShowPoint(GuiPoint::FromPacked(message.Word0()), message.data != 0)) {
                UpdateArrows();
                Redraw();
            }
            return 0;
        case MthEditorMsg::kScrollStopped:
        case MthEditorMsg::kScrollLeft:
        case MthEditorMsg::kScrollRight:
            if (leftArrow_ != nullptr)
                leftArrow_->SetPressedLook(message.type == MthEditorMsg::kScrollLeft);
            if (rightArrow_ != nullptr)
                rightArrow_->SetPressedLook(message.type == MthEditorMsg::kScrollRight);
            return 0;
        case MthEditBoxMsg::kLeftArrow:
            ScrollLeft();
            return 0;
        case MthEditBoxMsg::kRightArrow:
            ScrollRight();
            return 0;
        default:
            return MthScrollView::HandleMessage(message);
    }
}

bool MthEditBox::SetLinearText(const MbString& text, bool raise, bool reportErrors) {
    if (text.ByteLength() == 0) return false;
    if (!GuiIsNonNegative(kParseRoom)) return false;
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    if (!lineToBox) return false;
    const RefHandle tree = lineToBox(text, 1, reportErrors ? 1 : 0, 1, nullptr, nullptr);
    if (!tree.IsSet()) return false;
    return MthScrollView::SetExpression(tree, raise);
}

bool MthEditBox::SetLinearTextSlot(const MbString& text, bool raise, bool reportErrors) {
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return false;
    if (text.ByteLength() == 0) return editor->SetText(text, raise);
    if (SetLinearText(text, raise, reportErrors)) return true;
    return editor->SetText(text, raise);
}

}  // namespace tl
