// The layout kit of boxes whose parts are not simply nested: rectangles with
// a baseline set side by side on one baseline (a line), stacked downward with
// an alignment (a stack), moved together (a group) or arranged in a table.
// The kit moves rectangles only; the box then places its children where the
// items went. Items are owned by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/ptr_array.h"

namespace tl {

// A plain rectangle: no descent.
class MthLayoutItem {
public:
    MthLayoutItem() = default;
    explicit MthLayoutItem(const GuiRect& r) : rect(r) {}
    virtual ~MthLayoutItem() = default;

    // Moves by the vector, each coordinate clamped to 16 bits.
    virtual void Shift(GuiPoint delta);
    virtual std::int16_t ItemDescent() const { return 0; }

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    int Ascent() const { return Height() - ItemDescent(); }

    GuiRect rect;
};

class MthLayoutDescentItem : public MthLayoutItem {
public:
    MthLayoutDescentItem() = default;
    // The corners are ordered.
    MthLayoutDescentItem(const GuiRect& r, int descent);
    std::int16_t ItemDescent() const override { return descent; }

    std::int16_t descent = 0;
};

// Its rectangle is the union of its members' at construction; shifting it
// shifts every member.
class MthLayoutGroup : public MthLayoutItem {
public:
    explicit MthLayoutGroup(const PtrArray& items);
    void Shift(GuiPoint delta) override;

private:
    std::vector<MthLayoutItem*> members_;
};

// Measures of an item list; the first of equal values wins. Index -1 and
// value 0 for an empty list.
struct MthLayoutMeasure {
    int index = -1;
    int value = 0;
};
MthLayoutMeasure MthWidestItem(const PtrArray& items);
MthLayoutMeasure MthLargestAscent(const PtrArray& items);
MthLayoutMeasure MthLargestDescent(const PtrArray& items);

// Items side by side from the origin, baselines at origin y + the largest ascent.
MthLayoutDescentItem MthLayoutLine(const PtrArray& items, GuiPoint origin);
// Items one below the other (advance) or only brought to the origin's x;
// alignment 0 left, 1 right, 2 centred within the widest item.
MthLayoutItem MthLayoutStack(const PtrArray& items, GuiPoint origin, int alignment, bool advance);

// Cells of rows x columns, with each row's bottom and each column's right edge.
class MthLayoutTable {
public:
    MthLayoutTable(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    MthLayoutDescentItem& Cell(int row, int column) {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }
    std::vector<std::int16_t>& RowBottoms() { return rowBottoms_; }
    std::vector<std::int16_t>& ColumnRights() { return columnRights_; }

private:
    int rows_;
    int columns_;
    std::vector<MthLayoutDescentItem> cells_;
    std::vector<std::int16_t> rowBottoms_;
    std::vector<std::int16_t> columnRights_;
};

}  // namespace tl
