// PC folders and files as items: which file becomes which kind of child,
// when a sub-folder gets an expand button or is read at once, images named
// directly, and what a PC folder does with what is copied or moved onto it.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_menu_set.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_names.h"

namespace tl::test {
namespace {

class PcItemsTest : public TreeFixture {};

TEST_F(PcItemsTest, AFolderMakesAChildOfTheKindEachFileNameSays) {
    MakeFolder("F/Sub");
    MakeFile("F/Notes.vtl");
    MakeFile("F/Notes.xtl", std::string(1500, 'x'));
    MakeFile("F/Lang.lng");
    MakeFile("F/Tool.TLA");
    MakeFile("F/archive.zip");
    const CExchangeItemRef folder = FolderItem(Path("F"));
    folder->Populate();
    ASSERT_EQ(folder->ChildCount(), 5);  // nothing for archive.zip

    struct Case {
        const char* name;
        int kind;
        const char* display;
        const char* type;
        const char* size;  // of the file on the PC
        bool expandable;
    };
    const Case cases[] = {
        {"Notes.vtl", kXchKindVirtualHandheld, "Notes", "Virtual Tallimor", "1 bytes", true},
        {"Notes.xtl", kXchKindXtlFile, "Notes", "Exported Data", "2 K", false},
        {"Lang.lng", kXchKindAddinLanguageFile, "Lang", "Add-in Language", "1 bytes", false},
        {"Tool.TLA", kXchKindAddinAppFile, "Tool", "Add-in Application", "1 bytes", false},
        {"Sub", kXchKindPcFolder, "Sub", "Computer Folder", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CExchangeItemRef child = folder->FindChild(c.name);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->GetKind(), c.kind);
        EXPECT_EQ(child->GetDisplayName(), c.display);
        EXPECT_EQ(child->GetColumnText(1), c.type);
        EXPECT_EQ(child->GetColumnText(2), c.size);
        EXPECT_EQ(static_cast<bool>(child->Placeholder()), c.expandable);
        EXPECT_EQ(child->GetPath(), Path("F/" + std::string(c.name)));
    }
    EXPECT_FALSE(folder->FindChild("archive.zip"));
    // Listing again finds the same items.
    const CExchangeItemRef notes = folder->FindChild("Notes.vtl");
    folder->AddOrUpdateChild(CItemInfo{"Notes.vtl", 0, "b", 0});
    EXPECT_EQ(folder->ChildCount(), 5);
    EXPECT_EQ(folder->FindChild("Notes.vtl").Get(), notes.Get());
}

TEST_F(PcItemsTest, APcFilesSizeCountsAsAHandheldsSizesDoAndGoesOnPastThem) {
    const std::pair<std::uintmax_t, const char*> cases[] = {
        {0, "0 bytes"},          {999, "999 bytes"},      {1000, "1 K"},        {1001, "2 K"},
        {999999, "1000 K"},      {1000000, "1 M"},        {999999999, "1000 M"}, {1000000001, "2 G"},
    };
    for (const auto& [size, text] : cases) {
        SCOPED_TRACE(size);
        MakeFile("sized.xtl", "");
        // Sparse: no blocks are written for the large ones.
        std::filesystem::resize_file(Path("sized.xtl"), size);
        EXPECT_EQ(XchPcFileSizeText(Path("sized.xtl")), text);
    }
    EXPECT_EQ(XchPcFileSizeText(Path("missing.xtl")), "");
}

TEST_F(PcItemsTest, AnImageGivenByNameIsAnExpandableStoreOfItsKind) {
    MakeFile("Old.fls");
    MakeFile("Mem.mcs");
    prepare = [](const std::string& key, FakeHandheld& h) {
        h.session->readOnly = key.ends_with("Mem.mcs");
        h.flash->AddFolder("docs.NFQ");
        h.mainMemory->AddFolder("main");
    };
    const CExchangeItemRef folder = FolderItem(dir);
    const CExchangeItemRef flash = folder->CreateChild("Old.fls");
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->GetKind(), kXchKindImageFile);
    EXPECT_TRUE(flash->Placeholder());
    EXPECT_EQ(flash->GetStoreKind(), kXchStoreFlash);
    EXPECT_EQ(flash->GetDisplayName(), "Old");
    EXPECT_EQ(flash->GetColumnText(1), "Old.fls");
    EXPECT_EQ(flash->GetColumnText(2), "Image");
    flash->Populate();
    EXPECT_EQ(ChildNames(flash), (std::vector<std::string>{"_placeholder", "docs.NFQ"}));
    XchMenu menu;
    flash->LoadContextMenu(menu);
    EXPECT_EQ(menu.ResourceId(), 227);
    ASSERT_TRUE(flash->GetMenuSet());
    EXPECT_EQ(flash->GetMenuSet()->FolderMenu(0), 198);
    EXPECT_EQ(flash->GetMaxNameLength(), 255);

