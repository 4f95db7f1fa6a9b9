// The items of the Exchange window: everything its trees and lists show is an
// item of one polymorphic family, held in reference-counted trees. An item
// reaches its data through the back-ends it finds on its way up the tree;
// what a kind does not answer itself is answered by its parent, its root or
// those back-ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tl {

class CExchangeClient;
class CExchangeItem;
class CExchangeListener;
class CExchangeSession;
class CExchangeStore;
class CGlyphCache;
class CMenuSet;
class CProgressDialog;
class CQExchangeDocument;
class CTransferList;
class XchMenu;

// A counted reference to an item: the item lives while one holds it.
class CExchangeItemRef {
public:
    CExchangeItemRef() = default;
    explicit CExchangeItemRef(CExchangeItem* item) { Attach(item); }
    CExchangeItemRef(const CExchangeItemRef& other) { Attach(other.item_); }
    CExchangeItemRef(CExchangeItemRef&& other) noexcept : item_(other.item_) { other.item_ = nullptr; }
    CExchangeItemRef& operator=(const CExchangeItemRef& other) {
        Attach(other.item_);
        return *this;
    }
    CExchangeItemRef& operator=(CExchangeItemRef&& other) noexcept;
    ~CExchangeItemRef() { Release(); }

    // Holds the item (null: nothing), counting it before the old one goes.
    void Attach(CExchangeItem* item);
    // Drops the item, destroying it when this was its last reference.
    void Release();
    CExchangeItem* Get() const { return item_; }
    CExchangeItem* operator->() const { return item_; }
    explicit operator bool() const { return item_ != nullptr; }

private:
    CExchangeItem* item_ = nullptr;
};

// Kinds (GetKind): what an item stands for. 8 is not used.
inline constexpr int kXchKindRoot = 0;  // hidden roots and the placeholder
inline constexpr int kXchKindHandheldList = 1;
inline constexpr int kXchKindRealHandheld = 2;
inline constexpr int kXchKindVirtualHandheld = 3;
inline constexpr int kXchKindImageFile = 4;
inline constexpr int kXchKindHandheldFolder = 5;
inline constexpr int kXchKindFile = 6;
inline constexpr int kXchKindXtlFile = 7;
inline constexpr int kXchKindStorageArea = 9;
inline constexpr int kXchKindComputer = 10;
inline constexpr int kXchKindAssistantFolder = 11;
inline constexpr int kXchKindInstalledAddinApp = 12;
inline constexpr int kXchKindAddinAppFile = 13;
inline constexpr int kXchKindInstalledAddinLanguage = 14;
inline constexpr int kXchKindAddinLanguageFile = 15;
inline constexpr int kXchKindPcFolder = 16;
inline constexpr int kXchKindPcPathFolder = 17;
inline constexpr int kXchKindActiveDocumentFolder = 18;

// What a client reports of one child.
struct CItemInfo {
    std::string name;  // stored name
    std::uint32_t size = 0;
    std::string type;  // the client's type key
    std::uint32_t time = 0;
};
using XchListEntry = CItemInfo;

// What an item passes to a client for one call.
struct CExchangeRequest {
    CExchangeRequest(CProgressDialog* withJob, CExchangeItemRef forItem) : job(withJob), item(std::move(forItem)) {}
    explicit CExchangeRequest(CExchangeItemRef forItem) : item(std::move(forItem)) {}
    CProgressDialog* job = nullptr;
    CExchangeItemRef item;
};
using XchItemContext = CExchangeRequest;

// Makes one kind of child item.
class CChildFactory {
public:
    virtual ~CChildFactory() = default;
    virtual void Create(CExchangeItemRef& out, CQExchangeDocument* document, CExchangeItemRef parent,
                        const std::string& name, CGlyphCache* glyphs) = 0;
};

// The list pane's class for an item's contents.
enum class XchListView { kNone, kClientFolder, kClientVariable };

