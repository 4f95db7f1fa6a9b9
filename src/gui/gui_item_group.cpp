#include "gui/gui_item_group.h"

#include "gui/gui_decorated_window.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kGroupStatus = GuiStatus::kFocusStop | GuiStatus::kWindow;
constexpr uint16_t kItemStyle = 0xA041;  // selectable, own copy, left-aligned, plain frame
constexpr uint16_t kFocusSignalMask = 0x0002;

using GuiEditKeys::Key::kPageUp;
using GuiEditKeys::Key::kPageDown;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kUp;

bool IsItem(const GuiObject* o) {
    return !o->HasStatus(GuiStatus::kNonClient);
}

}  // namespace

GuiItemGroup::GuiItemGroup(const GuiRect& rect, uint16_t id, uint16_t style)
    : GuiWindow(rect, style) {
    id_ = id;
    type_ = GuiType::kItemGroup;
    signalMask_ = uint16_t(1u << kChangedSignal);
    status_ |= kGroupStatus;
}

// ---- children ----

void GuiItemGroup::AddItem(GuiObject* child, bool redraw, bool atEnd) {
    const bool shown = IsShown();
    if (atEnd) {
        GuiObject::AddToEnd(child, shown ? false : redraw);
    } else {
        GuiObject::Add(child, shown ? false : redraw);
    }
    if (!shown) return;
    LayOutItems();
    CheckScrollBars();
    if (redraw) GuiRepaint(this);
}

void GuiItemGroup::Add(GuiObject* child, bool redraw) {
    if (!child) return;
    if (!IsItem(child)) {
        GuiWindow::Add(child, redraw);
        return;
    }
    AddItem(child, redraw, false);
}

void GuiItemGroup::AddToEnd(GuiObject* child, bool redraw) {
    if (!child) return;
    if (!IsItem(child)) {
        GuiWindow::AddToEnd(child, redraw);
        return;
    }
    AddItem(child, redraw, true);
}

GuiObject* GuiItemGroup::Remove(GuiObject* child, bool redraw) {
    if (!child || child->Parent() != this || !IsItem(child) || !IsShown()) {
        if (child == current_) current_ = nullptr;
        return GuiWindow::Remove(child, redraw);
    }
    GuiObject::Remove(child, false);
    if (child == current_) current_ = nullptr;
    LayOutItems();
    CheckScrollBars();
    if (redraw) GuiRepaint(this);
    return child;
}

int GuiItemGroup::RemoveAllItems() {
    int looked = 0;
    GuiObject* c = firstChild_;
    while (c) {
        GuiObject* next = c->NextSibling();
        ++looked;
        if (IsItem(c)) {
            if (c == current_) current_ = nullptr;
            GuiObject::Remove(c, false);
            delete c;
        }
        c = next;
    }
    current_ = nullptr;
    CheckScrollBars();
    if (IsShown()) GuiRepaint(this);
    return looked;
}

// ---- selection ----

GuiObject* GuiItemGroup::SelectByIndex(uint16_t n) {
    if (n & kClearIndex) {
        current_ = nullptr;
        return nullptr;
    }
    uint16_t i = 0;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (!IsItem(c)) continue;
        if (i++ != n) continue;
        current_ = c;
        if (IsShown()) {
            ScrollCurrentIntoView(true);
            GuiSetFocus(c);
        }
        return c;
    }
    return nullptr;
}

void GuiItemGroup::SetSelected(GuiObject* item) {
    if (!item || item->Parent() != this) {
        current_ = nullptr;
        return;
    }
    if (IsShown()) {
        GuiSetFocus(item);
    } else {
        current_ = item;
    }
}

uint16_t GuiItemGroup::IndexOf(const GuiObject* item) const {
    uint16_t i = 0;
    for (const GuiObject* c = firstChild_; c; c = c->NextSibling(), ++i) {
        if (c == item) return i;
    }
    return kNoIndex;
}

uint16_t GuiItemGroup::SelectedIndex() const {
    if (!current_) return kNoIndex;
    uint16_t i = 0;
    for (const GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (!IsItem(c)) continue;
        if (c == current_) return i;
        ++i;
    }
    return kNoIndex;
}

void GuiItemGroup::PostChanged(const GuiObject* item) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue || id_ == 0 || !(signalMask_ & (1u << kChangedSignal)) || !item) return;
    GuiMessage m;
    m.type = GuiSignalType(id_, kChangedSignal);
    m.data = item->Id();
    m.target = parent_;
    m.source = this;
    queue->Push(m);
}

uint16_t GuiItemGroup::ItemFocused(GuiObject* item) {
    const uint16_t answer = TypeCode() == GuiType::kListBox ? 1 : 0;
    if (item != current_) {
        if (current_ && current_->HasStatus(GuiStatus::kInFocusChain)) GuiSendLoseFocus(current_);
        if (!item || item->Parent() != this) {
            current_ = nullptr;
            return answer;
        }
        current_ = item;
        if (TypeCode() != GuiType::kListBox) ScrollCurrentIntoView(true);
        PostChanged(item);
    } else if (reselect_) {
        reselect_ = 0;
        PostChanged(item);
    }
    return answer;
}

