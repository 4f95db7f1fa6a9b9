#include "exchange/items/xch_folder_items.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_file_items.h"
#include "exchange/items/xch_move.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_text.h"

namespace tl {

namespace {

// The answers a folder holder gives from its store.
std::string DefaultFolderNameOf(CExchangeStore* store) {
    return store ? store->DefaultFolderName() : std::string();
}

int FolderNameLimitOf(CExchangeStore* store) {
    return store ? store->FolderNameLimit() : 0;
}

int IsValidFolderNameIn(CExchangeStore* store, const std::string& name) {
    return store ? store->IsValidFolderName(name) : 0;
}

std::string FolderSuffixOf(CExchangeStore* store) {
    return store ? store->FolderSuffix() : std::string();
}

int LoadOwnMenu(CMenuSet* menuSet, XchMenu& menu) {
    return menu.Load(menuSet ? menuSet->OwnMenu() : 0);
}

bool HasExtension(const std::string& name, const char* extension) {
    const std::string found = name.substr(XchRemoveExtension(name).size());
    return strcasecmp(found.c_str(), extension) == 0;
}

}  // namespace

void CFolderLikeItem::Open() {
    Notify(kXchEventOpen);
}

CFolderHolderBase::CFolderHolderBase(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                     CGlyphCache* glyphs, std::unique_ptr<CMenuSet> menuSet)
    : CFolderLikeItem(document, std::move(parent), std::move(name), glyphs), menuSet_(std::move(menuSet)) {}

CFolderHolderBase::~CFolderHolderBase() = default;

CExchangeItemRef XchCreateStoreFolder(CExchangeItem& holder, const std::string& name) {
    CExchangeStore* store = holder.GetStore();
    if (!store || store->IsHiddenFolder(name)) return {};
    CChildFactoryOf<CHandheldFolderItem> factory;
    return holder.AddChild(name, holder.Glyphs(), factory, XchFileHidingFlag() ? 0 : 1, 1,
                           store->IsSystemFolder(name) ? 1 : 0);
}

CExchangeItemRef CFolderHolderBase::CreateChild(const std::string& name) {
    return XchCreateStoreFolder(*this, name);
}

int CFolderHolderBase::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchCopyContentsTo(job, *this, std::move(destination));
}

int CFolderHolderBase::LoadContextMenu(XchMenu& menu) {
    return LoadOwnMenu(menuSet_.get(), menu);
}

int CFolderHolderBase::CanAccept(CExchangeItemRef item) {
    return XchFolderHolderAccepts(*this, std::move(item));
}

int CFolderHolderBase::CanCreateFolder() {
    return IsReadOnly() ? 0 : 1;
}

std::string CFolderHolderBase::GetDefaultFolderName() {
    return DefaultFolderNameOf(GetStore());
}

int CFolderHolderBase::GetFolderNameLimit() {
    return FolderNameLimitOf(GetStore());
}

int CFolderHolderBase::IsValidFolderName(const std::string& name) {
    return IsValidFolderNameIn(GetStore(), name);
}

std::string CFolderHolderBase::GetFolderSuffix() {
    return FolderSuffixOf(GetStore());
}

std::string CFolderHolderBase::GetItemSuffix() {
    CExchangeStore* store = GetStore();
    return store ? store->ItemSuffix() : std::string();
}

CHandheldFolderItem::CHandheldFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                         CGlyphCache* glyphs)
    : CExchangeItem(document, std::move(parent), std::move(name), glyphs) {
    SetDisplayName(XchDisplayNameOfStored(GetName()));
}

CExchangeItemRef CHandheldFolderItem::CreateChild(const std::string& name) {
    CChildFactoryOf<CFileItem> factory;
    return AddChild(name, Glyphs(), factory, 0, 1, 0);
}

int CHandheldFolderItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchCopyFolderTo(job, *this, std::move(destination));
}

int CHandheldFolderItem::MoveTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchMoveFolderTo(job, *this, std::move(destination));
}

std::string CHandheldFolderItem::GetColumnText(int column) {
    if (column == 1) return XchFolderTypeText(GetStoreKind());
    return CExchangeItem::GetColumnText(column);
}

int CHandheldFolderItem::LoadContextMenu(XchMenu& menu) {
    CMenuSet* menuSet = GetMenuSet();
    return menu.Load(menuSet ? menuSet->FolderMenu(IsReadOnly()) : 0);
}

int CHandheldFolderItem::CanAccept(CExchangeItemRef item) {
    return XchHandheldFolderAccepts(*this, std::move(item));
}

std::string XchHandheldFolderNameRefusal(const std::string& name, int limit) {
    // The store answers only yes or no, so the reason is read from the name
    // by the handheld's rules for one-byte characters: a letter first, then
    // letters, digits or "_"; what passes those is a command's or a reserved
    // name.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (limit > 0 && name.size() > static_cast<std::size_t>(limit))
        return "Name may not be longer than " + std::to_string(limit) + " characters";
    if (name.empty() || (ascii(name[0]) && !letter(name[0]))) return "Name must start with a letter";
    if (std::any_of(name.begin(), name.end(),
                    [&](char c) { return ascii(c) && !letter(c) && !digit(c) && c != '_'; }))
        return "Name may hold only letters, digits and _";
    return "The handheld keeps this name for itself";
}