    // A read-only image draws the read-only mark before its name.
    const CExchangeItemRef mcs = folder->CreateChild("Mem.mcs");
    ASSERT_TRUE(mcs);
    EXPECT_EQ(mcs->GetStoreKind(), kXchStoreMainMemory);
    EXPECT_EQ(mcs->GetDisplayName(), "\xEE\x7BMem");
    EXPECT_EQ(mcs->CanDelete(), 0);
    EXPECT_EQ(mcs->CanCreateFolder(), 0);
}

TEST_F(PcItemsTest, ASubFolderGetsAnExpandButtonOnlyForWhatTheTreeShows) {
    struct Case {
        const char* folder;
        std::vector<const char*> files;
        bool expandable;
        bool populated;
    };
    const Case cases[] = {
        {"OnlyXtl", {"a.xtl", "b.XTL"}, false, true},
        {"WithFolder", {"a.xtl", "deeper/"}, true, false},
        {"WithVtl", {"a.vtl"}, true, false},
        {"Empty", {}, false, false},
        {"Unknown", {"readme.txt"}, false, false},
    };
    for (const Case& c : cases) {
        MakeFolder(c.folder);
        for (const std::string file : c.files) {
            if (file.ends_with("/"))
                MakeFolder(std::string(c.folder) + "/" + file);
            else
                MakeFile(std::string(c.folder) + "/" + file);
        }
    }
    const CExchangeItemRef folder = FolderItem(dir);
    folder->Populate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const CExchangeItemRef sub = folder->FindChild(c.folder);
        ASSERT_TRUE(sub);
        EXPECT_EQ(static_cast<bool>(sub->Placeholder()), c.expandable);
        EXPECT_EQ(sub->Loaded() != 0, c.populated);
    }
    EXPECT_EQ(folder->FindChild("OnlyXtl")->ChildCount(), 2);
}

TEST_F(PcItemsTest, TheProbeOfAMissingFolderFindsNothing) {
    const XchFolderProbe probe = XchProbeFolder(Path("missing"));
    EXPECT_FALSE(probe.hasSubItems);
    EXPECT_FALSE(probe.holdsKnownFiles);
}

