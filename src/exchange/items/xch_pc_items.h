// The PC's disk as items: folders, and in them only the files the Exchange
// window understands (.vtl documents, .xtl exported data, .tla and .lng
// add-ins, and .fls/.mcs images when named). A folder turns a file name into
// the right kind of child, and dispatches what is copied or moved onto it by
// the kind of the source. PC paths are joined with "/" and compared exactly.
#pragma once

#include <memory>
#include <string>

#include "exchange/items/xch_file_items.h"
#include "exchange/items/xch_folder_items.h"
#include "exchange/xch_names.h"

namespace tl {

// Context menus of the PC kinds.
inline constexpr int kXchPcFolderMenu = 255;
inline constexpr int kXchPcRootFolderMenu = 256;
inline constexpr int kXchAddinFileMenu = 264;
inline constexpr int kXchXtlFileMenu = 265;
inline constexpr int kXchAssistantFileMenu = 271;

// What a look into a sub-folder found: something that needs an expand
// button (a folder or a .vtl), and files of the other known kinds.
struct XchFolderProbe {
    bool hasSubItems = false;
    bool holdsKnownFiles = false;
};
XchFolderProbe XchProbeFolder(const std::string& path);

// The path of a file that a factory is given: a name in the parent folder,
// or a full path as it stands.
std::string XchChildPath(const CExchangeItemRef& parent, const std::string& name);

// The classification of a name in a PC folder: the child it makes (also
// the alias of the last document, found by name after event 10), or none.
// The last document's path is read from the settings unless given.
CExchangeItemRef XchPcFolderCreateChild(CExchangeItem& folder, const std::string& name,
                                        const std::string* lastDocument = nullptr);

// Kind 16: a sub-folder on the PC; its client is its parent's.
class CPcFolderItem : public CMenuFolderBase {
public:
    CPcFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindPcFolder; }
    CExchangeItemRef CreateChild(const std::string& name) override { return ClassifyChild(name); }
    std::string GetPath() override;
    std::string GetColumnText(int column) override;
    int CanDrag() override { return 1; }
    int CanCopy() override { return 1; }
    int CanMoveChildren() override { return 1; }
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override;
    int MoveInto(CProgressDialog* job, CExchangeItemRef source) override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(kXchPcFolderMenu); }
    int CanAccept(CExchangeItemRef item) override;
    int IsReadOnly() override { return 0; }
    void MarkModified() override {}
    void Populate() override;

protected:
    CExchangeItemRef ClassifyChild(const std::string& name);

private:
    // While the folder is listed: the last document's path, read once.
    bool listing_ = false;
    std::string lastDocument_;
};

// A PC folder that owns its folder client, and is its own device.
class CPcClientFolderItem : public CPcFolderItem {
public:
    CPcClientFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name,
                        CGlyphCache* glyphs);
    ~CPcClientFolderItem() override;

    CExchangeSession* GetSession() override;
    CExchangeSession* GetChildSession() override;
    CExchangeStore* GetStore() override;
    CExchangeClient* GetChildClient() override;
    CExchangeItemRef GetDevice() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetChildDevice() override { return CExchangeItemRef(this); }

private:
    XchBackendPtr client_;
};

// Kind 17: a PC folder given by its full path (its stored name), shown under
// its last component.
class CPcRootFolderItem : public CPcClientFolderItem {
public:
    CPcRootFolderItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindPcPathFolder; }
    std::string GetPath() override { return GetName(); }
    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int CanMove() override { return 0; }
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(kXchPcRootFolderMenu); }
    int CanDelete() override { return 0; }
    int CanRename() override { return 0; }
    int CanDeleteChildren() override { return 1; }
    int CanRenameChildren() override { return 1; }
};

// A PC folder under the export root of a drag to the shell.
class CPaneFolderItem final : public CPcRootFolderItem {
public:
    using CPcRootFolderItem::CPcRootFolderItem;
};

// Kind 6: a PC file with its own file client, made from its full path.
class CPcFileItem : public COwnSessionFileItem {
public:
    CPcFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name, CGlyphCache* glyphs,
                XchBackendPtr client);

    std::string GetPath() override;
    // Column 2 is the file's size on the PC.
    std::string GetColumnText(int column) override;
    int CanDrag() override { return 1; }
    int CanCopy() override { return 1; }
    int ReadHeader(CProgressDialog* job, std::vector<std::uint8_t>& header, int flag) override;
    int ReadData(CProgressDialog* job, std::vector<std::uint8_t>& data) override;
    int LoadContextMenu(XchMenu& menu) override;
    int GetMaxNameLength() override { return kXchPcNameLimit; }
    // A PC file's name follows the general file-name rules, not its folder's.
    int ValidateName(const std::string& name) override { return XchValidateFileName(name); }

