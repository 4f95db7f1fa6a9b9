// Handhelds, real and virtual, each shown with two storage areas beneath it:
// "Notefolios" (the flash store) and "Other Data" (the main memory). A real
// handheld also shows its flash folders "user_bin" and "resources" and keeps
// its own name in the flash file "resources\tlname".
#pragma once

#include <memory>
#include <string>

#include "exchange/items/xch_folder_items.h"
#include "exchange/items/xch_root_items.h"

namespace tl {

inline constexpr int kXchRealHandheldMenu = 202;
inline constexpr int kXchVirtualHandheldMenu = 197;
inline constexpr int kXchReadOnlyHandheldMenu = 203;
inline constexpr int kXchAssistantHandheldMenu = 270;
inline constexpr int kXchStorageAreaMenu = 242;

// Longest own name a real handheld keeps, in bytes.
inline constexpr std::size_t kXchHandheldNameBytes = 90;

// A real handheld's own name from the bytes of "resources\tlname": up to the
// first NUL, at most 90 bytes.
std::string XchHandheldNameOfData(const std::vector<std::uint8_t>& data);
// The bytes written to "resources\tlname" for a name: the flash header, then
// the name with its NUL.
std::vector<std::uint8_t> XchHandheldNameHeader(const std::string& name);
std::vector<std::uint8_t> XchHandheldNameData(const std::string& name);

// An item that owns a session and is the device of the items beneath it.
class CDeviceItem : public CExchangeItem {
public:
    CDeviceItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                std::unique_ptr<CExchangeSession> session);
    ~CDeviceItem() override;

    CExchangeSession* GetSession() override { return session_.get(); }
    CExchangeSession* GetChildSession() override { return session_.get(); }
    CExchangeItemRef GetDevice() override { return CExchangeItemRef(this); }
    CExchangeItemRef GetChildDevice() override { return CExchangeItemRef(this); }
    void MarkModified() override;
    int CanRenameChildren() override;
    int IsVersionCompatible() override { return XchSessionIsVersionCompatible(session_.get()); }
    int IsOlderVersion() override { return XchSessionIsOlderVersion(session_.get()); }
    void SessionModeOn() override;
    void SessionModeOff() override;

private:
    std::unique_ptr<CExchangeSession> session_;
};

// Makes a storage area once, handing it the store it holds.
class CStorageAreaFactory final : public CChildFactory {
public:
    explicit CStorageAreaFactory(std::unique_ptr<CExchangeStore> store);
    ~CStorageAreaFactory() override;
    void Create(CExchangeItemRef& out, CQExchangeDocument* document, CExchangeItemRef parent,
                const std::string& name, CGlyphCache* glyphs) override;

private:
    std::unique_ptr<CExchangeStore> store_;
};

// A handheld with its two storage areas, made on the first Populate and
// kept for its life; the Notefolio area comes first.
class CHandheldItem : public CDeviceItem {
public:
    CHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                  std::unique_ptr<CExchangeSession> session);
    ~CHandheldItem() override;

    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override;
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    void Open() override;
    XchListView GetListViewClass() override { return XchListView::kClientFolder; }
    void Populate() override;
    virtual std::string GetNotefolioAreaName() = 0;
    virtual std::string GetOtherDataAreaName() = 0;

    const CExchangeItemRef& NotefolioArea() const { return notefolioArea_; }
    const CExchangeItemRef& OtherDataArea() const { return otherDataArea_; }

private:
    CExchangeItemRef otherDataArea_;
    CExchangeItemRef notefolioArea_;
    CStorageAreaFactory otherDataFactory_;
    CStorageAreaFactory notefolioFactory_;
};

