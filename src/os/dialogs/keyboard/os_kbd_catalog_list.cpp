#include "os/dialogs/keyboard/os_kbd_catalog_list.h"

#include <algorithm>

#include "base/gui_point.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/keyboard/os_kbd_keys.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

namespace {

using GuiEditKeys::Key::kEnter;
using GuiEditKeys::Key::kPageUp;
using GuiEditKeys::Key::kPageDown;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kUp;

bool IsListKey(uint16_t code) {
    return code == kEnter || (code >= kPageUp && code <= kDown);
}

// The drop-down arrow, 5 x 5.
constexpr std::uint8_t kDropRows[] = {0x00, 0xF8, 0x70, 0x20, 0x00};

const GuiBitmap* DropArrow() {
    static const GuiBitmap picture = GuiPictureOver(kDropRows, 5, 5, 255);
    return &picture;
}

}  // namespace

// ---- OsKbdStringListModel ----

OsKbdStringListModel::OsKbdStringListModel(const char* const* texts) : texts_(texts) {
    while (texts_ && texts_[count_]) ++count_;
}

const char* OsKbdStringListModel::ItemText(int index) {
    return index >= 0 && index < count_ ? texts_[index] : nullptr;
}

std::unique_ptr<OsKbdListModel> OsKbdStringListModel::Clone() const {
    return std::make_unique<OsKbdStringListModel>(*this);
}

// ---- OsKbdCatalogList ----

OsKbdCatalogList::OsKbdCatalogList(const GuiRect& rect, const OsKbdListModel* model, uint16_t id,
                                   uint16_t style)
    : GuiWindow(rect, style), font_(GuiGetFont(kFontId)) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
    type_ = kType;
    id_ = id;
    signalMask_ = uint16_t(signalMask_ | (1u << 8));
    rowHeight_ = int16_t(font_ ? font_->height : 0);
    if (style & 0x8000)
        status_ |= GuiStatus::kWindow;
    else
        status_ &= uint16_t(~(GuiStatus::kWindow | GuiStatus::kCanFocus));
    if (model) SetModel(model);
}

void OsKbdCatalogList::SetModel(const OsKbdListModel* model) {
    model_ = model ? model->Clone() : nullptr;
    Recompute();
    if (firstRow_ != 0 && firstRow_ + visibleRows_ >= rowCount_) ScrollTo(rowCount_);
    if (CheckScrollBars()) Recompute();
    InvalidateClient();
}

void OsKbdCatalogList::Recompute() {
    rowCount_ = int16_t(model_ ? std::max(0, model_->Count()) : 0);
    if (rowCount_ > 0 && selection_ < 0 && !HasStatus(GuiStatus::kCanFocus)) selection_ = 0;
    if (selection_ >= rowCount_) selection_ = int16_t(rowCount_ - 1);
    visibleRows_ = rowHeight_ > 0 ? int16_t(client_.Height() / rowHeight_) : 1;
    if (firstRow_ + visibleRows_ > rowCount_)
        firstRow_ = int16_t(std::max(0, rowCount_ - visibleRows_));
}

void OsKbdCatalogList::RecomputeAll() {
    Recompute();
    if (CheckScrollBars()) Recompute();
}

void OsKbdCatalogList::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    RecomputeAll();
}

void OsKbdCatalogList::VerticalScrollRange(GuiScrollInfo& out) const {
    out.minimum = 0;
    out.maximum = int16_t(model_ && rowCount_ > 1 ? rowCount_ : 1);
    out.position = firstRow_;
    out.step = 1;
    out.visible = visibleRows_;
}

void OsKbdCatalogList::Redraw() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

void OsKbdCatalogList::ScrollTo(int row) {
    firstRow_ = int16_t(std::max(0, std::min(row, rowCount_ - visibleRows_)));
    RecomputeAll();
    Redraw();
}

