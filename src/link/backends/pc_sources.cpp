#include "link/backends/pc_sources.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "exchange/xch_messages.h"
#include "exchange/xch_paths.h"
#include "link/backends/virtual_handheld_client.h"
#include "link/operations/link_records.h"
#include "platform/file_replace.h"
#include "platform/szdd.h"

namespace tl {

namespace {

namespace fs = std::filesystem;

// A name that stays one element of a path in its folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:*?\"<>|") == std::string::npos && name.find('\0') == std::string::npos;
}

bool IsListedFile(const std::string& name) {
    for (const char* pattern : {"*.vtl", "*.xtl", "*.tla", "*.lng"})
        if (fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

bool HasWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool ReadWhole(const std::string& path, XchBytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Across file systems: a copy under the new name, then the old one goes.
bool MoveAcross(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    fs::remove_all(from, ec);
    return !ec;
}

}  // namespace

int XchRenamePcPath(const std::string& path, const std::string& newName) {
    if (!IsPlainName(newName)) return 0;
    const std::string to = XchJoinPath(XchParentPath(path), newName);
    int error = RenameNoReplace(path, to).code;
    if (error == EXDEV) error = MoveAcross(path, to) ? 0 : errno;
    if (error == 0) return 1;
    if (error == EEXIST || error == ENOTEMPTY)
        XchShowError("Invalid Name", "File already exists", 0);
    return 0;
}

// ---- A PC folder ----

std::string CPcFolderSource::DefaultFolderName() {
    const std::string base = "New Folder";
    if (folder_.empty()) return base;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(XchJoinPath(folder_, base), ec))) return base;
    for (int n = 1;; ++n) {
        const std::string name = base + " " + std::to_string(n);
        if (!fs::exists(fs::symlink_status(XchJoinPath(folder_, name), ec))) return name;
    }
}

int CPcFolderSource::IsValidFolderName(const std::string& name) {
    return IsPlainName(name) ? 1 : 0;
}

void CPcFolderSource::Enumerate(CExchangeRequest& request) {
    if (!request.item) return;
    const std::string folder = LnkItemPath(request.item);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    // Each entry is looked up by name in the open folder, at most once: its
    // kind, else the size and mode of a listed file. A file is read-only when
    // it or its folder has no write bit; the folder is asked once.
    const int fd = ::dirfd(dir.get());
    int folderWritable = -1;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        bool known = false;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            known = ::fstatat(fd, e->d_name, &st, 0) == 0;
            isFolder = known && S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            request.item->AddEntry(LnkEntry(name, 0, "d", 0));
            continue;
        }
        if (!IsListedFile(name)) continue;
        if (!known) known = ::fstatat(fd, e->d_name, &st, 0) == 0;
        std::uint32_t size = 0;
        bool readOnly = false;
        if (known) {
            if (S_ISREG(st.st_mode)) size = static_cast<std::uint32_t>(st.st_size);
            if (folderWritable < 0) {
                struct stat self {};
                folderWritable = ::fstat(fd, &self) != 0 || HasWriteBit(self.st_mode);
            }
            readOnly = !HasWriteBit(st.st_mode) || !folderWritable;
        }
        request.item->AddEntry(LnkEntry(name, size, "b", readOnly ? 'L' : 'U'));
    }
}

int CPcFolderSource::Write(CExchangeRequest& request, const XchBytes&, const XchBytes& data,
                           const std::string& name) {
    if (!IsPlainName(name)) return 0;
    const std::string path = XchJoinPath(LnkItemPath(request.item), name);
    const std::span<const std::uint8_t> bytes(data.data(), data.size());
    return AtomicReplaceFile(path, bytes).Failed() ? 0 : 1;
}

int CPcFolderSource::Rename(CExchangeItemRef item, const std::string& newName) {
    return item ? XchRenamePcPath(item->GetPath(), newName) : 0;
}

int CPcFolderSource::CreateFolder(CExchangeRequest& request, const std::string& name) {
    if (!IsPlainName(name)) return 0;
    return ::mkdir(XchJoinPath(LnkItemPath(request.item), name).c_str(), 0777) == 0 ? 1 : 0;
}

int CPcFolderSource::DeleteFolder(CExchangeRequest& request) {
    const std::string path = LnkItemPath(request.item);
    if (::rmdir(path.c_str()) == 0) return 1;
    if (errno == ENOTEMPTY || errno == EEXIST)
        XchShowHostMessage(XchFormat("Folder \"%s\" is not empty (some files may not be shown in the Exchange window)",
                                     {XchLastComponent(path)}),
                           XchMessageIcon::kWarning);
    return 0;
}

int CPcFolderSource::DeleteItem(CExchangeRequest& request) {
    return ::unlink(LnkItemPath(request.item).c_str()) == 0 ? 1 : 0;
}

// ---- Single files ----

int CSingleFileSource::Rename(CExchangeItemRef item, const std::string& newName) {
    CExchangeStore* holder = item ? item->HoldingStore() : nullptr;
    return holder && holder != this ? holder->Rename(item, newName) : 0;
}

const CExportedData& CXtlFileSource::Record() {
    if (!read_) {
        read_ = true;
        record_.Read(path_);
    }
    return record_;
}

void CXtlFileSource::Enumerate(CExchangeRequest& request) {
    if (!request.item) return;
    const CExportedData& record = Record();
    request.item->AddEntry(LnkEntry(record.VariableName(), record.DataSize(), record.TypeName(), 0));
}

int CXtlFileSource::ReadHeader(CExchangeRequest&, XchBytes& header, int) {
    Record().GetHeader(header);
    return header.empty() ? 0 : 1;
}

int CXtlFileSource::ReadData(CExchangeRequest&, XchBytes& data) {
    Record().GetData(data);
    return data.empty() ? 0 : 1;
}


int CXtlFileSource::DeleteItem(CExchangeRequest& request) {
    return ::unlink(LnkItemPath(request.item).c_str()) == 0 ? 1 : 0;
}

// ---- An add-in file ----

CAddInFileSource::CAddInFileSource(const std::string& path, Variant variant)
    : variant_(variant), path_(path), fileName_(XchLastComponent(path)) {}

const XchBytes& CAddInFileSource::Bytes() {
    if (read_) return bytes_;
    read_ = true;
    XchBytes raw;
    if (!ReadWhole(path_, raw)) return bytes_;
    if (variant_ == Variant::kLanguage) {
        bytes_ = std::move(raw);
    } else if (!SzddExpand(raw.data(), raw.size(), bytes_)) {
        bytes_.clear();  // a damaged packed file offers nothing
    }
    return bytes_;
}

void CAddInFileSource::Enumerate(CExchangeRequest& request) {
    if (request.item)
        request.item->AddEntry(LnkEntry(fileName_, static_cast<std::uint32_t>(Bytes().size()), "p", 0));
}

int CAddInFileSource::ReadHeader(CExchangeRequest&, XchBytes& header, int) {
    if (Bytes().empty()) return 0;
    LnkFlashHeader h;
    h.size = static_cast<std::uint32_t>(bytes_.size());
    h.kind = variant_ == Variant::kApplication ? 'p' : 'b';
    h.access = 'N';
    h.fileOrFolder = 'F';
    h.path = "user_bin\\" + fileName_;
    header = LnkMakeFlashHeader(h);
    return header.empty() ? 0 : 1;
}

int CAddInFileSource::ReadData(CExchangeRequest&, XchBytes& data) {
    if (Bytes().empty()) return 0;
    data = bytes_;
    return 1;
}


}  // namespace tl
