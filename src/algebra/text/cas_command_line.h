// A line of handheld text evaluated into an algebra result owned by the
// caller. Two modes:
//
// - Statement mode (flag bit 0) runs the line as one statement of the program
//   language, so that assignments, Define and the other commands act as in a
//   program, and gives back the statement's value. It leaves the statement
//   mark set.
// - Plain mode parses the line into a checked tree. Callers follow a
//   statement-mode call with plain calls on the texts of its result: while
//   the mark is set, such a call re-approximates decimal results, turns the
//   escaped quotes of strings back into plain ones, and reports a parse error
//   as an error-node result instead of failing. Every plain call that ends,
//   every failure and the fresh argument clear the mark.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/txt_tree_copy.h"

namespace tl {

// The memory that a result copy is made from and freed to.
struct CasTreeAllocator {
    CasAllocFn allocate;
    CasFreeFn release;
};
// The C allocator, which every caller of CasEvalCommandLine uses.
CasTreeAllocator CasCAllocator();

// Flags of CasEvalCommandLine.
inline constexpr int kCasLineStatement = 1;    // run the line as a statement
inline constexpr int kCasLineHeldDisplay = 2;  // the result in the held display form

// Lines are at most this long (the work buffers hold them with their NUL).
inline constexpr int kCasCommandLineMax = 15359;

// Evaluates the zero-terminated `line`. Returns 0 with a copy of the result
// made with `allocator` in *result (the caller frees it with CasFreeTreeWith
// and the allocator's release), or an error code: *result is then untouched
// and the line's first byte set to 0. *errorPos is 0, the byte position of a
// syntax error, or, for a parse error after a statement, its code (the call
// then returns 0 with an error node). With `fresh` a plain call first ends
// the previous call's state. A line past kCasCommandLineMax bytes gives 110.
// With an enclosing error level, failures other than the plain parse's are
// raised into it.
int CasEvalCommandLine(char* line, ExprNode** result, CasTreeAllocator allocator, int flags,
                       std::int32_t* errorPos, int fresh);

// The leaf that a result code stands for, with *code set to 0: 18 No
// Solution, 106 done, 201 Undefined, 246 TRUE, 247 FALSE. Null for any other
// code, which is left as it is. The leaf is in algebra memory.
ExprNode* CasCodeToResultNode(std::uint16_t* code);

// Rewrites the text of every string leaf of the tree in place. Mode 0 undoes
// mode 1: the quote marker byte 05 becomes a double quote and a backslash is
// dropped, the character after it kept. Mode 1 puts a backslash before every
// double quote, byte 05 and backslash; mode 2 before every double quote and
// byte 05 only. Second bytes of two-byte characters are passed over; text
// nodes (kind 213) are not entered.
void CasRequoteStrings(ExprNode* tree, int mode);

// The step of the decimal re-evaluation for the Fix and Sci number formats:
// every complex number a+bi becomes the product 1·(a+bi), so that the writer
// shows it in that form; one whose imaginary part is the real -1 becomes
// (-1)·(-a+1i), which keeps its value. Takes the tree over.
ExprNode* CasComplexForNumberFormat(ExprNode* tree);

// Set by a statement-mode call that succeeded; cleared as described above.
int CasGetStatementMark();

}  // namespace tl
