#include "exchange/items/xch_item.h"

#include <algorithm>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_root_items.h"
#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_transfer_list.h"

namespace tl {

namespace {

// The marked display name: the read-only mark 0xEE 0x7B, then the name.
std::string MarkedName(const std::string& name) {
    return "\xEE\x7B" + name;
}

}  // namespace

CExchangeItem::CExchangeItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                             CGlyphCache* glyphs)
    : document_(document), name_(std::move(name)), glyphs_(glyphs), parent_(parent.Get()) {}

CExchangeItem::~CExchangeItem() {
    // Children held elsewhere live on without a parent.
    for (const CExchangeItemRef& child : children_) child->ClearParent();
    if (glyphs_) {
        CGlyphBatch batch(glyphs_);
        glyphs_->ReleaseTextRefs(displayName_.c_str());
        glyphs_->ReleaseTextRefs(markedDisplayName_.c_str());
    }
}

void CExchangeItem::Broadcast(int, CExchangeItemRef) {}

int CExchangeItem::IsActiveDocumentRoot() {
    return 0;
}

int CExchangeItem::IsImageItem() {
    return 0;
}

int CExchangeItem::HiddenInTree() {
    return 0;
}

CExchangeItemRef CExchangeItem::CreateChild(const std::string&) {
    return {};
}

int CExchangeItem::IsAliasOf(CExchangeItemRef) {
    return 0;
}

std::string CExchangeItem::GetDisplayName() {
    return displayName_;
}

std::string CExchangeItem::GetColumnText(int column) {
    return column == 0 ? GetDisplayName() : std::string();
}

int CExchangeItem::GetSelectedImage() {
    return GetImage();
}

int CExchangeItem::IsPresent() {
    return 1;
}

int CExchangeItem::Disconnect() {
    return 1;
}

int CExchangeItem::IsConnected() {
    return 1;
}

int CExchangeItem::IsAvailable() {
    return 1;
}

void CExchangeItem::Refresh() {
    Notify(kXchEventBeforeRefresh);
    Reload();
}

void CExchangeItem::Reload() {
    // The glyph bitmaps of a whole folder are synchronised once, at the end.
    CGlyphBatch basic(document_ ? document_->BasicGlyphs() : nullptr);
    CGlyphBatch bold(document_ ? document_->BoldGlyphs() : nullptr);
    DropPlaceholder();
    Populate();
    Notify(kXchEventChildrenChanged);
}

int CExchangeItem::CanOpen() {
    return 1;
}

int CExchangeItem::CanDrag() {
    return 1;
}

int CExchangeItem::CanCopy() {
    return 1;
}

int CExchangeItem::CanMoveChildren() {
    return parent_ ? parent_->CanMoveChildren() : 0;
}

int CExchangeItem::CanMove() {
    return parent_ ? parent_->CanMoveChildren() : 0;
}

int CExchangeItem::CanPaste(CExchangeItemRef) {
    return 1;
}

int CExchangeItem::ReadHeader(CProgressDialog* job, std::vector<std::uint8_t>& header, int flag) {
    CExchangeClient* client = GetParentClient();
    if (!client) return 0;
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->ReadHeader(request, header, flag);
}

int CExchangeItem::ReadData(CProgressDialog* job, std::vector<std::uint8_t>& data) {
    CExchangeClient* client = GetParentClient();
    if (!client) return 0;
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->ReadData(request, data);
}

int CExchangeItem::CheckIncoming(CProgressDialog* job, const std::vector<std::uint8_t>& header,
                                 const std::string& name, std::uint8_t& condition, int flag) {
    CExchangeClient* client = GetChildClient();
    if (!client) {
        condition = 0;
        return 0;
    }
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->CheckIncoming(request, header, name, condition, flag);
}

int CExchangeItem::WriteChild(CProgressDialog* job, const std::vector<std::uint8_t>& header,
                              const std::vector<std::uint8_t>& data, const std::string& name) {
    CExchangeClient* client = GetChildClient();
    if (!client) return 0;
    CExchangeRequest request(job, CExchangeItemRef(this));
    return client->Write(request, header, data, name);
}

int CExchangeItem::CopyInto(CProgressDialog* job, CExchangeItemRef source) {
    return source ? source->CopyTo(job, CExchangeItemRef(this)) : 0;
}

int CExchangeItem::MoveInto(CProgressDialog* job, CExchangeItemRef source) {
    return source ? source->MoveTo(job, CExchangeItemRef(this)) : 0;
}

int CExchangeItem::CopyTo(CProgressDialog*, CExchangeItemRef) {
    return 0;
}

int CExchangeItem::MoveTo(CProgressDialog*, CExchangeItemRef) {
    return 0;
}

int CExchangeItem::PasteList(CProgressDialog* job, CTransferList& list) {
    const CExchangeItemRef self(this);
    if (!list.PasteInto(job, self)) return 0;
    Populate();
    Notify(kXchEventChildrenChanged);
    return 1;
}

