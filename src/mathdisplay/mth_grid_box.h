// What the tree queries need of a grid: its size and cells, and for a slice
// (a rectangle of another grid) where the rectangle starts.
#pragma once

#include "mathdisplay/mth_struct_box.h"

namespace tl {

class MthGridBox : public MthStructBox {
public:
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual MthBox* CellAt(int row, int column) const = 0;
    virtual int FirstRow() const { return 0; }
    virtual int FirstColumn() const { return 0; }
    // A new slice of the same rectangle over another grid; empty for a grid.
    virtual RefHandle SliceOver(MthGridBox&) const { return RefHandle(); }

    MthGridBox* AsGrid() override { return this; }
};

// A grid cell address; no grid and -1, -1 for none.
struct MthGridCell {
    MthGridBox* grid = nullptr;
    int row = -1;
    int column = -1;
};

}  // namespace tl
