// The backup and restore of the "system" folder through an application-data
// variable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/system_backup.h"
#include "base/var_stream.h"
#include "support/setup_fixture.h"
#include "support/stream_storage_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SystemBackupTest : public test::StreamStorageFixture {
protected:
    void SetUp() override {
        StreamStorageFixture::SetUp();
        ASSERT_EQ(Store("system", "StupFLG1", 40, 0x21, 5), 0);
        ASSERT_EQ(Store("system", "alpha", 12, 0x33, 1), 0);
        ASSERT_EQ(Store("system", "eScreen", 8, 0xE1, 78), 0);
        ASSERT_EQ(McsLockVar("system", "alpha"), 0);
    }

    static Bytes SystemRegion() {
        const McsFolderEntry sys = Entry(kMcsFolderSystem);
        const McsAddr end = Entry(kMcsFolderLibrary).region;
        const std::uint8_t* p = McsPtr(sys.region, end - sys.region);
        return Bytes(p, p + (end - sys.region));
    }

    static void ChangeSystem() {
        ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
        ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
        ASSERT_EQ(Store("system", "other", 200, 0x44), 0);
    }

    // The stored region of a backup, read back as it lies in the variable.
    static Bytes StoredRegion(const char* folder, const char* name, std::uint32_t* count) {
        VarInStream in(name, folder, 78);
        in.ReadPackingMode();
        Bytes region(in.ReadU32());
        in.Read(region.data(), static_cast<int>(region.size()));
        in.SetPacking(StreamPacker::kModePlain);
        *count = in.ReadU32();
        EXPECT_EQ(in.ReadU32(), 0u);
        EXPECT_EQ(in.GetError(), 0);
        return region;
    }
};

TEST_F(SystemBackupTest, BackupAndRestoreAreByteIdentical) {
    const Bytes before = SystemRegion();
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    EXPECT_EQ(Record("main", "sysbak").type, 78);
    const Bytes stored = Data("main", "sysbak");
    EXPECT_EQ(stored[0], StreamPacker::kModePacked);
    EXPECT_LT(stored.size(), before.size());  // packed and trimmed
    EXPECT_EQ(stored.size() % 4, 0u);
    EXPECT_EQ(SystemRegion(), before);  // "system" itself is untouched

    ChangeSystem();
    ASSERT_EQ(OsRestoreSystemFolder("main", "sysbak"), 0);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(Flags("system", "alpha") & kMcsFlagLocked, kMcsFlagLocked);
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemBackupTest, StoredImageIsInTheHandheldsOrder) {
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    std::uint32_t count = 0;
    const Bytes region = StoredRegion("main", "sysbak", &count);
    EXPECT_EQ(count, 0x0300u);  // the entry's 16-bit count as the handheld holds it
    // The first record's data offset (past three records) and size, big-endian.
    EXPECT_EQ(Bytes(region.begin() + 8, region.begin() + 16), (Bytes{0, 0, 0, 60, 0, 0, 0, 40}));
}

TEST_F(SystemBackupTest, VariableDataIsConvertedToTheHandheldsOrderAndBack) {
    // A real whose exponent word is 0x0B0A in this system's order.
    Bytes real(12);
    for (int i = 0; i < 12; ++i) real[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    ASSERT_EQ(McsStoreVar("system", "alpha", 1, 12, real.data()), 0);
    const Bytes before = SystemRegion();
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    std::uint32_t count = 0;
    const Bytes region = StoredRegion("main", "sysbak", &count);
    // "alpha" sorts after "StupFLG1": its data follows the 40 bytes at 60.
    EXPECT_EQ(Bytes(region.begin() + 100, region.begin() + 112),
              (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}));

    ChangeSystem();
    ASSERT_EQ(OsRestoreSystemFolder("main", "sysbak"), 0);
    EXPECT_EQ(SystemRegion(), before);
}

