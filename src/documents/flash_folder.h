// The folders and files of the desktop flash store and their records in a
// .vtl or .fls file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

class CHexRecordFile;

inline constexpr std::uint8_t kFlashRecordFolder = 1;
inline constexpr std::uint8_t kFlashRecordFile = 2;
// Files the handheld creates are of this type.
inline constexpr std::uint8_t kFlashFileTypeHandheld = 1;
inline constexpr std::uint8_t kFlashAttrByteReadOnly = 0x01;

// Inserts item before the first of items whose name is greater byte by byte,
// unless one has its name already (then item stays with the caller). A loaded
// list keeps the order of its file, so the whole list is searched.
template <typename T>
bool FlashInsertByName(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T>& item) {
    auto at = items.end();
    for (auto it = items.begin(); it != items.end(); ++it) {
        const int d = (*it)->name.compare(item->name);
        if (d == 0) return false;
        if (d > 0 && at == items.end()) at = it;
    }
    items.insert(at, std::move(item));
    return true;
}

class CFlashFile {
public:
    std::string name;
    std::uint8_t type = kFlashFileTypeHandheld;
    std::uint8_t attributes = 0;
    std::vector<std::uint8_t> data;  // its size is the file's size
    bool open = false;

    std::uint32_t Size() const { return static_cast<std::uint32_t>(data.size()); }
    bool ReadOnly() const { return attributes & kFlashAttrByteReadOnly; }

    // The record, tag included.
    void Write(CHexRecordFile& file) const;
    // The record after its tag. A size beyond room, or beyond what the file
    // still holds, fails before anything is allocated.
    bool Read(CHexRecordFile& file, std::uint32_t room);
};

class CFlashFolder {
public:
    std::string name;
    std::vector<std::unique_ptr<CFlashFile>> files;

    // The record and its files' records.
    void Write(CHexRecordFile& file) const;
    // The record after its tag (its files follow as records of their own).
    bool Read(CHexRecordFile& file);

    CFlashFile* FindFile(const std::string& fileName) const;
    // In name order; false (and nothing inserted) when the name exists.
    bool InsertFile(std::unique_ptr<CFlashFile>& f) { return FlashInsertByName(files, f); }
    // Takes the file out; null when it is not there.
    std::unique_ptr<CFlashFile> RemoveFile(const CFlashFile* f);
    std::uint64_t Bytes() const;
};

}  // namespace tl
