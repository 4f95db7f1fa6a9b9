#include "gui/gui_edit_line.h"

#include <algorithm>
#include <cstring>

#include "base/base_state.h"
#include "base/line_text.h"
#include "base/mb_char.h"
#include "base/mb_string.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_bytes.h"

namespace tl {

namespace {

// The selectable mark that prompts and text boxes share.
constexpr uint16_t kSelectableStatus = 0x0200;

bool OwnsTextCopy(uint16_t style) {
    return (style & 0x2100) != 0;
}

int16_t LineHeightOf(const GuiFont* font) {
    return int16_t(GuiFontTextHeight(font, "A"));
}

GuiRect FrameAt(int x, int y, const char* text, uint16_t style) {
    const GuiFont* font = GuiGetFont(GuiEditLine::kFontId);
    const int extra = (style & GuiBorder::kMask) == GuiBorder::kThin ? 4 : 0;
    GuiRect r;
    r.left = GuiClamp16(x);
    r.top = GuiClamp16(y);
    r.right = GuiClamp16(int64_t{x} + GuiFontTextWidth(font, text) + 5);
    r.bottom = GuiClamp16(int64_t{y} + GuiFontTextHeight(font, text) + extra);
    return r;
}

}  // namespace

GuiRect GuiEditLineSizedFrame(int x, int y, int width, uint16_t style) {
    const GuiFont* font = GuiGetFont(GuiEditLine::kFontId);
    const int extra = (style & GuiBorder::kMask) == GuiBorder::kThin ? 4 : 0;
    GuiRect r;
    r.left = GuiClamp16(x);
    r.top = GuiClamp16(y);
    r.right = GuiClamp16(int64_t{x} + width - 1);
    r.bottom = GuiClamp16(int64_t{y} + LineHeightOf(font) + extra);
    return r;
}

// ---- construction ----

GuiEditLine::GuiEditLine(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                         int maxLength, bool countBytes)
    : GuiObject(frame, id, style),
      GuiTextHolder(text, OwnsTextCopy(style), kFontId),
      countBytes_(countBytes ? 1 : 0),
      maxLength_(maxLength < 0 ? kNoMaximum : maxLength) {
    type_ = kType;
    if (style & kEditable) {
        status_ |= kSelectableStatus;
        signalMask_ = 0x3C00;
    } else {
        status_ &= uint16_t(~(GuiStatus::kTakesPen | GuiStatus::kCanFocus));
        signalMask_ = 0;
    }
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
    InitClient();
    GuiCaretAddRef();
    lineHeight_ = LineHeightOf(font_);
    // The held text may carry more than one line or more than the maximum.
    if (text_ && (IsTooLong(text_) || GuiFirstLineLength(text_) != TextBytes()))
        SetText(text_);
    ComputeLastShown(firstShown_);
    UpdateCursorPoint();
}

GuiEditLine::GuiEditLine(int x, int y, const char* text, uint16_t id, uint16_t style,
                         int maxLength, bool countBytes)
    : GuiEditLine(FrameAt(x, y, text, style), text, id, style, maxLength, countBytes) {}

GuiEditLine::GuiEditLine(int x, int y, int width, const char* text, uint16_t id, uint16_t style,
                         int maxLength, bool countBytes)
    : GuiEditLine(GuiEditLineSizedFrame(x, y, width, style), text, id, style, maxLength,
                  countBytes) {}

GuiEditLine::~GuiEditLine() {
    undo_.reset();
    GuiCaretRelease(this);
    GuiCaretUnref();
}

void GuiEditLine::InitClient() {
    GuiObject::InitClient();
    client_.left = int16_t(client_.left + 1);
    client_.right = int16_t(client_.right - 1);
}

void GuiEditLine::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    UpdateCursorPoint();
}

void GuiEditLine::SetStyle(uint16_t style) {
    GuiObject::SetStyle(style);
    if (style & kEditable)
        status_ |= GuiStatus::kTakesPen;
    else
        status_ &= uint16_t(~GuiStatus::kTakesPen);
}

// ---- the caret ----

bool GuiEditLine::OwnsCaret() const {
    return GuiCaretExists() && GuiGetActiveEdit() == this;
}

void GuiEditLine::HideCaret() {
    if (OwnsCaret()) GuiGetCaret()->Hide();
}

