#include "gui/gui_edit_box.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "base/mb_char.h"
#include "base/mb_string.h"
#include "gui/gui_caret.h"
#include "gui/gui_font.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// The alignment bits give way to left alignment.
constexpr uint16_t kKeptStyle = 0xFF5F;
constexpr uint16_t kAlignLeft = 0x40;

// Bytes of the character at s[i] within n bytes: a lead byte with a byte
// after it takes two.
int StepAt(const char* s, int i, int n) {
    return GuiIsLeadByte(MbByte(s + i)) && i + 1 < n ? 2 : 1;
}

// The longest start of the n bytes that ends at a character's end and holds
// at most max bytes; a lead byte left without its second byte goes too.
size_t WholeCharsWithin(const char* s, size_t n, size_t max) {
    size_t i = 0;
    while (i < n) {
        const bool lead = GuiIsLeadByte(MbByte(s + i));
        if (lead && i + 1 >= n) break;
        const size_t step = lead ? 2 : 1;
        if (i + step > max) break;
        i += step;
    }
    return i;
}

// The bytes of a character code, high byte first; empty for a code that has
// no place in a text (0, a zero second byte, or one past a byte otherwise).
std::string CharBytes(uint16_t code) {
    std::string ch;
    if (GuiIsDoubleByteChar(code)) {
        if ((code & 0xFF) == 0) return ch;
        ch.push_back(char(code >> 8));
    } else if (code == 0 || code > 0xFF) {
        return ch;
    }
    ch.push_back(char(code & 0xFF));
    return ch;
}

