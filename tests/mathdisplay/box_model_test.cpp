// Ownership, the structured boxes' shared behaviour and the tree numbering
// that carries places over to a clone.
#include <gtest/gtest.h>

#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mth_fixture.h"

namespace tl::test {
namespace {

using MthBoxModel = MthFixture;

TEST_F(MthBoxModel, HandlesOwnTheBox) {
    auto* box = new TestStructBox({TextRun("x")});
    EXPECT_EQ(box->RefCount(), 0);
    const int before = TestStructBox::deletions;
    {
        RefHandle held(box);
        EXPECT_EQ(box->RefCount(), 1);
        {
            RefHandle second(held);
            EXPECT_EQ(box->RefCount(), 2);
        }
        EXPECT_EQ(TestStructBox::deletions, before);
    }
    EXPECT_EQ(TestStructBox::deletions, before + 1);
}

TEST_F(MthBoxModel, EmptyHandlesReadAsAnEmptyRun) {
    RefHandle empty;
    const auto* null = static_cast<MthBox*>(empty.Get());
    EXPECT_EQ(null->Kind(), MthKind::kText);
    EXPECT_EQ(null->Length(), 0);
    EXPECT_EQ(MthBoxOf(empty), nullptr);
}

TEST_F(MthBoxModel, StructuredBoxHasLengthOneWhateverItHolds) {
    RefHandle box = Struct({TextRun("abc"), TextRun("")});
    EXPECT_EQ(MthBoxOf(box)->Length(), 1);
    std::int32_t counts[2] = {0, 0};
    MthBoxOf(box)->CountSize(counts);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 3);
}

TEST_F(MthBoxModel, StructuredLayoutAndGeometry) {
    RefHandle box = Struct({TextRun("ab")});
    MthBox* s = MthBoxOf(box);
    s->Layout(0);
    s->MoveTo({10, 20});
    // Content 12 wide from one pixel in, plus two pixels on the right.
    EXPECT_EQ(s->Bounds(), GuiRect(10, 20, 25, 31));
    EXPECT_EQ(s->CursorPoint(0), (GuiPoint{10, 25}));
    EXPECT_EQ(s->CaretSegment(1), (GuiSegment{25, 20, 25, 31}));
    EXPECT_EQ(s->RangeRect(0, 0), s->Bounds());
    struct Case {
        int x, nearest, before, after;
    };
    for (const Case& c : {Case{10, 0, 0, 0}, Case{17, 0, 0, 1}, Case{18, 1, 0, 1}, Case{25, 1, 1, 1}}) {
        const GuiPoint p{static_cast<std::int16_t>(c.x), 25};
        EXPECT_EQ(s->OffsetNearest(p), c.nearest) << c.x;
        EXPECT_EQ(s->OffsetBefore(p), c.before) << c.x;
        EXPECT_EQ(s->OffsetAfter(p), c.after) << c.x;
    }
    EXPECT_EQ(s->PositionAt({10, 25}), MthCursorPos(s, 0));
    EXPECT_EQ(s->PositionAt({25, 25}), MthCursorPos(s, 1));
    MthBox* inner = MthBoxOf(static_cast<TestStructBox*>(s)->ChildAt(0));
    EXPECT_EQ(s->PositionAt({18, 25}), MthCursorPos(inner, 1));
}

TEST_F(MthBoxModel, StructuredCursorPattern) {
    RefHandle box = Struct({TextRun("a"), TextRun("b")});
    auto* s = static_cast<TestStructBox*>(MthBoxOf(box));
    MthBox* first = MthBoxOf(s->ChildAt(0));
    MthBox* second = MthBoxOf(s->ChildAt(1));

    MthCursorPos pos(s, 0);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(s, 1));
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, false), MthMove::kAtEdge);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);

    // Entering from the left, walking through both children and out.
    pos = MthCursorPos(s, 0);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(first, 0));
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(second, 0));
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(s, 1));
    // From the right the cursor enters the last child at its end.
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(second, 1));

    pos = MthCursorPos(s, -1);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, false), MthMove::kNotHere);
    EXPECT_EQ(pos.Offset(), 0);
    pos = MthCursorPos(s, 2);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kLeft, false), MthMove::kNotHere);
    EXPECT_EQ(pos.Offset(), 1);
    RefHandle other = TextRun("z");
    pos = MthCursorPos(other, 0);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, false), MthMove::kNotHere);
}