// An item starts with no reference and lives while references hold it; it is
// made with new and must be held before its operations run, since they take
// references to it.
class CExchangeItem {
public:
    // The parent link takes the parent's pointer without holding it.
    CExchangeItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs);
    CExchangeItem(const CExchangeItem&) = delete;
    CExchangeItem& operator=(const CExchangeItem&) = delete;

    // The virtual operations, in their fixed order.
    virtual ~CExchangeItem();
    virtual void Broadcast(int event, CExchangeItemRef item);
    virtual int GetKind() = 0;
    virtual int IsActiveDocumentRoot();
    virtual int IsImageItem();
    virtual int HiddenInTree();
    virtual CExchangeItemRef CreateChild(const std::string& name);
    virtual int IsAliasOf(CExchangeItemRef item);
    virtual std::string GetPath() = 0;
    virtual std::string GetDisplayName();
    virtual std::string GetColumnText(int column);
    virtual int GetImage() = 0;
    virtual int GetSelectedImage();
    virtual int IsPresent();
    virtual int Disconnect();
    virtual int IsConnected();
    virtual int IsAvailable();
    virtual void Refresh();
    virtual int CanOpen();
    virtual void Reload();
    virtual int CanDrag();
    virtual int CanCopy();
    virtual int CanMoveChildren();
    virtual int CanMove();
    virtual int CanPaste(CExchangeItemRef item);
    virtual int ReadHeader(CProgressDialog* job, std::vector<std::uint8_t>& header, int flag);
    virtual int ReadData(CProgressDialog* job, std::vector<std::uint8_t>& data);
    virtual int CheckIncoming(CProgressDialog* job, const std::vector<std::uint8_t>& header,
                              const std::string& name, std::uint8_t& condition, int flag);
    virtual int WriteChild(CProgressDialog* job, const std::vector<std::uint8_t>& header,
                           const std::vector<std::uint8_t>& data, const std::string& name);
    virtual int CopyInto(CProgressDialog* job, CExchangeItemRef source);
    virtual int MoveInto(CProgressDialog* job, CExchangeItemRef source);
    virtual int CopyTo(CProgressDialog* job, CExchangeItemRef destination);
    virtual int MoveTo(CProgressDialog* job, CExchangeItemRef destination);
    virtual int LoadContextMenu(XchMenu& menu) = 0;
    virtual int CanAccept(CExchangeItemRef item) = 0;
    virtual int PasteList(CProgressDialog* job, CTransferList& list);
    virtual int IsReadOnly();
    virtual int CanDelete();
    virtual int CanDeleteChildren();
    virtual int CanRename();
    virtual int CanRenameChildren();
    virtual int CanCreateFolder();
    virtual std::string GetDefaultFolderName();
    virtual int GetFolderNameLimit();
    virtual int IsValidFolderName(const std::string& name);
    virtual std::string GetFolderSuffix();
    virtual int ValidateName(const std::string& name);
    virtual int GetMaxNameLength();
    virtual CExchangeItemRef GetRoot();
    virtual CExchangeItemRef GetSelection();
    virtual void SetSelection(CExchangeItemRef item);
    virtual void AddListener(int event, CExchangeListener* listener);
    virtual void RemoveListener(int event, CExchangeListener* listener);
    virtual void Populate();
    virtual CExchangeSession* GetSession();
    virtual CExchangeSession* GetChildSession();
    virtual CExchangeSession* GetParentSession();
    virtual CExchangeSession* GetParentChildSession();
    virtual CExchangeItemRef GetDevice();
    virtual CExchangeItemRef GetChildDevice();
    virtual CExchangeStore* GetStore();
    virtual CExchangeClient* GetChildClient();
    virtual CExchangeStore* GetParentStore();
    virtual CExchangeClient* GetParentClient();
    virtual std::uint32_t GetStoreKind();
    virtual int Rename(const std::string& newName);
    virtual int Delete();
    virtual void Open();
    virtual XchListView GetListViewClass();
    virtual void SetInfo(const CItemInfo& info);
    virtual void MarkModified();
    virtual void ResetAll();
    virtual void PutAddinsFirst();
    virtual void AddOrUpdateChild(const CItemInfo& info);
    virtual int IsVersionCompatible();
    virtual int IsOlderVersion();
    virtual void SessionModeOn();
    virtual void SessionModeOff();
    virtual CMenuSet* GetMenuSet();

    // Tree operations shared by every kind.
    CExchangeItemRef GetParent() const;
    CExchangeItem* ParentPointer() const { return parent_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetDisplayName(const std::string& name);
    // The first child of exactly that stored name, byte for byte.
    CExchangeItemRef FindChild(const std::string& name) const;
    CExchangeItemRef RemoveChild(CExchangeItemRef item);
    void DetachFromParent();
    // Raises the event for this item at its root; nothing outside a tree.
    void Notify(int event);
    void NotifyChildren(int event);
    int IsAncestorOf(CExchangeItemRef item) const;
    int CanAdopt(CExchangeItemRef item) const;
    void AddPlaceholder();
    // Takes the placeholder child out, when there is one.
    void DropPlaceholder();
    void ForgetContents();
    // Makes a child with the factory and appends it; empty when none was made.
    CExchangeItemRef AddChild(const std::string& name, CGlyphCache* glyphs, CChildFactory& factory,
                              int expandable, int announce, int mark);
    // Appends an existing item as a child, unless only-if-absent finds one of
    // its stored name.
    void InsertChild(CExchangeItemRef item, int announce, int onlyIfAbsent);

    // Other names of the same operations.
    int KindNumber() { return GetKind(); }
    std::string PathText() { return GetPath(); }
    const std::string& Name() const { return GetName(); }
    CExchangeItemRef Parent() const { return GetParent(); }
    CExchangeStore* HoldingStore() { return GetParentStore(); }
    void AddEntry(const XchListEntry& entry) { AddOrUpdateChild(entry); }

    CQExchangeDocument* Document() const { return document_; }
    CGlyphCache* Glyphs() const { return glyphs_; }
    void SetGlyphs(CGlyphCache* glyphs) { glyphs_ = glyphs; }
    const std::vector<CExchangeItemRef>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& MarkedDisplayName() const { return markedDisplayName_; }
    int Loaded() const { return loaded_; }
    // Cleared, the next Populate reads the children again.
    void SetLoaded(int loaded) { loaded_ = loaded; }
    // Draws the names with another glyph cache from now on, moving their
    // glyph references there.
    void MoveGlyphsTo(CGlyphCache* glyphs);
    int Marked() const { return mark_; }
    void SetMarked(int mark) { mark_ = mark; }
    const CExchangeItemRef& Placeholder() const { return placeholder_; }
    int RefCount() const { return refCount_; }

private:
    friend class CExchangeItemRef;
    void ClearParent() { parent_ = nullptr; }
    // Whether this item is on the item's way up to its root.
    bool Above(const CExchangeItem* item) const;

    CQExchangeDocument* const document_;
    std::string name_;
    CGlyphCache* glyphs_;
    CExchangeItem* parent_;
    std::vector<CExchangeItemRef> children_;
    std::string markedDisplayName_;
    std::int32_t loaded_ = 0;
    std::int32_t mark_ = 0;
    CExchangeItemRef placeholder_;
    std::int32_t refCount_ = 0;
    std::string displayName_;
};

inline CExchangeItemRef& CExchangeItemRef::operator=(CExchangeItemRef&& other) noexcept {
    if (this != &other) {
        CExchangeItem* taken = other.item_;
        other.item_ = nullptr;
        Release();
        item_ = taken;
    }
    return *this;
}

inline void CExchangeItemRef::Attach(CExchangeItem* item) {
    if (item) ++item->refCount_;
    CExchangeItem* old = item_;
    item_ = item;
    if (old && --old->refCount_ == 0) delete old;
}

inline void CExchangeItemRef::Release() {
    CExchangeItem* old = item_;
    item_ = nullptr;
    if (old && --old->refCount_ == 0) delete old;
}

}  // namespace tl
