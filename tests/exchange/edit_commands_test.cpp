// The commands on the selected items: their rules with and without a
// selection, cut marks, pastes that run as transfer jobs, renames through the
// Rename dialog's rules, deletes, disconnects, activation, reset, locate.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "exchange/items/xch_events.h"
#include "exchange/items/xch_folder_items.h"
#include "exchange/items/xch_selection.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_fake_services.h"
#include "exchange/xch_menu_tables.h"
#include "exchange/xch_transfer_list.h"

namespace tl::test {
namespace {

// Events raised in one tree, as "event name".
class EventLog {
public:
    EventLog(CExchangeItemRef root, std::initializer_list<int> events) : listeners_(this) {
        for (int event : events) listeners_.Subscribe(root, event, &EventLog::On);
    }
    std::vector<std::string> seen;

private:
    void On(CExchangeItemRef item) { seen.push_back(item->GetName()); }
    CListenerList<EventLog> listeners_;
};

// The home folder holds H.vtl, whose main memory has main (A, B), sub,
// other and library, and whose flash store has Main.
class EditCommandsTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
        XchSetShell(&shell);
        MakeFolder("Home");
        MakeFile("Home/H.vtl");
        HostGlobals().homeFolder = Path("Home");
        prepare = [](const std::string&, FakeHandheld& h) {
            FakeBackend& m = *h.mainMemory;
            m.allowMoves = true;
            for (const char* folder : {"main", "sub", "other", "library"}) m.AddFolder(folder);
            m.AddVariable("main\\A", {0xA1}, {1});
            m.AddVariable("main\\B", {0xB1}, {2});
            h.flash->AddFolder("Main.NFQ");
        };
        const CExchangeItemRef computer = document.GetComputerRoot();
        computer->Populate();
        home = computer->Children().back();
        handheld = Child(home, "H.vtl");
        ASSERT_TRUE(handheld);
        area = Child(handheld, "Other Data");
        store = handhelds[Path("Home/H.vtl")].mainMemory;
    }
    CExchangeItemRef Folder(const char* name) {
        const CExchangeItemRef folder = Child(area, name);
        folder->Populate();
        return folder;
    }
    // The focused pane: a list of the container with these rows selected.
    void Select(CExchangeItemRef container, std::vector<CExchangeItemRef> rows) {
        pane = CSelectionTracker(container);
        for (const CExchangeItemRef& row : rows) pane.Add(row);
        if (rows.empty()) pane.SetCurrent(container);
        document.SetFocusedTracker(&pane);
    }
    bool Enabled(int id) { return document.Commands().State(id).enabled; }
    // The folder read again, for files made after it was read; the child named.
    CExchangeItemRef Reread(const CExchangeItemRef& folder, const std::string& name) {
        folder->SetLoaded(0);
        folder->Populate();
        return folder->FindChild(name);
    }

    FakePrompter prompter;
    FakeShell shell;
    CSelectionTracker pane;
    CExchangeItemRef home, handheld, area;
    FakeBackend* store = nullptr;
};

