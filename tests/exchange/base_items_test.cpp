// The base item classes: what folders, files, add-ins and device roots answer,
// the children their factories make, the file-hiding flag, deletes, version
// queries, menus and the acceptance rules of every kind.
#include <gtest/gtest.h>

#include <functional>

#include "desktop/desktop.h"
#include "exchange/handheld_test_support.h"
#include "exchange/item_test_support.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_root_items.h"
#include "exchange/xch_names.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

class BaseItemsTest : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        XchSetUi(&ui);
        list.Attach(new FakeDeviceRoot(nullptr));
        handheld.Attach(new TestHandheld(list, "Calc.vtl", kXchKindVirtualHandheld));
        list->InsertChild(handheld, 0, 0);
        Device().OtherData().AddFolder("main");
        Device().OtherData().AddVariable("main\\abc", {1}, {0, 0, 0, 42}, "Integer").size = 20;
        Device().OtherData().AddFolder("system");
        Device().OtherData().AddFolder("@REV1");
        Device().flash.AddFolder("docs.NFQ");
        Device().flash.AddVariable("docs.NFQ\\note.NFX", {2}, {3}, "Notefolio");
    }
    void TearDown() override {
        handheld.Release();
        list.Release();
        ExchangeFixture::TearDown();
    }
    TestHandheld& Device() { return *static_cast<TestHandheld*>(handheld.Get()); }
    FakeXchUi ui;
    CExchangeItemRef Child(const CExchangeItemRef& parent, const char* name) {
        parent->Populate();
        return parent->FindChild(name);
    }

    CExchangeItemRef list, handheld;
};

TEST_F(BaseItemsTest, FoldersAndFilesTakeTheirNamesKindsAndPathsFromTheStoredName) {
    const CExchangeItemRef docs = Child(Device().Area("Notefolios"), "docs.NFQ");
    const CExchangeItemRef note = Child(docs, "note.NFX");
    ASSERT_TRUE(docs && note);
    EXPECT_EQ(docs->GetKind(), kXchKindHandheldFolder);
    EXPECT_EQ(docs->GetDisplayName(), "docs");
    EXPECT_EQ(docs->GetPath(), "docs.NFQ");
    EXPECT_EQ(docs->GetImage(), 0);
    EXPECT_EQ(docs->GetSelectedImage(), 1);
    EXPECT_EQ(docs->GetListViewClass(), XchListView::kClientVariable);
    EXPECT_EQ(docs->GetColumnText(1), "Notefolio Folder");
    EXPECT_EQ(note->GetKind(), kXchKindFile);
    EXPECT_EQ(note->GetDisplayName(), "note");
    EXPECT_EQ(note->GetPath(), "docs.NFQ\\note.NFX");
    EXPECT_EQ(note->GetImage(), 6);
    EXPECT_EQ(note->CanOpen(), 0);
    EXPECT_EQ(note->CanAccept(handheld), 0);
    EXPECT_EQ(note->GetStoreKind(), kXchStoreFlash);

    // The list columns of a file are the client's texts of what it reported.
    const CExchangeItemRef abc = Child(Child(Device().Area("Other Data"), "main"), "abc");
    EXPECT_EQ(abc->GetColumnText(0), "abc");
    EXPECT_EQ(abc->GetColumnText(1), "Integer");
    EXPECT_EQ(abc->GetColumnText(2), "20");
    EXPECT_EQ(abc->GetColumnText(3), "0");
    EXPECT_EQ(abc->GetColumnText(4), "");
    EXPECT_EQ(abc->GetParent()->GetColumnText(1), "Other Data Folder");
}

