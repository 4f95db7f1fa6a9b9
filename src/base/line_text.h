// Line helpers on handheld texts that the strings need before the toolkit
// exists. A CR, LF or tab right after a navigation lead byte (0xEC..0xEE) is
// the trail byte of a double-byte character, not a control character.
#pragma once

namespace tl {

// Byte length of the first line: the offset of the first CR or LF that is not
// a trail byte (the whole length when there is none). 0 for null.
int GuiFirstLineLength(const char* text);

// Replaces every tab that is not a trail byte by a blank, in place; returns the
// terminator (null for a null text).
char* GuiTabsToSpaces(char* text);

}  // namespace tl
