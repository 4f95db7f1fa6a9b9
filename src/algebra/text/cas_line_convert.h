// Lines of handheld text turned into what applications show: a box tree of
// the line's expression, the expression tree itself, or the line rewritten as
// the display text of that tree. Every conversion parses the line through the
// command-line service in the held display form, so the user's structure is
// kept; none of them lets an algebra error escape.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"

namespace tl {

// The box tree of the line into `out`, which is returned. A line beginning
// "Define " (any case) keeps that prefix in front of the boxes; an empty line
// or an error text (the first five characters of the algebra's error prefix)
// is shown as a text run of itself with code 1. A failure gives a text run of
// the line when `show` is 0; otherwise the error is shown to the user and the
// result is the empty box, or for memory, overflow and non-real failures a
// text run of the error text. `plain` writes reals in the plain style, `fresh`
// ends the state a previous statement-mode evaluation left. `errorPos` and
// `code` may be null; code 0 is success.
RefHandle& CasEvalLineToMathBox(RefHandle& out, const MbString& line, std::uint8_t plain,
                                std::uint8_t show, std::uint8_t fresh, int* errorPos, int* code);
// The same with decimal results switched off for the duration, without that
// switch counting as a change of the main memory.
RefHandle& CasEvalLineExact(RefHandle& out, const MbString& line, std::uint8_t plain,
                            std::uint8_t show, std::uint8_t fresh, int* errorPos, int* code);

// The checked tree of the line from the C allocator (free it with
// CasFreeTreeWith and std::free), possibly an error node; null for an empty
// line, an error text or a failure.
ExprNode* CasEvalMbString(const MbString& line, std::uint8_t plain);

// Replaces the line by the display text of its tree and returns 1; returns 0
// with the line unchanged when it gives no tree or an error node.
int CasEvalToMbString(MbString& line);

}  // namespace tl