void GuiEditLine::AttachCaret() {
    GuiCaret* caret = GuiGetCaret();
    GuiCaretShape record;
    record.height = lineHeight_;
    caret->Attach(this, GuiCaretKind::kBlock, record);
    caret->Enable((flags_ & GuiEditFlag::kCaretWanted) != 0);
}

void GuiEditLine::SetCaretFlag(bool on) {
    if (on)
        flags_ |= GuiEditFlag::kCaretWanted;
    else
        flags_ &= uint16_t(~GuiEditFlag::kCaretWanted);
    if (!OwnsCaret()) return;
    GuiCaret* caret = GuiGetCaret();
    caret->Enable(on);
    // A caret no longer wanted stops blinking at once.
    if (!on) caret->Hide();
}

// ---- the text ----

int GuiEditLine::CountedLength(const char* text) const {
    return countBytes_ ? int(std::strlen(text)) : GuiCharCount(text);
}

bool GuiEditLine::IsTooLong(const char* text) const {
    return maxLength_ >= 0 && text && CountedLength(text) > maxLength_;
}

bool GuiEditLine::IsFull(const char* text) const {
    return maxLength_ >= 0 && text && CountedLength(text) >= maxLength_;
}

void GuiEditLine::StoreText(const char* text, bool keepCursor) {
    std::string fitted;
    bool changed = false;
    if (text) {
        const int all = int(std::strlen(text));
        int n = GuiFirstLineLength(text);
        if (maxLength_ >= 0 && IsTooLong(std::string(text, size_t(n)).c_str())) {
            if (countBytes_) {
                n = maxLength_;
                // A lead byte cut from its trail byte goes too.
                if (n > 0 && GuiIsLeadByte(MbByte(text + n - 1))) {
                    int i = 0;
                    while (i + MbNavCharWidth(text + i) <= n) i += MbNavCharWidth(text + i);
                    n = i;
                }
            } else {
                n = GuiCharsToBytes(text, maxLength_);
            }
        }
        fitted.assign(text, size_t(n));
        changed = n != all;
    }
    if (OwnsCaret()) GuiGetCaret()->ResetState();
    if (changed && !ownsCopy_) {
        // The caller's text is longer than what the field shows: keep a copy.
        MakeOwnCopy();
        ownsCopy_ = true;
    }
    GuiTextHolder::SetText(changed ? fitted.c_str() : text);
    const int bytes = TextBytes();
    if (keepCursor) {
        // The kept cursor may fall inside a character of the new text.
        cursor_ = int16_t(CharStartAt(std::min<int>(cursor_, bytes)));
    } else {
        cursor_ = 0;
        firstShown_ = 0;
    }
    if (firstShown_ > bytes) firstShown_ = int16_t(bytes);
    // A pen selection running on goes from a place in the new text.
    anchor_ = int16_t(CharStartAt(std::clamp<int>(anchor_, 0, bytes)));
    if (bytes) {
        if (flags_ & GuiEditFlag::kSelectAll) {
            selStart_ = 0;
            selEnd_ = int16_t(bytes);
            SetCaretFlag(false);
        } else {
            DropSelection();
            if (HasFocus()) SetCaretFlag(true);
        }
    } else {
        DropSelection();
    }
    flags_ &= uint16_t(~GuiEditFlag::kTouched);
    ComputeLastShown(firstShown_);
    if (keepCursor)
        UpdateCursorPoint();
    else
        cursorPoint_.SetSaturated(client_.left + 1, client_.top);
    if (IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    }
}

void GuiEditLine::SetText(const char* text) {
    StoreText(text, false);
}

void GuiEditLine::SetTextKeepCursor(const char* text) {
    StoreText(text, true);
}

void GuiEditLine::StoreEdited(const std::string& text) {
    // An edit ends the select-all state, which would select the new text.
    flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
    if (!ownsCopy_) {
        MakeOwnCopy();
        ownsCopy_ = true;
    }
    SetTextKeepCursor(text.c_str());
}

void GuiEditLine::SetFont(const GuiFont* font) {
    GuiTextHolder::SetFont(font);
    lineHeight_ = LineHeightOf(font_);
    if (IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    }
}

void GuiEditLine::SetTextId(int32_t id) {
    textId_ = id;
    SetText(MessageText(id));
}