TEST_F(SystemBackupTest, PackingThatDoesNotPayFallsBackToPlainAndReportsSuccess) {
    // Bytes without repetition grow when packed: the packed attempt fails.
    ASSERT_EQ(OsEmptyFolder("system"), 0);
    Bytes noise(2000);
    std::uint32_t x = 12345;
    for (auto& b : noise) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    ASSERT_EQ(McsStoreVar("system", "noise", 4, 2000, noise.data()), 0);
    const Bytes before = SystemRegion();
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    const Bytes stored = Data("main", "sysbak");
    EXPECT_EQ(stored[0], StreamPacker::kModePlain);
    EXPECT_EQ(stored.size(), 1 + 4 + before.size() + 8 + 3);  // rounded up to 4

    ASSERT_EQ(Store("system", "other", 200, 0x44), 0);
    ASSERT_EQ(OsRestoreSystemFolder("main", "sysbak"), 0);
    EXPECT_EQ(SystemRegion(), before);
}

TEST_F(SystemBackupTest, RestoreLargerThanFreeMemoryGives95AndKeepsSystem) {
    const Bytes big = {0, 0x00, 0x07, 0x00, 0x00, 0, 0, 0};  // mode 0, size 0x70000
    ASSERT_EQ(McsStoreVar("main", "big", 78, 8, big.data()), 0);
    const Bytes before = SystemRegion();
    EXPECT_EQ(OsRestoreSystemFolder("main", "big"), 95);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemBackupTest, FailedOrDamagedBackupLeavesSystemAsItWas) {
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    const Bytes good = Data("main", "sysbak");
    const Bytes before = SystemRegion();

    // Cut short: the read fails before anything is replaced.
    Bytes cut(good.begin(), good.begin() + 20);
    ASSERT_EQ(McsStoreVar("main", "cut", 78, 20, cut.data()), 0);
    EXPECT_EQ(OsRestoreSystemFolder("main", "cut"), kStreamErrNoMemory);
    EXPECT_EQ(SystemRegion(), before);

    // A plain image whose first record's data offset is off.
    Bytes region = SystemRegion();
    ASSERT_EQ(OsEmptyFolder("main"), 0);
    {
        VarOutStream out("bad", "main", 78);
        region[8] = 0xFF;  // offset, in this system's order, far outside
        for (int pass = 0; pass < 2; ++pass) {
            OsWriteSystemImage(out, 0, region.data(), static_cast<std::uint32_t>(region.size()),
                               0x0300);
            if (pass == 0) out.Finish();
        }
        ASSERT_EQ(out.GetError(), 0);
    }
    EXPECT_NE(OsRestoreSystemFolder("main", "bad"), 0);
    EXPECT_EQ(SystemRegion(), before);

    // Empty, wrong type, missing.
    ASSERT_EQ(McsStoreVar("main", "zero", 78, 8, nullptr), 0);
    EXPECT_EQ(OsRestoreSystemFolder("main", "zero"), 255);
    ASSERT_EQ(Store("main", "pic", 8, 0, 77), 0);
    EXPECT_EQ(OsRestoreSystemFolder("main", "pic"), kStreamErrWrongType);
    EXPECT_EQ(OsRestoreSystemFolder("main", "none"), kMcsErrNoVar);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemBackupTest, TheLiveScreenVariableSurvivesARestore) {
    ASSERT_EQ(OsBackupSystemFolder("main", "sysbak"), 0);
    ASSERT_EQ(McsDeleteVar("system", "eScreen"), 0);
    ASSERT_EQ(Store("system", "eScreen", 8, 0xE2, 78), 0);
    ASSERT_EQ(OsRestoreSystemFolder("main", "sysbak"), 0);
    EXPECT_EQ(Data("system", "eScreen"), Bytes(8, 0xE2));
    EXPECT_FALSE(OsVarExists("@APLWORK", "eScreen"));
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemBackupTest, BackupKeptInThePcsOrderTakesItsCountAsItIs) {
    // Records and count as this system holds them; only the variables' data
    // are converted coming back.
    Bytes real(12);
    for (int i = 0; i < 12; ++i) real[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    ASSERT_EQ(McsStoreVar("system", "alpha", 1, 12, real.data()), 0);
    const Bytes image = SystemRegion();
    {
        VarOutStream out("pcbak", "main", 78);
        for (int pass = 0; pass < 2; ++pass) {
            OsWriteSystemImage(out, 3, image.data(), static_cast<std::uint32_t>(image.size()), 3);
            if (pass == 0) out.Finish();
        }
        ASSERT_EQ(out.GetError(), 0);
    }
    ChangeSystem();
    OsSystemImagePcOrder() = 1;
    ASSERT_EQ(OsRestoreSystemFolder("main", "pcbak"), 0);
    OsSystemImagePcOrder() = 0;
    EXPECT_EQ(Entry(kMcsFolderSystem).count, 3);
    EXPECT_EQ(Data("system", "alpha"), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}));
    EXPECT_EQ(Data("system", "StupFLG1"), Bytes(40, 0x21));
    EXPECT_EQ(Check(), 0);
}

