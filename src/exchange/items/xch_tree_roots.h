// The tops of the Exchange trees: the handhelds root "Tallimors" with the
// Handheld Assistant folder, the "Computer" root with the Active Document
// folder and the home folder, a hidden root that turns full PC paths into
// items, and the root that holds the PC folders of a drag to the shell.
#pragma once

#include <memory>
#include <string>

#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_pc_items.h"
#include "exchange/items/xch_root_items.h"

namespace tl {

inline constexpr char kXchAssistantFolderName[] = "Handheld Assistant";

// The handhelds root: the Handheld Assistant folder (made in the settings
// folder on the first expansion), then the handhelds as they arrive.
class CHandheldListItem final : public CHiddenEventRootItem {
public:
    CHandheldListItem(CQExchangeDocument* document, std::string name, CGlyphCache* glyphs);
    ~CHandheldListItem() override;

    int GetKind() override { return kXchKindHandheldList; }
    int GetImage() override { return 2; }
    int Disconnect() override;
    // Not connected with nothing but the Handheld Assistant folder.
    int IsConnected() override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(217); }
    void Populate() override;
    XchListView GetListViewClass() override { return XchListView::kClientFolder; }
    CMenuSet* GetMenuSet() override { return &menuSet_; }

private:
    CFixedMenuSet menuSet_{0, 218, 218, 0, 0};
};

// Kind 11: the folder "Handheld Assistant" in the settings folder; it shows
// no sub-folders.
class CHandheldAssistantFolderItem final : public CPcRootFolderItem {
public:
    CHandheldAssistantFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                                 CGlyphCache* glyphs);

    int GetKind() override { return kXchKindAssistantFolder; }
    std::string GetColumnText(int column) override;
    CExchangeItemRef CreateChild(const std::string& name) override;
    int CanPaste(CExchangeItemRef) override { return 0; }
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(247); }
    int CanAccept(CExchangeItemRef item) override;
    int CanDelete() override { return ChildCount() > 0 ? 1 : 0; }
    // Data put into the empty folder (or by "to Tallimors") offers to start
    // the assistant once the transfer ends.
    int PasteList(CProgressDialog* job, CTransferList& list) override;
    // Deletes every child, then forgets them all.
    int Delete() override;
};

// Kind 10: "Computer": "Active Document" (only while the active-document
// flag is set), then the home folder.
class CComputerItem final : public CEventRootItem {
public:
    CComputerItem(CQExchangeDocument* document, std::string name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindComputer; }
    int IsActiveDocumentRoot() override { return 1; }
    CExchangeItemRef CreateChild(const std::string&) override { return {}; }
    std::string GetPath() override { return GetName(); }
    int GetImage() override { return 3; }
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(261); }
    void Populate() override;
    XchListView GetListViewClass() override { return XchListView::kClientFolder; }
};

// The hidden root that resolves full PC paths: one folder item per folder,
// kept for the document's life, and in it the file's item.
class CPathRootItem final : public CHiddenEventRootItem {
public:
    explicit CPathRootItem(CQExchangeDocument* document) : CHiddenEventRootItem(document) {}

    CExchangeItemRef CreateChild(const std::string& path) override;
};

// A root with its own listener lists and selection over a session.
class CFolderPaneRootBase : public CEventRoot<CDeviceRootBase> {
public:
    using CEventRoot<CDeviceRootBase>::CEventRoot;

    int CanMoveChildren() override { return 0; }
    int CanMove() override { return 0; }
    int CanDelete() override { return 0; }
    int CanRename() override { return 0; }
    void MarkModified() override {}
};

// The root of the PC folders of one drag to the shell.
class CFolderPaneRootItem final : public CFolderPaneRootBase {
public:
    explicit CFolderPaneRootItem(CQExchangeDocument* document);

    CExchangeItemRef CreateChild(const std::string& path) override;
};

}  // namespace tl
