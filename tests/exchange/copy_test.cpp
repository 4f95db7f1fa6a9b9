// Copies between items: one variable with the questions about what is there
// already, add-in files, whole handhelds, storage areas and containers, and
// what a PC folder does with files, handhelds and variables put into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "exchange/handheld_test_support.h"
#include "exchange/item_test_support.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xtl_file.h"
#include "exchange/xtl_test_support.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

class CopyTest : public TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        XchSetUi(&ui);
        list.Attach(new FakeDeviceRoot(nullptr));
        from.Attach(new TestHandheld(list, "From.vtl", kXchKindVirtualHandheld));
        to.Attach(new TestHandheld(list, "To.vtl", kXchKindVirtualHandheld));
        list->InsertChild(from, 0, 0);
        list->InsertChild(to, 0, 0);
        Of(from).OtherData().AddFolder("work");
        Of(from).OtherData().AddVariable("work\\abc", VariableHeader("work", "abc", 4, 3), {0, 0, 0, 42}, "Integer")
            .size = 4;
        Of(from).OtherData().AddVariable("work\\def", {0xA2}, {0, 0, 0, 43}, "Integer");
        Of(from).flash.AddFolder("docs.NFQ");
        Of(from).flash.AddVariable("docs.NFQ\\note.NFX", {0xB1}, {1, 2, 3}, "Notefolio");
        Of(to).OtherData().AddFolder("work");
    }
    void TearDown() override {
        from.Release();
        to.Release();
        list.Release();
        TempFolderFixture::TearDown();
    }
    static TestHandheld& Of(const CExchangeItemRef& h) { return *static_cast<TestHandheld*>(h.Get()); }
    static CExchangeItemRef Child(const CExchangeItemRef& parent, const char* name) {
        parent->Populate();
        return parent->FindChild(name);
    }
    CExchangeItemRef FromVariable(const char* name) { return Child(Child(Of(from).Area("Other Data"), "work"), name); }
    CExchangeItemRef ToWork() { return Child(Of(to).Area("Other Data"), "work"); }
    // Runs the work under a progress dialog; the dialog's end.
    int RunJob(const std::function<void(CProgressDialog*)>& work) {
        WorkDialog dialog([&](WorkDialog& d) { work(&d); });
        const int end = dialog.Run();
        jobTitle = dialog.Title();
        return end;
    }

    FakeXchUi ui;
    CExchangeItemRef list, from, to;
    std::string jobTitle;
};

TEST_F(CopyTest, AVariableIsCopiedWithItsHeaderDataAndInformation) {
    const CExchangeItemRef abc = FromVariable("abc");
    const CExchangeItemRef work = ToWork();
    work->Populate();  // a loaded folder shows the copy at once
    int result = -1;
    EXPECT_EQ(RunJob([&](CProgressDialog* job) { result = work->CopyInto(job, abc); }), 1);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(Of(to).OtherData().writes.size(), 1u);
    EXPECT_EQ(Of(to).OtherData().writes[0].header, VariableHeader("work", "abc", 4, 3));
    EXPECT_EQ(Of(to).OtherData().writes[0].data, (XchBytes{0, 0, 0, 42}));
    const CExchangeItemRef copy = work->FindChild("abc");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetColumnText(1), "Integer");
    EXPECT_EQ(copy->GetColumnText(2), "4");
    EXPECT_EQ(jobTitle, "Copying To \"To\"");
    EXPECT_EQ(ui.progress.texts.back(), "Copying \"abc\" to \"work\"");
}

TEST_F(CopyTest, WhatIsThereAlreadyIsSkippedOverwrittenOrTheCopyCancelled) {
    Of(to).OtherData().AddVariable("work\\abc", {0xC1}, {9, 9, 9, 9});
    const CExchangeItemRef abc = FromVariable("abc");
    const CExchangeItemRef work = ToWork();
    const struct {
        FakeXchUi::Answer answer;
        int result;
        bool written;
    } cases[] = {
        {{kXchIdSkip, 0}, 1, false},
        {{kXchIdCancel, 0}, 0, false},
        {{kXchIdOverwrite, 0}, 1, true},
    };
    for (const auto& c : cases) {
        Of(to).OtherData().writes.clear();
        ui.answers = {c.answer};
        int result = -1;
        const int end = RunJob([&](CProgressDialog* job) { result = work->CopyInto(job, abc); });
        EXPECT_EQ(result, c.result) << c.answer.id;
        EXPECT_EQ(end, c.result) << c.answer.id;
        EXPECT_EQ(!Of(to).OtherData().writes.empty(), c.written) << c.answer.id;
    }
    EXPECT_EQ(Of(to).OtherData().Find("work\\abc")->data, (XchBytes{0, 0, 0, 42}));
}