// Writes a region held in this system's order as a packed backup in the
// handheld's order: record offsets and sizes big-endian (the data of these
// records needs no conversion).
void WriteHandheldBackup(const char* name, Bytes region, std::uint16_t count) {
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint8_t* rec = region.data() + 20 * k;
        for (int field : {8, 12}) {
            const std::uint32_t v = test::GetLe32(rec + field);
            for (int i = 0; i < 4; ++i)
                rec[field + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        }
    }
    VarOutStream out(name, "main", 78);
    for (int pass = 0; pass < 2; ++pass) {
        OsWriteSystemImage(out, StreamPacker::kModePacked, region.data(),
                           static_cast<std::uint32_t>(region.size()),
                           static_cast<std::uint32_t>(count) << 8);
        if (pass == 0) out.Finish();
    }
    ASSERT_EQ(out.GetError(), 0);
}

// Lookups search records by name: a backup holding a record without a name,
// or records out of order, is refused like the store check refuses such a
// folder, and the whole block stays as it was.
TEST_F(SystemBackupTest, RecordsThatNoLookupReachesAreRefused) {
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    ASSERT_EQ(Store("system", "beta", 12, 0x33, 5), 0);
    // Records "StupFLG1", "beta", "eScreen".
    const auto swapFirstTwo = [](std::uint8_t* region) {
        std::swap_ranges(region, region + 8, region + 20);
    };
    const auto unnameFirst = [](std::uint8_t* region) { std::fill(region, region + 8, 0); };
    const auto unnameLast = [](std::uint8_t* region) { region[40] = 0; };
    struct Case {
        const char* what;
        void (*damage)(std::uint8_t* region);
        int code;
        int record;  // the record the check reports by its address, or -1: the folder
    } cases[] = {
        {"out of name order", swapFirstTwo, kMcsChkNameOrder, -1},
        {"first record unnamed", unnameFirst, kMcsChkEmptyName, 0},
        {"last record unnamed", unnameLast, kMcsChkEmptyName, 2},
    };
    McsStore* block = McsGetStoreBlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes region = SystemRegion();
        c.damage(region.data());
        ASSERT_NO_FATAL_FAILURE(WriteHandheldBackup("sysbak", region, 3));
        const Bytes before(block->Bytes(), block->Bytes() + kMcsBlockSize);
        EXPECT_EQ(OsRestoreSystemFolder("main", "sysbak"), c.code);
        EXPECT_TRUE(Bytes(block->Bytes(), block->Bytes() + kMcsBlockSize) == before);
        EXPECT_EQ(McsFindVar("system", "StupFLG1", nullptr, nullptr, nullptr, nullptr), 0);

        // The same damage in the live block fails the check, in any folder.
        for (int folder : {kMcsFolderSystem, kMcsFolderMain}) {
            const McsAddr start = Entry(folder).region;
            ASSERT_GE(Entry(folder).count, folder == kMcsFolderMain ? 1 : 3);
            if (folder == kMcsFolderMain && c.record != 0) continue;  // "main" holds one record
            c.damage(McsPtr(start, 60));
            std::uint32_t pos = 0;
            EXPECT_EQ(McsCheckStore(&pos), c.code) << folder;
            EXPECT_EQ(McsCheckFolder(folder, nullptr, nullptr), c.code) << folder;
            EXPECT_EQ(pos, c.record < 0 ? static_cast<std::uint32_t>(folder)
                                        : start + 20 * static_cast<std::uint32_t>(c.record))
                << folder;
            std::memcpy(block->Bytes(), before.data(), before.size());
        }
        ASSERT_EQ(Check(), 0);
    }
}

