#include "gui/gui_icon_button.h"

#include <algorithm>

#include "gui/gui_arrow_pictures.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kEnterKey = GuiEditKeys::Key::kEnter;
constexpr uint16_t kEscKey = GuiEditKeys::Key::kEscape;
constexpr uint16_t kArrowSignal = GuiSignalType(GuiIconButton::kArrowId, 8);
constexpr uint16_t kCellChosen = GuiIconButton::kGridSignalBase + 8;
constexpr uint16_t kFaceSignal = GuiIconButton::kGridSignalBase + 24;

void KillTimer(GuiObject* owner, uint16_t id) {
    if (GuiMessageQueue* q = GuiGetMessageQueue()) q->KillTimer(owner, id);
}

}  // namespace

GuiIconGridShape GuiIconGridLayout(int lastIndex, int gridSize, bool layoutBit) {
    // A grid size of 0 would divide by zero: one row or column then.
    const int size = std::max(gridSize, 1);
    const int last = std::max(lastIndex, 0);
    GuiIconGridShape shape;
    if (layoutBit) {
        shape.columns = size;
        shape.rows = last / size + 1;
    } else {
        shape.rows = size;
        shape.columns = last / size + 1;
    }
    return shape;
}

// ---- GuiIconFace ----

GuiIconFace::GuiIconFace(const GuiRect& frame, const GuiBitmap* picture, uint16_t id)
    : GuiBitmapButton(frame, picture, id, kStyle, GuiType::kIconFace, false) {
    RemoveStatus(GuiStatus::kCanFocus | GuiStatus::kTakesPen);
}

void GuiIconFace::SetPressed(bool pressed) {
    faceFlags_ = pressed ? uint8_t(faceFlags_ | kHeldPressed) : uint8_t(faceFlags_ & ~kHeldPressed);
    ShowPressed(pressed);
}

void GuiIconFace::ShowPressed(bool pressed) {
    pressed = pressed || (faceFlags_ & kHeldPressed);
    if (pressed == IsPressed()) return;
    style_ = pressed ? uint16_t(style_ | GuiButtonStyle::kPressed)
                     : uint16_t(style_ & ~GuiButtonStyle::kPressed);
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    s->Invalidate(client_);
    Draw();
}

void GuiIconFace::DrawSelf(GuiScreen& s) {
    client_ = frame_;
    const bool framed = (faceFlags_ & kFramed) != 0;
    GuiPaintRect(s, this, frame_, 1, Color(0), framed ? 1 : 0);
    if (const GuiBitmap* picture = Bitmap()) {
        s.DrawBitmap(this, frame_.left + (frame_.Width() - picture->width) / 2,
                     frame_.top + (frame_.Height() - picture->height) / 2, picture, 0,
                     kGuiModeCopy);
    }
    if (IsPressed()) {
        GuiRect inside = frame_;
        if (framed) inside.DeflateOne();
        GuiPaintRect(s, this, inside, 1, 1, 0, kGuiModeXor);
    }
}

uint16_t GuiIconFace::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenMove:
        case GuiMsg::kPenDown:
        case GuiMsg::kPointerEnter:
            ShowPressed(true);
            return 0;
        case GuiMsg::kPenUp:
            ShowPressed(false);
            SignalIfEnabled(8);
            return 0;
        case GuiMsg::kPointerLeave:
            ShowPressed(false);
            return 0;
        default:
            return GuiBitmapButton::Message(m);
    }
}

// ---- GuiIconButton ----

GuiIconButton::GuiIconButton(int x, int y, const GuiIconChoice* table, int gridSize, bool layoutBit,
                             uint16_t style)
    : GuiIconButton(GuiRect(GuiClamp16(x), GuiClamp16(y), GuiClamp16(int64_t{x} + 31),
                            GuiClamp16(int64_t{y} + 15)),
                    table, gridSize, layoutBit, style) {}

GuiIconButton* GuiIconButton::GuiIconButtonSized(int x, int y, const GuiIconChoice* table,
                                                 int gridSize, bool layoutBit, uint16_t style,
                                                 int extraWidth, int height) {
    const GuiRect frame(GuiClamp16(x), GuiClamp16(y), GuiClamp16(int64_t{x} + extraWidth + 9),
                        GuiClamp16(int64_t{y} + height));
    return new GuiIconButton(frame, table, gridSize, layoutBit, style);
}

