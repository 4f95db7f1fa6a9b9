// Grids: layout, cursor movement between cells, deleting slices and rows,
// linear text and the stored form with its size limits.
#include <gtest/gtest.h>

#include "base/data_in_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_stored.h"
#include "mth_box_builders.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using MthGrid = MthBoxFixture;

// A grid of the texts, row by row.
RefHandle GridOf(int rows, int columns, std::vector<const char*> texts) {
    std::vector<RefHandle> cells;
    for (const char* t : texts) cells.push_back(TextRun(t));
    return RefHandle(MthGridBox::InitEmpty(std::move(cells), rows, columns));
}

MthGridBox* G(const RefHandle& h) {
    return MthBoxOf(h)->AsGrid();
}

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

TEST_F(MthGrid, LaysOutRowsAndLeftAlignedColumns) {
    const RefHandle grid = GridOf(2, 2, {"abc", "d", "e", "fg"});
    Place(grid, GuiPoint{10, 20});
    MthGridBox* g = G(grid);
    // Columns: widest cell, then 7 pixels; rows: a run's height, then 3 pixels.
    const int h = H(g->CellAt(0, 0));
    EXPECT_EQ(g->CellAt(0, 0)->Bounds().left, 10);
    EXPECT_EQ(g->CellAt(1, 0)->Bounds().left, 10);
    EXPECT_EQ(g->CellAt(0, 1)->Bounds().left, 10 + 18 + 7);
    EXPECT_EQ(g->CellAt(1, 1)->Bounds().top, 20 + h + 3);
    EXPECT_EQ(g->Bounds().right, 10 + 18 + 7 + 12);
    EXPECT_EQ(g->Bounds().bottom, 20 + h + 3 + h);
    EXPECT_EQ(g->Descent(), (2 * h + 3 + 1) / 2 - 4);
    // One row of height h: (h + 1) / 2 - 4, negative for short rows.
    const RefHandle one = GridOf(1, 2, {"a", "b"});
    Place(one);
    EXPECT_EQ(G(one)->Descent(), (h + 1) / 2 - 4);
    EXPECT_EQ(G(one)->Length(), 2);
    // Caret places lie at the column edges.
    EXPECT_EQ(g->CaretSegment(1).x1, 10 + 18 + 3);
    EXPECT_EQ(g->OffsetBefore(GuiPoint{12, 25}), 0);
    EXPECT_EQ(g->OffsetAfter(GuiPoint{12, 25}), 1);
    EXPECT_EQ(g->PositionAt(GuiPoint{36, static_cast<std::int16_t>(20 + h + 5)}).Box(),
              g->CellAt(1, 1));
}

TEST_F(MthGrid, CursorEntersFromTheBracketAndLeavesAtTheEdges) {
    const RefHandle grid = GridOf(2, 2, {"a", "b", "c", "d"});
    const RefHandle matrix = Make<MthBracketBox>(grid);
    MthBox* m = Place(matrix);
    MthGridBox* g = G(grid);
    // From the right: the end of the last cell of the first row.
    MthCursorPos pos(m, 1);
    ASSERT_EQ(m->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), g->CellAt(0, 1));
    EXPECT_EQ(pos.Offset(), 1);
    // Down into the next row, then down again passes to the parent.
    ASSERT_EQ(m->MoveCursor(pos, MthDir::kDown, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), g->CellAt(1, 1));
    EXPECT_EQ(g->MoveCursor(pos, MthDir::kDown, true), MthMove::kAtEdge);
    // Right at the end of the last column leaves the matrix to the right.
    pos = MthCursorPos(g->CellAt(1, 1), 1);
    ASSERT_EQ(m->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(m, 1));
    // Left from the start of a cell goes to the neighbouring cell.
    pos = MthCursorPos(g->CellAt(1, 1), 0);
    ASSERT_EQ(m->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), g->CellAt(1, 0));
}

