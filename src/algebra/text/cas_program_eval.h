// The services through which a program (and a command line run as a
// statement) evaluates its expressions: a line to a number or a stored
// expression, a condition to true or false, the values of a list into a list
// of names, and the names of a parameter list bound. Texts are in token form.
#pragma once

#include <cstdint>

#include "numbers/bcd_complex.h"

namespace tl {

// Results of CasEvalLineForProgram.
inline constexpr int kCasLineNumber = 0;
inline constexpr int kCasLineStored = 1;
inline constexpr int kCasLineFailed = 3;

// The smallest capacity a caller's stored-expression buffer has; smaller
// capacities given count as this one.
inline constexpr int kCasLineBufferBytes = 15360;

// Condition results.
inline constexpr std::uint8_t kCasConditionFalse = 0;
inline constexpr std::uint8_t kCasConditionTrue = 1;
inline constexpr std::uint8_t kCasConditionNeither = 2;

// `length` bytes of token text evaluated: 0 with the value in *value (a real
// has imaginary part 0), 1 with the stored expression written into `buffer`,
// or 3 with the failure's code in *code (the outs are then not valid). With
// `approximate` the result is approximated and anything that stands for a
// number is given as one. A held result (factor, collect and the like) comes
// with the held-for-display flag on its root and the hold switch on.
// Contained: a failure empties the algebra memory.
int CasEvalLineForProgram(const char* text, int length, BcdComplex* value, std::uint8_t* buffer,
                          int* code, int approximate, int capacity);
// The same without a number result: the value as a stored expression in
// `buffer` of kCasLineBufferBytes. 0, 4 when it does not fit, or the code.
int CasEvalLineToTextForProgram(const char* text, std::uint8_t* buffer);

// The condition's truth in *result: 0 with 1 true or 0 false; 69 (and 2)
// when it is neither; another code (and 2) on failure. The algebra memory
// is not emptied.
int CasEvalCondition(const char* text, std::uint8_t* result);
// The same with the hold switch off for the call.
int CasEvalConditionForProgram(const char* text, std::uint8_t* result);

// The values (a list, or a matrix of one row or one column) stored one by one
// into the variables named by `names` (a list or matrix text of the same
// shape) in `folder`: 0; 2 values of another shape; 8 names of another kind
// or not names; 9 another count; 47 a variable locked or protected; 4; or a
// parser code. Variables stored before a failure stay.
int CasStoreElementsToNames(const char* folder, const char* names, const std::uint8_t* values);
// The same; a failure empties the algebra memory.
int CasStoreElementsToNamesSafe(const char* folder, const char* names, const std::uint8_t* values);

// Binds each name of the comma-separated `length` bytes of `text` that is not
// bound yet, so that it stays a symbol until the work tables are cleared.
// 0 or the code; a failure empties the algebra memory.
int CasBindNameList(const char* text, int length);

}  // namespace tl
