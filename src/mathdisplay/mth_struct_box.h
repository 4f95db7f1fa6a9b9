// MthStructBox: what every structured box (a template with children in fixed
// places) shares. Such a box has length 1: offset 0 stands before it and 1
// after it, and the cursor reaches the children only by entering them.
#pragma once

#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthStructBox : public MthBox {
public:
    MthStructBox() { SetLength(1); }
    MthStructBox(const MthStructBox& other) : MthBox(other) {}

    // The children in field order.
    virtual int ChildCount() const = 0;
    virtual RefHandle& ChildAt(int index) = 0;
    const RefHandle& ChildAt(int index) const { return const_cast<MthStructBox*>(this)->ChildAt(index); }

    // ---- the family operations ----
    // Lays the children out and returns the content rectangle, placed from one
    // pixel right of the left edge.
    virtual GuiRect MeasureChildren(MthLayoutContext context) = 0;
    virtual void PlaceChildren(GuiPoint origin) = 0;
    virtual MthCursorPos ChildPositionAt(GuiPoint point) = 0;
    // Steps a cursor at offset 0 (right) or 1 (left) into a child; the base
    // takes the first or the last child.
    virtual int EnterChild(MthCursorPos& pos, int direction);
    // A child could not move the cursor further: the base crosses to the
    // neighbouring child or leaves the box sideways.
    virtual int LeaveChild(int child, MthCursorPos& pos, int direction);
    bool HasChild(const MthBox* box) const;
    // The index of the child that is the box or holds it; -1 for none.
    int ChildHolding(const MthBox* box);

    // ---- the shared operations ----
    void MoveTo(GuiPoint point) override;
    void Layout(MthLayoutContext context) override;
    void LayoutAfter(MthLayoutContext context, RefHandle& previous) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteLinearTextRange(MthTextWriter& writer, int from, int to) const override;
    GuiPoint CursorPoint(int offset) const override;
    GuiSegment CaretSegment(int offset) const override;
    GuiRect RangeRect(int from, int to) const override;
    int OffsetNearest(GuiPoint point) const override;
    int OffsetBefore(GuiPoint point) const override;
    int OffsetAfter(GuiPoint point) const override;
    MthCursorPos PositionAt(GuiPoint point) override;
    int MoveCursor(MthCursorPos& pos, int direction, bool enter) override;
    int SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out) override;
    RefHandle CopyRange(int from, int to) override;
    RefHandle RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                            int& status) override;
    RefHandle DeleteRange(const MthRange& range, MthCursorPos& cursor) override;
    RefHandle CutRange(int from, int to) override;
    RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box) override;
    RefHandle InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) override;
    RefHandle InsertText(MthCursorPos& cursor, const MbString& text) override;
    RefHandle InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) override;
    int VisitChildren(MthVisitor& visitor) override;
    void CountSize(std::int32_t counts[2]) const override;

protected:
    // Runs an edit on the child that holds the place and stores the replacement.
    template <typename Edit>
    RefHandle EditChild(const MthBox* place, Edit edit) {
        const int child = ChildHolding(place);
        if (child >= 0) {
            RefHandle& slot = ChildAt(child);
            slot = edit(*MthBoxOf(slot));
        }
        return RefHandle(this);
    }
    // Each child of the source, cloned into this box.
    void CloneChildrenFrom(const MthStructBox& source);
};

}  // namespace tl
