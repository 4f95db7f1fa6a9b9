// The backup and restore of the "system" folder through an application-data
// variable.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/system_backup.h"
#include "base/var_stream.h"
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

}  // namespace
}  // namespace tl