TEST_F(BaseItemsTest, AStorageAreaLeavesHiddenFoldersOutMarksSystemFoldersAndExpandsThemOnlyWhileFilesShow) {
    Device().OtherData().AddFolder("@APLWORK");
    const CExchangeItemRef area = Device().Area("Other Data");
    area->Populate();
    // The fake store hides nothing; the rules come from the store.
    EXPECT_TRUE(area->FindChild("@REV1"));
    EXPECT_EQ(area->FindChild("system")->Marked(), 0);

    // A store that hides "@REV1" and calls "system" a system folder.
    class RuledStore final : public CExchangeStore {
    public:
        explicit RuledStore(FakeBackend& base) : base_(base) {}
        void Enumerate(CExchangeRequest& r) override { base_.Enumerate(r); }
        int ReadHeader(CExchangeRequest&, XchBytes&, int) override { return 0; }
        int ReadData(CExchangeRequest&, XchBytes&) override { return 0; }
        int CheckIncoming(CExchangeRequest&, const XchBytes&, const std::string&, std::uint8_t&, int) override {
            return 0;
        }
        int Write(CExchangeRequest&, const XchBytes&, const XchBytes&, const std::string&) override { return 0; }
        int Rename(CExchangeItemRef, const std::string&) override { return 0; }
        int DeleteFolder(CExchangeRequest&) override { return 0; }
        int DeleteItem(CExchangeRequest&) override { return 0; }
        int MoveItem(CExchangeRequest&, CExchangeItemRef) override { return 0; }
        int MoveFolder(CExchangeRequest&, CExchangeItemRef) override { return 0; }
        int CreateFolder(CExchangeRequest&, const std::string&) override { return 0; }
        std::string ItemSuffix() override { return {}; }
        std::string TypeText(const std::string& t) override { return t; }
        std::string SizeText(std::uint32_t) override { return {}; }
        std::string DateText(std::uint32_t) override { return {}; }
        std::uint32_t Kind() override { return kXchStoreMainMemory; }
        std::string DefaultFolderName() override { return "NewFolde"; }
        int FolderNameLimit() override { return 8; }
        int IsValidFolderName(const std::string&) override { return 1; }
        std::string FolderSuffix() override { return {}; }
        int IsHiddenFolder(const std::string& name) override { return name == "@REV1"; }
        int IsSystemFolder(const std::string& name) override { return name == "system" || name == "@APLWORK"; }
        int ImageIndex() override { return 5; }

    private:
        FakeBackend& base_;
    };
    RuledStore store(Device().OtherData());
    class RuledArea final : public CFolderHolderBase {
    public:
        RuledArea(CExchangeItemRef parent, CExchangeStore* store)
            : CFolderHolderBase(nullptr, std::move(parent), "Other Data", nullptr, nullptr), store_(store) {}
        int GetKind() override { return kXchKindStorageArea; }
        CExchangeStore* GetStore() override { return store_; }
        CExchangeClient* GetChildClient() override { return store_; }

    private:
        CExchangeStore* store_;
    };
    for (const int hiding : {1, 0}) {
        XchSetFileHidingFlag(hiding);
        const CExchangeItemRef ruled(new RuledArea(handheld, &store));
        ruled->Populate();
        EXPECT_FALSE(ruled->FindChild("@REV1"));
        EXPECT_EQ(ruled->FindChild("system")->Marked(), 1);
        EXPECT_EQ(ruled->FindChild("@APLWORK")->Marked(), 1);
        EXPECT_EQ(ruled->FindChild("main")->Marked(), 0);
        // The placeholder that gives an expand button.
        EXPECT_EQ(static_cast<bool>(ruled->FindChild("main")->Placeholder()), hiding == 0) << hiding;
        EXPECT_EQ(ruled->FindChild("main")->GetColumnText(1), "Other Data Folder");
    }
}

TEST_F(BaseItemsTest, FilesShowInTheTreesOnlyWhileTheHidingFlagIsClear) {
    const CExchangeItemRef abc = Child(Child(Device().Area("Other Data"), "main"), "abc");
    EXPECT_EQ(XchFileHidingFlag(), 1);
    EXPECT_EQ(abc->HiddenInTree(), 1);
    XchSetFileHidingFlag(0);
    EXPECT_EQ(abc->HiddenInTree(), 0);
    EXPECT_EQ(abc->GetParent()->HiddenInTree(), 0);
    DesktopResetAll();
    EXPECT_EQ(abc->HiddenInTree(), 1);
}

