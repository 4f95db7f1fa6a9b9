#include "exchange/items/xch_pc_items.h"

#include <fnmatch.h>

#include <filesystem>
#include <system_error>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_handheld_items.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_pc_copy.h"
#include "exchange/xch_names.h"
#include "exchange/xch_paths.h"
#include "documents/host_state.h"

namespace tl {

namespace {

namespace fs = std::filesystem;

constexpr int kImageMenu = 227;

bool Matches(const std::string& name, const char* pattern) {
    return fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0;
}

bool IsKnownFileOtherThanVtl(const std::string& name) {
    for (const char* pattern : {"*.xtl", "*.fls", "*.mcs", "*.tla", "*.lng"})
        if (Matches(name, pattern)) return true;
    return false;
}

bool IsLastDocument(const std::string& path, const std::string* lastDocument) {
    return lastDocument ? path == *lastDocument : XchIsLastDocument(path) != 0;
}

// The last component of a folder path, a trailing "/" aside.
std::string FolderDisplayName(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::string last = XchLastComponent(path);
    return last.empty() ? path : last;
}

}  // namespace

std::string XchChildPath(const CExchangeItemRef& parent, const std::string& name) {
    if (name.find('/') != std::string::npos || !parent) return name;
    return XchJoinPath(parent->GetPath(), name);
}

XchFolderProbe XchProbeFolder(const std::string& path) {
    XchFolderProbe probe;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return probe;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(typeError) || Matches(name, "*.vtl")) {
            probe.hasSubItems = true;
            break;
        }
        if (IsKnownFileOtherThanVtl(name)) probe.holdsKnownFiles = true;
    }
    return probe;
}

CExchangeItemRef XchPcFolderCreateChild(CExchangeItem& folder, const std::string& name,
                                        const std::string* lastDocument) {
    const std::string path = XchJoinPath(folder.GetPath(), name);
    CGlyphCache* glyphs = folder.Glyphs();
    if (Matches(name, "*.vtl")) {
        // The running document's file: the Active Document folder answers
        // with an alias of its item, so the document shows once.
        if (HostActiveDocumentFlag() && IsLastDocument(path, lastDocument)) {
            folder.Notify(kXchEventLastDocumentMet);
            return folder.FindChild(name);
        }
        CChildFactoryOf<CVirtualHandheldItem> factory;
        return folder.AddChild(name, glyphs, factory, 1, 1, 0);
    }
    if (Matches(name, "*.xtl")) {
        CChildFactoryOf<CXtlFileItem> factory;
        return folder.AddChild(name, glyphs, factory, 0, 1, 0);
    }
    if (Matches(name, "*.fls") || Matches(name, "*.mcs")) {
        CChildFactoryOf<CImageFileItem> factory;
        return folder.AddChild(name, glyphs, factory, 1, 1, 0);
    }
    if (Matches(name, "*.tla")) {
        CChildFactoryOf<CAddinAppFileItem> factory;
        return folder.AddChild(name, glyphs, factory, 0, 1, 0);
    }
    if (Matches(name, "*.lng")) {
        CChildFactoryOf<CAddinLanguageFileItem> factory;
        return folder.AddChild(name, glyphs, factory, 0, 1, 0);
    }
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return {};
    const XchFolderProbe probe = XchProbeFolder(path);
    CChildFactoryOf<CPcFolderItem> factory;
    CExchangeItemRef child = folder.AddChild(name, glyphs, factory, probe.hasSubItems ? 1 : 0, 1, 0);
    // Nothing below it to expand, but files for the list: read it at once.
    if (child && probe.holdsKnownFiles && !probe.hasSubItems) child->Populate();
    return child;
}

// ---- Folders ----

CPcFolderItem::CPcFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                             CGlyphCache* glyphs)
    : CMenuFolderBase(document, std::move(parent), std::move(name), glyphs) {
    SetDisplayName(GetName());
}

void CPcFolderItem::Populate() {
    if (Loaded()) {
        CMenuFolderBase::Populate();
        return;
    }
    // The setting is a file: one listing reads it once, not once per file.
    lastDocument_ = XchLastDocumentPath();
    listing_ = true;
    CMenuFolderBase::Populate();
    listing_ = false;
}

CExchangeItemRef CPcFolderItem::ClassifyChild(const std::string& name) {
    return XchPcFolderCreateChild(*this, name, listing_ ? &lastDocument_ : nullptr);
}

std::string CPcFolderItem::GetPath() {
    const CExchangeItemRef parent = GetParent();
    return parent ? XchJoinPath(parent->GetPath(), GetName()) : GetName();
}

std::string CPcFolderItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CExchangeItem::GetColumnText(column);
}

