// Calls of names with arguments (kind 255): user functions, programs and
// text variables. A user function's body is parsed from its text with the
// parameters bound, the arguments put in as held copies, and evaluated once
// by the outermost call; a function being evaluated stays an unevaluated
// call when it meets itself, so recursion stays symbolic.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The callee's edit mode as the variable services report it.
inline constexpr int kCasCallModeText = 2;
inline constexpr int kCasCallModeFunction = 4;
// Result codes of calls.
inline constexpr int kCasCallWrongVarType = 68;  // lookup status 32
inline constexpr int kCasCallSelfReference = 75;
inline constexpr int kCasCallTooDeep = 6;  // every local level in use
// The lookup status that means the variable is of the wrong type.
inline constexpr int kCasCallLookupWrongType = 32;
// Bytes of the program call's work buffer.
inline constexpr int kCasProgramBufferBytes = 15360;

// Handler of kind 255, run by the evaluator before the call's arguments: the
// value of the call, an error node, or the call node (marked evaluated when
// it stays a call).
ExprNode* CasEvalCall(ExprNode* call);

// The value of a call of `name` in `folder` ("" for a name given without
// one). `call` is the call node (taken over), `args` its argument list (a
// list node, taken over), `qualified` the joined folder$name text that marks
// the function as being evaluated. With `numeric` set, the call is an
// application's evaluation at one numeric argument.
ExprNode* CasCallUserFunction(const char* folder, const char* name, ExprNode* call, ExprNode* args,
                              const char* qualified, int numeric);

// Every node of kind 5 and above except error nodes rebuilt, bottom up, by
// the parser's function-node builder (which checks its arguments); error
// nodes then hoisted. Takes the tree over.
ExprNode* CasRebuildFunctionNodes(ExprNode* tree);

// The nesting level of user-function evaluation: -1 outside any call, else
// the local level of the outermost call.
int CasGetCallNestLevel();

}  // namespace tl