void GuiItemGroup::ScrollCurrentIntoView(bool redraw) {
    if (!current_) return;
    // A closed list box shows no items.
    if (client_.top >= frame_.bottom) return;
    const GuiRect& r = current_->Frame();
    int dx = 0;
    int dy = 0;
    if (IsHorizontal()) {
        if (r.left < client_.left) {
            dx = client_.left - r.left;
        } else if (r.right > client_.right) {
            dx = client_.right - r.right;
        }
    } else if (r.top < client_.top) {
        dy = client_.top - r.top;
    } else if (r.bottom > client_.bottom) {
        dy = client_.bottom - r.bottom;
    }
    if (dx == 0 && dy == 0) return;
    ScrollBy(dx, dy, redraw);
    CheckScrollBars();
}

// ---- keys ----

GuiObject* GuiItemGroup::Neighbour(bool forward) const {
    if (!current_) return nullptr;
    auto step = [forward](const GuiObject* o) {
        return forward ? o->NextSibling() : o->PrevSibling();
    };
    const bool wrap = (style_ & GuiItemGroupStyle::kWrap) != 0;
    GuiObject* o = step(current_);
    for (;;) {
        if (!o) {
            if (!wrap) return nullptr;
            o = forward ? firstChild_ : LastChild();
        }
        if (o == current_) return nullptr;
        if (IsItem(o)) return o;
        o = step(o);
    }
}

GuiObject* GuiItemGroup::PageTarget(bool forward) const {
    if (!current_) return nullptr;
    const int room = IsHorizontal() ? client_.Width() : client_.Height();
    int used = 0;
    GuiObject* target = nullptr;
    for (GuiObject* o = forward ? current_->NextSibling() : current_->PrevSibling(); o;
         o = forward ? o->NextSibling() : o->PrevSibling()) {
        if (!IsItem(o)) continue;
        used += (IsHorizontal() ? o->Frame().Width() : o->Frame().Height()) + gap_;
        if (used > room) break;
        target = o;
    }
    return target;
}

// ---- messages ----

uint16_t GuiItemGroup::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow: {
            LayOutItems();
            if (!current_) SelectByIndex(0);
            ScrollCurrentIntoView(false);
            GuiDispatcher* d = GuiGetDispatcher();
            if (current_ && d && d->KeyOwner() == this &&
                !current_->HasStatus(GuiStatus::kInFocusChain)) {
                GuiSetFocus(current_);
            }
            return GuiWindow::Message(m);
        }
        case GuiMsg::kGainFocus: {
            GuiObject::Message(m);
            if (!current_ || current_->HasStatus(GuiStatus::kInFocusChain)) return 0;
            for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
                if (IsItem(c) && c->HasStatus(GuiStatus::kInFocusChain)) {
                    current_ = c;
                    reselect_ = 1;
                    return 0;
                }
            }
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(current_);
            return 0;
        }
        case GuiMsg::kKey: {
            if (!current_) break;
            const bool horizontal = IsHorizontal();
            GuiObject* to = nullptr;
            switch (m.data) {
                case kUp:
                case kDown:
                    if (horizontal) return GuiWindow::Message(m);
                    to = Neighbour(m.data == kDown);
                    break;
                case kLeft:
                case kRight:
                    if (!horizontal) return GuiWindow::Message(m);
                    to = Neighbour(m.data == kRight);
                    break;
                case kPageUp:
                case kPageDown:
                    to = PageTarget(m.data == kPageDown);
                    break;
                default:
                    return GuiWindow::Message(m);
            }
            if (to) SetSelected(to);
            return 0;
        }
        default:
            break;
    }
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && m.source && m.source->Parent() == this) {
        if (n == 1) return ItemFocused(m.source);
        return parent_ ? parent_->Message(m) : 0;
    }
    return GuiWindow::Message(m);
}

// ---- the column ----

GuiItemList::GuiItemList(const GuiRect& rect, uint16_t id, uint16_t style)
    : GuiItemGroup(rect, id, style) {
    type_ = GuiType::kItemList;
}

void GuiItemList::LayOutItems() {
    int y = client_.top;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (!IsItem(c)) continue;
        const int height = c->Frame().Height();
        c->Resize(GuiRect(client_.left, int16_t(y), client_.right, int16_t(y + height - 1)));
        y += height + gap_;
        c->SetSignalMask(uint16_t(c->SignalMask() | kFocusSignalMask));
    }
}

void GuiItemList::VerticalScrollRange(GuiScrollInfo& out) const {
    GuiItemGroup::VerticalScrollRange(out);
    out.step = int16_t(GuiFontTextHeight(GuiGetFont(kStepFont), "a"));
}

void GuiItemList::AppendItem(const char* text) {
    uint16_t id = 1;
    for (const GuiObject* c = firstChild_; c; c = c->NextSibling()) id += IsItem(c) ? 1 : 0;
    AddToEnd(GuiPrompt::GuiPromptAt(0, 0, text, id, kItemStyle, nullptr), true);
}

void GuiItemList::SetItemsById(const uint16_t* ids) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
    for (; ids && *ids; ++ids) AppendItem(GuiOsMessageText(*ids));
}

void GuiItemList::SetItems(const char* const* texts) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
    for (; texts && *texts; ++texts) AppendItem(*texts);
}

void GuiItemList::SetItems(const std::vector<std::string>& texts) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
    for (const std::string& text : texts) AppendItem(text.c_str());
}

}  // namespace tl
