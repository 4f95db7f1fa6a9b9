// Scroll bars: an 11-pixel strip with an arrow button at each end and a
// draggable thumb over a grey trough. A bar is either a window's own
// (non-client, placed just outside the window's client area, reporting to it
// with message 24 or 25) or a standalone widget reporting with its signal 8.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_object.h"
#include "gui/gui_window.h"

namespace tl {

class GuiBitmapButton;
class GuiScrollThumb;

namespace GuiType {
constexpr uint8_t kHScrollBar = 6;
constexpr uint8_t kVScrollBar = 7;
constexpr uint8_t kScrollArrow = 31;
}  // namespace GuiType

bool GuiScrollInfoEqual(const GuiScrollInfo& a, const GuiScrollInfo& b);
// The rectangle moved in by n at both sides across a bar's axis (left and
// right of a vertical bar) or along it (top and bottom); a negative n widens.
GuiRect GuiInsetAcross(GuiRect r, bool vertical, int n);
GuiRect GuiInsetAlong(GuiRect r, bool vertical, int n);

// What both bar classes share; they differ in axis only (and in the two
// details the axis flag selects: the thumb's end correction and the second
// test of a drag report).
class GuiScrollBar : public GuiObject {
public:
    static constexpr int kThickness = 11;
    static constexpr uint16_t kFirstArrowId = 900;
    static constexpr uint16_t kSecondArrowId = 901;
    static constexpr uint16_t kArrowStyle = 0x801A;

    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    void Resize(const GuiRect& frame) override;

    // Takes the range as it is (an out-of-range position stays until the next
    // click, drag or ClampPosition) and re-places the thumb; reports nothing.
    void SetRange(const GuiScrollInfo& info);
    // Clamps the position; when that changed it, reports, re-places the thumb
    // and draws.
    void ClampPosition();
    // Lets the parent window fill the range afresh and re-places the thumb.
    void ResetRange();
    // Places the thumb from the range.
    void UpdateThumb();

    const GuiScrollInfo& Range() const { return range_; }
    bool IsVertical() const { return vertical_; }
    bool IsAttached() const { return HasStatus(GuiStatus::kNonClient); }
    GuiBitmapButton* FirstArrow() const { return first_; }
    GuiBitmapButton* SecondArrow() const { return second_; }
    GuiScrollThumb* Thumb() const { return thumb_; }

    // Along the bar's axis: the near and far edges of a rectangle and the
    // coordinate of a packed point.
    int Near(const GuiRect& r) const { return vertical_ ? r.top : r.left; }
    int Far(const GuiRect& r) const { return vertical_ ? r.bottom : r.right; }
    int Along(uint32_t point) const;

    // The checkerboard trough and the arrow pictures (8-bit, colour key 255).
    static const GuiBitmap& TroughPattern();

protected:
    // Standalone: the rectangle, range and id.
    GuiScrollBar(bool vertical, const GuiRect& rect, const GuiScrollInfo& range, uint16_t id);
    // Attached: an empty bar that places itself when shown.
    explicit GuiScrollBar(bool vertical);

private:
    void Build();
    // The parent window's range for this axis.
    void FillRangeFromParent();
    // Direct call of the parent's handler with the old and new positions.
    void Report(int16_t oldPosition);
    // The quiet clamp; true when the position changed.
    bool QuietClamp();
    // An arrow or trough step: position += delta, clamp, and when changed (or
    // always, for the trough) report, re-place the thumb and draw.
    void Step(int delta, bool reportAlways);
    // Places an attached bar beside its parent's client area.
    void PlaceAttached();
    void DragReport(const GuiMessage& message);

    bool vertical_;
    GuiBitmapButton* first_ = nullptr;
    GuiBitmapButton* second_ = nullptr;
    GuiScrollThumb* thumb_ = nullptr;
    GuiScrollInfo range_;
};

class GuiVScrollBar : public GuiScrollBar {
public:
    GuiVScrollBar(const GuiRect& rect, const GuiScrollInfo& range, uint16_t id)
        : GuiScrollBar(true, rect, range, id) {}
    GuiVScrollBar() : GuiScrollBar(true) {}
};

class GuiHScrollBar : public GuiScrollBar {
public:
    GuiHScrollBar(const GuiRect& rect, const GuiScrollInfo& range, uint16_t id)
        : GuiScrollBar(false, rect, range, id) {}
    GuiHScrollBar() : GuiScrollBar(false) {}
};

}  // namespace tl
