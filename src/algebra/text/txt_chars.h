// The character rules of handheld text as the tokenizer and the name checks
// see them. A byte 80-FE leads a two-byte character; in source text only the
// leads EC-EF are legal, E0-EB being token codes.
#pragma once

#include <cstdint>

namespace tl {

bool TxtIsLeadByte(const char* p);
// The next character; a lead byte directly before the NUL counts alone, so
// the walk never passes the end of the text.
const char* TxtNextChar(const char* p);
int TxtCountChars(const char* start, const char* end);
bool TxtIsDigit(const char* p);
// A lead byte 80-EB or F0-FE.
bool TxtIsReservedLead(const char* p);
// EC A1-BA and ED A1-BA (capital and small letters) and the letter-like
// symbols of page EE.
bool TxtIsLetterSymbol(const char* p);
// EC and ED 01-DF, ED EB and the letter-like symbols of page EE.
bool TxtIsLetterChar(const char* p);
// EC and ED E0-FE.
bool TxtIsHighPageChar(const char* p);
bool TxtIsValidChar(const char* p);
// True when the character ends a name.
bool TxtIsDelimiter(const char* p);
// The plain form of a letter symbol: an ASCII letter, or the two bytes of an
// EE symbol. Returns the bytes written (0 for any other character).
int TxtSymbolToAscii(const char* p, char* out);
// 38 when a letter symbol starts within the first count - 1 bytes, else 0.
int TxtCheckTwoByteChars(const char* text, int count);
// True when the character of `code` occurs (two-byte when the high bit is
// set; exp is searched as the constant e), with its byte offset.
bool TxtFindChar(const char* text, std::uint16_t code, int* offset);
// The name rule: 0; 38 for an empty name or a character not allowed where it
// stands; 39 for more than 8 bytes. A name of one letter symbol is valid and
// sets *symbol.
int TxtCheckNameChars(const char* text, int length, bool* symbol);
// 35 for a token or graph-function name, else TxtCheckNameChars.
int TxtCheckVarName(const char* text, bool* symbol);
// True when the first character may begin a name.
bool TxtIsNameLetter(const char* text);

}  // namespace tl
