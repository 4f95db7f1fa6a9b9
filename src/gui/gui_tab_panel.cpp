#include "gui/gui_tab_panel.h"

#include <algorithm>

#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_spinner.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint8_t kPaper = 0;
constexpr uint8_t kInk = 1;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
constexpr int kMaxTabs = 255;

}  // namespace

GuiTabPanel::GuiTabPanel(const GuiRect& rect, uint16_t style, int count, uint8_t extraTabWidth)
    : GuiWindow(rect, style), extraWidth_(extraTabWidth), count_(std::clamp(count, 0, kMaxTabs)) {
    type_ = GuiType::kTabPanel;
    RemoveStatus(GuiStatus::kEdgeResizable);
    colors_[0] = 0;
    colors_[1] = 0;
    colors_[2] = 1;
    colors_[3] = 1;
    signalMask_ = uint16_t(1u << kChangedSignal);
    texts_.resize(size_t(count_));
    pages_.assign(size_t(count_), nullptr);
}

GuiTabPanel::~GuiTabPanel() {
    for (int i = 0; i < count_; ++i) {
        if (StoredTwice(i)) pages_[size_t(i)] = nullptr;
    }
    for (GuiObject*& page : pages_) {
        if (!page) continue;
        if (page->Parent() == this) DetachPage(page, false);
        delete page;
        page = nullptr;
    }
}

bool GuiTabPanel::StoredTwice(int index) const {
    GuiObject* page = pages_[size_t(index)];
    if (!page) return false;
    for (int i = 0; i < count_; ++i) {
        if (i != index && pages_[size_t(i)] == page) return true;
    }
    return false;
}

// ---- tabs and pages ----

void GuiTabPanel::SetTabText(int index, const char* text) {
    if (!(style_ & GuiTabPanelStyle::kTextTabs) || !Valid(index)) return;
    if (text) {
        texts_[size_t(index)] = std::string(text);
    } else {
        texts_[size_t(index)].reset();
    }
}

const char* GuiTabPanel::TabText(int index) const {
    if (!Valid(index) || !texts_[size_t(index)]) return nullptr;
    return texts_[size_t(index)]->c_str();
}

void GuiTabPanel::SetTabFont(int fontId) {
    fontId_ = fontId;
    tabWidth_ = -1;
}

GuiObject* GuiTabPanel::PageAt(int index) const {
    return Valid(index) ? pages_[size_t(index)] : nullptr;
}

void GuiTabPanel::SetPage(int index, GuiObject* page) {
    if (!Valid(index)) return;
    GuiObject* old = pages_[size_t(index)];
    if (old == page) return;
    if (old) {
        if (old->Parent() == this) DetachPage(old, page == nullptr);
        const bool elsewhere = StoredTwice(index);
        pages_[size_t(index)] = nullptr;
        if (!elsewhere) delete old;
    }
    pages_[size_t(index)] = page;
    if (page && index == current_ && IsShown()) ShowPage(page);
}

GuiObject* GuiTabPanel::GetPage(int index) {
    if (!Valid(index)) return nullptr;
    GuiObject* page = pages_[size_t(index)];
    if (!page) return nullptr;
    if (index == current_ && page->Parent() == this) DetachPage(page, true);
    pages_[size_t(index)] = nullptr;
    return page;
}

void GuiTabPanel::DetachPage(GuiObject* page, bool redraw) {
    detaching_ = true;
    GuiWindow::Remove(page, redraw);
    detaching_ = false;
}

GuiObject* GuiTabPanel::Remove(GuiObject* child, bool redraw) {
    if (!detaching_) std::replace(pages_.begin(), pages_.end(), child, static_cast<GuiObject*>(nullptr));
    return GuiWindow::Remove(child, redraw);
}

void GuiTabPanel::ShowPage(GuiObject* page) {
    if (page->Frame() != pageArea_) GuiSendResize(page, pageArea_);
    Add(page, true);
    if (IsShown()) GuiSetFocus(page);
}

// ---- layout ----

