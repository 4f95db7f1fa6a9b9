// The services the parser takes from later libraries: the conversion of
// degree-minute-second literals (matrices, lists and number functions), the
// reading of a variable reference (the program language), and the value of a
// variable as a tree (the kernel's variables). The hooks live in the text
// state (CasParseHooks); until an owner registers, the defaults below serve.
#pragma once

#include "algebra/text/cas_parse_state.h"

namespace tl {

// Installs hooks; a null member leaves its entry as it is.
void CasSetParseHooks(const CasParseHooks& hooks);
// The hooks in force, defaults filled in.
CasParseHooks CasGetParseHooks();

// The defaults. The tree stays as it is (an angle sign stays unevaluated).
ExprNode* CasParseKeepDmsLiterals(ExprNode* tree);
// "name" or "folder\name" by the variable-name rule; 38 for anything else.
int CasParsePlainVarRef(const char* text, char folder[9], char name[9]);
// The variable from main memory as the kernel resolves it, read into a tree:
// 65 when there is no such variable, the kernel's code for a type without an
// expression form (8 for programs and functions).
ExprNode* CasParseFetchStoredVar(const char* folder, const char* name, int* code);

}  // namespace tl
