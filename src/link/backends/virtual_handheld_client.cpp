#include "link/backends/virtual_handheld_client.h"

#include <fnmatch.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/host_flash.h"
#include "base/mcs_vars.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "documents/mcs_image.h"
#include "documents/variable_copy.h"
#include "link/operations/link_records.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

namespace fs = std::filesystem;

const char kFolderRefused[] = "Invalid folder name or folder limit reached";

bool Matches(const std::string& path, const char* pattern) {
    return fnmatch(pattern, path.c_str(), FNM_CASEFOLD) == 0;
}

void ShowError(const std::string& pattern, const std::string& name) {
    XchShowError("Error", XchFormat(pattern.c_str(), {name}), 0);
}

// A flash file's bytes, read whole.
bool ReadFlashFile(CFlashStore& store, const std::string& path, XchBytes& out) {
    const std::int32_t handle = store.Open(path.c_str(), kFlashOpenRead);
    if (handle < 0) return false;
    const std::int32_t size = store.HandleSize(handle);
    XchBytes bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::int32_t read = bytes.empty() ? 0 : store.Read(handle, bytes.data(), size);
    store.Close(handle);
    if (size < 0 || read != size) return false;
    out = std::move(bytes);
    return true;
}

// A variable's type, size and flags, found once.
struct FoundVar {
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    std::uint8_t flags = 0;
};

bool FindVar(const std::string& folder, const std::string& name, FoundVar& found) {
    McsAddr record = 0, data = 0;
    if (McsFindVar(folder.c_str(), name.c_str(), &found.type, &record, &data, &found.size) != 0) return false;
    found.flags = McsReadVarRecord(record).flags;
    return true;
}

// Clears a variable's protected and in-use bits while it is read, and puts
// them back.
class ReadableFlags {
public:
    ReadableFlags(const std::string& folder, const std::string& name, std::uint8_t flags)
        : folder_(folder), name_(name), flags_(flags) {
        // Most variables have neither bit: nothing to change then.
        saved_ = (flags_ & (kMcsFlagProtected | kMcsFlagInUse)) != 0;
        if (saved_)
            McsSetVarFlags(folder_.c_str(), name_.c_str(),
                           static_cast<std::uint8_t>(flags_ & ~(kMcsFlagProtected | kMcsFlagInUse)));
    }
    ~ReadableFlags() {
        if (saved_) McsSetVarFlags(folder_.c_str(), name_.c_str(), flags_);
    }
    ReadableFlags(const ReadableFlags&) = delete;
    ReadableFlags& operator=(const ReadableFlags&) = delete;

private:
    const std::string& folder_;
    const std::string& name_;
    std::uint8_t flags_;
    bool saved_;
};

const char* DeleteFolderText(int code) {
    switch (code) {
        case 69:
            return "Folder %s is not empty";
        case 70:
            return "Folder %s is a system folder";
        case 71:
            return "Folder %s is locked";
        case 72:
            return "Folder %s is the current folder";
        case 73:
            return "Folder %s is in use";
        case 79:
            return "Folder %s is reserved by the system";
        default:
            return "Folder %s could not be deleted";
    }
}

const char* DeleteVariableText(int code) {
    switch (code) {
        case 50:
            return "Variable %s is locked";
        case 52:
            return "Variable %s is in use";
        case 53:
            return "Variable %s is protected";
        case 63:
            return "Variable %s is system reserved";
        default:
            return "Variable %s could not be deleted";
    }
}

bool HasWriteBit(fs::perms p) {
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

}  // namespace

bool XchFileIsReadOnly(const std::string& path) {
    std::error_code ec;
    const fs::file_status file = fs::status(path, ec);
    if (ec || !fs::exists(file)) return false;
    if (!HasWriteBit(file.permissions())) return true;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const fs::file_status dir = fs::status(folder, ec);
    return !ec && !HasWriteBit(dir.permissions());
}

CFlashStore& CHostStoreProvider::GetStore() {
    return HostGetFlashStore();
}

CFileStoreProvider::~CFileStoreProvider() {
    if (!store_) return;
    store_->ActivateImage();
    store_->Clear();
    store_.reset();
    HostGetFlashStore().ActivateImage();
}