TEST_F(MthBoxModel, StructuredEditsAtItsOwnLevel) {
    RefHandle box = Struct({TextRun("a")});
    MthBox* s = MthBoxOf(box);
    // Inserting before or after makes a row; the cursor follows the insert.
    MthCursorPos cursor;
    RefHandle row = s->InsertBoxAt(TextRun("xy"), 0, cursor);
    EXPECT_EQ(MthBoxOf(row)->Kind(), MthKind::kRow);
    EXPECT_EQ(cursor, MthCursorPos(MthBoxOf(row), 2));
    row = s->InsertTextAt(MbString("q"), 1, cursor);
    EXPECT_EQ(cursor, MthCursorPos(MthBoxOf(row), 2));
    // A whole cut leaves an empty run; other ranges change nothing.
    EXPECT_EQ(MthBoxOf(s->CutRange(0, 0)), s);
    RefHandle cut = s->CutRange(0, 1);
    EXPECT_EQ(MthBoxOf(cut)->Kind(), MthKind::kText);
    EXPECT_EQ(MthBoxOf(cut)->Length(), 0);
    EXPECT_EQ(MthBoxOf(s->CopyRange(0, 1)), s);
    EXPECT_EQ(MthBoxOf(s->CopyRange(0, 0))->Length(), 0);
}

TEST_F(MthBoxModel, StructuredEditsPassDownToTheChild) {
    RefHandle box = Struct({TextRun("ab")});
    auto* s = static_cast<TestStructBox*>(MthBoxOf(box));
    MthCursorPos cursor(s->ChildAt(0), 1);
    EXPECT_EQ(MthBoxOf(s->InsertText(cursor, MbString("x"))), s);
    EXPECT_EQ(TextOf(s->ChildAt(0)), "axb");
    EXPECT_EQ(cursor.Offset(), 2);
    // A box inserted in the child turns the child into a row.
    RefHandle inner = Struct({TextRun("")});
    EXPECT_EQ(MthBoxOf(s->InsertBox(cursor, inner)), s);
    EXPECT_EQ(MthBoxOf(s->ChildAt(0))->Kind(), MthKind::kRow);
    EXPECT_EQ(cursor, MthCursorPos(MthBoxOf(s->ChildAt(0)), 3));
    MthCursorPos after;
    s->DeleteRange(MthRange(s->ChildAt(0), 0, 2), after);
    EXPECT_EQ(MthBoxOf(s->ChildAt(0))->Length(), 2);
    EXPECT_EQ(after.Offset(), 0);
    int status = -1;
    RefHandle elsewhere = TextRun("q");
    s->RemoveEmptyAt(MthCursorPos(elsewhere, 0), MthDir::kLeft, after, status);
    EXPECT_EQ(status, 2);
    s->RemoveEmptyAt(MthCursorPos(s, 0), MthDir::kLeft, after, status);
    EXPECT_EQ(status, 1);
}

TEST_F(MthBoxModel, SpanRangeFindsTheSmallestBoxHoldingBothEnds) {
    RefHandle box = Struct({TextRun("abc"), TextRun("d")});
    auto* s = static_cast<TestStructBox*>(MthBoxOf(box));
    MthRange out;
    EXPECT_EQ(s->SpanRange(MthCursorPos(s->ChildAt(0), 2), MthCursorPos(s->ChildAt(0), 1), out),
              MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(s->ChildAt(0), 1, 2));
    EXPECT_EQ(s->SpanRange(MthCursorPos(s->ChildAt(0), 2), MthCursorPos(s->ChildAt(1), 0), out),
              MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(s, 0, 1));
    RefHandle other = TextRun("x");
    EXPECT_EQ(s->SpanRange(MthCursorPos(s->ChildAt(1), 0), MthCursorPos(other, 0), out),
              MthSpan::kAnchor);
    EXPECT_EQ(s->SpanRange(MthCursorPos(other, 0), MthCursorPos(s, 1), out), MthSpan::kCursor);
}