// An item without a parent, not being a root that answers for itself, is
// outside any tree: it changes nothing.
int CExchangeItem::IsReadOnly() {
    return parent_ ? parent_->IsReadOnly() : 1;
}

int CExchangeItem::CanDelete() {
    return parent_ ? parent_->CanDeleteChildren() : 0;
}

int CExchangeItem::CanDeleteChildren() {
    return parent_ ? parent_->CanDeleteChildren() : 0;
}

int CExchangeItem::CanRename() {
    return parent_ ? parent_->CanRenameChildren() : 0;
}

int CExchangeItem::CanRenameChildren() {
    return parent_ ? parent_->CanRenameChildren() : 0;
}

int CExchangeItem::CanCreateFolder() {
    return 0;
}

std::string CExchangeItem::GetDefaultFolderName() {
    return {};
}

int CExchangeItem::GetFolderNameLimit() {
    return 0;
}

int CExchangeItem::IsValidFolderName(const std::string&) {
    return 0;
}

std::string CExchangeItem::GetFolderSuffix() {
    return {};
}

int CExchangeItem::ValidateName(const std::string&) {
    return 1;
}

int CExchangeItem::GetMaxNameLength() {
    return 0x7FFFFFFF;
}

CExchangeItemRef CExchangeItem::GetRoot() {
    return parent_ ? parent_->GetRoot() : CExchangeItemRef();
}

// The root answers these itself; a root that does not is not asked again.
CExchangeItemRef CExchangeItem::GetSelection() {
    const CExchangeItemRef root = GetRoot();
    if (!root || root.Get() == this) return {};
    return root->GetSelection();
}

void CExchangeItem::SetSelection(CExchangeItemRef item) {
    const CExchangeItemRef root = GetRoot();
    if (root && root.Get() != this) root->SetSelection(std::move(item));
}

void CExchangeItem::AddListener(int event, CExchangeListener* listener) {
    const CExchangeItemRef root = GetRoot();
    if (root && root.Get() != this) root->AddListener(event, listener);
}

void CExchangeItem::RemoveListener(int event, CExchangeListener* listener) {
    const CExchangeItemRef root = GetRoot();
    if (root && root.Get() != this) root->RemoveListener(event, listener);
}

void CExchangeItem::Populate() {
    if (!loaded_) {
        // Without a client there is nothing to list yet; a later call asks again.
        if (CExchangeClient* client = GetChildClient()) {
            CExchangeRequest request(CExchangeItemRef(this));
            client->Enumerate(request);
            loaded_ = 1;
        }
    }
    NotifyChildren(kXchEventPresent);
}

CExchangeSession* CExchangeItem::GetSession() {
    return GetParentSession();
}

CExchangeSession* CExchangeItem::GetChildSession() {
    return GetParentChildSession();
}

CExchangeSession* CExchangeItem::GetParentSession() {
    return parent_ ? parent_->GetChildSession() : nullptr;
}

CExchangeSession* CExchangeItem::GetParentChildSession() {
    return parent_ ? parent_->GetChildSession() : nullptr;
}

CExchangeItemRef CExchangeItem::GetDevice() {
    return parent_ ? parent_->GetChildDevice() : CExchangeItemRef();
}

CExchangeItemRef CExchangeItem::GetChildDevice() {
    return parent_ ? parent_->GetChildDevice() : CExchangeItemRef();
}

CExchangeStore* CExchangeItem::GetStore() {
    return GetParentStore();
}

CExchangeClient* CExchangeItem::GetChildClient() {
    return GetParentClient();
}

CExchangeStore* CExchangeItem::GetParentStore() {
    return parent_ ? dynamic_cast<CExchangeStore*>(parent_->GetChildClient()) : nullptr;
}

CExchangeClient* CExchangeItem::GetParentClient() {
    return parent_ ? parent_->GetChildClient() : nullptr;
}

std::uint32_t CExchangeItem::GetStoreKind() {
    CExchangeStore* store = GetStore();
    return store ? store->Kind() : 0;
}

int CExchangeItem::Rename(const std::string& newName) {
    name_ = newName;
    return 1;
}

int CExchangeItem::Delete() {
    return 0;
}

void CExchangeItem::Open() {}

XchListView CExchangeItem::GetListViewClass() {
    return XchListView::kNone;
}

void CExchangeItem::SetInfo(const CItemInfo&) {}

void CExchangeItem::MarkModified() {
    if (parent_) parent_->MarkModified();
}

void CExchangeItem::ResetAll() {}

void CExchangeItem::PutAddinsFirst() {}

void CExchangeItem::AddOrUpdateChild(const CItemInfo& info) {
    if (const CExchangeItemRef child = FindChild(info.name)) {
        child->SetInfo(info);
        return;
    }
    if (const CExchangeItemRef child = CreateChild(info.name)) child->SetInfo(info);
}

int CExchangeItem::IsVersionCompatible() {
    return 1;
}

int CExchangeItem::IsOlderVersion() {
    return 0;
}

void CExchangeItem::SessionModeOn() {
    if (parent_) parent_->SessionModeOn();
}

void CExchangeItem::SessionModeOff() {
    if (parent_) parent_->SessionModeOff();
}

