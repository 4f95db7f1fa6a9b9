// Names as the kernel writes and chooses them: the texts of plain and
// folder-qualified names, a fresh one-letter name, trees stored under a name,
// and the two switches a computation leaves for its entry point and its
// binding commands.
#pragma once

#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// A folder or name part of a qualified name: 11 characters and a terminator.
inline constexpr int kCasNamePartBytes = 12;

// The texts of a name leaf or of a folder-qualified name (kind 213, whose text
// is folder\name): the folder ("" for a plain name), the name, and the joined
// text folder$name (the name alone without a folder). Each part is cut to 11
// characters. Other nodes give three empty texts.
void CasQualifiedNameText(const ExprNode* node, char (&joined)[kCasBoundNameBytes],
                          char (&folder)[kCasNamePartBytes], char (&name)[kCasNamePartBytes]);

// A one-letter name, neither bound nor used in the tree, now bound: "A" to
// "Z", then "a" to "z" without "e" and "i". The error node 35 for a reserved
// name; null when every letter is taken.
ExprNode* CasUnusedLetter(const ExprNode* tree);

// Stores the tree as an expression variable under the name node's text (in
// its folder when qualified, else where the name resolves): 0, 47 for a
// locked or protected variable, 4 for any other failure. CasStoreTreeVar
// frees the tree; CasStoreTreeVarIn stores into `folder` and leaves the tree
// to the caller.
int CasStoreTreeVar(ExprNode* tree, const ExprNode* name);
int CasStoreTreeVarIn(const ExprNode* tree, const ExprNode* name, const char* folder);

// Set when a computation may have changed main memory (a program ran, a
// solver stored values); the entry points read and clear it.
void CasSetVarTouched();
void CasClearVarTouched();
int CasVarTouched();

// Set while the computation holds a command that binds a variable of its own
// (integral, lim, sums and products, solve, seq, fMin, fMax).
void CasSetBinderSwitch(int on);
int CasBinderSwitch();

}  // namespace tl
