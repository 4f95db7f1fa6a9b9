// GuiProgressBox: a short message box with a meter under its text, shown
// while data is sent or received. The caller keeps the meter and sets its
// value (0..100) as the work proceeds.
#pragma once

#include <cstdint>

#include "gui/gui_message_window.h"

namespace tl {

class GuiMeter;

class GuiProgressBox : public GuiMessageWindow {
public:
    // The extra height for the meter, with and without a button row.
    static constexpr int kRoomWithButtons = 40;
    static constexpr int kRoomWithoutButtons = 24;

    GuiProgressBox(const char* title, const char* text, uint16_t style, uint16_t second,
                   uint16_t meterStyle, const GuiBitmap* icon, GuiObject* notifyTarget);

    GuiMeter* Meter() const { return meter_; }
    uint16_t MeterStyle() const { return meterStyle_; }

private:
    uint16_t meterStyle_;
    GuiMeter* meter_;  // a child
};

}  // namespace tl
