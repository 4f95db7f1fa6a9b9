// The texts of the Translation and General Transform dialogs' matrix editors:
// a matrix written as "[[a,b],[c,d]]", read back entry by entry and turned
// into a vector or an affine transform.
#pragma once

#include <string>
#include <vector>

#include "numbers/bcd_real.h"
#include "plot/bcd_point.h"
#include "plot/geo_matrix3.h"

namespace tl {

// A text evaluated to one real: 0 with the value, else an error code.
using GeoEntryEvaluator = int (*)(const char* text, BcdReal& out, bool finiteOnly);

// The matrix text of rows x columns values, each in its decimal text.
std::string GeoMatrixText(const BcdValue* values, int rows, int columns);
// The entry texts of a matrix text, row by row, blanks trimmed; false unless
// it is a matrix of exactly rows x columns.
bool GeoSplitMatrixText(const std::string& text, int rows, int columns, std::vector<std::string>& entries);

// The Translation dialog's 2 x 1 matrix: both entries real numbers.
bool GeoVectorFromText(const std::string& text, GeoEntryEvaluator evaluate, BcdPoint& out);
// The General Transform dialog's linear part (2 x 2) and translation
// (2 x 1). Empty linear entries are 0, and all four empty the identity. False
// for a wrong shape, an entry that is no real number, or a singular linear
// part; out is then unchanged.
bool GeoTransformFromTexts(const std::string& linear, const std::string& shift, GeoEntryEvaluator evaluate,
                           GeoMatrix3& out);

}  // namespace tl
