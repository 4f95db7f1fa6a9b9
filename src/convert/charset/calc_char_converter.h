// The one mapping from handheld characters to UTF-16. Handheld text is a byte
// string in which 0xEC, 0xED and 0xEE start two-byte characters; each of
// those lead bytes has a 256-entry table of trail byte to UTF-16 unit.
#pragma once

#include <cstdint>
#include <string>

#include "base/mb_string.h"

namespace tl {

// A character code: lead x 256 + trail for a two-byte character, else the
// byte itself.
using CalcCharCode = std::uint16_t;

inline bool CalcIsLeadByte(std::uint8_t byte) {
    return byte >= 0xEC && byte <= 0xEE;
}

// Walks a handheld text: stops at a zero byte or at the byte length; a lead
// byte in the last place takes the terminating zero as its trail byte.
template <typename Each>
void CalcForEachChar(const char* text, int byteLength, Each&& each) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    for (int i = 0; i < byteLength && bytes[i] != 0;) {
        const std::uint8_t lead = bytes[i];
        if (!CalcIsLeadByte(lead)) {
            each(static_cast<CalcCharCode>(lead));
            ++i;
            continue;
        }
        const std::uint8_t trail = i + 1 < byteLength ? bytes[i + 1] : 0;
        each(static_cast<CalcCharCode>(lead << 8 | trail));
        if (trail == 0) break;
        i += 2;
    }
}

class CalcCharConverter {
public:
    CalcCharConverter() = default;
    virtual ~CalcCharConverter() = default;

    // A lead-byte table's entry, or the code itself where the entry is 0 (an
    // unassigned two-byte character becomes the private-use unit of the same
    // value); a one-byte character is the Latin-1 code point of that value.
    static char16_t ToUnicode(CalcCharCode code);
    // The lead-byte table's own entry of a two-byte character: 0 where the
    // character is unassigned and for one-byte codes.
    static char16_t TableEntry(CalcCharCode code);
    // One unit per character, through the lead-byte tables alone.
    static std::u16string TextToWide(const MbString& text);
    static std::u16string TextToWide(const char* text, int byteLength);
};

}  // namespace tl