TEST_F(BaseItemsTest, AddInFoldersMakeOnlyTheirOwnKindOfFile) {
    const CExchangeItemRef notefolios = Device().Area("Notefolios");
    CExchangeStore* store = notefolios->GetChildClient() ? notefolios->GetStore() : nullptr;
    const CExchangeItemRef apps(new CAddinAppFolderItem(nullptr, handheld, "user_bin", nullptr, store));
    const CExchangeItemRef languages(new CAddinLanguageFolderItem(nullptr, handheld, "resources", nullptr, store));
    EXPECT_EQ(apps->GetDisplayName(), "Add-in Applications");
    EXPECT_EQ(languages->GetDisplayName(), "Add-in Languages");
    EXPECT_EQ(apps->GetName(), "user_bin");
    EXPECT_EQ(apps->GetStoreKind(), kXchStoreFlash);
    EXPECT_EQ(apps->CanDrag() + apps->CanCopy() + apps->CanMove(), 0);

    EXPECT_FALSE(apps->CreateChild("calc.lng"));
    const CExchangeItemRef calc = apps->CreateChild("calc.TLA");
    ASSERT_TRUE(calc);
    EXPECT_EQ(calc->GetKind(), kXchKindInstalledAddinApp);
    EXPECT_EQ(calc->GetDisplayName(), "calc");
    EXPECT_EQ(calc->GetImage(), 8);
    XchMenu menu;
    EXPECT_EQ(calc->LoadContextMenu(menu), 1);
    EXPECT_EQ(menu.ResourceId(), 199);

    EXPECT_FALSE(languages->CreateChild("calc.tla"));
    const CExchangeItemRef german = languages->CreateChild("german.lng");
    ASSERT_TRUE(german);
    EXPECT_EQ(german->GetKind(), kXchKindInstalledAddinLanguage);
    EXPECT_EQ(german->GetColumnText(1), "Add-in Language");

    // The stored name is the last component of the name given.
    const CExchangeItemRef given(new CInstalledAddinAppItem(nullptr, apps, "user_bin\\solver.tla", nullptr));
    EXPECT_EQ(given->GetName(), "solver.tla");
    EXPECT_EQ(given->GetDisplayName(), "solver");
}

TEST_F(BaseItemsTest, MenusComeFromTheNearestMenuSetByReadOnlyState) {
    const CExchangeItemRef area = Device().Area("Other Data");
    const CExchangeItemRef main = Child(area, "main");
    const CExchangeItemRef abc = Child(main, "abc");
    XchMenu menu;
    area->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 242);
    main->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 198);
    abc->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 199);
    Device().OtherData().readOnly = true;
    main->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 204);
    abc->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 220);
    // The folder questions of a holder are its store's.
    EXPECT_EQ(area->GetDefaultFolderName(), "NewFolde");
    EXPECT_EQ(area->GetFolderNameLimit(), 8);
    EXPECT_EQ(area->IsValidFolderName("abc"), 1);
    EXPECT_EQ(area->IsValidFolderName("toolongname"), 0);
    EXPECT_EQ(main->GetMaxNameLength(), 8);
    EXPECT_EQ(main->ValidateName("toolongname"), 0);
    // A refused name says why (a variable's name follows its folder's rules).
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Invalid Name");
    EXPECT_EQ(ui.shown[0].text, "Name may not be longer than 8 characters");
    ui.shown.clear();
    EXPECT_EQ(abc->ValidateName("toolongname"), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Name may not be longer than 8 characters");
    ui.shown.clear();
    EXPECT_EQ(abc->ValidateName("xyz"), 1);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(abc->GetMaxNameLength(), 8);
    EXPECT_EQ(area->CanCreateFolder(), 0);  // read-only now
    Device().OtherData().readOnly = false;
    EXPECT_EQ(area->CanCreateFolder(), 1);
    EXPECT_EQ(area->GetListViewClass(), XchListView::kClientFolder);
}

// A store that takes no name: what the refusal says comes from the name.
class RefusingArea final : public CExchangeItem {
public:
    RefusingArea() : CExchangeItem(nullptr, {}, "Other Data", nullptr) {}
    int GetKind() override { return kXchKindStorageArea; }
    std::string GetPath() override { return GetName(); }
    int GetImage() override { return 0; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    int GetFolderNameLimit() override { return 8; }
    int IsValidFolderName(const std::string&) override { return 0; }
};

TEST_F(BaseItemsTest, ARefusedHandheldNameSaysWhy) {
    const CExchangeItemRef area(new RefusingArea);
    const CExchangeItemRef folder(new CHandheldFolderItem(nullptr, area, "main", nullptr));
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"abcdefghijkl", "Name may not be longer than 8 characters"},
        {"a/b*c", "Name may hold only letters, digits and _"},
        {"1ab", "Name must start with a letter"},
        {"_x", "Name must start with a letter"},
        {"sin", "The handheld keeps this name for itself"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folder->ValidateName(c.name), 0) << c.name;
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_EQ(ui.shown[0].title, "Invalid Name");
        EXPECT_EQ(ui.shown[0].text, c.said) << c.name;
        ui.shown.clear();
    }
}