TEST_F(EditCommandsTest, WithNothingSelectedTheEditCommandsAreDisabled) {
    MakeFile("Home/a.xtl");
    const CExchangeItemRef a = Reread(home, "a.xtl");
    for (int id : {kXchCmdCut, kXchCmdCopy, kXchCmdDelete, kXchCmdPaste, kXchCmdRename})
        EXPECT_FALSE(Enabled(id)) << id;
    // A list with no selected row: nothing to cut, copy or delete, and no clipboard to paste.
    Select(home, {});
    for (int id : {kXchCmdCut, kXchCmdCopy, kXchCmdDelete, kXchCmdPaste})
        EXPECT_FALSE(Enabled(id)) << id;
    Select(home, {a});
    for (int id : {kXchCmdCut, kXchCmdCopy, kXchCmdDelete}) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(EditCommandsTest, ANewCutClearsTheMarksOfThePreviousOne) {
    MakeFile("Home/a.xtl");
    MakeFile("Home/b.xtl");
    const CExchangeItemRef a = Reread(home, "a.xtl");
    const CExchangeItemRef b = home->FindChild("b.xtl");
    EventLog log(document.GetComputerRoot(), {kXchEventCut, kXchEventUncut});
    Select(home, {a});
    document.Commands().Run(kXchCmdCut);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a.xtl"}));
    Select(home, {b});
    document.Commands().Run(kXchCmdCut);
    // a's mark goes (23) before b gets its own (22).
    EXPECT_EQ(log.seen, (std::vector<std::string>{"a.xtl", "a.xtl", "b.xtl"}));
    ASSERT_TRUE(document.Clipboard());
    EXPECT_EQ(document.Clipboard()->Mode(), kXchTransferMove);
    EXPECT_EQ(document.Clipboard()->Items().size(), 1u);
}

TEST_F(EditCommandsTest, ACopyPastesIntoTwoTargetsAndACutOnlyOnce) {
    MakeFile("Home/a.xtl");
    MakeFile("Home/b.xtl");
    MakeFolder("Home/one");
    MakeFolder("Home/two");
    const CExchangeItemRef a = Reread(home, "a.xtl");
    const CExchangeItemRef one = home->FindChild("one");
    const CExchangeItemRef two = home->FindChild("two");
    Select(home, {a});
    document.Commands().Run(kXchCmdCopy);
    for (const CExchangeItemRef& target : {one, two}) {
        Select(target, {});
        ASSERT_TRUE(Enabled(kXchCmdPaste));
        document.Commands().Run(kXchCmdPaste);
        EXPECT_TRUE(std::filesystem::exists(target->GetPath() + "/a.xtl")) << target->GetName();
    }
    EXPECT_TRUE(std::filesystem::exists(Path("Home/a.xtl")));

    // The second Paste works on what the first left: the moved file left the list.
    Select(home, {home->FindChild("b.xtl")});
    document.Commands().Run(kXchCmdCut);
    Select(one, {});
    document.Commands().Run(kXchCmdPaste);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/one/b.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/b.xtl")));
    Select(two, {});
    EXPECT_FALSE(Enabled(kXchCmdPaste));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/two/b.xtl")));
}

TEST_F(EditCommandsTest, CopyAndCutOfferTheNamesToOtherProgramsAndPasteKeepsItsList) {
    MakeFile("Home/a.xtl");
    MakeFile("Home/b.xtl");
    MakeFolder("Home/one");
    const CExchangeItemRef a = Reread(home, "a.xtl");
    const CExchangeItemRef b = home->FindChild("b.xtl");
    std::vector<std::vector<std::string>> offered;
    XchSetNameOffer([&](const std::vector<std::string>& names) { offered.push_back(names); });
    Select(home, {a, b});
    document.Commands().Run(kXchCmdCopy);
    Select(home, {b});
    document.Commands().Run(kXchCmdCut);
    EXPECT_EQ(offered, (std::vector<std::vector<std::string>>{{"a", "b"}, {"b"}}));
    // The Exchange's own Paste moves what the Cut took.
    Select(home->FindChild("one"), {});
    document.Commands().Run(kXchCmdPaste);
    EXPECT_TRUE(std::filesystem::exists(Path("Home/one/b.xtl")));
    EXPECT_EQ(offered.size(), 2u);
    XchSetNameOffer({});
}

TEST_F(EditCommandsTest, MainOfAMainMemoryAndLibraryKeepTheirNames) {
    const CExchangeItemRef flashMain = Child(Child(handheld, "Notefolios"), "Main.NFQ");
    ASSERT_TRUE(flashMain);
    EXPECT_EQ(XchCanRename(Folder("main")), 0);
    EXPECT_EQ(XchCanRename(Folder("library")), 0);
    EXPECT_EQ(XchCanRename(Folder("sub")), 1);
    EXPECT_EQ(XchCanRename(flashMain), 1);
    EXPECT_EQ(XchCanRename({}), 0);
    Select(area, {Folder("main")});
    EXPECT_FALSE(Enabled(kXchCmdRename));
}

TEST_F(EditCommandsTest, RenameTakesTheFirstNameTheItemAccepts) {
    EventLog log(document.GetComputerRoot(), {kXchEventChanged, kXchEventChildrenChanged});
    const CExchangeItemRef sub = Folder("sub");
    Select(area, {sub});
    // Too long for the handheld, then refused by the item, then taken.
    prompter.names = {std::string(sub->GetMaxNameLength() + 1, 'x'), "", "renamed"};
    document.Commands().Run(kXchCmdRename);
    EXPECT_EQ(prompter.initialTexts, (std::vector<std::string>{"sub"}));
    ASSERT_EQ(prompter.warnings.size(), 1u);
    EXPECT_EQ(prompter.warnings[0],
              "Enter no more than " + std::to_string(sub->GetMaxNameLength()) + " characters.");
    EXPECT_EQ(sub->GetName(), "renamed");
    EXPECT_TRUE(store->Find("renamed"));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"renamed", "Other Data"}));
}

TEST_F(EditCommandsTest, AnItemThatGoesWhileItsRenameDialogIsOpenCancelsIt) {
    const CExchangeItemRef sub = Folder("sub");
    Select(area, {sub});
    prompter.names = {"renamed"};
    prompter.onRename = [&](CRenameDialog&) { area->RemoveChild(sub); };
    document.Commands().Run(kXchCmdRename);
    EXPECT_EQ(sub->GetName(), "sub");
    EXPECT_FALSE(store->Find("renamed"));
}

TEST_F(EditCommandsTest, DeleteAsksFirstAndRemovesWhatWasDeleted) {
    const CExchangeItemRef main = Folder("main");
    ASSERT_TRUE(Child(main, "A"));
    Select(main, {Child(main, "A"), Child(main, "B")});
    prompter.yes = {false};
    document.Commands().Run(kXchCmdDeleteKey);
    EXPECT_EQ(prompter.questions,
              (std::vector<std::string>{"Delete selected item(s)?  Are you sure?"}));
    EXPECT_EQ(main->ChildCount(), 2);
    prompter.yes = {true};
    document.Commands().Run(kXchCmdDelete);
    EXPECT_EQ(main->ChildCount(), 0);
    EXPECT_EQ(store->deletes, (std::vector<std::string>{"main\\A", "main\\B"}));
}

