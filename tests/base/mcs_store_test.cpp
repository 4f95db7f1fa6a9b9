// The block, its lookups, the data primitives, the change bitmap and the checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mb_text.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "support/mcs_every_operation.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using test::McsFixture;
using McsStoreTest = McsFixture;

TEST_F(McsStoreTest, FreshBlockIsFormattedAsTabled) {
    EXPECT_EQ(FreeBytes(), 0x80000u - 2400u);
    EXPECT_EQ(Check(), 0);
    std::uint32_t total, used, free;
    EXPECT_EQ(McsGetMemoryStatus(&total, &used, &free), 0);
    EXPECT_EQ(total, 0x80000u);
    EXPECT_EQ(used, 2400u);
    EXPECT_EQ(free, 0x80000u - 2400u);

    EXPECT_EQ(EntryName(1), "@APLWORK");
    EXPECT_EQ(EntryName(2), "main");
    for (int i = 3; i <= 89; ++i) EXPECT_EQ(EntryName(i), "") << i;
    EXPECT_EQ(EntryName(90), "@LOCAL1");
    EXPECT_EQ(EntryName(99), "@LOCAL10");
    EXPECT_EQ(EntryName(129), "@LOCAL40");
    EXPECT_EQ(EntryName(130), "@REV1");
    EXPECT_EQ(EntryName(131), "@REV2");
    EXPECT_EQ(EntryName(132), "@REV3");
    EXPECT_EQ(EntryName(133), "library");
    EXPECT_EQ(EntryName(134), "system");

    // Entry i sits at 2400 - 16 i; every region starts at the regions' base.
    McsStore* block = McsGetStoreBlock();
    McsAddr table;
    McsGetFolderTable(&table);
    EXPECT_EQ(table, block->Base() + 2384);
    McsAddr e134;
    McsFolderByIndex(134, &e134);
    EXPECT_EQ(e134, block->Base() + 256);
    for (int i = 1; i <= 134; ++i) EXPECT_EQ(Entry(i).region, block->Base() + 2400) << i;
    EXPECT_EQ(McsFolderByIndex(0, nullptr), 68);
    EXPECT_EQ(McsFolderByIndex(135, nullptr), 68);

    char name[9] = {};
    int index = 0;
    McsGetCurrentFolder(name, nullptr, &index);
    EXPECT_STREQ(name, "main");
    EXPECT_EQ(index, 2);
    // Formatting leaves the change bits clear.
    for (int bit = 0; bit < 128; ++bit) EXPECT_EQ(McsTestAndClearChanged(bit), 0);
}

TEST_F(McsStoreTest, LongNamesAreCutToEightBytes) {
    ASSERT_EQ(Store("main", "abcdefgh", 8, 0x11), 0);
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(McsFindVar("main", "abcdefghi", &type, nullptr, nullptr, &size), 0);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, 4);
    // Storing under the longer name replaces the same variable.
    ASSERT_EQ(Store("main", "abcdefghXYZ", 12, 0x22), 0);
    EXPECT_EQ(Entry(2).count, 1);
    EXPECT_EQ(Data("main", "abcdefgh"), std::vector<std::uint8_t>(12, 0x22));
    // The stored name has no terminator after its eighth byte.
    EXPECT_EQ(std::memcmp(Record("main", "abcdefgh").name, "abcdefgh", 8), 0);
}

TEST_F(McsStoreTest, FindVarErrorsComeInOrder) {
    ASSERT_EQ(Store("main", "x", 4), 0);
    struct Case {
        const char* folder;
        const char* name;
        int code;
    } cases[] = {
        {"", "", 240},       {nullptr, "x", 240}, {"main", "", 240},
        {"nofold", "x", 64}, {"main", "y", 48},   {"main", "x", 0},
    };
    for (const Case& c : cases) {
        std::uint8_t type = 99;
        McsAddr record = 1, data = 1;
        std::uint32_t size = 1;
        EXPECT_EQ(McsFindVar(c.folder, c.name, &type, &record, &data, &size), c.code) << c.name;
        if (c.code) {
            EXPECT_EQ(type + record + data + size, 0u);
        }
    }
    int index = 0;
    EXPECT_EQ(McsFindFolder("nofold", nullptr, &index), 64);
    EXPECT_EQ(index, 135);
}