CFlashStore& CFileStoreProvider::GetStore() {
    if (!store_) {
        store_ = std::make_unique<CFlashStore>();
        store_->Reset();
        if (Matches(path_, "*.mcs"))
            HostImportMcsImage(path_.c_str());
        else
            store_->Load(path_.c_str());
    }
    return *store_;
}

CVirtualHandheldClient::CVirtualHandheldClient()
    : path_(XchLastDocumentPath()), provider_(std::make_unique<CHostStoreProvider>()) {}

CVirtualHandheldClient::CVirtualHandheldClient(const std::string& path)
    : ownStore_(true), path_(path), provider_(std::make_unique<CFileStoreProvider>(path)) {
    oldImage_ = Matches(path, "*.fls") || Matches(path, "*.mcs");
    readOnlyKnown_ = oldImage_;
}

int CVirtualHandheldClient::IsReadOnly() {
    if (!readOnlyKnown_) {
        readOnly_ = XchFileIsReadOnly(path_);
        readOnlyKnown_ = true;
    }
    return readOnly_ ? 1 : 0;
}

CVirtualHandheldClient::~CVirtualHandheldClient() = default;

CFlashStore& CVirtualHandheldClient::Store() {
    CFlashStore& store = provider_->GetStore();
    store.ActivateImage();
    return store;
}

void CVirtualHandheldClient::SetDocumentPath(const std::string& path) {
    IsReadOnly();  // the state of the file it was made for, until the next commit
    provider_->SetPath(path);
    path_ = path;
}

void CVirtualHandheldClient::Reload() {
    CFlashStore& store = Store();
    store.Clear();
    store.Reset();
    store.Load(path_.c_str());
}

int CVirtualHandheldClient::Commit() {
    CFlashStore& store = Store();
    if (!oldImage_ && store.IsChanged()) {
        if (IsReadOnly()) {
            Reload();
        } else {
            if (systemChanged_) {
                OsWriteCurrentVersion();
                OsCheckOsVersion();
                systemChanged_ = false;
            }
            if (!store.Save(path_.c_str())) {
                ShowError("Unable to save changes to %s", path_);
                return 0;
            }
        }
    }
    std::error_code ec;
    if (!fs::exists(path_, ec)) return 0;
    readOnly_ = XchFileIsReadOnly(path_);
    readOnlyKnown_ = true;
    return 1;
}

void CVirtualHandheldClient::MarkModified() {
    if (ownStore_) Commit();
}

// ---- Main memory ----

void CVirtualHandheldClient::Enumerate(CExchangeRequest& request) {
    if (!request.item || listing_) return;
    const int kind = request.item->GetKind();
    if (kind != kXchKindImageFile && kind != kXchKindStorageArea && kind != kXchKindHandheldFolder) return;
    Store();
    listing_ = true;
    if (kind == kXchKindHandheldFolder)
        ListVariables(*request.item.Get(), request.item->GetName());
    else
        ListFolders(*request.item.Get());
    listing_ = false;
}

void CVirtualHandheldClient::ListFolders(CExchangeItem& item) {
    for (int i = 1; i <= kMcsFolderCount; ++i) {
        McsAddr at = 0;
        if (McsFolderByIndex(i, &at) != 0) continue;
        const McsFolderEntry e = McsReadFolderEntry(at);
        if (e.name[0] == 0) continue;
        const std::string name = LnkFieldName(reinterpret_cast<const std::uint8_t*>(e.name), kMcsNameBytes);
        std::string shown(name.c_str());  // a shorter name ends at its zero byte
        item.AddEntry(LnkEntry(shown, e.count, "Folder", (e.flags & kMcsFlagLocked) ? 'L' : 'U'));
    }
}

void CVirtualHandheldClient::ListVariables(CExchangeItem& item, const std::string& folder) {
    McsAddr at = 0;
    int index = 0;
    if (McsFindFolder(folder.c_str(), &at, &index) != 0) return;
    const McsFolderEntry e = McsReadFolderEntry(at);
    for (std::uint32_t i = 0; i < e.count; ++i) {
        const McsVarRecord r = McsReadVarRecord(e.region + i * kMcsRecordBytes);
        if (r.name[0] == 0) continue;
        const std::string name(r.name, strnlen(r.name, kMcsNameBytes));
        item.AddEntry(LnkEntry(name, r.size, XchVariableTypeName(r.type), (r.flags & kMcsFlagLocked) ? 'L' : 'U'));
    }
}

