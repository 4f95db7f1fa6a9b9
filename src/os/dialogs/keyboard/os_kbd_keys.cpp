#include "os/dialogs/keyboard/os_kbd_keys.h"

#include <algorithm>

#include "base/gui_point.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

namespace {

constexpr const char* kShiftLabel = "\xEE\x9D";
constexpr const char* kCapsLabel = "\xEE\x9C";

bool IsPress(uint16_t type) {
    return type == GuiMsg::kPenDown || type == GuiMsg::kPenDown2 || type == GuiMsg::kPenMove;
}

bool IsRelease(uint16_t type) {
    return type == GuiMsg::kPenUp || type == GuiMsg::kPenUp2;
}

}  // namespace

// ---- OsKbdButton ----

OsKbdButton::OsKbdButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style)
    : GuiPictureButton(frame, text, id, style) {
    signalMask_ = uint16_t(signalMask_ | (1u << 8));
}

uint16_t OsKbdButton::Message(GuiMessage& m) {
    if (IsPress(m.type)) {
        SetPressed();
        return 0;
    }
    if (IsRelease(m.type)) {
        // The press may take the key away (a page switch).
        const GuiWatch watch(this);
        if (IsEnabled()) Activate();
        if (watch) SetReleased();
        return 0;
    }
    if (m.type == GuiMsg::kPointerLeave) {
        SetReleased();
        return 0;
    }
    return GuiPictureButton::Message(m);
}

void OsKbdButton::Activate() {
    if (!SendsToKeyOwner()) {
        SignalIfEnabled(8);
        return;
    }
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiMessageQueue* q = GuiGetMessageQueue();
    if (!pm || !pm->KeyOwner() || !q) return;
    GuiMessage m;
    m.type = GuiSignalType(Id(), 8);
    m.data = Id();
    m.source = this;
    m.target = pm->KeyOwner();
    q->Push(m);
}

// ---- OsKbdKey ----

OsKbdKey::OsKbdKey(const GuiRect& frame, const char* label, const char* typed, uint16_t id,
                   uint16_t style)
    : OsKbdButton(frame, label, id, style),
      typed_(typed ? typed : ""),
      hasTyped_(typed != nullptr) {}

void OsKbdKey::Activate() {
    const char* text = hasTyped_ ? typed_.c_str() : Caption();
    if (text) OsKbdTypeText(Output(), text);
}

// ---- OsKbdModeKey ----

OsKbdModeKey::OsKbdModeKey(OsKbdPage* page, const GuiRect& frame, const char* label,
                           const char* altLabel, uint16_t id, uint16_t style)
    : OsKbdKey(frame, label, nullptr, id, style),
      page_(page),
      label_(label ? label : ""),
      altLabel_(altLabel ? altLabel : "") {}

void OsKbdModeKey::DrawSelf(GuiScreen& s) {
    const bool alt = page_ && page_->Shift() && !altLabel_.empty();
    TextHolder().SetText(alt ? altLabel_.c_str() : label_.c_str());
    OsKbdKey::DrawSelf(s);
}

void OsKbdModeKey::Activate() {
    if (page_ && page_->Shift()) {
        const std::string& text = !altTyped_.empty() ? altTyped_ : altLabel_;
        OsKbdTypeText(Output(), text.c_str());
        return;
    }
    OsKbdKey::Activate();
}

void OsKbdModeKey::SetLabel(const char* label) {
    label_ = label ? label : "";
    SetText(label_.c_str());
}

// ---- OsKbdShiftKey and OsKbdCapsKey ----

OsKbdShiftKey::OsKbdShiftKey(OsKbdPage* page, const GuiRect& frame, uint16_t id, uint16_t style)
    : OsKbdModeKey(page, frame, kShiftLabel, nullptr, id, style) {}

void OsKbdShiftKey::DrawSelf(GuiScreen& s) {
    const bool on = Page() && Page()->Shift();
    style_ = on ? uint16_t(style_ | GuiButtonStyle::kAlwaysPressed)
                : uint16_t(style_ & ~GuiButtonStyle::kAlwaysPressed);
    OsKbdModeKey::DrawSelf(s);
}