TEST_F(McsStoreTest, BinarySearchGivesInsertionIndex) {
    for (const char* n : {"b", "d", "f"}) ASSERT_EQ(Store("main", n, 4), 0);
    McsAddr entry;
    McsFolderByIndex(2, &entry);
    struct Case {
        const char* key;
        int found;
        int pos;
    } cases[] = {{"a", 1, 0}, {"b", 0, 0}, {"c", 1, 1}, {"d", 0, 1},
                 {"e", 1, 2}, {"f", 0, 2}, {"g", 1, 3}};
    for (const Case& c : cases) {
        char key[8] = {};
        MbStrCopyBytes(key, c.key, 8);
        std::uint16_t pos = 99;
        EXPECT_EQ(McsBinarySearch(key, entry, &pos) != 0, c.found == 1) << c.key;
        EXPECT_EQ(pos, c.pos) << c.key;
    }
    McsFolderByIndex(3, &entry);  // empty
    std::uint16_t pos = 99;
    EXPECT_NE(McsBinarySearch("a\0\0\0\0\0\0", entry, &pos), 0);
    EXPECT_EQ(pos, 0);
}

TEST_F(McsStoreTest, GrowAndShrinkKeepOthersInPlace) {
    ASSERT_EQ(Store("main", "a", 8, 0x0A), 0);
    ASSERT_EQ(Store("main", "b", 8, 0x0B), 0);
    ASSERT_EQ(Store("@APLWORK", "w", 4, 0x0C), 0);
    const std::uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(McsInsertBytes("main", "a", 4, 8, src), 0);
    EXPECT_EQ(Data("main", "a"),
              (std::vector<std::uint8_t>{10, 10, 10, 10, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 10, 10}));
    ASSERT_EQ(McsInsertFill("main", "a", 16, 4, 0xEE), 0);  // appending at the end
    EXPECT_EQ(Data("main", "a").back(), 0xEE);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(8, 0x0B));
    EXPECT_EQ(Data("@APLWORK", "w"), std::vector<std::uint8_t>(4, 0x0C));
    EXPECT_EQ(Check(), 0);

    ASSERT_EQ(McsDeleteBytes("main", "a", 0, 4), 0);
    EXPECT_EQ(Data("main", "a"), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 10, 10,
                                                            0xEE, 0xEE, 0xEE, 0xEE}));
    ASSERT_EQ(McsDeleteBytes("main", "a", 12, 4), 0);
    EXPECT_EQ(Data("main", "a").size(), 12u);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(8, 0x0B));
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(FreeBytes(), 0x80000u - 2400 - 3 * 20 - 12 - 8 - 4);
}

