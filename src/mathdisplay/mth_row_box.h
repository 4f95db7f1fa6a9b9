// MthRowBox: a row of any number of boxes side by side on one baseline. Its
// length is the sum of its children's; editing operations go to the child
// that holds the place and the row then normalises itself: empty text runs
// dropped, neighbouring runs of one font and mode merged, nested rows spliced.
//
// A row offset at the boundary of two children belongs to the end of the left
// child when that is a text run, else to offset 0 of the right child.
#pragma once

#include <cstdint>
#include <vector>

#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthRowBox : public MthBox {
public:
    // Both boxes appended (a row contributes its children), then normalised.
    // MthJoinRow also carries a cursor over.
    MthRowBox(const RefHandle& first, const RefHandle& second);

    int ChildCount() const { return static_cast<int>(children_.size()); }
    MthBox* ChildAt(int index) const { return MthBoxOf(children_[static_cast<std::size_t>(index)]); }
    // The row offset where a child starts.
    int ChildStart(int index) const;
    // The child that holds a row offset (by the boundary rule) and the offset in it.
    virtual int ChildAtOffset(int offset, int& local) const;
    // The direct child that holds a place of this row or below, with the
    // place in the child's terms; -1 for none.
    int ChildForPosition(const MthCursorPos& pos, MthCursorPos& local) const;
    // The direct child that holds the whole range, with the range in its terms.
    int ChildForRange(const MthRange& range, MthRange& local) const;
    // A place in a direct child as a place of this row; others unchanged.
    MthCursorPos RowLevel(const MthCursorPos& pos);
    RefHandle& Slot(int index) { return children_[static_cast<std::size_t>(index)]; }
    // Drops empty runs, merges runs, splices nested rows and recounts the
    // length; a cursor in a changed child is carried to the same character.
    void Normalize(MthCursorPos* cursor);

    int Kind() const override { return MthKind::kRow; }
    void MoveTo(GuiPoint point) override;
    std::int16_t Descent() const override { return descent_; }
    void Layout(MthLayoutContext context) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteLinearTextRange(MthTextWriter& writer, int from, int to) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
    GuiPoint CursorPoint(int offset) const override;
    GuiSegment CaretSegment(int offset) const override;
    GuiRect RangeRect(int from, int to) const override;
    int OffsetNearest(GuiPoint point) const override;
    int OffsetBefore(GuiPoint point) const override;
    int OffsetAfter(GuiPoint point) const override;
    MthRowBox* Clone() const override;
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
    bool IsTextRange(int from, int to) const override;
    int VisitChildren(MthVisitor& visitor) override;
    void CountSize(std::int32_t counts[2]) const override;
    // The children as a balanced tree of pairs (each pair a byte 1 and two
    // halves); no child or one is padded with empty runs.
    void WriteContents(DataOutStream& out) const override;

protected:
    MthRowBox() = default;
    MthRowBox(const MthRowBox& other);
    // Runs after every normalisation, once the children are final.
    virtual void AfterNormalize() {}

    std::vector<RefHandle> children_;
    std::int16_t descent_ = 0;

private:
    void WriteHalves(DataOutStream& out, int from, int to) const;
    friend RefHandle MthJoinRow(std::vector<RefHandle>, MthCursorPos*);
    // Nested rows spliced into flat, their cursor carried to this row.
    void Flatten(const RefHandle& box, std::vector<RefHandle>& flat, int& offset,
                 MthCursorPos* cursor);
    void Recount();
    // The direct child that is the box or holds it; -1 for none.
    int ChildHolding(const MthBox* box) const;
    // The child whose span holds the point's x (the last one past the end).
    int ChildAtX(int x) const;
    int MoveAtRowLevel(MthCursorPos& pos, int direction, bool enter);
    // Runs an edit on the direct child that holds the place, stores the
    // replacement and normalises with the cursor.
    template <typename Edit>
    RefHandle EditChild(const MthBox* place, MthCursorPos& cursor, Edit edit) {
        const int child = ChildHolding(place);
        if (child >= 0) {
            RefHandle& slot = children_[static_cast<std::size_t>(child)];
            slot = edit(*MthBoxOf(slot));
            Normalize(&cursor);
        }
        return RefHandle(this);
    }
};

// A new row of the two boxes, normalised.
RefHandle MthJoinRow(const RefHandle& first, const RefHandle& second, MthCursorPos* cursor = nullptr);
// A new row of the boxes in order, normalised.
RefHandle MthJoinRow(std::vector<RefHandle> boxes, MthCursorPos* cursor = nullptr);

// True when the box is a text run or a row (either kind) and a run reached
// from it through rows only ends with a carriage return.
bool MthHasLineBreak(const MthBox* box);

// The row a box is when it is a row of kind 35, or null.
inline MthRowBox* MthAsRow(MthBox* box) {
    return box != nullptr && box->Kind() == MthKind::kRow ? static_cast<MthRowBox*>(box) : nullptr;
}
inline const MthRowBox* MthAsRow(const MthBox* box) {
    return MthAsRow(const_cast<MthBox*>(box));
}

// The row a box is when it is a row of either kind (35, or 24 broken into
// lines), or null.
inline MthRowBox* MthAsAnyRow(MthBox* box) {
    return box != nullptr && (box->Kind() == MthKind::kRow || box->Kind() == MthKind::kWrapRow)
               ? static_cast<MthRowBox*>(box)
               : nullptr;
}
inline const MthRowBox* MthAsAnyRow(const MthBox* box) {
    return MthAsAnyRow(const_cast<MthBox*>(box));
}

}  // namespace tl
