#include "base/flash_names.h"

#include <cstring>

#include "base/host_flash.h"
#include "base/mb_text.h"

namespace tl {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
}  // namespace

std::int32_t FlashCheckName(const char* name) {
    if (!name || !*name) return kFlashErrBadName;
    const int chars = MbStrCharCount(name);
    if (chars < kFlashNameMinChars || chars > kFlashNameMaxChars) return kFlashErrBadName;
    for (const char* p = name; *p; ++p)
        if (IsSeparator(*p)) return kFlashErrBadName;
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        if (c == ' ') continue;
        if (c == '.') {
            if (length - i - 1 >= 4) continue;
            return kFlashErrBadName;
        }
        if (c == '*' || c == '?') return kFlashErrBadName;
        return kFlashOk;
    }
    return kFlashErrBadName;
}

bool FlashNameIsPathSafe(const char* name) {
    if (!name) return true;
    for (const char* p = name; *p; ++p)
        if (IsSeparator(*p)) return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

std::string FlashBuildPath(const char* name, const char* folder) {
    std::string path;
    if (folder && *folder) {
        path = folder;
        if (name && *name) path += '\\';
    }
    if (name) path += name;
    return path;
}

}  // namespace tl
