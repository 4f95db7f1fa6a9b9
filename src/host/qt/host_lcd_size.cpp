#include "host/qt/host_lcd_size.h"

#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"

namespace tl {

HostSize HostLcdSize() {
    return {HostGlobals().lcdWidth, HostGlobals().lcdHeight};
}

void HostSetLcdSize(int width, int height) {
    HostState& s = HostGlobals();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (width != s.lcdWidth || height != s.lcdHeight) {
        s.lcdWidth = width;
        s.lcdHeight = height;
        if (GuiScreen* screen = GuiGetScreen()) screen->FrameBuffer().Fill(0);
        if (queue) {
            GuiMessage m;
            m.type = GuiMsg::kResize;
            m.target = GuiGetPresentation();
            m.SetPayloadRect(GuiRect(0, 0, int16_t(width - 1), int16_t(height - 1)));
            queue->Push(m);
        }
    }
    HostPostRedraw();
}

void HostPostRedraw() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (GuiObject* presentation = GuiGetPresentation(); presentation && queue) {
        GuiMessage m;
        m.type = GuiMsg::kRedraw;
        m.target = presentation;
        queue->Push(m);
    }
}

}  // namespace tl
