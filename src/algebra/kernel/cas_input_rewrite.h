// The rewritings an input line goes through before it is parsed. Each works
// in place on a text in a buffer of kCasTextBufferSize bytes and never lets
// it grow past that; each answers 1 when it did its work and 0 when it
// refused or found nothing to do.
#pragma once

namespace tl {

// The two-byte signs EC EB and EC EA become "-" and "+"; in call context 3,
// EE 14 becomes E0 0B. Answers 1.
int CasFoldSymbolChars(char* text);

// Folds the symbol characters, then writes every exponent mark before the
// stop mark 02 E0 09 as a power of ten: E4 04 when the text holds one, else
// EE 03. A mark between a mantissa and an exponent becomes
// "(" mantissa "*10^(" exponent "))"; any other becomes "(10^(" exponent "))",
// with a "*" before it unless what precedes it opens an operand.
// Refuses (0, marks left as they are) when a double quote stands before a
// mark or the result would not fit the buffer; 1 when a mark was rewritten.
int CasNormalizeNumberText(char* text);

// Folds the symbol characters, then puts "1" before every mark E4 04 that has
// no mantissa before it but a digit or sign after it. Refuses (0) when the
// text would not fit the buffer.
int CasInsertImplicitMantissa(char* text);

// When a backslash-quote pair follows a double quote, every such pair whose
// backslash does not follow a byte from 0xE0 up becomes the byte 05.
// Answers 1 then, 0 when nothing changed.
int CasEscapeQuotesInStrings(char* text);

// Cuts the text at its first end mark (the four characters \x01, else the
// byte 01) that does not follow a lead byte E0, E4, EC or ED. 1 when cut.
int CasCutAtEndMark(char* text);

// Texts returned to applications keep a mark EE 92 after a number: the text
// is left as it is (0).
int CasDropMarkAfterNumber(char* text);

}  // namespace tl
