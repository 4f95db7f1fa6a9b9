// The expression scanner: an input routine that hands over the token-form text
// one byte at a time (closing brackets and the final ";" supplied at the end),
// and a longest-match scanner over it that delivers the grammar's tokens.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// A parser value: a node, or for NAME and FUNCTION tokens the token text (a
// name cut to 15 bytes, or the two code bytes), NUL-terminated.
union CasParseValue {
    ExprNode* node;
    char text[16];
};

// Token numbers beyond the single characters.
enum CasToken : int {
    kCasTokName = 257,
    kCasTokString = 258,
    kCasTokReal = 259,
    kCasTokInteger = 260,
    kCasTokE00B = 261,
    kCasTokFactorial = 262,
    kCasTokPercent = 263,
    kCasTokE007 = 264,
    kCasTokE008 = 265,
    kCasTokE00A = 266,
    kCasTokE003 = 267,
    kCasTokE002 = 268,
    kCasTokE001 = 269,
    kCasTokBar = 270,
    kCasTokAnd = 271,
    kCasTokOr = 272,
    kCasTokXor = 273,
    kCasTokStore = 274,
    kCasTokPrime = 275,
    kCasTokConstant = 277,
    kCasTokFunction = 278,
    kCasTokAutoClose = 279,
};

// Points the input routine at `text` and clears its counters and flags.
void CasLexReset(const char* text);
// The next byte: 3 for a supplied closing bracket, ";" once at the end, then -1.
int CasLexGetChar();
// The input position word (bytes consumed) back to 0, as every raise does.
void CasLexResetPosition();

// Empties the scanner's buffers, sets the previous byte to a line feed and the
// line count to 1.
void CasScannerReset();
// The next token number (0 at the end), with its value in *value.
int CasScanToken(CasParseValue* value);
// Records the first syntax error: code 2 at the current input position.
void CasSyntaxError();

}  // namespace tl