std::string XchFolderNameRefusal(CExchangeItem& parent, const std::string& name) {
    const int limit = parent.GetFolderNameLimit();
    switch (parent.GetStoreKind()) {
        case kXchStoreMainMemory: return XchHandheldFolderNameRefusal(name, limit);
        case kXchStoreFlash:
            if (limit > 0 && name.size() > static_cast<std::size_t>(limit))
                return "Name may not be longer than " + std::to_string(limit) + " characters";
            if (std::any_of(name.begin(), name.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E;
                }))
                return "Name may hold only printable characters without accents";
            if (name.find_first_not_of(' ') == std::string::npos) return "Name may not be blank";
            return "Name may not contain \\ or / or end in a short extension";
        default:
            // A folder on the PC: its file-name rules.
            if (name.find_first_not_of(" \t") == std::string::npos) return "Name may not be blank";
            if (name == "." || name == "..") return "Name may not be . or ..";
            return "Name may not contain \\/:*?\"<>|";
    }
}

int CHandheldFolderItem::ValidateName(const std::string& name) {
    const CExchangeItemRef parent = GetParent();
    if (parent && parent->IsValidFolderName(name)) return 1;
    XchShowError("Invalid Name", XchHandheldFolderNameRefusal(name, GetMaxNameLength()), 0);
    return 0;
}

int CHandheldFolderItem::GetMaxNameLength() {
    const CExchangeItemRef parent = GetParent();
    return parent ? parent->GetFolderNameLimit() : 0;
}

int CHandheldFolderItem::Rename(const std::string& newName) {
    const CExchangeItemRef parent = GetParent();
    return XchRenameInParent(*this, newName, parent ? parent->GetFolderSuffix() : std::string(),
                          "Folder already exists");
}

int CHandheldFolderItem::Delete() {
    CExchangeClient* client = GetChildClient();
    if (!client) return 0;
    CExchangeRequest request(CExchangeItemRef(this));
    return client->DeleteFolder(request);
}

void CHandheldFolderItem::Open() {
    Notify(kXchEventOpen);
}

CStoreFolderItem::CStoreFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                   CGlyphCache* glyphs, CExchangeStore* store, const std::string& title)
    : CHandheldFolderItem(document, std::move(parent), std::move(name), glyphs), store_(store) {
    SetDisplayName(title);
}

std::uint32_t CStoreFolderItem::GetStoreKind() {
    return store_ ? store_->Kind() : 0;
}

CAddinAppFolderItem::CAddinAppFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                         CGlyphCache* glyphs, CExchangeStore* store)
    : CStoreFolderItem(document, std::move(parent), std::move(name), glyphs, store, "Add-in Applications") {}

int CAddinAppFolderItem::CanAccept(CExchangeItemRef item) {
    return item && (item->GetKind() == kXchKindInstalledAddinApp || item->GetKind() == kXchKindAddinAppFile) ? 1 : 0;
}

CExchangeItemRef CAddinAppFolderItem::CreateChild(const std::string& name) {
    if (!HasExtension(name, ".tla")) return {};
    CChildFactoryOf<CInstalledAddinAppItem> factory;
    return AddChild(name, Glyphs(), factory, 0, 1, 0);
}

CAddinLanguageFolderItem::CAddinLanguageFolderItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                                   std::string name, CGlyphCache* glyphs, CExchangeStore* store)
    : CStoreFolderItem(document, std::move(parent), std::move(name), glyphs, store, "Add-in Languages") {}

int CAddinLanguageFolderItem::CanAccept(CExchangeItemRef item) {
    return item && (item->GetKind() == kXchKindInstalledAddinLanguage || item->GetKind() == kXchKindAddinLanguageFile)
               ? 1
               : 0;
}

CExchangeItemRef CAddinLanguageFolderItem::CreateChild(const std::string& name) {
    if (!HasExtension(name, ".lng")) return {};
    CChildFactoryOf<CInstalledAddinLanguageItem> factory;
    return AddChild(name, Glyphs(), factory, 0, 1, 0);
}

CMenuFolderBase::~CMenuFolderBase() = default;

int CMenuFolderBase::LoadContextMenu(XchMenu& menu) {
    return LoadOwnMenu(menuSet_.get(), menu);
}

int CMenuFolderBase::CanAccept(CExchangeItemRef item) {
    return XchFolderHolderAccepts(*this, std::move(item));
}

int CMenuFolderBase::CanCreateFolder() {
    return IsReadOnly() ? 0 : 1;
}

std::string CMenuFolderBase::GetDefaultFolderName() {
    return DefaultFolderNameOf(GetStore());
}

int CMenuFolderBase::GetFolderNameLimit() {
    return FolderNameLimitOf(GetStore());
}

int CMenuFolderBase::IsValidFolderName(const std::string& name) {
    return IsValidFolderNameIn(GetStore(), name);
}

std::string CMenuFolderBase::GetFolderSuffix() {
    return FolderSuffixOf(GetStore());
}

}  // namespace tl
