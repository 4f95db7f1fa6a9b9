// Rectangles, segments, spans and regions in signed 16-bit screen coordinates,
// and the line clipper used for drawing.
//
// Rectangle edges are inclusive. Where an operation saturates at one limit
// only, the other side wraps in 16 bits as the drawing code expects.
#pragma once

#include <cstdint>

#include "base/gui_point.h"

namespace tl {

struct GuiSegment;

struct GuiRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    constexpr GuiRect() = default;
    constexpr GuiRect(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
        : left(l), top(t), right(r), bottom(b) {}

    // A rectangle passed as two packed words (left/top, right/bottom).
    static constexpr GuiRect FromPacked(std::uint32_t leftTop, std::uint32_t rightBottom) {
        return GuiRect(GuiPackedX(leftTop), GuiPackedY(leftTop), GuiPackedX(rightBottom),
                       GuiPackedY(rightBottom));
    }
    constexpr std::uint32_t PackedLeftTop() const { return GuiPackPoint(left, top); }
    constexpr std::uint32_t PackedRightBottom() const { return GuiPackPoint(right, bottom); }

    GuiRect Set(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b);
    void Clear() { left = top = right = bottom = 0; }

    constexpr std::int16_t Width() const { return static_cast<std::int16_t>(right - left + 1); }
    constexpr std::int16_t Height() const { return static_cast<std::int16_t>(bottom - top + 1); }
    // Hidden objects keep an empty visible rectangle: right = left - 1.
    void MakeEmpty() { right = static_cast<std::int16_t>(left - 1); }
    constexpr bool IsEmpty() const { return right < left || bottom < top; }

    bool Contains(std::uint32_t packedPoint) const {
        return ContainsXY(GuiPackedX(packedPoint), GuiPackedY(packedPoint));
    }
    bool ContainsXY(int x, int y) const {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
    bool ContainsRect(const GuiRect& other) const;
    static bool Overlaps(const GuiRect& a, const GuiRect& b);
    bool Overlaps(const GuiRect& other) const { return Overlaps(*this, other); }

    // These wrap in 16 bits unless the name says they clamp; each returns the result.
    GuiRect Shift(int dx, int dy);
    GuiRect ShiftClamped(int dx, int dy);
    GuiRect IntersectWith(const GuiRect& other);
    static GuiRect Intersection(const GuiRect& a, const GuiRect& b);
    GuiRect UnionWith(const GuiRect& other);
    GuiRect InflateOne() { return Inflate(1); }
    GuiRect Inflate(int n);
    GuiRect DeflateOne() { return Deflate(1); }
    GuiRect Deflate(int n);

    bool Equals(const GuiRect& o) const { return *this == o; }
    bool Differs(const GuiRect& o) const { return !(*this == o); }

    std::uint32_t Center() const;
    // axes bit 1: horizontally, bit 2: vertically, so that Center lands on the point.
    GuiRect CenterOn(std::uint32_t packedPoint, int axes);
    GuiRect MoveTo(int x, int y);

    // The four sides as segments, end points in the order given (not normalised).
    GuiSegment TopEdge() const;
    GuiSegment LeftEdge() const;
    GuiSegment RightEdge() const;
    GuiSegment BottomEdge() const;

    // Left and top from a, right and bottom from b, as given.
    void SetFromPoints(std::uint32_t a, std::uint32_t b);
    // The rectangle spanned by two points.
    void SetNormalized(std::uint32_t a, std::uint32_t b);
    void SetNormalized4(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
    // Ordered in pairs, then clamped.
    void SetSaturated(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    void SetLeftSaturated(std::int32_t v) { left = GuiClamp16(v); }
    void SetTopSaturated(std::int32_t v) { top = GuiClamp16(v); }
    void SetRightSaturated(std::int32_t v) { right = GuiClamp16(v); }
    void SetBottomSaturated(std::int32_t v) { bottom = GuiClamp16(v); }
    // One coordinate + n, limited at 32767 only.
    void AddLeft(std::int16_t n);
    void AddTop(std::int16_t n);
    void AddRight(std::int16_t n);
    void AddBottom(std::int16_t n);
    // Grows by n on every side, each limited at 32767 only.
    void InflateSaturated(std::int16_t n);
    void UnionWithRect(const GuiRect& other) { UnionWith(other); }
    int ContainsPacked(std::uint32_t point) const;

    friend bool operator==(const GuiRect&, const GuiRect&) = default;
};

struct GuiSegment {
    std::int16_t x0 = 0;
    std::int16_t y0 = 0;
    std::int16_t x1 = 1;
    std::int16_t y1 = 0;

    void SetNormalized(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);

    friend bool operator==(const GuiSegment&, const GuiSegment&) = default;
};

std::int16_t GuiSegmentMinX(const GuiSegment& s);
std::int16_t GuiSegmentMaxX(const GuiSegment& s);
std::int16_t GuiSegmentMinY(const GuiSegment& s);
std::int16_t GuiSegmentMaxY(const GuiSegment& s);

struct GuiSpan {
    std::int16_t low = 0;
    std::int16_t high = 0;

    friend bool operator==(GuiSpan, GuiSpan) = default;
};

GuiSpan GuiSpanUnion(GuiSpan a, GuiSpan b);
// An empty intersection is a span of length 0 at the larger low.
GuiSpan GuiSpanIntersect(GuiSpan a, GuiSpan b);

// A rectangle of the 2D display that can be moved and may carry a baseline.
class GuiRegion {
public:
    GuiRegion(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
        rect.SetNormalized4(x0, y0, x1, y1);
    }
    virtual ~GuiRegion() = default;

    virtual void Offset(std::uint32_t d);
    virtual std::int16_t Baseline() const { return 0; }

    GuiRect rect;

protected:
    GuiRegion() = default;
};

class GuiBaselineRegion : public GuiRegion {
public:
    // The baseline is the low 16 bits of the argument.
    GuiBaselineRegion(const GuiRegion& source, std::int32_t baseline);

    std::int16_t Baseline() const override { return baseline_; }

private:
    std::int16_t baseline_;
};

// Shifts a region's rectangle: left and top limited at -32768 only, right and
// bottom at 32767 only.
void GuiRectShiftSaturated(GuiRegion& region, std::uint32_t d);

inline constexpr int kGuiOutLeft = 8;
inline constexpr int kGuiOutRight = 4;
inline constexpr int kGuiOutBelow = 2;
inline constexpr int kGuiOutAbove = 1;

int GuiOutcode(std::int32_t x, std::int32_t y, const GuiRegion& region);

struct GuiClipResult {
    std::uint32_t p0;
    std::uint32_t p1;
    int visible;
};

// Clips a segment to the region's rectangle, edges in the order left, right,
// bottom, top, in at most five rounds.
GuiClipResult GuiClipLine(const GuiSegment& segment, const GuiRegion& region);

}  // namespace tl
