// Evaluating a Base-N line: the entry of the Main application's integer mode.
#pragma once

namespace tl {

// Rewrites and evaluates `line` in `base` (2, 8, 10 or 16) under an error
// level of the algebra kernel and writes the result into `out`
// (kBcdBaseNOutputBytes): the digits in the base with the base's letter, or
// after "baseConvert(" the digits in the requested base without a letter.
// A division by zero or 0^0 writes "Undefined" and returns 0. Otherwise
// returns the result code (2 syntax, 4 memory or a line too long for its
// work area, 28 outside the word) with `out` empty. A failure raised by the
// kernel goes on to an enclosing error level when there is one; at the
// outermost level the kernel memory is reset and its code returned.
int BcdBaseNEvaluate(const char* line, char* out, int base);

}  // namespace tl
