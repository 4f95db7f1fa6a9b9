#include "mathdisplay/mth_grid_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

constexpr int kRowGap = 3;
constexpr int kColumnGap = 7;

RefHandle EmptyRun() {
    return RefHandle(MthTextBox::FromString(MbString()));
}

std::int16_t Clamp(int v) {
    return GuiClamp16(v);
}

}  // namespace

// ---- construction ----

MthGridBox::MthGridBox(int rows, int columns)
    : rows_(Clamp(std::max(rows, 1))), columns_(Clamp(std::max(columns, 1))) {
    cells_.reserve(static_cast<std::size_t>(rows_ * columns_));
    for (int i = 0; i < rows_ * columns_; ++i) cells_.push_back(EmptyRun());
    SetLength(columns_);
}

MthGridBox::MthGridBox(const MthGridBox& other)
    : MthStructBox(other),
      rows_(other.rows_),
      columns_(other.columns_),
      descent_(other.descent_),
      cells_(other.cells_) {
    SetLength(columns_);
    for (RefHandle& cell : cells_) cell = RefHandle(MthBoxOf(cell)->Clone());
}

MthGridBox* MthGridBox::CopyResized(MthGridBox& source, int rows, int columns) {
    auto* grid = new MthGridBox(rows, columns);
    for (int r = 0; r < std::min(rows, source.RowCount()); ++r)
        for (int c = 0; c < std::min(columns, source.ColumnCount()); ++c)
            grid->SetCell(r, c, RefHandle(source.CellAt(r, c)->Clone()));
    return grid;
}

MthGridBox* MthGridBox::InitEmpty(std::vector<RefHandle> cells, int rows, int columns) {
    auto* grid = new MthGridBox();
    grid->rows_ = Clamp(rows);
    grid->columns_ = Clamp(columns);
    grid->cells_ = std::move(cells);
    grid->SetLength(columns);
    return grid;
}

MthBox* MthGridBox::CellAt(int row, int column) const {
    return MthBoxOf(cells_[static_cast<std::size_t>(row * columns_ + column)]);
}

RefHandle MthGridBox::Cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void MthGridBox::SetCell(int row, int column, const RefHandle& box) {
    cells_[static_cast<std::size_t>(row * columns_ + column)] = box;
}

bool MthGridBox::CellHolding(const MthBox* box, int& row, int& column) const {
    if (box == nullptr) return false;
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c) {
            MthBox* cell = CellAt(r, c);
            if (cell == box || cell->ContainsBox(box)) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

// ---- layout ----

GuiRect MthGridBox::Arrange(GuiPoint origin, bool place) {
    const int rows = RowCount();
    const int columns = ColumnCount();
    std::vector<int> tops(static_cast<std::size_t>(rows * columns));
    std::vector<int> lefts(static_cast<std::size_t>(columns));
    // Rows: one baseline per row, the next row 3 pixels below the lowest cell.
    int y = origin.y;
    int lastBottom = origin.y;
    for (int r = 0; r < rows; ++r) {
        int ascent = 0;
        int descent = 0;
        for (int c = 0; c < columns; ++c) {
            const MthBox* cell = CellAt(r, c);
            const int h = cell->Bounds().bottom - cell->Bounds().top;
            ascent = std::max(ascent, h - cell->Descent());
            descent = std::max(descent, static_cast<int>(cell->Descent()));
        }
        for (int c = 0; c < columns; ++c) {
            const MthBox* cell = CellAt(r, c);
            const int h = cell->Bounds().bottom - cell->Bounds().top;
            tops[static_cast<std::size_t>(r * columns + c)] = y + ascent - (h - cell->Descent());
        }
        lastBottom = y + ascent + descent;
        y = lastBottom + kRowGap;
    }
    // Columns: left-aligned, the next column 7 pixels after the widest cell.
    int x = origin.x;
    int right = origin.x;
    for (int c = 0; c < columns; ++c) {
        lefts[static_cast<std::size_t>(c)] = x;
        int width = 0;
        for (int r = 0; r < rows; ++r) {
            const GuiRect& b = CellAt(r, c)->Bounds();
            width = std::max(width, b.right - b.left);
        }
        right = x + width;
        x = right + kColumnGap;
    }
    if (place) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                CellAt(r, c)->MoveTo(
                    GuiPoint{Clamp(lefts[static_cast<std::size_t>(c)]),
                             Clamp(tops[static_cast<std::size_t>(r * columns + c)])});
    }
    descent_ = Clamp((lastBottom - origin.y + 1) / 2 - 4);
    return GuiRect{origin.x, origin.y, Clamp(right), Clamp(lastBottom)};
}

