#include "gui/gui_list_box.h"

#include "gui/gui_arrow_pictures.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr int kButtonWidth = 10;  // the drop button spans right - 10 to right

constexpr uint16_t kEscKey = GuiEditKeys::Key::kEscape;

bool IsListKey(uint16_t code) {
    return code >= 604 && code <= 607;
}

}  // namespace

GuiListBox::GuiListBox(const GuiRect& rect, uint16_t id, uint16_t style)
    : GuiItemList(rect, id, style), openHeight_(rect.Height()) {
    type_ = GuiType::kListBox;
    const GuiRect& f = frame_;
    drop_ = new GuiBitmapButton(GuiRect(int16_t(f.right - kButtonWidth), f.top, f.right,
                                        int16_t(f.top + kHeaderHeight - 1)),
                                &GuiDropTrianglePicture(), kDropId, kDropStyle,
                                GuiType::kBitmapButton, true);
    header_ = new GuiPrompt(GuiRect(f.left, f.top, int16_t(f.right - kButtonWidth - 1),
                                    int16_t(f.top + kHeaderHeight - 1)),
                            nullptr, 0, kHeaderStyle);
    drop_->AddStatus(GuiStatus::kNonClient);
    drop_->RemoveStatus(GuiStatus::kCanFocus);
    header_->AddStatus(GuiStatus::kNonClient);
    GuiObject::Add(drop_, false);
    GuiObject::Add(header_, false);
}

void GuiListBox::AddItem(GuiObject* child, bool redraw, bool atEnd) {
    if (open_) {
        GuiItemList::AddItem(child, redraw, atEnd);
        return;
    }
    WithoutAutoBar([&] {
        GuiItemList::AddItem(child, redraw, atEnd);
        return 0;
    });
}

int GuiListBox::RemoveAllItems() {
    header_->SetText(nullptr);
    return GuiItemList::RemoveAllItems();
}

// ---- opening and closing ----

void GuiListBox::FitOpenHeight(bool extraLine) {
    int height = 13;
    if (extraLine) height += GuiFontHeight(kExtraLineFont);
    int items = 0;
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (c == drop_ || c == header_ || c->HasStatus(GuiStatus::kNonClient)) continue;
        height += c->Frame().Height();
        ++items;
    }
    // The gaps between the stacked items too, or the last one would not fit.
    if (items > 1) height += (items - 1) * gap_;
    openHeight_ = int16_t(height);
    Resize(GuiRect(frame_.left, frame_.top, frame_.right, int16_t(frame_.top + height)));
}

void GuiListBox::Collapse() {
    open_ = 0;
    openHeight_ = frame_.Height();
    Resize(GuiRect(frame_.left, frame_.top, frame_.right,
                   int16_t(frame_.top + headerHeight_ - 1)));
}

void GuiListBox::Close() {
    Collapse();
    if (parent_) GuiRepaint(parent_);
}

void GuiListBox::Open() {
    open_ = 1;
    Resize(GuiRect(frame_.left, frame_.top, frame_.right,
                   int16_t(frame_.top + openHeight_ - 1)));
    client_.bottom = int16_t(frame_.bottom - 1);
    CheckScrollBars();
    ScrollCurrentIntoView(false);
    GuiPushModal(this);
    GuiRepaint(this);
}

void GuiListBox::Toggle() {
    LeaveModal();
    if (open_) {
        Close();
    } else {
        Open();
    }
}

void GuiListBox::LeaveModal() {
    GuiPopModal(this);
}

void GuiListBox::LayOutHeader() {
    const GuiRect& f = frame_;
    const int top = f.top;
    frame_.bottom = int16_t(top + headerHeight_ - 1);
    InitClient();
    client_.top = int16_t(top + headerHeight_);
    client_.bottom = int16_t(frame_.bottom - 1);
    const bool thin = (style_ & GuiBorder::kMask) == GuiBorder::kThin;
    const GuiRect button(int16_t(f.right - kButtonWidth), int16_t(top), f.right,
                         int16_t(top + headerHeight_ - 1));
    drop_->Resize(button);
    header_->Resize(GuiRect(client_.left, int16_t(thin ? top + 1 : top), int16_t(button.left - 1),
                            int16_t(thin ? top + headerHeight_ - 2 : top + headerHeight_ - 1)));
    open_ = 0;
}

