#include "os/os_shared_functions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/mb_char.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"

namespace tl {

namespace {
constexpr std::uint8_t kTypeFunction = 72;
constexpr int kMaxFolders = 88;
constexpr std::size_t kEntryText = 18;
}  // namespace

char* OsAddInSuffix(char* out) {
    std::memcpy(out, ".RKA", 5);
    return out;
}

std::vector<OsFunctionVarEntry> OsListFunctionVars() {
    std::vector<OsFunctionVarEntry> out;
    if (!McsGetStoreBlock()) return out;
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    int folders = 0;
    for (int index = kMcsFolderMain; index <= kMcsLastUserFolder && folders < kMaxFolders;
         ++index) {
        McsAddr entry = 0;
        if (McsFolderByIndex(index, &entry) != 0) continue;
        const McsFolderEntry folder = McsReadFolderEntry(entry);
        if (!folder.name[0]) continue;
        ++folders;
        char name[9] = {};
        std::memcpy(name, folder.name, kMcsNameBytes);
        const bool isCurrent = std::strncmp(name, current, kMcsNameBytes) == 0;
        char slots[kOsMaxListedVars][9] = {};
        const int n = OsListVarsOfType(name, kTypeFunction, slots);
        for (int k = 0; k < n; ++k) {
            const std::string var(slots[k], strnlen(slots[k], kMcsNameBytes));
            const std::string text = isCurrent ? var : std::string(name) + "\\" + var;
            OsFunctionVarEntry e{};
            std::memcpy(e.data(), text.data(), std::min(text.size(), kEntryText));
            out.push_back(e);
        }
    }
    return out;
}

void OsScreenSize(int* width, int* height) {
    if (width) *width = 160;
    if (height) *height = 240;
}

}  // namespace tl