GuiRect MthGridBox::MeasureChildren(MthLayoutContext context) {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) CellAt(r, c)->Layout(context);
    const GuiPoint origin{bounds_.left, bounds_.top};
    GuiRect rect = Arrange(origin, true);
    return rect;
}

void MthGridBox::PlaceChildren(GuiPoint origin) {
    Arrange(origin, true);
}

void MthGridBox::Layout(MthLayoutContext context) {
    bounds_ = MeasureChildren(context);
}

void MthGridBox::LayoutAfter(MthLayoutContext context, RefHandle& previous) {
    Layout(context);
    previous = RefHandle(this);
}

void MthGridBox::MoveTo(GuiPoint point) {
    MthBox::MoveTo(point);
    PlaceChildren(point);
}

void MthGridBox::Edges(std::vector<int>& rowBottoms, std::vector<int>& columnRights) const {
    rowBottoms.assign(static_cast<std::size_t>(RowCount()), bounds_.top);
    columnRights.assign(static_cast<std::size_t>(ColumnCount()), bounds_.left);
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c) {
            const GuiRect& b = CellAt(r, c)->Bounds();
            if (c == 0 || b.bottom > rowBottoms[static_cast<std::size_t>(r)])
                rowBottoms[static_cast<std::size_t>(r)] = b.bottom;
            if (r == 0 || b.right > columnRights[static_cast<std::size_t>(c)])
                columnRights[static_cast<std::size_t>(c)] = b.right;
        }
    }
}

void MthGridBox::Draw(GuiMathView& view, int fromOffset) const {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = std::max(fromOffset, 0); c < ColumnCount(); ++c) CellAt(r, c)->Draw(view, 0);
}

// ---- caret places ----

GuiPoint MthGridBox::CursorPoint(int offset) const {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    const int x = offset <= 0
                      ? bounds_.left
                      : columns[static_cast<std::size_t>(std::min(offset, ColumnCount()) - 1)];
    return GuiPoint{Clamp(x), Clamp((bounds_.top + bounds_.bottom) / 2)};
}

GuiSegment MthGridBox::CaretSegment(int offset) const {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    const int x = offset <= 0
                      ? bounds_.left
                      : columns[static_cast<std::size_t>(std::min(offset, ColumnCount()) - 1)] + 3;
    return GuiSegment{Clamp(x), bounds_.top, Clamp(x), bounds_.bottom};
}

GuiRect MthGridBox::RangeRect(int from, int to) const {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    auto xOf = [&](int k) {
        return k <= 0 ? bounds_.left
                      : columns[static_cast<std::size_t>(std::min(k, ColumnCount()) - 1)];
    };
    return GuiRect{Clamp(xOf(from)), bounds_.top, Clamp(xOf(to)), bounds_.bottom};
}

int MthGridBox::OffsetNearest(GuiPoint point) const {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    for (int k = 0; k + 1 < ColumnCount(); ++k) {
        const int middle =
            (columns[static_cast<std::size_t>(k)] + columns[static_cast<std::size_t>(k + 1)]) / 2;
        if (point.x < middle) return k;
    }
    return ColumnCount();
}

int MthGridBox::OffsetBefore(GuiPoint point) const {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    for (int k = 0; k < ColumnCount(); ++k)
        if (point.x < columns[static_cast<std::size_t>(k)]) return k;
    return ColumnCount();
}