// Kind 2: a handheld connected over USB, named "Tallimor%d" until its own
// name has been read.
class CRealHandheldItem final : public CHandheldItem {
public:
    CRealHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                      const std::string& device);
    ~CRealHandheldItem() override;

    int GetKind() override { return kXchKindRealHandheld; }
    std::string GetPath() override { return {}; }
    int GetImage() override { return 2; }
    // First contact: connects, reads the handheld's own name.
    int IsPresent() override;
    int Disconnect() override;
    int IsConnected() override;
    int IsAvailable() override { return IsConnected(); }
    int CanDrag() override { return IsConnected(); }
    int CanCopy() override { return IsConnected(); }
    int CanMoveChildren() override { return 0; }
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override;
    int LoadContextMenu(XchMenu& menu) override { return menu.Load(kXchRealHandheldMenu); }
    int CanAccept(CExchangeItemRef item) override;
    int IsReadOnly() override { return 0; }
    int CanDelete() override { return 0; }
    int CanDeleteChildren() override { return 0; }
    int CanRename() override { return 1; }
    int ValidateName(const std::string& name) override;
    int GetMaxNameLength() override { return static_cast<int>(kXchHandheldNameBytes); }
    void Populate() override;
    // Writes the name into the handheld's "resources\tlname".
    int Rename(const std::string& newName) override;
    void ResetAll() override;
    void PutAddinsFirst() override;
    std::string GetNotefolioAreaName() override { return "Notefolios"; }
    std::string GetOtherDataAreaName() override { return "Other Data"; }

    int NameRead() const { return nameRead_; }

private:
    // Takes the child out and puts it back empty, to be read again.
    void Collapse(const CExchangeItemRef& child, bool placeholder);

    CExchangeItemRef userBin_;
    CExchangeItemRef resources_;
    std::int32_t nameRead_ = 0;
};

// Kind 3: a virtual handheld, a ".vtl" document. Made from a file name in a
// folder, or from a full path; its stored name is the file name.
class CVirtualHandheldItem : public CHandheldItem {
public:
    CVirtualHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& name,
                         CGlyphCache* glyphs);

    int GetKind() override { return kXchKindVirtualHandheld; }
    int GetImage() override { return 5; }
    std::string GetPath() override;
    std::string GetDisplayName() override;
    std::string GetColumnText(int column) override;
    int IsReadOnly() override;
    int CanMoveChildren() override { return 0; }
    int CanDelete() override;
    int CanDeleteChildren() override { return IsReadOnly() ? 0 : 1; }
    int GetMaxNameLength() override { return 255; }
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override;
    int MoveTo(CProgressDialog*, CExchangeItemRef) override { return 0; }
    int LoadContextMenu(XchMenu& menu) override;
    int CanAccept(CExchangeItemRef item) override;
    int ValidateName(const std::string& name) override;
    int Rename(const std::string& newName) override;
    int Delete() override;
    std::string GetNotefolioAreaName() override { return "Notefolios"; }
    std::string GetOtherDataAreaName() override { return "Other Data"; }

protected:
    // On a session of its own (the running document's).
    CVirtualHandheldItem(CQExchangeDocument* document, CExchangeItemRef parent, const std::string& path,
                         CGlyphCache* glyphs, std::unique_ptr<CExchangeSession> session);
};

// The running document's virtual handheld as the root of its own tree.
class CActiveHandheldRootItem : public CEventRoot<CVirtualHandheldItem> {
public:
    // Named after the LastDocumentPath setting, on the running document.
    CActiveHandheldRootItem(CQExchangeDocument* document, CGlyphCache* glyphs);

    int CanDrag() override { return 0; }
    int CanCopy() override { return 0; }
    int CanMove() override { return 0; }
    int CanDelete() override { return 0; }
    int CanRename() override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    void MarkModified() override {}
};

// The same, whose path is always the LastDocumentPath setting.
class CActiveDocumentHandheldItem final : public CActiveHandheldRootItem {
public:
    using CActiveHandheldRootItem::CActiveHandheldRootItem;

    std::string GetPath() override;
    void MarkModified() override { CDeviceItem::MarkModified(); }
};

// An item that holds a store (owned).
class CStorageAreaBase : public CFolderHolderBase {
public:
    CStorageAreaBase(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                     std::unique_ptr<CExchangeStore> store);
    ~CStorageAreaBase() override;

    CExchangeStore* GetStore() override { return store_.get(); }
    CExchangeClient* GetChildClient() override { return store_.get(); }

private:
    std::unique_ptr<CExchangeStore> store_;
};

// Kind 9: "Notefolios" or "Other Data" of one handheld.
class CStorageAreaItem final : public CStorageAreaBase {
public:
    CStorageAreaItem(CQExchangeDocument* document, CExchangeItemRef parent, std::string name, CGlyphCache* glyphs,
                     std::unique_ptr<CExchangeStore> store);

    int GetKind() override { return kXchKindStorageArea; }
    std::string GetColumnText(int column) override;
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override;
    int CanPaste(CExchangeItemRef item) override;
    int CanAccept(CExchangeItemRef item) override;
    int CanDelete() override { return 0; }
    int CanRename() override { return 0; }
};

}  // namespace tl