void OsKbdShiftKey::Activate() {
    if (!Page()) return;
    Page()->SetShift(!Page()->Shift());
    Page()->Redraw();
}

OsKbdCapsKey::OsKbdCapsKey(OsKbdPage* page, const GuiRect& frame, uint16_t id, uint16_t style)
    : OsKbdModeKey(page, frame, kCapsLabel, nullptr, id, style) {}

void OsKbdCapsKey::DrawSelf(GuiScreen& s) {
    const bool on = Page() && Page()->Caps();
    style_ = on ? uint16_t(style_ | GuiButtonStyle::kAlwaysPressed)
                : uint16_t(style_ & ~GuiButtonStyle::kAlwaysPressed);
    // Caps does not switch the label the way Shift does.
    OsKbdKey::DrawSelf(s);
}

void OsKbdCapsKey::Activate() {
    if (!Page()) return;
    Page()->SetCaps(!Page()->Caps());
    Page()->Redraw();
}

// ---- OsKbdKeyGrid ----

OsKbdKeyGrid::OsKbdKeyGrid(OsKbdPage* page, int x, int y, int columns, int rows, int cellWidth,
                           int cellHeight, uint16_t style)
    : OsKbdButton(GuiRect(), nullptr, OsKbdPage::kKeyId, style),
      page_(page),
      x_(x),
      y_(y),
      columns_(0),
      rows_(0),
      cellWidth_(std::max(1, cellWidth)),
      cellHeight_(std::max(1, cellHeight)) {
    SetSize(rows, columns);
}

void OsKbdKeyGrid::SetSize(int rows, int columns) {
    rows_ = std::max(0, rows);
    columns_ = std::max(0, columns);
    const GuiRect frame(int16_t(x_), int16_t(y_), int16_t(x_ + std::max(1, columns_) * cellWidth_),
                        int16_t(y_ + std::max(1, rows_) * cellHeight_));
    if (frame_ != frame) {
        if (IsShown()) {
            GuiObject::Resize(frame);
        } else {
            frame_ = frame;
            client_ = frame;
        }
    }
    if (rows_ == 0 || columns_ == 0)
        style_ |= GuiButtonStyle::kInvisible;
    else
        style_ &= uint16_t(~GuiButtonStyle::kInvisible);
}

void OsKbdKeyGrid::SetTable(int state, OsKbdKeyTable* table) {
    if (state < 0 || state > 3) {
        delete table;
        return;
    }
    tables_[std::size_t(state)].reset(table);
    InvalidateClient();
}

const OsKbdKeyTable* OsKbdKeyGrid::CurrentTable(bool& swapCase) const {
    swapCase = false;
    if (!page_) return tables_[kNormal].get();
    const bool shift = page_->Shift();
    if (page_->Caps()) {
        if (const OsKbdKeyTable* t = tables_[shift ? kCapsShift : kCaps].get()) return t;
        swapCase = true;
        return tables_[shift ? kShift : kNormal].get();
    }
    return tables_[shift ? kShift : kNormal].get();
}

int OsKbdKeyGrid::KeyAt(int x, int y) const {
    if (rows_ == 0 || columns_ == 0) return -1;
    if (!frame_.ContainsXY(x, y)) return -1;
    const int column = std::clamp((x - x_) / cellWidth_, 0, columns_ - 1);
    const int row = std::clamp((y - y_) / cellHeight_, 0, rows_ - 1);
    int index = row * columns_ + column;
    bool swapCase = false;
    const OsKbdKeyTable* table = CurrentTable(swapCase);
    if (table && table->IsContinuation(index) && column + 1 < columns_) ++index;
    return index;
}

std::string OsKbdKeyGrid::LabelOf(int index) const {
    bool swapCase = false;
    const OsKbdKeyTable* table = CurrentTable(swapCase);
    return table ? table->Label(index, swapCase) : std::string();
}

