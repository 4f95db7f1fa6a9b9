#include "exchange/items/xch_handheld_items.h"

#include <algorithm>
#include <cstring>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_file_items.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_pc_items.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_names.h"
#include "exchange/xch_paths.h"
#include "documents/host_state.h"

namespace tl {

namespace {

constexpr char kNameFile[] = "resources\\tlname";

}  // namespace

std::string XchHandheldNameOfData(const std::vector<std::uint8_t>& data) {
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(end - data.begin()), kXchHandheldNameBytes);
    return std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<std::uint8_t> XchHandheldNameHeader(const std::string& name) {
    const std::uint32_t size = static_cast<std::uint32_t>(name.size() + 1);
    const std::size_t length = std::strlen(kNameFile);
    std::vector<std::uint8_t> header = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                                        static_cast<std::uint8_t>(size >> 8),  static_cast<std::uint8_t>(size),
                                        'b', 'N', 'F', static_cast<std::uint8_t>(length)};
    header.insert(header.end(), kNameFile, kNameFile + length);
    return header;
}

std::vector<std::uint8_t> XchHandheldNameData(const std::string& name) {
    std::vector<std::uint8_t> data(name.begin(), name.end());
    data.push_back(0);
    return data;
}

// ---- Devices ----

CDeviceItem::CDeviceItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                         std::unique_ptr<CExchangeSession> session)
    : CExchangeItem(document, std::move(parent), std::move(name), glyphs), session_(std::move(session)) {}

CDeviceItem::~CDeviceItem() = default;

void CDeviceItem::MarkModified() {
    if (session_) session_->MarkModified();
}

int CDeviceItem::CanRenameChildren() {
    return session_ ? session_->CanRenameChildren() : 0;
}

void CDeviceItem::SessionModeOn() {
    if (CExchangeSession* session = GetChildSession()) session->ModeOn();
}

void CDeviceItem::SessionModeOff() {
    if (CExchangeSession* session = GetChildSession()) session->ModeOff();
}

CStorageAreaFactory::CStorageAreaFactory(std::unique_ptr<CExchangeStore> store) : store_(std::move(store)) {}

CStorageAreaFactory::~CStorageAreaFactory() = default;

void CStorageAreaFactory::Create(CExchangeItemRef& out, CQExchangeDocument* document, CExchangeItemRef parent,
                                 const std::string& name, CGlyphCache* glyphs) {
    if (!store_) return;
    out.Attach(new CStorageAreaItem(document, std::move(parent), name, glyphs, std::move(store_)));
}

// ---- Handhelds ----

namespace {

std::unique_ptr<CExchangeStore> FlashOf(CExchangeSession* session) {
    return session ? session->FlashStore() : nullptr;
}

std::unique_ptr<CExchangeStore> MainMemoryOf(CExchangeSession* session) {
    return session ? session->MainMemoryStore() : nullptr;
}

}  // namespace

CHandheldItem::CHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                             CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session)
    : CDeviceItem(document, std::move(parent), std::move(name), glyphs, std::move(session)),
      otherDataFactory_(MainMemoryOf(GetChildSession())),
      notefolioFactory_(FlashOf(GetChildSession())) {}

CHandheldItem::~CHandheldItem() = default;

int CHandheldItem::CopyInto(CProgressDialog* job, CExchangeItemRef source) {
    return XchHandheldCopyInto(job, *this, std::move(source));
}

int CHandheldItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchHandheldCopyTo(job, *this, std::move(destination));
}

void CHandheldItem::Open() {
    Notify(kXchEventOpen);
}

void CHandheldItem::Populate() {
    if (!Loaded()) {
        CGlyphCache* glyphs = Document() ? Document()->BasicGlyphs() : Glyphs();
        notefolioArea_ = AddChild(GetNotefolioAreaName(), glyphs, notefolioFactory_, 1, 1, 0);
        otherDataArea_ = AddChild(GetOtherDataAreaName(), glyphs, otherDataFactory_, 1, 1, 0);
        SetLoaded(1);
    }
    NotifyChildren(kXchEventPresent);
}

// ---- Real handhelds ----

CRealHandheldItem::CRealHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                     CGlyphCache* glyphs, const std::string& device)
    : CHandheldItem(document, std::move(parent), std::move(name), glyphs, XchMakeDeviceBackend(device)) {
    SetDisplayName(GetName());
}

