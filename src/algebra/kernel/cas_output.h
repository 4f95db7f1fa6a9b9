// The bounded output writer that every tree-to-text routine appends through.
// One counter limits everything written since its last reset to 15359
// characters (bytes), so the text always fits the 15360-byte text buffer.
#pragma once

#include <cstdint>

namespace tl {

// The counter's largest value at which one more character may still be written.
inline constexpr std::int32_t kCasOutLastIndex = 15358;

int CasTextBufferSize();
std::int32_t CasOutCount();
void CasSetOutCount(std::int32_t count);

// Appends at `position`, counting each character, and terminates; returns the
// new end. When the limit is reached the text is terminated there and 4 is
// raised (with no error level active the program stops).
char* CasOutAppend(char* position, const char* text);
char* CasOutAppendChar(char* position, char c);

}  // namespace tl