int MthGridBox::OffsetAfter(GuiPoint point) const {
    if (point.x < bounds_.left) return 0;
    std::vector<int> rows, columns;
    Edges(rows, columns);
    for (int k = 0; k < ColumnCount(); ++k)
        if (point.x < columns[static_cast<std::size_t>(k)]) return k + 1;
    return ColumnCount();
}

MthCursorPos MthGridBox::PositionAt(GuiPoint point) {
    if (point.x < bounds_.left) return MthCursorPos(this, 0);
    return ChildPositionAt(point);
}

MthCursorPos MthGridBox::ChildPositionAt(GuiPoint point) {
    std::vector<int> rows, columns;
    Edges(rows, columns);
    int row = RowCount() - 1;
    for (int r = 0; r + 1 < RowCount(); ++r) {
        if (rows[static_cast<std::size_t>(r)] > point.y) {
            row = r;
            break;
        }
    }
    for (int c = 0; c < ColumnCount(); ++c)
        if (columns[static_cast<std::size_t>(c)] + 3 > point.x)
            return CellAt(row, c)->PositionAt(point);
    return MthCursorPos(this, ColumnCount());
}

// ---- cursor movement ----

int MthGridBox::EnterChild(MthCursorPos& pos, int direction) {
    const int k = pos.Offset();
    if (direction == MthDir::kLeft && k > 0 && k <= ColumnCount()) {
        MthBox* cell = CellAt(0, k - 1);
        pos = MthCursorPos(cell, cell->Length());
        return MthMove::kMoved;
    }
    if (direction == MthDir::kRight && k >= 0 && k < ColumnCount()) {
        pos = MthCursorPos(CellAt(0, k), 0);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

int MthGridBox::MoveCursor(MthCursorPos& pos, int direction, bool enter) {
    if (pos.IsIn(this)) {
        const int k = pos.Offset();
        if (direction == MthDir::kLeft) {
            if (k <= 0) return MthMove::kAtEdge;
            if (enter) return EnterChild(pos, direction);
            pos.SetOffset(k - 1);
            return MthMove::kMoved;
        }
        if (direction == MthDir::kRight) {
            if (k >= ColumnCount()) return MthMove::kAtEdge;
            if (enter) return EnterChild(pos, direction);
            pos.SetOffset(k + 1);
            return MthMove::kMoved;
        }
        return MthMove::kAtEdge;
    }
    int r = 0, c = 0;
    if (!CellHolding(pos.Box(), r, c)) return MthMove::kNotHere;
    const int answer = CellAt(r, c)->MoveCursor(pos, direction, enter);
    if (answer != MthMove::kAtEdge) return answer;
    int nr = r, nc = c;
    if (direction == MthDir::kUp && r > 0)
        nr = r - 1;
    else if (direction == MthDir::kDown && r < RowCount() - 1)
        nr = r + 1;
    else if (direction == MthDir::kLeft && c > 0)
        nc = c - 1;
    else if (direction == MthDir::kRight && c < ColumnCount() - 1)
        nc = c + 1;
    else
        return MthMove::kAtEdge;  // the outer edge: the parent moves on
    pos = CellAt(nr, nc)->PositionAt(pos.GetPoint());
    return MthMove::kMoved;
}

// ---- selection ----

int MthGridBox::SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out) {
    const bool anchorHere = anchor.IsIn(this);
    const bool cursorHere = cursor.IsIn(this);
    if (anchorHere && cursorHere) return MthBox::SpanRange(anchor, cursor, out);
    // The ends are passed in unchangeable: where an end lifts to the grid's
    // own level the range says so, and the caller moves the end.
    int anchorRow = -1, anchorColumn = anchorHere ? anchor.Offset() : -1;
    int cursorRow = -1, cursorColumn = cursorHere ? cursor.Offset() : -1;
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c) {
            const int answer = CellAt(r, c)->SpanRange(anchor, cursor, out);
            if (answer == MthSpan::kBoth) return answer;
            if (answer == MthSpan::kAnchor) anchorRow = r, anchorColumn = c;
            if (answer == MthSpan::kCursor) cursorRow = r, cursorColumn = c;
        }
    }
    if (anchorRow >= 0 && cursorRow >= 0) {
        RefHandle slice(new MthGridSliceBox(
            RefHandle(this), std::min(anchorRow, cursorRow), std::min(anchorColumn, cursorColumn),
            std::max(anchorRow, cursorRow), std::max(anchorColumn, cursorColumn)));
        out = MthRange(slice, 0, std::abs(anchorColumn - cursorColumn) + 1);
        return MthSpan::kAnchor;
    }
    if (anchorRow >= 0 && cursorHere) {
        out = MthRange(this, anchorColumn, cursor.Offset());
        return MthSpan::kAnchor;
    }
    if (cursorRow >= 0) return MthSpan::kCursor;
    return anchorHere ? MthSpan::kAnchor : (cursorHere ? MthSpan::kCursor : MthSpan::kNeither);
}

