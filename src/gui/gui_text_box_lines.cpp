// Laying out a text box's text: where lines start, the table of line starts
// around the lines in use, and the text of one line.
#include <algorithm>

#include "base/mb_char.h"
#include "gui/gui_font.h"
#include "gui/gui_text_box.h"

namespace tl {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// The table is rebuilt around a wanted line: this many lines before it.
constexpr int kBackBefore = 25;
constexpr int kBackAfter = 50;

bool IsBreakAfter(char c) {
    return c == ',' || c == '-';
}

}  // namespace

const char* GuiTextBox::NextLineStart(const char* p, int w) {
    if (!p || *p == '\0') return nullptr;
    const bool wrapWords = (style_ & GuiTextBoxStyle::kWordWrap) != 0;
    const bool wrapAnywhere = (style_ & GuiTextBoxStyle::kWrapAnywhere) != 0;
    const bool measure =
        wrapWords || wrapAnywhere ||
        (scrollMode_ & (GuiScrollMode::kHorizontal | GuiScrollMode::kAutoHorizontal));
    int running = 0;
    const char* candidate = nullptr;  // the line may end after this character
    const char* pending = nullptr;    // a comma or hyphen, a candidate from the next character on
    for (const char* q = p; *q != '\0';) {
        if (pending) {
            candidate = pending;
            pending = nullptr;
        }
        const char c = *q;
        const int size = MbNavCharWidth(q);
        if (size == 1) {
            if (c == kCr) return q[1] == kLf ? q + 2 : q + 1;
            if (c == kLf) return q[1] == '\0' ? nullptr : q + 1;
            if (c == ' ') candidate = q;
            if (IsBreakAfter(c)) pending = q;
        }
        if (measure) {
            running += GuiFontTextWidth(font_, q, size);
            widest_ = int16_t(std::max(running, int(widest_)));
        }
        // A character wider than the whole line stays on it, so every line
        // takes at least one character.
        if (running >= w && q != p && (wrapWords || wrapAnywhere)) {
            if (wrapWords && candidate) return candidate + 1;
            return q;
        }
        q += size;
    }
    return nullptr;
}

void GuiTextBox::BuildLineTable(int from, bool counting) {
    const int n = std::max(from, 0);
    tableFirst_ = tableLast_ = int16_t(n);
    widest_ = 0;
    table_.fill(kNoLine);
    const char* text = Text();
    const char* p = text;
    const int w = WrapWidth();
    for (int i = 0; i < n && p; ++i) p = NextLineStart(p, w);
    if (!p) {
        if (counting) lineCount_ = 1;
        return;
    }
    if (counting) lineCount_ = int16_t(n);
    for (int k = 0; k < kTableLines && p; ++k) {
        table_[size_t(k)] = uint16_t(p - text);
        tableLast_ = int16_t(n + k);
        if (counting) ++lineCount_;
        p = NextLineStart(p, w);
    }
    if (!counting) return;
    for (; p; p = NextLineStart(p, w)) ++lineCount_;
}

void GuiTextBox::Relayout() {
    linesPerPage_ = lineHeight_ ? int16_t((client_.Height() - 4) / lineHeight_) : int16_t(1);
    const int from = firstLine_ - kBackBefore;
    BuildLineTable(from, true);
    // A first line past a shortened text: count from the start instead of
    // taking the whole text for one line.
    if (from > 0 && Text() && table_[0] == kNoLine) BuildLineTable(0, true);
    if (firstLine_ + linesPerPage_ > lineCount_)
        firstLine_ = int16_t(std::max(0, lineCount_ - linesPerPage_));
}

const char* GuiTextBox::LineText(int line, int* length) {
    if (line < tableFirst_) {
        BuildLineTable(line - kBackBefore, false);
    } else if (line > tableLast_) {
        BuildLineTable(line - kBackAfter, false);
    }
    const char* text = Text();
    const int index = line - tableFirst_;
    if (!text || index < 0 || index >= kTableLines || table_[size_t(index)] == kNoLine)
        return nullptr;
    const char* start = text + table_[size_t(index)];
    if (!length) return start;
    int n = 0;
    if (table_[size_t(index) + 1] != kNoLine) {
        n = table_[size_t(index) + 1] - table_[size_t(index)];
    } else {
        // Up to the line break; the byte after a lead byte is never one.
        while (start[n] != '\0') {
            if ((start[n] == kCr || start[n] == kLf) &&
                !(n > 0 && GuiIsLeadByte(MbByte(start + n - 1))))
                break;
            ++n;
        }
    }
    auto leadBefore = [&](int at) { return at > 0 && GuiIsLeadByte(MbByte(start + at - 1)); };
    // The line break is not part of the line; a two-byte character at the end is.
    if (!(n >= 2 && leadBefore(n - 1))) {
        if (n > 0 && start[n - 1] == kLf && !leadBefore(n - 1)) --n;
        if (n > 0 && start[n - 1] == kCr && !leadBefore(n - 1)) --n;
    }
    *length = n;
    return start;
}

uint16_t GuiTextBox::LineStart(int line) {
    const char* start = LineText(line);
    return start ? uint16_t(start - Text()) : kNoLine;
}

const char* GuiTextBox::SkipLines(int n) {
    const char* p = Text();
    const int w = WrapWidth();
    for (int i = 0; i < n && p; ++i) p = NextLineStart(p, w);
    return p;
}

}  // namespace tl
