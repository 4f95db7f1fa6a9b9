// The roots of the Exchange trees: "Tallimors" with the Handheld Assistant
// folder, "Computer", the root that resolves full paths and the root of a
// drag's folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_menu_set.h"
#include "exchange/tree_test_support.h"

namespace tl::test {
namespace {

class TreeRootsTest : public TreeFixture {
protected:
    CExchangeItemRef Handhelds() { return Keep(new CHandheldListItem(&document, "Tallimors", document.BasicGlyphs())); }
    std::string AssistantPath() const { return dir + "/data/KELVO/Tallimor Manager/Handheld Assistant"; }
};

TEST_F(TreeRootsTest, TheFirstExpansionOfTheHandheldsMakesTheAssistantFolder) {
    ASSERT_EQ(HostSettingsFolder(), dir + "/data/KELVO/Tallimor Manager");
    ASSERT_FALSE(std::filesystem::exists(AssistantPath()));
    const CExchangeItemRef list = Handhelds();
    list->Populate();
    EXPECT_TRUE(std::filesystem::is_directory(AssistantPath()));
    ASSERT_EQ(list->ChildCount(), 1);
    const CExchangeItemRef assistant = list->Children()[0];
    EXPECT_EQ(assistant->GetKind(), kXchKindAssistantFolder);
    EXPECT_EQ(assistant->GetDisplayName(), "Handheld Assistant");
    EXPECT_EQ(assistant->GetColumnText(1), "Handheld Assistant Folder");
    EXPECT_EQ(assistant->GetPath(), AssistantPath());
    list->Populate();
    EXPECT_EQ(list->ChildCount(), 1);

    // Not connected with the assistant folder alone; connected while every
    // handheld is.
    EXPECT_EQ(list->IsConnected(), 0);
    for (const char* name : {"Tallimor1", "Tallimor2"})
        list->InsertChild(CExchangeItemRef(new CRealHandheldItem(&document, list, name, nullptr, name)), 1, 0);
    EXPECT_EQ(list->IsConnected(), 1);
    handhelds["Tallimor2"].session->connected = 0;
    EXPECT_EQ(list->IsConnected(), 0);
}

TEST_F(TreeRootsTest, WithoutASettingsFolderTheHandheldsRootTriesAgainLater) {
    HostResetState();
    const CExchangeItemRef list = Handhelds();
    list->Populate();
    EXPECT_EQ(list->ChildCount(), 0);
    EXPECT_EQ(list->Loaded(), 0);
    HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
    list->Populate();
    EXPECT_EQ(list->ChildCount(), 1);
}

TEST_F(TreeRootsTest, TheAssistantFolderShowsFilesButNoFolders) {
    std::filesystem::create_directories(AssistantPath() + "/Sub");
    PutFile(AssistantPath() + "/Doc.vtl", ToBytes("v"));
    PutFile(AssistantPath() + "/Data.xtl", ToBytes("x"));
    const CExchangeItemRef assistant = Child(Handhelds(), AssistantPath());
    ASSERT_TRUE(assistant);
    EXPECT_EQ(ChildNames(assistant).size(), 2u);
    EXPECT_FALSE(assistant->FindChild("Sub"));
    XchMenu menu;
    assistant->FindChild("Doc.vtl")->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 270);
    assistant->FindChild("Data.xtl")->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 271);
    assistant->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 247);
    EXPECT_EQ(assistant->CanDelete(), 1);

    // Clearing it deletes every file it shows.
    EXPECT_EQ(assistant->Delete(), 1);
    EXPECT_EQ(assistant->ChildCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(AssistantPath() + "/Doc.vtl"));
    EXPECT_FALSE(std::filesystem::exists(AssistantPath() + "/Data.xtl"));
    EXPECT_EQ(assistant->CanDelete(), 0);
}

TEST_F(TreeRootsTest, ComputerShowsTheActiveDocumentOnlyInTheExchangeRunMode) {
    HostGlobals().homeFolder = Path("Home");
    MakeFolder("Home");
    const CExchangeItemRef computer = Computer();
    computer->Populate();
    ASSERT_EQ(computer->ChildCount(), 2);
    EXPECT_EQ(computer->Children()[0]->GetKind(), kXchKindActiveDocumentFolder);
    EXPECT_EQ(computer->Children()[0]->GetDisplayName(), "Active Document");
    EXPECT_EQ(computer->Children()[1]->GetKind(), kXchKindPcPathFolder);
    EXPECT_EQ(computer->Children()[1]->GetDisplayName(), "Home");
    EXPECT_TRUE(computer->Children()[1]->Placeholder());
    computer->Populate();
    EXPECT_EQ(computer->ChildCount(), 2);

    HostSetActiveDocumentFlag(0);
    const CExchangeItemRef assistantView = Computer();
    assistantView->Populate();
    ASSERT_EQ(assistantView->ChildCount(), 1);
    EXPECT_EQ(assistantView->Children()[0]->GetPath(), Path("Home"));
}

TEST_F(TreeRootsTest, ThePathRootMakesOneFolderItemPerFolder) {
    MakeFolder("Data");
    MakeFile("Data/a.xtl");
    MakeFile("Data/b.tla");
    MakeFile("Data/readme.txt");
    const CExchangeItemRef root = PathRoot();
    const CExchangeItemRef a = root->CreateChild(Path("Data/a.xtl"));
    const CExchangeItemRef b = root->CreateChild(Path("Data/b.tla"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(root->ChildCount(), 1);
    const CExchangeItemRef folder = root->Children()[0];
    EXPECT_EQ(folder->GetPath(), Path("Data"));
    EXPECT_EQ(ChildNames(folder), (std::vector<std::string>{"a.xtl", "b.tla"}));
    EXPECT_EQ(root->CreateChild(Path("Data/a.xtl")).Get(), a.Get());
    EXPECT_FALSE(root->CreateChild(Path("Data/readme.txt")));
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(folder->ChildCount(), 2);
    EXPECT_FALSE(root->CreateChild(""));
}

TEST_F(TreeRootsTest, TheRootOfADragHoldsFoldersOnly) {
    MakeFolder("Out");
    MakeFile("f.xtl");
    const CExchangeItemRef root = Keep(new CFolderPaneRootItem(&document));
    const CExchangeItemRef folder = root->CreateChild(Path("Out"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetKind(), kXchKindPcPathFolder);
    EXPECT_EQ(folder->GetRoot().Get(), root.Get());
    EXPECT_FALSE(root->CreateChild(Path("f.xtl")));
    EXPECT_EQ(root->CanDelete(), 0);
}

TEST_F(TreeRootsTest, MenuSetsTellTheMenusOfTheItemsBeneath) {
    const CExchangeItemRef list = Handhelds();
    ASSERT_TRUE(list->GetMenuSet());
    EXPECT_EQ(list->GetMenuSet()->OwnMenu(), 0);
    EXPECT_EQ(list->GetMenuSet()->FolderMenu(1), 218);
    EXPECT_EQ(list->GetMenuSet()->FileMenu(0), 0);
    list->Populate();
    CMenuSet* assistant = list->Children()[0]->GetMenuSet();
    ASSERT_TRUE(assistant);
    EXPECT_EQ(assistant->OwnMenu(), 247);
    EXPECT_EQ(assistant->FileMenu(0), 271);
    EXPECT_EQ(assistant->FileMenu(1), 0);
    XchMenu menu;
    list->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 217);
    Computer()->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 261);
}

}  // namespace
}  // namespace tl::test
