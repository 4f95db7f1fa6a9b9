// Handheld items: the first contact with a real handheld and its own name,
// renaming it, its children and "Re&set All"; virtual handhelds; storage
// areas and the folders they show.
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/item_test_support.h"
#include "exchange/items/xch_menu_set.h"
#include "exchange/items/xch_pc_copy.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_names.h"

namespace tl::test {

namespace {

class HandheldItemsTest : public TreeFixture {
protected:
    // A real handheld in the handhelds root, as the document adds one.
    CExchangeItemRef RealHandheld(const std::string& name = "Tallimor1") {
        if (!list) list = Keep(new CHandheldListItem(&document, "Tallimors", document.BasicGlyphs()));
        const CExchangeItemRef handheld(new CRealHandheldItem(&document, list, name, document.BasicGlyphs(), name));
        list->InsertChild(handheld, 1, 0);
        return handheld;
    }
    FakeHandheld& Fake(const std::string& key = "Tallimor1") { return handhelds[key]; }

    CExchangeItemRef list;
};

TEST_F(HandheldItemsTest, FirstContactReadsTheHandheldsOwnName) {
    prepare = [](const std::string&, FakeHandheld& h) {
        h.flash->AddVariable("resources\\tlname", {}, ToBytes(std::string("Lab\0junk", 8)));
    };
    const CExchangeItemRef handheld = RealHandheld();
    EventRecorder events;
    events.Listen(handheld, {kXchEventConnected, kXchEventVersionCheck, kXchEventChanged, kXchEventUnnamed});
    EXPECT_EQ(handheld->IsPresent(), 1);
    EXPECT_EQ(handheld->GetDisplayName(), "Lab");
    EXPECT_EQ(events.seen, (Events{{13, "Tallimor1"}, {15, "Tallimor1"}, {3, "Tallimor1"}}));
    EXPECT_EQ(ChildNames(handheld), (std::vector<std::string>{"Notefolios", "Other Data", "user_bin", "resources"}));
    EXPECT_EQ(handheld->FindChild("user_bin")->GetStoreKind(), kXchStoreFlash);

    // Offline, then back: event 14 once.
    events.Listen(handheld, {kXchEventOffline});
    EXPECT_EQ(handheld->Disconnect(), 1);
    EXPECT_EQ(handheld->Disconnect(), 1);
    EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), std::pair<int, std::string>{14, "Tallimor1"}), 1);
    EXPECT_EQ(Fake().session->disconnectCalls, 2);
}

TEST_F(HandheldItemsTest, AnUnreadableNameKeepsTheGivenOneAndSaysSo) {
    const CExchangeItemRef handheld = RealHandheld("Tallimor2");
    EventRecorder events;
    events.Listen(handheld, {kXchEventConnected, kXchEventUnnamed});
    EXPECT_EQ(handheld->IsPresent(), 1);
    EXPECT_EQ(handheld->GetDisplayName(), "Tallimor2");
    EXPECT_EQ(events.seen, (Events{{16, "Tallimor2"}, {13, "Tallimor2"}}));
}

TEST_F(HandheldItemsTest, AFailedHandshakeLeavesTheHandheldAbsent) {
    prepare = [](const std::string&, FakeHandheld& h) { h.session->connectResult = 0; };
    const CExchangeItemRef handheld = RealHandheld();
    EXPECT_EQ(handheld->IsPresent(), 0);
    EXPECT_EQ(handheld->ChildCount(), 0);
}

TEST_F(HandheldItemsTest, AHandheldNameStaysInsideFilesMadeFromIt) {
    // 90 bytes at most, up to the first NUL.
    EXPECT_EQ(XchHandheldNameOfData(ToBytes(std::string(100, 'n'))), std::string(90, 'n'));
    EXPECT_EQ(XchHandheldNameOfData({}), "");
    prepare = [](const std::string&, FakeHandheld& h) {
        h.flash->AddVariable("resources\\tlname", {}, ToBytes(std::string("../..\x01/x\0", 10)));
    };
    const CExchangeItemRef handheld = RealHandheld();
    handheld->IsPresent();
    EXPECT_EQ(handheld->GetDisplayName(), "../..\x01/x");
    const std::string file = XchFileNameOfHandheldName(handheld->GetDisplayName());
    EXPECT_EQ(file, "_._..__x");
    EXPECT_EQ(file.find('/'), std::string::npos);
}

