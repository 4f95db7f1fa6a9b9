// The plain hidden item and the roots that carry listener lists and the
// selection of their tree.
#pragma once

#include <memory>

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_item.h"
#include "exchange/items/xch_listener.h"

namespace tl {

// Kind 0: a hidden root, and the placeholder child that gives a folder its
// expand button before it is loaded.
class CRootBaseItem : public CExchangeItem {
public:
    explicit CRootBaseItem(CQExchangeDocument* document) : CExchangeItem(document, {}, {}, nullptr) {}
    CRootBaseItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs)
        : CExchangeItem(document, std::move(parent), std::move(name), glyphs) {}

    int GetKind() override { return kXchKindRoot; }
    int GetImage() override { return -1; }
    std::string GetPath() override { return {}; }
    CExchangeItemRef CreateChild(const std::string&) override { return {}; }
    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    int IsReadOnly() override { return 0; }
    int CanDelete() override { return 1; }
    int CanDeleteChildren() override { return 0; }
    void Populate() override {}
    CExchangeSession* GetSession() override { return nullptr; }
    CExchangeSession* GetChildSession() override { return nullptr; }
    int Delete() override { return 1; }
};

// The root operations on top of an item class: the item is its own root,
// delivers events to its own listener lists and keeps the selection of its
// tree (a plain pointer, cleared when the selected item or an item above it
// is taken out of the tree, so it never outlives the item).
template <class Base>
class CEventRoot : public Base {
public:
    using Base::Base;

    void Broadcast(int event, CExchangeItemRef item) override {
        if (event == kXchEventRemoved && selection_ && item &&
            (item.Get() == selection_ || item->IsAncestorOf(CExchangeItemRef(selection_))))
            selection_ = nullptr;
        listeners_.Broadcast(event, item);
    }
    CExchangeItemRef GetRoot() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetSelection() override { return CExchangeItemRef(selection_); }
    // Only an item of this tree can be the selection.
    void SetSelection(CExchangeItemRef item) override {
        selection_ = item && (item.Get() == this || this->IsAncestorOf(item)) ? item.Get() : nullptr;
    }
    void AddListener(int event, CExchangeListener* listener) override { listeners_.Add(event, listener); }
    void RemoveListener(int event, CExchangeListener* listener) override { listeners_.Remove(event, listener); }

    int ListenerCount(int event) const { return listeners_.Count(event); }

private:
    CListenerTable listeners_;
    CExchangeItem* selection_ = nullptr;
};

class CHiddenEventRootItem : public CEventRoot<CRootBaseItem> {
public:
    using CEventRoot<CRootBaseItem>::CEventRoot;

    int CanMoveChildren() override { return 0; }
    int CanMove() override { return 0; }
    int IsReadOnly() override { return 0; }
    int CanDelete() override { return 0; }
    int CanDeleteChildren() override { return 0; }
    int CanRename() override { return 0; }
    void MarkModified() override {}
};

// The root of a shown tree whose kind says what it is.
class CEventRootItem : public CEventRoot<CExchangeItem> {
public:
    using CEventRoot<CExchangeItem>::CEventRoot;

    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int CanMoveChildren() override { return 0; }
    int CanMove() override { return 0; }
    int CanDelete() override { return 0; }
    int CanRename() override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    void MarkModified() override {}
};

// A device's OS generation as the items ask it: compatible without a session
// or from OS 3 on (with a valid minor version); older below OS 3.
int XchSessionIsVersionCompatible(CExchangeSession* session);
int XchSessionIsOlderVersion(CExchangeSession* session);

// A hidden root that owns the session of the items beneath it and is their
// device.
class CDeviceRootBase : public CRootBaseItem {
public:
    CDeviceRootBase(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                    std::unique_ptr<CExchangeSession> session)
        : CRootBaseItem(document, std::move(parent), std::move(name), glyphs), session_(std::move(session)) {}

    CExchangeSession* GetSession() override { return session_.get(); }
    CExchangeSession* GetChildSession() override { return session_.get(); }
    CExchangeItemRef GetDevice() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetChildDevice() override { return CExchangeItemRef(this); }
    int CanRenameChildren() override { return session_ ? session_->CanRenameChildren() : 0; }
    void MarkModified() override {
        if (session_) session_->MarkModified();
    }
    int IsVersionCompatible() override { return XchSessionIsVersionCompatible(session_.get()); }
    int IsOlderVersion() override { return XchSessionIsOlderVersion(session_.get()); }
    void SessionModeOn() override {
        if (CExchangeSession* session = GetChildSession()) session->ModeOn();
    }
    void SessionModeOff() override {
        if (CExchangeSession* session = GetChildSession()) session->ModeOff();
    }

private:
    std::unique_ptr<CExchangeSession> session_;
};

}  // namespace tl