TEST_F(McsStoreTest, PrimitiveErrorTable) {
    ASSERT_EQ(Store("main", "v", 8), 0);
    ASSERT_EQ(Store("main", "lk", 8), 0);
    ASSERT_EQ(Store("main", "pr", 8), 0);
    ASSERT_EQ(Store("main", "iu", 8), 0);
    ASSERT_EQ(McsLockVar("main", "lk"), 0);
    ASSERT_EQ(McsSetProtect("main", "pr"), 0);
    ASSERT_EQ(McsSetInUse("main", "iu"), 0);
    std::uint8_t buf[16] = {};
    enum Op { kGrow, kShrink, kWrite, kRead };
    struct Case {
        Op op;
        const char* name;
        std::uint32_t pos, count;
        int code;
    } cases[] = {
        {kGrow, "v", 0, 3, 16},   {kGrow, "none", 0, 0, 0},     {kGrow, "none", 0, 4, 48},
        {kGrow, "lk", 0, 4, 50},  {kGrow, "pr", 0, 4, 52},      {kGrow, "iu", 0, 4, 52},
        {kGrow, "v", 12, 4, 18},  {kGrow, "v", 0, 0x80000, 17}, {kShrink, "v", 0, 2, 22},
        {kShrink, "v", 0, 0, 0},  {kShrink, "lk", 0, 4, 50},    {kShrink, "iu", 0, 4, 52},
        {kShrink, "v", 4, 8, 23}, {kShrink, "v", 12, 4, 24},    {kShrink, "v", 8, 4, 23},
        {kWrite, "lk", 0, 4, 50}, {kWrite, "pr", 0, 4, 52},     {kWrite, "iu", 0, 4, 52},
        {kWrite, "v", 0, 12, 19}, {kWrite, "v", 8, 0, 21},      {kWrite, "v", 4, 8, 20},
        {kRead, "lk", 0, 4, 0},   {kRead, "iu", 0, 4, 0},       {kRead, "pr", 0, 4, 52},
        {kRead, "v", 0, 12, 25},  {kRead, "v", 8, 0, 27},       {kRead, "v", 4, 8, 26},
        {kRead, "v", 4, 4, 0},
    };
    for (const Case& c : cases) {
        int r = -1;
        switch (c.op) {
            case kGrow:
                r = McsInsertFill("main", c.name, c.pos, c.count, 0);
                break;
            case kShrink:
                r = McsDeleteBytes("main", c.name, c.pos, c.count);
                break;
            case kWrite:
                r = McsWriteBytes("main", c.name, c.pos, c.count, buf);
                break;
            case kRead:
                r = McsReadBytes("main", c.name, c.pos, c.count, buf);
                break;
        }
        EXPECT_EQ(r, c.code) << c.op << " " << c.name << " " << c.pos << "+" << c.count;
    }
    // Every failure left the block as it was.
    EXPECT_EQ(Data("main", "v").size(), 8u);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsStoreTest, DeletingAllBytesFromStartRemovesTheVariable) {
    ASSERT_EQ(Store("main", "v", 8), 0);
    EXPECT_EQ(McsDeleteBytes("main", "v", 4, 8), 23);
    EXPECT_EQ(McsDeleteBytes("main", "v", 12, 8), 24);
    EXPECT_EQ(McsDeleteBytes("main", "v", 0, 8), 0);
    EXPECT_EQ(McsFindVar("main", "v", nullptr, nullptr, nullptr, nullptr), 48);
    EXPECT_EQ(FreeBytes(), 0x80000u - 2400);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsStoreTest, GrowingInSystemShiftsEveryOtherFolder) {
    // One variable in every named folder, so each region start is visible.
    for (int i : {1, 2, 90, 110, 129, 130, 131, 132, 133, 134}) {
        ASSERT_EQ(Store(EntryName(i).c_str(), "v", 4, static_cast<std::uint8_t>(i)), 0);
    }
    std::vector<McsAddr> before;
    for (int i = 1; i <= 134; ++i) before.push_back(Entry(i).region);
    ASSERT_EQ(McsInsertFill("system", "v", 0, 16, 0), 0);
    for (int i = 1; i <= 133; ++i) EXPECT_EQ(Entry(i).region, before[i - 1] + 16) << i;
    EXPECT_EQ(Entry(134).region, before[133]);
    for (int i : {1, 2, 90, 110, 129, 130, 131, 132, 133})
        EXPECT_EQ(Data(EntryName(i).c_str(), "v"),
                  std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(i)))
            << i;
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsStoreTest, TrackedAddressFollowsItsData) {
    ASSERT_EQ(Store("main", "a", 8, 0x0A), 0);
    ASSERT_EQ(Store("main", "p", 16, 0), 0);
    std::uint8_t program[16];
    for (int i = 0; i < 16; ++i) program[i] = static_cast<std::uint8_t>(0x40 + i);
    ASSERT_EQ(McsWriteBytes("main", "p", 0, 16, program), 0);
    McsAddr data;
    McsFindVar("main", "p", nullptr, nullptr, &data, nullptr);
    McsSetTrackedAddress(data + 5);
    auto tracked = [] { return *McsPtr(McsGetTrackedAddress(), 1); };
    ASSERT_EQ(tracked(), 0x45);

    ASSERT_EQ(McsInsertFill("main", "a", 0, 8, 0), 0);  // a variable before it grows
    EXPECT_EQ(tracked(), 0x45);
    ASSERT_EQ(Store("system", "s", 40), 0);  // a region below it grows
    EXPECT_EQ(tracked(), 0x45);
    ASSERT_EQ(Store("main", "0first", 4), 0);  // a record inserted before it
    EXPECT_EQ(tracked(), 0x45);
    ASSERT_EQ(McsDeleteBytes("main", "a", 4, 8), 0);
    EXPECT_EQ(tracked(), 0x45);
    ASSERT_EQ(McsDeleteVar("main", "a"), 0);
    EXPECT_EQ(tracked(), 0x45);
    ASSERT_EQ(McsInsertFill("main", "p", 0, 4, 0), 0);  // its own program grows in front of it
    EXPECT_EQ(tracked(), 0x45);
    EXPECT_EQ(Check(), 0);

    // An address just below a grown region stays where it is.
    ASSERT_EQ(Store("@APLWORK", "w", 4), 0);
    McsAddr w;
    McsFindVar("@APLWORK", "w", nullptr, nullptr, &w, nullptr);
    McsSetTrackedAddress(w - 1);
    ASSERT_EQ(McsInsertFill("@APLWORK", "w", 0, 4, 0), 0);
    EXPECT_EQ(McsGetTrackedAddress(), w - 1);
}

