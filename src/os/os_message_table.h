// The handheld's message texts: one table of text pointers per built-in
// language, indexed by message id, made at build time by
// tools/gen_os_messages.py from tools/data/os_messages_*.txt.
#pragma once

namespace tl {

inline constexpr int kOsMessageLanguages = 5;
// Ids 0 to 2278 hold texts (some of them empty); slot 2279 is null.
inline constexpr int kOsMessageSlots = 2280;

// Rows in the order English, French, German, Portuguese, Spanish. Texts are
// handheld text: one byte a character, or two where the first is a lead byte.
extern const char* const kOsMessageTexts[kOsMessageLanguages][kOsMessageSlots];

}  // namespace tl