TEST_F(EditCommandsTest, DisconnectActsOnTheShownFoldersHandheldElseOnEachRow) {
    document.AddRealHandheld(1, 101, "dev1");
    document.AddRealHandheld(2, 102, "dev2");
    std::vector<CExchangeItemRef> devices;
    for (const CExchangeItemRef& child : document.GetTallimorsRoot()->Children())
        if (child->GetKind() == kXchKindRealHandheld) devices.push_back(child);
    ASSERT_EQ(devices.size(), 2u);
    const CExchangeItemRef area1 = Child(devices[0], "Other Data");
    ASSERT_TRUE(area1);
    Select(area1, {});
    ASSERT_TRUE(Enabled(kXchCmdDisconnect));
    document.Commands().Run(kXchCmdDisconnect);
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 1);
    EXPECT_EQ(handhelds["dev2"].session->disconnectCalls, 0);

    Select(document.GetTallimorsRoot(), devices);
    document.Commands().Run(kXchCmdDisconnect);
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 2);
    EXPECT_EQ(handhelds["dev2"].session->disconnectCalls, 1);
}

TEST_F(EditCommandsTest, ActivateIsDisabledForTheRunningDocument) {
    MakeFile("Home/Other.vtl");
    const CExchangeItemRef otherVtl = Reread(home, "Other.vtl");
    ASSERT_TRUE(otherVtl);
    SetLastDocument(Path("Home/Other.vtl"));
    Select(home, {otherVtl});
    EXPECT_FALSE(Enabled(kXchCmdActivate));
    SetLastDocument(Path("Home/H.vtl"));
    Select(home, {otherVtl});
    ASSERT_TRUE(Enabled(kXchCmdActivate));
    EventLog log(document.GetComputerRoot(), {kXchEventActivated});
    document.Commands().Run(kXchCmdActivate);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"Other.vtl"}));
}

TEST_F(EditCommandsTest, ResetAllOnlyAfterYes) {
    document.AddRealHandheld(1, 101, "dev1");
    const CExchangeItemRef device = document.GetTallimorsRoot()->Children().back();
    ASSERT_EQ(device->GetKind(), kXchKindRealHandheld);
    Select(document.GetTallimorsRoot(), {device});
    ASSERT_TRUE(Enabled(kXchCmdResetAll));
    FakeBackend* session = handhelds["dev1"].session;
    session->resetAllResult = 1;
    prompter.yes = {false, true};
    document.Commands().Run(kXchCmdResetAll);
    EXPECT_EQ(session->resetAllCalls, 0);
    document.Commands().Run(kXchCmdResetAll);
    EXPECT_EQ(session->resetAllCalls, 1);
    EXPECT_EQ(prompter.questions.back(), "Are you sure?  All your data will be destroyed.");
}

TEST_F(EditCommandsTest, LocateAndPropertiesGoToTheFileManagerForEachSelectedItem) {
    MakeFile("Home/d.xtl");
    Select(home, {handheld, Reread(home, "d.xtl")});
    document.Commands().Run(kXchCmdLocate);
    document.Commands().Run(kXchCmdProperties);
    EXPECT_EQ(shell.calls,
              (std::vector<std::string>{"show " + Path("Home/H.vtl"), "show " + Path("Home/d.xtl"),
                                        "properties " + Path("Home/H.vtl"),
                                        "properties " + Path("Home/d.xtl")}));
}

TEST(FolderNameRefusalTest, TheHandheldsRuleARefusedNameBreaksIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Name must start with a letter"},
        {"1abc", "Name must start with a letter"},
        {"a-b", "Name may hold only letters, digits and _"},
        {"abcdefghi", "Name may not be longer than 8 characters"},
        {"main", "The handheld keeps this name for itself"},
    };
    for (const auto& [name, why] : cases) EXPECT_EQ(XchHandheldFolderNameRefusal(name, 8), why) << name;
}

TEST_F(EditCommandsTest, TheNewFolderDialogRefusesNamesItsParentRefuses) {
    CNewFolderDialog dialog(area);
    EXPECT_EQ(dialog.InitialText(), "NewFolde");
    EXPECT_EQ(dialog.MaxLength(), 8);
    // Each refusal names the rule, as Rename does.
    EXPECT_FALSE(dialog.Exchange(""));
    EXPECT_EQ(prompter.warnings,
              (std::vector<std::string>{"Invalid folder name: Name must start with a letter"}));
    EXPECT_TRUE(dialog.Exchange("data"));
    EXPECT_EQ(dialog.Name(), "data");
    const CExchangeItemRef made = XchCreateChildFolder(area, "data");
    ASSERT_TRUE(made);
    EXPECT_EQ(made.Get(), area->FindChild("data").Get());
    EXPECT_EQ(store->createdFolders, (std::vector<std::string>{"data"}));
    store->refuseFolders = true;
    EXPECT_FALSE(XchCreateChildFolder(area, "more"));
}

}  // namespace
}  // namespace tl::test
