// The edit box's messages: keys (shifted ones extend the selection), the pen,
// focus, scrolling, the clipboard commands and the memento.
#include <algorithm>

#include "base/mb_char.h"
#include "gui/gui_caret.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_box_state.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

namespace Key = GuiEditKeys::Key;
namespace Signal = GuiEditKeys::Signal;

// Modifier bits in the low byte of the key's payload that make a key shifted.
constexpr uint32_t kShiftMask = 3;

}  // namespace

// ---- keys ----

bool GuiEditBox::ShiftedKey(uint16_t code) {
    const bool shown = HasSelection();
    const int height = LineHeight();
    const GuiTextPosition oldEnd = shown ? selEnd_ : cursor_;
    switch (code) {
        case Key::kHome:
            if (cursor_.column == 0) return false;
            prevCursor_ = cursor_;
            cursor_.column = 0;
            break;
        case Key::kUp:
            if (cursor_.line > FirstLine()) {
                ComputeCursorPoint();
                SetCursorFromPoint(GuiPoint{cursorPoint_.x, int16_t(cursorPoint_.y - height / 2)},
                                   false);
            } else if (cursor_.line > 0 && FirstLine() > 0 && vBar_) {
                prevCursor_ = cursor_;
                cursor_ = {0, int16_t(cursor_.line - 1)};
                ScrollToCursor();
            } else {
                return false;
            }
            break;
        case Key::kDown:
            if (cursor_.line >= LineCount() - 1) return false;
            ComputeCursorPoint();
            SetCursorFromPoint(GuiPoint{cursorPoint_.x, int16_t(cursorPoint_.y + height * 5 / 4)},
                               false);
            ScrollToCursor();
            break;
        case Key::kLeft:
            if (cursor_.column > 0) {
                MoveCursorChar(-1);
            } else if (cursor_.line > 0) {
                prevCursor_ = cursor_;
                cursor_.line = int16_t(cursor_.line - 1);
                cursor_.column = int16_t(LineLength(cursor_.line));
                ScrollToCursor();
            } else {
                return true;
            }
            break;
        case Key::kRight:
            if (cursor_.column < LineLength(cursor_.line)) {
                MoveCursorChar(1);
            } else if (cursor_.line < LineCount() - 1) {
                prevCursor_ = cursor_;
                cursor_ = {0, int16_t(cursor_.line + 1)};
                ScrollToCursor();
            } else {
                return true;
            }
            break;
        default:
            return false;
    }
    HideCaret();
    if (!shown) {
        anchor_ = oldEnd;
        SetCaretWanted(false);
        flags_ |= GuiEditBoxFlag::kSelectionShown;
    }
    selEnd_ = cursor_;
    ComputeCursorPoint();
    RedrawLines(oldEnd.line, selEnd_.line);
    return true;
}

