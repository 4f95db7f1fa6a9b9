// The first phase of a Base-N line: the rewriter turns the infix line into a
// fully parenthesised text in which strict left-to-right evaluation gives the
// right precedence.
//
// ^ binds tightest and groups from the left; the negative sign and not( bind
// looser than ^ (-2^2 is -4) but tighter than * and /; a multiplication
// implied before "(" binds tighter than * and / (6/2(3) is 1); * / and then
// + - group from the left; and, or, xor come last, all alike, grouping from
// the right. Signs where an operand is expected collapse (--5 is 5).
#pragma once

namespace tl {

// The line and the rewritten text each live in a work area of this size.
inline constexpr int kBcdBaseNWorkArea = 3072;
// Entries of each of the rewriter's two stacks (pending operators, operands).
inline constexpr int kBcdBaseNStackEntries = 255;
// The longest text the rewriter builds.
inline constexpr int kBcdBaseNTextLimit = 15359;

// `line` is a text in a work area of kBcdBaseNWorkArea bytes: first one ")"
// is appended to it for every "(" not closed, counting from its second
// character; then it is rewritten into `out`, another work area. Returns 0,
// 2 for a line that breaks the rules, or 4 when a stack is full or a text does
// not fit its place (then nothing is written past either area).
int BcdBaseNParenthesize(char* line, char* out);

}  // namespace tl
