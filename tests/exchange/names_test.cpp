// Item names: the rules a new name must pass, the display order, the type
// texts, the renames of folders, files, images and documents, and the
// LastDocumentPath setting.
#include "exchange/xch_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/handheld_test_support.h"
#include "exchange/item_test_support.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_test_support.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

class NamesTest : public TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        HostResetState();
        HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
        XchSetUi(&ui);
    }
    void TearDown() override {
        HostResetState();
        TempFolderFixture::TearDown();
    }
    // What the one box shown said; empty when none or more were shown.
    std::string Said() {
        std::string text = ui.shown.size() == 1 ? ui.shown[0].title + ": " + ui.shown[0].text : "";
        ui.shown.clear();
        return text;
    }

    FakeXchUi ui;
};

TEST_F(NamesTest, ANewNameBreaksAtMostOneRuleAndThatOneIsShown) {
    const std::string forbidden = "Invalid Name: Name may not contain \\/:*?\"<>|";
    const struct {
        std::string name;
        std::string said;
    } cases[] = {
        {"abc", ""},
        {"a.b", ""},
        {"a b  ", ""},
        {".a", "Invalid Name: Name may not start with '.'"},
        {".a:b", "Invalid Name: Name may not start with '.'"},
        {"a:b", forbidden},
        {"a\\b", forbidden},
        {"a/b", forbidden},
        {"a*", forbidden},
        {"?", forbidden},
        {"\"x\"", forbidden},
        {"<", forbidden},
        {">", forbidden},
        {"a|b", forbidden},
        {"   ", "Invalid Name: Name may not be blank"},
        {"\t\r\n", "Invalid Name: Name may not be blank"},
        {"", "Invalid Name: Name may not be blank"},
        // Two-byte characters are whole: their second byte is not a
        // backslash or a blank of the name.
        {"\xEC\x5C", ""},
        {"\xEC\x20", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XchValidateFileName(c.name), c.said.empty() ? 1 : 0) << c.name;
        EXPECT_EQ(Said(), c.said) << c.name;
    }
}

TEST_F(NamesTest, AHandheldsOwnNameIsPrintableAsciiFirst) {
    const std::string illegal = "Invalid Name: Tallimor's name contains an illegal character.";
    const struct {
        std::string name;
        std::string said;
    } cases[] = {
        {"Lab 2", ""},         {"a\tb", illegal},      {"a\x7F", illegal},
        {"\x80", illegal},     {".\xFF", illegal},     {".lab", "Invalid Name: Name may not start with '.'"},
        {"~", ""},             {" ", "Invalid Name: Name may not be blank"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XchValidateHandheldName(c.name), c.said.empty() ? 1 : 0) << c.name;
        EXPECT_EQ(Said(), c.said) << c.name;
    }
}

TEST_F(NamesTest, ItemsSortAssistantActiveDocumentPcFoldersThenByNameIgnoringCaseAndTheMark) {
    const CExchangeItemRef root(new FakeDeviceRoot(nullptr));
    const auto item = [&](int kind, const std::string& display) {
        CExchangeItemRef made(new FakeItem(root, display, nullptr, nullptr, kind));
        made->SetDisplayName(display);
        return made;
    };
    std::vector<CExchangeItemRef> items = {
        item(kXchKindFile, "gamma"),      item(kXchKindPcFolder, "Zeta"),
        item(kXchKindVirtualHandheld, "\xEE\x7B" "Beta"),  // read-only
        item(kXchKindActiveDocumentFolder, "Active Document"),
        item(kXchKindFile, "alpha"),      item(kXchKindPcFolder, "docs"),
        item(kXchKindAssistantFolder, "Handheld Assistant"),
    };
    std::sort(items.begin(), items.end(),
              [](const CExchangeItemRef& a, const CExchangeItemRef& b) { return XchCompareItems(a, b, 0) < 0; });
    std::vector<std::string> order;
    for (const CExchangeItemRef& i : items) order.push_back(i->GetDisplayName());
    EXPECT_EQ(order, (std::vector<std::string>{"Handheld Assistant", "Active Document", "docs", "Zeta", "alpha",
                                               "\xEE\x7B" "Beta", "gamma"}));
    EXPECT_EQ(XchCompareDisplayNames("\xEE\x7B" "abc", "ABC"), 0);
    EXPECT_LT(XchCompareDisplayNames("ab", "abc"), 0);
    EXPECT_GT(XchCompareDisplayNames("b", "\xEE\x7B" "A"), 0);
    // Two bytes alone are a name, not a mark.
    EXPECT_NE(XchCompareDisplayNames("\xEE\x7B", ""), 0);
}

