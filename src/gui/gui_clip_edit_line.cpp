#include "gui/gui_clip_edit_line.h"

#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

// Rows from the top, two bytes each, the leftmost pixel in the most
// significant bit.
constexpr uint8_t kUpRows[] = {
    0x00, 0x00,  // ..........
    0x04, 0x00,  // .....#....
    0x0E, 0x00,  // ....###...
    0x1F, 0x00,  // ...#####..
    0x04, 0x00,  // .....#....
    0x3C, 0x00,  // ..####....
    0x00, 0x00,  // ..........
};
constexpr uint8_t kDownRows[] = {
    0x00, 0x00,  // ..........
    0x3C, 0x00,  // ..####....
    0x04, 0x00,  // .....#....
    0x1F, 0x00,  // ...#####..
    0x0E, 0x00,  // ....###...
    0x04, 0x00,  // .....#....
    0x00, 0x00,  // ..........
};

constexpr GuiBitmap kUp = GuiPictureOver(kUpRows, 10, 7);
constexpr GuiBitmap kDown = GuiPictureOver(kDownRows, 10, 7);

constexpr uint16_t kCopySignal = GuiSignalType(GuiClipEditLine::kCopyButtonId, 8);
constexpr uint16_t kPasteSignal = GuiSignalType(GuiClipEditLine::kPasteButtonId, 8);

}  // namespace

const GuiBitmap& GuiClipCopyPicture() {
    return kUp;
}

const GuiBitmap& GuiClipPastePicture() {
    return kDown;
}

GuiClipEditLine::GuiClipEditLine(const GuiRect& frame, const char* text, uint16_t id,
                                 uint16_t style, int maxLength)
    : GuiEditLineEx(frame, text, id, style, maxLength) {
    AddButtons();
}

GuiBitmapButton* GuiClipEditLine::MakeButton(const GuiBitmap* picture, uint16_t id) {
    // Placed by Layout; a tool-bar look outside the client area, never focused.
    auto* button = new GuiBitmapButton(GuiRect(0, 0, -1, -1), picture, id, kButtonStyle,
                                       GuiType::kToolBarButton, true);
    button->AddStatus(GuiStatus::kNonClient);
    button->RemoveStatus(GuiStatus::kCanFocus);
    Add(button, true);
    return button;
}

void GuiClipEditLine::AddButtons() {
    copy_ = MakeButton(&kUp, kCopyButtonId);
    paste_ = MakeButton(&kDown, kPasteButtonId);
}

void GuiClipEditLine::Layout() {
    frame_.bottom = int16_t(frame_.top + kHeight);
    const GuiRect f = frame_;
    if (copy_) copy_->Resize(GuiRect(int16_t(f.right - 11), f.top, f.right, int16_t(f.top + 8)));
    if (paste_)
        paste_->Resize(GuiRect(int16_t(f.right - 11), int16_t(f.top + 8), f.right, f.bottom));
    client_ = GuiRect(int16_t(f.left + 6), int16_t(f.top + 3), int16_t(f.right - 17),
                      int16_t(f.bottom - 3));
    GuiEditLineEx::Resize(frame_);
}

uint16_t GuiClipEditLine::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kShow:
            Layout();
            return GuiEditLine::Message(message);
        case kCopySignal:
        case kPasteSignal: {
            GuiMessage command;
            command.type = message.type == kCopySignal ? GuiMsg::kCopy : GuiMsg::kPaste;
            command.target = this;
            command.source = this;
            Message(command);
            return 0;
        }
        default:
            return GuiEditLineEx::Message(message);
    }
}

GuiObject* GuiClipEditLine::Remove(GuiObject* child, bool redraw) {
    if (child && child == copy_) copy_ = nullptr;
    if (child && child == paste_) paste_ = nullptr;
    return GuiEditLineEx::Remove(child, redraw);
}

void GuiClipEditLine::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!s || !IsShown()) return;
    s->BeginDraw(this);
    GuiPaintRect(*s, this, frame_, 1, Color(0), 1);
    const GuiRect box(int16_t(client_.left - 1), int16_t(client_.top - 1),
                      int16_t(client_.right + 1), int16_t(client_.bottom + 1));
    GuiPaintRect(*s, this, box, 1, Color(0), 1);
    const GuiRect saved = visible_;
    visible_ = GuiRect::Intersection(visible_, client_);
    GuiEditLine::Draw();
    visible_ = saved;
    s->EndDraw();
}

}  // namespace tl
