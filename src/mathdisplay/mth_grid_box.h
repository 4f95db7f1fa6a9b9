// Grids: a rectangle of cells, each a box tree of its own, laid out in rows
// and left-aligned columns. A grid's own cursor offsets are the column
// boundaries of its first row. A slice is a view of a rectangle of another
// grid, used as a selection across cells and for copying one.
#pragma once

#include <cstdint>
#include <vector>

#include "mathdisplay/mth_struct_box.h"

namespace tl {

class MthLayoutTable;

class MthGridBox : public MthStructBox {
public:
    // Every cell a new empty text run.
    MthGridBox(int rows, int columns);
    // A grid of the new size: the cells the source has are cloned, the others empty.
    static MthGridBox* CopyResized(MthGridBox& source, int rows, int columns);
    // Adopts the caller's cells, row by row (rows x columns of them).
    static MthGridBox* InitEmpty(std::vector<RefHandle> cells, int rows, int columns);

    virtual int RowCount() const { return rows_; }
    virtual int ColumnCount() const { return columns_; }
    virtual MthBox* CellAt(int row, int column) const;
    // A copy of the cell's handle, and storing a box into a cell.
    virtual RefHandle Cell(int row, int column) const;
    virtual void SetCell(int row, int column, const RefHandle& box);
    virtual int FirstRow() const { return 0; }
    virtual int FirstColumn() const { return 0; }
    // A new slice of the same rectangle over another grid; empty for a grid.
    virtual RefHandle SliceOver(MthGridBox&) const { return RefHandle(); }
    // Steps a cursor on the grid's own level into a first-row cell.
    int EnterChild(MthCursorPos& pos, int direction) override;

    int Kind() const override { return MthKind::kGrid; }
    MthGridBox* Clone() const override { return new MthGridBox(*this); }
    MthGridBox* AsGrid() override { return this; }
    std::int16_t Descent() const override { return descent_; }
    int ChildCount() const override { return static_cast<int>(cells_.size()); }
    RefHandle& ChildAt(int index) override { return cells_[static_cast<std::size_t>(index)]; }

    void Layout(MthLayoutContext context) override;
    void LayoutAfter(MthLayoutContext context, RefHandle& previous) override;
    void MoveTo(GuiPoint point) override;
    GuiRect MeasureChildren(MthLayoutContext context) override;
    void PlaceChildren(GuiPoint origin) override;
    MthCursorPos ChildPositionAt(GuiPoint point) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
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
    RefHandle CutRange(int from, int to) override;
    RefHandle DeleteRange(const MthRange& range, MthCursorPos& cursor) override;
    RefHandle RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                            int& status) override;
    RefHandle InsertBox(MthCursorPos& cursor, const RefHandle& box) override;
    RefHandle InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) override;
    RefHandle InsertText(MthCursorPos& cursor, const MbString& text) override;
    RefHandle InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) override;
    int VisitChildren(MthVisitor& visitor) override;
    void CountSize(std::int32_t counts[2]) const override;
    void WriteContents(DataOutStream& out) const override;

    // The grid of the rows kept, or of the columns kept (cloned cells); a
    // 1 x 1 grid with an empty cell when nothing is kept.
    RefHandle WithoutRows(int first, int count) const;
    RefHandle WithoutColumns(int first, int count) const;

protected:
    // For test doubles and the slice: no cells of its own.
    MthGridBox() = default;
    MthGridBox(const MthGridBox& other);
    // The row bottoms and column right edges of the cells as they stand now.
    void Edges(std::vector<int>& rowBottoms, std::vector<int>& columnRights) const;
    // Where the cell that is the box or holds it lies; false for none.
    bool CellHolding(const MthBox* box, int& row, int& column) const;

    std::int16_t rows_ = 0;
    std::int16_t columns_ = 0;
    std::int16_t descent_ = 0;
    std::vector<RefHandle> cells_;

private:
    // Lays the table out from the origin; places the cells when asked.
    GuiRect Arrange(GuiPoint origin, bool place);
};

class MthGridSliceBox : public MthGridBox {
public:
    // Rows r1 to r2 and columns c1 to c2 of the source, both inclusive.
    MthGridSliceBox(const RefHandle& source, int r1, int c1, int r2, int c2);

    int Kind() const override { return MthKind::kGridSlice; }
    MthGridSliceBox* Clone() const override;
    MthBox* CellAt(int row, int column) const override;
    RefHandle Cell(int row, int column) const override;
    void SetCell(int row, int column, const RefHandle& box) override;
    int FirstRow() const override { return firstRow_; }
    int FirstColumn() const override { return firstColumn_; }
    RefHandle SliceOver(MthGridBox& grid) const override;
    MthGridBox* SourceGrid() override;
    bool IsSliceOf(const MthGridBox* grid) const override;
    int ChildCount() const override { return 0; }
    void Layout(MthLayoutContext context) override;
    void MoveTo(GuiPoint point) override;
    GuiRect RangeRect(int from, int to) const override;
    int VisitChildren(MthVisitor& visitor) override;
    // Stored as the grid rectangle it shows, so that it reads back.
    void WriteContents(DataOutStream& out) const override;
    // The rectangle as a grid of its own, with cloned cells.
    RefHandle ToGrid() const;

private:
    MthGridBox& Source() const;
    void FitBounds();

    RefHandle source_;
    std::int16_t firstRow_ = 0;
    std::int16_t firstColumn_ = 0;
};

// A grid cell address; no grid and -1, -1 for none.
struct MthGridCell {
    MthGridBox* grid = nullptr;
    // The box that answered for the grid: a bracket or equation system holding
    // it, or the grid itself.
    MthBox* holder = nullptr;
    int row = -1;
    int column = -1;
};

// The most cells a grid may have: more would be more boxes than an editor holds.
constexpr int kMthMaxGridCells = 15360;

}  // namespace tl
