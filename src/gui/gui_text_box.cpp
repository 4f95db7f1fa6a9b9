#include "gui/gui_text_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/mb_char.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_viewport.h"

namespace tl {

namespace {

constexpr uint16_t kPageUpKey = GuiEditKeys::Key::kPageUp;
constexpr uint16_t kPageDownKey = GuiEditKeys::Key::kPageDown;
constexpr uint16_t kPlainBoxClears =
    GuiStatus::kTakesPen | GuiStatus::kCanFocus | GuiStatus::kWindow;
// Room the horizontal range leaves past the widest line.
constexpr int kWidestSlack = 13;

bool FollowsContent(uint8_t mode) {
    return (mode & GuiScrollMode::kAuto) != 0;
}

// The first `count` characters of text dropped, a two-byte character as one.
const char* DropCharacters(const char* text, int count) {
    for (int i = 0; i < count && *text != '\0'; ++i) text += MbNavCharWidth(text);
    return text;
}

}  // namespace

GuiTextBox::GuiTextBox(const GuiRect& rect, uint16_t id, uint16_t style, const char* text,
                       uint16_t maxLength)
    : GuiWindow(rect, style),
      GuiTextHolder((style & GuiTextBoxStyle::kOwnText) != 0, kFont),
      maxLength_(std::min(maxLength, kMaxLength)) {
    id_ = id;
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
    type_ = GuiType::kTextBox;
    table_.fill(kNoLine);
    SetByteLimit(kNoLimit - 1);
    lineHeight_ = int16_t(GuiFontTextHeight(font_, "A"));
    if (style & (GuiTextBoxStyle::kEditable | GuiTextBoxStyle::kTakesInput)) {
        status_ |= GuiStatus::kWindow;
    } else {
        status_ &= uint16_t(~kPlainBoxClears);
    }
    if (text && std::strlen(text) > maxLength_) {
        SetText(text);
        return;
    }
    GuiTextHolder::SetText(text);
    Relayout();
}

GuiTextBox::~GuiTextBox() = default;

// ---- text ----

void GuiTextBox::HoldText(const char* text, bool ownCopy) {
    if (ownCopy && !ownsCopy_) {
        // From now on the box edits its own copy; the caller's text stays as it is.
        ownsCopy_ = true;
        text_ = nullptr;
        length_ = 0;
    }
    GuiTextHolder::SetText(text);
}

void GuiTextBox::RelayoutWithBars() {
    Relayout();
    if (FollowsContent(scrollMode_) && CheckScrollBars()) Relayout();
}

void GuiTextBox::SetText(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    if (maxLength_ != kNoLimit && n > maxLength_) {
        size_t keep = maxLength_;
        if (keep > 0 && GuiIsLeadByte(MbByte(text + keep - 1))) --keep;
        HoldText(std::string(text, keep).c_str(), true);
    } else {
        HoldText(text, false);
    }
    Relayout();
    if (firstLine_ != 0 && firstLine_ + linesPerPage_ >= lineCount_) SetTopLine(lineCount_);
    // A second change of the bars changes the width again: lay out once more.
    if (scrollMode_ != 0 && CheckScrollBars()) {
        Relayout();
        if (CheckScrollBars()) Relayout();
    }
    if (IsShown()) InvalidateClient();
}

void GuiTextBox::SetFont(const GuiFont* font) {
    GuiTextHolder::SetFont(font);
    lineHeight_ = int16_t(GuiFontTextHeight(font_, "A"));
    RelayoutWithBars();
    if (IsShown()) InvalidateClient();
}

void GuiTextBox::Append(const char* t, bool redraw) {
    if (!t || *t == '\0') return;
    const char* c = Text();
    const int lt = int(std::strlen(t));
    const int lc = c ? int(std::strlen(c)) : 0;
    const int m = maxLength_;
    std::string joined;
    if (m == kNoLimit) {
        joined.assign(c ? c : "").append(t);
    } else if (lc == 0) {
        joined = lt <= m ? t : DropCharacters(t, lt - m);
    } else if (lc + lt >= m) {
        const int b = lc + lt - m;
        if (lc < b) {
            joined = lt > m ? DropCharacters(t, lt - m) : t;
        } else {
            joined.assign(DropCharacters(c, b)).append(t);
        }
    } else {
        joined.assign(c).append(t);
    }
    HoldText(joined.c_str(), true);
    RelayoutWithBars();
    SetTopLine(lineCount_);
    if (redraw) Draw();
}

// ---- lines and scrolling ----

void GuiTextBox::SetTopLine(int line) {
    if (line + linesPerPage_ >= lineCount_) line = lineCount_ - linesPerPage_;
    firstLine_ = int16_t(std::max(line, 0));
    RelayoutWithBars();
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void GuiTextBox::RestoreView(int firstLine, int hOffset, int hShift) {
    firstLine_ = int16_t(std::max(firstLine, 0));
    hOffset_ = int16_t(hOffset);
    hShift_ = int16_t(hShift);
    RelayoutWithBars();
}

void GuiTextBox::SetHighlightedLine(int line) {
    highlighted_ = int16_t(line < 0 ? -1 : line);
    if (IsShown()) InvalidateClient();
}

int GuiTextBox::ScrollUp() {
    auto* bar = static_cast<GuiScrollBar*>(vBar_);
    if (!bar || firstLine_ <= 0) return 0;
    GuiMessage m;
    m.type = GuiSignalType(GuiScrollBar::kFirstArrowId, 8);
    m.target = bar;
    bar->Message(m);
    return 1;
}

int GuiTextBox::ScrollDown() {
    auto* bar = static_cast<GuiScrollBar*>(vBar_);
    if (!bar) return 0;
    const GuiScrollInfo& r = bar->Range();
    if (r.position + r.visible >= r.maximum) return 0;
    GuiMessage m;
    m.type = GuiSignalType(GuiScrollBar::kSecondArrowId, 8);
    m.target = bar;
    bar->Message(m);
    return 1;
}

void GuiTextBox::VerticalScrollRange(GuiScrollInfo& out) const {
    out.minimum = 0;
    out.maximum = int16_t(Text() && lineCount_ > 1 ? lineCount_ : 1);
    out.position = firstLine_;
    out.step = 1;
    out.visible = linesPerPage_;
}

void GuiTextBox::HorizontalScrollRange(GuiScrollInfo& out) const {
    out.minimum = 0;
    out.maximum = int16_t(widest_ + kWidestSlack);
    out.position = hOffset_;
    out.step = int16_t(-((client_.left - client_.right - 2) >> 4));
    out.visible = int16_t(client_.right - client_.left - 3);
}

void GuiTextBox::SetScrollMode(uint8_t mode) {
    scrollMode_ = mode;
    Relayout();
    const GuiRect before = client_;
    GuiWindow::SetScrollMode(mode);
    // A bar that came or went changed the wrap width and the page.
    if (client_ == before) return;
    RelayoutWithBars();
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void GuiTextBox::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    RelayoutWithBars();
}

// A vertical scroll to a new first line: the lines that stay in view move
// on the screen and only those that come into view are drawn.
void GuiTextBox::ScrollToLine(int line) {
    // Bars only ask for lines in range; a sender that does not is held to it.
    line = std::clamp(line, 0, std::max(0, lineCount_ - linesPerPage_));
    const int old = firstLine_;
    if (line == old) return;
    InvalidateClient();
    GuiWindow::ScrollBy(0, (old - line) * lineHeight_, false);
    firstLine_ = int16_t(line);
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    const int distance = std::abs(line - old);
    const GuiViewport* first = Viewports();
    const bool uncovered = first && first->rect.ContainsRect(client_);
    if (distance >= linesPerPage_ || !uncovered) {
        Draw();
        return;
    }
    // Only whole lines move: the strip below the last one stays blank.
    GuiRect area = TextArea();
    area.bottom = int16_t(std::min(int(area.bottom), area.top + linesPerPage_ * lineHeight_ - 1));
    const int shift = distance * lineHeight_;
    s->BeginDraw(this);
    BeginTextClip();
    int from = line;
    if (line > old) {
        s->ScrollRect(this, GuiRect(area.left, int16_t(area.top + shift), area.right, area.bottom),
                      area.left, area.top);
        from = line + linesPerPage_ - distance;
    } else {
        s->ScrollRect(this, GuiRect(area.left, area.top, area.right, int16_t(area.bottom - shift)),
                      area.left, area.top + shift);
    }
    for (int k = from; k < from + distance && k < lineCount_; ++k)
        DrawLine(k, client_.left + 2 - hOffset_, area.top + (k - line) * lineHeight_, true);
    EndTextClip();
    s->EndDraw();
}

void GuiTextBox::ScrollHorizontally(int offset) {
    if (offset == hOffset_) return;
    const int d = hOffset_ - offset;
    hShift_ = int16_t(hShift_ + d);
    hOffset_ = int16_t(offset);
    BeginTextClip();
    ScrollBy(d, 0, true);
    EndTextClip();
}

uint16_t GuiTextBox::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kKey:
            if (m.data == kPageUpKey) {
                SetTopLine(firstLine_ - linesPerPage_);
                return 0;
            }
            if (m.data == kPageDownKey) {
                SetTopLine(firstLine_ + linesPerPage_);
                return 0;
            }
            break;
        case GuiMsg::kScrollVertical:
            ScrollToLine(int16_t(m.Word0() & 0xFFFF));
            return 0;
        case GuiMsg::kScrollHorizontal:
            ScrollHorizontally(int16_t(m.Word0() & 0xFFFF));
            return 0;
        default:
            break;
    }
    return GuiWindow::Message(m);
}