const char* GuiEditLine::MessageText(int32_t id) const {
    if (id < 0 || id > 0xFFFF) return nullptr;
    const auto get = BaseGlobals().os.getMessage;
    return get ? get(uint16_t(id)) : nullptr;
}

// ---- selection and editing ----

void GuiEditLine::DropSelection() {
    flags_ &= uint16_t(~GuiEditFlag::kSelectionShown);
    selStart_ = selEnd_ = -1;
}

void GuiEditLine::SelectWhole() {
    selStart_ = 0;
    selEnd_ = int16_t(TextBytes());
    flags_ |= GuiEditFlag::kSelectionShown;
}

void GuiEditLine::Redraw() {
    if (GuiScreen* s = GuiGetScreen()) {
        if (IsShown()) s->Invalidate(frame_);
    }
    Draw();
}

void GuiEditLine::TakeUndoCopy() {
    undo_.reset();
    if (!TextBytes()) return;
    undo_ = std::make_unique<char[]>(size_t(length_));
    std::memcpy(undo_.get(), text_, size_t(length_));
}

void GuiEditLine::SelectAll() {
    if (!TextBytes()) return;
    HideCaret();
    SelectWhole();
    if (HasFocus())
        flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
    else
        flags_ |= GuiEditFlag::kSelectAll;
    SetCaretFlag(false);
    cursor_ = 0;
    flags_ &= uint16_t(~GuiEditFlag::kTouched);
    RefitShown();
    Redraw();
}

void GuiEditLine::BeginEdit() {
    if (TextBytes()) TakeUndoCopy();
    SelectAll();
}

void GuiEditLine::EndEdit() {
    SetCaretFlag(false);
    flags_ &= uint16_t(~(GuiEditFlag::kAll & ~GuiEditFlag::kCaretWanted));
}

void GuiEditLine::SelectRange(int start, int end) {
    const int n = TextBytes();
    if (start >= 0 && start < n && start < end && end <= n) {
        SetCaretFlag(false);
        flags_ &= uint16_t(~GuiEditFlag::kSelectAll);
        selStart_ = int16_t(start);
        selEnd_ = int16_t(end);
        flags_ |= GuiEditFlag::kSelectionShown;
        DrawWithSelection();
    } else {
        flags_ &= uint16_t(~GuiEditFlag::kSelectionShown);
        Redraw();
    }
}

void GuiEditLine::SelectPointers(int from, int to) {
    const int last = TextBytes() - 1;
    if (from >= 0 && from < last && from < to && to <= last)
        SelectRange(from, to);
    else
        SelectRange(-1, -1);
}

void GuiEditLine::SetCursorChars(int n) {
    // Characters counted with every byte from 0xEC up leading may end inside
    // a character as editing walks them.
    cursor_ = int16_t(CharStartAt(std::min(GuiCharsToBytes(text_, n), TextBytes())));
    if (!HasFocus()) return;
    RefitShown();
    touch_ = 0;
    flags_ &= uint16_t(~(GuiEditFlag::kSelectionShown | GuiEditFlag::kSelectAll |
                         GuiEditFlag::kPenSelecting));
    SetCaretFlag(true);
    DropSelection();
    Redraw();
}

void GuiEditLine::CopySelection() {
    if (!(flags_ & GuiEditFlag::kSelectionShown) || selStart_ < 0 || selEnd_ > TextBytes() ||
        selStart_ >= selEnd_)
        return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    const std::string part(text_ + selStart_, size_t(selEnd_ - selStart_));
    pm->SetClipboardText(part.c_str());
}

void GuiEditLine::DeleteSelection() {
    if (!Editable() || !(flags_ & GuiEditFlag::kSelectionShown)) return;
    const int n = TextBytes();
    const int start = std::clamp<int>(selStart_, 0, n);
    const int end = std::clamp<int>(selEnd_, start, n);
    SetCaretFlag(true);
    if (start == 0 && end == n) {
        SetText(nullptr);
        cursor_ = firstShown_ = 0;
    } else {
        std::string t(text_, size_t(n));
        t.erase(size_t(start), size_t(end - start));
        if (firstShown_ > start) firstShown_ = int16_t(start);
        cursor_ = int16_t(start);
        StoreEdited(t);
    }
    DropSelection();
    RefitShown();
}

