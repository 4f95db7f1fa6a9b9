// Modulus, argument and logarithm of complex values, as the abs, arg, ln and
// log handlers ask for them. Angles are in radians; the arg handler converts
// to the angle unit.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The angle of the point (re, im) in (-pi, pi], chosen by the signs of the
// parts: 0 for (positive, 0), pi for (negative, 0), +-pi/2 on the imaginary
// axis, atan(im/re) shifted by +-pi otherwise. An infinite part counts by its
// direction against a finite one; two infinite parts by both directions. A
// zero point or an unsigned infinity in either part gives the error node 201.
// Where the signs cannot be decided: (pi/2) signum(im) - atan(re/im) when im
// is known not to be 0 or re known negative, else 2 atan(im / (|z| + re)),
// which holds wherever im is 0 and re positive too. Consumes both.
ExprNode* CasAngleOfParts(ExprNode* re, ExprNode* im);

// For an arg node (kind 17) whose argument z is evaluated; consumes the node.
// z zero gives 201; z not a complex number or symbolic complex value gives
// (pi/2)(1 - signum(z)) (0 for positive z, pi for negative z); otherwise
// CasAngleOfParts of its parts.
ExprNode* CasArgOfComplex(ExprNode* argNode);

// For an abs node whose argument is a complex number or a symbolic complex
// value: (re^2 + im^2)^(1/2), or abs of the one part that is not 0. Any
// other abs node is dispatched, so the abs handler must call this only for
// such arguments. Consumes the node.
ExprNode* CasAbsComplex(ExprNode* absNode);

// For a ln node whose argument z is a complex number, a symbolic complex
// value or a negative value: the complex value ln|z| + i arg(z) (a negative
// real z gives ln(-z) + i pi), as a symbolic complex value or a complex
// number. Any other node comes back unchanged. Consumes the node.
ExprNode* CasLnComplexArg(ExprNode* lnNode);

// The same for a one-argument log node: the ln value times 1/ln(10). An
// argument that is neither complex nor negative leaves the node dispatched as
// it is, so the log handler must call this only for such arguments. Consumes
// the node.
ExprNode* CasLogComplexArg(ExprNode* logNode);

}  // namespace tl
