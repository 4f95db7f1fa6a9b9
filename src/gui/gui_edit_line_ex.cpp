#include "gui/gui_edit_line_ex.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/line_text.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kFirstArrowKey = GuiEditKeys::Key::kUp;
constexpr uint16_t kLastArrowKey = GuiEditKeys::Key::kRight;

GuiMessageQueue* Queue() {
    return GuiGetMessageQueue();
}

}  // namespace

GuiEditLineEx::GuiEditLineEx(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                             int maxLength)
    : GuiEditLine(frame, text, id, style, maxLength, true) {}

GuiEditLineEx::GuiEditLineEx(int x, int y, const char* text, uint16_t id, uint16_t style,
                             int maxLength)
    : GuiEditLine(x, y, text, id, style, maxLength, true) {}

GuiEditLineEx::~GuiEditLineEx() {
    StopEdge();
}

// ---- geometry of the shown part ----

int GuiEditLineEx::OffsetAtX(int x) {
    ComputeLastShown(firstShown_);
    if (x <= client_.left) return firstShown_;
    int left = client_.left;
    for (int i = firstShown_; i < lastShown_;) {
        const int next = NextBoundary(i);
        const int right = left + WidthOf(i, next);
        if (x < right) return (right - x < x - left) ? next : i;
        left = right;
        i = next;
    }
    return lastShown_;
}

GuiPoint GuiEditLineEx::PointOfOffset(int offset) {
    ComputeLastShown(firstShown_);
    const int at = std::clamp<int>(offset, firstShown_, lastShown_);
    GuiPoint p;
    p.SetSaturated(client_.left + 1 + WidthOf(firstShown_, at), client_.top);
    return p;
}

void GuiEditLineEx::ShowOffset(int offset) {
    const int n = TextBytes();
    const int lastStart = n ? PrevBoundary(n) : 0;
    offset = CharStartAt(std::clamp(offset, 0, lastStart));
    ComputeLastShown(firstShown_);
    const int lastShownStart = lastShown_ > firstShown_ ? PrevBoundary(lastShown_) : firstShown_;
    if (offset < firstShown_) {
        firstShown_ = int16_t(offset);
    } else if (offset >= lastShownStart) {
        // The character at the offset becomes the last one shown.
        firstShown_ = int16_t(FirstShownFor(NextBoundary(offset)));
    }
    ComputeLastShown(firstShown_);
}

// ---- the text ----

void GuiEditLineEx::TextString(MbString& out) const {
    out = MbString(TextBytes() ? text_ : "");
}

void GuiEditLineEx::SelectedText(MbString& out) const {
    const int n = TextBytes();
    if (selStart_ < 0 || selEnd_ > n || selStart_ >= selEnd_) {
        out = MbString();
        return;
    }
    out = MbString(std::string(text_ + selStart_, size_t(selEnd_ - selStart_)).c_str());
}

void GuiEditLineEx::InsertTextAt(const char* text, int offset, bool move) {
    if (!Editable()) return;
    std::string t(TextBytes() ? text_ : "", size_t(TextBytes()));
    offset = CharStartAt(std::clamp(offset, 0, int(t.size())));
    int first = firstShown_;
    if (move && (flags_ & GuiEditFlag::kSelectionShown) && selStart_ >= 0 && selStart_ < selEnd_ &&
        selEnd_ <= int(t.size())) {
        const int start = selStart_, end = selEnd_, length = end - start;
        t.erase(size_t(start), size_t(length));
        auto adjust = [&](int at) { return at >= end ? at - length : at > start ? start : at; };
        offset = adjust(offset);
        first = adjust(first);
    }
    SetCaretFlag(true);
    flags_ &= uint16_t(
        ~(GuiEditFlag::kSelectionShown | GuiEditFlag::kSelectAll | GuiEditFlag::kPenSelecting));
    selStart_ = selEnd_ = -1;

    std::string line = text ? text : "";
    const size_t firstLine = size_t(GuiFirstLineLength(line.c_str()));
    if (firstLine != line.size()) {
        line.resize(firstLine);
        GuiTabsToSpaces(line.data());
    }
    t.insert(size_t(offset), line);
    firstShown_ = int16_t(first);
    StoreEdited(t);
    // The maximum may have cut the end.
    cursor_ = int16_t(CharStartAt(std::min(offset + int(line.size()), TextBytes())));
    ShowOffset(cursor_);
    UpdateCursorPoint();
}

void GuiEditLineEx::Refresh() {
    HideCaret();
    if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(client_);
    Draw();
}