// ---- editing ----

RefHandle MthGridBox::CopyRange(int from, int to) {
    if (from <= 0 && to >= ColumnCount()) return RefHandle(this);
    if (to <= from) return EmptyRun();
    return RefHandle(new MthGridSliceBox(RefHandle(this), 0, from, RowCount() - 1, to - 1));
}

RefHandle MthGridBox::CutRange(int from, int to) {
    from = std::clamp(from, 0, static_cast<int>(ColumnCount()));
    to = std::clamp(to, from, static_cast<int>(ColumnCount()));
    if (from == 0 && to == ColumnCount()) return RefHandle(new MthGridBox(1, 1));
    const int columns = ColumnCount() - (to - from);
    std::vector<RefHandle> cells;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            if (c < from || c >= to) cells.push_back(Cell(r, c));  // shared, not cloned
    return RefHandle(InitEmpty(std::move(cells), RowCount(), columns));
}

RefHandle MthGridBox::WithoutRows(int first, int count) const {
    const int rows = RowCount() - count;
    if (rows <= 0) return RefHandle(new MthGridBox(1, 1));
    std::vector<RefHandle> cells;
    for (int r = 0; r < RowCount(); ++r)
        if (r < first || r >= first + count)
            for (int c = 0; c < ColumnCount(); ++c)
                cells.push_back(RefHandle(CellAt(r, c)->Clone()));
    return RefHandle(InitEmpty(std::move(cells), rows, ColumnCount()));
}

RefHandle MthGridBox::WithoutColumns(int first, int count) const {
    const int columns = ColumnCount() - count;
    if (columns <= 0) return RefHandle(new MthGridBox(1, 1));
    std::vector<RefHandle> cells;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c)
            if (c < first || c >= first + count) cells.push_back(RefHandle(CellAt(r, c)->Clone()));
    return RefHandle(InitEmpty(std::move(cells), RowCount(), columns));
}

RefHandle MthGridBox::DeleteRange(const MthRange& range, MthCursorPos& cursor) {
    MthBox* box = range.Box();
    if (box != nullptr && box->IsSliceOf(this)) {
        MthGridBox* slice = box->AsGrid();
        const int r0 = slice->FirstRow(), c0 = slice->FirstColumn();
        const int nr = slice->RowCount(), nc = slice->ColumnCount();
        RefHandle result;
        if (nc == ColumnCount()) {
            result = WithoutRows(r0, nr);
            MthGridBox* grid = MthBoxOf(result)->AsGrid();
            cursor = MthCursorPos(grid->CellAt(std::min(r0, grid->RowCount() - 1), 0), 0);
        } else if (nr == RowCount()) {
            result = WithoutColumns(c0, nc);
            MthGridBox* grid = MthBoxOf(result)->AsGrid();
            cursor = MthCursorPos(grid->CellAt(0, std::min(c0, grid->ColumnCount() - 1)), 0);
        } else {
            auto* grid = new MthGridBox(*this);
            result = RefHandle(grid);
            for (int r = r0; r < r0 + nr; ++r)
                for (int c = c0; c < c0 + nc; ++c) grid->SetCell(r, c, EmptyRun());
            cursor = MthCursorPos(grid->CellAt(r0, c0), 0);
        }
        return result;
    }
    if (box == this) return MthBox::DeleteRange(range, cursor);
    for (RefHandle& cell : cells_) cell = MthBoxOf(cell)->DeleteRange(range, cursor);
    return RefHandle(this);
}

