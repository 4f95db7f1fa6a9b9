#include "gui/gui_icon_picker.h"

#include <algorithm>

#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

// Four copies of the handheld's grip character.
constexpr char kGripTitle[] = "\xEE\xAD\xEE\xAD\xEE\xAD\xEE\xAD";
constexpr uint16_t kTitleStyle = 0x2080;
constexpr uint16_t kClosableTitleStyle = 0x2880;
constexpr uint16_t kPickerStatus = 0x5030;
constexpr int kBottomMargin = 13;

int16_t C16(int v) {
    return int16_t(std::clamp(v, -32768, 32767));
}

}  // namespace

GuiIconPicker::GuiIconPicker(GuiRect& rect, GuiObject* owner, const GuiIconChoice* table,
                             int count, int /*reserved*/, bool perRow, uint16_t style)
    : GuiWindow(rect, style), table_(table), owner_(owner), cell_(rect), perRow_(perRow) {
    cell_.top = int16_t(cell_.top - 1);
    status_ |= kPickerStatus;
    status_ &= uint16_t(~GuiStatus::kCanFocus);

    title_ = new GuiTitleBar(kGripTitle, (style & GuiPickerStyle::kCloseTitle) ? kClosableTitleStyle
                                                                               : kTitleStyle);
    title_->AddStatus(GuiStatus::kKeepFocusOnPen);
    title_->RemoveStatus(GuiStatus::kCanFocus);
    GuiObject::Add(title_, false);
    titleHeight_ = title_->HeightWord() + 3;

    int entries = 0;
    if (table_)
        while (table_[entries].picture != nullptr) ++entries;
    last_ = std::min(entries - 1, kMaxEntries - 1);
    if (count < 1) count = 1;
    rows_ = std::max(last_, 0) / count + 1;
    columns_ = count;
    if (!perRow_) std::swap(rows_, columns_);

    GuiRect r = frame_;
    r.bottom = C16(r.top + titleHeight_ + rows_ * CellHeight() + 1);
    r.right = C16(r.left + columns_ * CellWidth() + 1);
    const int screenWidth = GuiGetScreen() ? GuiGetScreen()->Width() : 160;
    if (r.right >= screenWidth - 2) {
        const int shift = r.right - screenWidth;
        r.left = C16(r.left - shift);
        r.right = C16(r.right - shift);
    }
    Resize(r);
    rect = frame_;
}

const GuiBitmap* GuiIconPicker::Picture(int index) const {
    if (!table_ || index < 0 || index > last_) return nullptr;
    return table_[index].picture;
}

void GuiIconPicker::IndexToCell(int index, int& row, int& column) const {
    row = index / columns_ + 1;
    column = index % columns_ + 1;
}

int GuiIconPicker::CellToIndex(int row, int column) const {
    return (row - 1) * columns_ + column - 1;
}

int GuiIconPicker::HitTest(uint32_t point) const {
    const int x = GuiPackedX(point);
    const int y = GuiPackedY(point) - titleHeight_;
    if (!frame_.ContainsXY(int16_t(x), C16(y))) return -1;
    const int row = (y - frame_.top + 1) / CellHeight();
    const int column = (x - frame_.left + 1) / CellWidth();
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
    return row * columns_ + column;
}

uint32_t GuiIconPicker::CellOrigin(int index) const {
    const int x = frame_.left + (index % columns_) * CellWidth();
    const int y = frame_.top + titleHeight_ + (index / columns_) * CellHeight();
    return GuiPackPoint(C16(x), C16(y));
}

GuiRect GuiIconPicker::CellRect(int index) const {
    const uint32_t o = CellOrigin(index);
    return GuiRect(GuiPackedX(o), GuiPackedY(o), C16(GuiPackedX(o) + CellWidth()),
                   C16(GuiPackedY(o) + CellHeight()));
}

void GuiIconPicker::DrawCell(GuiScreen& s, int index, bool highlighted) {
    if (index < 0 || index >= rows_ * columns_) return;
    const GuiRect r = CellRect(index);
    GuiPaintRect(s, this, r, 1, 0, 1);
    const GuiRect inside(int16_t(r.left + 1), int16_t(r.top + 1), int16_t(r.right - 1),
                         int16_t(r.bottom - 1));
    if (const GuiBitmap* picture = Picture(index)) {
        const int x = inside.left + (inside.Width() - picture->width) / 2;
        const int y = inside.top + (inside.Height() - picture->height) / 2;
        s.DrawBitmap(this, x, y, picture, 0, kGuiModeCopy);
    }
    if (highlighted) GuiPaintRect(s, this, inside, 1, 1, 0, kGuiModeXor);
}

void GuiIconPicker::DrawCellNow(int index, bool highlighted) {
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown() || index < 0) return;
    s->BeginDraw(this);
    s->Invalidate(CellRect(index));
    DrawCell(*s, index, highlighted);
    s->EndDraw();
}

