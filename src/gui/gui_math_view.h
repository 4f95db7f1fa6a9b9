// GuiMathView: the surface that 2D math boxes draw into. Boxes give view
// coordinates; the view adds its origin before anything reaches the screen, so
// a scrolled or offset editor needs no change in the boxes.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/mb_string.h"

namespace tl {

struct GuiFont;
struct GuiMessage;
class GuiContainer;

class GuiMathView {
public:
    virtual ~GuiMathView() = default;

    GuiPoint Origin() const { return origin_; }
    void SetOrigin(GuiPoint origin) { origin_ = origin; }
    // A view point in the coordinates of the drawing target.
    GuiPoint ToTarget(GuiPoint p) const { return p.Plus(origin_); }

    // The first byteCount bytes of the text, one pixel right of the point.
    virtual void DrawText(GuiPoint point, const MbString& text, const GuiFont* font,
                          int byteCount) = 0;
    // All of the text one pixel right of the point; font 18 when none is given.
    virtual void DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font) = 0;
    virtual void DrawLineBetween(GuiPoint a, GuiPoint b) = 0;
    // The outline of the rectangle (the empty-place frame).
    virtual void FrameRect(const GuiRect& rect) = 0;
    virtual void SetPixel(int x, int y) = 0;
    // Exclusive-or inversion of the rectangle.
    virtual void InvertBox(const GuiRect& rect, int style) = 0;
    // Codes below 256 other than 8 become character events, the rest key events.
    virtual std::uint16_t TranslateKey(GuiMessage& message) = 0;

private:
    GuiPoint origin_;
};

// The math view of an on-screen container: draws with the container's pen in
// its client coordinates.
class GuiContainerMathView : public GuiMathView {
public:
    explicit GuiContainerMathView(GuiContainer& container) : container_(container) {}

    void DrawText(GuiPoint point, const MbString& text, const GuiFont* font,
                  int byteCount) override;
    void DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font) override;
    void DrawLineBetween(GuiPoint a, GuiPoint b) override;
    void FrameRect(const GuiRect& rect) override;
    void SetPixel(int x, int y) override;
    void InvertBox(const GuiRect& rect, int style) override;
    std::uint16_t TranslateKey(GuiMessage& message) override;

private:
    GuiContainer& container_;
};

}  // namespace tl
