#include "documents/flash_paths.h"

#include <cstring>

namespace tl {

namespace {
constexpr char kFolderMark[] = ".NFQ\\";
}  // namespace

bool HostFlashNameIsValid(const char* name) {
    if (!name) return false;
    const std::size_t n = std::strlen(name);
    if (n == 0 || n > kFlashNameMaxBytes) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        if (b >= 0x7F) {
            ++i;
            continue;
        }
        if (b == '*' || b == '?' || b == '\\') return false;
        if (b == '.' && i + 4 != n) return false;
    }
    return true;
}

bool HostFlashSplitPath(const char* path, std::string& folder, std::string& file) {
    if (!path) return false;
    const char* mark = std::strstr(path, kFolderMark);
    if (!mark) return false;
    const char* slash = mark + sizeof kFolderMark - 2;
    folder.assign(path, slash);
    file.assign(slash + 1);
    return true;
}

}  // namespace tl