GuiIconButton::GuiIconButton(const GuiRect& frame, const GuiIconChoice* table, int gridSize,
                             bool layoutBit, uint16_t style)
    : GuiBitmapButton(frame, nullptr, 0, style, GuiType::kIconButton, false),
      table_(table),
      gridSize_(uint8_t(std::clamp(gridSize, 0, 255))),
      layout_(layoutBit ? 1 : 0) {
    status_ |= GuiStatus::kKeyCapture | GuiStatus::kCanFocus;
    const GuiRect f = frame_;
    face_ = new GuiIconFace(GuiRect(f.left, f.top, int16_t(f.right - 11), f.bottom),
                            LastIndex() >= 0 ? table_[0].picture : nullptr, kFaceId);
    arrow_ = new GuiIconFace(GuiRect(int16_t(f.right - 11), f.top, f.right, f.bottom),
                             &GuiDownTrianglePicture(), kArrowId);
    GuiObject::Add(face_, false);
    GuiObject::Add(arrow_, false);
}

GuiIconButton::~GuiIconButton() {
    // The grid is a child of the presentation manager, not of this control.
    if (GuiIconGrid* grid = grid_) {
        grid_ = nullptr;
        grid->owner_ = nullptr;
        delete grid;
    }
}

int GuiIconButton::LastIndex() const {
    if (!table_) return -1;
    int n = 0;
    while (n < kMaxEntries && table_[n].picture) ++n;
    return n - 1;
}

int GuiIconButton::FindIndex(uint16_t id) const {
    if (!table_) return -1;
    for (int i = 0; i <= kMaxEntries && table_[i].picture; ++i) {
        if (table_[i].id == id) return i;
    }
    return -1;
}

uint16_t GuiIconButton::CurrentId() const {
    return current_ > LastIndex() ? 0 : table_[current_].id;
}

uint16_t GuiIconButton::SignalId() const {
    if (table_) {
        int n = 0;
        while (table_[n].picture) ++n;
        if (table_[n].id != 0) return table_[n].id;
    }
    return CurrentId();
}

void GuiIconButton::Signal(unsigned n) {
    const uint16_t id = SignalId();
    if (!parent_ || id == 0 || !(signalMask_ & (1u << n))) return;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = GuiSignalType(id, n);
    m.data = id;
    m.target = parent_;
    m.source = this;
    m.SetWord0(CurrentId());
    queue->Push(m);
}

int GuiIconButton::ClampIndex(int index) {
    if (index < 0) return 0;
    const int last = LastIndex();
    if (index > last) return last;
    current_ = uint8_t(index);
    face_->SetBitmap(table_[index].picture);
    if (IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) {
            s->Invalidate(client_);
            Draw();
        }
    }
    return index;
}

void GuiIconButton::SelectByKey(uint16_t id, bool press) {
    if (LastIndex() < 0) return;
    if (press) face_->ShowPressed(false);
    if (const int index = FindIndex(id); index >= 0) ClampIndex(index);
    if (press) face_->ShowPressed(true);
}

int GuiIconButton::SetItems(const GuiIconChoice* table, int gridSize, bool layoutBit) {
    const uint16_t oldId = CurrentId();
    table_ = table;
    gridSize_ = uint8_t(std::clamp(gridSize, 0, 255));
    layout_ = layoutBit ? 1 : 0;
    int index = FindIndex(oldId);
    const bool absent = index < 0 || index > LastIndex();
    if (absent) index = 0;
    current_ = uint8_t(index);
    face_->SetBitmap(index <= LastIndex() ? table_[index].picture : nullptr);
    return absent ? 1 : 0;
}

int GuiIconButton::SetDisabled(bool disabled, bool redraw) {
    const int old = disabled_ & 1;
    disabled_ = disabled ? 1 : 0;
    if (IsShown() == disabled) {
        GuiMessage m;
        m.type = disabled ? GuiMsg::kHide : GuiMsg::kShow;
        m.target = this;
        Message(m);
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(frame_);
    }
    if (redraw && parent_) parent_->Draw();
    return old;
}

void GuiIconButton::SendTo(GuiObject* object, uint16_t type, uint32_t point) {
    if (!object) return;
    GuiMessage m;
    m.type = type;
    m.target = object;
    m.SetWord0(point);
    object->Message(m);
}

void GuiIconButton::ReleaseCapture() {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ReleaseCapture();
}

void GuiIconButton::OpenGrid() {
    const int last = LastIndex();
    // Nothing to choose from.
    if (grid_ || last < 0) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(this);
    if (penTarget_) {
        SendTo(penTarget_, GuiMsg::kPointerLeave, 0);
        penTarget_ = nullptr;
    }
    if (screen) screen->EndDraw();

    const GuiRect cell = face_->Frame();
    const GuiIconGridShape shape = GuiIconGridLayout(last, gridSize_, LayoutBit());
    int left = frame_.left;
    const int top = frame_.bottom + 1;
    int right = left + shape.columns * (cell.right - cell.left) + 1;
    const int bottom = top + shape.rows * (cell.bottom - cell.top) + 1;
    const int screenWidth = screen ? screen->Width() : 160;
    if (right >= screenWidth - 2) {
        left -= right - screenWidth;
        right = screenWidth;
    }
    grid_ = new GuiIconGrid(
        this, cell,
        GuiRect(GuiClamp16(left), GuiClamp16(top), GuiClamp16(right), GuiClamp16(bottom)), 0,
        GuiBorder::kPlainFrame);
    if (GuiObject* presentation = GuiGetPresentation()) presentation->Add(grid_, true);
    grid_->Highlight(current_);
    arrow_->SetPressed(true);
    KillTimer(this, kTimer);
}