TEST_F(MthGrid, DeletingSlicesRemovesRowsColumnsOrEmptiesCells) {
    const RefHandle grid = GridOf(3, 3, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    MthCursorPos cursor;
    // Every row of column 1.
    RefHandle column(new MthGridSliceBox(grid, 0, 1, 2, 1));
    RefHandle left = G(grid)->DeleteRange(MthRange(column, 0, 1), cursor);
    ASSERT_EQ(G(left)->RowCount(), 3);
    ASSERT_EQ(G(left)->ColumnCount(), 2);
    EXPECT_EQ(Linear(left), "[a,c],[d,f],[g,i]");
    EXPECT_EQ(cursor, MthCursorPos(G(left)->CellAt(0, 1), 0));
    // Every cell: a 1 x 1 grid with an empty cell.
    RefHandle all(new MthGridSliceBox(grid, 0, 0, 2, 2));
    RefHandle none = G(grid)->DeleteRange(MthRange(all, 0, 3), cursor);
    EXPECT_EQ(G(none)->RowCount(), 1);
    EXPECT_EQ(G(none)->ColumnCount(), 1);
    EXPECT_EQ(G(none)->CellAt(0, 0)->Length(), 0);
    // Two cells, neither all rows nor all columns: emptied, size kept.
    RefHandle two(new MthGridSliceBox(grid, 1, 1, 1, 2));
    RefHandle cleared = G(grid)->DeleteRange(MthRange(two, 0, 2), cursor);
    EXPECT_EQ(Linear(cleared), "[a,b,c],[d,,],[g,h,i]");
    EXPECT_EQ(cursor, MthCursorPos(G(cleared)->CellAt(1, 1), 0));
    // The source is untouched by all of it.
    EXPECT_EQ(Linear(grid), "[a,b,c],[d,e,f],[g,h,i]");
}

TEST_F(MthGrid, RemoveEmptyInAnEquationListRemovesTheRow) {
    const RefHandle grid = GridOf(3, 1, {"x=1", "", "y=2"});
    MthCursorPos cursor;
    int status = -1;
    RefHandle result = G(grid)->RemoveEmptyAt(MthCursorPos(G(grid)->CellAt(1, 0), 0), MthDir::kLeft,
                                              cursor, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Linear(result), "[x=1],[y=2]");
    EXPECT_EQ(cursor, MthCursorPos(G(result)->CellAt(0, 0), 0));
    // On the grid itself nothing happens.
    G(grid)->RemoveEmptyAt(MthCursorPos(MthBoxOf(grid), 0), MthDir::kLeft, cursor, status);
    EXPECT_EQ(status, 1);
}

TEST_F(MthGrid, CutAndCopyOfColumns) {
    const RefHandle grid = GridOf(2, 3, {"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(Linear(G(grid)->CutRange(1, 2)), "[a,c],[d,f]");
    const RefHandle whole = G(grid)->CutRange(0, 3);
    EXPECT_EQ(G(whole)->RowCount() * G(whole)->ColumnCount(), 1);
    EXPECT_EQ(MthBoxOf(G(grid)->CopyRange(0, 3)), MthBoxOf(grid));
    const RefHandle copy = G(grid)->CopyRange(1, 3);
    EXPECT_EQ(MthBoxOf(copy)->Kind(), MthKind::kGridSlice);
    EXPECT_EQ(Linear(copy), "[b,c],[e,f]");
}

TEST_F(MthGrid, LinearTextOfAMatrix) {
    EXPECT_EQ(Linear(Make<MthBracketBox>(GridOf(2, 2, {"a", "b", "c", "d"}))), "[[a,b],[c,d]]");
    // The text of a cell maps back to that cell.
    const RefHandle grid = GridOf(2, 2, {"a", "b", "c", "dd"});
    const MthCursorPos at = MthBoxOf(grid)->PositionFromTextOffset(10, false);
    EXPECT_EQ(at, MthCursorPos(G(grid)->CellAt(1, 1), 1));
}

std::vector<std::uint8_t> Store(const RefHandle& box) {
    return WriteTwoPass([&](DataOutStream& out) { MthBoxOf(box)->Write(out); }).bytes;
}

TEST_F(MthGrid, StoredFormReadsBackAndRefusesForgedSizes) {
    const RefHandle grid = GridOf(2, 3, {"a", "b", "c", "d", "e", "f"});
    const auto bytes = Store(grid);
    DataInStream in;
    ReaderOver(in, bytes);
    const RefHandle back = MthReadBox(in);
    ASSERT_TRUE(back.IsSet());
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(Linear(back), Linear(grid));
    // A matrix read back passes the tree check: its length is its column count.
    EXPECT_EQ(MthCheckTree(Make<MthBracketBox>(back)), 1);
    // A slice is stored as the rectangle it shows and reads back as a grid.
    const RefHandle slice(new MthGridSliceBox(grid, 0, 1, 1, 2));
    const auto sliceBytes = Store(slice);
    DataInStream sliceIn;
    ReaderOver(sliceIn, sliceBytes);
    const RefHandle sliceBack = MthReadBox(sliceIn);
    ASSERT_TRUE(sliceBack.IsSet());
    EXPECT_EQ(MthBoxOf(sliceBack)->Kind(), MthKind::kGrid);
    EXPECT_EQ(Linear(sliceBack), "[b,c],[e,f]");
    // Sizes that are not positive or exceed the cell limit: 415, no box.
    struct Case {
        std::uint16_t rows, columns;
    };
    for (const Case c :
         {Case{0, 3}, Case{3, 0}, Case{0xFFFF, 2}, Case{121, 128}, Case{0x7FFF, 0x7FFF}}) {
        // No cells follow: the sizes alone must be refused.
        const auto forged = WriteTwoPass([&](DataOutStream& out) {
                                out.WriteByte(MthKind::kGrid);
                                out.WriteU16(c.rows);
                                out.WriteU16(c.columns);
                            }).bytes;
        DataInStream bad;
        ReaderOver(bad, forged);
        EXPECT_FALSE(MthReadBox(bad).IsSet()) << c.rows << "x" << c.columns;
        EXPECT_EQ(bad.GetError(), kStreamErrCopyWindow) << c.rows << "x" << c.columns;
    }
}

}  // namespace
}  // namespace tl::test
