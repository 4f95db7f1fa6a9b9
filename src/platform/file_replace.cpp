#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace tl {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileReplaceError Error(const char* step, int code) {
    return {code != 0 ? code : EIO, step};
}

// A fresh temporary beside the target: a hidden name with random letters,
// created exclusively so that it is never someone else's file. Created with
// 0644, which the kernel cuts by the file-creation mask.
int CreateTemporary(const std::string& path, std::string& temporary) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = path.substr(folder.size());
    std::random_device random;
    for (int attempt = 0; attempt < 64; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", unsigned(random()));
        temporary = folder + "." + base + suffix + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t done = ::write(fd, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// Flushes the folder so that a rename in it is on disk. A file system that
// cannot flush a folder (EINVAL) has nothing more to do.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

std::string FileReplaceError::Message() const {
    if (!Failed()) return {};
    return step + ": " + std::strerror(code);
}

FileReplaceError AtomicReplaceFile(const std::string& path, const FileContentWriter& write) {
    if (path.empty() || path.back() == '/') return Error("name the file", EINVAL);
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Error("look at the target", errno);

    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return Error("create the temporary", errno);
    // Every failure from here removes the temporary and leaves the target.
    const auto fail = [&](const char* step, int code, bool open) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        return Error(step, code);
    };
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) return fail("keep the mode", errno, true);

    int writeError = 0;
    const FileAppend append = [&](const void* data, std::size_t n) {
        if (writeError != 0) return false;
        if (n == 0 || WriteAll(fd, data, n)) return true;
        writeError = errno;
        return false;
    };
    if (!write(append)) return fail("write", writeError != 0 ? writeError : ECANCELED, true);
    if (writeError != 0) return fail("write", writeError, true);
    if (::fsync(fd) != 0) return fail("flush the file", errno, true);
    if (::close(fd) != 0) return fail("close the file", errno, false);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename", errno, false);
    if (const int error = SyncFolder(FolderOf(path)); error != 0)
        return Error("flush the folder", error);
    return {};
}

FileReplaceError AtomicReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return AtomicReplaceFile(
        path, [bytes](const FileAppend& append) { return append(bytes.data(), bytes.size()); });
}

FileReplaceError AtomicReplaceFile(const std::string& path, std::string_view bytes) {
    return AtomicReplaceFile(
        path, [bytes](const FileAppend& append) { return append(bytes.data(), bytes.size()); });
}

int RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : FolderOf(path);
    const std::string prefix = "." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    if (prefix.size() < 3) return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // prefix, 8 hex digits, ".tmp"
        if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        bool hex = true;
        for (std::size_t i = prefix.size(); i < prefix.size() + 8; ++i)
            hex = hex && std::isxdigit(static_cast<unsigned char>(name[i])) && !std::isupper(static_cast<unsigned char>(name[i]));
        if (!hex) continue;
        struct stat st {};
        const std::string full = folder + "/" + name;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

FileReplaceError RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return Error("rename", errno);
    // A file system without the flag: a hard link fails on an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) return Error("link", errno);
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return Error("unlink", error);
    }
    return {};
}

}  // namespace tl