RefHandle MthGridBox::RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                    int& status) {
    if (at.IsIn(this)) {
        status = 1;
        return RefHandle(this);
    }
    if (ColumnCount() == 1) {
        for (int r = 0; r < RowCount(); ++r) {
            if (at.IsIn(CellAt(r, 0))) {
                RefHandle result = WithoutRows(r, 1);
                cursor = MthCursorPos(MthBoxOf(result)->AsGrid()->CellAt(0, 0), 0);
                status = 0;
                return result;
            }
        }
    }
    status = 2;
    for (RefHandle& cell : cells_) {
        if (status != 2) break;
        cell = MthBoxOf(cell)->RemoveEmptyAt(at, direction, cursor, status);
    }
    return RefHandle(this);
}

RefHandle MthGridBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return RefHandle(this);
    for (RefHandle& cell : cells_) cell = MthBoxOf(cell)->InsertBox(cursor, box);
    return RefHandle(this);
}

RefHandle MthGridBox::InsertBoxAt(const RefHandle&, int, MthCursorPos&) {
    return RefHandle(this);
}

RefHandle MthGridBox::InsertText(MthCursorPos& cursor, const MbString& text) {
    if (cursor.IsIn(this)) return RefHandle(this);
    for (RefHandle& cell : cells_) cell = MthBoxOf(cell)->InsertText(cursor, text);
    return RefHandle(this);
}

RefHandle MthGridBox::InsertTextAt(const MbString&, int, MthCursorPos&) {
    return RefHandle(this);
}

// ---- text, stored form, walks ----

void MthGridBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    for (int r = 0; r < RowCount(); ++r) {
        if (r > 0) {
            MthBox* last = CellAt(r - 1, ColumnCount() - 1);
            writer.WriteSyntax(MthCursorPos(last, last->Length()), MbString(","));
        }
        writer.WriteSyntax(MthCursorPos(CellAt(r, 0), 0), MbString("["));
        for (int c = 0; c < ColumnCount(); ++c) {
            if (c > 0) {
                MthBox* before = CellAt(r, c - 1);
                writer.WriteSyntax(MthCursorPos(before, before->Length()), MbString(","));
            }
            CellAt(r, c)->WriteLinearText(writer, selection);
        }
        MthBox* last = CellAt(r, ColumnCount() - 1);
        writer.WriteSyntax(MthCursorPos(last, last->Length()), MbString("]"));
    }
}

void MthGridBox::WriteLinearTextRange(MthTextWriter& writer, int, int) const {
    WriteLinearText(writer, nullptr);
}

int MthGridBox::VisitChildren(MthVisitor& visitor) {
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) visitor.Visit(CellAt(r, c));
    return visitor.found;
}

void MthGridBox::CountSize(std::int32_t counts[2]) const {
    ++counts[0];
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) CellAt(r, c)->CountSize(counts);
}

void MthGridBox::WriteContents(DataOutStream& out) const {
    out.WriteU16(static_cast<std::uint16_t>(RowCount()));
    out.WriteU16(static_cast<std::uint16_t>(ColumnCount()));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) CellAt(r, c)->Write(out);
}

// ---- slices ----

MthGridSliceBox::MthGridSliceBox(const RefHandle& source, int r1, int c1, int r2, int c2)
    : source_(source), firstRow_(Clamp(r1)), firstColumn_(Clamp(c1)) {
    rows_ = Clamp(r2 - r1 + 1);
    columns_ = Clamp(c2 - c1 + 1);
    SetLength(columns_);
    FitBounds();
}

