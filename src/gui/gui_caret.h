// The one blinking text caret that every edit widget shares. The current edit
// widget attaches it with a shape and a cursor height, shows it at its cursor
// point, hides it while it redraws itself, and releases it when it goes. The
// caret saves the screen pixels under it before it draws, blinks by a
// repeating timer of 9 ticks, and erases itself by putting those pixels back.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "gui/gui_captured_image.h"
#include "gui/gui_object.h"
#include "gui/gui_pen.h"

namespace tl {

// How a widget wants the caret: its height (as the widget gives it; the caret
// keeps it less 2) and insets that narrow the widget's visible rectangle to
// where the caret may show.
struct GuiCaretShape {
    int16_t height = 10;
    int16_t insetLeft = 0;
    int16_t insetTop = 0;
    int16_t insetRight = 0;
    int16_t insetBottom = 0;
};

namespace GuiCaretKind {
constexpr int kBar = 1;
constexpr int kBlock = 2;
constexpr int kDottedBar = 3;
}  // namespace GuiCaretKind

// What an edit widget sees of the caret.
class GuiCaretInterface {
public:
    virtual ~GuiCaretInterface();

    // The widget becomes the active one and this the active interface; shape
    // and record are kept, the height less 2.
    virtual void Attach(GuiObject* widget, int shape, const GuiCaretShape& record);
    // Shows the caret with its top at one below the point; mode 0 wants the
    // whole caret inside the clip, another mode any overlap. A negative height
    // keeps the height. 1 when shown.
    virtual int Show(GuiPoint point, int mode, int height) = 0;
    virtual void Hide() = 0;
    // The caret's width that an edit line keeps free at its right edge: 1 for
    // the bars, 2 for the block, -1 for an unknown shape.
    virtual int ShapeKind() const;
    virtual int Height() const;
    virtual void Detach() = 0;
    virtual void DrawCaret() = 0;
    virtual void Erase() = 0;
    virtual void Toggle() = 0;

    // The active widget sets this from its caret-wanted flag; a disabled caret
    // never shows.
    bool Enabled() const { return enabled_ != 0; }
    void Enable(bool on) { enabled_ = on ? 1 : 0; }
    int Shape() const { return shape_; }

protected:
    int shape_ = GuiCaretKind::kBlock;
    GuiCaretShape record_;
    int height_ = 8;  // as kept: the height given less 2
    int enabled_ = 0;
};

class GuiCaret : public GuiObject, public GuiCaretInterface {
public:
    static constexpr uint16_t kTimerId = 0xFF9D;
    static constexpr int32_t kBlinkTicks = 9;

    // Blink states.
    static constexpr int kNotDrawn = 0;
    static constexpr int kDrawnOff = 1;
    static constexpr int kDrawnOn = 2;
    static constexpr int kDetached = 3;

    GuiCaret();
    // Detaches (timer killed, messages purged) and stops being the active
    // interface.
    ~GuiCaret() override;

    uint16_t Message(GuiMessage& message) override;

    // Hides the caret, then attaches it and starts the blink timer.
    void Attach(GuiObject* widget, int shape, const GuiCaretShape& record) override;
    int Show(GuiPoint point, int mode, int height) override;
    void Hide() override;
    void Detach() override;
    void DrawCaret() override;
    void Erase() override;
    void Toggle() override;

    // Whether the caret a point would give overlaps the clip (0 for an
    // unknown shape).
    virtual bool CaretRectOverlaps(const GuiRect& clip, GuiPoint point) const;
    // Forgets what is drawn (used when a widget replaces the text under it).
    virtual void ResetState();
    // Forgets what is drawn and the place, drawing nothing (the owner is going).
    void Forget();

    bool Placed() const { return placed_ != 0; }
    bool TimerRunning() const { return timerRunning_ != 0; }
    int BlinkState() const { return blink_; }
    // The kept point (one below the point shown at) and the area covered.
    GuiPoint Point() const { return point_; }
    GuiPoint EndPoint() const { return end_; }
    const GuiRect& CaretRect() const { return caretRect_; }
    bool Saved() const { return saved_ != 0; }
    const GuiRect& SavedRect() const { return savedRect_; }
    // Moves the kept point (GuiCaretOffset).
    void OffsetPoint(int dx, int dy) { point_.OffsetSaturated(dx, dy); }

private:
    // The caret rectangle and end point of a shape at a kept point; false for
    // an unknown shape.
    bool Geometry(GuiPoint kept, GuiRect& rect, GuiPoint& end) const;

    int placed_ = 0;
    int timerRunning_ = 0;
    GuiPen pen_{1, 0, 0};
    GuiPoint point_;
    GuiPoint end_;
    GuiRect caretRect_;
    int saved_ = 0;
    GuiRect savedRect_;
    CapturedImage pixels_;
    int blink_ = kDetached;
};

// The caret, created when missing (the creation takes a reference).
GuiCaret* GuiGetCaret();
// Creates the caret when missing and takes a reference; every edit widget
// calls it once when it is built.
void GuiCaretAddRef();
// Drops a reference; the last one destroys the caret.
void GuiCaretUnref();
bool GuiCaretExists();
// The widget that owns the caret, or null.
GuiObject* GuiGetActiveEdit();
// Forgets the widget as the owner (widgets call it when they are destroyed);
// nothing is drawn for it afterwards.
void GuiCaretRelease(GuiObject* widget);
// Makes the edit that owns the caret give it up (hidden and detached), so that
// the edit can claim it; nothing when the edit owns it or nobody does.
void GuiCaretCommand(GuiObject* edit);
// Gives the caret to the widget as the two-pixel block, with no height or
// insets yet: the widget sets its own cursor place when it shows it.
void GuiCaretAttachBlock(GuiObject* widget);
// The caret is enabled and the widget owns it.
bool GuiCaretOwnedBy(const GuiObject* widget);
// The caret is enabled and its owner is the object or lies inside it.
bool GuiCaretWithin(const GuiObject* object);
// For content scrolled under the caret: Suspend hides it and keeps it from
// showing, Offset moves its kept point, Resume shows it again there.
void GuiCaretSuspend();
void GuiCaretOffset(int dx, int dy);
void GuiCaretResume(int mode);
bool GuiCaretSuspended();
// Destroys the caret whatever its count (the toolkit's reset).
void GuiCaretDestroy();

}  // namespace tl