TEST_F(BaseItemsTest, FoldersAndFilesAreDeletedByTheirBackEnd) {
    const CExchangeItemRef main = Child(Device().Area("Other Data"), "main");
    const CExchangeItemRef abc = Child(main, "abc");
    EXPECT_EQ(abc->Delete(), 1);
    EXPECT_EQ(main->Delete(), 1);
    EXPECT_EQ(Device().OtherData().deletes, (std::vector<std::string>{"main\\abc", "main"}));
    EXPECT_EQ(abc->Delete(), 0);  // no longer there
}

TEST_F(BaseItemsTest, DeviceRootsAnswerTheirOsGenerationAndSwitchTheSessionsMode) {
    const struct {
        int major, minor;
        int compatible, older;
    } cases[] = {{3, 0, 1, 0}, {4, 2, 1, 0}, {2, 5, 0, 1}, {3, -1, 0, 0}};
    for (const auto& c : cases) {
        Device().OtherData().majorVersion = c.major;
        Device().OtherData().minorVersion = c.minor;
        EXPECT_EQ(handheld->IsVersionCompatible(), c.compatible) << c.major << "." << c.minor;
        EXPECT_EQ(handheld->IsOlderVersion(), c.older) << c.major << "." << c.minor;
    }
    const CExchangeItemRef bare(new CDeviceRootBase(nullptr, {}, "", nullptr, nullptr));
    EXPECT_EQ(bare->IsVersionCompatible(), 1);
    EXPECT_EQ(bare->IsOlderVersion(), 0);
    bare->SessionModeOn();

    const CExchangeItemRef abc = Child(Child(Device().Area("Other Data"), "main"), "abc");
    abc->SessionModeOn();
    abc->SessionModeOff();
    abc->SessionModeOff();
    EXPECT_EQ(Device().OtherData().modeOnCalls, 1);
    EXPECT_EQ(Device().OtherData().modeOffCalls, 2);
    abc->MarkModified();
    EXPECT_EQ(Device().OtherData().markModifiedCalls, 1);
    EXPECT_EQ(abc->GetChildDevice().Get(), handheld.Get());
    EXPECT_EQ(abc->GetSession(), &Device().OtherData());
}

TEST_F(BaseItemsTest, AFileWithItsOwnSessionIsItsOwnDeviceAndClient) {
    auto session = std::make_unique<FakeBackend>();
    FakeBackend* own = session.get();
    const CExchangeItemRef file(new COwnSessionFileItem(nullptr, handheld, "data.xtl", nullptr, std::move(session)));
    EXPECT_EQ(file->GetChildSession(), own);
    EXPECT_EQ(file->GetSession(), own);
    EXPECT_EQ(file->GetChildClient(), own);
    EXPECT_EQ(file->GetStore(), own);
    EXPECT_EQ(file->GetDevice().Get(), file.Get());
    EXPECT_EQ(file->GetChildDevice().Get(), file.Get());
    const CExchangeItemRef none(new COwnSessionFileItem(nullptr, handheld, "x.xtl", nullptr, nullptr));
    EXPECT_EQ(none->GetChildClient(), nullptr);
}

// One kind of item of each code, in a store of the given kind.
class KindItem final : public FakeItem {
public:
    KindItem(CExchangeItemRef parent, int kind, std::uint32_t store)
        : FakeItem(std::move(parent), "k" + std::to_string(kind), nullptr, nullptr, kind), store_(store) {}
    std::uint32_t GetStoreKind() override { return store_; }

private:
    std::uint32_t store_;
};

