// The icon button's pop-up grid.
#include <algorithm>

#include "gui/gui_edit_keys.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kUpKey = GuiEditKeys::Key::kUp;
constexpr uint16_t kDownKey = GuiEditKeys::Key::kDown;
constexpr uint16_t kLeftKey = GuiEditKeys::Key::kLeft;
constexpr uint16_t kRightKey = GuiEditKeys::Key::kRight;

// One step of a 1-based position through 1..count, wrapping at both ends.
int Wrap(int position, int step, int count) {
    position += step;
    if (position < 1) return count;
    if (position > count) return 1;
    return position;
}

}  // namespace

GuiIconGrid::GuiIconGrid(GuiIconButton* owner, const GuiRect& cell, const GuiRect& frame,
                         uint16_t id, uint16_t style)
    : GuiObject(frame, id, style), owner_(owner), cell_(cell) {
    type_ = GuiType::kIconGrid;
    status_ |= GuiStatus::kHasViewports | GuiStatus::kNonClient | GuiStatus::kFrameDraggable |
               GuiStatus::kEdgeResizable | GuiStatus::kTopmost | GuiStatus::kKeyCapture;
    status_ &= uint16_t(~GuiStatus::kCanFocus);
    InitClient();
    last_ = uint8_t(std::max(owner->LastIndex(), 0));
    const GuiIconGridShape shape = GuiIconGridLayout(last_, owner->GridSize(), owner->LayoutBit());
    rows_ = uint8_t(std::min(shape.rows, 255));
    columns_ = uint8_t(std::min(shape.columns, 255));
    flags_ = owner->LayoutBit() ? kLayoutBit : 0;
    // Cells are measured between grid lines; a cell of no size has none.
    if (CellWidth() < 1) cell_.right = int16_t(cell_.left + 1);
    if (CellHeight() < 1) cell_.bottom = int16_t(cell_.top + 1);
}

GuiIconGrid::~GuiIconGrid() {
    // Deleted with the tree rather than closed: the owner must not keep it.
    if (owner_ && owner_->grid_ == this) owner_->grid_ = nullptr;
}

void GuiIconGrid::IndexToCell(int index, int& row, int& column) const {
    row = index / columns_ + 1;
    column = index % columns_ + 1;
}

int GuiIconGrid::CellToIndex(int row, int column) const {
    return columns_ * (row - 1) + column - 1;
}

int GuiIconGrid::CellAt(uint32_t point) const {
    if (!frame_.Contains(point)) return -1;
    const int row = (GuiPackedY(point) - frame_.top + 1) / CellHeight();
    const int column = (GuiPackedX(point) - frame_.left + 1) / CellWidth();
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
    return row * columns_ + column;
}

GuiRect GuiIconGrid::CellRect(int index) const {
    const int row = index / columns_, column = index % columns_;
    const int left = client_.left + column * CellWidth();
    const int top = client_.top + row * CellHeight();
    return GuiRect(GuiClamp16(left), GuiClamp16(top), GuiClamp16(left + CellWidth()),
                   GuiClamp16(top + CellHeight()));
}

void GuiIconGrid::DrawCell(GuiScreen& s, int index, bool inverted) {
    if (index < 0 || index > last_) return;
    const GuiRect r = CellRect(index);
    // Inside the grid lines.
    const GuiRect inside(int16_t(r.left + 1), int16_t(r.top + 1), int16_t(r.right - 1),
                         int16_t(r.bottom - 1));
    GuiPaintRect(s, this, inside, Color(0), Color(0), 0);
    const GuiIconChoice* table = owner_ ? owner_->Table() : nullptr;
    if (const GuiBitmap* picture = table ? table[index].picture : nullptr) {
        s.DrawBitmap(this, r.left + (CellWidth() - picture->width) / 2,
                     r.top + (CellHeight() - picture->height) / 2, picture, 0, kGuiModeCopy);
    }
    if (inverted) GuiPaintRect(s, this, inside, 1, 1, 0, kGuiModeXor);
}