std::pair<GuiTextPosition, GuiTextPosition> Ordered(GuiTextPosition a, GuiTextPosition b) {
    return a <= b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

// ---- construction ----

GuiEditBox::GuiEditBox(const GuiRect& rect, uint16_t id, uint16_t style, const char* text,
                       uint16_t maxLength)
    : GuiTextBox(rect, id, uint16_t((style & kKeptStyle) | kAlignLeft), text, maxLength) {
    type_ = GuiType::kEditBox;
    GuiCaretAddRef();
    // The text box cuts an over-long text by its last byte alone, which can
    // take a second byte for a lead byte: cut it again by whole characters.
    if (text && std::strlen(text) > MaxLength()) {
        const size_t n = std::strlen(text);
        StoreEdited(std::string(text, WholeCharsWithin(text, n, MaxLength())));
    }
}

GuiEditBox::~GuiEditBox() {
    GuiCaretRelease(this);
    GuiCaretUnref();
}

// ---- the caret ----

bool GuiEditBox::OwnsCaret() const {
    return GuiCaretExists() && GuiGetActiveEdit() == this;
}

void GuiEditBox::AttachCaret() {
    GuiCaret* caret = GuiGetCaret();
    GuiCaretShape record;
    record.height = int16_t(LineHeight());
    record.insetTop = 2;
    record.insetBottom = 2;
    caret->Attach(this, GuiCaretKind::kBlock, record);
    caret->Enable((flags_ & GuiEditBoxFlag::kCaretWanted) != 0);
}

void GuiEditBox::SetCaretWanted(bool on) {
    if (on)
        flags_ |= GuiEditBoxFlag::kCaretWanted;
    else
        flags_ &= uint16_t(~GuiEditBoxFlag::kCaretWanted);
    if (!OwnsCaret()) return;
    GuiCaret* caret = GuiGetCaret();
    // A caret no longer wanted must not stay drawn until its next blink.
    if (!on) caret->Hide();
    caret->Enable(on);
}

void GuiEditBox::HideCaret() {
    if ((flags_ & GuiEditBoxFlag::kCaretWanted) && OwnsCaret()) GuiGetCaret()->Hide();
}

void GuiEditBox::DropCaret() {
    SetCaretWanted(false);
    SignalIfEnabled(10);
}

void GuiEditBox::ShowCaret() {
    if (!(flags_ & GuiEditBoxFlag::kCaretWanted) || !OwnsCaret()) return;
    GuiCaret* caret = GuiGetCaret();
    ComputeCursorPoint();
    const GuiRect& around = parent_ ? parent_->Visible() : visible_;
    if (!caret->CaretRectOverlaps(around, cursorPoint_) || cursorPoint_.y < client_.top ||
        cursorPoint_.y > client_.bottom)
        return;
    if (caret->Show(cursorPoint_, 0, -1)) return;
    // A cursor moved down to where the caret cannot show goes back to the
    // line it came from. Only for a caret that could show at all: a disabled
    // or suspended caret says nothing about the place.
    if (showing_ || prevCursor_.line >= cursor_.line || !caret->Enabled() || GuiCaretSuspended())
        return;
    showing_ = true;
    SetCursorFromPoint(prevCursorPoint_, false);
    ComputeCursorPoint();
    caret->Show(cursorPoint_, 0, -1);
    showing_ = false;
}

// ---- lines and the cursor ----

int GuiEditBox::LineLength(int line) {
    int n = 0;
    return LineText(line, &n) ? n : 0;
}

int GuiEditBox::BoundaryAtOrBefore(int line, int column) {
    int n = 0;
    const char* s = LineText(line, &n);
    if (!s) return 0;
    column = std::clamp(column, 0, n);
    int i = 0;
    while (i < column) {
        const int step = StepAt(s, i, n);
        if (i + step > column) break;
        i += step;
    }
    return i;
}

int GuiEditBox::PreviousBoundary(int line, int column) {
    int n = 0;
    const char* s = LineText(line, &n);
    if (!s) return 0;
    column = std::clamp(column, 0, n);
    int previous = 0;
    for (int i = 0; i < column; i += StepAt(s, i, n)) previous = i;
    return previous;
}

GuiTextPosition GuiEditBox::Clamped(GuiTextPosition position) {
    if (position == kNoPosition) return position;
    if (!Text()) return {};
    const int line = std::clamp<int>(position.line, 0, std::max(LineCount() - 1, 0));
    return {int16_t(BoundaryAtOrBefore(line, position.column)), int16_t(line)};
}

int GuiEditBox::OffsetOf(GuiTextPosition position) {
    const uint16_t start = LineStart(position.line);
    if (start == kNoLine) return TextBytes();
    return std::clamp(start + position.column, 0, TextBytes());
}

int GuiEditBox::CursorOffset() {
    return Text() ? OffsetOf(cursor_) : 0;
}

GuiTextPosition GuiEditBox::PositionAt(int offset) {
    const char* text = Text();
    if (!text) return {};
    offset = std::clamp(offset, 0, TextBytes());
    const int w = WrapWidth();
    int line = 0;
    const char* start = text;
    for (const char* next; (next = NextLineStart(start, w)) && next - text <= offset; start = next)
        ++line;
    return {int16_t(BoundaryAtOrBefore(line, offset - int(start - text))), int16_t(line)};
}

void GuiEditBox::SetCursorOffset(int offset) {
    if (MaxLength() != kNoLimit) offset = std::min(offset, int(MaxLength()));
    prevCursor_ = cursor_;
    cursor_ = PositionAt(offset);
}

void GuiEditBox::SetCursorFromPoint(GuiPoint point, bool above) {
    prevCursor_ = cursor_;
    if (!Text()) {
        cursor_ = {};
        return;
    }
    const int top = client_.top + 2;
    const int height = std::max(LineHeight(), 1);
    int y = point.y;
    int line = FirstLine();
    if (above) {
        while (y < top && line > 0) {
            y += height;
            --line;
        }
    }
    if (y > top) line += (y - top) / height;
    int n = 0;
    const char* s = line < LineCount() ? LineText(line, &n) : nullptr;
    if (!s) {
        const int last = std::max(LineCount() - 1, 0);
        cursor_ = {int16_t(LineLength(last)), int16_t(last)};
        return;
    }
    const int x = point.x - HorizontalShift() - client_.left - 2;
    int column = 0;
    for (int left = 0; column < n;) {
        const int step = StepAt(s, column, n);
        const int width = GuiFontTextWidth(font_, s + column, step);
        if (x < left + width) {
            // Nearer the right edge: after the character; the middle stays before.
            if (x - left > left + width - x) column += step;
            break;
        }
        left += width;
        column += step;
    }
    cursor_ = {int16_t(column), int16_t(line)};
}

void GuiEditBox::MoveCursorChar(int direction) {
    prevCursor_ = cursor_;
    int n = 0;
    const char* s = LineText(cursor_.line, &n);
    if (!s) return;
    if (direction < 0 && cursor_.column > 0) {
        cursor_.column = int16_t(PreviousBoundary(cursor_.line, cursor_.column));
    } else if (direction > 0 && cursor_.column < n) {
        cursor_.column = int16_t(cursor_.column + StepAt(s, cursor_.column, n));
    }
}

void GuiEditBox::ComputeCursorPoint() {
    prevCursorPoint_ = cursorPoint_;
    int x = client_.left + 2 + HorizontalShift();
    if (const char* s = LineText(cursor_.line)) x += GuiFontTextWidth(font_, s, cursor_.column);
    const int y = client_.top + 2 + (cursor_.line - FirstLine()) * LineHeight();
    cursorPoint_.SetSaturated(x, y);
}

// ---- the text ----

std::string GuiEditBox::TextString() const {
    return Text() ? std::string(Text(), size_t(TextBytes())) : std::string();
}

std::string GuiEditBox::SelectedText() {
    if (!HasSelection() || !Text()) return {};
    const auto [a, b] = Ordered(anchor_, selEnd_);
    const int from = OffsetOf(a), to = OffsetOf(b);
    return to > from ? std::string(Text() + from, size_t(to - from)) : std::string();
}

void GuiEditBox::SetText(const char* text) {
    if (OwnsCaret()) GuiGetCaret()->ResetState();
    const size_t n = text ? std::strlen(text) : 0;
    if (MaxLength() != kNoLimit && n > MaxLength()) {
        const std::string cut(text, WholeCharsWithin(text, n, MaxLength()));
        // The box must keep its own copy of a text it shortened.
        if (!ownsCopy_) {
            MakeOwnCopy();
            ownsCopy_ = true;
        }
        GuiTextBox::SetText(cut.c_str());
    } else {
        GuiTextBox::SetText(text);
    }
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    if (Text())
        SetCursorFromPoint(GuiPoint{prevCursorPoint_.x, int16_t(client_.top + 2)}, false);
    else
        cursor_ = {};
    RestartPenSelection();
    ComputeCursorPoint();
    if (HasFocus()) {
        flags_ |= GuiEditBoxFlag::kCaretWanted;
        if (OwnsCaret()) GuiGetCaret()->Enable(true);
    }
}

void GuiEditBox::Append(const char* text, bool redraw) {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    cursor_ = {};
    // Text may go from the front: a selection would no longer mark what it did.
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    GuiTextBox::Append(text, false);
    // The end found by walking the characters: a second byte that looks
    // like a lead byte does not move the cursor back into its character.
    SetCursorOffset(TextBytes());
    RestartPenSelection();
    ComputeCursorPoint();
    if (redraw) Draw();
}

void GuiEditBox::StoreEdited(const std::string& text) {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    if (!ownsCopy_) {
        MakeOwnCopy();
        ownsCopy_ = true;
    }
    const size_t keep = MaxLength() == kNoLimit
                            ? WholeCharsWithin(text.data(), text.size(), text.size())
                            : WholeCharsWithin(text.data(), text.size(), MaxLength());
    const std::string kept = text.substr(0, keep);
    GuiTextHolder::SetText(kept.empty() ? nullptr : kept.c_str());
    Relayout();
    if ((scrollMode_ & GuiScrollMode::kAuto) && CheckScrollBars()) Relayout();
}

void GuiEditBox::RestartPenSelection() {
    // A pen selection running on goes from a place in the new text.
    if (flags_ & GuiEditBoxFlag::kPenSelecting) anchor_ = selEnd_ = cursor_;
}

void GuiEditBox::FinishEdit(int cursorOffset, int oldLineCount, int oldFirstLine) {
    SetCursorOffset(cursorOffset);
    RestartPenSelection();
    const int oldOffset = HorizontalOffset();
    const bool sameLayout =
        LineCount() == oldLineCount &&
        !(style_ & (GuiTextBoxStyle::kWordWrap | GuiTextBoxStyle::kWrapAnywhere));
    ScrollToCursor();
    ComputeCursorPoint();
    if (sameLayout && FirstLine() == oldFirstLine && HorizontalOffset() == oldOffset)
        RedrawLines(cursor_.line, cursor_.line);
    else
        RedrawClient();
}

void GuiEditBox::InsertChar(uint16_t code) {
    const std::string ch = CharBytes(code);
    if (ch.empty()) return;
    const int at = CursorOffset();
    std::string t = TextString();
    t.insert(size_t(at), ch);
    const int lines = LineCount(), first = FirstLine();
    StoreEdited(t);
    FinishEdit(at + int(ch.size()), lines, first);
}

void GuiEditBox::DeleteChar(bool backwards) {
    const int n = TextBytes();
    if (n == 0) return;
    const int at = CursorOffset();
    int from = at, to = at;
    if (backwards) {
        if (at == 0) return;
        if (cursor_.column > 0) {
            from = LineStart(cursor_.line) + PreviousBoundary(cursor_.line, cursor_.column);
        } else {
            // At a line's start: its line break goes, or for a wrapped line
            // the last character of the line before.
            const int before = cursor_.line - 1;
            const int end = LineStart(before) + LineLength(before);
            from =
                end < at ? end : LineStart(before) + PreviousBoundary(before, LineLength(before));
        }
    } else {
        if (at >= n) return;
        int length = 0;
        const char* s = LineText(cursor_.line, &length);
        if (s && cursor_.column < length) {
            to = at + StepAt(s, cursor_.column, length);
        } else {
            // At a line's end: its line break goes (a CR LF pair whole).
            const uint16_t next = LineStart(cursor_.line + 1);
            to = next == kNoLine ? n : next;
            if (to <= at) {
                int nextLength = 0;
                const char* t = LineText(cursor_.line + 1, &nextLength);
                to = at + (t && nextLength ? StepAt(t, 0, nextLength) : 1);
            }
        }
    }
    std::string t = TextString();
    t.erase(size_t(from), size_t(to - from));
    const int lines = LineCount(), first = FirstLine();
    StoreEdited(t);
    FinishEdit(from, lines, first);
}

void GuiEditBox::DropSelection(bool redraw) {
    if (!HasSelection()) return;
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    SetCaretWanted(true);
    if (redraw) RedrawClient();
}

void GuiEditBox::DeleteSelection() {
    if (!HasSelection()) return;
    const auto [a, b] = Ordered(anchor_, selEnd_);
    const int from = OffsetOf(a), to = OffsetOf(b);
    std::string t = TextString();
    t.erase(size_t(from), size_t(std::max(to - from, 0)));
    StoreEdited(t);
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    SetCaretWanted(true);
    // Past the last line of what is left the cursor goes to its end.
    SetCursorOffset(from);
    RestartPenSelection();
    ScrollToCursor();
    ComputeCursorPoint();
    RedrawClient();
}

void GuiEditBox::ReplaceSelection(uint16_t code) {
    if (!HasSelection()) return;
    const std::string ch = CharBytes(code);
    if (ch.empty()) return;
    const auto [a, b] = Ordered(anchor_, selEnd_);
    const int from = OffsetOf(a), to = OffsetOf(b);
    const std::string t = TextString();
    StoreEdited(t.substr(0, size_t(from)) + ch + t.substr(size_t(std::max(to, from))));
    flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
    SetCaretWanted(true);
    SetCursorOffset(from + int(ch.size()));
    RestartPenSelection();
    ScrollToCursor();
    ComputeCursorPoint();
    RedrawClient();
}

void GuiEditBox::PasteClipboard() {
    MbString clip;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->GetClipboardText(clip);
    std::string pasted = clip.Text() ? clip.Text() : "";
    // A lead byte at the end of the clipboard text would take the box's next byte.
    pasted.resize(WholeCharsWithin(pasted.data(), pasted.size(), pasted.size()));
    const std::string t = TextString();
    int at = 0;
    std::string joined;
    if (t.empty()) {
        joined = pasted;
    } else if (HasSelection()) {
        const auto [a, b] = Ordered(anchor_, selEnd_);
        const int from = OffsetOf(a), to = OffsetOf(b);
        joined = t.substr(0, size_t(from)) + pasted + t.substr(size_t(std::max(to, from)));
        at = from;
        flags_ &= uint16_t(~GuiEditBoxFlag::kSelectionShown);
        SetCaretWanted(true);
    } else if (int(MaxLength()) >= int(t.size() + pasted.size()) + 2) {
        at = CursorOffset();
        joined = t;
        joined.insert(size_t(at), pasted);
    } else {
        Draw();
        return;
    }
    const int lines = LineCount(), first = FirstLine();
    StoreEdited(joined);
    FinishEdit(at + int(pasted.size()), lines, first);
}

void GuiEditBox::SelectAll() {
    if (!TextBytes()) return;
    HideCaret();
    const int last = std::max(LineCount() - 1, 0);
    anchor_ = {};
    selEnd_ = {int16_t(LineLength(last)), int16_t(last)};
    flags_ |= GuiEditBoxFlag::kSelectionShown;
    flags_ &= uint16_t(~(GuiEditBoxFlag::kCaretWanted | GuiEditBoxFlag::kPenSelecting));
    if (OwnsCaret()) GuiGetCaret()->Enable(false);
    RedrawClient();
}

void GuiEditBox::CopySelection() {
    if (!HasSelection()) return;
    const std::string part = SelectedText();
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        pm->SetClipboardText(part.c_str());
}

// ---- scrolling to the cursor ----

void GuiEditBox::ScrollVerticalTo(int line) {
    if (auto* bar = static_cast<GuiScrollBar*>(vBar_)) {
        GuiScrollInfo range = bar->Range();
        range.position = int16_t(line);
        bar->SetRange(range);
        bar->Draw();
    }
    GuiMessage m;
    m.type = GuiMsg::kScrollVertical;
    m.target = this;
    m.SetWord0(uint16_t(line));
    Message(m);
}

void GuiEditBox::ScrollHorizontalTo(int offset) {
    if (auto* bar = static_cast<GuiScrollBar*>(hBar_)) {
        GuiScrollInfo range = bar->Range();
        range.position = int16_t(offset);
        bar->SetRange(range);
        bar->Draw();
    }
    GuiMessage m;
    m.type = GuiMsg::kScrollHorizontal;
    m.target = this;
    m.SetWord0(uint16_t(offset));
    Message(m);
}

void GuiEditBox::ScrollToCursor() {
    // A box lower than a line still shows the cursor's line.
    const int first = FirstLine(), page = std::max(LinesPerPage(), 1);
    if (cursor_.line >= first + page)
        ScrollVerticalTo(cursor_.line - page + 1);
    else if (cursor_.line < first)
        ScrollVerticalTo(cursor_.line);
    // Sideways only a box that scrolls sideways: only its widest line is known.
    if (!hBar_) return;
    ComputeCursorPoint();
    GuiScrollInfo range;
    HorizontalScrollRange(range);
    const int x = cursorPoint_.x, offset = HorizontalOffset();
    if (x >= client_.left + range.visible)
        ScrollHorizontalTo(x - client_.left + offset - range.visible + 1);
    else if (x < client_.left + 1)
        ScrollHorizontalTo(std::max(x + offset - client_.left - 1, 0));
}

// ---- drawing ----

void GuiEditBox::RedrawClient() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void GuiEditBox::RedrawLines(int from, int to) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    if (from > to) std::swap(from, to);
    from = std::max(from, FirstLine());
    to = std::min(to, FirstLine() + LinesPerPage() - 1);
    if (from > to) return;
    const int top = client_.top + 2 + (from - FirstLine()) * LineHeight();
    const int bottom = client_.top + 2 + (to + 1 - FirstLine()) * LineHeight() - 1;
    s->Invalidate(GuiRect(client_.left, int16_t(top), client_.right, int16_t(bottom)));
    Draw();
}

