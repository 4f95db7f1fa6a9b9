// What the graph, table, conics and 3D applications ask of the algebra
// around their functions besides point values: storing and checking typed
// functions, evaluating the expressions of the graph solves, turning a
// dropped relation into a function, sizing the graph arrays, and finding
// the poles and jumps a plot must not connect across.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/txt_tree_copy.h"
#include "numbers/bcd_types.h"

namespace tl {

// Binds b, then a, unless bound (either may be null): 0, or 39 for a name
// longer than 8 bytes.
int CasPrepareVarNames(const char* a, const char* b);
int CasPrepareVarsXY();

// A function's token text evaluated keeping its structure, as a stored
// expression from `allocate`; null with *code set on failure. Propagating.
std::uint8_t* CasEvalTextToStored(const char* text, CasAllocFn allocate, int* code);
// The same; element -1 checks the text as a graph function (16 for a domain
// problem or a condition that does not compare x, 65 for other names), any
// other element picks that element (from 1) of a list result.
std::uint8_t* CasEvalTextForAppVar(const char* text, CasAllocFn allocate, int* code, int element);
// A handheld text evaluated and checked, copied with the given allocator.
ExprNode* CasEvalTextForApp(const char* text, CasAllocFn allocate, CasFreeFn release, int* code);
// A relation dropped into a graph window as a function of x (with zFlag a
// function z of x and y): the kernel text buffer holding its text, or null.
char* CasEvalXYRelation(const char* text, int zFlag);

// How many graphs the stored function stands for in *count: 0 or a code.
// Contained.
int CasEvalGraphFunction(const std::uint8_t* function, const char* variable, int* count);

// The pole equations of the function in the variable (a list of equations,
// from the C allocator; free with CasFreeTreeWith(tree, std::free)), or null.
ExprNode* CasStoredFunctionPrepareVar(const std::uint8_t* function, const char* variable);
// 1 when a pole of the list lies in the closed interval of the bounds.
int CasEvalTreeAtValues(const ExprNode* poles, const BcdReal& a, const BcdReal& b);
// The integer-part nodes of the function over the variable (a list, C
// allocator), or null when it has none.
ExprNode* CasStoredFunctionPrepare(const std::uint8_t* function, const char* variable);
// 1 when some integer part differs between the two values (a jump).
int CasEvalSubstituteAt(const ExprNode* parts, const char* variable, const BcdReal& a,
                        const BcdReal& b);

}  // namespace tl