TEST_F(HandheldItemsTest, RenamingWritesTheNameFileAndChecksTheName) {
    const CExchangeItemRef handheld = RealHandheld();
    handheld->IsPresent();
    EXPECT_EQ(handheld->Rename("Lab"), 1);
    EXPECT_EQ(handheld->GetDisplayName(), "Lab");
    const FakeBackend& flash = *Fake().flash;
    ASSERT_EQ(flash.writes.size(), 1u);
    EXPECT_EQ(flash.writes[0].destination, "resources");
    EXPECT_EQ(flash.writes[0].name, "tlname");
    Bytes header = {0, 0, 0, 4, 'b', 'N', 'F', 16};
    const std::string file = "resources\\tlname";
    header.insert(header.end(), file.begin(), file.end());
    EXPECT_EQ(flash.writes[0].header, header);
    EXPECT_EQ(flash.writes[0].data, (Bytes{'L', 'a', 'b', 0}));

    EXPECT_EQ(handheld->GetMaxNameLength(), 90);
    EXPECT_EQ(handheld->ValidateName(std::string(90, 'a')), 1);
    EXPECT_EQ(handheld->ValidateName(std::string(91, 'a')), 0);
    for (const std::string& bad : {std::string("a\tb"), std::string("a\x7F"), std::string("a\x80")}) {
        ui.shown.clear();
        EXPECT_EQ(handheld->ValidateName(bad), 0);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "Tallimor's name contains an illegal character.");
    }
}

TEST_F(HandheldItemsTest, StorageAreasHideAndMarkTheStoresSpecialFolders) {
    prepare = [](const std::string&, FakeHandheld& h) {
        for (const char* f : {"main", "@APLWORK", "system", "@REV1"}) h.mainMemory->AddFolder(f);
        h.mainMemory->hiddenFolders = {"@REV1"};
        h.mainMemory->systemFolders = {"system", "@APLWORK"};
    };
    const CExchangeItemRef handheld = RealHandheld();
    handheld->IsPresent();
    const CExchangeItemRef area = Child(handheld, "Other Data");
    area->Populate();
    EXPECT_EQ(ChildNames(area), (std::vector<std::string>{"_placeholder", "main", "@APLWORK", "system"}));
    EXPECT_EQ(area->FindChild("main")->Marked(), 0);
    EXPECT_EQ(area->FindChild("@APLWORK")->Marked(), 1);
    EXPECT_EQ(area->FindChild("system")->Marked(), 1);
    // In the main window folders have no expand button.
    EXPECT_FALSE(area->FindChild("main")->Placeholder());
    EXPECT_EQ(area->GetKind(), kXchKindStorageArea);
    EXPECT_EQ(area->GetColumnText(1), "Other Data");
    XchMenu menu;
    area->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 242);
    area->FindChild("main")->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 198);
    EXPECT_EQ(area->CanDelete(), 0);
    EXPECT_EQ(area->GetDefaultFolderName(), "NewFolde");

    // While the active-document tree shows files, folders can be expanded.
    XchSetFileHidingFlag(0);
    const CExchangeItemRef notefolios = Child(handheld, "Notefolios");
    Fake().flash->AddFolder("docs.NFQ");
    notefolios->Populate();
    ASSERT_TRUE(notefolios->FindChild("docs.NFQ"));
    EXPECT_TRUE(notefolios->FindChild("docs.NFQ")->Placeholder());
}

