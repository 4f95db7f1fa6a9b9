#include "mathdisplay/mth_cursor_pos.h"

#include <algorithm>

namespace tl {

void MthCursorPos::AdjustAfterRemoval(const MthRange& removed) {
    if (Box() == nullptr || removed.Box() != Box() || offset_ < removed.To()) return;
    offset_ = static_cast<std::int16_t>(offset_ - (removed.To() - removed.From()));
}

GuiSegment MthCursorPos::GetCaret() const {
    if (MthBox* box = Box()) return box->CaretSegment(offset_);
    return GuiSegment{0, 0, 1, 0};
}

GuiPoint MthCursorPos::GetPoint() const {
    if (MthBox* box = Box()) return box->CursorPoint(offset_);
    return GuiPoint{};
}

MthRange::MthRange(const RefHandle& box, int a, int b)
    : box_(box), from_(GuiClamp16(std::min(a, b))), to_(GuiClamp16(std::max(a, b))) {}

bool MthRange::IsCollapsed() const {
    const MthBox* box = Box();
    return box == nullptr || (box->Length() != 0 && from_ == to_);
}

GuiRect MthRange::GetRect() const {
    if (const MthBox* box = Box()) return box->RangeRect(from_, to_);
    return GuiRect{};
}

RefHandle MthRange::CopyContent() const {
    if (MthBox* box = Box()) return box->CopyRange(from_, to_);
    return RefHandle{};
}

GuiRect MthRange::GetLineRect(int line, bool& last) const {
    const MthBox* box = Box();
    if (box == nullptr) return GuiRect{};
    return box->LineRectOfRange(from_, to_, line, last);
}

bool MthRange::ContainsPoint(GuiPoint point) const {
    if (Box() == nullptr) return false;
    bool last = false;
    for (int line = 0; !last; ++line) {
        if (GetLineRect(line, last).ContainsXY(point.x, point.y)) return true;
    }
    return false;
}

}  // namespace tl