void OsKbdCatalogList::MoveSelection(int delta) {
    if (delta == 0 || rowCount_ == 0) return;
    const int next = std::clamp(selection_ + delta, 0, rowCount_ - 1);
    if (next == selection_) return;
    selection_ = int16_t(next);
    if (next < firstRow_)
        ScrollTo(next);
    else if (next >= firstRow_ + visibleRows_)
        ScrollTo(next - visibleRows_ + 1);
    else
        Redraw();
}

const char* OsKbdCatalogList::SelectedText() const {
    if (selection_ < 0 || !model_) return nullptr;
    return model_->ItemText(selection_);
}

int OsKbdCatalogList::IndexAt(int y) const {
    if (rowCount_ == 0) return -1;
    const int step = std::max<int>(1, rowHeight_);
    const int row = firstRow_ + std::max(0, y - client_.top) / step;
    return std::min(row, rowCount_ - 1);
}

bool OsKbdCatalogList::Highlighted() const {
    return HasStatus(GuiStatus::kInFocusChain) || !HasStatus(GuiStatus::kCanFocus);
}

void OsKbdCatalogList::DrawItem(GuiScreen& s, int row, int y, bool fill) {
    const bool selected = row == selection_ && Highlighted();
    const GuiPen pen = selected ? GuiPen{colors_[3], colors_[1], GuiPen::kFilled}
                                : GuiPen{colors_[2], colors_[0], GuiPen::kFilled};
    const GuiRect line(client_.left, int16_t(y), int16_t(client_.right - 2),
                       int16_t(y + rowHeight_ - 1));
    if (selected || fill) GuiPaintRect(s, this, line, pen.fill, pen.fill, 0);
    const char* text = model_ ? model_->ItemText(row) : nullptr;
    if (!text) return;
    const int width = GuiFontTextWidth(font_, text);
    int x = client_.left + 2;
    if ((style_ & 0xE0) == 0x20) x = client_.right - 2 - width;
    if ((style_ & 0xE0) == 0x80) x = (client_.left + 2 + client_.right - 2 - width) / 2;
    x = std::max<int>(x, client_.left + 2);
    s.DrawText(this, x, y, text, pen, font_);
}

void OsKbdCatalogList::DrawSelf(GuiScreen& s) {
    GuiWindow::DrawSelf(s);
    if (rowHeight_ <= 0) return;
    // The rows, clipped to the item area.
    const GuiRect saved = visible_;
    visible_.IntersectWith(
        GuiRect(int16_t(client_.left), client_.top, int16_t(client_.right - 2), client_.bottom));
    if (!visible_.IsEmpty()) {
        int y = client_.top;
        for (int row = firstRow_; row < rowCount_ && y + rowHeight_ - 1 <= client_.bottom; ++row) {
            DrawItem(s, row, y, false);
            y += rowHeight_;
        }
    }
    visible_ = saved;
}

uint16_t OsKbdCatalogList::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            selection_ = int16_t(IndexAt(GuiPackedY(m.Point())));
            Redraw();
            return 0;
        case GuiMsg::kPenUp:
            if (!parent_ || !client_.Contains(m.Point())) return 0;
            if ((flags_ & kTwoTap) && selection_ >= 0 && selection_ != lastTapped_) {
                lastTapped_ = selection_;
                return 0;
            }
            SignalIfEnabled(8);
            return 0;
        case GuiMsg::kGainFocus:
        case GuiMsg::kLoseFocus: {
            const uint16_t answer = GuiWindow::Message(m);
            Redraw();
            return answer;
        }
        case GuiMsg::kScrollVertical: {
            const int row = int16_t(m.Word0() & 0xFFFF);
            if (row == firstRow_) return 0;
            firstRow_ = int16_t(row);
            RecomputeAll();
            Redraw();
            return 0;
        }
        case GuiMsg::kKey:
            switch (m.data) {
                case kEnter:
                    SignalIfEnabled(8);
                    return 0;
                case kPageUp:
                    MoveSelection(-visibleRows_);
                    return 0;
                case kPageDown:
                    MoveSelection(visibleRows_);
                    return 0;
                case kUp:
                    MoveSelection(-1);
                    return 0;
                case kDown:
                    MoveSelection(1);
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return GuiWindow::Message(m);
}