CRealHandheldItem::~CRealHandheldItem() = default;

int CRealHandheldItem::IsPresent() {
    CExchangeSession* session = GetChildSession();
    if (!session || !session->Connect()) return 0;
    nameRead_ = 1;
    Populate();
    int named = 0;
    if (const CExchangeItemRef area = NotefolioArea()) {
        const CExchangeItemRef folder(new CHandheldFolderItem(Document(), area, "resources", Glyphs()));
        const CExchangeItemRef file(new CFileItem(Document(), folder, "tlname", Glyphs()));
        std::vector<std::uint8_t> data;
        if (file->ReadData(nullptr, data)) {
            SetDisplayName(XchHandheldNameOfData(data));
            named = 1;
        }
    }
    if (!named) Notify(kXchEventUnnamed);
    Notify(kXchEventConnected);
    Notify(kXchEventVersionCheck);
    Notify(kXchEventChanged);
    return IsConnected();
}

int CRealHandheldItem::Disconnect() {
    if (nameRead_) {
        Notify(kXchEventOffline);
        nameRead_ = 0;
    }
    if (IsConnected()) {
        if (CExchangeSession* session = GetChildSession()) return session->Disconnect();
    }
    return 1;
}

int CRealHandheldItem::IsConnected() {
    CExchangeSession* session = GetSession();
    return session ? session->IsConnected() : 0;
}

int CRealHandheldItem::CopyInto(CProgressDialog* job, CExchangeItemRef source) {
    return XchRealHandheldCopyInto(job, *this, std::move(source));
}

int CRealHandheldItem::CanAccept(CExchangeItemRef item) {
    return XchRealHandheldAccepts(*this, std::move(item));
}

int CRealHandheldItem::ValidateName(const std::string& name) {
    // The name goes whole into the handheld's own file.
    if (name.size() > kXchHandheldNameBytes) return 0;
    return XchValidateHandheldName(name);
}

void CRealHandheldItem::Populate() {
    if (!IsConnected()) {
        NotifyChildren(kXchEventPresent);
        return;
    }
    const int wasLoaded = Loaded();
    CHandheldItem::Populate();
    if (wasLoaded || !IsVersionCompatible()) return;
    CExchangeStore* flash = NotefolioArea() ? NotefolioArea()->GetStore() : nullptr;
    const CExchangeItemRef self(this);
    userBin_.Attach(new CAddinAppFolderItem(Document(), self, "user_bin", Glyphs(), flash));
    InsertChild(userBin_, 1, 1);
    resources_.Attach(new CAddinLanguageFolderItem(Document(), self, "resources", Glyphs(), flash));
    InsertChild(resources_, 1, 1);
}

int CRealHandheldItem::Rename(const std::string& newName) {
    const CExchangeItemRef area = NotefolioArea();
    if (!area) return 0;
    const CExchangeItemRef folder(new CHandheldFolderItem(Document(), area, "resources", Glyphs()));
    AnswerScope answers(1);
    if (!folder->WriteChild(nullptr, XchHandheldNameHeader(newName), XchHandheldNameData(newName), "tlname"))
        return 0;
    SetDisplayName(newName);
    return 1;
}

void CRealHandheldItem::Collapse(const CExchangeItemRef& child, bool placeholder) {
    if (!child) return;
    child->Notify(kXchEventCollapsing);
    RemoveChild(child);
    child->ForgetContents();
    InsertChild(child, 1, 1);
    if (placeholder) child->AddPlaceholder();
    child->SetLoaded(0);
}

void CRealHandheldItem::ResetAll() {
    CExchangeSession* session = GetChildSession();
    if (!session || !session->ResetAll()) return;
    const CExchangeItemRef selection = GetSelection();
    if (selection && IsAncestorOf(selection)) Notify(kXchEventReset);
    Collapse(userBin_, false);
    Collapse(resources_, false);
    Collapse(NotefolioArea(), false);
    Collapse(OtherDataArea(), true);
}

void CRealHandheldItem::PutAddinsFirst() {
    if (CExchangeSession* session = GetChildSession()) session->PutAddinsFirst();
}

// ---- Virtual handhelds ----

CVirtualHandheldItem::CVirtualHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                           const std::string& name, CGlyphCache* glyphs)
    : CVirtualHandheldItem(document, parent, XchChildPath(parent, name), glyphs,
                           XchMakeVirtualHandheldFileBackend(XchChildPath(parent, name))) {}