// ---- drawing ----

GuiRect GuiTextBox::TextArea() const {
    GuiRect area = client_;
    return area.Deflate(2);
}

void GuiTextBox::BeginTextClip() {
    if (clipDepth_++ == 0) {
        savedVisible_ = visible_;
        visible_.IntersectWith(TextArea());
    }
}

void GuiTextBox::EndTextClip() {
    if (clipDepth_ == 0) return;
    if (--clipDepth_ == 0) visible_ = savedVisible_;
}

void GuiTextBox::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    GuiWindow::Draw();
    BeginTextClip();
    DrawLines();
    EndTextClip();
    s->EndDraw();
}

void GuiTextBox::DrawLines() {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    const int x = client_.left + 2 - hOffset_;
    int y = client_.top + 2;
    for (int line = firstLine_; y <= client_.bottom - lineHeight_ - 1 && line < lineCount_;
         ++line, y += lineHeight_) {
        const GuiRect row(int16_t(client_.left + 2), int16_t(y), client_.right,
                          int16_t(y + lineHeight_ - 1));
        if (row.Overlaps(s->InvalidRect())) DrawLine(line, x, y, false);
    }
}

void GuiTextBox::DrawLine(int line, int x, int y, bool erase) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    int length = 0;
    const char* text = LineText(line, &length);
    if (length + 1 > bufferCapacity_) {
        bufferCapacity_ = uint16_t(std::min(length + 8, 0xFFFF));
        lineBuffer_.reset(new char[bufferCapacity_]);
    }
    const bool highlighted = line == highlighted_;
    GuiPen pen{colors_[2], colors_[0], GuiPen::kFilled};
    if (highlighted) pen = GuiPen{colors_[3], colors_[1], GuiPen::kFilled};
    if (highlighted || erase) {
        const GuiRect back(int16_t(client_.left + 2), int16_t(y), client_.right,
                           int16_t(y + lineHeight_ - 1));
        s->DrawRectangle(this, back, pen, 0, kGuiModeCopy);
    }
    if (!text || length == 0) return;
    std::memcpy(lineBuffer_.get(), text, size_t(length));
    lineBuffer_[size_t(length)] = '\0';
    const char* shown = lineBuffer_.get();
    pen.flags = 0;
    const int align = style_ & GuiTextBoxStyle::kAlignMask;
    if (align == GuiTextBoxStyle::kAlignRight) {
        x = client_.right - GuiFontTextWidth(font_, shown);
    } else if (align == GuiTextBoxStyle::kAlignCentre) {
        x = client_.left +
            ((client_.right - client_.left + 1) - GuiFontTextWidth(font_, shown)) / 2;
    }
    s->DrawText(this, x, y, shown, pen, font_);
}

}  // namespace tl
