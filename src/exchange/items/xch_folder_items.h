// The folder-like items: the base of the storage areas (a holder of folders
// with a menu set and the naming rules of its store), the handheld folder
// with its add-in variants, and the base of the PC folder kinds, which hold
// folders like a storage area but are handheld folders by class.
#pragma once

#include <memory>

#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_root_items.h"

namespace tl {

// A folder of the holder's store, unless the store hides it; system folders
// are marked, so the trees leave them out. Folders expand in the trees only
// while files show there.
CExchangeItemRef XchCreateStoreFolder(CExchangeItem& holder, const std::string& name);

// Shown like a folder.
class CFolderLikeItem : public CExchangeItem {
public:
    using CExchangeItem::CExchangeItem;

    std::string GetPath() override { return {}; }
    int GetImage() override { return 0; }
    int GetSelectedImage() override { return 1; }
    void Open() override;
};

// Why the handheld refuses a folder name (a refused name's reason, read
// from the name by the handheld's rules).
std::string XchHandheldFolderNameRefusal(const std::string& name, int limit);
// Why the parent's store refuses a new folder's name, by the store's kind.
std::string XchFolderNameRefusal(CExchangeItem& parent, const std::string& name);

// Holds the folders of one store, with the menu set of the items beneath it.
class CFolderHolderBase : public CFolderLikeItem {
public:
    CFolderHolderBase(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                      std::unique_ptr<CMenuSet> menuSet);
    ~CFolderHolderBase() override;

    // A folder of the store, unless the store hides it; system folders are
    // marked, so the trees leave them out.
    CExchangeItemRef CreateChild(const std::string& name) override;
    // Copies every child into the destination, stopping at the first failure.
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef item) override;
    int CanCreateFolder() override;
    std::string GetDefaultFolderName() override;
    int GetFolderNameLimit() override;
    int IsValidFolderName(const std::string& name) override;
    std::string GetFolderSuffix() override;
    XchListView GetListViewClass() override { return XchListView::kClientFolder; }
    CMenuSet* GetMenuSet() override { return menuSet_.get(); }
    // The extension the store's items carry (".NFX" in flash).
    virtual std::string GetItemSuffix();

protected:
    void SetMenuSet(std::unique_ptr<CMenuSet> menuSet) { menuSet_ = std::move(menuSet); }

private:
    std::unique_ptr<CMenuSet> menuSet_;
};

// Kind 5: a folder of a handheld's storage area; its children are variables
// or flash files. The display name is the stored name without extension, as
// text.
class CHandheldFolderItem : public CExchangeItem {
public:
    CHandheldFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindHandheldFolder; }
    int GetImage() override { return 0; }
    int GetSelectedImage() override { return 1; }
    std::string GetPath() override { return GetName(); }
    CExchangeItemRef CreateChild(const std::string& name) override;
    // Copies the folder with its contents into a folder of its name in the
    // destination (made when missing).
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    // Moved by its own back-end.
    int MoveTo(CProgressDialog* job, CExchangeItemRef destination) override;
    std::string GetColumnText(int column) override;
    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef item) override;
    int ValidateName(const std::string& name) override;
    int GetMaxNameLength() override;
    int Rename(const std::string& newName) override;
    int Delete() override;
    void Open() override;
    XchListView GetListViewClass() override { return XchListView::kClientVariable; }
};

// A handheld folder of a store it is given (not owned), titled for display.
class CStoreFolderItem : public CHandheldFolderItem {
public:
    CStoreFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                     CExchangeStore* store, const std::string& title);

    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int CanMove() override { return 0; }
    CExchangeStore* GetStore() override { return store_; }
    CExchangeClient* GetChildClient() override { return store_; }
    std::uint32_t GetStoreKind() override;

private:
    CExchangeStore* store_;
};

// A real handheld's "user_bin": its add-in applications (".tla").
class CAddinAppFolderItem final : public CStoreFolderItem {
public:
    CAddinAppFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                        CGlyphCache* glyphs, CExchangeStore* store);
    int CanAccept(CExchangeItemRef item) override;
    CExchangeItemRef CreateChild(const std::string& name) override;
};

// A real handheld's "resources": its add-in languages (".lng").
class CAddinLanguageFolderItem final : public CStoreFolderItem {
public:
    CAddinLanguageFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                             CGlyphCache* glyphs, CExchangeStore* store);
    int CanAccept(CExchangeItemRef item) override;
    CExchangeItemRef CreateChild(const std::string& name) override;
};

// The base of the PC folder kinds: a handheld folder by class that holds
// folders like a storage area. Its menu set is none unless a subclass sets
// one.
class CMenuFolderBase : public CHandheldFolderItem {
public:
    using CHandheldFolderItem::CHandheldFolderItem;
    ~CMenuFolderBase() override;

    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef item) override;
    int CanCreateFolder() override;
    std::string GetDefaultFolderName() override;
    int GetFolderNameLimit() override;
    int IsValidFolderName(const std::string& name) override;
    std::string GetFolderSuffix() override;
    XchListView GetListViewClass() override { return XchListView::kClientFolder; }
    CMenuSet* GetMenuSet() override { return menuSet_.get(); }

protected:
    void SetMenuSet(std::unique_ptr<CMenuSet> menuSet) { menuSet_ = std::move(menuSet); }

private:
    std::unique_ptr<CMenuSet> menuSet_;
};

}  // namespace tl