TEST_F(CopyTest, AStoreThatCannotTakeTheVariableSaysWhy) {
    Of(to).OtherData().SetMemoryError("work", 1);
    EXPECT_EQ(ToWork()->CopyInto(nullptr, FromVariable("abc")), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Insufficient space");
    EXPECT_TRUE(Of(to).OtherData().writes.empty());
}

TEST_F(CopyTest, AnAddInFileWithTwoDotsIsRefused) {
    Of(from).flash.AddFolder("user_bin");
    Of(from).flash.AddVariable("user_bin\\a.b.tla", {1}, {2});
    Of(from).flash.AddVariable("user_bin\\calc.tla", {1}, {2});
    Of(to).flash.AddFolder("user_bin");
    const CExchangeItemRef source = Child(Of(from).Area("Notefolios"), "user_bin");
    const CExchangeItemRef target = Child(Of(to).Area("Notefolios"), "user_bin");
    auto& dotted = *static_cast<CFileItem*>(Child(source, "a.b.tla").Get());
    auto& plain = *static_cast<CFileItem*>(Child(source, "calc.tla").Get());
    EXPECT_EQ(XchCopyAddinAppFileTo(nullptr, dotted, target), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Filenames with . are not allowed");
    EXPECT_EQ(XchCopyAddinAppFileTo(nullptr, plain, target), 1);
    ASSERT_EQ(Of(to).flash.writes.size(), 1u);
    EXPECT_EQ(Of(to).flash.writes[0].name, "calc.tla");
}

TEST_F(CopyTest, AVariableDroppedOnAStorageAreaGoesIntoTheFolderOfItsName) {
    Of(from).OtherData().AddFolder("new");
    Of(from).OtherData().AddVariable("new\\x", {1}, {2});
    const CExchangeItemRef area = Of(to).Area("Other Data");
    EXPECT_EQ(area->CopyInto(nullptr, FromVariable("abc")), 1);
    Of(to).OtherData().writes.clear();
    // A folder the destination lacks is made.
    const CExchangeItemRef x = Child(Child(Of(from).Area("Other Data"), "new"), "x");
    EXPECT_EQ(area->CopyInto(nullptr, x), 1);
    EXPECT_EQ(Of(to).OtherData().createdFolders, (std::vector<std::string>{"work", "new"}));
    ASSERT_EQ(Of(to).OtherData().writes.size(), 1u);
    EXPECT_EQ(Of(to).OtherData().writes[0].destination, "new");
    Of(to).OtherData().refuseFolders = true;
    EXPECT_EQ(area->CopyInto(nullptr, x), 0);
}

TEST_F(CopyTest, AWholeHandheldGoesNotefoliosFirstIntoAnotherOrItsMatchingAreaIntoAnArea) {
    EXPECT_EQ(to->CopyInto(nullptr, from), 1);
    // The folders travel with their variables, the Notefolio area first.
    EXPECT_EQ(Of(to).flash.createdFolders, std::vector<std::string>{"docs.NFQ"});
    ASSERT_EQ(Of(to).flash.writes.size(), 1u);
    EXPECT_EQ(Of(to).flash.writes[0].destination, "docs.NFQ");
    ASSERT_EQ(Of(to).OtherData().writes.size(), 2u);
    EXPECT_EQ(Of(to).OtherData().writes[1].name, "def");
    EXPECT_EQ(Of(to).flash.writes.size() + Of(to).OtherData().writes.size(), 3u);

    // Into one area: only the matching area's contents.
    Of(to).flash.writes.clear();
    Of(to).OtherData().writes.clear();
    ui.answers = {{kXchIdOverwrite, 0}};
    EXPECT_EQ(Of(to).Area("Notefolios")->CopyInto(nullptr, from), 1);
    EXPECT_EQ(Of(to).flash.writes.size(), 1u);
    EXPECT_TRUE(Of(to).OtherData().writes.empty());

    // The first folder that fails stops the rest.
    Of(to).flash.writes.clear();
    Of(to).flash.refuseFolders = true;
    EXPECT_EQ(to->CopyInto(nullptr, from), 0);
    EXPECT_TRUE(Of(to).flash.writes.empty());
    EXPECT_TRUE(Of(to).OtherData().writes.empty());
}

TEST_F(CopyTest, AContainersChildrenGoUntilTheFirstFailure) {
    const CExchangeItemRef work = Child(Of(from).Area("Other Data"), "work");
    EXPECT_EQ(XchCopyChildrenTo(nullptr, *work.Get(), ToWork()), 1);
    EXPECT_EQ(Of(to).OtherData().writes.size(), 2u);
    Of(to).OtherData().writes.clear();
    Of(to).OtherData().SetCondition("work\\abc", kXchConditionExists);
    ui.answers = {{kXchIdCancel, 0}};
    EXPECT_EQ(XchCopyChildrenTo(nullptr, *work.Get(), ToWork()), 0);
    EXPECT_TRUE(Of(to).OtherData().writes.empty());  // "def" after it was not tried
}

TEST_F(CopyTest, AnAddInForARealHandheldGoesToItsAddInFolder) {
    const CExchangeItemRef real(new TestHandheld(list, "Tallimor1", kXchKindRealHandheld));
    list->InsertChild(real, 0, 0);
    real->Populate();
    const CExchangeItemRef userBin(new CAddinAppFolderItem(nullptr, real, "user_bin", nullptr, &Of(real).flash));
    real->InsertChild(userBin, 0, 0);
    Of(from).flash.AddFolder("apps");
    Of(from).flash.AddVariable("apps\\calc.tla", {1}, {2});
    const CExchangeItemRef calc = Child(Child(Of(from).Area("Notefolios"), "apps"), "calc.tla");
    // Give it the add-in kind.
    class AddinFile final : public CFileItem {
    public:
        using CFileItem::CFileItem;
        int GetKind() override { return kXchKindAddinAppFile; }
    };
    const CExchangeItemRef addin(new AddinFile(nullptr, calc->GetParent(), "calc.tla", nullptr));
    EXPECT_EQ(real->CopyInto(nullptr, addin), 1);
    ASSERT_EQ(Of(real).flash.writes.size(), 1u);
    EXPECT_EQ(Of(real).flash.writes[0].destination, "user_bin");
    // Without the folder it goes to the storage area like any file.
    userBin->DetachFromParent();
    EXPECT_EQ(real->CopyInto(nullptr, addin), 1);
    EXPECT_EQ(Of(real).flash.writes.back().destination, "");  // the area itself
}

class PcFolderCopyTest : public CopyTest {
protected:
    void SetUp() override {
        CopyTest::SetUp();
        folder.Attach(new TestPcFolder(list, dir));
        list->InsertChild(folder, 0, 0);
    }
    void TearDown() override {
        folder.Release();
        CopyTest::TearDown();
    }
    TestPcFolder& Folder() { return *static_cast<TestPcFolder*>(folder.Get()); }

    CExchangeItemRef folder;
};

TEST_F(PcFolderCopyTest, AVariableIsExportedUnderItsNameAndTypeAndNeverOverAnotherFile) {
    const CExchangeItemRef abc = FromVariable("abc");
    int result = 0;
    RunJob([&](CProgressDialog* job) { result = folder->CopyInto(job, abc); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(jobTitle, "Exporting To \"" + folder->GetDisplayName() + "\"");
    EXPECT_EQ(folder->CopyInto(nullptr, abc), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"abc-(Integer)-1.xtl", "abc-(Integer).xtl"}));
    EXPECT_TRUE(folder->FindChild("abc-(Integer).xtl"));
    EXPECT_TRUE(folder->FindChild("abc-(Integer)-1.xtl"));
    CExportedData record;
    ASSERT_EQ(record.Read(Path("abc-(Integer).xtl")), 1);
    EXPECT_EQ(record.FolderName(), "work");
    EXPECT_EQ(record.VariableName(), "abc");
    EXPECT_EQ(record.Kind(), kXchStoreMainMemory);
    XchBytes data;
    record.GetData(data);
    EXPECT_EQ(data, (XchBytes{0, 0, 0, 42}));
}

TEST_F(PcFolderCopyTest, ForbiddenCharactersLeaveTheFileNameButNotTheNameInside) {
    Of(from).OtherData().AddVariable("work\\a/b:c", VariableHeader("work", "a/b:c", 4, 10), {0, 0, 0, 2}, "List");
    Of(from).flash.AddVariable("docs.NFQ\\x?y.NFX", FlashHeader(1, "docs.NFQ\\x?y.NFX"), {2}, "Notefolio");
    EXPECT_EQ(folder->CopyInto(nullptr, FromVariable("a/b:c")), 1);
    EXPECT_EQ(folder->CopyInto(nullptr, Child(Child(Of(from).Area("Notefolios"), "docs.NFQ"), "x?y.NFX")), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"abc-(List).xtl", "xy-(Notefolio).xtl"}));
    CExportedData record;
    ASSERT_EQ(record.Read(Path("abc-(List).xtl")), 1);
    EXPECT_EQ(record.VariableName(), "a/b:c");
    ASSERT_EQ(record.Read(Path("xy-(Notefolio).xtl")), 1);
    EXPECT_EQ(record.VariableName(), "x?y.NFX");
    EXPECT_EQ(record.FolderName(), "docs.NFQ");
    EXPECT_EQ(record.Kind(), kXchStoreFlash);
}

