// GuiContainer: the base of views that draw their own content. It turns the
// canvas's pen points, keys and child signals into typed events with one
// handler each, and carries a pen (line width and mode) with drawing
// operations in client coordinates.
#pragma once

#include <cstdint>
#include <span>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "gui/gui_canvas.h"
#include "gui/gui_pen.h"

namespace tl {

struct GuiFont;
class GuiScreen;

namespace GuiEventType {
constexpr uint32_t kPenDown = 1;
constexpr uint32_t kPenUp = 2;
constexpr uint32_t kPenMove = 3;
constexpr uint32_t kSignal = 6;  // signal 8 of a child; the code is its id
constexpr uint32_t kChar = 7;    // a character code below 256
constexpr uint32_t kKey = 8;     // any other key code
}  // namespace GuiEventType

// One typed event: pen events carry the client point, the others a code.
struct GuiEvent {
    uint32_t type = 0;
    uint32_t code = 0;
    uint32_t point = 0;  // packed, relative to the client origin

    int16_t X() const { return GuiPackedX(point); }
    int16_t Y() const { return GuiPackedY(point); }

    friend bool operator==(const GuiEvent&, const GuiEvent&) = default;
};

class GuiContainer : public GuiCanvas {
public:
    GuiContainer(const GuiRect& frame, uint16_t style);
    // The second initialiser: on the canvas's default frame.
    explicit GuiContainer(uint16_t style);

    // Child signal 8 becomes an event; see GuiTranslateSignal.
    uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override { ResizeAll(frame); }
    // The base resize, then message 23 straight to every child, front to
    // back; the last child's answer.
    uint16_t ResizeAll(const GuiRect& frame);

    // The canvas hooks, as events.
    void PenDown(uint32_t point) override;
    void PenUp(uint32_t point) override;
    void PenMove(uint32_t point) override;
    // Key 8, the cursor keys 606-609, key 600 and every code from 256 up are
    // key events, the other codes characters. The event's answer is not the
    // message's: a non-zero answer would end a modal loop around the view.
    uint16_t TranslateKey(GuiMessage& message) override;

    // Dispatch by type: a signal gives OnSignal's answer, the five input
    // events answer 1, anything else 0.
    virtual uint16_t HandleEvent(const GuiEvent& event);
    virtual uint16_t OnSignal(const GuiEvent&) { return 0; }
    virtual void OnPenDown(const GuiEvent&) {}
    virtual void OnPenUp(const GuiEvent&) {}
    virtual void OnPenMove(const GuiEvent&) {}
    virtual uint16_t OnChar(const GuiEvent&) { return 0; }
    virtual uint16_t OnKey(const GuiEvent&) { return 0; }
    // Hooks for the views built on this one; nothing here.
    virtual uint16_t ExtraQuery() { return 0; }
    virtual void ExtraHook(const GuiEvent&) {}
    virtual void LastHook(const GuiEvent&) {}

    uint8_t LineWidth() const { return lineWidth_; }
    void SetLineWidth(uint8_t width) { lineWidth_ = width; }
    uint8_t DrawMode() const { return drawMode_; }
    void SetDrawMode(uint8_t mode) { drawMode_ = mode; }

    // ---- drawing in client coordinates ----
    // Outside a drawing sequence each operation opens its own over the area
    // it draws; the ones with a direct or in-sequence flag do so only when
    // the flag is clear.
    void DrawLineStyled(const GuiSegment& segment);
    void DrawLineBetween(GuiPoint a, GuiPoint b);
    // Exclusive-or, width 1: drawing it twice leaves the screen as it was.
    void DrawSegment(const GuiSegment& segment, bool direct);
    void DrawCross(GuiPoint point);
    void InvertBox(const GuiRect& rect, bool inSequence);
    void InvertSquare(GuiPoint point, bool inSequence, int half);
    void DrawRectStyled(const GuiRect& rect);
    // The screen's polygon through the packed client points, pen (1, 1, 1)
    // (filled) and the line width.
    void DrawPolygonStyled(std::span<const uint32_t> points);
    void DrawCircleXor(GuiPoint centre, int radius, bool direct);
    // Radius below 1: the one pixel; else the filled disk.
    void DrawDisk(GuiPoint point, int radius);
    void DrawCircleOrDisk(GuiPoint point, int radius, bool filled);
    void PutPixelAt(int dx, int dy);
    // One column right of the point; font 18 when none is given.
    void DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font);
    void DrawTextAtLength(GuiPoint point, const MbString& text, const GuiFont* font, int length);
    // The point in screen coordinates.
    void DrawTextScreen(GuiPoint point, const MbString& text, const GuiFont* font);

private:
    // Runs the drawing on the installed screen: at once inside a sequence,
    // else in a sequence of its own over the client-relative area.
    template <typename Paint>
    void DrawOver(const GuiRect& area, bool inSequence, Paint paint);
    void DrawTextWith(GuiPoint point, const MbString& text, const GuiFont* font, int length);

    uint8_t lineWidth_ = 1;
    uint8_t drawMode_ = 0;
};

// The container's message handling: a child's signal 8 (type 128 + 16 id + 8)
// goes to OnSignal with the id as its code and answers 0 when taken; every
// other message, and a signal not taken, goes to the canvas.
uint16_t GuiTranslateSignal(GuiContainer& view, GuiMessage& message);

// ---- drawing helpers without object state ----
// The screen's DrawLine for the object, arguments unchanged (screen
// coordinates).
void GuiDrawLine(GuiObject* object, int x0, int y0, int x1, int y1, const GuiPen& pen, int width,
                 int mode);
void GuiDrawText(GuiObject* object, GuiPoint point, const char* text, const GuiPen& pen,
                 const GuiFont* font, int length);
// Font 18 when none is given.
void GuiMeasureText(const MbString& text, int* width, int* height, const GuiFont* font);

// Two words and a rectangle.
struct GuiRectRecord {
    uint32_t a = 0;
    uint32_t b = 0;
    GuiRect rect;
};
void GuiRectInit(GuiRectRecord& record, uint32_t a, uint32_t b);
inline int GuiIsNonNegative(int32_t value) {
    return value >= 0 ? 1 : 0;
}

}  // namespace tl
