// Function tokens as node kinds: the plain table of code to kind, and the
// grouped functions (distributions, integer functions, financial functions),
// which become a node of a group kind carrying a category and a member code in
// front of the call's arguments.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The kind of a function-token code; 0 for a code without one.
int CasCodeToKind(int code);
// 1 for the kinds whose call without arguments is a leaf of the kind.
bool CasTakesNoArgument(int kind);
// The kind and final argument list of a FUNCTION call; *args is the call's
// argument list (kind 86), or null for an empty call, and is rewritten for
// the grouped functions. A grouped function that needs arguments and has
// none gives kind 87 with *args the error node 45.
int CasTokenToNode(int code, ExprNode** args);
// The same for a typed name (ASCII letters compared without case) of a
// grouped function, with the argument count tested here; 0 when the name is
// none of them (and *args untouched).
int CasMatchKeyword(const char* name, ExprNode** args);

}  // namespace tl