void GuiEditLineEx::DropText(const char* text, int penX, bool move) {
    TextString(previous_);
    if (!HasFocus()) {
        GuiSetFocus(this);
        if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(frame_);
        Draw();
    }
    OsSetInputHandlerToApp();
    InsertTextAt(text, OffsetAtX(penX), move);
    if (!HasFocus()) SetCaretFlag(false);
    Refresh();
}

bool GuiEditLineEx::FetchDraggedText(MbString& out) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    const std::unique_ptr<OsClipData> slot =
        GuiRequestDraggedClip(pm ? pm->StrokeOwner() : nullptr, this);
    const auto* clip = dynamic_cast<const OsClipText*>(slot.get());
    if (!clip) return false;
    out = clip->Text();
    return true;
}

void GuiEditLineEx::AnswerDraggedText(const GuiMessage& message) {
    if (dragState_ != kDragging || !GuiIsPointerOwner(this)) return;
    auto* slot = GuiDraggedClipSlot(message);
    if (!slot) return;
    MbString selected;
    SelectedText(selected);
    *slot = OsClipText::OsClipTextFromString(selected);
}

void GuiEditLineEx::ClickAt(uint32_t penPoint) {
    GuiSetFocus(this);
    GuiMessage m;
    m.target = this;
    m.SetWord0(penPoint);
    m.type = GuiMsg::kPenDown;
    GuiEditLine::Message(m);
    m.type = GuiMsg::kPenUp;
    GuiEditLine::Message(m);
}

// ---- the drop mark ----

void GuiEditLineEx::ShowDropMarkAt(GuiPoint point) {
    GuiCaret* caret = GuiGetCaret();
    GuiCaretShape record;
    record.height = lineHeight_;
    caret->Attach(this, GuiCaretKind::kBlock, record);
    caret->Enable(true);
    caret->Show(point, 0, -1);
    dropPoint_ = point;
    dropShown_ = 1;
}

void GuiEditLineEx::ShowDropMark(int penX) {
    const GuiPoint point = PointOfOffset(OffsetAtX(penX));
    if (dropShown_ && point == dropPoint_) return;
    ShowDropMarkAt(point);
}

void GuiEditLineEx::HideDropMark() {
    if (!dropShown_) return;
    dropShown_ = 0;
    // The caret may have gone to another field meanwhile.
    if (!OwnsCaret()) return;
    GuiCaret* caret = GuiGetCaret();
    caret->Hide();
    caret->Enable((flags_ & GuiEditFlag::kCaretWanted) != 0);
}

bool GuiEditLineEx::PenInSelection(int x) {
    if (!(flags_ & GuiEditFlag::kSelectionShown) || selStart_ < 0 || selStart_ >= selEnd_)
        return false;
    return x >= PointOfOffset(selStart_).x && x <= PointOfOffset(selEnd_).x;
}

// ---- undo ----

void GuiEditLineEx::SwapWithPrevious() {
    MbString shown;
    TextString(shown);
    StoreEdited(previous_.Text());
    previous_ = shown;
    RefitShown();
    if (!HasFocus()) SetCaretFlag(false);
    Refresh();
}

// ---- edge scrolling ----

int GuiEditLineEx::ZoneOf(int x) const {
    if (x <= client_.left + 2) return kLeftEdge;
    if (x < client_.right - 2) return kNoEdge;
    return kRightEdge;
}

void GuiEditLineEx::StopEdge() {
    if (edgeZone_ != kNoEdge) {
        if (GuiMessageQueue* q = Queue()) q->KillTimer(this, kEdgeTimer);
    }
    edgeZone_ = kNoEdge;
}

void GuiEditLineEx::TrackEdge(int x) {
    const int zone = ZoneOf(x);
    if (zone == edgeZone_) return;
    StopEdge();
    edgeZone_ = zone;
    if (zone == kNoEdge) return;
    EdgeStep();
    if (GuiMessageQueue* q = Queue())
        q->SetTimer(this, kEdgeTimer, kEdgeFirstTicks, kEdgePeriodTicks);
}