int CVirtualHandheldClient::ReadHeader(CExchangeRequest& request, XchBytes& header, int) {
    const std::string folder = LnkParentName(request.item);
    const std::string name = LnkItemName(request.item);
    if (LnkIsSummary(folder, name)) return 1;
    Store();
    FoundVar v;
    if (!FindVar(folder, name, v)) return 0;
    header = LnkMakeVarHeader({folder, name, v.size, v.type, static_cast<std::uint8_t>((v.flags & kMcsFlagLocked) ? 'L' : 'U')});
    return 1;
}

int CVirtualHandheldClient::ReadData(CExchangeRequest& request, XchBytes& out) {
    const std::string folder = LnkParentName(request.item);
    const std::string name = LnkItemName(request.item);
    Store();
    FoundVar v;
    if (!FindVar(folder, name, v)) return 0;
    ReadableFlags readable(folder, name, v.flags);
    XchBytes bytes(v.size);
    if (v.size != 0 && McsReadBytes(folder.c_str(), name.c_str(), 0, v.size, bytes.data()) != 0) return 0;
    out = std::move(bytes);
    return 1;
}

int CVirtualHandheldClient::CheckIncoming(CExchangeRequest& request, const XchBytes& header,
                                          const std::string& name, std::uint8_t& answer, int) {
    const std::string folder = LnkItemName(request.item);
    if (LnkIsSummary(folder, name)) {
        answer = kXchAnswerAbsent;
        return 1;
    }
    LnkVarHeader h;
    if (!LnkParseVarHeader(header, h)) {
        answer = kXchAnswerFailed;
        return 0;
    }
    Store();
    McsAddr at = 0;
    int index = 0;
    if (const int r = McsFindFolder(folder.c_str(), &at, &index)) {
        answer = r == kMcsErrNoFolder ? kXchAnswerNoFolder : kXchAnswerFailed;
        return 0;
    }
    if (McsGetDataArea(nullptr) < static_cast<std::uint64_t>(h.size) + kMcsRecordBytes) {
        answer = kXchAnswerExists;
        return 0;
    }
    std::uint8_t flags = 0;
    if (McsGetVarFlags(folder.c_str(), name.c_str(), &flags) == 0) {
        answer = (flags & kMcsFlagLocked)      ? kXchAnswerLocked
                 : (flags & kMcsFlagProtected) ? kXchAnswerProtected
                 : (flags & kMcsFlagInUse)     ? kXchAnswerInUse
                                               : kXchAnswerExists;
        return 1;
    }
    if (McsReadFolderEntry(at).count == 0xFFFF) {
        answer = kXchAnswerFolderFull;
        return 0;
    }
    answer = kXchAnswerAbsent;
    return 1;
}

int CVirtualHandheldClient::Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                                  const std::string& name) {
    const std::string folder = LnkItemName(request.item);
    if (LnkIsSummary(folder, name)) return 1;
    LnkVarHeader h;
    // Data of another length than its header says is refused as a whole.
    if (!LnkParseVarHeader(header, h) || data.size() != h.size) return 0;
    Store();
    // The old variable comes back when the new one cannot be stored.
    HostVariableCopy old;
    old.Take(folder.c_str(), name.c_str());
    McsDeleteVar(folder.c_str(), name.c_str());
    if (McsStoreVar(folder.c_str(), name.c_str(), h.type, h.size, data.data()) != 0) {
        old.PutBack(folder.c_str(), name.c_str());
        return 0;
    }
    // The OS version is refreshed on commit after any store into "system".
    if (folder == "system") systemChanged_ = true;
    if (h.lock == 'L') McsLockVar(folder.c_str(), name.c_str());
    return 1;
}

int CVirtualHandheldClient::Rename(CExchangeItemRef item, const std::string& newName) {
    if (!item) return 0;
    Store();
    const int kind = item->GetKind();
    const std::string old = item->GetName();
    if (kind == kXchKindHandheldFolder) return McsRenameFolder(old.c_str(), newName.c_str()) == 0 ? 1 : 0;
    if (kind == kXchKindFile)
        return McsRenameVar(LnkParentName(item).c_str(), old.c_str(), newName.c_str()) == 0 ? 1 : 0;
    return 0;
}