GuiRect OsKbdKeyGrid::KeyRect(int index) const {
    const int column = columns_ ? index % columns_ : 0;
    const int row = columns_ ? index / columns_ : 0;
    int left = x_ + column * cellWidth_;
    bool swapCase = false;
    const OsKbdKeyTable* table = CurrentTable(swapCase);
    if (table && column > 0 && table->IsContinuation(index - 1)) left -= cellWidth_;
    return GuiRect(int16_t(left), int16_t(y_ + row * cellHeight_),
                   int16_t(x_ + (column + 1) * cellWidth_), int16_t(y_ + (row + 1) * cellHeight_));
}

void OsKbdKeyGrid::PressKey(int index) {
    bool swapCase = false;
    const OsKbdKeyTable* table = CurrentTable(swapCase);
    if (!table || index < 0 || index >= rows_ * columns_) return;
    const GuiWatch watch(this);
    table->Press(Output(), index, swapCase);
    if (watch && page_) page_->KeyPressed();
}

void OsKbdKeyGrid::SetPressedKey(int index) {
    if (index == pressed_) return;
    const int old = pressed_;
    pressed_ = index;
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    if (old >= 0) s->Invalidate(KeyRect(old));
    if (index >= 0) s->Invalidate(KeyRect(index));
    Draw();
}

uint16_t OsKbdKeyGrid::Message(GuiMessage& m) {
    const int x = GuiPackedX(m.Point());
    const int y = GuiPackedY(m.Point());
    if (IsPress(m.type)) {
        SetPressedKey(KeyAt(x, y));
        return 0;
    }
    if (IsRelease(m.type)) {
        const int key = pressed_;
        const GuiWatch watch(this);
        if (key >= 0 && IsEnabled()) PressKey(key);
        if (watch) SetPressedKey(-1);
        return 0;
    }
    if (m.type == GuiMsg::kPointerLeave) {
        SetPressedKey(-1);
        return 0;
    }
    return GuiPictureButton::Message(m);
}

void OsKbdKeyGrid::DrawKey(GuiScreen& s, int index) {
    bool swapCase = false;
    const OsKbdKeyTable* table = CurrentTable(swapCase);
    if (!table || table->IsContinuation(index)) return;
    const GuiRect r = KeyRect(index);
    const bool pressed = index == pressed_;
    const uint8_t ink = 1;
    const uint8_t paper = 0;
    if (drawFlags_ & kNoFrame)
        GuiPaintRect(s, this, r, pressed ? ink : paper, pressed ? ink : paper, 0);
    else
        GuiPaintRect(s, this, r, ink, pressed ? ink : paper, 1);
    std::string label = table->Label(index, swapCase);
    if (label.empty()) return;
    const GuiFont* font = table->Font() ? table->Font() : TextHolder().GetFont();
    if (label[0] == OsKbdTextTable::kSmallLabel) {
        label.erase(0, 1);
        font = GuiDefaultSmallFont();
    }
    const int width = GuiFontTextWidth(font, label.c_str());
    const int height = GuiFontTextHeight(font, label.c_str());
    const int tx = r.left + (r.Width() - width + 1) / 2;
    const int ty = r.top + (r.Height() - height + 1) / 2;
    const GuiPen pen{pressed ? paper : ink, pressed ? ink : paper, 0};
    const GuiRect saved = visible_;
    visible_.IntersectWith(GuiRect(int16_t(r.left + 1), int16_t(r.top + 1), int16_t(r.right - 1),
                                   int16_t(r.bottom - 1)));
    if (!visible_.IsEmpty()) s.DrawText(this, tx, ty, label.c_str(), pen, font);
    visible_ = saved;
}

void OsKbdKeyGrid::DrawSelf(GuiScreen& s) {
    if (style_ & GuiButtonStyle::kInvisible) return;
    for (int i = rows_ * columns_ - 1; i >= 0; --i) DrawKey(s, i);
}

}  // namespace tl
