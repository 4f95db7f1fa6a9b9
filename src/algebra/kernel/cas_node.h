// Building, copying and freeing expression trees.
//
// A tree owns all its nodes, cells, big integers and texts, and trees are
// never shared: a routine that keeps a subtree takes it over (its caller loses
// it) or copies it. Everything comes from algebra memory; a constructor fails
// only by the raise of an exhausted heap (4), never by returning null.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// A node with argc = count, no arguments and flags 0 (a leaf's payload zeroed).
ExprNode* CasNewLeaf(int kind, int count);
// One argument, the numeric bit copied from it.
ExprNode* CasNewNode1(int kind, ExprNode* a);
// One argument, flags 0.
ExprNode* CasNewNode1Raw(int kind, ExprNode* a);
// One argument, flags numeric.
ExprNode* CasNewNode1Numeric(int kind, ExprNode* a);
// Two arguments, flags 0.
ExprNode* CasNewNode2(int kind, ExprNode* a, ExprNode* b);
// Two arguments, numeric when both are.
ExprNode* CasNewNode2Flags(int kind, ExprNode* a, ExprNode* b);
// Two arguments, flags numeric.
ExprNode* CasNewNode2Numeric(int kind, ExprNode* a, ExprNode* b);
// A new argument cell.
ArgCell* CasNewArgCell(ExprNode* node, ArgCell* next);
// Gives a node of exactly one argument a cell chain holding b; argc is the
// caller's to set. Returns the node.
ExprNode* CasAttachSecondArg(ExprNode* node, ExprNode* b);

// Name leaves: up to eight bytes of `text`, assumption byte 0.
ExprNode* CasNewName(const char* text);
// A one-character name (a code above 0xFF is a two-byte character).
ExprNode* CasNewNameChar(int c);
ExprNode* CasNameX();
ExprNode* CasNameY();
ExprNode* CasNewEmptyName();

// A string leaf holding a copy of `text` (the empty text holds null);
// evaluated. Null gives null.
ExprNode* CasNewString(const char* text);
// As CasNewString, but a text that begins with a double quote loses it and
// its last byte (the closing quote). A lone quote gives the empty string.
ExprNode* CasNewStringUnquoted(const char* text);
// A text node (213, evaluated) around CasNewStringUnquoted(text); null gives null.
ExprNode* CasNewTextNode(const char* text);

// A node of the same kind, flags and argc, without payload or arguments.
ExprNode* CasCopyShell(const ExprNode* node);
ExprNode* CasCopyTree(const ExprNode* node);
ArgCell* CasCopyArgList(const ArgCell* cell);
void CasCopyName8(const char* src, char* dst);
// A copy in algebra memory; null or empty gives null.
char* CasStrDup(const char* text);

// Frees the whole tree; null is ignored.
void CasFreeTree(ExprNode* node);
// Every tree of the chain and its cells.
void CasFreeArgList(ArgCell* cell);
// The node and its cells, not its arguments.
void CasFreeShell(ExprNode* node);
// Returns the first argument and frees the node (its cells are not touched:
// for one-argument nodes).
ExprNode* CasTakeFirstArgAndFree(ExprNode* node);
// A new cell holding the first argument, followed by the old chain; the node
// is freed and the caller owns the chain. Null for a node without arguments.
ArgCell* CasDetachArgs(ExprNode* node);

// Recomputes the numeric bit of a function node: leaves are left alone; kind
// 97 and nodes without arguments get 0; otherwise set when every argument has
// it. Returns the node.
ExprNode* CasNodeNumericFlag(ExprNode* node);

}  // namespace tl
