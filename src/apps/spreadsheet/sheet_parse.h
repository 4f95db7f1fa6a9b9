// A typed cell entry read into a tree: ranges rewritten as calls, "$" read
// as part of names, the algebra's parser, then names and calls turned into
// references. Also the classification of trees (numeric, references,
// formula) and the texts of parse results.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/kernel/expr_node.h"
#include "apps/spreadsheet/sheet_ref.h"

namespace tl {

// Content flags in the flag byte of an input tree's root.
inline constexpr std::uint8_t kSheetFlagReferences = 0x02;
inline constexpr std::uint8_t kSheetFlagNumeric = 0x04;
inline constexpr std::uint8_t kSheetFlagFormula = 0x08;

inline constexpr int kSheetMsgCommandsInCells = 1454;
inline constexpr int kSheetMsgReferenceInFormulaOnly = 2157;

// The parse status (0 success) with the C-allocated tree in *tree (null
// when the parse gave none). The tree is classified.
int SheetParseCellText(const char* text, std::int32_t* errorPos, ExprNode** tree);
// The first real error code an error node of the tree carries, the benign
// result codes left out; 0 when none.
int SheetTreeErrorCode(const ExprNode* tree);
// 1454 when the tree holds a command cells may not run (LU, QR, strToExp).
int SheetCheckCommands(const ExprNode* tree);
// Numeric flags propagated, then the reference and formula bits of the root.
void SheetClassifyTree(ExprNode* tree);
bool SheetTreeHasReference(const ExprNode* tree);

// A text parsed as a range: a parse status, the decode status of the
// reference, or 2 for anything that is no reference.
int SheetParseRangeText(const char* text, SheetRange* out);
int SheetParseCellRefText(const char* text, SheetCellRef* out);

}  // namespace tl
