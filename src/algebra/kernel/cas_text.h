// The kernel's own small routines on zero-terminated texts in the handheld's
// character set. They count and move bytes; none allocates.
#pragma once

#include <cstdint>

namespace tl {

// Length in bytes; 0 for a null text.
int CasStrLen(const char* text);
inline int CasStrLength(const char* text) {
    return CasStrLen(text);
}

// Copies with the terminator; returns the position of the destination's terminator.
char* CasStrCopy(char* dst, const char* src);
// Copies at most n bytes, stopping before the source's terminator (which is
// not copied, nor is one written); returns the source position reached.
const char* CasStrCopyN(char* dst, const char* src, int n);
// Copies into a field of `size` bytes: at most size - 1 bytes and always a terminator.
void CasStrCopyField(char* dst, const char* src, int size);
void CasStrCat(char* dst, const char* src);

// -1, 0 or 1 by unsigned bytes.
int CasStrCompare(const char* a, const char* b);
// 0 when the first n bytes of b begin a (a may be longer); else -1 or 1.
int CasStrCompareN(const char* a, const char* b, int n);
// 1 when equal ignoring the case of ASCII letters.
int CasStrEqualNoCase(const char* a, const char* b);
int CasStrEqualChars(const char* a, const char* b);

// Index of the first occurrence, -1 when absent (0 for an empty pattern).
int CasStrFind(const char* text, const char* pattern);
int CasStrIndexOfChar(const char* text, char c);

// The one-character text c (a code above 0xFF is a two-byte character).
char* CasStrFromChar(char* buffer, int c);
// 0 to 99 as one or two digits: ASCII, or the handheld's subscript digits
// (0x86 for zero onward) when `subscript` is set. Other values give "".
char* CasSmallNumberText(int value, char* buffer, int subscript);
// Leading decimal digits as a number (no sign, no range check; wraps).
std::int32_t CasStrToInt(const char* digits);

// Removes the first n bytes in place; n beyond the end empties the text.
void CasStrDeleteFront(char* text, int n);
// Moves the text with its terminator n bytes to the right, leaving a gap at
// the front (or after the first byte); the caller provides the room.
void CasStrOpenGap(char* text, int n);
void CasStrOpenGapAfterFirst(char* text, int n);
// Replaces every occurrence of pattern, left to right, the search going on
// after each replacement. Answers 0 and changes nothing when the result would
// be longer than `capacity` bytes (the terminator needs one more) or the
// pattern is empty; else 1.
int CasStrReplaceAll(char* text, const char* pattern, const char* replacement, int capacity);

}  // namespace tl