// ---- OsKbdCatalogDropDown ----

OsKbdCatalogDropDown::OsKbdCatalogDropDown(const GuiRect& rect, uint16_t id,
                                           const OsKbdListModel* model)
    : GuiWindow(rect, 0x8000), unfoldedHeight_(rect.Height()) {
    id_ = id;
    signalMask_ = 0x100;
    const GuiRect& c = client_;
    button_ = new OsKbdButton(GuiRect(int16_t(c.right - 10), c.top, c.right, int16_t(c.top + 10)),
                              nullptr, kButtonId, 0x8010);
    button_->SetPicture(DropArrow());
    button_->SetSendToKeyOwner(false);
    button_->RemoveStatus(GuiStatus::kCanFocus);
    GuiWindowAddFocus(this, button_, false);
    caption_ = new GuiPrompt(GuiRect(c.left, c.top, int16_t(c.right - 10), int16_t(c.top + 10)),
                             nullptr, 0, 0x2042);
    caption_->RemoveStatus(GuiStatus::kCanFocus);
    GuiObject::Add(caption_, false);
    list_ = new OsKbdCatalogList(GuiRect(c.left, int16_t(c.top + 10), c.right, c.bottom), model,
                                 kListId, 0x8042);
    GuiObject::Add(list_, false);
    list_->SetSelection(0);
}

void OsKbdCatalogDropDown::AddStatus(uint16_t bits) {
    if (bits & GuiStatus::kKeyCapture) {
        for (GuiObject* part : {static_cast<GuiObject*>(button_), static_cast<GuiObject*>(caption_),
                                static_cast<GuiObject*>(list_)})
            part->AddStatus(GuiStatus::kKeyCapture);
        list_->RemoveStatus(GuiStatus::kCanFocus);
    }
    GuiWindow::AddStatus(bits);
}

void OsKbdCatalogDropDown::ResizeHeight(int height) {
    if (GuiScreen* s = GuiGetScreen(); s && IsShown()) s->Invalidate(frame_);
    GuiRect f = frame_;
    f.bottom = int16_t(f.top + height - 1);
    GuiWindow::Resize(f);
    if (parent_ && parent_->IsShown()) GuiRepaint(parent_);
}

void OsKbdCatalogDropDown::Fold() {
    if (!IsFolded()) ResizeHeight(kFoldedHeight);
}

void OsKbdCatalogDropDown::Unfold() {
    if (!IsFolded()) return;
    // In front of its neighbours while it is open.
    if (GuiObject* parent = parent_; parent && parent->FirstChild() != this) {
        parent->Remove(this, false);
        parent->Add(this, false);
    }
    ResizeHeight(unfoldedHeight_);
}

void OsKbdCatalogDropDown::EndCapture() {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ReleaseCapture();
}

uint16_t OsKbdCatalogDropDown::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kShow: {
            caption_->SetText(list_->SelectedText());
            Fold();
            return GuiWindow::Message(m);
        }
        case GuiMsg::kLoseFocus:
        case GuiMsg::kEndLoop:
            Fold();
            return GuiWindow::Message(m);
        case GuiMsg::kKey: {
            if (IsListKey(m.data)) return list_->Message(m);
            Fold();
            EndCapture();
            // The key still reaches the field that has the focus.
            GuiMessage copy = m;
            copy.target = nullptr;
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(copy);
            return 0;
        }
        default:
            break;
    }
    if (m.type == GuiSignalType(kButtonId, 8)) {
        if (IsFolded()) {
            Unfold();
        } else {
            Fold();
            EndCapture();
        }
        return 0;
    }
    if (m.type == GuiSignalType(kListId, 8)) {
        caption_->SetText(list_->SelectedText());
        Fold();
        EndCapture();
        SignalIfEnabled(8);
        return 0;
    }
    return GuiWindow::Message(m);
}

}  // namespace tl
