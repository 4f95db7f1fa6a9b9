// Variable and folder operations and their status bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using McsVarsTest = test::McsFixture;

TEST_F(McsVarsTest, StoringOverKeepsPlaceAndFlags) {
    ASSERT_EQ(Store("main", "a", 12, 1, 1), 0);
    ASSERT_EQ(Store("main", "b", 12, 2, 1), 0);
    ASSERT_EQ(Store("main", "c", 12, 3, 1), 0);
    ASSERT_EQ(McsSetVarFlags("main", "b", 0x80), 0);
    const std::uint32_t cBefore = Record("main", "c").dataOffset;
    ASSERT_EQ(Store("main", "b", 24, 9, 2), 0);
    const McsVarRecord b = Record("main", "b");
    EXPECT_EQ(b.type, 2);
    EXPECT_EQ(b.flags, 0x80);
    EXPECT_EQ(b.folderIndex, 2);
    EXPECT_EQ(b.dataOffset, 60u + 12);  // still the second record
    EXPECT_EQ(Record("main", "c").dataOffset, cBefore + 12);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(24, 9));
    ASSERT_EQ(Store("main", "b", 4, 7, 1), 0);  // and shorter
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(4, 7));
    EXPECT_EQ(Record("main", "c").dataOffset, cBefore - 8);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, ProgramsAreNotReplacedInPlace) {
    ASSERT_EQ(Store("main", "prog", 16, 1, 71), 0);
    EXPECT_EQ(Store("main", "prog", 16, 2, 4), 53);
    EXPECT_EQ(Data("main", "prog"), std::vector<std::uint8_t>(16, 1));
    ASSERT_EQ(McsDeleteVar("main", "prog"), 0);
    EXPECT_EQ(Store("main", "prog", 16, 2, 71), 0);
}

TEST_F(McsVarsTest, StoreErrorTable) {
    ASSERT_EQ(Store("main", "lk", 4), 0);
    ASSERT_EQ(Store("main", "pr", 4), 0);
    ASSERT_EQ(Store("main", "iu", 4), 0);
    McsLockVar("main", "lk");
    McsSetProtect("main", "pr");
    McsSetInUse("main", "iu");
    struct Case {
        const char* folder;
        const char* name;
        std::uint32_t size;
        int code;
    } cases[] = {
        {"main", "x", 0, 16},  {"main", "x", 6, 16},   {"main", "lk", 4, 50}, {"main", "pr", 4, 52},
        {"main", "iu", 4, 52}, {"nofold", "x", 4, 64}, {"", "x", 4, 240},     {"main", "", 4, 240},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Store(c.folder, c.name, c.size), c.code) << c.folder << "/" << c.name;
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, MissingFolderWithoutMemoryGivesNoMemory) {
    // Fill memory up to 8 free bytes.
    ASSERT_EQ(Store("main", "big", FreeBytes() - 20 - 8), 0);
    ASSERT_EQ(FreeBytes(), 8u);
    EXPECT_EQ(Store("nofold", "x", 4), 80);
    EXPECT_EQ(Store("main", "x", 4), 80);
    EXPECT_EQ(McsInsertFill("main", "big", 0, 12, 0), 17);
    EXPECT_EQ(McsMoveVar("main", "big", "@APLWORK", "big"), 95);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, FolderWithMaximumRecordsIsFull) {
    // Writing the count straight into the entry stands in for 65535 stores.
    McsStore* block = McsGetStoreBlock();
    block->Put16(2400 - 16 * 3 + 12, 65535);
    ASSERT_EQ(McsCreateFolder("full", nullptr), 0);
    EXPECT_EQ(Store("full", "x", 4), 83);
}

