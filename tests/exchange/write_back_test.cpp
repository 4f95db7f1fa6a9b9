// Saving the variable that an .xtl file was opened into writes that file
// again; other saves leave it alone, and a rewrite that fails says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/tree_test_support.h"
#include "exchange/xch_messages.h"
#include "exchange/xtl_file.h"
#include "exchange/xtl_write_back.h"

namespace tl::test {
namespace {

class WriteBackTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetHostMessageBox([this](const std::string& text, XchMessageIcon) { messages.push_back(text); });
        prepare = [](const std::string& key, FakeHandheld& h) {
            if (key != "open document") return;
            h.mainMemory->AddFolder("main");
            h.mainMemory->AddVariable("main\\prog", VariableHeader("main", "prog", 3, 71), {1, 2, 3});
            h.mainMemory->AddVariable("main\\other", VariableHeader("main", "other", 1, 71), {9});
            h.flash->AddFolder("main");
            h.flash->AddVariable("main\\prog", FlashHeader(1, "main\\prog"), {7});
        };
        SetLastDocument(Path("Running.vtl"));
        target = Path("prog.xtl");
        XchGlobals().writeBack = {kXchStoreMainMemory, target, "main", "prog"};
    }

    std::string target;
    std::vector<std::string> messages;
};

TEST_F(WriteBackTest, SavingTheOpenedVariableRewritesItsFile) {
    XchWriteBackOpenedFile("MAIN", "PROG", kXchStoreMainMemory);
    CExportedData read;
    ASSERT_EQ(read.Read(target), 1);
    EXPECT_EQ(read.Kind(), kXchStoreMainMemory);
    // The names as the saving application gave them.
    EXPECT_EQ(read.FolderName(), "MAIN");
    EXPECT_EQ(read.VariableName(), "PROG");
    XchBytes data;
    read.GetData(data);
    EXPECT_EQ(data, (XchBytes{1, 2, 3}));
    XchBytes header;
    read.GetHeader(header);
    EXPECT_EQ(header, VariableHeader("main", "prog", 3, 71));
    // The target stays: the next save writes again.
    std::filesystem::remove(target);
    XchWriteBackOpenedFile("main", "prog", kXchStoreMainMemory);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(messages.empty());
}

TEST_F(WriteBackTest, OtherSavesLeaveTheFileAlone) {
    XchWriteBackOpenedFile("main", "other", kXchStoreMainMemory);
    XchWriteBackOpenedFile("main", "prog", kXchStoreFlash);
    XchWriteBackOpenedFile("work", "prog", kXchStoreMainMemory);
    EXPECT_FALSE(std::filesystem::exists(target));
    XchGlobals().writeBack = {};
    XchWriteBackOpenedFile("", "", 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(WriteBackTest, AFailedRewriteNamesTheFile) {
    const std::string unwritable = Path("no such folder/prog.xtl");
    XchGlobals().writeBack.path = unwritable;
    XchWriteBackOpenedFile("main", "prog", kXchStoreMainMemory);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(unwritable), std::string::npos);
}

TEST_F(WriteBackTest, TheNamesCompareWithoutCaseButTwoByteCharactersExactly) {
    EXPECT_TRUE(XchSameNameIgnoringCase("Prog", "pROG"));
    EXPECT_FALSE(XchSameNameIgnoringCase("Prog", "Prog1"));
    EXPECT_TRUE(XchSameNameIgnoringCase("\xEC" "A", "\xEC" "A"));
    EXPECT_FALSE(XchSameNameIgnoringCase("\xEC" "A", "\xEC" "a"));
}

}  // namespace
}  // namespace tl::test
