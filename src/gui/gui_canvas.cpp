#include "gui/gui_canvas.h"

#include "gui/gui_presentation_manager.h"
#include "gui/gui_window.h"

namespace tl {

GuiCanvas::GuiCanvas(const GuiRect& frame, uint16_t style) : GuiObject(frame, 0, style) {
    type_ = GuiType::kWindow;
    colors_[0] = 0;
    status_ |= GuiStatus::kHasViewports | GuiStatus::kWindow;
    InitClient();
}

GuiCanvas::GuiCanvas(uint16_t style) : GuiCanvas(GuiRect(0, 0, 20, 20), style) {}

void GuiCanvas::DrawFrame(bool outline) {
    if (outline) GuiDrawFrameOutline(this);
}

void GuiCanvas::Resize(const GuiRect& frame) {
    GuiObject::Resize(frame);
    GuiSendParentResized(this);
}

void GuiCanvas::Add(GuiObject* child, bool redraw) {
    GuiWindowAddFocus(this, child, redraw);
}

uint16_t GuiCanvas::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kClose:
            GuiDestroyObject(this, this);
            return GuiButtonId::kClose;
        case GuiMsg::kPenMove:
            PenMove(ScreenToClient(m));
            return 0;
        case GuiMsg::kPenDown:
            PenDown(ScreenToClient(m));
            return 0;
        case GuiMsg::kPenUp:
            PenUp(ScreenToClient(m));
            return 0;
        case GuiMsg::kGainFocus: {
            GuiObject::Message(m);
            GuiPresentationManager* pm = GuiGetPresentationManager();
            if (pm && pm->KeyOwner() == this && !HasStatus(GuiStatus::kFocusStop)) {
                if (GuiObject* target = GuiDefaultFocusOf(this)) pm->MoveFocusTo(target);
            }
            return 0;
        }
        case GuiMsg::kScrollVertical:
        case GuiMsg::kScrollHorizontal:
            return 0;
        case GuiMsg::kKey:
            return TranslateKey(m);
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