void GuiEditLineEx::EdgeStep() {
    if (edgeZone_ == kNoEdge) return;
    const int n = TextBytes();
    const int width = client_.Width();
    const int old = firstShown_;
    ComputeLastShown(firstShown_);
    if (edgeZone_ == kLeftEdge) {
        const int span = width / 4 - 1;
        while (firstShown_ > 0 && WidthOf(firstShown_, old) < span)
            firstShown_ = int16_t(PrevBoundary(firstShown_));
    } else {
        // Until what was shown ends within three quarters of the width.
        const int oldLast = lastShown_;
        const int limit = client_.left + (3 * width) / 4;
        while (lastShown_ < n && client_.left + 1 + WidthOf(firstShown_, oldLast) > limit) {
            firstShown_ = int16_t(NextBoundary(firstShown_));
            ComputeLastShown(firstShown_);
        }
    }
    ComputeLastShown(firstShown_);
    if (firstShown_ == old) return;
    cursor_ = int16_t(edgeZone_ == kRightEdge ? firstShown_ : lastShown_);
    UpdateCursorPoint();
    const bool markShown = dropShown_ != 0;
    const GuiPoint mark = dropPoint_;
    HideDropMark();
    if (!HasFocus()) SetCaretFlag(false);
    HideCaret();
    if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(frame_);
    Draw();
    if (markShown) ShowDropMarkAt(mark);
}

// ---- messages ----

void GuiEditLineEx::Resize(const GuiRect& frame) {
    HideDropMark();
    GuiEditLine::Resize(frame);
}

void GuiEditLineEx::PenMoved(const GuiMessage& message) {
    const int x = GuiPackedX(message.Point());
    if (dragState_ == kPressedInSelection) {
        if (!PenInSelection(x)) {
            dragState_ = kDragging;
            GuiSetPointerOwner(this);
        }
    } else if (!HasFocus()) {
        // A drag from another field passing over this one.
        TrackEdge(x);
        ShowDropMark(x);
    } else if (dragState_ == kDragging) {
        if (PenInSelection(x)) {
            HideDropMark();
            dragState_ = kPressedInSelection;
        } else {
            TrackEdge(x);
            ShowDropMark(x);
        }
    }
}

void GuiEditLineEx::PenDown(GuiMessage& message) {
    HideDropMark();
    if (PenInSelection(GuiPackedX(message.Point()))) {
        dragState_ = kPressedInSelection;
        return;
    }
    dragState_ = kNoDrag;
    GuiEditLine::Message(message);
}

void GuiEditLineEx::PenUp(GuiMessage& message) {
    StopEdge();
    HideDropMark();
    const uint32_t point = message.Point();
    const int x = GuiPackedX(point);
    if (!HasFocus()) {
        MbString dragged;
        if (FetchDraggedText(dragged)) DropText(dragged.Text(), x, false);
        dragState_ = kNoDrag;
        GuiPopModal(this);
    } else if (dragState_ == kPressedInSelection ||
               (dragState_ == kDragging && PenInSelection(x))) {
        dragState_ = kNoDrag;
        GuiPopModal(this);
        ClickAt(point);
    } else if (dragState_ == kDragging) {
        dragState_ = kNoDrag;
        MbString selected;
        SelectedText(selected);
        DropText(selected.Text(), x, true);
        GuiPopModal(this);
    } else {
        GuiEditLine::Message(message);
    }
}

uint16_t GuiEditLineEx::Edited(GuiMessage& message) {
    HideDropMark();
    MbString kept;
    TextString(kept);
    const bool arrow = message.type == GuiMsg::kKey && message.data >= kFirstArrowKey &&
                       message.data <= kLastArrowKey;
    const uint16_t answer = GuiEditLine::Message(message);
    if (!arrow) {
        previous_ = kept;
        OsSetInputHandlerToApp();
    }
    return answer;
}

uint16_t GuiEditLineEx::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kPenMove:
            if (dragState_ == kNoDrag && HasFocus()) return GuiEditLine::Message(message);
            PenMoved(message);
            return 0;
        case GuiMsg::kPenDown:
            PenDown(message);
            return 0;
        case GuiMsg::kPenUp:
            PenUp(message);
            return 0;
        case GuiMsg::kLoseFocus:
            StopEdge();
            HideDropMark();
            dragState_ = kNoDrag;
            return GuiEditLine::Message(message);
        case GuiMsg::kPointerLeave:
            if (dragState_ == kPressedInSelection) {
                dragState_ = kDragging;
                GuiSetPointerOwner(this);
            }
            StopEdge();
            HideDropMark();
            return GuiEditLine::Message(message);
        case GuiMsg::kTimer:
            if (message.data == kEdgeTimer) EdgeStep();
            return GuiEditLine::Message(message);
        case GuiMsg::kKey:
        case GuiMsg::kCut:
        case GuiMsg::kPaste:
            return Edited(message);
        case GuiMsg::kDraggedClip:
            AnswerDraggedText(message);
            return 0;
        default:
            return GuiEditLine::Message(message);
    }
}

}  // namespace tl
