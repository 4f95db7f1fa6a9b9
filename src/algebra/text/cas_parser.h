// The parse entry points: one expression in token form into an algebra tree.
// They run inside the caller's error level; the kernel's raises (4 for
// memory, 65 and other codes from resolving variables) pass through them.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The scanner and grammar over the prepared input once; 0 on success, 1 on
// failure (generated from cas_grammar.y).
int CasParserRun();

// Prepares `text` in place (escaped quotes marked, sign characters folded)
// and parses it in the current parse mode. On a syntax error (code 2) the
// position is the count of bytes consumed when it was found and the tree is
// null; otherwise both are 0.
ExprNode* CasParse(char* text, std::int32_t* position, int* code);
// Parse mode 0 (evaluation) and 1 (structure), with the checks every
// evaluation needs: move, cursor, select or Identity give code 35 at 0; in
// real mode a complex number gets error 17 attached.
ExprNode* CasParseExpr(char* text, std::int32_t* position, int* code);
ExprNode* CasParseStructure(char* text, std::int32_t* position, int* code);
// The input fields' forms. CasParseInput always gives a tree (an error 2 for
// a reported code); CasParseInputReal raises a reported code and attaches 17
// to a result that may be complex.
ExprNode* CasParseInput(char* text, std::int32_t* position, int* code);
ExprNode* CasParseInputReal(char* text, std::int32_t* position, int* code);

// compToPol and compToTrig below the top node give way to their argument.
void CasUnwrapComplexFormsTree(ExprNode* tree);
// The byte 05 in string nodes back to a double quote.
void CasRestoreQuotes(ExprNode* tree);
// A single row (a matrix of non-matrices) wrapped in a further matrix, at
// every place of the tree; the changed tree, or null when nothing changed.
ExprNode* CasWrapMatrixRows(ExprNode* tree);
// The last parse result through CasWrapMatrixRows.
ExprNode* CasGetParseResult();

}  // namespace tl
