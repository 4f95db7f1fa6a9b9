#include "gui/gui_progress_box.h"

#include "gui/gui_button.h"
#include "gui/gui_meter.h"

namespace tl {

GuiProgressBox::GuiProgressBox(const char* title, const char* text, uint16_t style,
                               uint16_t second, uint16_t meterStyle, const GuiBitmap* icon,
                               GuiObject* notifyTarget)
    : GuiMessageWindow(kShortForm, title, text, style, second, icon, notifyTarget),
      meterStyle_(meterStyle) {
    RemoveStatus(GuiStatus::kCanFocus);
    const bool buttons = (style & GuiMessageStyle::kButtonMask) ||
                         (second & GuiMessageSecond::kButtonMask);
    const int room = buttons ? kRoomWithButtons : kRoomWithoutButtons;
    frame_.bottom = int16_t(frame_.bottom + room);
    client_.bottom = int16_t(client_.bottom + room);
    visible_ = frame_;
    // The buttons go under the meter.
    for (GuiObject* c = firstChild_; c; c = c->NextSibling()) {
        if (c->TypeCode() == GuiType::kTextButton) c->ShiftAll(0, kRoomWithButtons);
    }
    const GuiRect& k = client_;
    const GuiRect rect = buttons ? GuiRect(int16_t(k.left + 10), int16_t(k.bottom - 56),
                                           int16_t(k.right - 10), int16_t(k.bottom - 32))
                                 : GuiRect(int16_t(k.left + 10), int16_t(k.bottom - 28),
                                           int16_t(k.right - 10), int16_t(k.bottom - 4));
    meter_ = new GuiMeter(rect, meterStyle, 0, 100, 0);
    GuiObject::Add(meter_, false);
}

}  // namespace tl
