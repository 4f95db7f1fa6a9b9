#pragma once

#include <cstdint>

#include "base/gui_rect.h"
#include "gui/gui_message.h"
#include "gui/gui_pen.h"

namespace tl {

class GuiDisplay;
struct GuiFont;
class GuiScreen;
struct GuiViewport;

// Status bits of a GuiObject.
namespace GuiStatus {
constexpr uint16_t kShown = 0x0001;
constexpr uint16_t kInFocusChain = 0x0002;
constexpr uint16_t kTakesPen = 0x0004;
constexpr uint16_t kEdgeResizable = 0x0008;
constexpr uint16_t kFrameDraggable = 0x0010;
constexpr uint16_t kNonClient = 0x0020;
constexpr uint16_t kCanFocus = 0x0040;
constexpr uint16_t kFocusStop = 0x0080;
constexpr uint16_t kScrollMode80 = 0x0100;
constexpr uint16_t kWindow = 0x0200;
constexpr uint16_t kModal = 0x0400;
constexpr uint16_t kKeepFocusOnPen = 0x1000;
constexpr uint16_t kKeyCapture = 0x2000;
constexpr uint16_t kTopmost = 0x4000;
constexpr uint16_t kHasViewports = 0x8000;
constexpr uint16_t kInitial = kTakesPen | kCanFocus;
}  // namespace GuiStatus

// Class codes; widgets add their own in their files.
namespace GuiType {
constexpr uint8_t kPlain = 1;
constexpr uint8_t kWindow = 150;
constexpr uint8_t kTabPanel = 158;
constexpr uint8_t kApplication = 200;
}  // namespace GuiType

// Border styles (low 5 bits of the style word).
namespace GuiBorder {
constexpr uint16_t kMask = 0x1F;
constexpr uint16_t kPlainFrame = 1;
constexpr uint16_t kThin = 2;
constexpr uint16_t kThick = 16;
}  // namespace GuiBorder

// A node of the retained tree: owns its children (a doubly linked list, front
// first), knows its frame, client and visible rectangles in screen coordinates,
// answers messages through one handler and signals its parent.
//
// Drawing: a widget overrides DrawSelf and draws only its own content there;
// Draw calls it when the object is shown and a screen is installed, inside a
// drawing sequence, and then draws the children over it. Everything drawn is
// clipped to the invalid area, the visible rectangle and the clip records of
// the object's window. The *Relative helpers take client coordinates.
//
// Windows: an object with status kHasViewports owns clip records (the root is
// one). A window must be a direct child of a window: a window under a plain
// object is neither cut out of its window's records nor given its own by a
// rebuild. The tree operations keep the records current, and the screen that
// draws builds any it did not make, so no widget calls RebuildViewports.
//
// Lifetime: deleting an object deletes its subtree. A plain delete of an
// object in the tree is safe: it leaves its parent as Remove does (without
// drawing; the area it covered is invalidated), and the presentation manager,
// the timers and the queue forget it and its subtree. GuiDestroyObject also
// redraws the parent, and defers an object destroying itself.
class GuiObject {
public:
    GuiObject(const GuiRect& frame, uint16_t id, uint16_t style);
    GuiObject() : GuiObject(GuiRect(), 0, 0) {}
    virtual ~GuiObject();
    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;

    // Second initialiser: the three rectangles zero.
    void Reset(uint16_t id, uint16_t style);

    // ---- virtual operations, in the toolkit's slot order ----
    virtual uint16_t Message(GuiMessage& message);
    // When shown and a screen is installed: BeginDraw, DrawSelf, DrawChildren,
    // EndDraw.
    virtual void Draw();
    virtual void Add(GuiObject* child, bool redraw);
    virtual void AddToEnd(GuiObject* child, bool redraw);
    virtual void ChildRemoved(GuiObject* child);
    virtual GuiObject* Remove(GuiObject* child, bool redraw);
    virtual void CenterChild(GuiObject* child);
    virtual void DrawChildren();
    virtual void Resize(const GuiRect& frame);
    virtual GuiObject* Find(uint16_t id, bool deep);
    virtual void AddStatus(uint16_t bits) { status_ |= bits; }
    virtual void RemoveStatus(uint16_t bits) { status_ &= uint16_t(~bits); }
    virtual void SetStyle(uint16_t style) { style_ = style; }
    virtual uint16_t GetStyle() const { return style_; }
    virtual void InitClient();
    virtual void SendSignal(unsigned n);
    virtual void ShiftAll(int dx, int dy);
    virtual int DelegatesFocus() const { return 0; }
    virtual GuiObject* FocusTarget() { return nullptr; }
    // A hook with one argument that derived classes may answer; nothing in the base.
    virtual void Hook(uintptr_t) {}
    // Pastes a text into the target: through the presentation manager's input
    // handler when there is one (other than this object), else as message 35
    // with the text as the clipboard for that message (gui_paste.cpp).
    virtual void PasteText(GuiObject* target, const char* text);
    // The object's own drawing, on the given (installed) screen; nothing in the base.
    virtual void DrawSelf(GuiScreen&) {}