TEST_F(MthBoxModel, NumberingCountsLeavesTwice) {
    RefHandle a = TextRun("a");
    RefHandle b = TextRun("b");
    RefHandle root = Struct({a, b});
    MthBox* r = MthBoxOf(root);
    EXPECT_EQ(r->IndexOfBox(r), 0);
    EXPECT_EQ(r->IndexOfBox(MthBoxOf(a)), 1);
    EXPECT_EQ(r->IndexOfBox(MthBoxOf(b)), 3);
    RefHandle absent = TextRun("c");
    EXPECT_EQ(r->IndexOfBox(MthBoxOf(absent)), -1);
    for (const int n : {0, 1, 3}) EXPECT_EQ(r->IndexOfBox(r->BoxAtIndex(n)), n);
    EXPECT_EQ(r->BoxAtIndex(7), nullptr);
    EXPECT_TRUE(r->ContainsBox(MthBoxOf(b)));
    EXPECT_FALSE(r->ContainsBox(r));
    EXPECT_FALSE(r->ContainsBox(MthBoxOf(absent)));
}

TEST_F(MthBoxModel, PlacesCarryOverToAClone) {
    RefHandle root = Struct({TextRun("a"), Struct({TextRun("bc"), TextRun("d")})});
    RefHandle copy = root;
    copy.Replace();
    ASSERT_NE(MthBoxOf(copy), MthBoxOf(root));
    auto* inner = static_cast<TestStructBox*>(MthBoxOf(static_cast<TestStructBox*>(MthBoxOf(root))->ChildAt(1)));
    const MthCursorPos pos(inner->ChildAt(0), 1);
    const MthCursorPos mapped = MthBoxOf(root)->MapPosition(*MthBoxOf(copy), pos);
    ASSERT_NE(mapped.Box(), nullptr);
    EXPECT_NE(mapped.Box(), pos.Box());
    EXPECT_TRUE(MthBoxOf(copy)->ContainsBox(mapped.Box()));
    EXPECT_EQ(mapped.Offset(), 1);
    EXPECT_EQ(TextOf(mapped.BoxHandle()), "bc");
    const MthRange range = MthBoxOf(root)->MapRange(*MthBoxOf(copy), MthRange(inner->ChildAt(1), 1, 0));
    EXPECT_EQ(TextOf(range.BoxHandle()), "d");
    EXPECT_EQ(range.From(), 0);
    EXPECT_EQ(range.To(), 1);
}

// A fixed grid of cells, enough for the queries.
class TestGrid : public MthGridBox {
public:
    TestGrid(int rows, int columns) : rows_(rows), columns_(columns) {
        for (int i = 0; i < rows * columns; ++i) cells_.push_back(TextRun("c"));
    }
    int Kind() const override { return MthKind::kGrid; }
    TestGrid* Clone() const override { return new TestGrid(rows_, columns_); }
    int ChildCount() const override { return static_cast<int>(cells_.size()); }
    RefHandle& ChildAt(int i) override { return cells_[static_cast<std::size_t>(i)]; }
    int RowCount() const override { return rows_; }
    int ColumnCount() const override { return columns_; }
    MthBox* CellAt(int r, int c) const override {
        return MthBoxOf(cells_[static_cast<std::size_t>(r * columns_ + c)]);
    }
    GuiRect MeasureChildren(MthLayoutContext) override { return bounds_; }
    void PlaceChildren(GuiPoint) override {}
    MthCursorPos ChildPositionAt(GuiPoint) override { return MthCursorPos(this, 0); }

private:
    int rows_, columns_;
    std::vector<RefHandle> cells_;
};

TEST_F(MthBoxModel, GridCellSearch) {
    auto* grid = new TestGrid(2, 3);
    RefHandle gridHandle(grid);
    RefHandle root = Struct({TextRun("x"), gridHandle});
    MthBox* r = MthBoxOf(root);
    EXPECT_TRUE(r->ContainsGrid());
    EXPECT_FALSE(grid->ContainsGrid());
    MthBox* cell = grid->CellAt(1, 2);
    EXPECT_TRUE(r->IsInGrid(cell));
    MthGridCell found = r->FindGridCell(cell);
    EXPECT_EQ(found.grid, grid);
    EXPECT_EQ(found.row, 1);
    EXPECT_EQ(found.column, 2);
    found = r->FindGridCell(grid);
    EXPECT_EQ(found.row, 0);
    EXPECT_EQ(found.column, 0);
    RefHandle outside = TextRun("y");
    found = r->FindGridCell(MthBoxOf(outside));
    EXPECT_EQ(found.grid, nullptr);
    EXPECT_EQ(found.row, -1);
    EXPECT_FALSE(r->IsInGrid(MthBoxOf(outside)));
}

}  // namespace
}  // namespace tl::test