void GuiEditBox::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    s->BeginDraw(this);
    if (OwnsCaret()) GuiGetCaret()->Hide();
    GuiTextBox::Draw();
    ShowCaret();
    s->EndDraw();
}

void GuiEditBox::DrawLine(int line, int x, int y, bool erase) {
    const auto [a, b] = Ordered(anchor_, selEnd_);
    // A pen selection shows while it is made.
    const bool selecting =
        (flags_ & (GuiEditBoxFlag::kSelectionShown | GuiEditBoxFlag::kPenSelecting)) != 0;
    if (!selecting || a.line < 0 || line < a.line || line > b.line) {
        GuiTextBox::DrawLine(line, x, y, erase);
        return;
    }
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const GuiPen normal{colors_[2], colors_[0], GuiPen::kFilled};
    const GuiPen marked{colors_[3], colors_[1], GuiPen::kFilled};
    if (erase) {
        s->DrawRectangle(this,
                         GuiRect(int16_t(client_.left + 2), int16_t(y), client_.right,
                                 int16_t(y + LineHeight() - 1)),
                         normal, 0, kGuiModeCopy);
    }
    int n = 0;
    const char* text = LineText(line, &n);
    if (!text || n == 0) {
        // An empty line inside the selection: its line break is selected.
        if (line < b.line) s->DrawText(this, x, y, " ", marked, font_);
        return;
    }
    const int from = line == a.line ? BoundaryAtOrBefore(line, a.column) : 0;
    const int to = line == b.line ? BoundaryAtOrBefore(line, b.column) : n;
    const GuiPen plain{colors_[2], colors_[0], 0};
    const int xFrom = x + GuiFontTextWidth(font_, text, from);
    const int xTo = xFrom + GuiFontTextWidth(font_, text + from, to - from);
    if (from > 0) s->DrawText(this, x, y, text, plain, font_, from);
    if (to > from) s->DrawText(this, xFrom, y, text + from, marked, font_, to - from);
    if (n > to) s->DrawText(this, xTo, y, text + to, plain, font_, n - to);
}

void GuiEditBox::Relaid(const std::function<void()>& change) {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    // Lines break elsewhere afterwards: the cursor and the selection keep
    // their places in the text.
    const int offset = CursorOffset();
    const bool marked = anchor_ != kNoPosition && selEnd_ != kNoPosition && Text();
    const int anchor = marked ? OffsetOf(anchor_) : 0, end = marked ? OffsetOf(selEnd_) : 0;
    change();
    SetCursorOffset(offset);
    if (marked) {
        anchor_ = PositionAt(anchor);
        selEnd_ = PositionAt(end);
    }
    ComputeCursorPoint();
}

void GuiEditBox::Resize(const GuiRect& frame) {
    Relaid([&] { GuiTextBox::Resize(frame); });
}

void GuiEditBox::SetScrollMode(uint8_t mode) {
    Relaid([&] { GuiTextBox::SetScrollMode(mode); });
}

void GuiEditBox::SetFont(const GuiFont* font) {
    Relaid([&] { GuiTextBox::SetFont(font); });
}

}  // namespace tl
