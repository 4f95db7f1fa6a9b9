// Setup flags: defaults, the cache against the stored variables, bit fields,
// snapshots and change guards, context and backups.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/gui_decode_angle_unit.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "base/setup_snapshot.h"
#include "base/setup_system_data.h"
#include "support/setup_fixture.h"

namespace tl {
namespace {

class SetupFlagsTest : public test::SetupFixture {
protected:
    // Gives both flag variables, all zero, as system set-up leaves them.
    static void MakeFlagVariables(std::uint8_t fill = 0) {
        std::uint8_t zeros[kOsSetupFlagCount];
        std::memset(zeros, fill, sizeof zeros);
        ASSERT_EQ(OsStoreSetupFlags(zeros), 0);
    }
    static std::vector<std::uint8_t> Stored1() { return Data("system", "StupFLG1"); }
    static std::vector<std::uint8_t> Stored2() { return Data("@REV3", "StupFLG2"); }
    static std::vector<std::uint8_t> Bits() {
        std::vector<std::uint8_t> b(16);
        McsGetChangeBits(b.data());
        return b;
    }
};

// The defaults as the settings table gives them, flag by flag; flags 40 and 50
// are the stored bytes the test puts there.
constexpr std::uint8_t kExpectedDefaults[kOsSetupFlagCount] = {
    0, 1, 1, 1, 0, 0, 1, 0, 0, 0,    1, 0, 0,    1,    1,    0, 2, 0, 0, 0, 0, 0, 0, 0, 0,    0,
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0x81, 0, 0, 0x45, 0x0D, 0x77, 0, 0, 0, 4, 1, 0, 2, 2, 1, 0x66, 0,
};

TEST_F(SetupFlagsTest, DefaultsFillTheTableAndKeepFlags40And50Stored) {
    std::uint8_t junk[kOsSetupFlagCount];
    std::memset(junk, 0x5A, sizeof junk);
    junk[40] = 0x77;
    junk[50] = 0x66;
    ASSERT_EQ(OsStoreSetupFlags(junk), 0);

    OsDefaultSetupFlags();
    for (int f = 0; f < kOsSetupFlagCount; ++f)
        EXPECT_EQ(OsGetSetupFlag(f), kExpectedDefaults[f]) << "flag " << f;
    // The cache zeroes the two unread flags; the store keeps them.
    EXPECT_EQ(OsGetSetupFlagCache()[40], 0);
    EXPECT_EQ(OsGetSetupFlagCache()[50], 0);
    const std::vector<std::uint8_t> s1 = Stored1(), s2 = Stored2();
    ASSERT_EQ(s1.size(), 40u);
    ASSERT_EQ(s2.size(), 12u);
    EXPECT_EQ(0, std::memcmp(s1.data(), kExpectedDefaults, 40));
    EXPECT_EQ(0, std::memcmp(s2.data(), kExpectedDefaults + 40, 12));

    EXPECT_EQ(OsGetFlag35Field(0), 1);
    EXPECT_EQ(OsGetFlag35Field(1), 1);
    EXPECT_EQ(OsGetFlag38Mode(), 0);  // degrees
    EXPECT_EQ(OsGetFlag39Mode(), 1);  // radians
    EXPECT_EQ(OsGetFlag39Mode23(), 0);
    const int fields[] = {5, 2, 1, 3, 0};
    for (int sel = 0; sel < 5; ++sel) EXPECT_EQ(OsGetFlags3839Field(sel), fields[sel]) << sel;
}

TEST_F(SetupFlagsTest, WithoutFlagVariablesTheCacheStillAnswers) {
    OsDefaultSetupFlags();
    EXPECT_EQ(OsGetSetupFlag(16), 2);
    EXPECT_EQ(OsGetSetupFlag(44), 4);  // no "StupFLG2": its cache byte
    EXPECT_EQ(OsGetSetupFlag(52), 0);
    EXPECT_EQ(OsGetSetupFlag(-1), 0);
    EXPECT_EQ(OsSetSetupFlag(52, 1), 0);
}

TEST_F(SetupFlagsTest, SetReportsWhetherTheStoredByteAlreadyHeldTheValue) {
    MakeFlagVariables();
    McsClearChanged();
    EXPECT_EQ(OsSetSetupFlag(2, 2), 0);
    EXPECT_EQ(OsTestChanged(201), 1);  // the stored write is a change
    EXPECT_EQ(OsSetSetupFlag(2, 2), 1);
    EXPECT_EQ(Stored1()[2], 2);
    EXPECT_EQ(OsSetSetupFlag(47, 1), 0);
    EXPECT_EQ(Stored2()[7], 1);

    // A poke changes only the cache: the stored byte still differs.
    OsPokeSetupFlag(3, 2);
    EXPECT_EQ(OsGetSetupFlag(3), 2);
    EXPECT_EQ(Stored1()[3], 0);
    EXPECT_EQ(OsSetSetupFlag(3, 2), 0);
}

TEST_F(SetupFlagsTest, HighFlagsAreReadFromTheVariableAndLowFlagsFromTheCache) {
    MakeFlagVariables();
    const std::uint8_t v = 9;
    ASSERT_EQ(McsWriteBytes("@REV3", "StupFLG2", 4, 1, &v), 0);
    ASSERT_EQ(McsWriteBytes("system", "StupFLG1", 4, 1, &v), 0);
    EXPECT_EQ(OsGetSetupFlag(44), 9);
    EXPECT_EQ(OsGetSetupFlag(4), 0);
    EXPECT_EQ(OsLoadSetupFlags(), 0);
    EXPECT_EQ(OsGetSetupFlag(4), 9);
    ASSERT_EQ(McsDeleteVar("@REV3", "StupFLG2"), 0);
    EXPECT_EQ(OsLoadSetupFlags(), 48);
}

TEST_F(SetupFlagsTest, SettingsChangedHookHearsEveryWrite) {
    static int calls;
    calls = 0;
    OsSetSettingsChangedHook([] { ++calls; });
    MakeFlagVariables();  // the store reloads the cache: one call
    EXPECT_EQ(calls, 1);
    OsDefaultSetupFlags();
    // Flag 0, 52 table entries (7, 23 and 33 twice) and five geometry fields.
    EXPECT_EQ(calls, 1 + 1 + 52 + 5);
}

TEST_F(SetupFlagsTest, Flag35FieldsWriteOnlyTheirBits) {
    MakeFlagVariables();
    OsDefaultSetupFlags();
    OsSetFlag35Field(0, 0x1F);
    EXPECT_EQ(OsGetSetupFlag(35), 0x8F);
    OsSetFlag35Field(1, 0);
    EXPECT_EQ(OsGetSetupFlag(35), 0x0F);
    EXPECT_EQ(OsGetFlag35Field(0), 0x0F);
    EXPECT_EQ(OsGetFlag35Field(1), 0);
    // Selector 0 reads bits 0 to 6 and writes only 0 to 3.
    ASSERT_EQ(OsSetSetupFlag(35, 0xF3), 0);
    EXPECT_EQ(OsGetFlag35Field(0), 0x73);
    OsSetFlag35Field(0, 2);
    EXPECT_EQ(OsGetSetupFlag(35), 0x82);
    OsSetFlag35Field(2, 1);
    EXPECT_EQ(OsGetSetupFlag(35), 0x82);
    EXPECT_EQ(OsGetFlag35Field(2), -1);
}

TEST_F(SetupFlagsTest, GeometryFieldsPackIntoFlags38And39) {
    MakeFlagVariables();
    struct Case {
        int selector, value, flag38, flag39;
    } const cases[] = {
        {0, 22, 0x16, 0x00}, {0, 0x3F, 0x1F, 0x00}, {1, 3, 0x60, 0x00},
        {2, 2, 0x00, 0x02},  {3, 2, 0x00, 0x08},    {4, 1, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        OsSetSetupFlag(38, 0);
        OsSetSetupFlag(39, 0);
        OsSetFlags3839Field(c.selector, c.value);
        EXPECT_EQ(OsGetSetupFlag(38), c.flag38) << c.selector;
        EXPECT_EQ(OsGetSetupFlag(39), c.flag39) << c.selector;
        EXPECT_EQ(Stored1()[38], c.flag38);
    }
    OsSetFlags3839Field(5, 1);
    EXPECT_EQ(OsGetFlags3839Field(5), -1);
    EXPECT_EQ(OsGetFlags3839Field(-1), -1);
}

TEST_F(SetupFlagsTest, GeometryAnglesAndAxesInTheSystemsCoding) {
    MakeFlagVariables();
    OsSetSetupFlag(2, 2);              // the system's unit: grads
    const int angle[] = {2, 1, 0, 2};  // field 0 follows flag 2
    for (int field = 0; field < 4; ++field) {
        OsSetFlags3839Field(1, field);
        OsSetFlags3839Field(2, field);
        EXPECT_EQ(OsGetFlag38Mode(), angle[field]) << field;
        EXPECT_EQ(OsGetFlag39Mode(), angle[field]) << field;
    }
    const int axesIn[] = {0, 1, 2, 3, 7};
    const int field3[] = {3, 1, 2, 3, 3};
    const int axesOut[] = {0, 1, 2, 0, 0};
    for (int i = 0; i < 5; ++i) {
        OsSetFlag39Mode23(axesIn[i]);
        EXPECT_EQ(OsGetFlags3839Field(3), field3[i]) << axesIn[i];
        EXPECT_EQ(OsGetFlag39Mode23(), axesOut[i]) << axesIn[i];
    }
}

TEST_F(SetupFlagsTest, GeometryNumberFormatFallsBackToFlags0And1) {
    MakeFlagVariables();
    OsSetSetupFlag(0, 2);
    OsSetSetupFlag(1, 6);
    struct Case {
        int code, mode, detail;
    } const cases[] = {{0, 2, 6}, {1, 0, 1},  {2, 0, 2},  {3, 1, 0},
                       {5, 1, 2}, {12, 1, 9}, {13, 2, 0}, {22, 2, 9}};
    for (const Case& c : cases) {
        OsSetFlags3839Field(0, c.code);
        int mode = -1, detail = -1;
        OsGetGeometryNumberFormat(&mode, &detail);
        EXPECT_EQ(mode, c.mode) << c.code;
        EXPECT_EQ(detail, c.detail) << c.code;
    }
    // The dialog layer's decoder takes over once installed.
    GuiSetNumberFormatDecoder([](int code, int* mode, int* detail) {
        *mode = 7;
        *detail = code;
        return 0;
    });
    int mode = 0, detail = 0;
    OsGetGeometryNumberFormat(&mode, &detail);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(detail, 22);
}

TEST_F(SetupFlagsTest, SnapshotCommitRestoresFlagsAndChangeBitmap) {
    MakeFlagVariables();
    OsDefaultSetupFlags();
    std::uint8_t pattern[16];
    for (int i = 0; i < 16; ++i) pattern[i] = static_cast<std::uint8_t>(0x11 * i);
    McsSetChangeBits(pattern);

    SetupSnapshot snap;
    OsSetSetupFlag(2, 0);                    // angle unit to degrees, stored
    OsPokeSetupFlag(4, 1);                   // decimal, cache only
    ASSERT_EQ(Store("main", "work", 8), 0);  // a work variable
    ASSERT_NE(Bits(), std::vector<std::uint8_t>(pattern, pattern + 16));

    EXPECT_EQ(snap.Commit(), 0);
    EXPECT_EQ(OsGetSetupFlag(2), 1);
    EXPECT_EQ(OsGetSetupFlag(4), 0);
    EXPECT_EQ(Stored1()[2], 1);
    EXPECT_EQ(Bits(), std::vector<std::uint8_t>(pattern, pattern + 16));
}

TEST_F(SetupFlagsTest, CopiedFlagsAndChangeGuardUndoTemporarySettings) {
    MakeFlagVariables();
    OsDefaultSetupFlags();
    McsClearChanged();
    McsChangeGuard guard;
    std::uint8_t saved[kOsSetupFlagCount];
    OsCopySetupFlags(saved);
    std::uint8_t copyB[kOsSetupFlagCount], copyC[kOsSetupFlagCount];
    OsCopySetupFlagsB(copyB);
    EXPECT_EQ(OsCopySetupFlagsC(copyC), 0);
    EXPECT_EQ(0, std::memcmp(saved, copyB, sizeof saved));
    EXPECT_EQ(0, std::memcmp(saved, copyC, sizeof saved));

    OsPokeSetupFlag(2, 2);
    ASSERT_EQ(Store("main", "tmp", 4), 0);
    McsChangeGuard after;
    EXPECT_EQ(guard.Equals(after), 0);
    OsRestoreSetupFlags(saved);
    guard.Restore();
    EXPECT_EQ(OsGetSetupFlag(2), 1);
    EXPECT_EQ(Bits(), std::vector<std::uint8_t>(16, 0));
    after.Save();
    EXPECT_EQ(guard.Equals(after), 1);

    McsMarkAllChanged();
    guard.RestoreB();
    EXPECT_EQ(OsTestChanged(201), 0);
    after.Clear();
    EXPECT_EQ(guard.Equals(after), 1);  // the saved bitmap was all zero too
}

TEST_F(SetupFlagsTest, StoreStopsWhenTheFirstVariableCannotBeWritten) {
    // An existing, locked "StupFLG1" of another shape cannot be replaced.
    ASSERT_EQ(Store("system", "StupFLG1", 8, 0, 4), 0);
    ASSERT_EQ(McsLockVar("system", "StupFLG1"), 0);
    std::uint8_t flags[kOsSetupFlagCount] = {};
    EXPECT_EQ(OsStoreSetupFlags(flags), 50);
    EXPECT_EQ(OsVarExists("@REV3", "StupFLG2"), 0);
}

TEST_F(SetupFlagsTest, ReplacingTheSystemFolderReloadsTheCache) {
    MakeFlagVariables();
    OsSetSetupFlag(2, 2);
    ASSERT_EQ(OsSaveSystemFolderImage("main", "img"), 0);
    OsSetSetupFlag(2, 0);
    ASSERT_EQ(OsRestoreSystemFolderImage("main", "img"), 0);
    EXPECT_EQ(OsGetSetupFlagCache()[2], 2);
}

TEST_F(SetupFlagsTest, ContextComesBackOrFallsBackToMain) {
    ASSERT_EQ(McsCreateFolder("work", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("work", nullptr, nullptr), 0);
    ASSERT_EQ(OsSaveContext(), 0);
    EXPECT_EQ(Record("@REV3", "SaveCtxt").type, 5);
    EXPECT_EQ(Record("@REV3", "SaveCtxt").size, 8u);
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    EXPECT_EQ(OsRestoreContext(), 0);
    char name[9] = {};
    McsGetCurrentFolder(name, nullptr, nullptr);
    EXPECT_STREQ(name, "work");
    EXPECT_EQ(OsVarExists("@REV3", "SaveCtxt"), 0);
    EXPECT_EQ(OsRestoreContext(), 0);  // nothing saved

    ASSERT_EQ(OsSaveContext(), 0);
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    ASSERT_EQ(McsCreateFolder("other", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("other", nullptr, nullptr), 0);
    ASSERT_EQ(McsDeleteFolder("work"), 0);
    EXPECT_EQ(OsRestoreContext(), 0);
    std::memset(name, 0, sizeof name);
    McsGetCurrentFolder(name, nullptr, nullptr);
    EXPECT_STREQ(name, "main");
    EXPECT_EQ(OsVarExists("@REV3", "SaveCtxt"), 0);
}

TEST_F(SetupFlagsTest, BackupRestoresTheFlagVariablesAndDropsTheCopies) {
    MakeFlagVariables();
    OsDefaultSetupFlags();
    EXPECT_EQ(OsBackupSetupFlags(false), 0);
    EXPECT_EQ(OsVarExists("@REV2", "StupCPY2"), 1);
    EXPECT_EQ(OsVarExists("@REV2", "StupCPY1"), 0);
    EXPECT_EQ(OsBackupSetupFlags(true), 0);
    EXPECT_EQ(OsVarExists("@REV2", "StupCPY1"), 1);

    OsSetSetupFlag(2, 2);
    OsSetSetupFlag(44, 9);
    EXPECT_EQ(OsRestoreAndDropSetupBackup(true), 0);
    EXPECT_EQ(OsGetSetupFlag(2), 1);
    EXPECT_EQ(OsGetSetupFlagCache()[44], 4);
    EXPECT_EQ(OsGetSetupFlag(44), 4);
    EXPECT_EQ(OsVarExists("@REV2", "StupCPY1"), 0);
    EXPECT_EQ(OsVarExists("@REV2", "StupCPY2"), 0);
    EXPECT_EQ(OsRestoreSetupBackup(false), 1);  // no copy left
    EXPECT_EQ(Check(), 0);
}

}  // namespace
}  // namespace tl
