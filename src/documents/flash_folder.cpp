#include "documents/flash_folder.h"

#include "documents/flash_paths.h"
#include "documents/hex_record_file.h"

namespace tl {

namespace {

void WriteName(CHexRecordFile& file, const std::string& name) {
    file.WriteWord(static_cast<std::uint32_t>(name.size()));
    file.WriteRaw(name.data(), name.size());
}

bool ReadName(CHexRecordFile& file, std::string& name) {
    std::uint16_t length = 0;
    if (!file.ReadWord(&length)) return false;
    if (length == 0 || length > kFlashNameMaxBytes) {
        file.Fail();
        return false;
    }
    name.resize(length);
    return file.ReadRaw(name.data(), length);
}

}  // namespace

void CFlashFile::Write(CHexRecordFile& file) const {
    file.WriteByte(kFlashRecordFile);
    WriteName(file, name);
    file.WriteByte(type);
    file.WriteByte(attributes);
    file.WriteLong(Size());
    if (!data.empty()) file.WriteRaw(data.data(), data.size());
}

bool CFlashFile::Read(CHexRecordFile& file, std::uint32_t room) {
    std::uint32_t size = 0;
    if (!ReadName(file, name) || !file.ReadByte(&type) || !file.ReadByte(&attributes) ||
        !file.ReadLong(&size))
        return false;
    if (size > room || size > file.BytesLeft()) {
        file.Fail();
        return false;
    }
    data.resize(size);
    return size == 0 || file.ReadRaw(data.data(), size);
}

void CFlashFolder::Write(CHexRecordFile& file) const {
    file.WriteByte(kFlashRecordFolder);
    WriteName(file, name);
    file.WriteWord(static_cast<std::uint32_t>(files.size()));
    for (const auto& f : files) f->Write(file);
}

bool CFlashFolder::Read(CHexRecordFile& file) {
    std::uint16_t count = 0;  // only a hint for reserving room, which the limits make needless
    return ReadName(file, name) && file.ReadWord(&count);
}

CFlashFile* CFlashFolder::FindFile(const std::string& fileName) const {
    for (const auto& f : files)
        if (f->name == fileName) return f.get();
    return nullptr;
}

std::unique_ptr<CFlashFile> CFlashFolder::RemoveFile(const CFlashFile* f) {
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->get() != f) continue;
        std::unique_ptr<CFlashFile> out = std::move(*it);
        files.erase(it);
        return out;
    }
    return nullptr;
}

std::uint64_t CFlashFolder::Bytes() const {
    std::uint64_t n = 0;
    for (const auto& f : files) n += f->Size();
    return n;
}

}  // namespace tl
