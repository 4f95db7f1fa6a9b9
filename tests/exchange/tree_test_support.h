// The items of the Exchange trees over temporary folders: the link library's
// PC folder and .xtl back-ends read the disk, and every handheld (a .vtl or
// image file, a device, the running document) is a fake back-end whose two
// stores a test fills before the item exists, and inspects afterwards.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "exchange/exchange_document.h"
#include "exchange/handheld_test_support.h"
#include "exchange/items/xch_active_document.h"
#include "exchange/items/xch_child_factory.h"
#include "exchange/items/xch_handheld_items.h"
#include "exchange/items/xch_pc_items.h"
#include "exchange/items/xch_tree_roots.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_test_support.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "link/backends/pc_sources.h"
#include "support/xch_fake_ui.h"

namespace tl::test {

// The fake back-end of one handheld and its two stores.
struct FakeHandheld {
    FakeBackend* session = nullptr;
    FakeBackend* mainMemory = nullptr;
    FakeBackend* flash = nullptr;
};

class TreeFixture : public TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        HostResetState();
        HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
        XchSetUi(&ui);
        XchBackendMakers& makers = XchBackends();
        makers.pcFolder = [] { return std::make_unique<CPcFolderSource>(); };
        makers.xtlFile = [](const std::string& path) { return std::make_unique<CXtlFileSource>(path); };
        makers.addinAppFile = [this](const std::string& path) { return MakeHandheld(path); };
        makers.addinLanguageFile = [this](const std::string& path) { return MakeHandheld(path); };
        makers.virtualHandheldFile = [this](const std::string& path) { return MakeHandheld(path); };
        makers.device = [this](const std::string& device) { return MakeHandheld(device); };
        makers.openDocument = [this] { return MakeHandheld("open document"); };
        XchSetActivateDocument([this](const std::string& path) { activated.push_back(path); });
    }
    void TearDown() override {
        // Listeners hold their roots: the trees are taken apart as the
        // document does at its end.
        for (CExchangeItemRef& root : roots) {
            root->ForgetContents();
            root.Release();
        }
        DesktopResetAll();
        HostResetState();
        TempFolderFixture::TearDown();
    }

    // A fake handheld for a path (or device); `prepare` fills it first.
    XchBackendPtr MakeHandheld(const std::string& key) {
        auto session = std::make_unique<FakeBackend>();
        auto mainMemory = std::make_unique<FakeBackend>();
        auto flash = std::make_unique<FakeBackend>();
        flash->storeKind = kXchStoreFlash;
        flash->itemSuffix = ".NFX";
        flash->folderSuffix = ".NFQ";
        FakeHandheld& h = handhelds[key];
        h = {session.get(), mainMemory.get(), flash.get()};
        if (prepare) prepare(key, h);
        session->mainMemoryStore = std::move(mainMemory);
        session->flashStore = std::move(flash);
        return session;
    }

    // A root that the fixture takes apart at the end.
    template <class Root>
    CExchangeItemRef Keep(Root* root) {
        roots.emplace_back(root);
        return roots.back();
    }
    CExchangeItemRef Computer() { return Keep(new CComputerItem(&document, "Computer", document.BasicGlyphs())); }
    CExchangeItemRef PathRoot() { return Keep(new CPathRootItem(&document)); }
    // A PC folder item of the temporary folder (or a folder in it).
    CExchangeItemRef FolderItem(const std::string& path) {
        CChildFactoryOf<CPcRootFolderItem> factory;
        return PathRoot()->AddChild(path, document.BasicGlyphs(), factory, 0, 0, 0);
    }

    static CExchangeItemRef Child(const CExchangeItemRef& parent, const std::string& name) {
        parent->Populate();
        return parent->FindChild(name);
    }
    static std::vector<std::string> ChildNames(const CExchangeItemRef& item) {
        std::vector<std::string> names;
        for (const CExchangeItemRef& child : item->Children()) names.push_back(child->GetName());
        return names;
    }
    void MakeFile(const std::string& name, const std::string& text = "x") { PutFile(Path(name), ToBytes(text)); }
    void MakeFolder(const std::string& name) { std::filesystem::create_directories(Path(name)); }
    void SetLastDocument(const std::string& path) {
        HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", path);
    }

    FakeXchUi ui;
    CQExchangeDocument document;
    std::function<void(const std::string& key, FakeHandheld& handheld)> prepare;
    std::map<std::string, FakeHandheld> handhelds;
    std::vector<std::string> activated;
    std::vector<CExchangeItemRef> roots;
};

}  // namespace tl::test