// "eScreen" is parked by a move, which does not keep flags: a restore that
// fails must fail before it is parked.
TEST_F(SystemBackupTest, AFailedRestoreKeepsTheScreenVariablesFlags) {
    constexpr std::uint8_t kMarks = kMcsFlagMarked | kMcsFlagPicked;
    ASSERT_EQ(McsSetVarFlags("system", "eScreen", kMarks), 0);
    const Bytes before = SystemRegion();

    // A damaged region.
    Bytes damaged = before;
    test::PutLe32(damaged, 8, 0xFF);
    ASSERT_NO_FATAL_FAILURE(WriteHandheldBackup("bad", damaged, 3));
    EXPECT_NE(OsRestoreSystemFolder("main", "bad"), 0);
    EXPECT_EQ(Flags("system", "eScreen"), kMarks);

    // A sound one that fits only while "eScreen" still counts as "system".
    const std::uint32_t length = static_cast<std::uint32_t>(before.size()) + 400;
    Bytes big(length, 0);
    std::copy_n("big", 3, big.begin());
    test::PutLe32(big, 8, 20);
    test::PutLe32(big, 12, length - 20);
    big[16] = 4;
    ASSERT_NO_FATAL_FAILURE(WriteHandheldBackup("sysbak", big, 1));
    const std::uint32_t free = FreeBytes();
    const std::uint32_t wantFree = length - static_cast<std::uint32_t>(before.size()) + 8;
    ASSERT_EQ(Store("main", "filler", free - wantFree - 20, 0), 0);
    ASSERT_EQ(FreeBytes(), wantFree);
    EXPECT_EQ(OsRestoreSystemFolder("main", "sysbak"), 95);
    EXPECT_EQ(Flags("system", "eScreen"), kMarks);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(Check(), 0);
}

// Converting a folder is all or nothing: a variable that does not convert
// leaves the ones before it unconverted too.
TEST_F(SystemBackupTest, AFolderThatDoesNotConvertIsLeftAsItWas) {
    Bytes real(12);
    for (int i = 0; i < 12; ++i) real[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(McsStoreVar("main", "a", 1, 12, real.data()), 0);  // converts
    // A list whose only element claims to be a complex number in 12 bytes.
    Bytes list(20, 0);
    test::PutLe16(list, 0, 1);
    test::PutLe32(list, 4, 0x02000000);
    ASSERT_EQ(McsStoreVar("main", "b", 10, 20, list.data()), 0);
    auto mainRegion = [] {
        const McsAddr start = Entry(kMcsFolderMain).region;
        const std::uint32_t length = Entry(kMcsFolderAplWork).region - start;
        const std::uint8_t* p = McsPtr(start, length);
        return Bytes(p, p + length);
    };
    const Bytes before = mainRegion();
    EXPECT_EQ(OsSwapFolderVars("main", kMcsSwapToHandheld), 255);
    EXPECT_EQ(mainRegion(), before);
}

}  // namespace
}  // namespace tl
