#include "base/gui_rect.h"

#include <algorithm>

namespace tl {

namespace {

// x + n limited at 32767; below -32768 it wraps.
std::int16_t AddCapHigh(std::int16_t x, std::int32_t n) {
    std::int32_t sum = x + n;
    return sum > 32767 ? std::int16_t{32767} : static_cast<std::int16_t>(sum);
}

// x + n limited at -32768; above 32767 it wraps.
std::int16_t AddCapLow(std::int16_t x, std::int32_t n) {
    std::int32_t sum = x + n;
    return sum < -32768 ? std::int16_t{-32768} : static_cast<std::int16_t>(sum);
}

// Plain 16-bit wrap-around, as the toolkit's rectangle arithmetic expects.
std::int16_t Wrap16(int v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

}  // namespace

GuiRect GuiRect::Set(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    return *this;
}

bool GuiRect::ContainsRect(const GuiRect& o) const {
    return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom;
}

bool GuiRect::Overlaps(const GuiRect& a, const GuiRect& b) {
    return !(a.right < b.left || a.bottom < b.top || b.bottom < a.top || b.right < a.left);
}

GuiRect GuiRect::Shift(int dx, int dy) {
    left = Wrap16(left + dx);
    right = Wrap16(right + dx);
    top = Wrap16(top + dy);
    bottom = Wrap16(bottom + dy);
    return *this;
}

GuiRect GuiRect::ShiftClamped(int dx, int dy) {
    // Only the outward directions are limited; the others wrap as in Shift.
    left = Wrap16(std::max(left + dx, -32768));
    top = Wrap16(std::max(top + dy, -32768));
    right = Wrap16(std::min(right + dx, 32767));
    bottom = Wrap16(std::min(bottom + dy, 32767));
    return *this;
}

GuiRect GuiRect::IntersectWith(const GuiRect& o) {
    left = std::max(left, o.left);
    top = std::max(top, o.top);
    right = std::min(right, o.right);
    bottom = std::min(bottom, o.bottom);
    return *this;
}

GuiRect GuiRect::Intersection(const GuiRect& a, const GuiRect& b) {
    GuiRect r = a;
    return r.IntersectWith(b);
}

GuiRect GuiRect::UnionWith(const GuiRect& o) {
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
    return *this;
}

GuiRect GuiRect::Inflate(int n) {
    left = Wrap16(left - n);
    top = Wrap16(top - n);
    right = Wrap16(right + n);
    bottom = Wrap16(bottom + n);
    return *this;
}

GuiRect GuiRect::Deflate(int n) {
    left = Wrap16(left + n);
    top = Wrap16(top + n);
    right = Wrap16(right - n);
    bottom = Wrap16(bottom - n);
    // Never inverted: a rectangle shrunk past its size collapses to one column or row.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    return *this;
}

std::uint32_t GuiRect::Center() const {
    const std::int16_t w = Wrap16(right - left + 1);
    const std::int16_t h = Wrap16(bottom - top + 1);
    return GuiPackPoint(Wrap16(left + (w >> 1)), Wrap16(top + (h >> 1)));
}

GuiRect GuiRect::CenterOn(std::uint32_t packedPoint, int axes) {
    const std::uint32_t c = Center();
    const int dx = (axes & 1) ? GuiPackedX(packedPoint) - GuiPackedX(c) : 0;
    const int dy = (axes & 2) ? GuiPackedY(packedPoint) - GuiPackedY(c) : 0;
    return Shift(dx, dy);
}

GuiRect GuiRect::MoveTo(int x, int y) {
    return Shift(x - left, y - top);
}

void GuiRect::SetFromPoints(std::uint32_t a, std::uint32_t b) {
    left = GuiPackedX(a);
    top = GuiPackedY(a);
    right = GuiPackedX(b);
    bottom = GuiPackedY(b);
}

void GuiRect::SetNormalized(std::uint32_t a, std::uint32_t b) {
    SetNormalized4(GuiPackedX(a), GuiPackedY(a), GuiPackedX(b), GuiPackedY(b));
}

void GuiRect::SetNormalized4(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    left = std::min(x0, x1);
    right = std::max(x0, x1);
    top = std::min(y0, y1);
    bottom = std::max(y0, y1);
}

void GuiRect::SetSaturated(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    left = GuiClamp16(std::min(x0, x1));
    right = GuiClamp16(std::max(x0, x1));
    top = GuiClamp16(std::min(y0, y1));
    bottom = GuiClamp16(std::max(y0, y1));
}

void GuiRect::AddLeft(std::int16_t n) {
    left = AddCapHigh(left, n);
}
void GuiRect::AddTop(std::int16_t n) {
    top = AddCapHigh(top, n);
}
void GuiRect::AddRight(std::int16_t n) {
    right = AddCapHigh(right, n);
}
void GuiRect::AddBottom(std::int16_t n) {
    bottom = AddCapHigh(bottom, n);
}

void GuiRect::InflateSaturated(std::int16_t n) {
    left = AddCapHigh(left, -n);
    top = AddCapHigh(top, -n);
    right = AddCapHigh(right, n);
    bottom = AddCapHigh(bottom, n);
}

int GuiRect::ContainsPacked(std::uint32_t point) const {
    std::int16_t x = GuiPackedX(point);
    std::int16_t y = GuiPackedY(point);
    return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

GuiSegment GuiRect::TopEdge() const {
    return GuiSegment{left, top, right, top};
}
GuiSegment GuiRect::LeftEdge() const {
    return GuiSegment{left, bottom, left, top};
}
GuiSegment GuiRect::RightEdge() const {
    return GuiSegment{right, bottom, right, top};
}
GuiSegment GuiRect::BottomEdge() const {
    return GuiSegment{left, bottom, right, bottom};
}

void GuiSegment::SetNormalized(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
    x0 = std::min(a, c);
    x1 = std::max(a, c);
    y0 = std::min(b, d);
    y1 = std::max(b, d);
}

std::int16_t GuiSegmentMinX(const GuiSegment& s) {
    return std::min(s.x0, s.x1);
}
std::int16_t GuiSegmentMaxX(const GuiSegment& s) {
    return std::max(s.x0, s.x1);
}
std::int16_t GuiSegmentMinY(const GuiSegment& s) {
    return std::min(s.y0, s.y1);
}
std::int16_t GuiSegmentMaxY(const GuiSegment& s) {
    return std::max(s.y0, s.y1);
}

GuiSpan GuiSpanUnion(GuiSpan a, GuiSpan b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

GuiSpan GuiSpanIntersect(GuiSpan a, GuiSpan b) {
    GuiSpan r{std::max(a.low, b.low), std::min(a.high, b.high)};
    if (r.high < r.low) r.high = r.low;
    return r;
}

void GuiRegion::Offset(std::uint32_t d) {
    GuiRectShiftSaturated(*this, d);
}

GuiBaselineRegion::GuiBaselineRegion(const GuiRegion& source, std::int32_t baseline)
    : baseline_(static_cast<std::int16_t>(baseline)) {
    rect.SetNormalized(GuiPackPoint(source.rect.left, source.rect.top),
                       GuiPackPoint(source.rect.right, source.rect.bottom));
}

void GuiRectShiftSaturated(GuiRegion& region, std::uint32_t d) {
    std::int16_t dx = GuiPackedX(d);
    std::int16_t dy = GuiPackedY(d);
    GuiRect& r = region.rect;
    r.left = AddCapLow(r.left, dx);
    r.top = AddCapLow(r.top, dy);
    r.right = AddCapHigh(r.right, dx);
    r.bottom = AddCapHigh(r.bottom, dy);
}

int GuiOutcode(std::int32_t x, std::int32_t y, const GuiRegion& region) {
    const GuiRect& r = region.rect;
    int code = 0;
    if (x < r.left) code |= kGuiOutLeft;
    if (x > r.right) code |= kGuiOutRight;
    if (y > r.bottom) code |= kGuiOutBelow;
    if (y < r.top) code |= kGuiOutAbove;
    return code;
}

namespace {

// Moves the point (u0, v0) along the line to u0 = e. The product is taken in 64
// bits: two 16-bit differences can overflow 32.
void ClipTo(std::int32_t& u0, std::int32_t& v0, std::int32_t u1, std::int32_t v1, std::int32_t e) {
    if (u0 != u1) {
        v0 += static_cast<std::int32_t>(std::int64_t{v1 - v0} * (e - u0) / (u1 - u0));
    }
    u0 = e;
}

}  // namespace

GuiClipResult GuiClipLine(const GuiSegment& segment, const GuiRegion& region) {
    const GuiRect& r = region.rect;
    std::int32_t x0 = segment.x0, y0 = segment.y0, x1 = segment.x1, y1 = segment.y1;
    int c0 = GuiOutcode(x0, y0, region);
    int c1 = GuiOutcode(x1, y1, region);
    int visible = 0;
    for (int round = 0; round < 5; ++round) {
        if ((c0 & c1) != 0) break;
        if (c0 == 0 && c1 == 0) {
            visible = 1;
            break;
        }
        static constexpr int kEdgeBits[4] = {kGuiOutLeft, kGuiOutRight, kGuiOutBelow, kGuiOutAbove};
        if (round == 4) continue;
        int bit = kEdgeBits[round];
        bool vertical = round < 2;
        std::int32_t e = round == 0 ? r.left : round == 1 ? r.right : round == 2 ? r.bottom : r.top;
        if ((c0 & bit) != 0) {
            if (vertical)
                ClipTo(x0, y0, x1, y1, e);
            else
                ClipTo(y0, x0, y1, x1, e);
            c0 = GuiOutcode(x0, y0, region);
        } else if ((c1 & bit) != 0) {
            if (vertical)
                ClipTo(x1, y1, x0, y0, e);
            else
                ClipTo(y1, x1, y0, x0, e);
            c1 = GuiOutcode(x1, y1, region);
        }
    }
    return {GuiPackPoint(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0)),
            GuiPackPoint(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1)), visible};
}

}  // namespace tl
