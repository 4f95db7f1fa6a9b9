// The edit line's messages: keys, the pen, focus, the clipboard commands, and
// its drawing.
#include <algorithm>
#include <cstdlib>

#include "base/mb_char.h"
#include "gui/gui_caret.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_edit_line_state.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

namespace Key = GuiEditKeys::Key;
namespace Signal = GuiEditKeys::Signal;

constexpr uint16_t kClearMessage = GuiMsg::kKeypadCommand;

}  // namespace

bool GuiEditLine::OnModalStack() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm && pm->TopModal() == this;
}

// ---- keys ----

bool GuiEditLine::ShiftedKey(uint16_t code) {
    if (code != Key::kLeft && code != Key::kRight) return false;
    const int n = TextBytes();
    const bool left = code == Key::kLeft;
    if (left ? cursor_ > 0 : cursor_ < n) {
        if (!(flags_ & GuiEditFlag::kSelectionShown) || selStart_ < 0) anchor_ = cursor_;
        HideCaret();
        if (left)
            StepLeft();
        else
            StepRight();
        selStart_ = std::min(anchor_, cursor_);
        selEnd_ = std::max(anchor_, cursor_);
        if (selStart_ < selEnd_) {
            flags_ |= GuiEditFlag::kSelectionShown;
            SetCaretFlag(false);
        } else {
            DropSelection();
            SetCaretFlag(true);
        }
        flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
        Redraw();
        SignalIfEnabled(Signal::kSelected);
    }
    return true;
}

int GuiEditLine::KeyPressed(uint16_t code) {
    const int n = TextBytes();
    if (flags_ & GuiEditFlag::kSelectionShown) {
        if (GuiIsPrintableChar(code)) {
            flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
            ReplaceSelection(code);
            flags_ |= GuiEditFlag::kTouched;
            return 1;
        }
        switch (code) {
            case Key::kBackspace:
            case Key::kDelete:
                flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
                DeleteSelection();
                flags_ |= GuiEditFlag::kTouched;
                return 1;
            case Key::kEnter:
            case Key::kUp:
            case Key::kDown:
                break;
            case Key::kHome:
            case Key::kLeft:
            case Key::kEnd:
            case Key::kRight:
                DropSelection();
                flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
                SetCaretFlag(true);
                code = (code == Key::kHome || code == Key::kLeft) ? Key::kHome : Key::kEnd;
                break;
            default:
                return 0;
        }
    } else {
        HideCaret();
    }

    int handled = 1;
    if (GuiIsPrintableChar(code)) {
        if (maxLength_ >= 0 && n && IsFull(text_)) {
            handled = 0;
        } else {
            std::string t(text_ ? text_ : "", size_t(n));
            std::string ch;
            if (GuiIsDoubleByteChar(code)) ch.push_back(char(code >> 8));
            ch.push_back(char(code & 0xFF));
            t.insert(size_t(std::clamp<int>(cursor_, 0, n)), ch);
            StoreEdited(t);
            StepRight();
        }
    } else {
        switch (code) {
            case Key::kBackspace:
                if (n && cursor_ > 0) {
                    const int end = cursor_;
                    StepLeft();
                    std::string t(text_, size_t(n));
                    t.erase(size_t(cursor_), size_t(end - cursor_));
                    StoreEdited(t);
                    RefitShown();
                }
                break;
            case Key::kEnter:
                SignalIfEnabled(Signal::kEnter);
                break;
            case Key::kDelete:
                if (cursor_ < n) {
                    std::string t(text_, size_t(n));
                    t.erase(size_t(cursor_), size_t(NextBoundary(cursor_) - cursor_));
                    StoreEdited(t);
                    RefitShown();
                }
                break;
            case Key::kHome:
                if (cursor_ != 0) {
                    cursor_ = firstShown_ = 0;
                    ComputeLastShown(0);
                    UpdateCursorPoint();
                }
                break;
            case Key::kEnd:
                cursor_ = int16_t(n);
                RefitShown();
                break;
            case Key::kUp:
                SignalIfEnabled(Signal::kUp);
                break;
            case Key::kDown:
                SignalIfEnabled(Signal::kDown);
                break;
            case Key::kLeft:
                StepLeft();
                break;
            case Key::kRight:
                StepRight();
                break;
            default:
                handled = 0;
                break;
        }
    }
    if (handled) {
        flags_ |= GuiEditFlag::kTouched;
        if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(frame_);
    }
    return handled;
}

