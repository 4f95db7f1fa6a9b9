// The built-in languages by their own names, for the language dialogs.
#pragma once

#include <array>
#include <cstdint>

namespace tl {

inline constexpr int kOsLanguageCount = 5;

struct OsLanguageEntry {
    char nativeName[26] = {};  // at most 25 bytes of handheld text
    char englishName[20] = {};
    std::uint16_t pair[2] = {};  // (1, 48) for every built-in language
    std::int32_t number = 0;     // 0 for every built-in language
};

struct OsLanguageList {
    std::int32_t count = 0;
    std::int32_t current = 0;
    // In the order English, French, Spanish, German, Portuguese.
    std::array<OsLanguageEntry, kOsLanguageCount> entries{};
    // For each sorted position, the entry that stands there.
    std::array<std::int32_t, kOsLanguageCount> positions{};
};

// Cuts the name at its first '.' (in place) and answers the language's own
// name, in a buffer shared by every call: "German" gives "Deutsch", "French"
// "Fran" 0xED08 "ais" and so on; any other name (case counts) comes back as
// it is.
const char* OsNativeLanguageName(char* name);

// Fills the list with the five built-in languages, sorted by their own names,
// and answers the number of entries.
int OsListLanguages(OsLanguageList& list);

}  // namespace tl
