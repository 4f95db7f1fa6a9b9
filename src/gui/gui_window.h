// GuiWindow: the toolkit's window. It runs a modal loop that ends with a
// result (for dialogs the id of the button that closed them), scrolls its
// children, and can be moved or resized by dragging its frame. Every
// application window, dialog and box derives from it, and so does the
// presentation manager.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

// A scroll range: the content spans minimum..maximum, the view shows visible
// pixels of it from position on.
struct GuiScrollInfo {
    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t position = 0;
    int16_t step = 0;
    int16_t visible = 0;
};

// The window's scroll mode bits.
namespace GuiScrollMode {
constexpr uint8_t kVertical = 0x01;        // a permanent vertical bar
constexpr uint8_t kAutoVertical = 0x02;    // a vertical bar that comes and goes with the content
constexpr uint8_t kHorizontal = 0x04;      // a permanent horizontal bar
constexpr uint8_t kAutoHorizontal = 0x08;  // a horizontal bar that comes and goes
constexpr uint8_t kLive = 0x80;            // a dragged thumb scrolls the content at once
constexpr uint8_t kAuto = kAutoVertical | kAutoHorizontal;
}  // namespace GuiScrollMode

// The edges a frame drag moves (data low byte of message 22).
namespace GuiDragEdge {
constexpr uint8_t kTop = 1;
constexpr uint8_t kBottom = 2;
constexpr uint8_t kLeft = 4;
constexpr uint8_t kRight = 8;
constexpr uint8_t kMove = 128;
}  // namespace GuiDragEdge

// The standard button ids, which are also the results of the dialogs they end.
namespace GuiButtonId {
constexpr uint16_t kClose = 1000;
constexpr uint16_t kOk = 1002;
constexpr uint16_t kCancel = 1003;
constexpr uint16_t kAbort = 1005;
constexpr uint16_t kYes = 1006;
constexpr uint16_t kNo = 1007;
constexpr uint16_t kRetry = 1008;
constexpr uint16_t kExe = 1020;
constexpr uint16_t kEsc = 1021;
constexpr uint16_t kInput = 1022;
constexpr uint16_t kSet = 1023;
constexpr uint16_t kGoto = 1024;
constexpr uint16_t kCopy = 1025;
}  // namespace GuiButtonId

class GuiWindow : public GuiObject {
public:
    static constexpr int kScrollBarWidth = 10;
    // Window style bit: the frame can be dragged and its edges resized.
    static constexpr uint16_t kStyleDraggable = 0x10;

    GuiWindow(const GuiRect& frame, uint16_t style);
    // The second initialiser: on the frame (0, 0, 20, 20).
    explicit GuiWindow(uint16_t style);

    // ---- object operations ----
    uint16_t Message(GuiMessage& message) override;
    // BeginDraw, DrawSelf (the frame), the children, the scroll corner, EndDraw.
    void Draw() override;
    void DrawSelf(GuiScreen& screen) override;
    // GuiWindowAddFocus.
    void Add(GuiObject* child, bool redraw) override;
    // The base resize, then message 23 to every child.
    void Resize(const GuiRect& frame) override;
    // The base client, less the room of the scroll bars.
    void InitClient() override;
    // DefaultFocus.
    GuiObject* FocusTarget() override { return DefaultFocus(); }

    // ---- window operations ----
    // The modal loop: the window is shown (added to the root with the focus
    // when hidden) and messages are dispatched until a handler answers
    // non-zero. drainFirst dispatches what is queued before; deleteAfter
    // deletes a window that closed itself once the loop has returned, else it
    // stays the caller's.
    virtual uint16_t Execute(bool drainFirst, bool deleteAfter);
    virtual uint16_t RunModal() { return Execute(true, true); }
    // GuiScrollMode bits; see gui_window_scroll_bars.cpp.
    virtual void SetScrollMode(uint8_t mode);
    virtual uint8_t GetScrollMode() const { return scrollMode_; }
    virtual void VerticalScrollRange(GuiScrollInfo& out) const;
    virtual void HorizontalScrollRange(GuiScrollInfo& out) const;
    // The frame filled in colour byte 0, outlined as the border style says,
    // with the bevel of the thick border.
    virtual void DrawFrame(bool outline);
    // The focus goes to the default focus object when that is not focused yet.
    virtual void FocusDefault();
    // One message of the modal loop; non-zero ends the loop.
    virtual uint16_t ModalDispatch(GuiMessage& message);
    // The edges (GuiDragEdge) whose 6-pixel band holds the point; 0 for a
    // window whose edges cannot be dragged.
    virtual uint8_t EdgeHitTest(uint32_t point) const;
    // Moves the children by (dx, dy) (one of them 0); with redraw the window
    // is repainted.
    virtual void ScrollBy(int dx, int dy, bool redraw);

