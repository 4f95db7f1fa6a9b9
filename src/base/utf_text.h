// UTF-8 and UTF-16, one pair of converters for the whole program. A broken
// surrogate pair (a high surrogate without a low one after it, or a low one
// alone) becomes U+FFFD in both directions, and so does a UTF-8 byte that
// does not begin a whole, well-formed sequence (one U+FFFD a byte).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

inline constexpr char32_t kUtfReplacement = 0xFFFD;

// The code point at text[i], i moved past it (a pair is one code point).
char32_t Utf16CodePointAt(std::u16string_view text, std::size_t& i);
// The code point's UTF-8 appended (a surrogate code point as U+FFFD).
void Utf8Append(std::string& out, char32_t c);

std::string Utf8FromUtf16(std::u16string_view text);
// A code point past U+FFFF becomes a surrogate pair.
std::u16string Utf16FromUtf8(std::string_view bytes);

}  // namespace tl