TEST_F(PcItemsTest, KindsAnswerWithTheirMenusAndRights) {
    MakeFile("a.xtl");
    MakeFile("b.tla");
    MakeFolder("Sub");
    const CExchangeItemRef folder = FolderItem(dir);
    folder->Populate();
    struct Case {
        CExchangeItemRef item;
        int menu;
        int canMove;
        int canDelete;
        int canRename;
    };
    const Case cases[] = {
        {folder, 256, 0, 0, 0},
        {folder->FindChild("Sub"), 255, 1, 1, 1},
        {folder->FindChild("a.xtl"), 265, 1, 1, 1},
        {folder->FindChild("b.tla"), 264, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->GetName());
        XchMenu menu;
        c.item->LoadContextMenu(menu);
        EXPECT_EQ(menu.ResourceId(), c.menu);
        EXPECT_EQ(c.item->CanMove(), c.canMove);
        EXPECT_EQ(c.item->CanDelete(), c.canDelete);
        EXPECT_EQ(c.item->CanRename(), c.canRename);
    }
    // In the main window files show only in the list; folders in the tree.
    EXPECT_EQ(folder->FindChild("a.xtl")->HiddenInTree(), 1);
    EXPECT_EQ(folder->FindChild("Sub")->HiddenInTree(), 0);
    XchSetFileHidingFlag(0);
    EXPECT_EQ(folder->FindChild("b.tla")->HiddenInTree(), 0);
    EXPECT_EQ(folder->GetDisplayName(), XchLastComponent(dir));
    EXPECT_EQ(folder->FindChild("a.xtl")->GetMaxNameLength(), 255);
    EXPECT_EQ(folder->CanCreateFolder(), 1);
}

TEST_F(PcItemsTest, AVariableOntoAFolderIsExportedAndADocumentCopied) {
    MakeFolder("From");
    MakeFolder("To");
    MakeFile("From/Src.vtl", "document bytes");
    prepare = [](const std::string&, FakeHandheld& h) {
        h.mainMemory->AddFolder("main");
        h.mainMemory->AddVariable("main\\abc", VariableHeader("main", "abc", 4, 0x20), {0, 0, 0, 7}, "Expression");
    };
    const CExchangeItemRef from = FolderItem(Path("From"));
    const CExchangeItemRef to = FolderItem(Path("To"));
    to->Populate();
    const CExchangeItemRef handheld = Child(from, "Src.vtl");
    ASSERT_TRUE(handheld);
    const CExchangeItemRef variable = Child(Child(Child(handheld, "Other Data"), "main"), "abc");
    ASSERT_TRUE(variable);

    EXPECT_EQ(to->CopyInto(nullptr, variable), 1);
    const std::string exported = Path("To/abc-(Expression).xtl");
    ASSERT_TRUE(std::filesystem::exists(exported));
    EXPECT_EQ(to->FindChild("abc-(Expression).xtl")->GetKind(), kXchKindXtlFile);

    EXPECT_EQ(to->CopyInto(nullptr, handheld), 1);
    EXPECT_EQ(FileBytes(Path("To/Src.vtl")), ToBytes("document bytes"));
    EXPECT_EQ(to->FindChild("Src.vtl")->GetKind(), kXchKindVirtualHandheld);

    // A variable is not moved onto the PC: the folder refuses it, and the
    // variable stays where it was.
    EXPECT_EQ(to->MoveInto(nullptr, variable), 0);
    EXPECT_TRUE(variable->GetParent());
    EXPECT_EQ(to->CanAccept(variable), 1);
}

TEST_F(PcItemsTest, AnXtlFileImportsIntoAHandheldFolderAndCopiesAsAFileOntoAFolder) {
    MakeFolder("To");
    PutFile(Path("v.xtl"), EncodeXtl({kXchStoreMainMemory, "main", "abc", VariableHeader("main", "abc", 2, 0x20),
                                      {0, 9}, std::nullopt, std::nullopt}));
    prepare = [](const std::string&, FakeHandheld& h) { h.mainMemory->AddFolder("work"); };
    MakeFile("H.vtl");
    const CExchangeItemRef folder = FolderItem(dir);
    const CExchangeItemRef xtl = Child(folder, "v.xtl");
    ASSERT_TRUE(xtl);
    const CExchangeItemRef work = Child(Child(Child(folder, "H.vtl"), "Other Data"), "work");
    ASSERT_TRUE(work);
    EXPECT_EQ(xtl->CopyTo(nullptr, work), 1);
    const FakeBackend& store = *handhelds[Path("H.vtl")].mainMemory;
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].destination, "work");
    EXPECT_EQ(store.writes[0].name, "abc");
    EXPECT_EQ(store.writes[0].data, (Bytes{0, 9}));

    EXPECT_EQ(xtl->CopyTo(nullptr, Child(folder, "To")), 1);
    EXPECT_EQ(FileBytes(Path("To/v.xtl")), FileBytes(Path("v.xtl")));
}

