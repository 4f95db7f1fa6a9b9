#include "exchange/items/xch_active_document.h"

#include <vector>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_handheld_items.h"
#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_names.h"
#include "exchange/xch_state.h"

namespace tl {

namespace {

// Whether the folder path leads to the path, component by component.
bool LeadsTo(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    return folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

// ---- Aliases ----

CAliasItem::CAliasItem(CQExchangeDocument* document, CExchangeItemRef parent, CExchangeItemRef target)
    : CExchangeItem(document, std::move(parent), target->GetName(), target->Glyphs()),
      target_(std::move(target)),
      listeners_(this) {
    SetDisplayName(target_->DisplayName());
    listeners_.Subscribe(target_, kXchEventRemoved, &CAliasItem::OnRemoved);
    listeners_.Subscribe(target_, kXchEventChanged, &CAliasItem::OnTargetChanged);
    listeners_.Subscribe(target_, kXchEventCollapsing, &CAliasItem::OnCollapsing);
}

CAliasItem::~CAliasItem() = default;

std::string CAliasItem::GetColumnText(int column) {
    if (column == 1) return XchAliasTypeText(target_->GetColumnText(1));
    return target_->GetColumnText(column);
}

int CAliasItem::CopyTo(CProgressDialog* job, CExchangeItemRef destination) {
    return destination ? destination->CopyInto(job, target_) : 0;
}

void CAliasItem::OnTargetChanged(CExchangeItemRef item) {
    if (item.Get() != target_.Get()) return;
    MoveGlyphsTo(target_->Glyphs());
    SetName(target_->GetName());
    SetDisplayName(target_->DisplayName());
    Notify(kXchEventChanged);
}

void CAliasItem::OnRemoved(CExchangeItemRef item) {
    if (item.Get() == target_.Get()) DetachFromParent();
}

void CAliasItem::OnCollapsing(CExchangeItemRef item) {
    if (item && (item.Get() == target_.Get() || item->IsAncestorOf(target_))) DetachFromParent();
}

// ---- The folder ----

CActiveDocumentFolderItem::CActiveDocumentFolderItem(CQExchangeDocument* document, CExchangeItemRef parent,
                                                     std::string name, CGlyphCache* glyphs)
    : CPcRootFolderItem(document, parent, std::move(name), glyphs), listeners_(this) {
    // On the root of the parent (this item has no reference yet).
    listeners_.Subscribe(parent, kXchEventActivated, &CActiveDocumentFolderItem::OnActivate);
    listeners_.Subscribe(parent, kXchEventLastDocumentMet, &CActiveDocumentFolderItem::OnAliasRequest);
    listeners_.Subscribe(parent, kXchEventRemoved, &CActiveDocumentFolderItem::OnRemoved);
}

CActiveDocumentFolderItem::~CActiveDocumentFolderItem() = default;

std::string CActiveDocumentFolderItem::GetPath() {
    return XchLastDocumentFolder();
}

std::string CActiveDocumentFolderItem::GetColumnText(int column) {
    return column == 1 ? XchFixedTypeText(GetKind()) : CPcRootFolderItem::GetColumnText(column);
}

int CActiveDocumentFolderItem::CopyInto(CProgressDialog*, CExchangeItemRef source) {
    Activate(std::move(source));
    return 1;
}

int CActiveDocumentFolderItem::CanAccept(CExchangeItemRef item) {
    return XchActiveDocumentFolderAccepts(active_, std::move(item));
}

void CActiveDocumentFolderItem::Populate() {
    if (!Loaded()) {
        DropPlaceholder();
        const std::string path = XchLastDocumentPath();
        if (!path.empty()) {
            CChildFactoryOf<CVirtualHandheldItem> factory;
            active_ = AddChild(path, Document() ? Document()->BoldGlyphs() : Glyphs(), factory, 1, 1, 0);
        }
        SetLoaded(1);
    }
    NotifyChildren(kXchEventPresent);
}

CExchangeItemRef CActiveDocumentFolderItem::FindInTree(const std::string& path) {
    std::vector<CExchangeItemRef> pending{GetRoot()};
    while (!pending.empty()) {
        const CExchangeItemRef item = pending.back();
        pending.pop_back();
        // Depth first, in child order.
        const std::vector<CExchangeItemRef> children = item->Children();
        std::vector<CExchangeItemRef> enter;
        for (const CExchangeItemRef& child : children) {
            if (child.Get() == this || dynamic_cast<CAliasItem*>(child.Get())) continue;
            const std::string childPath = child->GetPath();
            if (childPath == path) return child;
            if (child->GetKind() != kXchKindVirtualHandheld && LeadsTo(childPath, path)) {
                if (!child->Loaded()) child->Populate();
                enter.push_back(child);
            }
        }
        pending.insert(pending.end(), enter.rbegin(), enter.rend());
    }
    return {};
}

void CActiveDocumentFolderItem::Activate(CExchangeItemRef item) {
    if (!item) return;
    // The document that is active already: nothing happens at all.
    if (active_ && item->GetPath() == active_->GetPath()) return;
    if (CExchangeItemRef found = FindInTree(item->GetPath())) item = found;
    CQExchangeDocument* document = Document();
    CGlyphCache* basic = document ? document->BasicGlyphs() : Glyphs();
    CGlyphCache* bold = document ? document->BoldGlyphs() : Glyphs();
    CGlyphBatch basicBatch(basic);
    CGlyphBatch boldBatch(bold);
    const CExchangeItemRef self(this);
    DropPlaceholder();
    // The previous one goes back to the folder that holds its file.
    if (const CExchangeItemRef previous = active_) {
        CExchangeItemRef home;
        if (alias_) {
            home = alias_->GetParent();
            alias_.Release();
        }
        if (home) previous->Notify(kXchEventBeforeActivationMove);
        // Its alias leaves the folder on this event, freeing its place.
        previous->DetachFromParent();
        active_.Release();
        if (home) {
            home->InsertChild(previous, 1, 1);
            previous->Notify(kXchEventAfterActivationMove);
            if (!previous->Loaded()) previous->AddPlaceholder();
            previous->MoveGlyphsTo(basic);
            previous->Notify(kXchEventChanged);
            home->Notify(kXchEventChildrenChanged);
        }
    }
    const CExchangeItemRef folder = item->GetParent();
    item->Notify(kXchEventBeforeActivationMove);
    item->DetachFromParent();
    InsertChild(item, 1, 1);
    item->Notify(kXchEventAfterActivationMove);
    if (!item->Loaded()) item->AddPlaceholder();
    item->MoveGlyphsTo(bold);
    item->Notify(kXchEventChanged);
    active_ = item;
    if (folder) {
        alias_.Attach(new CActiveDocumentAliasItem(document, folder, item));
        folder->InsertChild(alias_, 1, 1);
        folder->Notify(kXchEventChildrenChanged);
    }
    SetLoaded(1);
    if (const auto& activate = XchGlobals().host.activateDocument) activate(item->GetPath());
}

void CActiveDocumentFolderItem::OnActivate(CExchangeItemRef item) {
    Activate(std::move(item));
}

void CActiveDocumentFolderItem::OnAliasRequest(CExchangeItemRef folder) {
    if (!folder) return;
    if (!Loaded()) Populate();
    if (alias_ || !active_) return;
    alias_.Attach(new CActiveDocumentAliasItem(Document(), folder, active_));
    folder->InsertChild(alias_, 1, 1);
}

void CActiveDocumentFolderItem::OnRemoved(CExchangeItemRef item) {
    if (item && item.Get() == active_.Get()) active_.Release();
}

}  // namespace tl