void GuiEditLine::ReplaceSelection(uint16_t code) {
    if (!(flags_ & GuiEditFlag::kSelectionShown)) return;
    const int n = TextBytes();
    const int start = std::clamp<int>(selStart_, 0, n);
    const int end = std::clamp<int>(selEnd_, start, n);
    if (maxLength_ >= 0 && GuiIsDoubleByteChar(code) && end - start == 1) {
        const bool grows = countBytes_ ? n + 1 > maxLength_ : GuiCharCount(text_) > maxLength_;
        if (grows) return;
    }
    std::string ch;
    if (GuiIsDoubleByteChar(code)) ch.push_back(char(code >> 8));
    ch.push_back(char(code & 0xFF));
    std::string t = (start == 0 && end == n) ? std::string() : std::string(text_, size_t(n));
    const int at = t.empty() ? 0 : start;
    if (!t.empty()) t.erase(size_t(start), size_t(end - start));
    t.insert(size_t(at), ch);
    DropSelection();
    cursor_ = int16_t(at + int(ch.size()));
    StoreEdited(t);
    SetCaretFlag(true);
    RefitShown();
}

void GuiEditLine::PasteClipboard() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    MbString clip;
    if (pm) pm->GetClipboardText(clip);
    // Only the clipboard's first line goes in; the rest of the field stays.
    std::string line(clip.Text(), size_t(GuiFirstLineLength(clip.Text())));
    // A lead byte without its trail would take the next character of the field.
    size_t whole = 0;
    while (whole < line.size()) {
        const size_t step = GuiIsLeadByte(MbByte(&line[whole])) ? 2 : 1;
        if (whole + step > line.size()) break;
        whole += step;
    }
    line.resize(whole);
    if (line.empty()) return;
    if (flags_ & GuiEditFlag::kSelectionShown) DeleteSelection();
    const int n = TextBytes();
    if (n) {
        std::string t(text_, size_t(n));
        const int at = std::clamp<int>(cursor_, 0, n);
        t.insert(size_t(at), line);
        StoreEdited(t);
        cursor_ = int16_t(std::min(at + int(line.size()), TextBytes()));
    } else {
        StoreEdited(line);
        cursor_ = int16_t(TextBytes());
    }
    RefitShown();
    SetCaretFlag(true);
    HideCaret();
    Redraw();
}

// ---- fitting the shown part ----

int GuiEditLine::CaretWidth() const {
    const int kind = GuiCaretExists() ? GuiGetCaret()->ShapeKind() : 2;
    return kind < 0 ? 0 : kind;
}

int GuiEditLine::WidthOf(int from, int to) const {
    if (!text_ || to <= from) return 0;
    return GuiFontTextWidth(font_, text_ + from, to - from);
}

int GuiEditLine::NextBoundary(int offset) const {
    const int n = TextBytes();
    if (offset >= n) return n;
    return std::min(n, offset + MbNavCharWidth(text_ + offset));
}

int GuiEditLine::CharStartAt(int offset) const {
    return offset <= 0 ? 0 : NextBoundary(PrevBoundary(offset)) == offset ? offset
                                                                          : PrevBoundary(offset);
}

int GuiEditLine::PrevBoundary(int offset) const {
    // Walking from the start keeps trail bytes that look like lead bytes apart.
    int i = 0;
    for (;;) {
        const int next = NextBoundary(i);
        if (next >= offset || next == i) return i;
        i = next;
    }
}

int GuiEditLine::ComputeLastShown(int first) {
    const int n = TextBytes();
    const int limit = client_.right - CaretWidth() + 2;
    int x = client_.left + 1;
    int i = std::clamp(first, 0, n);
    while (i < n) {
        const int next = NextBoundary(i);
        const int w = WidthOf(i, next);
        if (x + w > limit) break;
        x += w;
        i = next;
    }
    lastShown_ = int16_t(i);
    endX_ = GuiClamp16(x);
    return i;
}

int GuiEditLine::FirstShownFor(int last) const {
    const int limit = client_.right - CaretWidth() + 2 - (client_.left + 1);
    int first = std::clamp(last, 0, TextBytes());
    while (first > 0) {
        const int prev = PrevBoundary(first);
        if (WidthOf(prev, last) > limit) break;
        first = prev;
    }
    return first;
}