TEST_F(HandheldItemsTest, TheRunningDocumentIsTheRootOfItsOwnTree) {
    SetLastDocument(Path("Run.vtl"));
    prepare = [](const std::string&, FakeHandheld& h) { h.mainMemory->AddFolder("main"); };
    const CExchangeItemRef root = Keep(new CActiveDocumentHandheldItem(&document, document.BoldGlyphs()));
    EXPECT_EQ(root->GetName(), "Run.vtl");
    EXPECT_EQ(root->GetDisplayName(), "Run");
    EXPECT_EQ(root->GetPath(), Path("Run.vtl"));
    EXPECT_EQ(root->GetRoot().Get(), root.Get());
    EXPECT_EQ(root->CanDrag() + root->CanCopy() + root->CanMove() + root->CanDelete() + root->CanRename(), 0);
    EventRecorder events;
    events.Listen(root, {kXchEventAdded});
    const CExchangeItemRef main = Child(Child(root, "Other Data"), "main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetRoot().Get(), root.Get());
    EXPECT_EQ(events.seen, (Events{{0, "Notefolios"}, {0, "_placeholder"}, {0, "Other Data"}, {0, "_placeholder"},
                                   {0, "main"}}));
    root->MarkModified();
    EXPECT_EQ(handhelds["open document"].session->markModifiedCalls, 1);
}

TEST_F(HandheldItemsTest, AnOlderOsShowsNoAddinFoldersAndIsNotReset) {
    prepare = [](const std::string&, FakeHandheld& h) {
        h.session->majorVersion = 2;
        h.session->resetAllResult = 0;
    };
    const CExchangeItemRef handheld = RealHandheld();
    handheld->IsPresent();
    EXPECT_EQ(ChildNames(handheld), (std::vector<std::string>{"Notefolios", "Other Data"}));
    const std::vector<CExchangeItemRef> before = handheld->Children();
    handheld->ResetAll();
    EXPECT_EQ(Fake().session->resetAllCalls, 1);
    ASSERT_EQ(handheld->ChildCount(), 2);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(handheld->Children()[i].Get(), before[i].Get());
}

TEST_F(HandheldItemsTest, ResetAllEmptiesTheAreasButKeepsTheirItems) {
    prepare = [](const std::string&, FakeHandheld& h) {
        h.session->resetAllResult = 1;
        h.mainMemory->AddFolder("main");
    };
    const CExchangeItemRef handheld = RealHandheld();
    handheld->IsPresent();
    const CExchangeItemRef otherData = Child(handheld, "Other Data");
    otherData->Populate();
    const CExchangeItemRef notefolios = handheld->FindChild("Notefolios");
    list->SetSelection(otherData->FindChild("main"));
    EventRecorder events;
    events.Listen(handheld, {kXchEventReset});
    const int listings = Fake().mainMemory->enumerateCalls;

    handheld->ResetAll();
    EXPECT_EQ(events.seen, (Events{{17, "Tallimor1"}}));
    EXPECT_EQ(handheld->FindChild("Other Data").Get(), otherData.Get());
    EXPECT_EQ(handheld->FindChild("Notefolios").Get(), notefolios.Get());
    EXPECT_EQ(otherData->Loaded(), 0);
    EXPECT_EQ(ChildNames(otherData), (std::vector<std::string>{"_placeholder"}));
    EXPECT_FALSE(notefolios->Placeholder());
    // Expanding reads the handheld again.
    otherData->Populate();
    EXPECT_EQ(Fake().mainMemory->enumerateCalls, listings + 1);
    EXPECT_TRUE(otherData->FindChild("main"));
}

TEST_F(HandheldItemsTest, AHandheldThatIsNotConnectedIsNotRead) {
    prepare = [](const std::string&, FakeHandheld& h) { h.session->connected = 0; };
    const CExchangeItemRef handheld = RealHandheld();
    handheld->Populate();
    EXPECT_EQ(handheld->ChildCount(), 0);
    EXPECT_EQ(handheld->CanCopy(), 0);
}

TEST_F(HandheldItemsTest, AVirtualHandheldAnswersForItsDocument) {
    MakeFolder("Docs");
    MakeFile("Docs/A.vtl");
    MakeFile("Docs/R.vtl");
    prepare = [](const std::string& key, FakeHandheld& h) { h.session->readOnly = key.ends_with("R.vtl"); };
    const CExchangeItemRef docs = FolderItem(Path("Docs"));
    const CExchangeItemRef a = Child(docs, "A.vtl");
    const CExchangeItemRef r = Child(docs, "R.vtl");
    ASSERT_TRUE(a && r);
    EXPECT_EQ(a->GetDisplayName(), "A");
    EXPECT_EQ(r->GetDisplayName(), "\xEE\x7BR");
    EXPECT_EQ(a->GetColumnText(3), "");
    EXPECT_EQ(r->GetColumnText(3), "Read-only");
    XchMenu menu;
    a->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 197);
    r->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 203);
    EXPECT_EQ(a->CanDelete(), 1);
    EXPECT_EQ(a->MoveTo(nullptr, docs), 0);
    // The areas, Notefolios first.
    a->Populate();
    EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"_placeholder", "Notefolios", "Other Data"}));
    EXPECT_EQ(a->FindChild("Notefolios")->GetStoreKind(), kXchStoreFlash);

    // The running document cannot be deleted from the Exchange window.
    SetLastDocument(Path("Docs/A.vtl"));
    EXPECT_EQ(a->CanDelete(), 0);
    HostSetActiveDocumentFlag(0);
    EXPECT_EQ(a->CanDelete(), 1);
}

TEST_F(HandheldItemsTest, AStorageAreaCopiesEachFolderAndAFolderItsContents) {
    prepare = [](const std::string& key, FakeHandheld& h) {
        if (key != "From") return;
        h.mainMemory->AddFolder("main");
        h.mainMemory->AddVariable("main\\a", {1}, {2});
        h.mainMemory->AddFolder("sub");
        h.mainMemory->AddVariable("sub\\b", {3}, {4});
    };
    const CExchangeItemRef from = RealHandheld("From");
    const CExchangeItemRef to = RealHandheld("To");
    from->IsPresent();
    to->IsPresent();
    EXPECT_EQ(Child(to, "Other Data")->CopyInto(nullptr, Child(from, "Other Data")), 1);
    const FakeBackend& target = *Fake("To").mainMemory;
    EXPECT_EQ(target.createdFolders, (std::vector<std::string>{"main", "sub"}));
    ASSERT_EQ(target.writes.size(), 2u);
    EXPECT_EQ(target.writes[1].destination, "sub");
    EXPECT_EQ(target.writes[1].data, (Bytes{4}));
}

}  // namespace
}  // namespace tl::test
