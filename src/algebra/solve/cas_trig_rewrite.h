// The trigonometric rewrites between sums of angles and products: expansion
// of functions of sums and integer multiples (tExpand), and products and
// powers written as sums of functions of multiple angles (tCollect). Each
// walks its tree bottom up, consumes it and returns the evaluated result.
//
// Arguments are in radians. An integer multiple is read in the current
// angle unit, so that sin(2x) typed in degrees (sin(pi x/90) inside) expands
// to 2 sin(x) cos(x) there as well. Multiples beyond kCasMaxTrigMultiple and
// powers beyond it are left as they are: their expansions outgrow any use.
//
// The split between the expansions: CasTExpandCore, the command's, expands
// all six functions and keeps tan and tanh as such (their addition
// formulas); CasTrigExpand, the simplifier's, expands sin and cos only,
// writes tan of a sum or multiple through them and brings the whole result
// over one denominator.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasMaxTrigMultiple = 64;

// tan(x) as sin(x)/cos(x) and tanh(x) as sinh(x)/cosh(x) throughout.
ExprNode* CasTanToSinCos(ExprNode* tree);

// sin, cos, tan, sinh, cosh and tanh of sums and integer multiples expanded.
ExprNode* CasTExpandCore(ExprNode* e);
// sin and cos of sums and integer multiples expanded, tan of them through
// sin and cos; the result over one denominator.
ExprNode* CasTrigExpand(ExprNode* tree);

// Symbolic complex values as real plus imaginary part, tan and tanh as
// quotients, then products and positive integer powers of sines and cosines
// (and of sinh and cosh) as sums of them at multiple angles; a quotient of
// trigonometric terms has its numerator and denominator so written.
ExprNode* CasTCollectCore(ExprNode* tree);
// The same for sin and cos only, without the complex step; a result that
// still holds trigonometric functions is brought over one denominator.
ExprNode* CasTCollectCoreAlt(ExprNode* tree);

// Handlers of kinds 63 "tCollect" and 64 "tExpand": lists, matrices and
// relations element by element.
ExprNode* CasFnTCollect(ExprNode* node);
ExprNode* CasFnTExpand(ExprNode* node);

}  // namespace tl