TEST_F(NamesTest, TypeTextsByVariableTypeAndKind) {
    const std::pair<int, const char*> types[] = {
        {0, "Folder"},      {1, "Expression"}, {18, "Expression"}, {3, "Integer"}, {4, "Float"},
        {5, "String"},      {9, "File"},       {10, "List"},       {11, "Vector"}, {12, "Matrix"},
        {71, "Program"},    {72, "Function"},  {77, "Picture"},    {78, "Mem"},    {79, "Exe"},
        {80, "GMem"},       {81, "G3D"},       {83, "Container"},  {84, "Geometry"}, {85, "Registry"},
        {7, "Unknown"},     {255, "Unknown"},
    };
    for (const auto& [type, name] : types) EXPECT_EQ(XchVariableTypeName(static_cast<std::uint8_t>(type)), name);
    EXPECT_EQ(XchFixedTypeText(kXchKindXtlFile), "Exported Data");
    EXPECT_EQ(XchFixedTypeText(kXchKindAddinLanguageFile), "Add-in Language");
    EXPECT_EQ(XchFixedTypeText(kXchKindFile), "");
    EXPECT_EQ(XchAliasTypeText("Virtual Tallimor"), "Alias to Virtual Tallimor");
}

class RenameTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        list.Attach(new FakeDeviceRoot(nullptr));
        handheld.Attach(new TestHandheld(list, "Calc.vtl", kXchKindVirtualHandheld));
        list->InsertChild(handheld, 0, 0);
        FakeBackend& flash = static_cast<TestHandheld*>(handheld.Get())->flash;
        flash.itemSuffix = ".NFX";
        flash.folderSuffix = ".NFQ";
        flash.AddFolder("docs.NFQ");
        flash.AddFolder("more.NFQ");
        flash.AddVariable("docs.NFQ\\note.NFX");
        flash.AddVariable("docs.NFQ\\other.NFX");
        area = static_cast<TestHandheld*>(handheld.Get())->Area("Notefolios");
        area->Populate();
        docs = area->FindChild("docs.NFQ");
        docs->Populate();
    }
    void TearDown() override {
        docs.Release();
        area.Release();
        handheld.Release();
        list.Release();
        NamesTest::TearDown();
    }
    FakeBackend& Flash() { return static_cast<TestHandheld*>(handheld.Get())->flash; }

    CExchangeItemRef list, handheld, area, docs;
};

TEST_F(RenameTest, FoldersAndFilesRenameWithTheSuffixOfTheirStore) {
    EXPECT_EQ(docs->Rename("docs"), 1);  // its own name: nothing to do
    EXPECT_EQ(docs->Rename("more"), 0);
    EXPECT_EQ(Said(), "Invalid Name: Folder already exists");
    EXPECT_EQ(docs->Rename("notes"), 1);
    EXPECT_EQ(docs->GetName(), "notes.NFQ");
    EXPECT_EQ(docs->GetDisplayName(), "notes");
    EXPECT_TRUE(Flash().Find("notes.NFQ\\note.NFX"));
    EXPECT_EQ(static_cast<TestHandheld*>(handheld.Get())->OtherData().markModifiedCalls, 1);

    const CExchangeItemRef note = docs->FindChild("note.NFX");
    EXPECT_EQ(note->Rename("other"), 0);
    EXPECT_EQ(Said(), "Invalid Name: File already exists");
    EXPECT_EQ(note->Rename("memo"), 1);
    EXPECT_EQ(note->GetName(), "memo.NFX");
    EXPECT_EQ(note->GetDisplayName(), "memo");
    EXPECT_TRUE(Flash().Find("notes.NFQ\\memo.NFX"));
    // A back-end that refuses leaves both names.
    Flash().AddVariable("notes.NFQ\\gone.NFX");
    const CExchangeItemRef gone = docs->CreateChild("gone.NFX");
    CExchangeRequest request(gone);
    Flash().DeleteItem(request);
    EXPECT_EQ(gone->Rename("back"), 0);
    EXPECT_EQ(gone->GetName(), "gone.NFX");
    EXPECT_EQ(gone->GetDisplayName(), "gone");
    EXPECT_EQ(Said(), "");
}

