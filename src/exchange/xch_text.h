// Handheld text outside the handheld's glyphs: in file names and in the
// program's plain message boxes, as UTF-8. Characters beyond printable ASCII
// go through the character table that start-up connects (XchHostHooks);
// without it, or for a character it does not map, a file name gets "_" and a
// message the replacement character.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tl {

// The byte length of the handheld character at text[at] (two for a lead byte
// 0xEC to 0xEE followed by a byte, else one).
std::size_t XchCharBytes(const std::string& text, std::size_t at);

// Printable ASCII stays; control bytes become "_"; other characters are
// converted, and one whose conversion is not a plain printable text (private
// use, control or a path separator) becomes "_".
std::string XchFileNameText(const std::string& text);
// Printable ASCII and control bytes stay; other characters are converted,
// U+FFFD where they cannot be.
std::string XchMessageText(const std::string& text);

// Connects the character table: one handheld character in, UTF-16 out.
void XchSetTextToUnicode(std::function<std::u16string(const std::string& character)> convert);

// The name without its extension (the part from the last "." of its last
// component), taking two-byte characters whole.
std::string XchRemoveExtension(const std::string& name);
// The display form of a stored handheld name: extension removed, token codes
// written as text.
std::string XchDisplayNameOfStored(const std::string& stored);
// Token form to display text.
std::string XchTokensToText(const std::string& tokens);

}  // namespace tl

namespace tl {

// Typed text (UTF-16) as handheld bytes: printable ASCII stays; any other
// character takes the handheld character that the connected table maps to
// it. None when a character has no handheld form (without a table: any
// character beyond printable ASCII).
std::optional<std::string> XchUnicodeToHandheld(const std::u16string& text);

}  // namespace tl