void GuiEditLine::KeyMessage(GuiMessage& message) {
    const uint16_t code = message.data;
    if ((message.Word0() & 3) && ShiftedKey(code)) return;
    if (Editable() && !(flags_ & GuiEditFlag::kPenSelecting)) {
        if (KeyPressed(code)) {
            Draw();
            const bool quiet = code == Key::kEnter || code == Key::kHome || code == Key::kEnd ||
                               (code >= Key::kUp && code <= Key::kRight);
            if (!quiet) SignalIfEnabled(Signal::kChanged);
            return;
        }
        Draw();
    }
    if (code == Key::kEnter &&
        (flags_ & (GuiEditFlag::kCaretWanted | GuiEditFlag::kSelectAll))) {
        SignalIfEnabled(Signal::kLeft);
        flags_ &= uint16_t(~GuiEditFlag::kTouched);
        if (TextBytes()) {
            SelectWhole();
            flags_ |= GuiEditFlag::kSelectAll;
            SetCaretFlag(false);
        }
        HideCaret();
        Redraw();
        SignalIfEnabled(Signal::kEnter);
    } else if (code == Key::kEscape) {
        HideCaret();
        if (undo_) {
            // A copy: the undo buffer goes when the field loses the focus.
            StoreEdited(undo_.get());
            firstShown_ = cursor_ = 0;
            SelectWhole();
            flags_ |= GuiEditFlag::kSelectAll;
            SetCaretFlag(false);
            ComputeLastShown(0);
            UpdateCursorPoint();
        } else {
            SetText(nullptr);
            DropSelection();
            SetCaretFlag(true);
        }
        Redraw();
    } else {
        GuiObject::Message(message);
    }
}

// ---- the pen ----

void GuiEditLine::PenDown(const GuiMessage& message) {
    if ((flags_ & GuiEditFlag::kSelectAll) && !touch_) return;
    const int x = GuiPackedX(message.Point());
    GuiPushModal(this);
    lastPenX_ = int16_t(x);
    firstDragStep_ = 1;
    SetCursorFromX(x);
    anchor_ = selStart_ = selEnd_ = cursor_;
    flags_ &= uint16_t(~(GuiEditFlag::kCaretWanted | GuiEditFlag::kSelectionShown |
                         GuiEditFlag::kPenSelecting));
    flags_ |= TextBytes() ? GuiEditFlag::kPenSelecting : GuiEditFlag::kCaretWanted;
    SetCaretFlag((flags_ & GuiEditFlag::kCaretWanted) != 0);
    HideCaret();
    Redraw();
}

void GuiEditLine::PenMove(const GuiMessage& message) {
    GuiScreen* screen = GuiGetScreen();
    if (!OnModalStack() || !(flags_ & GuiEditFlag::kPenSelecting) || !screen) return;
    const int x = GuiPackedX(message.Point());
    const int width = screen->Width();
    if (x < 0 || x > width) return;
    const bool nearEdge = x < 2 || x > width - 3;
    if (!firstDragStep_ && !nearEdge && std::abs(x - lastPenX_) < 2) return;
    firstDragStep_ = 0;
    lastPenX_ = int16_t(x);
    const int old = cursor_;
    SetCursorFromX(x);
    if (cursor_ == old || cursor_ == anchor_) return;
    selStart_ = std::min(anchor_, cursor_);
    selEnd_ = std::max(anchor_, cursor_);
    flags_ |= GuiEditFlag::kSelectionShown;
    SetCaretFlag(false);
    DrawWithSelection();
}

void GuiEditLine::PenUp() {
    if (flags_ & GuiEditFlag::kSelectAll) {
        flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
        if (touch_) {
            touch_ = 0;
            flags_ &= uint16_t(~GuiEditFlag::kPenSelecting);
            SetCaretFlag(true);
            DropSelection();
            Redraw();
            GuiPopModal(this);
        }
        return;
    }
    if (!OnModalStack()) return;
    if (flags_ & GuiEditFlag::kPenSelecting) {
        flags_ &= uint16_t(~GuiEditFlag::kPenSelecting);
        if (selStart_ >= selEnd_) {
            SetCaretFlag(true);
            DropSelection();
            Redraw();
        } else {
            SetCaretFlag(false);
            flags_ |= GuiEditFlag::kSelectionShown;
            Redraw();
            SignalIfEnabled(Signal::kSelected);
        }
    }
    GuiPopModal(this);
}

// ---- focus ----

void GuiEditLine::GainFocus(bool takeUndo) {
    firstShown_ = cursor_ = 0;
    if (TextBytes()) {
        SelectWhole();
        if (takeUndo) TakeUndoCopy();
        flags_ |= GuiEditFlag::kSelectAll;
        SetCaretFlag(false);
        flags_ &= uint16_t(~GuiEditFlag::kTouched);
    } else {
        DropSelection();
        SetCaretFlag(true);
    }
    ComputeLastShown(0);
    UpdateCursorPoint();
    AttachCaret();
    Redraw();
}