TEST_F(PcFolderCopyTest, AFileIsCopiedWholeAndOneOfItsNameReplacedOnlyWhenTheUserSaysSo) {
    std::filesystem::create_directory(Path("src"));
    PutFile(Path("src/data.xtl"), Bytes{1, 2, 3});
    const CExchangeItemRef source(new TestPcFolder(list, Path("src")));
    const CExchangeItemRef file = source->CreateChild("data.xtl");
    EXPECT_EQ(folder->CopyInto(nullptr, file), 1);
    EXPECT_EQ(FileBytes(Path("data.xtl")), (Bytes{1, 2, 3}));
    ASSERT_TRUE(folder->FindChild("data.xtl"));

    PutFile(Path("src/data.xtl"), Bytes{4});
    ui.answers = {{kXchIdSkip, 0}};
    EXPECT_EQ(folder->CopyInto(nullptr, file), 1);
    EXPECT_EQ(FileBytes(Path("data.xtl")), (Bytes{1, 2, 3}));
    ui.answers = {{kXchIdCancel, 0}};
    EXPECT_EQ(folder->CopyInto(nullptr, file), 0);
    ui.answers = {{kXchIdOverwrite, 0}};
    EXPECT_EQ(folder->CopyInto(nullptr, file), 1);
    EXPECT_EQ(FileBytes(Path("data.xtl")), (Bytes{4}));
    EXPECT_EQ(folder->ChildCount(), 1);

    // A move takes the file away from its folder.
    EXPECT_EQ(folder->MoveInto(nullptr, source->CreateChild("missing.xtl")), 0);
    PutFile(Path("src/other.vtl"), Bytes{5});
    const CExchangeItemRef other = source->CreateChild("other.vtl");
    EXPECT_EQ(folder->MoveInto(nullptr, other), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("src/other.vtl")));
    EXPECT_EQ(FileBytes(Path("other.vtl")), (Bytes{5}));
    EXPECT_FALSE(source->FindChild("other.vtl"));
    EXPECT_TRUE(folder->FindChild("other.vtl"));
}