TEST_F(McsVarsTest, RecordOffsetsOnInsert) {
    ASSERT_EQ(Store("main", "m", 8), 0);
    EXPECT_EQ(Record("main", "m").dataOffset, 20u);
    ASSERT_EQ(Store("main", "a", 12), 0);
    EXPECT_EQ(Record("main", "a").dataOffset, 40u);
    EXPECT_EQ(Record("main", "m").dataOffset, 20u + 20 + 12);
    ASSERT_EQ(Store("main", "z", 4), 0);
    EXPECT_EQ(Record("main", "z").dataOffset, 60u + 12 + 8);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, CopyMoveAndRename) {
    ASSERT_EQ(Store("main", "src", 8, 5), 0);
    ASSERT_EQ(McsLockVar("main", "src"), 0);
    ASSERT_EQ(McsSetVarFlags("main", "src", 0x81), 0);
    EXPECT_EQ(McsCopyVar("main", "src", "system", "dup"), 0);
    EXPECT_EQ(Data("system", "dup"), std::vector<std::uint8_t>(8, 5));
    EXPECT_EQ(Record("system", "dup").flags, 0);
    EXPECT_EQ(Record("system", "dup").folderIndex, 134);
    EXPECT_EQ(McsMoveVar("main", "src", "system", "m"), 50);
    EXPECT_EQ(McsRenameVar("main", "src", "new"), 50);

    ASSERT_EQ(McsSetVarFlags("main", "src", 0x80), 0);  // marked, unlocked
    EXPECT_EQ(McsRenameVar("main", "src", "src"), 49);
    ASSERT_EQ(Store("main", "other", 4), 0);
    EXPECT_EQ(McsRenameVar("main", "src", "other"), 49);
    EXPECT_EQ(McsRenameVar("main", "gone", "x"), 48);
    EXPECT_EQ(McsRenameVar("nofold", "src", "x"), 64);
    EXPECT_EQ(McsRenameVar("main", "src", ""), 240);
    EXPECT_EQ(McsRenameVar("main", "src", "renamed"), 0);
    EXPECT_EQ(Data("main", "renamed"), std::vector<std::uint8_t>(8, 5));
    EXPECT_EQ(Record("main", "renamed").flags, 0);  // a fresh record loses the mark
    EXPECT_EQ(McsFindVar("@APLWORK", "val_ren", nullptr, nullptr, nullptr, nullptr), 48);

    EXPECT_EQ(McsMoveVar("main", "renamed", "@APLWORK", "moved"), 0);
    EXPECT_EQ(McsFindVar("main", "renamed", nullptr, nullptr, nullptr, nullptr), 48);
    EXPECT_EQ(Data("@APLWORK", "moved"), std::vector<std::uint8_t>(8, 5));
    EXPECT_EQ(McsMoveVar("@APLWORK", "moved", "nofold", "x"), 64);
    ASSERT_EQ(McsSetProtect("@APLWORK", "moved"), 0);
    EXPECT_EQ(McsCopyVar("@APLWORK", "moved", "main", "x"), 52);
    EXPECT_EQ(McsMoveVar("@APLWORK", "moved", "main", "x"), 52);
    EXPECT_EQ(McsCopyVar("@APLWORK", "moved", "", "x"), 240);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, CopyingOntoAProgramIsRefused) {
    ASSERT_EQ(Store("main", "v", 8, 1), 0);
    ASSERT_EQ(Store("main", "prog", 8, 2, 71), 0);
    EXPECT_EQ(McsCopyVar("main", "v", "main", "prog"), 53);
    EXPECT_EQ(McsMoveVar("main", "v", "main", "prog"), 53);
    EXPECT_EQ(Data("main", "v"),
              std::vector<std::uint8_t>(8, 1));  // the source survives a failed move
}

TEST_F(McsVarsTest, MovingAVariableOntoItselfKeepsIt) {
    ASSERT_EQ(Store("main", "v", 8, 3), 0);
    ASSERT_EQ(Store("main", "p", 8, 4, 71), 0);
    EXPECT_EQ(McsMoveVar("main", "v", "main", "v"), 0);
    EXPECT_EQ(McsMoveVar("main", "p", "main", "p"), 0);
    EXPECT_EQ(Data("main", "v"), std::vector<std::uint8_t>(8, 3));
    EXPECT_EQ(Data("main", "p"), std::vector<std::uint8_t>(8, 4));
    // A name of more than 8 bytes names the same variable.
    ASSERT_EQ(Store("main", "longname", 4, 6), 0);
    EXPECT_EQ(McsMoveVar("main", "longname", "main", "longname_too"), 0);
    EXPECT_EQ(Data("main", "longname"), std::vector<std::uint8_t>(4, 6));
    // Renaming the work variable itself goes through the same move.
    ASSERT_EQ(Store("@APLWORK", "val_ren", 4, 8), 0);
    EXPECT_EQ(McsRenameVar("@APLWORK", "val_ren", "kept"), 0);
    EXPECT_EQ(Data("@APLWORK", "kept"), std::vector<std::uint8_t>(4, 8));
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, FolderLifecycle) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("work", &index), 0);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(McsCreateFolder("work", nullptr), 66);
    EXPECT_EQ(McsCreateFolder("", nullptr), 240);
    ASSERT_EQ(Store("work", "v", 4), 0);
    EXPECT_EQ(McsDeleteFolder("work"), 69);
    ASSERT_EQ(McsSetCurrentFolder("work", nullptr, &index), 0);
    EXPECT_EQ(index, 3);
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    EXPECT_STREQ(name, "work");
    ASSERT_EQ(McsDeleteVar("work", "v"), 0);
    EXPECT_EQ(McsDeleteFolder("work"), 72);
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    ASSERT_EQ(McsLockFolder("work"), 0);
    EXPECT_EQ(McsDeleteFolder("work"), 71);
    EXPECT_EQ(McsRenameFolder("work", "w2"), 71);
    ASSERT_EQ(McsUnlockFolder("work"), 0);
    EXPECT_EQ(McsDeleteFolder("work"), 0);
    EXPECT_EQ(EntryName(3), "");
    EXPECT_EQ(McsDeleteFolder("work"), 64);
    // The freed slot is the next one taken.
    ASSERT_EQ(McsCreateFolder("again", &index), 0);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, FixedFoldersAreNotUserFolders) {
    for (const char* f :
         {"main", "@APLWORK", "system", "library", "@REV1", "@LOCAL1", "@LOCAL40"}) {
        EXPECT_EQ(McsDeleteFolder(f), 70) << f;
        EXPECT_EQ(McsRenameFolder(f, "x"), 70) << f;
    }
    for (const char* f : {"@APLWORK", "system", "@LOCAL1", "@REV3"})
        EXPECT_EQ(McsSetCurrentFolder(f, nullptr, nullptr), 70) << f;
    EXPECT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    EXPECT_EQ(McsSetCurrentFolder("nofold", nullptr, nullptr), 64);
}