TEST_F(PcItemsTest, AnXtlFileIsReadWhenItsContentsAreFirstNeededNotWhenListed) {
    const XtlParts before{kXchStoreMainMemory, "main", "abc", VariableHeader("main", "abc", 2, 0x20),
                          {0, 9}, std::nullopt, std::nullopt};
    const XtlParts after{kXchStoreMainMemory, "main", "xyz", VariableHeader("main", "xyz", 2, 0x20),
                         {7, 7}, std::nullopt, std::nullopt};
    PutFile(Path("v.xtl"), EncodeXtl(before));
    PutFile(Path("w.xtl"), EncodeXtl(before));
    prepare = [](const std::string&, FakeHandheld& h) { h.mainMemory->AddFolder("work"); };
    MakeFile("H.vtl");
    const CExchangeItemRef folder = FolderItem(dir);
    const CExchangeItemRef changed = Child(folder, "v.xtl");
    const CExchangeItemRef damaged = Child(folder, "w.xtl");
    ASSERT_TRUE(changed && damaged);
    PutFile(Path("v.xtl"), EncodeXtl(after));
    Bytes bytes = EncodeXtl(before);
    bytes.back() ^= 1;  // the check byte
    PutFile(Path("w.xtl"), bytes);

    const CExchangeItemRef work = Child(Child(Child(folder, "H.vtl"), "Other Data"), "work");
    ASSERT_TRUE(work);
    EXPECT_EQ(changed->CopyTo(nullptr, work), 1);
    EXPECT_EQ(damaged->CopyTo(nullptr, work), 0);
    const FakeBackend& store = *handhelds[Path("H.vtl")].mainMemory;
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0].name, "xyz");
    EXPECT_EQ(store.writes[0].data, (Bytes{7, 7}));
    Bytes header;
    EXPECT_EQ(damaged->ReadHeader(nullptr, header, 1), 0);
}

TEST_F(PcItemsTest, AFileIsMovedBetweenFoldersAndAFolderWithIt) {
    MakeFolder("A");
    MakeFolder("B");
    MakeFile("A/n.xtl", "xtl");
    const CExchangeItemRef root = FolderItem(dir);
    const CExchangeItemRef a = Child(root, "A");
    const CExchangeItemRef b = Child(root, "B");
    const CExchangeItemRef file = Child(a, "n.xtl");
    ASSERT_TRUE(file);
    b->Populate();
    EXPECT_EQ(b->MoveInto(nullptr, file), 1);
    EXPECT_TRUE(std::filesystem::exists(Path("B/n.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("A/n.xtl")));
    EXPECT_TRUE(b->FindChild("n.xtl"));
    EXPECT_FALSE(a->FindChild("n.xtl"));

    EXPECT_EQ(b->MoveInto(nullptr, a), 1);
    EXPECT_TRUE(std::filesystem::is_directory(Path("B/A")));
    EXPECT_FALSE(root->FindChild("A"));
}

TEST_F(PcItemsTest, ImageRenamesKeepDiskAndItemInStep) {
    MakeFile("Old.fls");
    const CExchangeItemRef folder = FolderItem(dir);
    const CExchangeItemRef image = folder->CreateChild("Old.fls");
    ASSERT_TRUE(image);
    // The fake store refuses the rename of an item it does not hold: the
    // file goes back to its name.
    EXPECT_EQ(image->Rename("New"), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("Old.fls")));
    EXPECT_FALSE(std::filesystem::exists(Path("New.fls")));
    EXPECT_EQ(image->GetName(), "Old.fls");
    EXPECT_EQ(image->Delete(), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("Old.fls")));
}

}  // namespace
}  // namespace tl::test