    // ---- fields ----
    const GuiRect& Frame() const { return frame_; }
    const GuiRect& Client() const { return client_; }
    const GuiRect& Visible() const { return visible_; }
    void SetVisible(const GuiRect& r) { visible_ = r; }
    uint8_t TypeCode() const { return type_; }
    uint16_t Id() const { return id_; }
    void SetId(uint16_t id) { id_ = id; }
    uint16_t Status() const { return status_; }
    bool HasStatus(uint16_t bits) const { return (status_ & bits) != 0; }
    bool IsShown() const { return HasStatus(GuiStatus::kShown); }
    uint16_t SignalMask() const { return signalMask_; }
    void SetSignalMask(uint16_t mask) { signalMask_ = mask; }
    uint8_t Color(unsigned index) const { return index < 4 ? colors_[index] : 0; }
    GuiObject* Parent() const { return parent_; }
    GuiObject* FirstChild() const { return firstChild_; }
    GuiObject* NextSibling() const { return next_; }
    GuiObject* PrevSibling() const { return prev_; }
    GuiViewport* Viewports() const { return viewports_; }
    // The display whose pool the clip records came from (null: none built).
    GuiDisplay* ViewportSource() const { return viewportSource_; }

    // ---- tree and geometry ----
    GuiObject* LastChild() const;
    uint16_t BroadcastMessage(GuiMessage& message);
    GuiObject* FindByType(uint8_t type);
    GuiObject* FindTypeNearby(uint8_t type);
    bool IsWithinType(uint8_t type) const;
    bool Contains(const GuiObject* object) const;
    bool IsCovered() const;
    void ClipChildren();
    void CenterOnPoint(uint32_t packedPoint, int axes, bool keepInside);
    void CenterAt(const GuiRect& rect, int axes, bool keepInside);
    void SetColor(unsigned index, uint8_t value);
    void Detach(GuiObject* object);
    void Destroy(GuiObject* object, bool redraw);
    uint32_t ScreenToClient(const GuiMessage& message) const;
    void InvalidateClient() const;
    void InvalidateRelative(const GuiRect& rect) const;
    // The union of the children's frames and the frame's top-left corner.
    GuiRect ChildrenExtent() const;

    // ---- drawing on the current screen, clipped to this object ----
    // Coordinates relative to the client origin; the other arguments go to the
    // screen unchanged.
    void DrawRectRelative(const GuiRect& rect, const GuiPen& pen, int width, int mode);
    void DrawLineRelative(int x1, int y1, int x2, int y2, const GuiPen& pen, int width, int mode);
    void DrawCircleRelative(int x, int y, int r, const GuiPen& pen, int width, int mode);
    // The first count bytes of the text (-1: all) at (x, y) in the font (null:
    // the default font).
    void DrawTextRelative(int x, int y, const char* text, const GuiPen& pen, const GuiFont* font,
                          int count = -1);
    // The whole client rectangle, outline and inside, in colour byte 0.
    void DrawBorder();
    // Border style 1: the frame filled with the colour; style 2: the same inside
    // a one-pixel ink outline; other styles draw nothing.
    void DrawFrameRect(uint8_t colour);
    // 1 when the signal was sent: needs a parent that is shown, an id and bit n of
    // the signal mask.
    int SignalIfEnabled(unsigned n);
    GuiObject* NextFocusBelow(int y) const;
    GuiObject* NextFocusDownByBottom(int y) const;
    GuiObject* NextFocusAbove(int y) const;

protected:
    // The visible rectangle this object gets under its parent (the frame alone
    // without one).
    GuiRect ComputeVisible() const;
    // Shows a newly added child under a shown parent (the common tail of Add and
    // AddToEnd).
    void ShowAddedChild(GuiObject* child, bool redraw, bool clipSelf);
    void InsertBefore(GuiObject* child, GuiObject* before);
    void InsertAfter(GuiObject* child, GuiObject* after);
    void Unlink(GuiObject* child);

    uint8_t colors_[4] = {0, 1, 1, 0};
    GuiRect frame_;
    GuiRect client_;
    GuiRect visible_;
    uint8_t type_ = GuiType::kPlain;
    uint16_t style_ = 0;
    uint16_t id_ = 0;
    uint16_t status_ = GuiStatus::kInitial;
    uint16_t signalMask_ = 0;
    GuiObject* parent_ = nullptr;
    GuiObject* firstChild_ = nullptr;
    GuiObject* next_ = nullptr;
    GuiObject* prev_ = nullptr;

private:
    // Only the display that lends the records changes them.
    friend class GuiDisplay;
    void SetViewports(GuiViewport* list, GuiDisplay* source) {
        viewports_ = list;
        viewportSource_ = source;
    }

    GuiViewport* viewports_ = nullptr;
    GuiDisplay* viewportSource_ = nullptr;
};

// Removes the object from its parent (with redraw), kills its timers and purges
// its queued messages, then deletes it; an object destroying itself (caller ==
// object) is deleted later through message 3 to the presentation manager.
void GuiDestroyObject(GuiObject* caller, GuiObject* object);
// 1 when the ancestor is met climbing from the object; 0 at the top or at the
// presentation manager.
int GuiIsDescendant(const GuiObject* ancestor, const GuiObject* object);
GuiObject* GuiFindChildKind158(const GuiObject* object);
// Message 4 with the rectangle, straight to the object.
uint16_t GuiSendResize(GuiObject* object, const GuiRect& rect);
// Message 17, straight to the object.
uint16_t GuiSendLoseFocus(GuiObject* object);

}  // namespace tl
