// The store's life: reset, clear, the snapshot of the main memory and the
// listeners.
#include "documents/flash_store.h"

#include "base/setup_state.h"
#include "documents/mcs_block_scope.h"

namespace tl {

namespace {
constexpr char kMainFolder[] = "main.NFQ";
}  // namespace

CFlashStore::~CFlashStore() {
    if (image_ && McsGetStoreBlock() == image_.get()) McsSetStoreBlock(nullptr);
    if (&HostFlashCurrent() == this) HostFlashResetCurrent();
}

CFlashFolder* CFlashStore::FindFolder(const std::string& name) const {
    for (const auto& f : folders_)
        if (f->name == name) return f.get();
    return nullptr;
}

std::size_t CFlashStore::EntryCount() const {
    std::size_t n = folders_.size();
    for (const auto& f : folders_) n += f->files.size();
    return n;
}

std::uint64_t CFlashStore::UsedBytes() const {
    std::uint64_t n = 0;
    for (const auto& f : folders_) n += f->Bytes();
    return n;
}

void CFlashStore::NotifyChange(std::int32_t code, const char* path, const char* secondPath) {
    if (changeListener_) changeListener_(code, path ? path : "", secondPath ? secondPath : "");
}

void CFlashStore::DeleteFolders() {
    // Open handles and searches would point into what goes.
    handles_.clear();
    searches_.clear();
    folders_.clear();
}

void CFlashStore::Clear() {
    DeleteFolders();
    if (image_ && McsGetStoreBlock() == image_.get()) McsSetStoreBlock(nullptr);
    image_.reset();
    snapshot_.foldersInUse = 0;
}

void CFlashStore::ClearFolders() {
    changed_ = false;
    DeleteFolders();
}

// A fresh, current main memory with the application-data registry built.
void CFlashStore::NewImage() {
    auto block = std::make_unique<McsStore>();
    McsFormatStore(*block);
    McsSetStoreBlock(block.get());
    image_ = std::move(block);
    OsSetupState& os = OsSetupGlobals();
    os.registerAppData();
    os.rebuildAppData();
    TakeSnapshot();
}

void CFlashStore::Reset() {
    NewImage();
    auto main = std::make_unique<CFlashFolder>();
    main->name = kMainFolder;
    FlashInsertByName(folders_, main);
    changed_ = true;
}

void CFlashStore::ResetMemory() {
    if (image_ && McsGetStoreBlock() == image_.get()) McsSetStoreBlock(nullptr);
    image_.reset();
    NewImage();
}

void CFlashStore::ActivateImage() {
    McsSetStoreBlock(image_.get());
}

CFlashSnapshot CFlashStore::Measure() {
    CFlashSnapshot s;
    if (!image_) return s;
    McsBlockScope scope(image_.get());
    McsGetMemoryStatus(nullptr, &s.used, nullptr);
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        McsAddr entry = 0;
        if (McsFolderByIndex(i, &entry) == 0) {
            const McsFolderEntry e = McsReadFolderEntry(entry);
            if (e.name[0] || e.name[1] || e.name[2] || e.name[3]) ++s.foldersInUse;
        }
        std::uint16_t count = 0;
        std::uint32_t bytes = 0;
        if (McsCheckFolder(i, &count, &bytes) == 0) {
            s.counts[i - 1] = count;
            s.bytes[i - 1] = bytes;
        }
    }
    return s;
}

void CFlashStore::TakeSnapshot() {
    snapshot_ = Measure();
}

int CFlashStore::IsChanged() {
    if (changed_) return 1;
    if (!image_) return 0;
    return Measure() == snapshot_ ? 0 : 1;
}

}  // namespace tl