protected:
    // The menu outside the Handheld Assistant folder.
    virtual int OwnMenu() { return 0; }
};

// Kind 7: an ".xtl" file. Copied into a handheld folder it imports what it
// holds; into a PC folder it is copied as a file.
class CXtlFileItem final : public CPcFileItem {
public:
    CXtlFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name, CGlyphCache* glyphs);

    int GetKind() override { return kXchKindXtlFile; }
    int GetImage() override { return 9; }
    std::string GetColumnText(int column) override;
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;

protected:
    int OwnMenu() override { return kXchXtlFileMenu; }

private:
    // The folder recorded in the file, made on the first copy.
    CExchangeItemRef content_;
};

// Kind 13: a ".tla" add-in application.
class CAddinAppFileItem final : public CPcFileItem {
public:
    CAddinAppFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                      CGlyphCache* glyphs);

    int GetKind() override { return kXchKindAddinAppFile; }
    int GetImage() override { return 8; }
    std::string GetColumnText(int column) override;
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;

protected:
    int OwnMenu() override { return kXchAddinFileMenu; }
};

// Kind 15: a ".lng" add-in language.
class CAddinLanguageFileItem final : public CPcFileItem {
public:
    CAddinLanguageFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                           CGlyphCache* glyphs);

    int GetKind() override { return kXchKindAddinLanguageFile; }
    int GetImage() override { return 8; }
    std::string GetColumnText(int column) override;

protected:
    int OwnMenu() override { return kXchAddinFileMenu; }
};

using CSessionFileItem = COwnSessionFileItem;

// A file whose children are the folders of a store, with the menu set of
// the items beneath it.
class CContainerFileItem : public CSessionFileItem {
public:
    CContainerFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                       std::unique_ptr<CExchangeSession> session, std::unique_ptr<CMenuSet> menuSet);
    ~CContainerFileItem() override;

    CMenuSet* GetMenuSet() override { return menuSet_.get(); }
    // The extension of its store's items (".NFX" in flash).
    virtual std::string GetItemSuffix();

private:
    std::unique_ptr<CMenuSet> menuSet_;
};

// A container file that owns its store client.
class CStoreFileItem : public CContainerFileItem {
public:
    CStoreFileItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                   std::unique_ptr<CExchangeSession> session, std::unique_ptr<CMenuSet> menuSet);
    ~CStoreFileItem() override;

    CExchangeStore* GetStore() override { return store_.get(); }
    CExchangeClient* GetChildClient() override { return store_.get(); }

protected:
    void SetStore(std::unique_ptr<CExchangeStore> store) { store_ = std::move(store); }

private:
    std::unique_ptr<CExchangeStore> store_;
};

// Kind 4: an ".fls" flash image or ".mcs" main-memory image of an older
// version, behaving as one storage area. Its stored name is the file name;
// the file's path is kept apart, since GetPath is the root of its folders.
class CImageFileItem final : public CStoreFileItem {
public:
    CImageFileItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                   CGlyphCache* glyphs);

    int GetKind() override { return kXchKindImageFile; }
    int IsImageItem() override { return 1; }
    CExchangeItemRef CreateChild(const std::string& name) override;
    std::string GetPath() override { return {}; }
    std::string GetDisplayName() override;
    std::string GetColumnText(int column) override;
    int GetImage() override;
    int CanOpen() override { return 1; }
    int CanMove() override { return 0; }
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef item) override;
    int IsReadOnly() override;
    int CanDelete() override { return IsReadOnly() ? 0 : 1; }
    int CanRename() override { return 1; }
    int CanDeleteChildren() override { return IsReadOnly() ? 0 : 1; }
    int CanRenameChildren() override { return IsReadOnly() ? 0 : 1; }
    int CanCreateFolder() override { return IsReadOnly() ? 0 : 1; }
    int GetMaxNameLength() override { return kXchPcNameLimit; }
    std::string GetDefaultFolderName() override;
    int GetFolderNameLimit() override;
    int IsValidFolderName(const std::string& name) override;
    std::string GetFolderSuffix() override;
    int ValidateName(const std::string& name) override;
    void MarkModified() override;
    int IsVersionCompatible() override;
    int IsOlderVersion() override;
    void SessionModeOn() override;
    void SessionModeOff() override;
    void Populate() override { CExchangeItem::Populate(); }
    void AddOrUpdateChild(const CItemInfo& info) override { CExchangeItem::AddOrUpdateChild(info); }
    int Rename(const std::string& newName) override;
    int Delete() override;

    const std::string& FilePath() const { return path_; }

private:
    std::string path_;
};

}  // namespace tl