void MthGridSliceBox::FitBounds() {
    GuiRect united = CellAt(0, 0)->Bounds();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const GuiRect& b = CellAt(r, c)->Bounds();
            united.left = std::min(united.left, b.left);
            united.top = std::min(united.top, b.top);
            united.right = std::max(united.right, b.right);
            united.bottom = std::max(united.bottom, b.bottom);
        }
    }
    bounds_ = united;
}

MthGridSliceBox* MthGridSliceBox::Clone() const {
    RefHandle copy(Source().Clone());
    return new MthGridSliceBox(copy, firstRow_, firstColumn_, firstRow_ + rows_ - 1,
                               firstColumn_ + columns_ - 1);
}

MthGridBox& MthGridSliceBox::Source() const {
    return *MthBoxOf(source_)->AsGrid();
}

MthBox* MthGridSliceBox::CellAt(int row, int column) const {
    return Source().CellAt(firstRow_ + row, firstColumn_ + column);
}

RefHandle MthGridSliceBox::Cell(int row, int column) const {
    return Source().Cell(firstRow_ + row, firstColumn_ + column);
}

void MthGridSliceBox::SetCell(int row, int column, const RefHandle& box) {
    Source().SetCell(firstRow_ + row, firstColumn_ + column, box);
}

RefHandle MthGridSliceBox::SliceOver(MthGridBox& grid) const {
    return RefHandle(new MthGridSliceBox(RefHandle(&grid), firstRow_, firstColumn_,
                                         firstRow_ + rows_ - 1, firstColumn_ + columns_ - 1));
}

MthGridBox* MthGridSliceBox::SourceGrid() {
    return Source().SourceGrid();
}

bool MthGridSliceBox::IsSliceOf(const MthGridBox* grid) const {
    return grid != nullptr && MthBoxOf(source_) == grid;
}

void MthGridSliceBox::Layout(MthLayoutContext) {
    // The cells belong to the source's layout; the slice only spans them.
    FitBounds();
}

void MthGridSliceBox::MoveTo(GuiPoint point) {
    MthBox::MoveTo(point);
}

GuiRect MthGridSliceBox::RangeRect(int from, int to) const {
    MthGridBox& source = Source();
    std::vector<int> rows, columns;
    // The source's edges, with its own bounds for the first row and column.
    const GuiRect& sb = source.Bounds();
    for (int r = 0; r < source.RowCount(); ++r) {
        int bottom = sb.top;
        for (int c = 0; c < source.ColumnCount(); ++c)
            bottom = std::max<int>(bottom, source.CellAt(r, c)->Bounds().bottom);
        rows.push_back(bottom);
    }
    for (int c = 0; c < source.ColumnCount(); ++c) {
        int right = sb.left;
        for (int r = 0; r < source.RowCount(); ++r)
            right = std::max<int>(right, source.CellAt(r, c)->Bounds().right);
        columns.push_back(right);
    }
    const int c1 = firstColumn_ + from - 1;
    const int r1 = firstRow_ - 1;
    const int c2 = std::clamp(firstColumn_ + to - 1, 0, source.ColumnCount() - 1);
    const int r2 = firstRow_ + rows_ - 1;
    return GuiRect{Clamp(c1 < 0 ? sb.left : columns[static_cast<std::size_t>(c1)]),
                   Clamp(r1 < 0 ? sb.top : rows[static_cast<std::size_t>(r1)]),
                   Clamp(columns[static_cast<std::size_t>(c2)]),
                   Clamp(rows[static_cast<std::size_t>(r2)])};
}

int MthGridSliceBox::VisitChildren(MthVisitor& visitor) {
    return visitor.Check(this);
}

void MthGridSliceBox::WriteContents(DataOutStream& out) const {
    MthGridBox::WriteContents(out);
}

RefHandle MthGridSliceBox::ToGrid() const {
    std::vector<RefHandle> cells;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) cells.push_back(RefHandle(CellAt(r, c)->Clone()));
    return RefHandle(InitEmpty(std::move(cells), rows_, columns_));
}

}  // namespace tl
