// Expression trees as text in a small prefix notation, so that kernel tests
// read text in and text out:
//
//     EXPECT_EQ(Write(CasSomething(Build("plus(x,0)"))), "x");
//
// Leaves: integers (3, -12, any number of digits), reals (2.5, -0.5, 3.0,
// 1.5E-20: a point or an exponent makes a real), names (x, abc: up to eight
// bytes; 'any bytes' in single quotes, so 'pi', 'e' and '!a' are names too;
// x@3 carries the assumption byte 3), strings ("ab", "" holding no text;
// \" \\ \' and \xNN escape).
// Function nodes: name(arguments...), where the name is one of
//     rat cplx list inf times plus pow eq lt gt le ge and or xor with err
//     neg minus div mat sqrt ne
// (kinds 5, 6, 7, 11, 12, 13, 14, 70 to 76, 78, 79, 87, 120 to 122, 129, 173,
// 174), or one of the kernel's own forms and the kinds the catalogue names in
// handheld characters:
//     asin acos atan asinh acosh atanh factorial integral piProduct sigmaSum
//     noSolution argList noResult hold heldFactor unmerged powMark local subst
//     symCplx group displayParens degMark radMark toRadMark angleMark angleSign
//     percentOf text store call
// (kinds 24 to 26, 30 to 33, 35, 39, 40, 83, 86, 88 to 92, 116 to 119, 125,
// 184 to 188, 198, 213, 236, 255), a function or reserved name of the kernel's
// catalogue (abs, sin, solve, TRUE, ...; cas_kind_catalogue.h), or k<n> for any
// kind n from 5 to 255; the writer uses k<n> only for kinds with no name. pi and e alone are the constants (kinds 8 and
// 9 around their decimal values).
//
// Nodes get the flags their kernel constructors give them: numeric from the
// arguments (never for error nodes); evaluated for rat, pi, e, inf, err and
// text nodes (213) and for integer, real and string leaves. The writer prints
// the same notation (no blanks, no flags); kinds 88, 211 and 212 own no
// arguments and are written with empty parentheses.
#pragma once

#include <string>
#include <string_view>

#include "algebra/kernel/expr_node.h"

namespace tl::test {

// A new tree in algebra memory; std::invalid_argument on text it cannot read.
ExprNode* Build(std::string_view text);
// "null" for a null tree.
std::string Write(const ExprNode* tree);

}  // namespace tl::test