void GuiTabPanel::LayoutTabs() {
    const GuiFont* font = GuiGetFont(fontId_);
    int width = 0;
    int height = 0;
    if (style_ & GuiTabPanelStyle::kTextTabs) {
        for (int i = 0; i < count_; ++i) width = std::max<int>(width, GuiFontTextWidth(font, TabText(i)));
        height = GuiFontTextHeight(font, "A") - 2;
    }
    // Tabs without any width would make every count of them fit.
    tabWidth_ = int16_t(std::max(1, width + extraWidth_));
    tabHeight_ = int16_t(height + 5);

    InitClient();
    pageArea_ = client_;
    pageArea_.top = int16_t(frame_.top + tabHeight_ + 4);

    const GuiRect& f = frame_;
    visibleTabs_ = (pageArea_.Width() - 4) / tabWidth_;
    if (visibleTabs_ < count_) {
        const GuiRect place(int16_t(f.right - kSpinnerRoom), int16_t(f.top + tabHeight_ - 11), f.right,
                            int16_t(f.top + tabHeight_ + 1));
        if (!spinner_) {
            spinner_ = new GuiSpinner(place, kSpinnerId, kSpinnerStyle);
            spinner_->AddStatus(GuiStatus::kNonClient | GuiStatus::kKeepFocusOnPen);
            GuiObject::Add(spinner_, false);
        } else if (spinner_->Frame() != place) {
            spinner_->Resize(place);
        }
        visibleTabs_ = std::max(1, (pageArea_.Width() - 28) / tabWidth_);
        if (current_ < firstVisible_) firstVisible_ = current_;
        if (current_ >= firstVisible_ + visibleTabs_) firstVisible_ = current_ - visibleTabs_ + 1;
    } else {
        if (spinner_) {
            GuiObject* s = spinner_;
            spinner_ = nullptr;
            GuiDestroyObject(this, s);
        }
        firstVisible_ = 0;
    }
}

void GuiTabPanel::RedrawTabs() {
    if (GuiScreen* s = GuiGetScreen(); s && IsShown()) {
        s->Invalidate(GuiRect(frame_.left, frame_.top, int16_t(frame_.right - kSpinnerRoom),
                              int16_t(frame_.top + tabHeight_ + 3)));
        Draw();
    }
}

// ---- selecting ----

void GuiTabPanel::PostChanged() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue || id_ == 0 || !parent_) return;
    GuiMessage m;
    m.type = GuiSignalType(id_, kChangedSignal);
    m.data = id_;
    m.target = parent_;
    m.source = this;
    m.SetWord0(uint32_t(current_));
    queue->Push(m);
}

void GuiTabPanel::SelectTab(int index) {
    if (!Valid(index) || index == current_) return;
    if (spinner_ && tabWidth_ > 0) {
        const int x = TabLeft(index);
        if (x + tabWidth_ > spinner_->Frame().left) {
            firstVisible_ = index - (spinner_->Frame().left - frame_.left) / tabWidth_ + 1;
        } else if (x < frame_.left) {
            firstVisible_ = index;
        }
    }
    if (GuiObject* old = pages_[size_t(current_)]; old && old->Parent() == this)
        DetachPage(old, false);
    current_ = index;
    if (GuiObject* page = pages_[size_t(index)]) {
        ShowPage(page);
    } else if (IsShown()) {
        GuiSetFocus(this);
    }
    if (IsShown()) {
        GuiRepaint(this);
        PostChanged();
    }
}

int GuiTabPanel::TabAt(int x, int y) const {
    if (y >= pageArea_.top || tabWidth_ <= 0) return -1;
    for (int i = firstVisible_; i < std::min(count_, firstVisible_ + visibleTabs_); ++i) {
        const int left = TabLeft(i);
        if (x >= left && x < left + tabWidth_) return i;
    }
    return -1;
}

// ---- messages ----

uint16_t GuiTabPanel::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow: {
            LayoutTabs();
            const uint16_t answer = GuiWindow::Message(m);
            if (GuiObject* page = PageAt(current_); page && page->Parent() != this) ShowPage(page);
            return answer;
        }
        case GuiMsg::kPenDown: {
            const int tab = TabAt(GuiPackedX(m.Point()), GuiPackedY(m.Point()));
            if (tab >= 0 && tab != current_) SelectTab(tab);
            return 0;
        }
        case GuiMsg::kKey:
            if (m.data == kRight) {
                if (current_ + 1 < count_) SelectTab(current_ + 1);
                return 0;
            }
            if (m.data == kLeft) {
                if (current_ > 0) SelectTab(current_ - 1);
                return 0;
            }
            break;
        default:
            break;
    }
    // The spinner's id is the Close button's: the window must not see its signals.
    if (m.type == GuiSignalType(kSpinnerId, GuiSpinner::kUpSignal)) {
        if (firstVisible_ + visibleTabs_ < count_) {
            ++firstVisible_;
            SelectTab(firstVisible_);
            RedrawTabs();
        }
        return 0;
    }
    if (m.type == GuiSignalType(kSpinnerId, GuiSpinner::kDownSignal)) {
        if (firstVisible_ > 0) {
            --firstVisible_;
            SelectTab(firstVisible_);
            RedrawTabs();
        }
        return 0;
    }
    return GuiWindow::Message(m);
}