TEST_F(McsStoreTest, ChangeBitsAreSetByWritesOnly) {
    EXPECT_EQ(McsTestAndClearChanged(128), -1);
    EXPECT_EQ(McsTestAndClearChanged(200), -1);
    ASSERT_EQ(Store("main", "v", 8), 0);
    for (int bit = 0; bit < 128; ++bit) EXPECT_EQ(McsTestAndClearChanged(bit), 1) << bit;
    for (int bit = 0; bit < 128; ++bit) EXPECT_EQ(McsTestAndClearChanged(bit), 0) << bit;

    std::uint8_t buf[8];
    ASSERT_EQ(McsReadBytes("main", "v", 0, 8, buf), 0);
    ASSERT_EQ(McsLockVar("main", "v"), 0);
    ASSERT_EQ(McsCreateFolder("f", nullptr), 0);
    std::uint8_t bits[16];
    McsGetChangeBits(bits);
    EXPECT_EQ(std::vector<std::uint8_t>(bits, bits + 16), std::vector<std::uint8_t>(16, 0));

    ASSERT_EQ(McsSetCurrentFolder("f", nullptr, nullptr), 0);
    EXPECT_EQ(McsTestAndClearChanged(77), 1);
    EXPECT_EQ(McsTestAndClearChanged(77), 0);
    EXPECT_EQ(McsTestAndClearChanged(78), 1);
    // Bit n is bit n mod 32 of the 32-bit word n / 32.
    McsClearChanged();
    std::uint8_t in[16] = {};
    in[4 + 1] = 0x02;  // word 1, bit 9
    McsSetChangeBits(in);
    EXPECT_EQ(McsTestAndClearChanged(41), 1);
    EXPECT_EQ(McsTestAndClearChanged(9), 0);
}

TEST_F(McsStoreTest, CheckFindsDamage) {
    ASSERT_EQ(Store("main", "a", 8), 0);
    ASSERT_EQ(Store("main", "b", 12), 0);
    ASSERT_EQ(Store("system", "s", 4), 0);
    McsStore* block = McsGetStoreBlock();
    ASSERT_EQ(Check(), 0);
    const std::vector<std::uint8_t> good(block->Bytes(), block->Bytes() + 0x80000);
    McsAddr recA, recB;
    McsFindVar("main", "a", nullptr, &recA, nullptr, nullptr);
    McsFindVar("main", "b", nullptr, &recB, nullptr, nullptr);
    const std::uint32_t a = recA - block->Base(), b = recB - block->Base();
    const std::uint32_t e2 = 2400 - 32, e134 = 256;
    struct Case {
        const char* what;
        std::uint32_t off;
        std::uint32_t value;
        int code;
        std::uint32_t pos;
    } cases[] = {
        {"region misaligned", e2 + 8, block->Get32(e2 + 8) + 2, 207, 2},
        {"used end misaligned", 0, block->Get32(0) + 2, 208, 1},
        {"empty folder with bytes", 2400 - 48 + 8, block->Get32(2400 - 48 + 8) - 4, 194, 3},
        {"offset chain broken", b + 8, block->Get32(b + 8) + 4, 209, 2},
        {"size zero", a + 12, 0, 198, 2},
        {"size misaligned", a + 12, 9, 199, 2},
        {"count too small", e2 + 12, 1, 192, 2},
        {"used end too far", 0, block->Get32(0) + 4, 194, 1},
        {"record array short", b + 8 - 20, 60, 209, 2},
        {"region outside block", e134 + 8, 0x10, 192, 134},
        {"count huge", e2 + 12, 0xFFFF, 193, 2},
        {"top start bad", 12, block->Get32(12) - 4, 203, 0},
        {"free limit bad", 8, block->Get32(8) - 8, 203, 0},
    };
    for (const Case& c : cases) {
        std::memcpy(block->Bytes(), good.data(), good.size());
        if (c.off == e2 + 12)
            block->Put16(c.off, static_cast<std::uint16_t>(c.value));
        else
            block->Put32(c.off, c.value);
        std::uint32_t pos = 999;
        EXPECT_EQ(McsCheckStore(&pos), c.code) << c.what;
        if (c.pos) {
            EXPECT_EQ(pos, c.pos) << c.what;
        }
    }
    std::memcpy(block->Bytes(), good.data(), good.size());
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsStoreTest, CheckWalksTopSlots) {
    McsStore* block = McsGetStoreBlock();
    const McsAddr end = block->Base() + 0x80000;
    // Two used slots of 16 and 8 bytes packed down from the table start.
    auto setTop = [&](std::uint32_t size1, McsAddr addr1, std::uint32_t size2, McsAddr addr2,
                      McsAddr freeLimit) {
        block->Put32(0x80000 - 8, addr1);
        block->Put32(0x80000 - 4, size1);
        block->Put32(0x80000 - 16, addr2);
        block->Put32(0x80000 - 12, size2);
        block->Put32(12, end - 16);
        block->Put32(8, freeLimit);
    };
    const McsAddr top = end - 16;
    setTop(16, top - 16, 8, top - 24, top - 24);
    EXPECT_EQ(Check(), 0);
    std::uint32_t total, used, free;
    McsGetMemoryStatus(&total, &used, &free);
    EXPECT_EQ(used, 2400u + 16 + 24);
    setTop(0, top - 16, 8, top - 24, top - 24);
    std::uint32_t pos;
    EXPECT_EQ(McsCheckStore(&pos), 201);
    EXPECT_EQ(pos, 1u);
    setTop(16, top - 16, 6, top - 24, top - 24);
    EXPECT_EQ(McsCheckStore(&pos), 202);
    EXPECT_EQ(pos, 2u);
    setTop(16, top - 16, 8, top - 24, top - 28);
    EXPECT_EQ(McsCheckStore(&pos), 203);
    setTop(16, top - 16, 8, top - 20, top - 24);
    EXPECT_EQ(McsCheckStore(&pos), 204);
    EXPECT_EQ(pos, 2u);
    // An unused slot keeps its size; its bytes are not top data.
    setTop(16, 0, 8, top - 8, top - 8);
    EXPECT_EQ(Check(), 0);
    McsResetTopArea();
    EXPECT_EQ(block->Get32(8), end);
    EXPECT_EQ(block->Get32(12), end);
}

