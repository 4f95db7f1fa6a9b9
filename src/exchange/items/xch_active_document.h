// The "Active Document" folder under "Computer": it holds the virtual
// handheld of the document the handheld mode runs (the LastDocumentPath
// file). Where that file lies in a listed PC folder, the folder shows an
// alias in its place, so the document is never two independent items.
// Activating another .vtl file swaps the items and tells the host.
#pragma once

#include "exchange/items/xch_listener.h"
#include "exchange/items/xch_pc_items.h"

namespace tl {

inline constexpr char kXchActiveDocumentFolderName[] = "Active Document";

// An item that stands in a folder for an item that lives elsewhere; it
// answers with its target's answers, and copying it copies the target.
// Deleting it touches neither the target nor its file.
class CAliasItem : public CExchangeItem {
public:
    CAliasItem(CQExchangeDocument* document, CExchangeItemRef parent, CExchangeItemRef target);
    ~CAliasItem() override;

    int GetKind() override { return target_->GetKind(); }
    int IsImageItem() override { return 1; }
    int HiddenInTree() override { return 1; }
    CExchangeItemRef CreateChild(const std::string&) override { return {}; }
    int IsAliasOf(CExchangeItemRef item) override { return item.Get() == target_.Get() ? 1 : 0; }
    std::string GetPath() override { return target_->GetPath(); }
    std::string GetColumnText(int column) override;
    int GetImage() override { return target_->GetImage(); }
    int GetSelectedImage() override { return target_->GetSelectedImage(); }
    int CanOpen() override { return 0; }
    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int CanMove() override { return 0; }
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(248); }
    int CanAccept(CExchangeItemRef) override { return 0; }
    int CanDelete() override { return 1; }
    int CanRename() override { return 0; }
    CExchangeStore* GetStore() override { return target_->GetStore(); }
    CExchangeClient* GetChildClient() override { return target_->GetChildClient(); }
    CExchangeStore* GetParentStore() override { return target_->GetParentStore(); }
    CExchangeClient* GetParentClient() override { return target_->GetParentClient(); }
    int Delete() override { return 1; }
    void Open() override { target_->Open(); }

    const CExchangeItemRef& Target() const { return target_; }

private:
    void OnTargetChanged(CExchangeItemRef item);
    void OnRemoved(CExchangeItemRef item);
    void OnCollapsing(CExchangeItemRef item);

    CExchangeItemRef target_;
    CListenerList<CAliasItem> listeners_;
};

// The alias of the active document's virtual handheld.
class CActiveDocumentAliasItem final : public CAliasItem {
public:
    using CAliasItem::CAliasItem;

    int HiddenInTree() override { return Target()->HiddenInTree(); }
    void Refresh() override { Target()->Refresh(); }
    int LoadContextMenu(XchMenu& menu) override { return Target()->LoadContextMenu(menu); }
    int CanAccept(CExchangeItemRef item) override { return Target()->CanAccept(std::move(item)); }
    int PasteList(CProgressDialog* job, CTransferList& list) override { return Target()->PasteList(job, list); }
};

// Kind 18: the folder with the one active item. Its listeners sit on the
// "Computer" root, so PC folders of other roots get no alias.
class CActiveDocumentFolderItem final : public CPcRootFolderItem {
public:
    CActiveDocumentFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                              CGlyphCache* glyphs);
    ~CActiveDocumentFolderItem() override;

    int GetKind() override { return kXchKindActiveDocumentFolder; }
    CExchangeItemRef CreateChild(const std::string&) override { return {}; }
    // The document's folder, so the child's path is the document's.
    std::string GetPath() override;
    std::string GetColumnText(int column) override;
    int CanMoveChildren() override { return 0; }
    int CanPaste(CExchangeItemRef) override { return 0; }
    // Activates the source.
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(263); }
    int CanAccept(CExchangeItemRef item) override;
    int CanCreateFolder() override { return 0; }
    void Populate() override;

    // Makes the virtual handheld the active document.
    void Activate(CExchangeItemRef item);

    const CExchangeItemRef& ActiveItem() const { return active_; }
    const CExchangeItemRef& Alias() const { return alias_; }

private:
    void OnActivate(CExchangeItemRef item);
    void OnAliasRequest(CExchangeItemRef folder);
    void OnRemoved(CExchangeItemRef item);
    // The tree's own item for that path, found from the root.
    CExchangeItemRef FindInTree(const std::string& path);

    CExchangeItemRef alias_;
    CExchangeItemRef active_;
    CListenerList<CActiveDocumentFolderItem> listeners_;
};

}  // namespace tl