// ---- drawing ----

void GuiTabPanel::DrawTab(GuiScreen& s, int index) {
    const int x = TabLeft(index);
    const int right = x + tabWidth_ - 1;
    const int top = frame_.top + 1;
    const int bottom = frame_.top + tabHeight_;
    GuiPaintRect(s, this, GuiRect(int16_t(x), int16_t(top), int16_t(right), int16_t(bottom)), kPaper,
                 kPaper, 0);
    GuiPaintLine(s, this, x + 2, top, right - 1, top, kInk);
    GuiPaintLine(s, this, x, top + 2, x, bottom, kInk);
    GuiPaintLine(s, this, right + 1, top + 2, right + 1, bottom, kInk);
    s.PutPixelClipped(this, x + 1, top + 1, kInk, kGuiModeCopy);
    s.PutPixelClipped(this, right, top + 1, kInk, kGuiModeCopy);
    if (index == current_) {
        const int base = frame_.top + tabHeight_ + 1;
        GuiPaintLine(s, this, x, base, right + 1, base, kPaper);
    }
    if (const char* text = TabText(index)) {
        const GuiFont* font = GuiGetFont(fontId_);
        const int tx = (x + right) / 2 + 1 - GuiFontTextWidth(font, text) / 2;
        s.DrawText(this, tx, top + 2, text, GuiPen{kInk, 0, 0}, font);
    }
}

void GuiTabPanel::DrawSelf(GuiScreen& s) {
    if (tabWidth_ < 0) LayoutTabs();
    const GuiRect f = frame_;
    const GuiRect& p = pageArea_;
    GuiPaintRect(s, this, GuiRect(p.left, int16_t(p.top - 2), p.right, p.bottom), kPaper, kPaper, 0);
    GuiPaintRect(s, this, GuiRect(p.left, f.top, p.right, int16_t(p.top - 3)), kPaper, kPaper, 0);
    GuiPaintLine(s, this, f.left + 1, p.top, f.right - 1, p.top, kPaper);
    GuiPaintLine(s, this, f.right - 1, p.top, f.right - 1, f.bottom, kPaper);
    GuiPaintLine(s, this, f.left + 1, f.bottom - 1, f.right - 1, f.bottom - 1, kPaper);
    GuiPaintLine(s, this, f.left, p.top, f.left, f.bottom, kInk);
    GuiPaintLine(s, this, f.right, p.top, f.right, f.bottom, kInk);
    GuiPaintLine(s, this, f.left, f.bottom, f.right, f.bottom, kInk);

    const int base = f.top + tabHeight_ + 1;
    GuiPaintRect(s, this, GuiRect(f.left, int16_t(f.top + 1), f.right, int16_t(f.top + tabHeight_ + 3)),
                 kPaper, kPaper, 0);
    GuiPaintLine(s, this, f.left, base, f.right, base, kInk);
    const GuiRect saved = visible_;
    visible_.IntersectWith(GuiRect(f.left, int16_t(f.top + 1),
                                   int16_t(f.right - (spinner_ ? kSpinnerRoom : 0)),
                                   int16_t(f.top + tabHeight_ + 3)));
    if (!visible_.IsEmpty()) {
        for (int i = firstVisible_; i < count_; ++i) {
            if (i != current_) DrawTab(s, i);
        }
        if (Valid(current_) && current_ >= firstVisible_) DrawTab(s, current_);
    }
    visible_ = saved;
    if (!(style_ & GuiTabPanelStyle::kNoEdgeLines)) {
        GuiPaintLine(s, this, f.left, base, f.left, p.top, kInk);
        GuiPaintLine(s, this, f.right, base, f.right, p.top, kInk);
    }
}

}  // namespace tl
