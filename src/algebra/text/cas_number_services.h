// Numbers between the applications' decimal values and expression nodes.
// None of these takes an error level of its own: they run inside the frame
// of the service that calls them.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_types.h"

namespace tl {

// Codes an error node carries for TRUE and FALSE.
inline constexpr int kCasCodeTrue = 246;
inline constexpr int kCasCodeFalse = 247;
inline constexpr int kCasCodeNoSolution = 18;

// TRUE, FALSE, the infinities, a real leaf or Undefined for the value's
// class. An error value gives null with its code in *status (0 and 31
// become 33); *status is 0 otherwise.
ExprNode* CasNodeFromNumber(const BcdReal& value, int* status);
// The value of a result that stands for one: 1 converted, 0 not (the out
// value untouched then). Plus and minus infinity; TRUE; FALSE and No
// Solution as FALSE; the unsigned infinity, error nodes and Undefined as
// Undefined; a relation that holds no name as TRUE.
int CasNodeToNumber(const ExprNode* node, BcdReal* out);
// As CasNodeToNumber; a tree without names that holds a factorial, delta or
// heaviside also converts, to Undefined.
int CasNodeToNumberOrUndefined(const ExprNode* node, BcdReal* out);
// 0 with the real value; 17 for a complex value, an error node's code, 65
// for a tree with names, 27 otherwise. Exact numbers are approximated.
int CasNodeToReal(const ExprNode* node, BcdReal* out);
// 0 with both parts (imaginary 0 for a real value); else as CasNodeToReal.
int CasNodeToComplex(const ExprNode* node, BcdComplex* out);
// The real value of the result in *result, which may be replaced (an
// infinity of real direction becomes a signed infinity or Undefined).
// Names equal to `skip1` or `skip2` (null for none) are disregarded when the
// status for a tree that does not convert is chosen: 65 when other names
// remain, else 27. 17 non-real, 43 a relation.
int CasResultToReal(ExprNode** result, BcdReal* out, const char* skip1, const char* skip2);
// CasResultToReal disregarding "x" and "y".
int CasResultToRealXY(ExprNode** result, BcdReal* out);
// 1 for a result that stands for a number or a truth value (see
// CasNodeToNumber), a real, or a complex number with a real first part.
int CasIsNumericResult(const ExprNode* node);
// The same without complex numbers.
int CasIsRealNumericResult(const ExprNode* node);

// 1 when the tree holds a name leaf.
int CasHoldsName(const ExprNode* tree);

}  // namespace tl
