// Real cells of a matrix variable, read and written one at a time, and list
// elements read as reals without a copy of the element.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Cell (row, column), from 0: 0, or 4 when it cannot be read or is not a
// real.
int StatReadMatrixReal(const StatListRef& matrix, int row, int column, BcdReal& out);
// 0, or 4 when it cannot be written.
int StatWriteMatrixReal(const StatListRef& matrix, int row, int column, const BcdReal& value);

// Element `index` (from 0) of a list: a real as it stands, an expression
// evaluated to a real. 0, or 4 when it cannot be read or is no real.
int StatReadListReal(const StatListRef& list, int index, BcdReal& out);

}  // namespace tl