int CPcFolderItem::CopyInto(CProgressDialog* job, CExchangeItemRef source) {
    if (!source) return 0;
    switch (source->GetKind()) {
        case kXchKindRealHandheld:
        case kXchKindImageFile: return XchCreateVirtualHandheld(job, *this, std::move(source));
        case kXchKindVirtualHandheld:
        case kXchKindXtlFile:
        case kXchKindAddinAppFile:
        case kXchKindAddinLanguageFile: return XchCopyFileHere(job, *this, std::move(source));
        case kXchKindFile: return XchExportItem(job, *this, std::move(source));
        default: return source->CopyTo(job, CExchangeItemRef(this));
    }
}

int CPcFolderItem::MoveInto(CProgressDialog* job, CExchangeItemRef source) {
    if (!source) return 0;
    switch (source->GetKind()) {
        case kXchKindVirtualHandheld:
        case kXchKindXtlFile:
        case kXchKindAddinAppFile:
        case kXchKindAddinLanguageFile:
        case kXchKindPcFolder: return XchMoveFileHere(job, *this, std::move(source));
        default: return 0;
    }
}

int CPcFolderItem::CanAccept(CExchangeItemRef item) {
    return XchPcFolderAccepts(std::move(item));
}

CPcClientFolderItem::CPcClientFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                         CGlyphCache* glyphs)
    : CPcFolderItem(document, std::move(parent), std::move(name), glyphs), client_(XchMakePcFolderBackend()) {}

CPcClientFolderItem::~CPcClientFolderItem() = default;

CExchangeSession* CPcClientFolderItem::GetSession() {
    return client_.get();
}

CExchangeSession* CPcClientFolderItem::GetChildSession() {
    return client_.get();
}

CExchangeStore* CPcClientFolderItem::GetStore() {
    return client_.get();
}

CExchangeClient* CPcClientFolderItem::GetChildClient() {
    return client_.get();
}

CPcRootFolderItem::CPcRootFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                     CGlyphCache* glyphs)
    : CPcClientFolderItem(document, std::move(parent), std::move(name), glyphs) {
    SetDisplayName(FolderDisplayName(GetName()));
}

// ---- Files ----

CPcFileItem::CPcFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                         CGlyphCache* glyphs, XchBackendPtr client)
    : COwnSessionFileItem(document, std::move(parent), XchLastComponent(name), glyphs, std::move(client)) {
    SetDisplayName(XchRemovePathExtension(GetName()));
}

std::string CPcFileItem::GetPath() {
    const CExchangeItemRef parent = GetParent();
    return parent ? XchJoinPath(parent->GetPath(), GetName()) : GetName();
}

std::string CPcFileItem::GetColumnText(int column) {
    return column == 2 ? XchPcFileSizeText(GetPath()) : COwnSessionFileItem::GetColumnText(column);
}

int CPcFileItem::ReadHeader(CProgressDialog* job, std::vector<std::uint8_t>& header, int flag) {
    CExchangeClient* client = GetChildClient();
    if (!client) return 0;
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->ReadHeader(request, header, flag);
}

int CPcFileItem::ReadData(CProgressDialog* job, std::vector<std::uint8_t>& data) {
    CExchangeClient* client = GetChildClient();
    if (!client) return 0;
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->ReadData(request, data);
}

int CPcFileItem::LoadContextMenu(XchMenu& menu) {
    const CExchangeItemRef parent = GetParent();
    if (parent && parent->GetKind() == kXchKindAssistantFolder) return menu.Load(kXchAssistantFileMenu);
    return menu.Load(OwnMenu());
}

CXtlFileItem::CXtlFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                           CGlyphCache* glyphs)
    : CPcFileItem(document, parent, name, glyphs, XchMakeXtlFileBackend(XchChildPath(parent, name))) {}

std::string CXtlFileItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CPcFileItem::GetColumnText(column);
}

int CXtlFileItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    if (!destination) return 0;
    if (!content_) {
        CExchangeStore* store = GetStore();
        CGlyphCache* glyphs = Document() ? Document()->BasicGlyphs() : Glyphs();
        content_.Attach(new CHandheldFolderItem(Document(), CExchangeItemRef(this),
                                                store ? store->DefaultFolderName() : std::string(), glyphs));
    }
    const int kind = destination->GetKind();
    if (kind == kXchKindHandheldFolder) {
        // The content is imported into the folder, not the file.
        if (!content_->Loaded()) content_->Populate();
        const std::vector<CExchangeItemRef> items = content_->Children();
        for (const CExchangeItemRef& item : items)
            if (item->GetKind() == kXchKindFile && !destination->CopyInto(job, item)) return 0;
        return 1;
    }
    if (kind != kXchKindPcFolder && kind != kXchKindPcPathFolder) return content_->CopyTo(job, destination);
    return destination->CopyInto(job, CExchangeItemRef(this));
}

CAddinAppFileItem::CAddinAppFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                                     CGlyphCache* glyphs)
    : CPcFileItem(document, parent, name, glyphs, XchMakeAddinAppFileBackend(XchChildPath(parent, name))) {}

std::string CAddinAppFileItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CPcFileItem::GetColumnText(column);
}

int CAddinAppFileItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchCopyAddinAppFileTo(job, *this, std::move(destination));
}

CAddinLanguageFileItem::CAddinLanguageFileItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                               const std::string& name, CGlyphCache* glyphs)
    : CPcFileItem(document, parent, name, glyphs, XchMakeAddinLanguageFileBackend(XchChildPath(parent, name))) {}

std::string CAddinLanguageFileItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CPcFileItem::GetColumnText(column);
}

// ---- Containers and images ----

CContainerFileItem::CContainerFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                       CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session,
                                       std::unique_ptr<CMenuSet> menuSet)
    : COwnSessionFileItem(document, std::move(parent), std::move(name), glyphs, std::move(session)),
      menuSet_(std::move(menuSet)) {}

CContainerFileItem::~CContainerFileItem() = default;

std::string CContainerFileItem::GetItemSuffix() {
    CExchangeStore* store = GetStore();
    return store ? store->ItemSuffix() : std::string();
}

CStoreFileItem::CStoreFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                               CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session,
                               std::unique_ptr<CMenuSet> menuSet)
    : CContainerFileItem(document, std::move(parent), std::move(name), glyphs, std::move(session),
                         std::move(menuSet)) {}

CStoreFileItem::~CStoreFileItem() = default;

CImageFileItem::CImageFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                               CGlyphCache* glyphs)
    : CStoreFileItem(document, parent, XchLastComponent(name), glyphs,
                     XchMakeVirtualHandheldFileBackend(XchChildPath(parent, name)),
                     std::make_unique<CStoreMenuSet>(kImageMenu)),
      path_(XchChildPath(parent, name)) {
    SetDisplayName(XchRemovePathExtension(GetName()));
    // An .fls file is a flash image, anything else a main-memory image.
    if (CExchangeSession* session = GetChildSession())
        SetStore(Matches(GetName(), "*.fls") ? session->FlashStore() : session->MainMemoryStore());
}

CExchangeItemRef CImageFileItem::CreateChild(const std::string& name) {
    return XchCreateStoreFolder(*this, name);
}

std::string CImageFileItem::GetDisplayName() {
    return IsReadOnly() ? MarkedDisplayName() : DisplayName();
}

std::string CImageFileItem::GetColumnText(int column) {
    if (column == 1) return GetName();
    if (column == 2) return "Image";
    return CExchangeItem::GetColumnText(column);
}

int CImageFileItem::GetImage() {
    CExchangeStore* store = GetStore();
    if (store) return store->ImageIndex();
    return Matches(GetName(), "*.fls") ? 4 : 5;
}

int CImageFileItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchCopyContentsTo(job, *this, std::move(destination));
}

int CImageFileItem::LoadContextMenu(XchMenu& menu) {
    CMenuSet* menuSet = GetMenuSet();
    return menu.Load(menuSet ? menuSet->OwnMenu() : 0);
}

int CImageFileItem::CanAccept(CExchangeItemRef item) {
    return XchImageAccepts(*this, std::move(item));
}

int CImageFileItem::IsReadOnly() {
    CExchangeSession* session = GetChildSession();
    return session ? session->IsReadOnly() : 1;
}

std::string CImageFileItem::GetDefaultFolderName() {
    CExchangeStore* store = GetStore();
    return store ? store->DefaultFolderName() : std::string();
}

int CImageFileItem::GetFolderNameLimit() {
    CExchangeStore* store = GetStore();
    return store ? store->FolderNameLimit() : 0;
}

int CImageFileItem::IsValidFolderName(const std::string& name) {
    CExchangeStore* store = GetStore();
    return store ? store->IsValidFolderName(name) : 0;
}

std::string CImageFileItem::GetFolderSuffix() {
    CExchangeStore* store = GetStore();
    return store ? store->FolderSuffix() : std::string();
}

int CImageFileItem::ValidateName(const std::string& name) {
    return XchValidateFileName(name);
}

void CImageFileItem::MarkModified() {
    if (CExchangeSession* session = GetChildSession()) session->MarkModified();
}

int CImageFileItem::IsVersionCompatible() {
    return XchSessionIsVersionCompatible(GetChildSession());
}

int CImageFileItem::IsOlderVersion() {
    return XchSessionIsOlderVersion(GetChildSession());
}

void CImageFileItem::SessionModeOn() {
    if (CExchangeSession* session = GetChildSession()) session->ModeOn();
}

void CImageFileItem::SessionModeOff() {
    if (CExchangeSession* session = GetChildSession()) session->ModeOff();
}

int CImageFileItem::Rename(const std::string& newName) {
    const std::string renamed = XchRenameImageFileAt(*this, path_, newName);
    if (renamed.empty()) return 0;
    path_ = renamed;
    SetName(XchLastComponent(renamed));
    Notify(kXchEventChanged);
    return 1;
}

int CImageFileItem::Delete() {
    return XchDeleteImageFileAt(*this, path_);
}

}  // namespace tl