int GuiEditBox::KeyPressed(uint16_t code, bool& changed) {
    changed = false;
    const bool printable = GuiIsPrintableChar(code);
    if (HasSelection()) {
        if (printable) {
            ReplaceSelection(code);
            changed = true;
            return 1;
        }
        switch (code) {
            case Key::kBackspace:
            case Key::kDelete:
                DeleteSelection();
                changed = true;
                return 1;
            case Key::kEnter:
                DeleteSelection();
                break;
            case Key::kHome:
            case Key::kEnd:
            case Key::kUp:
            case Key::kDown:
            case Key::kLeft:
            case Key::kRight:
                DropSelection(true);
                break;
            default:
                return 0;
        }
    }
    if (printable) {
        HideCaret();
        InsertChar(code);
        changed = true;
        return 1;
    }
    switch (code) {
        case Key::kBackspace:
            if (cursor_ != GuiTextPosition{}) {
                HideCaret();
                DeleteChar(true);
                changed = true;
            }
            return 1;
        case Key::kEnter:
            HideCaret();
            InsertChar('\r');
            changed = true;
            return 1;
        case Key::kDelete:
            if (Text()) {
                HideCaret();
                DeleteChar(false);
                changed = true;
            }
            return 1;
        case Key::kHome:
            if (cursor_.column != 0) {
                prevCursor_ = cursor_;
                cursor_.column = 0;
                ScrollToCursor();
            }
            return 1;
        case Key::kEnd:
            // The line's end as its characters give it: a last character's
            // second byte that looks like a lead byte is not stepped back over.
            prevCursor_ = cursor_;
            cursor_.column = int16_t(BoundaryAtOrBefore(cursor_.line, LineLength(cursor_.line)));
            ScrollToCursor();
            return 1;
        case Key::kUp: {
            const int height = LineHeight();
            ComputeCursorPoint();
            const GuiPoint above{cursorPoint_.x, int16_t(cursorPoint_.y - height / 2)};
            if (cursor_.line > FirstLine()) {
                SetCursorFromPoint(above, false);
            } else if (cursor_.line > 0 && FirstLine() > 0 && vBar_) {
                SetCursorFromPoint(above, true);
                ScrollToCursor();
            }
            return 1;
        }
        case Key::kDown:
            if (cursor_.line < LineCount() - 1) {
                ComputeCursorPoint();
                SetCursorFromPoint(
                    GuiPoint{cursorPoint_.x, int16_t(cursorPoint_.y + LineHeight() * 3 / 2)},
                    false);
                ScrollToCursor();
            }
            return 1;
        case Key::kLeft:
            if (cursor_.column > 0) {
                MoveCursorChar(-1);
            } else if (cursor_.line > 0) {
                prevCursor_ = cursor_;
                cursor_.line = int16_t(cursor_.line - 1);
                cursor_.column = int16_t(LineLength(cursor_.line));
            }
            ScrollToCursor();
            return 1;
        case Key::kRight:
            if (cursor_.column < LineLength(cursor_.line)) {
                MoveCursorChar(1);
            } else if (cursor_.line < LineCount() - 1) {
                prevCursor_ = cursor_;
                cursor_ = {0, int16_t(cursor_.line + 1)};
            }
            ScrollToCursor();
            return 1;
        default:
            return 0;
    }
}

bool GuiEditBox::KeyMessage(GuiMessage& message) {
    const uint16_t code = message.data;
    const uint32_t modifiers = message.Word0() & 0xFF;
    if ((modifiers & kShiftMask) && ShiftedKey(code)) return true;
    bool changed = false;
    if (!KeyPressed(code, changed)) return false;
    HideCaret();
    ShowCaret();
    if (changed) SignalIfEnabled(Signal::kChanged);
    return true;
}

// ---- the pen ----

void GuiEditBox::PenDown(const GuiMessage& message) {
    HideCaret();
    DropSelection(true);
    GuiPushModal(this);
    SetCursorFromPoint(GuiPoint::FromPacked(message.Point()), false);
    anchor_ = selEnd_ = cursor_;
    SetCaretWanted(false);
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    flags_ |= GuiEditBoxFlag::kPenSelecting;
    ComputeCursorPoint();
}

void GuiEditBox::PenMove(const GuiMessage& message) {
    if (!HasStatus(GuiStatus::kModal) || !(flags_ & GuiEditBoxFlag::kPenSelecting)) return;
    const GuiPoint pen = GuiPoint::FromPacked(message.Point());
    if (anchor_ == selEnd_ && pen.y < client_.top) ScrollUp();
    const GuiTextPosition oldEnd = selEnd_;
    SetCursorFromPoint(pen, false);
    selEnd_ = cursor_;
    ComputeCursorPoint();
    if (selEnd_ != oldEnd) RedrawLines(oldEnd.line, selEnd_.line);
}

void GuiEditBox::PenUp(const GuiMessage& message) {
    if (flags_ & GuiEditBoxFlag::kPenSelecting) {
        flags_ &= uint16_t(~GuiEditBoxFlag::kPenSelecting);
        if (anchor_ == selEnd_) {
            flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
            SetCaretWanted(true);
            ShowCaret();
        } else {
            SetCaretWanted(false);
            flags_ |= GuiEditBoxFlag::kSelectionShown;
            SignalIfEnabled(Signal::kSelected);
        }
    }
    GuiPopModal(this);
    const GuiPoint pen = GuiPoint::FromPacked(message.Point());
    if (!frame_.ContainsXY(pen.x, pen.y)) flags_ &= uint16_t(~GuiEditBoxFlag::kPointerInside);
}

