// Unicode text to handheld text: the reverse of the lead-byte tables, with a
// few characters that other programs write for the handheld's own.
#pragma once

#include <string>
#include <string_view>

#include "base/mb_string.h"

namespace tl {

// The handheld bytes of the text; false, `out` then incomplete, when they
// would not fit a handheld string.
bool MmlWideToCalcBytes(std::u16string_view text, std::string& out);
// The same as a handheld string; empty when it would not fit one.
MbString MmlWideToCalcText(std::u16string_view text);

// The handheld character that stands for a unit it cannot show.
inline constexpr std::uint16_t kMmlReplacementChar = 0xEE98;

}  // namespace tl
