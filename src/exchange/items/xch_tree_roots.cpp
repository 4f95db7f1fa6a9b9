#include "exchange/items/xch_tree_roots.h"

#include <filesystem>
#include <system_error>

#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_active_document.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_events.h"
#include "exchange/exchange_document.h"
#include "exchange/xch_assistant.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_names.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_user_services.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Made when missing; a folder already there counts as made.
bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
    return IsFolder(path);
}

}  // namespace

// ---- Handhelds root ----

CHandheldListItem::CHandheldListItem(CQExchangeDocument* document, std::string name, CGlyphCache* glyphs)
    : CHiddenEventRootItem(document, CExchangeItemRef(), std::move(name), glyphs) {
    SetDisplayName(GetName());
}

CHandheldListItem::~CHandheldListItem() = default;

int CHandheldListItem::Disconnect() {
    const std::vector<CExchangeItemRef> children = Children();
    for (const CExchangeItemRef& child : children) child->Disconnect();
    return 1;
}

int CHandheldListItem::IsConnected() {
    if (ChildCount() < 2) return 0;
    for (const CExchangeItemRef& child : Children())
        if (!child->IsConnected()) return 0;
    return 1;
}

void CHandheldListItem::Populate() {
    if (Loaded()) {
        NotifyChildren(kXchEventPresent);
        return;
    }
    // Without a settings folder there is nowhere to make it; a later
    // expansion tries again.
    const std::string settings = HostSettingsFolder();
    if (settings.empty()) return;
    const std::string path = XchJoinPath(settings, kXchAssistantFolderName);
    if (!EnsureFolder(path)) return;
    CChildFactoryOf<CHandheldAssistantFolderItem> factory;
    if (const CExchangeItemRef folder = AddChild(path, Glyphs(), factory, 0, 1, 0)) folder->Populate();
    SetLoaded(1);
}

// ---- Handheld Assistant folder ----

CHandheldAssistantFolderItem::CHandheldAssistantFolderItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                                           std::string name, CGlyphCache* glyphs)
    : CPcRootFolderItem(document, std::move(parent), std::move(name), glyphs) {
    SetDisplayName(kXchAssistantFolderName);
    SetMenuSet(std::make_unique<CFixedMenuSet>(247, 0, 0, 0, kXchAssistantFileMenu));
}

std::string CHandheldAssistantFolderItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CPcRootFolderItem::GetColumnText(column);
}

CExchangeItemRef CHandheldAssistantFolderItem::CreateChild(const std::string& name) {
    if (IsFolder(XchJoinPath(GetPath(), name))) return {};
    return ClassifyChild(name);
}

int CHandheldAssistantFolderItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchCopyChildrenTo(job, *this, std::move(destination));
}

int CHandheldAssistantFolderItem::CanAccept(CExchangeItemRef item) {
    return XchAssistantFolderAccepts(std::move(item));
}

int CHandheldAssistantFolderItem::PasteList(CProgressDialog* job, CTransferList& list) {
    CJobScope scope(job);
    const bool wasEmpty = ChildCount() == 0;
    const int result = CPcRootFolderItem::PasteList(job, list);
    CQExchangeDocument* document = Document();
    if (document && (document->AssistantTransfer() || (wasEmpty && XchAssistantWelcome()))) {
        if (XchPrompter().RunAssistantWelcome() == kXchWelcomeStart && result)
            document->StartAssistantAfterTransfer(true);
    }
    scope.Succeed();
    return result;
}

int CHandheldAssistantFolderItem::Delete() {
    const std::vector<CExchangeItemRef> children = Children();
    for (const CExchangeItemRef& child : children) child->Delete();
    ForgetContents();
    return 1;
}

// ---- Computer ----

CComputerItem::CComputerItem(CQExchangeDocument* document, std::string name, CGlyphCache* glyphs)
    : CEventRootItem(document, CExchangeItemRef(), std::move(name), glyphs) {
    SetDisplayName(GetName());
}

void CComputerItem::Populate() {
    if (Loaded()) {
        NotifyChildren(kXchEventPresent);
        return;
    }
    if (HostActiveDocumentFlag()) {
        CChildFactoryOf<CActiveDocumentFolderItem> factory;
        AddChild(kXchActiveDocumentFolderName, Glyphs(), factory, 1, 1, 0);
    }
    const std::string home = HostGlobals().homeFolder;
    if (!home.empty()) {
        CChildFactoryOf<CPcRootFolderItem> factory;
        AddChild(home, Glyphs(), factory, 1, 1, 0);
    }
    SetLoaded(1);
}

// ---- Path root ----

// GCC 12 at -O2 and above sees an overlapping copy in std::string's
// assignment of "/" below, which cannot happen: a known false positive.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
CExchangeItemRef CPathRootItem::CreateChild(const std::string& path) {
    if (path.empty()) return {};
    std::string folderPath = XchParentPath(path);
    if (folderPath.empty() && path[0] == '/') folderPath = "/";
    if (folderPath.empty()) return {};
    CExchangeItemRef folder = FindChild(folderPath);
    if (!folder) {
        CChildFactoryOf<CPcRootFolderItem> factory;
        folder = AddChild(folderPath, Glyphs(), factory, 0, 0, 0);
        if (!folder) return {};
    }
    const std::string name = XchLastComponent(path);
    if (name.empty()) return {};
    if (CExchangeItemRef child = folder->FindChild(name)) return child;
    return folder->CreateChild(name);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// ---- Export root of a drag ----

CFolderPaneRootItem::CFolderPaneRootItem(CQExchangeDocument* document)
    : CFolderPaneRootBase(document, CExchangeItemRef(), std::string(), nullptr, XchMakePcFolderBackend()) {}

CExchangeItemRef CFolderPaneRootItem::CreateChild(const std::string& path) {
    if (!IsFolder(path)) return {};
    CChildFactoryOf<CPaneFolderItem> factory;
    return AddChild(path, Glyphs(), factory, 0, 1, 0);
}

}  // namespace tl