CVirtualHandheldItem::CVirtualHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                           const std::string& path, CGlyphCache* glyphs,
                                           std::unique_ptr<CExchangeSession> session)
    : CHandheldItem(document, std::move(parent), XchLastComponent(path), glyphs, std::move(session)) {
    SetDisplayName(XchRemovePathExtension(GetName()));
}

std::string CVirtualHandheldItem::GetPath() {
    const CExchangeItemRef parent = GetParent();
    return parent ? XchJoinPath(parent->GetPath(), GetName()) : GetName();
}

std::string CVirtualHandheldItem::GetDisplayName() {
    return IsReadOnly() ? MarkedDisplayName() : DisplayName();
}

std::string CVirtualHandheldItem::GetColumnText(int column) {
    switch (column) {
        case 1: return XchFixedTypeText(kXchKindVirtualHandheld);
        // The document's file on the PC, as other PC files show theirs.
        case 2: return XchPcFileSizeText(GetPath());
        case 3: return IsReadOnly() ? "Read-only" : std::string();
        default: return CExchangeItem::GetColumnText(column);
    }
}

int CVirtualHandheldItem::IsReadOnly() {
    CExchangeSession* session = GetSession();
    return session ? session->IsReadOnly() : 1;
}

int CVirtualHandheldItem::CanDelete() {
    return HostActiveDocumentFlag() && XchIsLastDocument(GetPath()) ? 0 : 1;
}

int CVirtualHandheldItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return XchVirtualHandheldCopyTo(job, *this, std::move(destination));
}

int CVirtualHandheldItem::LoadContextMenu(XchMenu& menu) {
    if (IsReadOnly()) return menu.Load(kXchReadOnlyHandheldMenu);
    const CExchangeItemRef parent = GetParent();
    if (parent && parent->GetKind() == kXchKindAssistantFolder) return menu.Load(kXchAssistantHandheldMenu);
    return menu.Load(kXchVirtualHandheldMenu);
}

int CVirtualHandheldItem::CanAccept(CExchangeItemRef item) {
    return XchVirtualHandheldAccepts(*this, std::move(item));
}

int CVirtualHandheldItem::ValidateName(const std::string& name) {
    return XchValidateFileName(name);
}

int CVirtualHandheldItem::Rename(const std::string& newName) {
    return XchRenameVirtualHandheld(*this, newName);
}

int CVirtualHandheldItem::Delete() {
    CExchangeClient* client = GetParentClient();
    if (!client) return 1;
    CExchangeRequest request(CExchangeItemRef(this));
    return client->DeleteItem(request);
}

CActiveHandheldRootItem::CActiveHandheldRootItem(CQExchangeDocument* document, CGlyphCache* glyphs)
    : CEventRoot<CVirtualHandheldItem>(document, CExchangeItemRef(), XchLastDocumentPath(), glyphs,
                                       XchMakeOpenDocumentBackend()) {}

std::string CActiveDocumentHandheldItem::GetPath() {
    return XchLastDocumentPath();
}

// ---- Storage areas ----

CStorageAreaBase::CStorageAreaBase(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                   CGlyphCache* glyphs, std::unique_ptr<CExchangeStore> store)
    : CFolderHolderBase(document, std::move(parent), std::move(name), glyphs,
                        std::make_unique<CStoreMenuSet>(kXchStorageAreaMenu)),
      store_(std::move(store)) {}

CStorageAreaBase::~CStorageAreaBase() = default;

CStorageAreaItem::CStorageAreaItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                   CGlyphCache* glyphs, std::unique_ptr<CExchangeStore> store)
    : CStorageAreaBase(document, std::move(parent), std::move(name), glyphs, std::move(store)) {
    SetDisplayName(GetName());
}

std::string CStorageAreaItem::GetColumnText(int column) {
    return column == 1 ? GetDisplayName() : CFolderHolderBase::GetColumnText(column);
}

int CStorageAreaItem::CopyInto(CProgressDialog* job, CExchangeItemRef source) {
    return XchStorageAreaCopyInto(job, *this, std::move(source));
}

int CStorageAreaItem::CanPaste(CExchangeItemRef item) {
    return XchStorageAreaCanPaste(std::move(item));
}

int CStorageAreaItem::CanAccept(CExchangeItemRef item) {
    return XchStorageAreaAccepts(*this, std::move(item));
}

}  // namespace tl
