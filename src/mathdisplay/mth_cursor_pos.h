// Places in a box tree: a cursor position (a box and an offset in it) and a
// range (a box and two ordered offsets). Both keep their box alive; boxes are
// compared by identity.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_box.h"

namespace tl {

class MthRange;

class MthCursorPos {
public:
    MthCursorPos() = default;
    MthCursorPos(const RefHandle& box, int offset) : box_(box), offset_(GuiClamp16(offset)) {}
    MthCursorPos(MthBox* box, int offset) : box_(box), offset_(GuiClamp16(offset)) {}

    MthBox* Box() const { return MthBoxOf(box_); }
    const RefHandle& BoxHandle() const { return box_; }
    int Offset() const { return offset_; }
    void SetOffset(int offset) { offset_ = GuiClamp16(offset); }
    void Set(MthBox* box, int offset) { *this = MthCursorPos(box, offset); }
    bool IsIn(const MthBox* box) const { return box != nullptr && Box() == box; }

    MthCursorPos Plus(int n) const { return MthCursorPos(box_, offset_ + n); }
    // Moves back over a removed range of the same box when it lay behind it.
    void AdjustAfterRemoval(const MthRange& removed);
    GuiSegment GetCaret() const;
    GuiPoint GetPoint() const;

    friend bool operator==(const MthCursorPos& a, const MthCursorPos& b) {
        return a.Box() == b.Box() && a.offset_ == b.offset_;
    }

private:
    RefHandle box_;
    std::int16_t offset_ = 0;
};

class MthRange {
public:
    MthRange() = default;
    // The offsets in either order.
    MthRange(const RefHandle& box, int a, int b);
    MthRange(MthBox* box, int a, int b) : MthRange(RefHandle(box), a, b) {}
    explicit MthRange(const MthCursorPos& at) : MthRange(at.BoxHandle(), at.Offset(), at.Offset()) {}

    MthBox* Box() const { return MthBoxOf(box_); }
    const RefHandle& BoxHandle() const { return box_; }
    int From() const { return from_; }
    int To() const { return to_; }

    // An empty box counts as selected, so that typing replaces a placeholder.
    bool IsCollapsed() const;
    GuiRect GetRect() const;
    RefHandle CopyContent() const;
    // The rectangle of one line of the range; last is set at the last line.
    GuiRect GetLineRect(int line, bool& last) const;
    bool ContainsPoint(GuiPoint point) const;

    friend bool operator==(const MthRange& a, const MthRange& b) {
        return a.Box() == b.Box() && a.from_ == b.from_ && a.to_ == b.to_;
    }

private:
    RefHandle box_;
    std::int16_t from_ = 0;
    std::int16_t to_ = 0;
};

}  // namespace tl