void GuiIconPicker::DrawSelf(GuiScreen& s) {
    const GuiRect& f = frame_;
    GuiPaintRect(s, this, f, 1, 1, 0);
    GuiPaintRect(s, this, GuiRect(f.left, C16(f.top + titleHeight_), f.right, f.bottom), 0, 0, 0);
    const bool keep = (style_ & GuiPickerStyle::kKeepHighlight) != 0;
    for (int i = 0; i < rows_ * columns_; ++i) DrawCell(s, i, false);
    if (keep && selected_ >= 0 && selected_ <= last_) DrawCell(s, selected_, true);
    const GuiPen ink{1, 1, 0};
    const int top = f.top + titleHeight_;
    for (int y = top; y <= f.bottom; y += CellHeight()) s.DrawLine(this, f.left, y, f.right, y, ink, 1, 0);
    for (int x = f.left; x <= f.right; x += CellWidth()) s.DrawLine(this, x, top, x, f.bottom, ink, 1, 0);
    s.DrawRectangle(this, f, GuiPen{1, 0, 0}, 1, kGuiModeCopy);
}

void GuiIconPicker::Select(int index, bool redraw) {
    if (!IsShown() || index == selected_ || index > last_) return;
    if (index < -1) index = -1;
    if (redraw) {
        DrawCellNow(selected_, false);
        DrawCellNow(index, true);
    }
    selected_ = index;
}

void GuiIconPicker::SelectByValue(uint16_t value) {
    for (int i = 0; i <= last_; ++i) {
        if (table_[i].id != value) continue;
        if (IsShown()) {
            Select(i, (style_ & GuiPickerStyle::kKeepHighlight) != 0);
        } else {
            selected_ = i;
        }
        return;
    }
}

void GuiIconPicker::SendSignal(unsigned n) {
    if (selected_ < 0 || selected_ > last_ || !table_) return;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    const int entries = last_ + 1;
    int end = entries;
    while (table_[end].picture != nullptr) ++end;
    uint16_t id = table_[end].id;
    if (id == 0) id = table_[selected_].id;
    GuiMessage m;
    m.type = GuiSignalType(id, n);
    m.data = id;
    m.target = owner_;
    m.source = this;
    m.SetWord0(table_[selected_].id);
    queue->Push(m);
}

GuiRect GuiIconPicker::KeptInParent(GuiRect r) const {
    if (!parent_) return r;
    const GuiRect& c = parent_->Client();
    const int bottom = c.bottom - kBottomMargin;
    int dx = 0, dy = 0;
    if (r.right > c.right) dx = c.right - r.right;
    if (r.left + dx < c.left) dx = c.left - r.left;
    if (r.bottom > bottom) dy = bottom - r.bottom;
    if (r.top + dy < c.top) dy = c.top - r.top;
    return GuiRect(C16(r.left + dx), C16(r.top + dy), C16(r.right + dx), C16(r.bottom + dy));
}

void GuiIconPicker::StopTracking() {
    GuiPopModal(this);
    tracking_ = false;
}

uint16_t GuiIconPicker::Message(GuiMessage& m) {
    const bool keep = (style_ & GuiPickerStyle::kKeepHighlight) != 0;
    switch (m.type) {
        case GuiMsg::kResize:
            m.SetPayloadRect(KeptInParent(m.PayloadRect()));
            return GuiWindow::Message(m);
        case GuiMsg::kClose: {
            if (parent_) parent_->Remove(this, true);
            if (GuiMessageQueue* queue = GuiGetMessageQueue(); queue && owner_) {
                GuiMessage closed;
                closed.type = GuiMsg::kPickerClosed;
                closed.target = owner_;
                queue->Push(closed);
            }
            return 0;
        }
        case GuiMsg::kHide:
        case GuiMsg::kLoseFocus:
            StopTracking();
            return GuiWindow::Message(m);
        case GuiMsg::kShow:
        case GuiMsg::kParentResized: {
            const GuiRect kept = KeptInParent(frame_);
            if (kept != frame_) Resize(kept);
            return GuiWindow::Message(m);
        }
        case GuiMsg::kPenMove:
            if (tracking_) {
                const int index = HitTest(m.Point());
                if (index >= 0) Select(index, true);
                return 0;
            }
            return GuiWindow::Message(m);
        case GuiMsg::kPenDown: {
            const int index = HitTest(m.Point());
            if (index < 0) {
                GuiMessage drag = m;
                drag.type = GuiMsg::kStartFrameDrag;
                drag.data = GuiDragEdge::kMove;
                return GuiWindow::Message(drag);
            }
            if (index == selected_ && !keep) DrawCellNow(index, true);
            Select(index, true);
            GuiPushModal(this);
            tracking_ = true;
            return 0;
        }
        case GuiMsg::kPenUp:
            if (tracking_) {
                if (!keep) DrawCellNow(selected_, false);
                GuiPopModal(this);
                SendSignal(8);
                tracking_ = false;
                return 0;
            }
            return GuiWindow::Message(m);
        case GuiMsg::kPointerLeave:
            return 0;
        default:
            return GuiWindow::Message(m);
    }
}

}  // namespace tl
