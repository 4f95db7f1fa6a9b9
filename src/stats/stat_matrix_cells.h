// Real cells of a matrix variable, read and written one at a time.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Cell (row, column), from 0: 0, or 4 when it cannot be read or is not a
// real.
int StatReadMatrixReal(const StatListRef& matrix, int row, int column, BcdReal& out);
// 0, or 4 when it cannot be written.
int StatWriteMatrixReal(const StatListRef& matrix, int row, int column, const BcdReal& value);

}  // namespace tl
