// Small operations on handheld texts that respect the two-byte characters.
#pragma once

#include <memory>

namespace tl {

// The first byte of the text is a lead byte (0xEC..0xEE); false for null.
bool GuiIsDoubleByteLead(const char* text);

// Byte length of the first n characters (fewer at the terminator), where every
// byte from 0xEC up starts a two-byte character; 0 for null or n <= 0.
int GuiCharsToBytes(const char* text, int n);

// A copy of the first line (GuiFirstLineLength bytes) with a terminator; null
// when memory runs out.
std::unique_ptr<char[]> GuiCopyFirstLine(const char* text);

// A new copy of the text; null for a null text or when memory runs out. Only
// the first 0xFFFF bytes are copied (the length is 16 bits).
std::unique_ptr<char[]> GuiStrDup(const char* text);

}  // namespace tl
