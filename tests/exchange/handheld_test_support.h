// Small handhelds, storage areas and a PC folder for the tests of the base
// item classes and the copies: each kind answers with the shared bodies the
// real kinds use (acceptance rules, copies), over fake back-ends. A test
// handheld holds a Notefolio area (flash) and an Other Data area (main
// memory), each a fake back-end of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/items/xch_accept.h"
#include "exchange/items/xch_copy.h"
#include "exchange/items/xch_file_items.h"
#include "exchange/items/xch_folder_items.h"
#include "exchange/items/xch_pc_copy.h"
#include "exchange/xch_paths.h"
#include "support/xch_fake_backend.h"
#include "support/xch_fake_items.h"

namespace tl::test {

// The menu set of a storage area.
class AreaMenus final : public CMenuSet {
public:
    int OwnMenu() override { return 242; }
    int FolderMenu(int readOnly) override { return readOnly ? 204 : 198; }
    int FileMenu(int readOnly) override { return readOnly ? 220 : 199; }
};

// A storage area over a fake store (not owned).
class TestArea final : public CFolderHolderBase {
public:
    TestArea(CExchangeItemRef parent, const std::string& name, FakeBackend* store)
        : CFolderHolderBase(nullptr, std::move(parent), name, nullptr, std::make_unique<AreaMenus>()), store_(store) {
        SetDisplayName(name);
    }
    int GetKind() override { return kXchKindStorageArea; }
    CExchangeStore* GetStore() override { return store_; }
    CExchangeClient* GetChildClient() override { return store_; }
    int CanAccept(CExchangeItemRef item) override { return XchStorageAreaAccepts(*this, std::move(item)); }
    int CanPaste(CExchangeItemRef item) override { return XchStorageAreaCanPaste(std::move(item)); }
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override {
        return XchStorageAreaCopyInto(job, *this, std::move(source));
    }

private:
    FakeBackend* store_;
};

// A real (kind 2) or virtual (kind 3) handheld: its session is the Other
// Data store's back-end.
class TestHandheld final : public CDeviceRootBase {
public:
    TestHandheld(CExchangeItemRef parent, const std::string& name, int kind)
        : CDeviceRootBase(nullptr, std::move(parent), name, nullptr, std::make_unique<FakeBackend>()), kind_(kind) {
        SetDisplayName(XchRemovePathExtension(name));
        flash.storeKind = kXchStoreFlash;
    }

    int GetKind() override { return kind_; }
    // The two areas, made once, Notefolios first.
    void Populate() override {
        if (!populated_) {
            populated_ = true;
            InsertChild(CExchangeItemRef(new TestArea(CExchangeItemRef(this), "Notefolios", &flash)), 1, 1);
            InsertChild(CExchangeItemRef(new TestArea(CExchangeItemRef(this), "Other Data", &OtherData())), 1, 1);
        }
        NotifyChildren(2);
    }
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override {
        return kind_ == kXchKindRealHandheld ? XchRealHandheldCopyInto(job, *this, std::move(source))
                                             : XchHandheldCopyInto(job, *this, std::move(source));
    }
    int CopyTo(CProgressDialog* job, CExchangeItemRef destination) override {
        return kind_ == kXchKindVirtualHandheld ? XchVirtualHandheldCopyTo(job, *this, std::move(destination))
                                                : XchHandheldCopyTo(job, *this, std::move(destination));
    }
    int CanAccept(CExchangeItemRef item) override {
        return kind_ == kXchKindRealHandheld ? XchRealHandheldAccepts(*this, std::move(item))
                                             : XchVirtualHandheldAccepts(*this, std::move(item));
    }
    int IsReadOnly() override { return OtherData().IsReadOnly(); }
    int CanDeleteChildren() override { return IsReadOnly() ? 0 : 1; }

    FakeBackend& OtherData() { return *dynamic_cast<FakeBackend*>(GetChildSession()); }
    CExchangeItemRef Area(const char* name) {
        Populate();
        return FindChild(name);
    }
    FakeBackend flash;

private:
    int kind_;
    bool populated_ = false;
};

// A file of a PC folder, of the kind its extension says.
class TestPcFile final : public FakeItem {
public:
    TestPcFile(CExchangeItemRef parent, const std::string& name, int kind)
        : FakeItem(std::move(parent), name, nullptr, nullptr, kind) {
        SetDisplayName(XchRemovePathExtension(name));
    }
    std::string GetPath() override {
        const CExchangeItemRef parent = GetParent();
        return parent ? XchJoinPath(parent->GetPath(), GetName()) : GetName();
    }
    // A new virtual handheld records what is copied into it.
    int CopyInto(CProgressDialog*, CExchangeItemRef source) override {
        copiedIn.push_back(source ? source->GetName() : std::string());
        return 1;
    }
    void SessionModeOn() override { modes.push_back("on"); }
    void SessionModeOff() override { modes.push_back("off"); }
    void MarkModified() override { modes.push_back("modified"); }

    std::vector<std::string> copiedIn;
    std::vector<std::string> modes;
};

// A PC folder at a path of the disk.
class TestPcFolder : public CMenuFolderBase {
public:
    TestPcFolder(CExchangeItemRef parent, std::string path)
        : CMenuFolderBase(nullptr, std::move(parent), XchLastComponent(path), nullptr), path_(std::move(path)) {}

    int GetKind() override { return kXchKindPcFolder; }
    std::string GetPath() override { return path_; }
    CExchangeItemRef CreateChild(const std::string& name) override {
        const std::string extension = XchPathExtension(name);
        const int kind = extension == ".vtl" ? kXchKindVirtualHandheld
                         : extension == ".xtl" ? kXchKindXtlFile
                         : extension == ".tla" ? kXchKindAddinAppFile
                                               : kXchKindFile;
        CExchangeItemRef child(new TestPcFile(CExchangeItemRef(this), name, kind));
        InsertChild(child, 1, 0);
        return child;
    }
    int CanAccept(CExchangeItemRef item) override { return XchPcFolderAccepts(std::move(item)); }
    int CopyInto(CProgressDialog* job, CExchangeItemRef source) override {
        switch (source->GetKind()) {
            case kXchKindRealHandheld:
            case kXchKindImageFile: return XchCreateVirtualHandheld(job, *this, std::move(source));
            case kXchKindFile: return XchExportItem(job, *this, std::move(source));
            default: return XchCopyFileHere(job, *this, std::move(source));
        }
    }
    int MoveInto(CProgressDialog* job, CExchangeItemRef source) override {
        return XchMoveFileHere(job, *this, std::move(source));
    }

private:
    std::string path_;
};

}  // namespace tl::test
