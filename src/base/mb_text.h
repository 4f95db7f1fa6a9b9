// Plain functions on NUL-terminated handheld texts in caller buffers, and the
// small integer and hexadecimal formatters.
//
// These take the C-text lead-byte rule (0x80..0xFE lead). A null destination
// returns null and does nothing. The byte-limited copy and compare also serve
// the 8-byte names of the main memory, which are stored without a terminator
// when they fill all eight bytes.
#pragma once

#include <cstdint>

namespace tl {

// Heap texts adopted or handed out by MbString come from here.
char* MbTextAlloc(int bytes);
void MbTextFree(char* text);

int MbStrByteLength(const char* text);
int MbStrCharCount(const char* text);

char* MbStrCopy(char* dst, const char* src);
// Copies at most n characters; terminates only when fewer than n were copied.
char* MbStrCopyChars(char* dst, const char* src, int n);
char* MbStrCat(char* dst, const char* src);
// Copies at most n bytes; terminates only when fewer than n were copied.
char* MbStrCopyBytes(char* dst, const char* src, int n);
// Appends at most n bytes and always terminates.
char* MbStrCatBytes(char* dst, const char* src, int n);

// Difference of the first differing bytes (unsigned, first minus second), 0
// when equal; a null first argument gives -1, a null second 1.
int MbStrCompare(const char* a, const char* b);
int MbStrCompareNoCase(const char* a, const char* b);
int MbStrCompareChars(const char* a, const char* b, int n);
int MbStrCompareBytes(const char* a, const char* b, int n);

// Case change of the character at p, in place.
void MbCharToUpper(char* p);
void MbCharToLower(char* p);
void MbCharToggleCase(char* p);

// Blanks and tabs, any run of signs, then decimal digits. Accumulation wraps
// modulo 2^32 so an overlong number gives a defined (if meaningless) value.
std::int32_t MbStrParseInt(const char* text);
inline std::int32_t MbStrToInt(const char* text) {
    return MbStrParseInt(text);
}

// Decimal text with leading zeros suppressed; places bounds the digits taken
// (10 holds any 32-bit value). Returns the buffer.
char* MbIntToText(std::int32_t value, char* buffer, int places);
inline char* MbIntToText10(std::int32_t value, char* buffer) {
    return MbIntToText(value, buffer, 10);
}
inline char* MbShortToText(std::int16_t value, char* buffer) {
    return MbIntToText(value, buffer, 5);
}

// The low n hexadecimal digits, upper case, most significant first.
char* MbHexToText(std::uint32_t value, char* buffer, int n);
inline char* MbHex8ToText(std::uint32_t value, char* buffer) {
    return MbHexToText(value, buffer, 8);
}
inline char* MbHex4ToText(std::uint16_t value, char* buffer) {
    return MbHexToText(value, buffer, 4);
}
inline char* MbHex2ToText(std::uint8_t value, char* buffer) {
    return MbHexToText(value, buffer, 2);
}

}  // namespace tl
