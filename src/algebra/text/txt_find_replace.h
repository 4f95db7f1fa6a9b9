// Search and replace on zero-terminated handheld texts, stepping over
// two-byte characters so that a pattern never matches at a second byte.
#pragma once

#include "algebra/text/txt_tree_copy.h"

namespace tl {

// The first occurrence of `pattern` at a character boundary of `text`, or
// null (also for a null or empty pattern and a null text).
const char* TxtFindText(const char* text, const char* pattern);
// Non-overlapping occurrences, each search continuing after the last one.
int TxtCountText(const char* text, const char* pattern);
// Writes `source` with every occurrence of `from` replaced by `to` into
// `destination`, which may be `source` itself when `to` is not longer than
// `from`. Returns 0.
int TxtReplaceInto(char* destination, const char* source, const char* from, const char* to);
// `text` with every occurrence replaced: in place when `to` is not longer
// than `from`, else in a new buffer from `allocate`, and `text` given to
// `release`. No occurrence (or a null text) returns `text` as it is; a failed
// allocation returns null and leaves `text` to the caller.
char* TxtReplaceAllWith(char* text, const char* from, const char* to, CasAllocFn allocate,
                        CasFreeFn release);
// TxtReplaceAllWith with the C allocator (the text must come from malloc).
char* TxtReplaceAll(char* text, const char* from, const char* to);
// Every backslash doubled, then a backslash before every double quote.
char* TxtEscapeQuotes(char* text);

}  // namespace tl
