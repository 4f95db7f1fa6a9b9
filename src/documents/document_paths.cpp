#include "documents/document_paths.h"

#include <cstring>
#include <vector>

#include "documents/settings_store.h"

namespace tl {

namespace {

constexpr char kRecentSection[] = "Recent File List";

std::string RecentKey(int index) {
    return "File" + std::to_string(index + 1);
}

// The whole list in one write of the settings file.
void WriteList(const std::vector<std::string>& list) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kRecentFileCount; ++i)
        entries.emplace_back(RecentKey(i), list[std::size_t(i)]);
    HostWriteSettingStrings(kSettingsFile, kRecentSection, entries);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

}  // namespace

bool HostPathHasExtension(const std::string& path, const char* extension) {
    const std::size_t n = std::strlen(extension);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.size() - nameStart < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (Lower(path[path.size() - n + i]) != Lower(extension[i])) return false;
    return true;
}

std::string HostPathWithExtension(const std::string& path, const char* extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? path.substr(0, dot) : path) + extension;
}

std::string HostPathFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void HostAddRecentFile(const std::string& path) {
    std::vector<std::string> list{path};
    for (int i = 0; i < kRecentFileCount; ++i) {
        std::string entry = HostRecentFile(i);
        if (!entry.empty() && entry != path) list.push_back(std::move(entry));
    }
    list.resize(kRecentFileCount);
    WriteList(list);
}

std::string HostRecentFile(int index) {
    return HostReadSettingString(kSettingsFile, kRecentSection, RecentKey(index));
}

void HostRemoveRecentFile(int index) {
    if (index < 0 || index >= kRecentFileCount) return;
    std::vector<std::string> list;
    for (int i = 0; i < kRecentFileCount; ++i)
        if (i != index) list.push_back(HostRecentFile(i));
    list.resize(kRecentFileCount);
    WriteList(list);
}

void HostForgetRecentFile(const std::string& path) {
    for (int i = kRecentFileCount - 1; i >= 0; --i)
        if (HostRecentFile(i) == path) HostRemoveRecentFile(i);
}

}  // namespace tl