void GuiIconGrid::DrawSelf(GuiScreen& s) {
    DrawFrameRect(Color(0));
    for (int i = 0; i <= last_; ++i) DrawCell(s, i, i == highlight_);
    // The lines span the cells, not the frame's extra pixel past them.
    const GuiPen ink{1, 1, 1};
    const int right = client_.left + columns_ * CellWidth();
    const int bottom = client_.top + rows_ * CellHeight();
    for (int c = 0; c <= columns_; ++c) {
        const int x = client_.left + c * CellWidth();
        s.DrawLine(this, x, client_.top, x, bottom, ink, 1, kGuiModeCopy);
    }
    for (int r = 0; r <= rows_; ++r) {
        const int y = client_.top + r * CellHeight();
        s.DrawLine(this, client_.left, y, right, y, ink, 1, kGuiModeCopy);
    }
}

void GuiIconGrid::Highlight(int index) {
    if (!IsShown() || index == highlight_) return;
    const int old = highlight_;
    highlight_ = int16_t(index < 0 || index > last_ ? -1 : index);
    if (highlight_ == old) return;
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    s->BeginDraw(this);
    if (old >= 0) s->Invalidate(CellRect(old));
    if (highlight_ >= 0) s->Invalidate(CellRect(highlight_));
    DrawCell(*s, old, false);
    DrawCell(*s, highlight_, true);
    s->EndDraw();
}

void GuiIconGrid::MoveRows(int step) {
    if (highlight_ < 0 || step == 0) return;
    int row = 0, column = 0;
    IndexToCell(highlight_, row, column);
    // The starting cell is valid, so a whole turn always lands.
    for (int turn = 0; turn < rows_; ++turn) {
        row = Wrap(row, step, rows_);
        const int index = CellToIndex(row, column);
        if (index <= last_) {
            Highlight(index);
            return;
        }
    }
}

void GuiIconGrid::MoveColumns(int step) {
    if (highlight_ < 0 || step == 0) return;
    int row = 0, column = 0;
    IndexToCell(highlight_, row, column);
    for (int turn = 0; turn < columns_; ++turn) {
        column = Wrap(column, step, columns_);
        const int index = CellToIndex(row, column);
        if (index <= last_) {
            Highlight(index);
            return;
        }
    }
}

void GuiIconGrid::SignalOwner(unsigned n) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue || !owner_) return;
    // Queued: the owner closes (deletes) the grid when it gets it, so the
    // message must not name the grid.
    GuiMessage m;
    m.type = uint16_t(GuiIconButton::kGridSignalBase + n);
    m.data = GuiIconButton::kGridId;
    m.target = owner_;
    m.SetWord0(uint32_t(int32_t(highlight_)));
    queue->Push(m);
}

uint16_t GuiIconGrid::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenMove:
            Highlight(CellAt(m.Point()));
            return 0;
        case GuiMsg::kPenDown:
            GuiPushModal(this);
            Highlight(CellAt(m.Point()));
            flags_ |= kPenHeld;
            return 0;
        case GuiMsg::kPenUp:
            GuiPopModal(this);
            SignalOwner(8);
            Highlight(-1);
            flags_ &= uint8_t(~kPenHeld);
            return 0;
        case GuiMsg::kPointerLeave:
            Highlight(-1);
            return 0;
        case GuiMsg::kHide:
        case GuiMsg::kLoseFocus:
            GuiPopModal(this);
            if (flags_ & kPenHeld) {
                Highlight(-1);
                flags_ &= uint8_t(~kPenHeld);
                if (GuiMessageQueue* q = GuiGetMessageQueue()) {
                    GuiMessage lose;
                    lose.type = GuiMsg::kLoseFocus;
                    lose.target = owner_;
                    q->Push(lose);
                }
            }
            return GuiObject::Message(m);
        case GuiMsg::kKey:
            if (!(flags_ & kPenHeld)) {
                if (m.data == kUpKey) MoveRows(-1);
                if (m.data == kDownKey) MoveRows(1);
                if (m.data == kLeftKey) MoveColumns(-1);
                if (m.data == kRightKey) MoveColumns(1);
            }
            return GuiObject::Message(m);
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
