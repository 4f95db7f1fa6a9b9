#include "gui/gui_rect.h"

#include <algorithm>

namespace tl {

namespace {

int16_t Wrap16(int v) { return int16_t(uint16_t(uint32_t(v))); }

}  // namespace

GuiRect GuiRect::Set(int16_t l, int16_t t, int16_t r, int16_t b) {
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

uint32_t GuiRect::Center() const {
  const int16_t w = Wrap16(right - left + 1);
  const int16_t h = Wrap16(bottom - top + 1);
  return GuiPackPoint(Wrap16(left + (w >> 1)), Wrap16(top + (h >> 1)));
}

GuiRect GuiRect::CenterOn(uint32_t packedPoint, int axes) {
  const uint32_t c = Center();
  const int dx = (axes & 1) ? GuiUnpackX(packedPoint) - GuiUnpackX(c) : 0;
  const int dy = (axes & 2) ? GuiUnpackY(packedPoint) - GuiUnpackY(c) : 0;
  return Shift(dx, dy);
}

GuiRect GuiRect::MoveTo(int x, int y) { return Shift(x - left, y - top); }

}  // namespace tl