CMenuSet* CExchangeItem::GetMenuSet() {
    return parent_ ? parent_->GetMenuSet() : nullptr;
}

CExchangeItemRef CExchangeItem::GetParent() const {
    return CExchangeItemRef(parent_);
}

void CExchangeItem::SetDisplayName(const std::string& name) {
    if (name == displayName_) return;
    if (!glyphs_) {
        displayName_ = name;
        markedDisplayName_ = MarkedName(name);
        return;
    }
    CGlyphBatch batch(glyphs_);
    glyphs_->ReleaseTextRefs(displayName_.c_str());
    displayName_ = name;
    glyphs_->AddTextRefs(displayName_.c_str());
    glyphs_->ReleaseTextRefs(markedDisplayName_.c_str());
    markedDisplayName_ = MarkedName(name);
    glyphs_->AddTextRefs(markedDisplayName_.c_str());
}

void CExchangeItem::MoveGlyphsTo(CGlyphCache* glyphs) {
    if (glyphs == glyphs_) return;
    if (glyphs_) {
        CGlyphBatch batch(glyphs_);
        glyphs_->ReleaseTextRefs(displayName_.c_str());
        glyphs_->ReleaseTextRefs(markedDisplayName_.c_str());
    }
    glyphs_ = glyphs;
    if (glyphs_) {
        CGlyphBatch batch(glyphs_);
        glyphs_->AddTextRefs(displayName_.c_str());
        glyphs_->AddTextRefs(markedDisplayName_.c_str());
    }
}

CExchangeItemRef CExchangeItem::FindChild(const std::string& name) const {
    for (const CExchangeItemRef& child : children_)
        if (child->name_ == name) return child;
    return {};
}

CExchangeItemRef CExchangeItem::RemoveChild(CExchangeItemRef item) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const CExchangeItemRef& child) { return child.Get() == item.Get(); });
    if (it != children_.end()) {
        children_.erase(it);
        // The parent link still leads the event to the root.
        item->Notify(kXchEventRemoved);
        item->ClearParent();
    }
    return item;
}

void CExchangeItem::DetachFromParent() {
    if (parent_) parent_->RemoveChild(CExchangeItemRef(this));
}

void CExchangeItem::Notify(int event) {
    const CExchangeItemRef root = GetRoot();
    if (root) root->Broadcast(event, CExchangeItemRef(this));
}

void CExchangeItem::NotifyChildren(int event) {
    // A listener may take children out meanwhile.
    const std::vector<CExchangeItemRef> children = children_;
    for (const CExchangeItemRef& child : children) child->Notify(event);
}

bool CExchangeItem::Above(const CExchangeItem* item) const {
    if (!item) return false;
    for (const CExchangeItem* p = item->parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

int CExchangeItem::IsAncestorOf(CExchangeItemRef item) const {
    return Above(item.Get()) ? 1 : 0;
}

int CExchangeItem::CanAdopt(CExchangeItemRef item) const {
    if (!item || item.Get() == this) return 0;
    for (const CExchangeItemRef& child : children_)
        if (child.Get() == item.Get()) return 0;
    return item->Above(this) ? 0 : 1;
}

void CExchangeItem::AddPlaceholder() {
    if (placeholder_) {
        placeholder_->Notify(kXchEventPresent);
        return;
    }
    CChildFactoryOf<CRootBaseItem> factory;
    placeholder_ = AddChild("_placeholder", glyphs_, factory, 0, 1, 0);
}

void CExchangeItem::DropPlaceholder() {
    if (placeholder_) {
        const CExchangeItemRef placeholder = std::move(placeholder_);
        placeholder->DetachFromParent();
    }
}

void CExchangeItem::ForgetContents() {
    {
        std::vector<CExchangeItemRef> taken;
        taken.swap(children_);
        for (const CExchangeItemRef& child : taken) {
            child->Notify(kXchEventRemoved);
            child->ClearParent();
        }
    }
    placeholder_.Release();
}

CExchangeItemRef CExchangeItem::AddChild(const std::string& name, CGlyphCache* glyphs, CChildFactory& factory,
                                         int expandable, int announce, int mark) {
    CExchangeItemRef child;
    factory.Create(child, document_, CExchangeItemRef(this), name, glyphs);
    if (!child) return {};
    if (mark) {
        child->mark_ = 1;
        child->Notify(kXchEventRemoved);
    }
    children_.push_back(child);
    if (announce) child->Notify(kXchEventAdded);
    if (expandable) child->AddPlaceholder();
    return child;
}

void CExchangeItem::InsertChild(CExchangeItemRef item, int announce, int onlyIfAbsent) {
    if (!item) return;
    if (onlyIfAbsent && FindChild(item->name_)) return;
    const bool held = std::any_of(children_.begin(), children_.end(),
                                  [&](const CExchangeItemRef& child) { return child.Get() == item.Get(); });
    if (!held) children_.push_back(item);
    item->parent_ = this;
    if (announce) item->Notify(kXchEventAdded);
}

}  // namespace tl