void GuiIconButton::CloseGrid() {
    if (!grid_) return;
    GuiIconGrid* grid = grid_;
    grid_ = nullptr;
    GuiScreen* screen = IsShown() ? GuiGetScreen() : nullptr;
    if (screen) {
        screen->BeginDraw(this);
        screen->Invalidate(client_);
    }
    if (GuiObject* parent = grid->Parent()) parent->Remove(grid, true);
    delete grid;
    arrow_->SetPressed(false);
    penTarget_ = nullptr;
    if (screen) screen->EndDraw();
}

void GuiIconButton::RoutePen(GuiMessage& m) {
    const uint32_t point = m.Point();
    GuiIconFace* order[2] = {face_, arrow_};
    if (arrow_->IsPressed()) std::swap(order[0], order[1]);
    GuiIconFace* hit = nullptr;
    for (GuiIconFace* c : order) {
        if (c->Frame().Contains(point)) {
            hit = c;
            break;
        }
    }
    if (!hit) {
        if (penTarget_) SendTo(penTarget_, GuiMsg::kPointerLeave, point);
        penTarget_ = nullptr;
        return;
    }
    if (penTarget_ && penTarget_ != hit) {
        SendTo(penTarget_, GuiMsg::kPointerLeave, point);
        SendTo(hit, GuiMsg::kPointerEnter, point);
    }
    penTarget_ = hit;
    GuiMessage copy = m;
    copy.target = hit;
    hit->Message(copy);
}

uint16_t GuiIconButton::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kHide:
            CloseGrid();
            KillTimer(this, kTimer);
            return GuiBitmapButton::Message(m);
        case GuiMsg::kShow:
            if (disabled_ & 1) return 0;
            return GuiBitmapButton::Message(m);
        case GuiMsg::kPenMove:
            if (HasStatus(GuiStatus::kTakesPen)) RoutePen(m);
            return 0;
        case GuiMsg::kPenDown:
            if (grid_) {
                CloseGrid();
            } else if (IsShown()) {
                GuiPushModal(this);
                RoutePen(m);
            }
            ReleaseCapture();
            return 0;
        case GuiMsg::kPenUp:
            if (HasStatus(GuiStatus::kTakesPen)) {
                KillTimer(this, kTimer);
                RoutePen(m);
                GuiPopModal(this);
                penTarget_ = nullptr;
            }
            return 0;
        case GuiMsg::kLoseFocus:
            CloseGrid();
            return GuiBitmapButton::Message(m);
        case GuiMsg::kPointerLeave:
            KillTimer(this, kTimer);
            if (penTarget_) SendTo(penTarget_, GuiMsg::kPointerLeave, m.Point());
            penTarget_ = nullptr;
            return 0;
        case GuiMsg::kKey:
            if (!grid_) {
                const uint16_t answer = GuiBitmapButton::Message(m);
                ReleaseCapture();
                return answer;
            }
            if (m.data == kEnterKey) {
                ClampIndex(grid_->Highlighted());
                CloseGrid();
                Signal(8);
            } else if (m.data == kEscKey) {
                CloseGrid();
            } else {
                GuiMessage copy = m;
                copy.target = grid_;
                grid_->Message(copy);
            }
            return 0;
        case kRepaintFace:
            if (IsShown()) {
                if (GuiScreen* s = GuiGetScreen()) {
                    s->Invalidate(client_);
                    s->BeginDraw(this);
                    s->PutPixelClipped(this, face_->Client().right, face_->Client().top + 1, 1,
                                       kGuiModeCopy);
                    s->EndDraw();
                }
            }
            return GuiBitmapButton::Message(m);
        case GuiMsg::kTimer:
            OpenGrid();
            return 0;
        case kArrowSignal:
            if (!grid_) OpenGrid();
            return 0;
        case kCellChosen: {
            CloseGrid();
            const int index = int32_t(m.Word0());
            ClampIndex(index);
            ReleaseCapture();
            if (index >= 0) Signal(8);
            return 0;
        }
        case kFaceSignal:
            ReleaseCapture();
            Signal(8);
            return 0;
        default:
            return GuiBitmapButton::Message(m);
    }
}

}  // namespace tl