// ---- focus ----

void GuiEditBox::GainFocus() {
    if (Editable() && !(flags_ & GuiEditBoxFlag::kPenSelecting)) {
        if (cursor_ == GuiTextPosition{}) SetCursorOffset(TextBytes());
        flags_ |= GuiEditBoxFlag::kCaretWanted;
        flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
        AttachCaret();
        ComputeCursorPoint();
        RedrawClient();
    } else if (!Editable() && (style_ & GuiTextBoxStyle::kTakesInput) && TextBytes()) {
        SelectAll();
    }
}

void GuiEditBox::LoseFocus() {
    flags_ &= uint16_t(~GuiEditBoxFlag::kPointerInside);
    if (flags_ & GuiEditBoxFlag::kCaretWanted) {
        HideCaret();
        DropCaret();
    } else if (HasSelection()) {
        flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
        RedrawClient();
    }
    if (OwnsCaret()) {
        GuiGetCaret()->Hide();
        GuiGetCaret()->Enable(false);
    }
}

// ---- messages ----

void GuiEditBox::HandOutMemento(const GuiMessage& message) {
    OwnerHandle handle = OwnerHandle::Of(message);
    if (!handle.IsValid()) return;
    handle.AssignClone(GuiEditBoxState(*this));
}

uint16_t GuiEditBox::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kHide:
            if (OwnsCaret()) GuiGetCaret()->Hide();
            if (flags_ & GuiEditBoxFlag::kCaretWanted) DropCaret();
            flags_ &= uint16_t(~GuiEditBoxFlag::kPointerInside);
            return GuiTextBox::Message(message);
        case GuiMsg::kPenMove:
            PenMove(message);
            return 0;
        case GuiMsg::kPenDown:
            if (!Editable()) return GuiTextBox::Message(message);
            PenDown(message);
            return 0;
        case GuiMsg::kPenUp:
            if (!(flags_ & GuiEditBoxFlag::kPenSelecting) && !HasStatus(GuiStatus::kModal))
                return GuiTextBox::Message(message);
            PenUp(message);
            return 0;
        case GuiMsg::kGainFocus: {
            const uint16_t answer = GuiTextBox::Message(message);
            GainFocus();
            return answer;
        }
        case GuiMsg::kLoseFocus: {
            const uint16_t answer = GuiTextBox::Message(message);
            LoseFocus();
            return answer;
        }
        case GuiMsg::kPointerEnter:
            if (Editable()) flags_ |= GuiEditBoxFlag::kPointerInside;
            return 0;
        case GuiMsg::kPointerLeave:
            flags_ &= uint16_t(~GuiEditBoxFlag::kPointerInside);
            return 0;
        case GuiMsg::kScrollVertical:
        case GuiMsg::kScrollHorizontal: {
            if (!(flags_ & GuiEditBoxFlag::kCaretWanted)) return GuiTextBox::Message(message);
            HideCaret();
            const uint16_t answer = GuiTextBox::Message(message);
            ShowCaret();
            return answer;
        }
        case GuiMsg::kKey:
            if (Editable() &&
                (flags_ & (GuiEditBoxFlag::kCaretWanted | GuiEditBoxFlag::kSelectionShown)) &&
                KeyMessage(message))
                return 0;
            return GuiTextBox::Message(message);
        case GuiMsg::kCut:
            CopySelection();
            // A box that only shows its text keeps it.
            if (!Editable()) return 0;
            DeleteSelection();
            SignalIfEnabled(Signal::kChanged);
            return 0;
        case GuiMsg::kCopy:
            CopySelection();
            return 0;
        case GuiMsg::kPaste:
            if (!Editable()) return 0;
            PasteClipboard();
            SignalIfEnabled(Signal::kChanged);
            return 0;
        case GuiMsg::kModalStart:
            HandOutMemento(message);
            return 0;
        default:
            return GuiTextBox::Message(message);
    }
}

}  // namespace tl