void GuiEditLine::UpdateCursorPoint() {
    const int c = std::clamp<int>(cursor_, firstShown_, TextBytes());
    cursorPoint_.SetSaturated(client_.left + 1 + WidthOf(firstShown_, c), client_.top);
}

void GuiEditLine::RefitShown() {
    const int n = TextBytes();
    if (cursor_ > n) cursor_ = int16_t(n);
    ComputeLastShown(firstShown_);
    if ((n && firstShown_ >= n) || firstShown_ > cursor_ || cursor_ > lastShown_ ||
        lastShown_ == n) {
        int first = FirstShownFor(n);
        if (first > cursor_) first = FirstShownFor(cursor_);
        firstShown_ = int16_t(first);
        ComputeLastShown(firstShown_);
    }
    UpdateCursorPoint();
}

void GuiEditLine::AdvanceShownTo(int limitX) {
    const int n = TextBytes();
    ComputeLastShown(firstShown_);
    while (firstShown_ < cursor_ && lastShown_ < n) {
        if (cursor_ <= lastShown_ && client_.left + 1 + WidthOf(firstShown_, cursor_) <= limitX)
            break;
        firstShown_ = int16_t(NextBoundary(firstShown_));
        ComputeLastShown(firstShown_);
    }
    UpdateCursorPoint();
}

void GuiEditLine::StepLeft() {
    if (cursor_ <= 0) return;
    cursor_ = int16_t(PrevBoundary(cursor_));
    if (firstShown_ > cursor_) firstShown_ = cursor_;
    const int quarter = client_.left + (client_.right - client_.left + 1) / 4;
    while (firstShown_ > 0 && client_.left + 1 + WidthOf(firstShown_, cursor_) < quarter)
        firstShown_ = int16_t(PrevBoundary(firstShown_));
    ComputeLastShown(firstShown_);
    UpdateCursorPoint();
}

void GuiEditLine::StepRight() {
    const int n = TextBytes();
    if (cursor_ >= n) return;
    cursor_ = int16_t(NextBoundary(cursor_));
    ComputeLastShown(firstShown_);
    if (cursor_ > lastShown_)
        AdvanceShownTo(client_.left + 3 * (client_.right - client_.left + 1) / 4);
    else
        UpdateCursorPoint();
}

void GuiEditLine::SetCursorFromX(int x) {
    const GuiRect& c = client_;
    const int n = TextBytes();
    const int span = c.right - c.left;
    if (!n || x < c.left - 12) {
        cursor_ = firstShown_ = 0;
    } else if (x > c.right + 12) {
        cursor_ = int16_t(n);
        firstShown_ = int16_t(FirstShownFor(n));
    } else if (x <= c.left + 1) {
        // Characters before the shown part come in, a quarter of the width.
        const int old = firstShown_;
        while (firstShown_ > 0 && WidthOf(firstShown_, old) < (span >> 2))
            firstShown_ = int16_t(PrevBoundary(firstShown_));
        cursor_ = int16_t(old);
    } else if (x >= c.right - 1) {
        ComputeLastShown(firstShown_);
        const int oldLast = lastShown_;
        const int threeQuarters = c.left + ((3 * span) >> 2);
        while (endX_ > threeQuarters && lastShown_ < n) {
            firstShown_ = int16_t(NextBoundary(firstShown_));
            ComputeLastShown(firstShown_);
        }
        cursor_ = int16_t(oldLast);
    } else {
        // The nearest boundary among the shown characters; the middle stays before.
        ComputeLastShown(firstShown_);
        int best = firstShown_;
        int bestX = c.left + 1;
        for (int i = firstShown_; i < lastShown_;) {
            const int next = NextBoundary(i);
            const int nextX = bestX + WidthOf(i, next);
            if (x - bestX <= nextX - x) break;
            best = next;
            bestX = nextX;
            i = next;
        }
        cursor_ = int16_t(best);
    }
    ComputeLastShown(firstShown_);
    if (cursor_ > lastShown_)
        AdvanceShownTo(c.left + ((3 * span) >> 2));
    else
        UpdateCursorPoint();
    if (!n) cursorPoint_.SetSaturated(c.left + 1, c.top);
}

}  // namespace tl
