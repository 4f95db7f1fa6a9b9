// The in-memory flash store, flash names and paths.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/flash_names.h"
#include "base/flash_pattern.h"
#include "base/host_flash.h"
#include "base/memory_flash_store.h"

namespace tl {
namespace {

TEST(FlashNames, BuildPath) {
    EXPECT_EQ(FlashBuildPath("ABC", "F"), "F\\ABC");
    EXPECT_EQ(FlashBuildPath("ABC", ""), "ABC");
    EXPECT_EQ(FlashBuildPath("", "F"), "F");
    EXPECT_EQ(FlashBuildPath(nullptr, nullptr), "");
}

TEST(FlashNames, CheckName) {
    struct Case {
        const char* name;
        std::int32_t expected;
    };
    const Case cases[] = {
        {nullptr, -2},
        {"", -2},
        {"ABCD", -2},   // four characters
        {"*ABCD", -2},  // a wildcard first
        {"?ABCD", -2},
        {"A?*BC", 0},  // only the first significant character counts
        {"ABCDE", 0},
        {".ABCD", 0},   // a dot followed by four bytes is skipped
        {".....", -2},  // the second dot has only three bytes after it
        {"  .  ", -2},  // blanks and dots only
        {"   ab", 0},
        {"123456789012345678901234567890", 0},
        {"1234567890123456789012345678901", -2},   // 31 characters
        {"\x81\x41\x81\x42\x81\x43\x81\x44", -2},  // four two-byte characters
        // Separators anywhere would let a path leave its folder.
        {"\\ABCD", -2},
        {"AB\\CD", -2},
        {"AB/../CD", -2},
        {"../../etc", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlashCheckName(c.name), c.expected) << (c.name ? c.name : "(null)");
}

TEST(FlashNames, PathSafety) {
    EXPECT_TRUE(FlashNameIsPathSafe(""));
    EXPECT_TRUE(FlashNameIsPathSafe("..abc"));
    EXPECT_FALSE(FlashNameIsPathSafe(".."));
    EXPECT_FALSE(FlashNameIsPathSafe("."));
    EXPECT_FALSE(FlashNameIsPathSafe("a\\b"));
    EXPECT_FALSE(FlashNameIsPathSafe("a/b"));
}

TEST(FlashPattern, Cases) {
    EXPECT_TRUE(FlashMatchPattern("*.NFQ", "main.nfq"));
    EXPECT_TRUE(FlashMatchPattern("M?IN.*", "main.NFQ"));
    EXPECT_TRUE(FlashMatchPattern("*", ""));
    EXPECT_TRUE(FlashMatchPattern("a**b*", "axxbyy"));
    EXPECT_FALSE(FlashMatchPattern("*.NFX", "main.NFQ"));
    EXPECT_FALSE(FlashMatchPattern("?", ""));
    EXPECT_FALSE(FlashMatchPattern("", "a"));
    EXPECT_TRUE(FlashMatchPattern(nullptr, nullptr));
    EXPECT_FALSE(FlashMatchPattern("\xe4", "\xc4"));  // only A to Z fold
}

// Against the C library's matcher on random patterns and names over a small
// alphabet, where both mean the same.
TEST(FlashPattern, AgreesWithFnmatch) {
    std::mt19937 rng(18);
    const char patternChars[] = "abAB.*?";
    const char nameChars[] = "abAB.";
    auto make = [&rng](const char* alphabet, std::size_t count) {
        std::string s(rng() % 9, ' ');
        for (char& c : s) c = alphabet[rng() % count];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string p = make(patternChars, 7), n = make(nameChars, 5);
        EXPECT_EQ(FlashMatchPattern(p.c_str(), n.c_str()),
                  fnmatch(p.c_str(), n.c_str(), FNM_CASEFOLD) == 0)
            << p << " " << n;
    }
}

class MemoryFlashStoreTest : public ::testing::Test {
protected:
    MemoryFlashStore store{1000};

    std::int32_t WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
        if (std::int32_t r = store.CreateFile(path); r != 0 && r != kFlashErrExists) return r;
        const std::int32_t h = store.Open(path, kFlashOpenWrite);
        if (h <= 0) return h;
        const std::int32_t n =
            store.Write(h, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        store.Close(h);
        return n;
    }
};

TEST_F(MemoryFlashStoreTest, WriteReadAndSizes) {
    ASSERT_EQ(store.CreateFolder("Docs1"), 0);
    EXPECT_EQ(store.CreateFolder("Docs1"), kFlashErrExists);
    EXPECT_EQ(WriteFile("Docs1\\note1", {1, 2, 3, 4, 5}), 5);
    EXPECT_EQ(store.FreeSpace(), 995u);

    const std::int32_t h = store.Open("Docs1\\note1", kFlashOpenRead);
    ASSERT_GT(h, 0);
    EXPECT_EQ(store.HandleSize(h), 5);
    std::uint8_t buf[8] = {};
    EXPECT_EQ(store.Read(h, buf, 3), 3);
    EXPECT_EQ(store.Read(h, buf + 3, 8), 2);
    EXPECT_EQ(store.Read(h, buf, 8), 0);
    EXPECT_EQ(store.Write(h, buf, 1), kFlashErrBadHandle);  // opened for reading
    store.Close(h);
    EXPECT_EQ(store.OpenHandles(), 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 5), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));

    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attr = 0;
    EXPECT_EQ(store.GetInfo("Docs1\\note1", &size, &type, &attr), 0);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(type, kFlashTypeFile);
    EXPECT_EQ(attr, kFlashAttrNormal);
    EXPECT_EQ(store.GetInfo("Docs1", nullptr, &type, nullptr), 0);
    EXPECT_EQ(type, kFlashTypeFolder);
    EXPECT_EQ(store.GetInfo("Docs1\\none", nullptr, nullptr, nullptr), kFlashErrFailed);
}

TEST_F(MemoryFlashStoreTest, CreateNeedsItsFolderAndTruncatesOnWrite) {
    EXPECT_EQ(store.CreateFile("nofolder\\file1"), kFlashErrFailed);
    EXPECT_EQ(store.CreateFile("top01"), 0);
    EXPECT_EQ(store.CreateFile("top01"), kFlashErrExists);
    EXPECT_EQ(WriteFile("top01", {9, 9, 9}), 3);
    EXPECT_EQ(WriteFile("top01", {7}), 1);
    EXPECT_EQ(store.FileBytes("top01"), std::vector<std::uint8_t>{7});
}

TEST_F(MemoryFlashStoreTest, WritesWhatFitsThenReportsNoRoom) {
    store.SetCapacity(10);
    ASSERT_EQ(store.CreateFile("full1"), 0);
    const std::int32_t h = store.Open("full1", kFlashOpenWrite);
    const std::vector<std::uint8_t> bytes(16, 0x55);
    EXPECT_EQ(store.Write(h, bytes.data(), 16), 10);
    EXPECT_EQ(store.Write(h, bytes.data(), 1), kFlashErrNoRoom);
    store.Close(h);
    EXPECT_EQ(store.FreeSpace(), 0u);
}

TEST_F(MemoryFlashStoreTest, ReadOnlyFilesResistDeleteAndWrite) {
    ASSERT_EQ(WriteFile("keep1", {1}), 1);
    ASSERT_EQ(store.SetAttributes("keep1", kFlashAttrNormal | kFlashAttrReadOnly), 0);
    EXPECT_EQ(store.Delete("keep1"), kFlashErrFailed);
    for (int mode : {kFlashOpenWrite, kFlashOpenUpdate, kFlashOpenUpdateAlt})
        EXPECT_EQ(store.Open("keep1", mode), kFlashErrReadOnly) << mode;
    EXPECT_EQ(store.FileBytes("keep1"), std::vector<std::uint8_t>{1});
    ASSERT_EQ(store.SetAttributes("keep1", kFlashAttrNormal), 0);
    EXPECT_EQ(store.Delete("keep1"), 0);
    EXPECT_FALSE(store.HasFile("keep1"));
}

TEST_F(MemoryFlashStoreTest, RenamesFilesAndFoldersAndDeletesFolders) {
    ASSERT_EQ(store.CreateFolder("Old01"), 0);
    ASSERT_EQ(WriteFile("Old01\\aaaaa", {1, 2}), 2);
    ASSERT_EQ(WriteFile("Old01\\bbbbb", {3}), 1);
    EXPECT_EQ(store.Rename("Old01\\aaaaa", "Old01\\bbbbb"), kFlashErrExists);
    EXPECT_EQ(store.Rename("Old01\\aaaaa", "Old01\\ccccc"), 0);
    EXPECT_EQ(store.FileBytes("Old01\\ccccc"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(store.Rename("Old01", "New01"), 0);
    EXPECT_TRUE(store.HasFile("New01\\ccccc"));
    EXPECT_FALSE(store.HasFolder("Old01"));
    EXPECT_EQ(store.Delete("New01"), 0);
    EXPECT_FALSE(store.HasFile("New01\\bbbbb"));
    EXPECT_EQ(store.FreeSpace(), 1000u);
}

TEST_F(MemoryFlashStoreTest, RejectsPathsThatLeaveTheirFolder) {
    const char* bad[] = {"", "a\\b\\c", "\\abc", "abc\\", "..\\abc", "abc\\..", "a/b", "."};
    for (const char* path : bad) {
        EXPECT_LT(store.CreateFile(path), 0) << path;
        EXPECT_LT(store.Open(path, kFlashOpenRead), 0) << path;
        EXPECT_LT(store.Delete(path), 0) << path;
    }
    EXPECT_EQ(store.CreateFolder(".."), kFlashErrBadName);
}

TEST_F(MemoryFlashStoreTest, SearchesAndHandleQueries) {
    ASSERT_EQ(store.CreateFolder("Docs2"), 0);
    ASSERT_EQ(store.CreateFolder("Docs1"), 0);
    ASSERT_EQ(WriteFile("Docs1\\note1", {1, 2}), 2);
    ASSERT_EQ(WriteFile("Docs1\\other", {1}), 1);
    std::int32_t search = 0;
    char name[kFlashFindNameBytes];
    std::uint32_t size = 0;
    int type = 0;
    ASSERT_EQ(HostFlashFindFirstBrief("docs*", &search, name, &size, &type), kFlashErrFailed);
    HostFlashSetCurrent(&store);
    ASSERT_EQ(HostFlashFindFirstBrief("docs*", &search, name, &size, &type), 0);
    EXPECT_STREQ(name, "Docs1");
    EXPECT_EQ(type, kFlashTypeFoundFolder);
    ASSERT_EQ(HostFlashFindNextBrief(search, name, &size, &type), 0);
    EXPECT_STREQ(name, "Docs2");
    EXPECT_EQ(HostFlashFindNextBrief(search, name, &size, &type), kFlashErrBadPath);
    EXPECT_EQ(HostFlashFindClose(search), 0);
    ASSERT_EQ(HostFlashFindFirstBrief("Docs1\\n*", &search, name, &size, &type), 0);
    EXPECT_STREQ(name, "note1");
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(HostFlashFindNextBrief(search, name, &size, &type), kFlashErrBadPath);
    EXPECT_EQ(HostFlashFindFirstBrief("none\\*", &search, name, &size, &type), kFlashErrBadPath);

    const std::int32_t h = HostFlashOpen("Docs1\\note1", kFlashOpenUpdate);
    EXPECT_EQ(HostFlashHandleType(h), kFlashTypeFile);
    std::uint8_t b = 0;
    EXPECT_EQ(HostFlashRead(h, &b, 1), 1);
    EXPECT_EQ(HostFlashWrite(h, "\x07", 1), 1);  // in place, after the byte read
    EXPECT_EQ(HostFlashClose(h), 0);
    EXPECT_EQ(HostFlashClose(h), kFlashErrBadPath);
    EXPECT_EQ(store.FileBytes("Docs1\\note1"), (std::vector<std::uint8_t>{1, 7}));
    HostFlashResetCurrent();
}

TEST(HostFlashCurrent, NoStoreFailsUntilOneIsInstalled) {
    HostFlashResetCurrent();
    EXPECT_EQ(HostFlashCreateFile("file1"), kFlashErrFailed);
    EXPECT_EQ(HostFlashFreeSpace(), 0u);
    MemoryFlashStore store;
    HostFlashSetCurrent(&store);
    EXPECT_EQ(HostFlashCreateFile("file1"), 0);
    EXPECT_TRUE(store.HasFile("file1"));
    HostFlashResetCurrent();
    EXPECT_EQ(HostFlashOpen("file1", kFlashOpenRead), kFlashErrFailed);
}

}  // namespace
}  // namespace tl
