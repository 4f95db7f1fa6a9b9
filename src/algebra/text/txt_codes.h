// Error codes of the text services and the size of their line buffers.
#pragma once

namespace tl {

// Command lines, token form and display text live in buffers of this size.
inline constexpr int kTxtLineBytes = 15360;

enum TxtErrorCode : int {
    kTxtErrSyntax = 2,
    kTxtErrStack = 7,         // more than 300 open brackets or calls
    kTxtErrArgument = 8,      // a function name not followed by "("
    kTxtErrDataType = 32,     // a stored expression that does not hold together
    kTxtErrNumber = 34,       // an exponent without digits
    kTxtErrReserved = 35,     // a reserved word where a name belongs
    kTxtErrParenthesis = 36,  // unbalanced or mismatched brackets
    kTxtErrInvalidCode = 37,
    kTxtErrName = 38,
    kTxtErrNameLength = 39,
    kTxtErrMissingQuote = 40,
    kTxtErrOutsideProgram = 41,
    kTxtErrArgCount = 45,
    kTxtErrPath = 109,
    kTxtErrLineLength = 110,
};

}  // namespace tl
