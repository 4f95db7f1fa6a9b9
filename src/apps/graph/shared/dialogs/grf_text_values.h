// Typed texts to numbers with the checks that view windows and tables need,
// graph formulas between display text and token form, one element of a list
// literal, and the type of a variable.
#pragma once

#include <cstdint>
#include <string>

#include "base/mb_string.h"
#include "numbers/bcd_types.h"

namespace tl {

// The text tokenised and evaluated approximately to one real: 0 with the
// value; 2 when the text does not tokenise; 17 for a non-zero imaginary part;
// 32 for a result that is no number (or, with finiteOnly, no finite one);
// else the evaluation's code. The output is the error value unless 0 comes
// back with a number.
int GrfTextToReal(const char* text, BcdReal& out, bool finiteOnly);
// A result text of the algebra as a real: the code as above.
int GrfTextToRealResult(BcdReal& out, const char* text);

// The token form of a display text (empty on failure, the conversion's code
// in *error when given), and the display text of a token text (empty when it
// is empty or does not convert).
void GrfStrTokenize(MbString& out, const MbString& text, int* error);
void GrfStrDetokenize(MbString& out, const MbString& tokens);
// The display text of a token text, as a string.
std::string GrfDisplayText(const std::string& tokens);
// The first n characters of a display text (a double-byte character is one).
std::string GrfFirstChars(const std::string& text, int n);

// Element index (from 0) of a list literal such as "{1,2,3}": its text
// between the separators, or empty when the index is outside the list's
// dimension or the text does not evaluate to a list.
void GrfListElementText(MbString& out, const char* listText, int index);

// The type byte of a variable; 0 when there is none.
int GrfVarTypeInFolder(const char* folder, const char* name);

}  // namespace tl