TEST_F(McsVarsTest, The88thUserFolderDoesNotFit) {
    for (int i = 0; i < 87; ++i) {
        int index = 0;
        ASSERT_EQ(McsCreateFolder(("f" + std::to_string(i)).c_str(), &index), 0) << i;
        EXPECT_EQ(index, 3 + i);
    }
    EXPECT_EQ(McsCreateFolder("f87", nullptr), 67);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsVarsTest, RenamingAFolder) {
    ASSERT_EQ(McsCreateFolder("a", nullptr), 0);
    ASSERT_EQ(McsCreateFolder("b", nullptr), 0);
    ASSERT_EQ(Store("a", "v", 4), 0);
    EXPECT_EQ(McsRenameFolder("a", "b"), 66);
    EXPECT_EQ(McsRenameFolder("a", ""), 240);
    EXPECT_EQ(McsRenameFolder("zz", "c"), 64);
    ASSERT_EQ(McsSetProtect("a", "v"), 0);
    EXPECT_EQ(McsRenameFolder("a", "c"), 73);
    ASSERT_EQ(McsClearProtect("a", "v"), 0);
    ASSERT_EQ(McsSetInUse("a", "v"), 0);
    EXPECT_EQ(McsRenameFolder("a", "c"), 73);
    McsClearInUseFlags();
    EXPECT_EQ(Flags("a", "v"), 0);
    EXPECT_EQ(McsRenameFolder("a", "c"), 0);
    EXPECT_EQ(Data("c", "v").size(), 4u);
}

TEST_F(McsVarsTest, LockingRespectsGuards) {
    ASSERT_EQ(McsCreateFolder("f", nullptr), 0);
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(Store("f", n, 4), 0);
    ASSERT_EQ(McsSetProtect("f", "b"), 0);
    EXPECT_EQ(McsLockVar("f", "b"), 52);
    EXPECT_EQ(McsUnlockVar("f", "b"), 52);
    EXPECT_EQ(McsLockVar("f", "zz"), 48);
    EXPECT_EQ(McsLockFolder("f"), 0);
    std::uint8_t ff = 0;
    ASSERT_EQ(McsGetFolderFlags("f", &ff), 0);
    EXPECT_EQ(ff, 1);
    EXPECT_EQ(Flags("f", "a"), 1);
    EXPECT_EQ(Flags("f", "b"), 2);  // skipped
    EXPECT_EQ(Flags("f", "c"), 1);
    EXPECT_EQ(McsDeleteVar("f", "a"), 50);
    EXPECT_EQ(McsDeleteVar("f", "b"), 52);
    EXPECT_EQ(McsUnlockFolder("f"), 0);
    EXPECT_EQ(Flags("f", "a"), 0);
    EXPECT_EQ(McsLockFolder("nofold"), 64);
    EXPECT_EQ(McsSetFolderFlags("f", 0xC0), 0);
    ASSERT_EQ(McsGetFolderFlags("f", &ff), 0);
    EXPECT_EQ(ff, 0xC0);
}

}  // namespace
}  // namespace tl
