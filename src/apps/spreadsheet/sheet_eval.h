// Formulas evaluated against the current sheet: references checked and
// replaced by the values of their cells, and the sheet's functions row, col,
// count, cellIf and dim of references answered.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The value a formula sees for a cell: a copy of its result, else its text
// as a string, else 0. Algebra memory.
ExprNode* SheetCellValueAt(std::uint32_t packed);

// A C-allocated copy of the formula with its references validated and
// replaced (null for null); evaluated afterwards by SheetCell::SetResult.
ExprNode* SheetEvalWithReferences(const ExprNode* tree);

// Tree callbacks (algebra memory).
ExprNode* SheetValidateReferences(ExprNode* tree);
ExprNode* SheetReplaceReferences(ExprNode* tree);
ExprNode* SheetRangeValues(ExprNode* range);
ExprNode* SheetRowOf(ExprNode* call);
ExprNode* SheetColOf(ExprNode* call);
ExprNode* SheetCountOf(ExprNode* call);
ExprNode* SheetCellIf(ExprNode* call);
ExprNode* SheetDimOf(ExprNode* dim);
// The evaluation hook SheetCell::SetResult installs for its evaluation.
ExprNode* SheetEvalHook(ExprNode* node);

// Conversions for list export; *missing is set when a value was missing
// (1, or 4 for a string where the matrix wants a number).
ExprNode* SheetRangeToList(ExprNode* range, int* missing);
ExprNode* SheetCellToList(ExprNode* cell, int* missing);
ExprNode* SheetRangeToMatrix(ExprNode* range, int* missing);
ExprNode* SheetCellToMatrix(ExprNode* cell, int* missing);
// Walks the node's arguments with one mode per argument: 1 a matrix, 2
// references replaced (an error stops the walk), else a list. `missing` gets
// one entry per argument.
ExprNode* SheetConvertArguments(ExprNode* node, const std::vector<int>& modes, std::vector<int>* missing);

// Stores a copy of the tree (any allocator) into the main-memory variable of
// the name in the folder: 0, 47 for a locked variable, else the failure code.
int SheetStoreTreeAs(const ExprNode* tree, const char* folder, const char* name);

}  // namespace tl
