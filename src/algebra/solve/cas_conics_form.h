// conicsForm: second-degree equations in x and y classified, rewritten in
// the standard forms of the Conics application, and turned into the
// formulas that draw them.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// The node kind of the command.
inline constexpr std::uint8_t kExprConicsFormKind = 168;

// conicsForm(equation, 0): the list {A, B, C, D, E, F, kind, equation} of
//   A*x^2 + B*x*y + C*y^2 + D*x + E*y + F = 0, the first non-zero of A, B, C
//   positive; kinds 3 and 5 parabolas with horizontal and vertical axes, 6 a
//   rotated parabola, 7 circle, 9 ellipse, 10 rotated ellipse, 11 and 12
//   hyperbolas opening left-right and up-down, 13 rotated hyperbola, 14 a
//   slanted line, 15 a vertical line, 17 two lines; 0 for a point or no real
//   points. Anything but a polynomial of degree 2 at most in x and y with
//   numeric coefficients is error 43.
// conicsForm(equation, 1 to 12): the same list with element 7 the equation
//   in that standard form, kept as written; without element 7 when the conic
//   has no such form.
// conicsForm({A, B, C, D, E, F}, kind + 17): the drawing equations: y=... or
//   x=... (two for kind 17), or x and y as functions of t.
ExprNode* CasFnConicsForm(ExprNode* node);

}  // namespace tl