void GuiListBox::ShowCurrentInHeader() {
    if (!current_ || current_->TypeCode() != GuiType::kPrompt) return;
    const auto* item = static_cast<const GuiPrompt*>(current_);
    header_->SetText(item->Text());
    header_->SetFont(item->Font());
    GuiRepaint(header_);
}

// ---- messages ----

uint16_t GuiListBox::Message(GuiMessage& m) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    switch (m.type) {
        case GuiMsg::kShow:
            LayOutHeader();
            if (!current_) SelectByIndex(0);
            ShowCurrentInHeader();
            return WithoutAutoBar([&] { return GuiItemList::Message(m); });
        case GuiMsg::kPenDown:
            if (pm && pm->TopModal() == this) {
                if (open_ && !frame_.Contains(m.Point())) Close();
                LeaveModal();
                // Again, so that it reaches what lies under the pen.
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                    pm->ClearPenDown();
                    GuiMessage again = m;
                    again.target = nullptr;
                    queue->Push(again);
                }
                return 0;
            }
            penFlag_ = 1;
            LeaveModal();
            return 0;
        case GuiMsg::kPenUp:
            LeaveModal();
            penFlag_ = 0;
            if (pendingId_) {
                if (GuiObject* item = Find(uint16_t(pendingId_), true)) ItemFocused(item);
                ShowCurrentInHeader();
                if (open_) Close();
                pendingId_ = 0;
                return GuiItemList::Message(m);
            }
            if (current_ && current_->Frame().Contains(m.Point())) {
                Toggle();
                return 0;
            }
            return GuiItemList::Message(m);
        case GuiMsg::kLoseFocus:
            LeaveModal();
            GuiItemList::Message(m);
            if (open_) {
                Close();
            } else {
                GuiRepaint(this);
            }
            return 0;
        case GuiMsg::kGainFocus:
            GuiItemList::Message(m);
            GuiRepaint(this);
            return 0;
        default:
            break;
    }
    if (m.type == GuiSignalType(kDropId, 8)) {
        // The drop button's id is the Close button's: the window must not see it.
        Toggle();
        return 0;
    }
    uint16_t id = 0;
    uint16_t n = 0;
    const bool itemFocused = GuiDecodeSignal(m.type, &id, &n) && n == 1 && m.source &&
                             m.source->Parent() == this;
    if (penFlag_ && itemFocused) {
        pendingId_ = id;
        return 0;
    }
    // ESC folds an open list and goes no further: the dialog around it
    // closes only with the next one.
    if (m.type == GuiMsg::kKey && m.data == kEscKey && open_) {
        LeaveModal();
        Close();
        return 0;
    }
    if (m.type == GuiMsg::kKey && IsListKey(m.data)) LeaveModal();
    const uint16_t answer = GuiItemList::Message(m);
    if (itemFocused && answer == 1) {
        ShowCurrentInHeader();
        if (open_) Close();
        // A selection is no answer to the loop: it would end a dialog's modal run.
        return 0;
    }
    return answer;
}

// ---- drawing ----

void GuiListBox::DrawSelf(GuiScreen& s) {
    GuiItemList::DrawSelf(s);
    if (!open_) return;
    if (current_) {
        header_->SetColor(0, current_->Color(0));
        header_->SetColor(2, current_->Color(2));
    }
    const int right = client_.right + (vBar_ ? kScrollBarWidth + 1 : 0);
    GuiPaintLine(s, this, client_.left, client_.top - 1, right, client_.top - 1, 1);
}

void GuiListBox::DrawChildren() {
    if (open_) {
        GuiItemList::DrawChildren();
        return;
    }
    drop_->Draw();
    if (current_) {
        const bool focused = HasStatus(GuiStatus::kInFocusChain);
        header_->SetColor(0, current_->Color(focused ? 1 : 0));
        header_->SetColor(2, current_->Color(focused ? 3 : 2));
    }
    header_->Draw();
}

}  // namespace tl