TEST_F(RenameTest, AnImageIsRenamedOnDiskBesideItselfAndBackWhenTheBackEndRefuses) {
    FakeBackend disk;
    const CExchangeItemRef pc(new FakeDeviceRoot(&disk));
    const std::string old = Path("Old.fls");
    PutFile(old, Bytes{1});
    PutFile(Path("Taken.fls"), Bytes{2});
    disk.AddVariable(old);
    const CExchangeItemRef image(new FakeItem(pc, old, nullptr, nullptr, kXchKindImageFile));
    EXPECT_EQ(XchRenameImageFile(*image.Get(), "Taken"), 0);
    EXPECT_EQ(Said(), "Invalid Name: File already exists");
    EXPECT_EQ(FileBytes(Path("Taken.fls")), Bytes{2});
    EXPECT_EQ(XchRenameImageFile(*image.Get(), "New"), 1);
    EXPECT_EQ(image->GetName(), Path("New.fls"));
    EXPECT_EQ(image->GetDisplayName(), "New");
    EXPECT_EQ(Names(), (std::vector<std::string>{"New.fls", "Taken.fls", "config", "data"}));

    // The back-end no longer knows the file: the rename is undone on disk.
    const CExchangeItemRef stray(new FakeItem(pc, Path("Taken.fls"), nullptr, nullptr, kXchKindImageFile));
    EXPECT_EQ(XchRenameImageFile(*stray.Get(), "Other"), 0);
    EXPECT_EQ(stray->GetName(), Path("Taken.fls"));
    EXPECT_EQ(FileBytes(Path("Taken.fls")), Bytes{2});
    EXPECT_FALSE(std::filesystem::exists(Path("Other.fls")));
}

TEST_F(RenameTest, AnImageIsDeletedFromTheBackEndAndTheDisk) {
    FakeBackend disk;
    const CExchangeItemRef pc(new FakeDeviceRoot(&disk));
    PutFile(Path("Old.mcs"), Bytes{1});
    const CExchangeItemRef image(new FakeItem(pc, Path("Old.mcs"), nullptr, nullptr, kXchKindImageFile));
    EXPECT_EQ(XchDeleteImageFile(*image.Get()), 1);  // the back-end did not know it: no matter
    EXPECT_EQ(disk.deletes, std::vector<std::string>{Path("Old.mcs")});
    EXPECT_FALSE(std::filesystem::exists(Path("Old.mcs")));
    EXPECT_EQ(XchDeleteImageFile(*image.Get()), 0);
}

TEST_F(RenameTest, RenamingTheRunningDocumentMovesTheHostToItsNewPath) {
    FakeBackend folder;
    const CExchangeItemRef pc(new FakeDeviceRoot(&folder));
    folder.AddVariable("A.vtl");
    folder.AddVariable("B.vtl");
    const CExchangeItemRef a(new FakeItem(pc, "A.vtl", nullptr, nullptr, kXchKindVirtualHandheld));
    const CExchangeItemRef b(new FakeItem(pc, "B.vtl", nullptr, nullptr, kXchKindVirtualHandheld));
    std::vector<std::string> activated;
    XchSetActivateDocument([&](const std::string& path) { activated.push_back(path); });
    HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", "A.vtl");
    EXPECT_EQ(XchRenameVirtualHandheld(*b.Get(), "C"), 1);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(XchRenameVirtualHandheld(*a.Get(), "D"), 1);
    EXPECT_EQ(a->GetName(), "D.vtl");
    EXPECT_EQ(a->GetDisplayName(), "D");
    EXPECT_EQ(folder.documentPath, "D.vtl");
    EXPECT_EQ(activated, std::vector<std::string>{"D.vtl"});
    EXPECT_EQ(XchRenameVirtualHandheld(*a.Get(), "E"), 1);  // no longer the last document
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(NamesTest, TheLastDocumentIsTheOneTheSettingNames) {
    EXPECT_EQ(XchLastDocumentPath(), "");
    EXPECT_EQ(XchIsLastDocument(""), 0);
    HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", "/home/u/Docs/A.vtl");
    EXPECT_EQ(XchLastDocumentPath(), "/home/u/Docs/A.vtl");
    EXPECT_EQ(XchLastDocumentFolder(), "/home/u/Docs");
    EXPECT_EQ(XchIsLastDocument("/home/u/Docs/A.vtl"), 1);
    EXPECT_EQ(XchIsLastDocument("/home/u/Docs/a.vtl"), 0);  // another file here
    EXPECT_EQ(XchIsLastDocument("/home/u/Docs/B.vtl"), 0);
}

}  // namespace
}  // namespace tl::test
