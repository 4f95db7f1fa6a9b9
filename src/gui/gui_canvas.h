// GuiCanvas: a light window (type 150, not a GuiWindow) that hands pen input
// in client coordinates and keys to hooks; the base of the container windows.
#pragma once

#include "gui/gui_object.h"

namespace tl {

class GuiCanvas : public GuiObject {
public:
    GuiCanvas(const GuiRect& frame, uint16_t style);
    // The second initialiser: on the frame (0, 0, 20, 20).
    explicit GuiCanvas(uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen&) override { DrawFrame(true); }
    // The base resize, then message 23 to every child.
    void Resize(const GuiRect& frame) override;
    // GuiWindowAddFocus.
    void Add(GuiObject* child, bool redraw) override;

    // The window's frame outline, without a bevel.
    virtual void DrawFrame(bool outline);
    // Pen hooks, with the point relative to the client origin; nothing here.
    virtual void PenDown(uint32_t) {}
    virtual void PenUp(uint32_t) {}
    virtual void PenMove(uint32_t) {}
    // Keys; the base message handling here.
    virtual uint16_t TranslateKey(GuiMessage& message) { return GuiObject::Message(message); }
};

}  // namespace tl
