// The "insufficient memory" notice that every application builds when it
// starts and keeps, so that showing it needs no memory.
#pragma once

#include "gui/gui_decorated_window.h"

namespace tl {

class OsLowMemoryDialog : public GuiDecoratedWindow {
public:
    static constexpr uint16_t kTitleMessage = 340;
    static constexpr uint16_t kTextMessage = 430;
    static constexpr uint16_t kOkMessage = 93;

    OsLowMemoryDialog();

    // Centred on the screen whenever it is shown.
    uint16_t Execute(bool drainFirst, bool deleteAfter) override;
};

}  // namespace tl
