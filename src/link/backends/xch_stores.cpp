#include "link/backends/xch_stores.h"

#include <cstdio>
#include <vector>

#include "base/flash_names.h"
#include "base/os_var_services.h"

namespace tl {

std::string XchKindName(const std::string& kind) {
    if (kind == "b") return "Notefolio";
    if (kind == "D") return "Folder";
    if (kind == "p") return "Add-in Application";
    return kind;
}

std::string XchSizeText(std::uint32_t n) {
    char text[32];
    if (n <= 999)
        std::snprintf(text, sizeof text, "%u %s", n, "bytes");
    else if (n <= 999999)
        std::snprintf(text, sizeof text, "%u %s", (n + 999) / 1000, "K");
    else if (n <= 999999999)
        std::snprintf(text, sizeof text, "%u %s", (n + 999999) / 1000000, "M");
    else
        return "OV-";
    return text;
}

std::string XchLockText(std::uint8_t lock) {
    return lock == 'L' ? "Locked" : "";
}

int XchMainMemoryRules::IsHiddenFolder(const std::string& name) {
    return !name.empty() && name[0] == '@' && name != "@APLWORK";
}

int XchMainMemoryRules::IsSystemFolder(const std::string& name) {
    return name == "system" || name == "@APLWORK";
}

int XchMainMemoryRules::IsValidFolderName(const std::string& name) {
    // The check may rewrite the name in place.
    std::vector<char> text(name.begin(), name.end());
    text.resize(name.size() + 9, '\0');
    return OsCheckVarName(text.data()) == 0 && !OsIsReservedFolderName(name.c_str());
}

std::string XchMainMemoryRules::SizeText(std::uint32_t size) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(size) + 20);
    return text;
}

int XchFlashRules::IsHiddenFolder(const std::string& name) {
    return name == "sys_data" || name == "user_data" || name == "user_bin" || name == "resources";
}

int XchFlashRules::IsValidFolderName(const std::string& name) {
    const std::string full = name + ".NFQ";
    for (const char c : full)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return 0;
    return FlashCheckName(full.c_str()) == 0;
}

std::string XchFlashRules::SizeText(std::uint32_t size) {
    const std::uint64_t sectors = (static_cast<std::uint64_t>(size) + 511) / 512 * 512;
    return XchSizeText(sectors > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sectors));
}

std::unique_ptr<CExchangeStore> CHandheldClient::MainMemoryStore() {
    return std::make_unique<CMainMemoryStore>(*this);
}

std::unique_ptr<CExchangeStore> CHandheldClient::FlashStore() {
    return std::make_unique<CFlashFileStore>(*this);
}

}  // namespace tl