int CVirtualHandheldClient::MoveItem(CExchangeRequest& request, CExchangeItemRef destination) {
    CJobScope job(request.job);
    Store();
    const std::string name = LnkItemName(request.item);
    if (McsMoveVar(LnkParentName(request.item).c_str(), name.c_str(), LnkItemName(destination).c_str(), name.c_str()) != 0)
        return 0;
    job.Succeed();
    return 1;
}

int CVirtualHandheldClient::CreateFolder(CExchangeRequest& request, const std::string& name) {
    CJobScope job(request.job);
    Store();
    int index = 0;
    const int r = McsCreateFolder(name.c_str(), &index);
    if (r == kMcsOk || r == kMcsErrFolderExists) {
        job.Succeed();
        return 1;
    }
    if (r == kMcsErrNoFolderSlot) XchShowError("Error", kFolderRefused, 0);
    return 0;
}

int CVirtualHandheldClient::DeleteFolder(CExchangeRequest& request) {
    Store();
    const std::string name = LnkItemName(request.item);
    const int r = McsDeleteFolder(name.c_str());
    if (r == 0) return 1;
    ShowError(DeleteFolderText(r), name);
    return 0;
}

int CVirtualHandheldClient::DeleteItem(CExchangeRequest& request) {
    Store();
    // Protected and in-use variables stay: their bits are not cleared first.
    const std::string name = LnkItemName(request.item);
    const int r = McsDeleteVar(LnkParentName(request.item).c_str(), name.c_str());
    if (r == 0) return 1;
    ShowError(DeleteVariableText(r), name);
    return 0;
}

// ---- Flash ----

void CVirtualHandheldClient::ListFlashFolder(CExchangeRequest& request) {
    if (!request.item) return;
    CFlashStore& store = Store();
    const bool top = request.item->GetKind() != kXchKindHandheldFolder;
    const std::string pattern = top ? "*" : request.item->GetPath() + "\\*";
    std::int32_t search = 0;
    char name[kFlashFindNameBytes] = {};
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    for (std::int32_t r = store.FindFirst(pattern.c_str(), &search, name, &size, &type, &attributes); r == kFlashOk;
         r = store.FindNext(search, name, &size, &type, &attributes)) {
        request.item->AddEntry(LnkEntry(name, size, type == kFlashTypeFoundFolder ? "D" : "b",
                                        (attributes & kFlashAttrReadOnly) ? 'L' : 'U'));
    }
    store.FindClose(search);
}

int CVirtualHandheldClient::GetFlashHeader(CExchangeRequest& request, XchBytes& header, int) {
    CFlashStore& store = Store();
    const std::string path = LnkItemPath(request.item);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    if (store.GetInfo(path.c_str(), &size, &type, &attributes) != kFlashOk) return 0;
    LnkFlashHeader h;
    h.size = size;
    h.kind = 'b';
    h.access = (attributes & kFlashAttrReadOnly) ? 'R' : 'N';
    h.fileOrFolder = 'F';
    h.path = path;
    header = LnkMakeFlashHeader(h);
    return header.empty() ? 0 : 1;
}

int CVirtualHandheldClient::GetFlashData(CExchangeRequest& request, XchBytes& data) {
    return ReadFlashFile(Store(), LnkItemPath(request.item), data) ? 1 : 0;
}

int CVirtualHandheldClient::CheckStoreFlash(CExchangeRequest& request, const XchBytes& header,
                                            const std::string& name, std::uint8_t& answer, int) {
    answer = kXchAnswerFailed;
    if (header.size() < kLnkFlashHeaderFixed) return 0;
    const std::uint32_t size = static_cast<std::uint32_t>(header[0]) << 24 | header[1] << 16 | header[2] << 8 | header[3];
    CFlashStore& store = Store();
    if (store.FreeSpace() < size) {
        answer = kXchAnswerExists;
        return 0;
    }
    const std::string path = LnkItemPath(request.item) + "\\" + name;
    std::uint16_t attributes = 0;
    if (store.GetInfo(path.c_str(), nullptr, nullptr, &attributes) == kFlashOk) {
        answer = (attributes & kFlashAttrReadOnly) ? kXchAnswerLocked : kXchAnswerExists;
        return 1;
    }
    if (store.EntryCount() >= kFlashEntryLimit) {
        answer = kXchAnswerFolderFull;
        return 0;
    }
    answer = kXchAnswerAbsent;
    return 1;
}

