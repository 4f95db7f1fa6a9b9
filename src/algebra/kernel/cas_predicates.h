// Small tests of a node's kind or value. True is 1, false 0; "integer n"
// means an integer leaf equal to n.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

int CasIsNumber(const ExprNode* n);             // kinds 1, 2, 5
int CasIsIntegerOrRational(const ExprNode* n);  // kinds 1, 5
int CasIsNumberOrConst(const ExprNode* n);      // kinds 1, 2, 5, 8, 9
int CasIsNumberOrComplex(const ExprNode* n);    // kinds 1, 2, 5, 6
// Kinds 1, 5, 8, 9, and complex numbers whose real part is not a real leaf.
int CasIsExactAtom(const ExprNode* n);
// As CasIsExactAtom; also a power with an integer exponent whose base is
// one, and a sum or product of exactly two arguments that both are.
int CasIsExactNumber(const ExprNode* n);
// Integer leaves, and real leaves without a fractional part.
int CasIsIntegerValued(const ExprNode* n);

// When argument n is an integral real it becomes the equal integer; 1 when
// argument n is (now) an integer.
int CasArgToExact(ExprNode* node, int n);
// Every integral real in the tree becomes the equal integer, and a complex
// number whose parts are both integral reals gets exact parts; in place.
// Returns the tree (a new node when the tree itself was such a real).
ExprNode* CasIntegralRealsToExact(ExprNode* tree);

int CasIsZero(const ExprNode* n);      // integer or real 0
int CasIsOne(const ExprNode* n);       // integer or real 1
int CasIsMinusOne(const ExprNode* n);  // integer or real -1
int CasIsHalf(const ExprNode* n);      // real 0.5 or rational 1/2
int CasIsMinusHalf(const ExprNode* n);
int CasIsRealZero(const ExprNode* n);  // a real leaf equal to 0
int CasIsRealOne(const ExprNode* n);
// A real leaf that rounds to 1 at 11 significant digits; its value is then
// made exactly 1.
int CasIsRealNearOne(ExprNode* n);
// Integer n and integer -n, for n from 0 to 255.
int CasIsIntegerN(const ExprNode* node, int n);
int CasIsIntegerMinusN(const ExprNode* node, int n);
// An integer leaf against a small signed value: -1, 0 or 1; any other node 1,
// a null node -1.
int CasIntegerSignCompare(const ExprNode* node, int v);

// A complex number with a zero real part and a nonzero imaginary part.
int CasIsPureImaginary(const ExprNode* n);
// The complex number 0 + 1 i (imaginary part the integer 1).
int CasIsImaginaryUnitNode(const ExprNode* n);
int CasIsUnsignedInfinity(const ExprNode* n);
int CasIsPlusInfinity(const ExprNode* n);
int CasIsMinusInfinity(const ExprNode* n);
int CasIsSignedInfinity(const ExprNode* n);
// The tree holds an unsigned infinity, Undefined (85) or an error node.
int CasHasUndefined(const ExprNode* tree);
// Some tree of the chain holds an infinity.
int CasArgsContainInfinity(const ArgCell* cell);

int CasIsInequalityKind(int kind);     // 71 to 74
int CasIsRelation(const ExprNode* n);  // 70 to 74 and 174
// A relation, or an error node holding No Solution (18) or Identity (241).
int CasIsRelationOrError(const ExprNode* n);
int CasIsNoSolutionOrIdentity(const ExprNode* n);
int CasIsLogicKind(const ExprNode* n);        // 75 to 78
int CasIsBinaryLogicKind(const ExprNode* n);  // 75, 76, 78
int CasIsListLike(const ExprNode* n);         // 7, 70 to 78, 129, 174
// Null, and the kinds that keep their own forms of arguments (derivatives,
// integrals, limits, sums, with, holds, calls, ...).
int CasIsSpecialFormKind(const ExprNode* n);
// The node, or some node below it, is of such a kind.
int CasHasSpecialForm(const ExprNode* n);
// Some node below the node is of such a kind.
int CasArgsHaveSpecialForm(const ExprNode* n);

}  // namespace tl