TEST_F(McsStoreTest, GarbageBlockIsCheckedWithoutReadingOutside) {
    McsStore* block = McsGetStoreBlock();
    // Deterministic noise over header and table: the check must refuse it, and
    // every folder and variable operation must stay inside the block.
    std::uint32_t x = 12345;
    int refused = 0;
    constexpr int kRounds = 12;  // each runs every operation
    for (int round = 0; round < kRounds; ++round) {
        McsFormatStore(*block);
        for (std::uint32_t off = 0; off < 2400; off += 4) {
            x = x * 1103515245u + 12345u;
            if ((x >> 16) % 7 == 0) block->Put32(off, x);
        }
        std::uint32_t pos;
        if (McsCheckStore(&pos) != 0) ++refused;
        test::ForEveryMcsOperation([](const char*) {});
    }
    EXPECT_EQ(refused, kRounds);
}

// A folder whose region address has a bad top byte fails the check, but the
// folder operations may still be called on it: every one of them reads the
// records through the block's bounds-checked accessors.
TEST_F(McsStoreTest, FolderOperationsOnABadRegionAddressStayInsideTheBlock) {
    ASSERT_EQ(Store("main", "a", 8), 0);
    ASSERT_EQ(Store("main", "b", 8), 0);
    McsStore* block = McsGetStoreBlock();
    const std::uint32_t entry = 2400 - 16 * kMcsFolderMain;
    block->Put32(entry + 8, block->Get32(entry + 8) + 0xFF000000u);
    EXPECT_NE(Check(), 0);
    EXPECT_EQ(OsDeleteFolderVars("main", true), 240);  // no record name can be read
    EXPECT_EQ(OsLockFolderOnly("main"), 240);
    EXPECT_EQ(OsUnlockFolderOnly("main"), 240);
    test::ForEveryMcsOperation([](const char*) {});
}

TEST_F(McsStoreTest, BlocksSwitch) {
    McsStore* first = McsGetStoreBlock();
    ASSERT_EQ(Store("main", "v", 4), 0);
    McsStore other(0x01000000);
    McsFormatStore(other);
    McsSetStoreBlock(&other);
    EXPECT_EQ(McsFindVar("main", "v", nullptr, nullptr, nullptr, nullptr), 48);
    EXPECT_EQ(Check(), 0);
    McsAddr table;
    McsGetFolderTable(&table);
    EXPECT_EQ(table, 0x01000000u + 2384);
    McsSetStoreBlock(first);
    EXPECT_EQ(McsFindVar("main", "v", nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace tl
