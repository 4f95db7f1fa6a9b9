#include "mathdisplay/mth_struct_box.h"

#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

bool MthStructBox::HasChild(const MthBox* box) const {
    for (int i = 0; i < ChildCount(); ++i)
        if (MthBoxOf(ChildAt(i)) == box) return true;
    return false;
}

int MthStructBox::ChildHolding(const MthBox* box) {
    if (box == nullptr) return -1;
    for (int i = 0; i < ChildCount(); ++i) {
        MthBox* child = MthBoxOf(ChildAt(i));
        if (child != nullptr && (child == box || child->ContainsBox(box))) return i;
    }
    return -1;
}

int MthStructBox::EnterChild(MthCursorPos& pos, int direction) {
    const int n = ChildCount();
    if (n == 0) return MthMove::kAtEdge;
    if (direction == MthDir::kRight) {
        pos = MthCursorPos(ChildAt(0), 0);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft) {
        MthBox* last = MthBoxOf(ChildAt(n - 1));
        pos = MthCursorPos(ChildAt(n - 1), last->Length());
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthStructBox::LeaveChild(int child, MthCursorPos& pos, int direction) {
    if (direction == MthDir::kRight) {
        if (child + 1 < ChildCount())
            pos = MthCursorPos(ChildAt(child + 1), 0);
        else
            pos = MthCursorPos(this, 1);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kLeft) {
        if (child > 0)
            pos = MthCursorPos(ChildAt(child - 1), MthBoxOf(ChildAt(child - 1))->Length());
        else
            pos = MthCursorPos(this, 0);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

void MthStructBox::MoveTo(GuiPoint point) {
    MthBox::MoveTo(point);
    PlaceChildren(GuiPoint{GuiClamp16(point.x + 1), point.y});
}

void MthStructBox::Layout(MthLayoutContext context) {
    RefHandle previous;
    LayoutAfter(context, previous);
}

void MthStructBox::LayoutAfter(MthLayoutContext context, RefHandle& previous) {
    bounds_ = MeasureChildren(context);
    bounds_.right = GuiClamp16(bounds_.right + 2);
    previous = RefHandle(this);
}

void MthStructBox::Draw(GuiMathView& view, int fromOffset) const {
    if (fromOffset != 0) return;
    for (int i = 0; i < ChildCount(); ++i) MthBoxOf(ChildAt(i))->Draw(view, 0);
}

void MthStructBox::WriteLinearTextRange(MthTextWriter& writer, int from, int to) const {
    if (from == 0 && to == 1)
        WriteLinearText(writer, nullptr);
    else
        MthBox::WriteLinearText(writer, nullptr);
}

GuiPoint MthStructBox::CursorPoint(int offset) const {
    return GuiPoint{offset == 0 ? bounds_.left : bounds_.right,
                    static_cast<std::int16_t>((bounds_.top + bounds_.bottom) / 2)};
}

GuiSegment MthStructBox::CaretSegment(int offset) const {
    const std::int16_t x = offset == 0 ? bounds_.left : bounds_.right;
    return GuiSegment{x, bounds_.top, x, bounds_.bottom};
}

GuiRect MthStructBox::RangeRect(int, int) const {
    return bounds_;
}

int MthStructBox::OffsetNearest(GuiPoint point) const {
    return point.x > (bounds_.left + bounds_.right) / 2 ? 1 : 0;
}

int MthStructBox::OffsetBefore(GuiPoint point) const {
    return point.x >= bounds_.right ? 1 : 0;
}

int MthStructBox::OffsetAfter(GuiPoint point) const {
    return point.x > bounds_.left ? 1 : 0;
}

MthCursorPos MthStructBox::PositionAt(GuiPoint point) {
    if (point.x < bounds_.left + 1) return MthCursorPos(this, 0);
    if (point.x > bounds_.right - 1) return MthCursorPos(this, 1);
    return ChildPositionAt(point);
}

int MthStructBox::MoveCursor(MthCursorPos& pos, int direction, bool enter) {
    if (pos.IsIn(this)) {
        const int offset = pos.Offset();
        if (direction == MthDir::kRight) {
            if (offset == -1) {
                pos.SetOffset(0);
                return MthMove::kNotHere;
            }
            if (offset == 0) {
                if (enter) return EnterChild(pos, direction);
                pos.SetOffset(1);
                return MthMove::kMoved;
            }
        } else if (direction == MthDir::kLeft) {
            if (offset == 2) {
                pos.SetOffset(1);
                return MthMove::kNotHere;
            }
            if (offset == 1) {
                if (enter) return EnterChild(pos, direction);
                pos.SetOffset(0);
                return MthMove::kMoved;
            }
        }
        return MthMove::kAtEdge;
    }
    const int child = ChildHolding(pos.Box());
    if (child < 0) return MthMove::kNotHere;
    const int answer = MthBoxOf(ChildAt(child))->MoveCursor(pos, direction, enter);
    return answer == MthMove::kAtEdge ? LeaveChild(child, pos, direction) : answer;
}

int MthStructBox::SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out) {
    bool hasAnchor = anchor.IsIn(this);
    bool hasCursor = cursor.IsIn(this);
    if (hasAnchor && hasCursor) return MthBox::SpanRange(anchor, cursor, out);
    for (int i = 0; i < ChildCount(); ++i) {
        const int answer = MthBoxOf(ChildAt(i))->SpanRange(anchor, cursor, out);
        if (answer == MthSpan::kBoth) return answer;
        hasAnchor |= (answer & MthSpan::kAnchor) != 0;
        hasCursor |= (answer & MthSpan::kCursor) != 0;
    }
    if (hasAnchor && hasCursor) {
        // The ends lie in different places of this box: the whole structure.
        out = MthRange(this, 0, 1);
        return MthSpan::kBoth;
    }
    return (hasAnchor ? MthSpan::kAnchor : 0) | (hasCursor ? MthSpan::kCursor : 0);
}

RefHandle MthStructBox::CopyRange(int from, int to) {
    if (from == 0 && to == 1) return RefHandle(this);
    return RefHandle(MthTextBox::FromString(MbString()));
}

RefHandle MthStructBox::RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                      int& status) {
    if (at.IsIn(this) || ChildHolding(at.Box()) < 0)
        return MthBox::RemoveEmptyAt(at, direction, cursor, status);
    return EditChild(at.Box(), [&](MthBox& child) { return child.RemoveEmptyAt(at, direction, cursor, status); });
}

RefHandle MthStructBox::DeleteRange(const MthRange& range, MthCursorPos& cursor) {
    if (range.Box() == this) return MthBox::DeleteRange(range, cursor);
    return EditChild(range.Box(), [&](MthBox& child) { return child.DeleteRange(range, cursor); });
}

RefHandle MthStructBox::CutRange(int from, int to) {
    if (from == 0 && to == 1) return RefHandle(MthTextBox::FromString(MbString()));
    return RefHandle(this);
}

RefHandle MthStructBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return InsertBoxAt(box, cursor.Offset(), cursor);
    return EditChild(cursor.Box(), [&](MthBox& child) { return child.InsertBox(cursor, box); });
}

RefHandle MthStructBox::InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) {
    const RefHandle self(this);
    const int inserted = MthBoxOf(box) != nullptr ? MthBoxOf(box)->Length() : 0;
    RefHandle row = offset == 0 ? MthJoinRow(box, self) : MthJoinRow(self, box);
    cursor = MthCursorPos(row, offset == 0 ? inserted : MthBoxOf(row)->Length());
    return row;
}

RefHandle MthStructBox::InsertText(MthCursorPos& cursor, const MbString& text) {
    if (cursor.IsIn(this)) return InsertTextAt(text, cursor.Offset(), cursor);
    return EditChild(cursor.Box(), [&](MthBox& child) { return child.InsertText(cursor, text); });
}

RefHandle MthStructBox::InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) {
    return InsertBoxAt(RefHandle(MthTextBox::FromString(text)), offset, cursor);
}

int MthStructBox::VisitChildren(MthVisitor& visitor) {
    for (int i = 0; i < ChildCount(); ++i) visitor.Visit(MthBoxOf(ChildAt(i)));
    return visitor.found;
}

void MthStructBox::CountSize(std::int32_t counts[2]) const {
    ++counts[0];
    for (int i = 0; i < ChildCount(); ++i) MthBoxOf(ChildAt(i))->CountSize(counts);
}

void MthStructBox::CloneChildrenFrom(const MthStructBox& source) {
    for (int i = 0; i < ChildCount() && i < source.ChildCount(); ++i)
        ChildAt(i) = RefHandle(MthBoxOf(source.ChildAt(i))->Clone());
}

}  // namespace tl