// ---- messages ----

uint16_t GuiEditLine::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kHide: {
            const uint16_t answer = GuiObject::Message(message);
            HideCaret();
            EndEdit();
            return answer;
        }
        case GuiMsg::kModalStart2:
            EndEdit();
            return 0;
        case GuiMsg::kPenMove:
            PenMove(message);
            return 0;
        case GuiMsg::kPenDown:
            PenDown(message);
            return 0;
        case GuiMsg::kPenUp:
            PenUp();
            return 0;
        case GuiMsg::kGainFocus:
            GuiObject::Message(message);
            GainFocus(true);
            return 0;
        case GuiMsg::kLoseFocus:
            GuiObject::Message(message);
            if (flags_ & GuiEditFlag::kTouched) SignalIfEnabled(Signal::kLeft);
            EndEdit();
            HideCaret();
            touch_ = 0;
            Redraw();
            DropUndoCopy();
            return 0;
        case GuiMsg::kParentResized:
            UpdateCursorPoint();
            return GuiObject::Message(message);
        case GuiMsg::kKey:
            KeyMessage(message);
            return 0;
        case GuiMsg::kCut:
            CopySelection();
            DeleteSelection();
            flags_ |= GuiEditFlag::kTouched;
            Redraw();
            SignalIfEnabled(Signal::kChanged);
            return 0;
        case GuiMsg::kCopy:
            CopySelection();
            return 0;
        case GuiMsg::kPaste:
            if (Editable()) {
                PasteClipboard();
                flags_ |= GuiEditFlag::kTouched;
                SignalIfEnabled(Signal::kChanged);
            }
            return 0;
        case kClearMessage:
            if (Editable()) {
                if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(frame_);
                SetText(nullptr);
                GuiMessage gain;
                gain.type = GuiMsg::kGainFocus;
                gain.target = this;
                Message(gain);
                Draw();
                SignalIfEnabled(Signal::kChanged);
            }
            return 0;
        case GuiMsg::kModalStart:
            HandOutMemento(message);
            return 0;
        case kBeginEditSignal:
            BeginEdit();
            return 0;
        default:
            return GuiObject::Message(message);
    }
}

void GuiEditLine::HandOutMemento(const GuiMessage& message) {
    OwnerHandle handle = OwnerHandle::Of(message);
    if (!handle.IsValid()) return;
    handle.AssignClone(GuiEditLineState(*this));
}

// ---- drawing ----

void GuiEditLine::DrawShownText(GuiScreen& screen) {
    const GuiRect saved = visible_;
    visible_ = GuiRect::Intersection(visible_, client_);
    const GuiPen normal{Color(2), Color(0), GuiPen::kFilled};
    const int x = client_.left + 1, y = client_.top + 1;
    if (!visible_.IsEmpty() && text_) {
        ComputeLastShown(firstShown_);
        const int first = firstShown_, last = lastShown_;
        if (flags_ & GuiEditFlag::kSelectionShown) {
            const GuiPen marked{Color(3), Color(1), GuiPen::kFilled};
            const int a = std::clamp<int>(selStart_, first, last);
            const int b = std::clamp<int>(selEnd_, a, last);
            screen.DrawText(this, x, y, text_ + first, normal, font_, a - first);
            const int xa = x + WidthOf(first, a);
            screen.DrawText(this, xa, y, text_ + a, marked, font_, b - a);
            screen.DrawText(this, xa + WidthOf(a, b), y, text_ + b, normal, font_, last - b);
        } else {
            screen.DrawText(this, x, y, text_ + first, normal, font_, last - first);
        }
    }
    visible_ = saved;
}

void GuiEditLine::DrawSelf(GuiScreen& screen) {
    HideCaret();
    // The whole frame in paper first, so that removed characters go.
    screen.DrawRectangle(this, frame_, GuiPen{Color(2), Color(0), GuiPen::kFilled}, 0,
                         kGuiModeCopy);
    DrawFrameRect(Color(0));
    DrawShownText(screen);
    if ((flags_ & GuiEditFlag::kCaretWanted) && OwnsCaret())
        GuiGetCaret()->Show(cursorPoint_, 0, -1);
}

void GuiEditLine::DrawWithSelection() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen || !IsShown()) return;
    HideCaret();
    screen->BeginDraw(this);
    screen->Invalidate(client_);
    screen->DrawRectangle(this, client_, GuiPen{Color(2), Color(0), GuiPen::kFilled}, 0,
                          kGuiModeCopy);
    DrawShownText(*screen);
    screen->EndDraw();
}

}  // namespace tl
