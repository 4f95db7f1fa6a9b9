#include "os/os_languages.h"

#include <cstring>

#include "base/mb_text.h"
#include "os/os_state.h"

namespace tl {

namespace {

struct NativeName {
    const char* english;
    const char* native;
};

constexpr NativeName kNativeNames[] = {
    {"English", "English"},
    {"French",
     "Fran\xED\x08"
     "ais"},
    {"Spanish",
     "Espa\xED\x12"
     "ol"},
    {"German", "Deutsch"},
    {"Portuguese",
     "Portugu\xED\x0B"
     "s"},
};

// Copies at most size - 1 bytes, never the first half of a two-byte character alone.
void CopyWhole(char* out, size_t size, const char* text) {
    size_t n = 0;
    while (text[n] != 0) {
        const bool lead = uint8_t(text[n]) >= 0xEC && text[n + 1] != 0;
        const size_t step = lead ? 2 : 1;
        if (n + step > size - 1) break;
        n += step;
    }
    std::memcpy(out, text, n);
    out[n] = 0;
}

}  // namespace

const char* OsNativeLanguageName(char* name) {
    char* out = OsGlobals().nativeName;
    if (name == nullptr) {
        out[0] = 0;
        return out;
    }
    if (char* dot = std::strchr(name, '.')) *dot = 0;
    const char* result = name;
    for (const NativeName& n : kNativeNames)
        if (std::strcmp(name, n.english) == 0) result = n.native;
    CopyWhole(out, sizeof OsGlobals().nativeName, result);
    return out;
}

int OsListLanguages(OsLanguageList& list) {
    list = OsLanguageList{};
    int count = 0;
    for (const NativeName& n : kNativeNames) {
        OsLanguageEntry& e = list.entries[size_t(count++)];
        e.pair[0] = 1;
        e.pair[1] = 48;
        std::strcpy(e.englishName, n.english);
        char name[sizeof e.englishName];
        std::strcpy(name, n.english);
        CopyWhole(e.nativeName, sizeof e.nativeName, OsNativeLanguageName(name));
        e.number = 0;
    }
    // A language's position is the number of names before its own, so the
    // list reads in the order of the language index.
    for (int i = 0; i < count; ++i) {
        int position = 0;
        if (count > 1)
            for (int k = 0; k < count; ++k)
                if (MbStrCompare(list.entries[size_t(i)].nativeName,
                                 list.entries[size_t(k)].nativeName) > 0)
                    ++position;
        list.positions[size_t(position)] = i;
    }
    list.count = count;
    list.current = 0;
    return count;
}

}  // namespace tl
