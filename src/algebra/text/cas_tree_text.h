// The tree-to-text writer: an expression tree as the handheld's linear text,
// the text a user could type back (operators, parentheses by precedence,
// function names, numbers in the current format, names with their token
// codes expanded), and the exact length of that text without writing it.
//
// Writers append at a position of a text buffer through the kernel's output
// counter (cas_output.h), so a text holds at most 15359 bytes; one more
// raises 4 with a NUL stored where writing stopped. Each returns the position
// of the terminating NUL, where the next writer continues.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// Writes the tree. The counter is not reset. A string node written after a
// command-line parse gets its escaped-quote markers turned back into quotes.
char* CasTreeToText(ExprNode* tree, char* position);
// CasTreeToText with the counter set to 0 before and after.
char* CasNodeText(ExprNode* tree, char* position);
// The number of bytes CasTreeToText writes for the tree; the counter is left
// alone. Raises where the writer would (a real that is not finite, an iFunc
// or finCalc code that is not a 16-bit value).
std::int32_t CasTextLength(const ExprNode* tree);

// Precedence level, 1 (lowest) to 9.
int CasOperatorPrecedence(const ExprNode* node);
// Appends the operator text of the node's kind ("," for kinds without one).
char* CasOperatorText(const ExprNode* node, char* position);
// The node's arguments joined by its operator text, each enclosed as its
// precedence asks; nothing for a node without arguments.
char* CasWriteInfix(ExprNode* node, char* position);
std::int32_t CasInfixLength(const ExprNode* node);
// A name leaf with its token codes expanded (the raw bytes when they are not
// token form).
char* CasWriteName(const ExprNode* name, char* position);
std::int32_t CasNameTextLength(const ExprNode* name);
// Appends the catalogue name of the node's kind.
char* CasWriteKindName(const ExprNode* node, char* position);

}  // namespace tl
