// GuiScrollContainer: a container that clips its children to its client area
// and scrolls them vertically, so that a child it is given, or a rectangle it
// is asked to show, comes into view. The math fields and the editor rows of
// the applications build on it.
#pragma once

#include <cstdint>

#include "gui/gui_container.h"

namespace tl {

namespace GuiMsg {
// Asks a scroll container to bring its source child into view; answered 1000.
constexpr uint16_t kScrollChildIntoView = 6;
}  // namespace GuiMsg

class GuiScrollContainer : public GuiContainer {
public:
    GuiScrollContainer(const GuiRect& frame, uint16_t style);
    // The second initialiser: on the canvas's default frame.
    explicit GuiScrollContainer(uint16_t style);

    uint16_t Message(GuiMessage& message) final { return HandleMessage(message); }
    // 6 brings the source child into view (answers 1000); 9, 10 and 11 go to
    // the pen operations and 31 to the key operation, as for every container.
    virtual uint16_t HandleMessage(GuiMessage& message);
    // Adds a child; a focusable one may take the focus and is scrolled into
    // view, any other one is kept out of the focus chain.
    virtual void AddChild(GuiObject* child, bool focusable);
    // Moves the children vertically so that the rectangle (screen
    // coordinates) lies inside the client area; true when they moved.
    bool ScrollIntoView(const GuiRect& rect);
};

}  // namespace tl
