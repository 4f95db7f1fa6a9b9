#pragma once

#include <cstdint>

namespace tl {

// Points travel packed in one 32-bit word: x in the low half, y in the high half,
// both signed 16-bit.
constexpr uint32_t GuiPackPoint(int16_t x, int16_t y) {
  return uint32_t(uint16_t(x)) | (uint32_t(uint16_t(y)) << 16);
}
constexpr int16_t GuiUnpackX(uint32_t packed) { return int16_t(uint16_t(packed & 0xFFFF)); }
constexpr int16_t GuiUnpackY(uint32_t packed) { return int16_t(uint16_t(packed >> 16)); }

// Screen rectangle with inclusive edges: a one-pixel rectangle has left == right.
// Arithmetic is 16-bit and wraps unless an operation says it clamps.
struct GuiRect {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;

  constexpr GuiRect() = default;
  constexpr GuiRect(int16_t l, int16_t t, int16_t r, int16_t b) : left(l), top(t), right(r), bottom(b) {}

  // A rectangle passed as two packed words (left/top, right/bottom).
  static constexpr GuiRect FromPacked(uint32_t leftTop, uint32_t rightBottom) {
    return GuiRect(GuiUnpackX(leftTop), GuiUnpackY(leftTop), GuiUnpackX(rightBottom), GuiUnpackY(rightBottom));
  }
  constexpr uint32_t PackedLeftTop() const { return GuiPackPoint(left, top); }
  constexpr uint32_t PackedRightBottom() const { return GuiPackPoint(right, bottom); }

  GuiRect Set(int16_t l, int16_t t, int16_t r, int16_t b);

  constexpr int16_t Width() const { return int16_t(right - left + 1); }
  constexpr int16_t Height() const { return int16_t(bottom - top + 1); }
  // Hidden objects keep an empty visible rectangle: right = left - 1.
  void MakeEmpty() { right = int16_t(left - 1); }
  constexpr bool IsEmpty() const { return right < left || bottom < top; }

  bool Contains(uint32_t packedPoint) const { return ContainsXY(GuiUnpackX(packedPoint), GuiUnpackY(packedPoint)); }
  bool ContainsXY(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  bool ContainsRect(const GuiRect& other) const;
  static bool Overlaps(const GuiRect& a, const GuiRect& b);
  bool Overlaps(const GuiRect& other) const { return Overlaps(*this, other); }

  GuiRect Shift(int dx, int dy);
  GuiRect ShiftClamped(int dx, int dy);
  GuiRect IntersectWith(const GuiRect& other);
  static GuiRect Intersection(const GuiRect& a, const GuiRect& b);
  GuiRect UnionWith(const GuiRect& other);
  GuiRect InflateOne() { return Inflate(1); }
  GuiRect Inflate(int n);
  GuiRect DeflateOne() { return Deflate(1); }
  GuiRect Deflate(int n);

  bool Equals(const GuiRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool Differs(const GuiRect& o) const { return !Equals(o); }
  friend bool operator==(const GuiRect& a, const GuiRect& b) { return a.Equals(b); }

  uint32_t Center() const;
  // axes bit 1: horizontally, bit 2: vertically, so that Center lands on the point.
  GuiRect CenterOn(uint32_t packedPoint, int axes);
  GuiRect MoveTo(int x, int y);
};

}  // namespace tl
