// References inside algebra trees: a reference is a name leaf whose first
// byte is "!" (which no typed name starts with), then 1 for a cell or 2 for a
// range, then the corners as a signed column byte and a big-endian signed
// 16-bit row each. This file reads and writes those leaves, turns parsed
// names and cell()/range() calls into them, writes them back as text and
// moves them when cells are copied or rows and columns are inserted or
// deleted.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/kernel/expr_node.h"
#include "apps/spreadsheet/sheet_ref.h"

namespace tl {

inline constexpr char kSheetRefMark = '!';
inline constexpr int kSheetRefCell = 1;
inline constexpr int kSheetRefRange = 2;

// Decode statuses and the error codes the sheet attaches.
inline constexpr int kSheetSyntax = 2;
inline constexpr int kSheetDomain = 16;
inline constexpr int kSheetInvalidRange = 28;
inline constexpr int kSheetInvalidReference = 33;
inline constexpr int kSheetWrongArgumentType = 43;
inline constexpr int kSheetArgumentCount = 45;
inline constexpr int kSheetCircular = 75;

// Function codes of the names the sheet knows inside expressions.
enum SheetFunction : int {
    kSheetFnNone = 0,
    kSheetFnCell = 1,
    kSheetFnRange = 2,
    kSheetFnRow = 3,
    kSheetFnCol = 4,
    kSheetFnCount = 5,
    kSheetFnCellIf = 6,
};

// The leaf's name bytes made a reference (the node becomes a name leaf).
void SheetMakeCellRefLeaf(ExprNode* leaf, const SheetCellRef& ref);
void SheetMakeRangeRefLeaf(ExprNode* leaf, const SheetRange& range);
// 1 cell reference, 2 range reference, 0 anything else.
int SheetReferenceKind(const ExprNode* tree);
// 0 valid; 28 a column past 64 or a row outside -999..999; 33 a part of 0;
// 2 not a reference of that kind.
int SheetDecodeCellRef(const ExprNode* node, SheetCellRef* out);
int SheetDecodeRangeRef(const ExprNode* node, SheetRange* out);
// The code of a call of cell, range, row, col, count or cellIf (0 otherwise).
int SheetFunctionCode(const ExprNode* tree);
// The argument list of a call (null when the call has none).
const ExprNode* SheetCallArgs(const ExprNode* call);
ExprNode* SheetCallArgs(ExprNode* call);
// A reference, a call of the six names or a list with elements, here or in
// some argument.
bool SheetHasReferenceOrCall(const ExprNode* tree);

// A typed entry with every "ref:ref" replaced by range(cell(c,r),cell(c,r)),
// with "*" before it when the text before ends with a letter or a digit.
std::string SheetRewriteRanges(const std::string& text);

// Names that read as references and cell()/range() calls become reference
// leaves; failures are attached as error nodes. Algebra memory; a tree
// callback.
ExprNode* SheetResolveNames(ExprNode* tree);

// A C-allocated copy of a formula in which references are names holding
// their text and ranges text nodes holding "first:second", strings escaped
// for writing back. Null for a null tree or on failure.
ExprNode* SheetFormulaToText(const ExprNode* tree);

// Moving references in place (any allocator: only name bytes change).
// Relative parts get the offset and become 0 when they leave the sheet.
// True when some reference changed.
bool SheetShiftTreeForCopy(ExprNode* tree, int rowOffset, int columnOffset);

// Rows or columns inserted (positive offset) or deleted (negative): the
// block is the inserted or deleted rows or columns as a range.
struct SheetRelocation {
    SheetRange block;
    int rowOffset = 0;
    int columnOffset = 0;
    bool changed = false;
};
bool SheetShiftTreeForInsert(ExprNode* tree, SheetRelocation& relocation);
bool SheetShiftCellRefForInsert(SheetCellRef& ref, const SheetRelocation& relocation);
bool SheetShiftRangeForInsert(SheetRange& range, const SheetRelocation& relocation);

}  // namespace tl
