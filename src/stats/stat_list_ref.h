// How the statistics code names a list variable: a folder text and a name
// text of at most 8 bytes each, and the fixed folders it keeps its data in.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/mb_text.h"

namespace tl {

struct StatListRef {
    const char* folder;
    const char* name;
};

// Settings, results and the default lists live in "system"; the engines'
// work variables in "@APLWORK".
inline constexpr const char* kStatSystemFolder = "system";
inline constexpr const char* kStatWorkFolder = "@APLWORK";
inline constexpr int kStatMaxListCount = 9999;

// A folder and name copied into terminated 9-byte buffers, as the calls that
// resolve or create variables take them.
struct StatVarName {
    char folder[9] = {};
    char name[9] = {};
    StatVarName(const char* f, const char* n) {
        // At most 8 bytes each: the ninth stays the terminator.
        for (int i = 0; f && i < 8 && f[i]; ++i) folder[i] = f[i];
        for (int i = 0; n && i < 8 && n[i]; ++i) name[i] = n[i];
    }
    explicit StatVarName(const StatListRef& ref) : StatVarName(ref.folder, ref.name) {}
};

// True when both references name the same variable (names compare as the
// main memory keys them: their first 8 bytes).
inline bool StatSameVar(const StatListRef& a, const StatListRef& b) {
    return std::strncmp(a.folder ? a.folder : "", b.folder ? b.folder : "", 8) == 0 &&
           std::strncmp(a.name ? a.name : "", b.name ? b.name : "", 8) == 0;
}

// "system" in any letter case.
inline bool StatIsSystemFolder(const char* folder) {
    return folder && MbStrCompareNoCase(folder, kStatSystemFolder) == 0;
}

// The six default lists of the editor are named by the token codes of list1
// to list6 (E4 5D to E4 62), high byte first.
inline constexpr std::uint16_t kStatFirstListCode = 0xE45D;
inline constexpr int kStatDefaultListCount = 6;

inline bool StatIsDefaultListName(const char* name) {
    if (!name) return false;
    const auto* n = reinterpret_cast<const unsigned char*>(name);
    return n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62 && n[2] == 0;
}

// The name of default list k (1 to 6).
inline void StatDefaultListName(int k, char out[9]) {
    std::memset(out, 0, 9);
    out[0] = static_cast<char>(0xE4);
    out[1] = static_cast<char>(0x5D + k - 1);
}

}  // namespace tl
