// The .vtl document and the old .fls flash image: the store's folders and
// files, the main-memory image zlib-compressed in the handheld's order, and a
// check byte.
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/mcs_swap.h"
#include "base/setup_flags.h"
#include "base/setup_state.h"
#include "documents/flash_store.h"
#include "documents/hex_record_file.h"
#include "documents/mcs_block_scope.h"
#include "documents/mcs_image.h"

namespace tl {

namespace {

constexpr std::uint8_t kTagImage = 3;
constexpr std::uint8_t kTagCheck = 4;
constexpr std::uint8_t kTagSpare1 = 5;
constexpr std::uint8_t kTagSpare2 = 6;
// The block plus a tenth: room for what zlib makes of any block.
constexpr std::uint32_t kCompressBufferBytes = kMcsBlockSize + kMcsBlockSize / 10;
// A loaded store can hold what the operations let it reach: one entry past
// the creation limit.
constexpr std::size_t kLoadEntryLimit = kFlashEntryLimit + 1;

}  // namespace

bool CFlashStore::SaveImage(CHexRecordFile& file) {
    file.WriteByte(kTagImage);
    file.WriteLong(image_->Base());
    file.WriteLong(kMcsBlockSize);
    // The image is converted in a copy, so the live block is never touched.
    McsStore copy(image_->Base());
    std::memcpy(copy.Bytes(), image_->Bytes(), kMcsBlockSize);
    {
        McsBlockScope scope(&copy);
        if (McsSwapStore(copy, kMcsSwapToHandheld) != 0) return false;
        HostSwapMcsHeader();
        HostSwapMcsFolderTable();
    }
    const std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[kCompressBufferBytes]);
    uLongf length = kCompressBufferBytes;
    if (compress(packed.get(), &length, copy.Bytes(), kMcsBlockSize) != Z_OK) return false;
    file.WriteLong(static_cast<std::uint32_t>(length));
    return file.WriteRaw(packed.get(), length);
}

int CFlashStore::Save(const char* path) {
    saveError_ = 0;
    // A file without an image would not load again.
    if (!image_) return 0;
    CHexRecordFile file;
    if (!file.Open(path, true)) {
        saveError_ = file.WriteError();
        return 0;
    }
    file.WriteWord(kVtlVersionDocument);
    file.WriteWord(static_cast<std::uint32_t>(folders_.size()));
    for (const auto& folder : folders_) folder->Write(file);
    if (!file.IsOk() || !SaveImage(file)) {
        file.Fail();
        return 0;
    }
    file.WriteByte(kTagCheck);
    file.WriteByte(HexRecordNegateSum(file));
    if (!file.Close()) {
        saveError_ = file.WriteError();
        return 0;
    }
    changed_ = false;
    TakeSnapshot();
    return 1;
}

// Uncompresses, relocates, converts and checks the image record into the
// store's image, which is the current block meanwhile.
bool CFlashStore::LoadImage(CHexRecordFile& file) {
    std::uint32_t old = 0, size = 0, length = 0;
    if (!file.ReadLong(&old) || !file.ReadLong(&size) || !file.ReadLong(&length)) return false;
    if (size != kMcsBlockSize || length == 0 || length > file.BytesLeft()) return false;
    std::vector<std::uint8_t> packed(length);
    if (!file.ReadRaw(packed.data(), length)) return false;
    uLongf produced = kMcsBlockSize;
    if (uncompress(image_->Bytes(), &produced, packed.data(), length) != Z_OK ||
        produced != kMcsBlockSize)
        return false;
    HostRelocateSwapMcsImage(old);
    if (McsSwapStore(*image_, kMcsSwapToSystem) != 0 || McsCheckStore(nullptr) != 0)
        return false;
    OsSetupGlobals().checkOsVersion();
    return true;
}

bool CFlashStore::LoadRecords(CHexRecordFile& file, std::uint16_t version) {
    const bool document = version == kVtlVersionDocument;
    CFlashFolder* current = nullptr;
    std::size_t entries = EntryCount();
    std::uint64_t used = UsedBytes();
    bool imageLoaded = false;
    for (;;) {
        if (file.AtEnd(true)) return !document;
        std::uint8_t tag = 0;
        if (!file.ReadByte(&tag)) return false;
        switch (tag) {
        case kFlashRecordFolder: {
            auto folder = std::make_unique<CFlashFolder>();
            if (!folder->Read(file)) return false;
            if (CFlashFolder* existing = FindFolder(folder->name)) {
                current = existing;
                break;
            }
            if (++entries > kLoadEntryLimit) return false;
            current = folder.get();
            folders_.push_back(std::move(folder));
            break;
        }
        case kFlashRecordFile: {
            if (!current) return false;
            auto f = std::make_unique<CFlashFile>();
            if (!f->Read(file, static_cast<std::uint32_t>(kFlashCapacity - used))) return false;
            if (current->FindFile(f->name)) break;
            if (++entries > kLoadEntryLimit) return false;
            used += f->Size();
            current->files.push_back(std::move(f));
            break;
        }
        case kTagImage:
            if (!document || !LoadImage(file)) return false;
            OsLoadSetupFlags();
            TakeSnapshot();
            imageLoaded = true;
            break;
        case kTagCheck: {
            if (!document) return false;
            const std::uint8_t expected = HexRecordNegateSum(file);
            std::uint8_t check = 0;
            // The check byte ends a document: nothing may follow it.
            return imageLoaded && file.ReadByte(&check) && check == expected && file.AtEnd(false);
        }
        case kTagSpare1:
        case kTagSpare2:
            if (!document) return false;
            break;
        default:
            return false;
        }
    }
}

int CFlashStore::Load(const char* path) {
    if (!image_) {
        image_ = std::make_unique<McsStore>();
        McsFormatStore(*image_);
    }
    // The image is current while it loads; afterwards the previous block is
    // current again, or the store's new one when the previous was its own.
    McsBlockScope scope(image_.get());
    const bool ownWasCurrent = scope.Previous() == image_.get();
    CHexRecordFile file;
    bool ok = file.Open(path, false);
    if (!folders_.empty()) {
        DeleteFolders();
        changed_ = true;
    }
    std::uint16_t version = 0, folderCount = 0;
    ok = ok && file.ReadWord(&version) &&
         (version == kVtlVersionFlash || version == kVtlVersionDocument) &&
         file.ReadWord(&folderCount) && LoadRecords(file, version);
    file.Close();
    if (ok) {
        changed_ = false;
    } else {
        DeleteFolders();
        image_.reset();
        Reset();
    }
    if (ownWasCurrent) {
        scope.RestoreTo(image_.get());
    } else if (scope.Previous()) {
        // The setup-flag cache follows the current block.
        McsSetStoreBlock(scope.Previous());
        OsLoadSetupFlags();
    }
    return ok ? 1 : 0;
}

}  // namespace tl