TEST_F(BaseItemsTest, EachKindAcceptsByItsRule) {
    const CExchangeItemRef area = Device().Area("Other Data");  // main memory
    const CExchangeItemRef main = Child(area, "main");
    const CExchangeItemRef pc(new TestPcFolder({}, "/tmp"));
    constexpr std::uint32_t M = kXchStoreMainMemory, F = kXchStoreFlash;
    // Columns: kinds 2 3 4 5 6 7 9 12 13 14 15 16, then 4 5 6 7 9 in the flash store.
    const std::vector<std::pair<int, std::uint32_t>> items = {
        {2, M}, {3, M}, {4, M}, {5, M}, {6, M}, {7, M}, {9, M}, {12, M}, {13, M}, {14, M}, {15, M}, {16, M},
        {4, F}, {5, F}, {6, F}, {7, F}, {9, F}};
    const struct {
        const char* rule;
        std::function<int(CExchangeItemRef)> accepts;
        std::string expected;
    } rules[] = {
        {"folder holder", [&](CExchangeItemRef i) { return XchFolderHolderAccepts(*area.Get(), i); },
         "111100000000" "00000"},
        {"handheld folder", [&](CExchangeItemRef i) { return main->CanAccept(i); }, "000011000000" "00000"},
        {"storage area", [&](CExchangeItemRef i) { return area->CanAccept(i); }, "111101100000" "00000"},
        {"virtual handheld", [&](CExchangeItemRef i) { return handheld->CanAccept(i); }, "111101100000" "11011"},
        {"pc folder", [&](CExchangeItemRef i) { return pc->CanAccept(i); }, "111011001011" "10110"},
        {"handheld assistant", [&](CExchangeItemRef i) { return XchAssistantFolderAccepts(i); },
         "111011011110" "10110"},
        {"image", [&](CExchangeItemRef i) { return XchImageAccepts(*area.Get(), i); }, "111100000000" "00000"},
        {"storage area paste", [&](CExchangeItemRef i) { return XchStorageAreaCanPaste(i); },
         "000101000000" "01010"},
    };
    for (const auto& rule : rules) {
        std::string got;
        for (const auto& [kind, store] : items) got += rule.accepts(CExchangeItemRef(new KindItem(list, kind, store))) ? '1' : '0';
        EXPECT_EQ(got, rule.expected) << rule.rule;
    }
    // Read-only handhelds and their folders take nothing.
    Device().OtherData().readOnly = true;
    const CExchangeItemRef variable(new KindItem(list, kXchKindFile, M));
    EXPECT_EQ(main->CanAccept(variable), 0);
    EXPECT_EQ(handheld->CanAccept(CExchangeItemRef(new KindItem(list, kXchKindHandheldFolder, M))), 0);
    EXPECT_EQ(XchImageAccepts(*handheld.Get(), CExchangeItemRef(new KindItem(list, kXchKindRealHandheld, M))), 0);
}

TEST_F(BaseItemsTest, ARealHandheldTakesAddInsByItsOsAndNotItsOwnAgain) {
    const CExchangeItemRef real(new TestHandheld(list, "Tallimor1", kXchKindRealHandheld));
    const CExchangeItemRef userBin(new CAddinAppFolderItem(nullptr, real, "user_bin", nullptr, nullptr));
    real->InsertChild(userBin, 0, 0);
    const CExchangeItemRef own = userBin->CreateChild("calc.tla");
    const CExchangeItemRef other(new KindItem(list, kXchKindInstalledAddinApp, kXchStoreFlash));
    const CExchangeItemRef file(new KindItem(list, kXchKindAddinLanguageFile, 0));
    auto& session = static_cast<TestHandheld*>(real.Get())->OtherData();
    EXPECT_EQ(real->CanAccept(own), 0);
    EXPECT_EQ(real->CanAccept(other), 1);
    EXPECT_EQ(real->CanAccept(file), 1);
    session.majorVersion = 2;
    EXPECT_EQ(real->CanAccept(other), 0);
    EXPECT_EQ(real->CanAccept(file), 0);
    EXPECT_EQ(real->CanAccept(CExchangeItemRef(new KindItem(list, kXchKindXtlFile, 0))), 1);
    EXPECT_EQ(real->CanAccept(CExchangeItemRef(new KindItem(list, kXchKindFile, 0))), 0);

    // Nothing of a real handheld goes into the Handheld Assistant folder.
    EXPECT_EQ(XchAssistantFolderAccepts(own), 0);
    // The Active Document folder takes a virtual handheld of another name.
    const CExchangeItemRef a(new KindItem(list, kXchKindVirtualHandheld, 0));
    const CExchangeItemRef sameName(new KindItem(list, kXchKindVirtualHandheld, 0));
    sameName->SetName("K3");
    const CExchangeItemRef b(new TestHandheld(list, "b.vtl", kXchKindVirtualHandheld));
    EXPECT_EQ(XchActiveDocumentFolderAccepts({}, a), 1);
    EXPECT_EQ(XchActiveDocumentFolderAccepts(a, sameName), 0);
    EXPECT_EQ(XchActiveDocumentFolderAccepts(a, b), 1);
    EXPECT_EQ(XchActiveDocumentFolderAccepts({}, other), 0);
}

}  // namespace
}  // namespace tl::test
