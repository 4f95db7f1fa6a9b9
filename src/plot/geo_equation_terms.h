// The coefficient terms of the equation texts of lines and circles. Internal
// to the plot library.
#pragma once

#include "base/mb_string.h"
#include "numbers/bcd_value.h"

namespace tl::detail {

// Appends the sign and |v| rounded to 4 digits, then the multiplication sign
// and the letter when one is given. A term whose number reads "0" is left out
// entirely. A negative value always gets "-"; a positive one "+" only when
// `plusWhenPositive`. Returns whether the term was written.
bool GeoAppendTerm(MbString& text, const BcdValue& v, bool plusWhenPositive, const char* letter);

// The text of v rounded to 4 digits, with its sign.
MbString GeoNumberText(const BcdValue& v);

}  // namespace tl::detail
