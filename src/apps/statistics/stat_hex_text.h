// The conversions of the list editor's hexadecimal/decimal tool: a typed
// number's integer part in decimal and as a two's-complement hexadecimal text
// of at most 13 significant digits, fitted to a digit count and grouped.
#pragma once

#include <string>

#include "numbers/bcd_types.h"

namespace tl {

// Digit counts: 300 as many as needed, 301 to 313 exactly 1 to 13.
inline constexpr int kStatHexDigitsAuto = 300;
inline constexpr int kStatHexDigitsMax = 313;
// Groupings: 200 none, 201 to 205 groups of 2 to 6 digits.
inline constexpr int kStatHexNoGrouping = 200;
inline constexpr int kStatHexGroupingMax = 205;

struct StatHexConversion {
    int error = 0;            // the code for the error box, 0 on success
    int errorPos = -1;        // the caret position of a tokenizer error
    std::string decimal;      // the truncated value's normal display text
    std::string digits;       // the hexadecimal digits, empty when not valid
    std::string message;      // "Overflow" or "NonNumerical ERROR" instead of digits
    bool negative = false;
    bool valid = false;
};

// The hexadecimal digits of an integer value (already truncated) into `out`:
// digits, negative and valid, or the message.
void StatHexDigitsOf(const BcdReal& x, StatHexConversion& out);
// Tokenizes and evaluates `text` (decimal results forced on), truncates the
// number toward zero and converts it. On an error only error and errorPos
// are set and both output texts stay empty.
StatHexConversion StatHexConvertText(const char* text);
// The digits fitted to the digit count (padded with "F" or "0", or cut to
// the last n) and then grouped from the right.
std::string StatHexFormat(const std::string& digits, bool negative, int digitCount, int grouping);

}  // namespace tl
