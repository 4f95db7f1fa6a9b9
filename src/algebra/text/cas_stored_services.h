// Services between stored expressions (main-memory variables, blocks handed
// to applications) and numbers, texts, strings, lists and matrices. Each runs
// in the service frame (cas_service_frame.h) with the failure policy its
// comment names. Texts and stored expressions they return live in the
// algebra memory until its next reset: callers copy them at once.
#pragma once

#include <cstdint>

#include "numbers/bcd_complex.h"

namespace tl {

// The variable types these services report.
inline constexpr int kCasStoredReal = 1;
inline constexpr int kCasStoredComplex = 2;
inline constexpr int kCasStoredString = 5;
inline constexpr int kCasStoredList = 10;
inline constexpr int kCasStoredMatrix = 12;
inline constexpr int kCasStoredExpr = 18;

// Results of CasEvalTextToNumber.
inline constexpr int kCasEvalNumber = 0;
inline constexpr int kCasEvalStored = 1;
inline constexpr int kCasEvalFailed = 3;

// Mode 0: the stored expression's value into *value, the status returned.
// Mode 1: the complex number *value written as a new stored expression into
// *stored; other modes: its real part alone so. Contained; cleanup always.
int CasNumberExprConvert(std::uint8_t** stored, BcdComplex* value, int mode);

// A token text evaluated: 0 a number in *value (*status 0 or the conversion
// status), 1 a stored expression in *stored, 3 failure with the code in
// *status. Propagating; at depth zero the algebra memory, evaluation hooks
// and text-buffer state are reset.
int CasEvalTextToNumber(const char* text, BcdComplex* value, std::uint8_t** stored, int* status,
                        int approximate);
// The same with decimal evaluation on for the call, the memory reset after
// a failure, and the end-of-call cleanup.
int CasEvalTextToNumberSafe(const char* text, BcdComplex* value, std::uint8_t** stored, int* status,
                            int approximate);

// The result text of a stored expression; null for an empty or oversized one
// or a failure. Propagating.
char* CasStoredToText(const std::uint8_t* stored);
// The same; a null result resets the algebra memory.
char* CasStoredToTextSafe(const std::uint8_t* stored);
// The text of a variable's value; null when it has none. Contained, cleanup.
char* CasVarToTextSafe(const char* folder, const char* name);

// The variable type a stored expression would be stored as; 0 for null or
// an empty one.
int CasStoredKind(const std::uint8_t* stored);
// A stored string's text, raw or between double quotes; null when it is no
// string. Contained, cleanup.
char* CasStoredStringText(const std::uint8_t* stored, int raw);
// A string of the text as a stored expression; null on failure. Contained,
// cleanup.
std::uint8_t* CasTextToStoredString(const char* text);

// Variables from stored expressions: 0, 2 (not a string, list or matrix), 4,
// or 47 (locked or protected). Contained; a failure resets the memory.
int CasStoredStringToVarSafe(const char* folder, const char* name, const std::uint8_t* stored);
int CasStoredToListVarSafe(const char* folder, const char* name, const std::uint8_t* stored,
                           int approximate);
int CasStoredToMatrixVarSafe(const char* folder, const char* name, const std::uint8_t* stored,
                             int approximate);

// 1 when the evaluated expression holds the name, else 0. Contained.
int CasExprUsesName(const std::uint8_t* stored, const char* name);

}  // namespace tl