int CVirtualHandheldClient::StoreFlash(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                                       const std::string& name) {
    if (header.size() < kLnkFlashHeaderFixed) return 0;
    const std::uint32_t announced = std::uint32_t{header[0]} << 24 | std::uint32_t{header[1]} << 16 |
                                    std::uint32_t{header[2]} << 8 | header[3];
    if (announced != data.size()) return 0;
    CFlashStore& store = Store();
    const std::string path = LnkItemPath(request.item) + "\\" + name;
    // Opening for writing empties the file: the old one is kept to put back
    // when the new one cannot be written whole.
    std::uint32_t oldSize = 0;
    int oldType = 0;
    std::uint16_t oldAttributes = kFlashAttrNormal;
    const bool had = store.GetInfo(path.c_str(), &oldSize, &oldType, &oldAttributes) == kFlashOk;
    XchBytes old;
    if (had && oldType == kFlashTypeFile && !ReadFlashFile(store, path, old)) return 0;
    const std::int32_t created = store.CreateFile(path.c_str());
    if (created != kFlashOk && created != kFlashErrExists) return 0;
    const auto n = static_cast<std::int32_t>(data.size());
    const std::int32_t handle = store.Open(path.c_str(), kFlashOpenWrite);
    const std::int32_t written = handle < 0 ? -1 : data.empty() ? 0 : store.Write(handle, data.data(), n);
    if (handle >= 0) store.Close(handle);
    if (written != n) {
        if (!had) {
            store.Delete(path.c_str());
        } else if (handle >= 0) {
            const std::int32_t again = store.Open(path.c_str(), kFlashOpenWrite);
            if (again >= 0) {
                if (!old.empty()) store.Write(again, old.data(), static_cast<std::int32_t>(old.size()));
                store.Close(again);
            }
            store.SetAttributes(path.c_str(), oldAttributes);
        }
        return 0;
    }
    if (header[5] == 'R') store.SetAttributes(path.c_str(), kFlashAttrReadOnly);
    return 1;
}

int CVirtualHandheldClient::RenameFlashItem(CExchangeItemRef item, const std::string& newName) {
    if (!item) return 0;
    CFlashStore& store = Store();
    const bool folder = item->GetKind() == kXchKindHandheldFolder;
    const std::string to = folder ? newName : LnkItemPath(item->GetParent()) + "\\" + newName;
    const std::string from = folder ? item->GetName() : item->GetPath();
    return store.Rename(from.c_str(), to.c_str()) == kFlashOk ? 1 : 0;
}

int CVirtualHandheldClient::MoveFlashFile(CExchangeRequest& request, CExchangeItemRef destination) {
    CJobScope job(request.job);
    CFlashStore& store = Store();
    const std::string to = LnkItemPath(destination) + "\\" + LnkItemName(request.item);
    if (store.Rename(LnkItemPath(request.item).c_str(), to.c_str()) != kFlashOk) return 0;
    job.Succeed();
    return 1;
}

int CVirtualHandheldClient::CreateFlashFolder(CExchangeRequest& request, const std::string& name) {
    CJobScope job(request.job);
    const std::int32_t r = Store().CreateFolder(name.c_str());
    if (r == kFlashOk || r == kFlashErrExists) {
        job.Succeed();
        return 1;
    }
    XchShowError("Error", kFolderRefused, 0);
    return 0;
}

int CVirtualHandheldClient::DeleteFlashFolder(CExchangeRequest& request) {
    return Store().Delete(LnkItemName(request.item).c_str()) == kFlashOk ? 1 : 0;
}

int CVirtualHandheldClient::DeleteFlashFile(CExchangeRequest& request) {
    return Store().Delete(LnkItemPath(request.item).c_str()) == kFlashOk ? 1 : 0;
}

}  // namespace tl
