// Texts typed for applications read back into trees: the tokenizer and the
// parser behind an error level, names bound at parse time kept symbolic, and
// the last answer put in for "ans".
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The working copy of a text takes 2n + 1 bytes of the 15360-byte buffer.
inline constexpr std::size_t kCasParseTextBytes = 15360;

// 0 with the C-allocated tree in *tree; else 2 for an empty text, 4 for a
// text too long (or memory failing), the tokenizer's, a pending break's or
// the parse and check code, with *tree null. A raised error also clears the
// text's first byte. *errorPos gets the tokenizer's error position.
int CasTextToTree(char* text, ExprNode** tree, std::int32_t* errorPos);
// The text (null: "") parsed without evaluating it, under the busy state:
// the C-allocated tree, or the error node of the failure code (also in
// *code). Byte 05 in strings stands for a double quote; "ans" is resolved.
ExprNode* CasParseCStr(const char* text, std::int32_t* code, std::int32_t* errorPos);

// Appends to `list` a copy of every name leaf of the tree that is bound in
// the kernel's bound-name table (local bindings are not entered).
ExprNode* CasCollectBoundNames(ExprNode* list, const ExprNode* tree);
// The tree wrapped in a local binding of its bound names, or the tree itself.
ExprNode* CasBindBoundNames(ExprNode* tree);

// Every "ans" node replaced by the last answer (tree callbacks).
ExprNode* CasResolveAns(ExprNode* tree);
ExprNode* CasResolveAnsChecked(ExprNode* tree);

}  // namespace tl
