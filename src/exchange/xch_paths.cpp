#include "exchange/xch_paths.h"

#include <stdio.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/file_replace.h"

namespace tl {

namespace fs = std::filesystem;

std::string XchJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string XchLastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string XchParentPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string XchPathExtension(const std::string& path) {
    const std::string last = XchLastComponent(path);
    const std::size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot);
}

std::string XchRemovePathExtension(const std::string& path) {
    return path.substr(0, path.size() - XchPathExtension(path).size());
}

bool XchPathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string XchMakeUniqueFileName(const std::string& path, const std::string& extension) {
    const std::string stem = XchRemovePathExtension(path);
    std::string candidate = stem + extension;
    for (unsigned long n = 1; XchPathExists(candidate); ++n)
        candidate = stem + "-" + std::to_string(n) + extension;
    return candidate;
}

int XchRenameNoReplace(const std::string& from, const std::string& to) {
    return RenameNoReplace(from, to).code;
}

bool XchCopyFileWhole(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    return !AtomicReplaceFile(to, [&in](const FileAppend& append) {
                char buffer[1 << 16];
                while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
                    if (!append(buffer, static_cast<std::size_t>(in.gcount()))) return false;
                return !in.bad();
            }).Failed();
}

bool XchMoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    std::error_code error;
    if (fs::is_directory(from, error)) {
        if (XchPathExists(to)) return false;
        fs::copy(from, to, fs::copy_options::recursive, error);
        if (error) {
            fs::remove_all(to, error);
            return false;
        }
        fs::remove_all(from, error);
        return true;
    }
    if (!XchCopyFileWhole(from, to)) return false;
    fs::remove(from, error);
    return true;
}

}  // namespace tl