TEST_F(PcFolderCopyTest, AHandheldBecomesANewVirtualHandheldBesideExistingOnes) {
    const CExchangeItemRef real(new TestHandheld(list, "Lab", kXchKindRealHandheld));
    PutFile(Path("Lab.vtl"), Bytes{1});
    int result = 0;
    RunJob([&](CProgressDialog* job) { result = folder->CopyInto(job, real); });
    EXPECT_EQ(result, 1);
    const CExchangeItemRef made = folder->FindChild("Lab-1.vtl");
    ASSERT_TRUE(made);
    auto& child = *static_cast<TestPcFile*>(made.Get());
    EXPECT_EQ(child.copiedIn, std::vector<std::string>{"Lab"});
    EXPECT_EQ(child.modes, (std::vector<std::string>{"on", "modified"}));
    EXPECT_EQ(FileBytes(Path("Lab.vtl")), Bytes{1});
    // Without a job nothing is made.
    EXPECT_EQ(XchCreateVirtualHandheld(nullptr, Folder(), real), 0);
    // A name that would leave the folder stays in it.
    EXPECT_EQ(XchFileNameOfHandheldName("../x/y"), "_._x_y");
    EXPECT_EQ(XchFileNameOfHandheldName(""), "_");
}

TEST_F(PcFolderCopyTest, AVirtualHandheldGoesIntoAPcFolderAsItsDocumentFile) {
    class Written final : public TestPcFolder {
    public:
        using TestPcFolder::TestPcFolder;
        int WriteChild(CProgressDialog*, const XchBytes& header, const XchBytes& data,
                       const std::string& name) override {
            writes.push_back(name + (header.empty() && data.empty() ? " whole" : " parts"));
            return 1;
        }
        std::vector<std::string> writes;
    };
    const CExchangeItemRef target(new Written(list, dir));
    EXPECT_EQ(from->CopyTo(nullptr, target), 1);
    EXPECT_EQ(static_cast<Written*>(target.Get())->writes, std::vector<std::string>{"From.vtl whole"});
}

}  // namespace
}  // namespace tl::test
