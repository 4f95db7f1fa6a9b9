// The handheld character set's byte rules.
//
// A character is one byte or a lead byte and a trail byte (code lead * 256 +
// trail). Three lead-byte rules coexist, and each operation is bound to one of
// them because stored data and peers depend on the exact counts they produce:
//   navigation (GuiIsLeadByte): 0xEC..0xEE, used for walking and editing;
//   counting (GuiCharCount): 0xEC..0xFF, used for the stored character count;
//   C text (MbStrIsLeadByte): 0x80..0xFE, used by the MbStr... functions.
#pragma once

#include <cstdint>

namespace tl {

inline std::uint8_t MbByte(const char* p) {
    return static_cast<std::uint8_t>(*p);
}

inline bool GuiIsLeadByte(std::uint8_t b) {
    return b >= 0xEC && b <= 0xEE;
}
inline bool GuiIsDoubleByteChar(std::uint32_t code) {
    return code >= 0xEC00 && code <= 0xEEFF;
}
inline bool GuiIsPrintableChar(std::uint32_t code) {
    return (code >= 32 && code <= 126) || GuiIsDoubleByteChar(code);
}
inline bool MbStrIsLeadByte(std::uint8_t b) {
    return b >= 0x80 && b <= 0xFE;
}

// Bytes taken by the character at p under the navigation rule; a lead byte
// directly before the terminator counts alone so no walk passes the NUL.
inline int MbNavCharWidth(const char* p) {
    return (GuiIsLeadByte(MbByte(p)) && p[1] != '\0') ? 2 : 1;
}
inline int MbStrCharWidth(const char* p) {
    return (MbStrIsLeadByte(MbByte(p)) && p[1] != '\0') ? 2 : 1;
}

// Characters of a text by the counting rule (every byte from 0xEC up leads);
// 0 for null.
int GuiCharCount(const char* text);

}  // namespace tl