    void DrawScrollCorner();
    // Adds, updates or removes the automatic scroll bars by the content; true
    // when a bar was added or removed.
    bool CheckScrollBars();
    // Scrolls so that the rectangle comes into view, vertically.
    void ScrollIntoView(const GuiRect& rect);
    // The same for axes 1 horizontal, 2 vertical, 3 both.
    void ScrollRectIntoView(const GuiRect& rect, int axes);
    // Keeps a dragged frame from shrinking past the window's limits.
    void LimitDragFrame(GuiRect& rect) const;
    // Draws or erases the dotted outline of the frame being dragged.
    void DrawDragOutline(bool erase);
    // The object that the focus goes to by default (see GuiDefaultFocusOf).
    GuiObject* DefaultFocus();
    // Message 14 for the window, replacing a queued one.
    void PostRedraw();
    // Pastes the text delivered in "Deliver" of "@APLWORK" into the object
    // and deletes the variable (gui_paste.cpp).
    void PasteDeliveredText(GuiObject* object);

    int ModalLoopFlag() const { return modalLoop_; }
    uint8_t DragEdges() const { return dragEdges_; }
    GuiObject* VerticalBar() const { return vBar_; }
    GuiObject* HorizontalBar() const { return hBar_; }

protected:
    // The frame a drag with these edges gives for the pen at point.
    GuiRect DraggedFrame(uint32_t point) const;
    // The pen point kept inside the parent's client area.
    uint32_t ClampToParentClient(uint32_t point) const;
    // The scroll rule of one axis: true (and the message sent) when it scrolled.
    bool ScrollAxis(int nearEdge, int farEdge, bool vertical);

    GuiObject* vBar_ = nullptr;
    GuiObject* hBar_ = nullptr;
    int modalLoop_ = 0;
    uint8_t dragEdges_ = 0;
    uint32_t dragStart_ = 0;
    uint32_t dragCurrent_ = 0;
    bool outlineShown_ = false;
    uint8_t scrollMode_ = 0;

private:
    void EndDrag(uint32_t point);
    // CheckScrollBars, nested depth deep: a bar that comes can call for the
    // other, and a content that fits only one way must not recurse for ever.
    bool CheckScrollBarsAt(int depth);
    // One axis of CheckScrollBars; true when its bar came or went.
    bool CheckScrollBar(bool vertical);
    // A fixed bar of SetScrollMode: made when wanted and missing, removed when
    // present and not wanted.
    void SetFixedBar(bool vertical, bool wanted, bool shortened);
    void RemoveScrollBar(bool vertical, bool redraw);
};

// Message 23 to every child: their parent's size changed.
void GuiSendParentResized(GuiObject* parent);
// A window's Add: the base Add, and a child shown by it that can take the
// focus gets it when the window is in the focus chain.
void GuiWindowAddFocus(GuiObject* window, GuiObject* child, bool redraw);
// The default-focus search from the container's first child: non-focusable
// and non-client children are skipped, a focus stop ends the search, any other
// focusable child becomes the candidate and is searched in turn. Null when the
// result is focused already.
GuiObject* GuiDefaultFocusOf(GuiObject* container);
// The outline a window or canvas frame gets: the frame filled in colour byte
// 0, with a one-pixel outline for the thin border and five for the thick one.
void GuiDrawFrameOutline(GuiObject* object);
// Moves the content so that the rectangle lies inside the view's client area,
// to its edge or centred; 1 when it moved.
int GuiCenterInRect(GuiObject* view, GuiObject* content, const GuiRect& rect, bool edge);

}  // namespace tl
