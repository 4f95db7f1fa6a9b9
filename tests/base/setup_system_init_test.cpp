// Setting up the "system" folder, the notebook workspace around it, and the
// reset of the answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/os_version.h"
#include "base/setup_state.h"
#include "base/setup_system_data.h"
#include "base/system_backup.h"
#include "support/stream_storage_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The reals 3 and 3.05 as "system" keeps them.
const Bytes kVersion3 = {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
const Bytes kVersion305 = {0x03, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
const Bytes kVersion2 = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};

// What the hooks saw.
struct Calls {
    std::vector<std::string> order;
    int systemCountAtRegister = -1;
    std::vector<std::string> answers;
};
Calls gCalls;

int CountVars(const char* folder) {
    McsAddr entry = 0;
    if (McsFindFolder(folder, &entry, nullptr)) return -1;
    return McsReadFolderEntry(entry).count;
}

class SystemInitTest : public test::StreamStorageFixture {
protected:
    void SetUp() override {
        StreamStorageFixture::SetUp();
        OsResetSetupState();
        gCalls = {};
        OsSetupState& s = OsSetupGlobals();
        s.registerAppData = [] {
            gCalls.order.push_back("register");
            gCalls.systemCountAtRegister = CountVars("system");
            return 0;
        };
        // The rebuild writes its own registry and resets what the kept
        // variables hold, as the real one does.
        s.rebuildAppData = [] {
            gCalls.order.push_back("rebuild");
            Store("system", "AppReg", 16, 0x5A, 85);
            Store("@APLWORK", "History", 8, 0x00, 78);
            Store("@REV3", "StupFLG2", 12, 0x00, 5);
            return 0;
        };
        s.setAnswerText = [](const char* text) {
            gCalls.answers.push_back(text);
            return McsStoreVar("@APLWORK", "Answer", 5, 4,
                               reinterpret_cast<const std::uint8_t*>("0\0\0\0"));
        };

        ASSERT_EQ(Store("system", "StupFLG1", 40, 0x01, 5), 0);
        ASSERT_EQ(Store("system", "alpha", 12, 0x33, 1), 0);
        ASSERT_EQ(McsLockVar("system", "alpha"), 0);
        ASSERT_EQ(OsStoreSystemNumber("_osver", kVersion3.data()), 0);
        ASSERT_EQ(Store("@REV3", "StupFLG2", 12, 0x07, 5), 0);
        ASSERT_EQ(Store("@APLWORK", "History", 24, 0x48, 78), 0);
    }
    void TearDown() override {
        OsResetSetupState();
        StreamStorageFixture::TearDown();
    }

    static Bytes SystemRegion() {
        const McsFolderEntry sys = Entry(kMcsFolderSystem);
        const McsAddr end = Entry(kMcsFolderLibrary).region;
        const std::uint8_t* p = McsPtr(sys.region, end - sys.region);
        return Bytes(p, p + (end - sys.region));
    }
    static bool Exists(const char* folder, const char* name) {
        return OsVarExists(folder, name) == 1;
    }
    static std::string CurrentFolder() {
        char name[9] = {};
        McsGetCurrentFolder(name, nullptr, nullptr);
        return name;
    }
};

TEST_F(SystemInitTest, StoredVersionIsTheRealOrTwo) {
    std::uint8_t v[kOsRealBytes];
    OsCheckStoredVersion(v);
    EXPECT_EQ(Bytes(v, v + kOsRealBytes), kVersion3);

    // Not a 12-byte real: as missing.
    ASSERT_EQ(McsDeleteVar("system", "_osver"), 0);
    ASSERT_EQ(Store("system", "_osver", 16, 0x09, 1), 0);
    OsCheckStoredVersion(v);
    EXPECT_EQ(Bytes(v, v + kOsRealBytes), kVersion2);
    ASSERT_EQ(McsDeleteVar("system", "_osver"), 0);
    OsCheckStoredVersion(v);
    EXPECT_EQ(Bytes(v, v + kOsRealBytes), kVersion2);
}

TEST_F(SystemInitTest, SameVersionRestoresSystemFromItsInitialImage) {
    const Bytes initial = SystemRegion();
    ASSERT_EQ(OsBackupSystemFolder("@REV2", "InitSys"), 0);
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    ASSERT_EQ(Store("system", "other", 64, 0x44), 0);

    EXPECT_EQ(OsInitSystemData(), 0);
    EXPECT_EQ(SystemRegion(), initial);
    EXPECT_TRUE(gCalls.order.empty());
    EXPECT_TRUE(Exists("@REV2", "InitSys"));
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemInitTest, OtherVersionRebuildsKeepingHistoryFlagsAndEndingScreen) {
    ASSERT_EQ(OsBackupSystemFolder("@REV2", "InitSys"), 0);
    ASSERT_EQ(OsWriteSystemNumber("_osver", kVersion305.data()), 0);
    ASSERT_EQ(Store("system", "eScreen", 16, 0xE1, 78), 0);
    const Bytes history = Data("@APLWORK", "History");
    const Bytes flags2 = Data("@REV3", "StupFLG2");
    const Bytes screen = Data("system", "eScreen");

    EXPECT_EQ(OsInitSystemData(), 0);
    EXPECT_EQ(gCalls.order, (std::vector<std::string>{"register", "rebuild"}));
    EXPECT_EQ(gCalls.systemCountAtRegister, 0);  // emptied first
    EXPECT_FALSE(Exists("system", "alpha"));
    EXPECT_FALSE(Exists("system", "_osver"));
    EXPECT_TRUE(Exists("system", "AppReg"));
    EXPECT_EQ(Data("system", "eScreen"), screen);
    EXPECT_FALSE(Exists("@APLWORK", "eScreen"));
    EXPECT_EQ(Data("@APLWORK", "History"), history);
    EXPECT_FALSE(Exists("@APLWORK", "SaveHist"));
    EXPECT_EQ(Data("@REV3", "StupFLG2"), flags2);
    EXPECT_FALSE(Exists("@REV2", "StupCPY2"));
    EXPECT_EQ(OsSetupGlobals().cache[40], 0x07);  // the cache came back with the flags

    // The new initial image is the rebuilt folder without the ending screen.
    ASSERT_EQ(Record("@REV2", "InitSys").type, 78);
    ASSERT_EQ(McsDeleteVar("system", "eScreen"), 0);
    const Bytes rebuilt = SystemRegion();
    ASSERT_EQ(Store("system", "other", 64, 0x44), 0);
    ASSERT_EQ(OsRestoreSystemFolder("@REV2", "InitSys"), 0);
    EXPECT_EQ(SystemRegion(), rebuilt);
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemInitTest, FirstSetUpRebuildsAndTheNextRestores) {
    EXPECT_EQ(OsInitSystemData(), 0);
    ASSERT_EQ(gCalls.order.size(), 2u);
    const Bytes rebuilt = SystemRegion();
    ASSERT_EQ(Store("system", "other", 64, 0x44), 0);

    // Neither image records a version: both read 2.
    EXPECT_EQ(OsInitSystemData(), 0);
    EXPECT_EQ(gCalls.order.size(), 2u);
    EXPECT_EQ(SystemRegion(), rebuilt);
}

// A failure while setting aside or emptying ends the routine with its code,
// and what was set aside is back where it was.
struct InitFailure {
    const char* what;
    std::function<void()> arrange;
    int code;
};

TEST_F(SystemInitTest, FailureBeforeTheRebuildEndsWithItsCodeAndPutsBackWhatWasSetAside) {
    const std::vector<InitFailure> cases = {
        {"ending screen locked", [] { ASSERT_EQ(McsLockVar("system", "eScreen"), 0); },
         kMcsErrLocked},
        {"history locked", [] { ASSERT_EQ(McsLockVar("@APLWORK", "History"), 0); }, kMcsErrLocked},
        {"flag copy locked",
         [] {
             ASSERT_EQ(Store("@REV2", "StupCPY2", 12, 0x66, 5), 0);
             ASSERT_EQ(McsLockVar("@REV2", "StupCPY2"), 0);
         },
         kMcsErrLocked},
        {"system variable protected", [] { ASSERT_EQ(McsSetProtect("system", "alpha"), 0); },
         kMcsErrProtected},
    };
    for (const InitFailure& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(Store("system", "eScreen", 16, 0xE1, 78), 0);
        c.arrange();
        const Bytes history = Data("@APLWORK", "History");

        EXPECT_EQ(OsInitSystemData(), c.code);
        EXPECT_TRUE(gCalls.order.empty());
        EXPECT_TRUE(Exists("system", "alpha"));
        EXPECT_TRUE(Exists("system", "eScreen"));
        EXPECT_FALSE(Exists("@APLWORK", "eScreen"));
        EXPECT_EQ(Data("@APLWORK", "History"), history);
        EXPECT_FALSE(Exists("@APLWORK", "SaveHist"));
        EXPECT_FALSE(Exists("@REV2", "InitSys"));
        EXPECT_EQ(Check(), 0);
    }
}

TEST_F(SystemInitTest, WorkspaceOpensAndClosesGivingSystemBackByteForByte) {
    ASSERT_EQ(Store("system", "eScreen", 16, 0xE1, 78), 0);
    ASSERT_EQ(McsCreateFolder("work1", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("work1", nullptr, nullptr), 0);
    ASSERT_EQ(Store("@REV2", "leftover", 8), 0);
    const Bytes before = SystemRegion();

    ASSERT_EQ(OsResetSystemData(), 0);
    EXPECT_EQ(CurrentFolder(), "Nofo");
    EXPECT_EQ(Record("@REV2", "PackData").type, 83);
    EXPECT_TRUE(Exists("@REV3", "SaveCtxt"));
    EXPECT_EQ(gCalls.order.size(), 2u);  // a fresh system
    EXPECT_FALSE(Exists("system", "alpha"));
    EXPECT_TRUE(Exists("system", "eScreen"));
    ASSERT_EQ(Store("Nofo", "page1", 400, 0x21), 0);
    ASSERT_EQ(McsLockVar("Nofo", "page1"), 0);

    EXPECT_EQ(OsPackSystemData(), 0);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(CurrentFolder(), "work1");
    EXPECT_EQ(CountVars("@REV2"), 0);
    EXPECT_EQ(CountVars("Nofo"), -1);
    EXPECT_FALSE(Exists("@REV3", "SaveCtxt"));
    EXPECT_FALSE(Exists("@APLWORK", "eScreen"));
    EXPECT_EQ(OsSetupGlobals().cache[0], 0x01);  // "StupFLG1" is the user's again
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemInitTest, WorkspaceDoesNotOpenWhenSystemCannotBeSaved) {
    // An image of type 83 cannot be stored over.
    ASSERT_EQ(Store("@REV2", "PackData", 8, 0, 83), 0);
    const Bytes before = SystemRegion();

    EXPECT_EQ(OsResetSystemData(), kMcsErrNotReplaceable);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_TRUE(gCalls.order.empty());
    EXPECT_FALSE(Exists("@REV3", "SaveCtxt"));
    EXPECT_EQ(CountVars("Nofo"), -1);
    EXPECT_EQ(CurrentFolder(), "main");
}

TEST_F(SystemInitTest, PackRunsEveryStepAndReturnsTheFirstFailure) {
    // No workspace open: no image and no "Nofo", but a saved context and
    // leftovers in "@REV2".
    ASSERT_EQ(McsCreateFolder("work1", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("work1", nullptr, nullptr), 0);
    ASSERT_EQ(OsSaveContext(), 0);
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    ASSERT_EQ(Store("@REV2", "InitSys", 8), 0);
    ASSERT_EQ(McsLockVar("@REV2", "InitSys"), 0);
    const Bytes before = SystemRegion();

    EXPECT_EQ(OsPackSystemData(), kMcsErrNoVar);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(CurrentFolder(), "work1");
    EXPECT_FALSE(Exists("@REV3", "SaveCtxt"));
    EXPECT_EQ(CountVars("@REV2"), 0);

    // With the image restored, the missing "Nofo" is the first failure.
    ASSERT_EQ(OsSaveSystemFolderImage("@REV2", "PackData"), 0);
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    EXPECT_EQ(OsPackSystemData(), kMcsErrNoFolder);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(CountVars("@REV2"), 0);
}

TEST_F(SystemInitTest, ImageThatDoesNotFitBesideTheWorkspaceIsKeptForTheNextPack) {
    ASSERT_EQ(Store("system", "big", 100000, 0x77), 0);
    const Bytes before = SystemRegion();
    ASSERT_EQ(OsResetSystemData(), 0);
    // Fill memory so that the image no longer fits once "system" is given up.
    ASSERT_GT(FreeBytes(), 60000u);
    ASSERT_EQ(Store("Nofo", "page1", (FreeBytes() - 60000) & ~3u, 0x21), 0);
    ASSERT_EQ(Store("@REV2", "other", 8), 0);

    EXPECT_EQ(OsPackSystemData(), kMcsErrNoMemoryMove);
    EXPECT_EQ(CountVars("Nofo"), -1);
    EXPECT_EQ(CountVars("@REV2"), 1);
    EXPECT_TRUE(Exists("@REV2", "PackData"));

    // With the workspace gone the image fits; only "Nofo" is missing now.
    EXPECT_EQ(OsPackSystemData(), kMcsErrNoFolder);
    EXPECT_EQ(SystemRegion(), before);
    EXPECT_EQ(CountVars("@REV2"), 0);
    EXPECT_EQ(Check(), 0);
}

TEST_F(SystemInitTest, ResetAnswerHidesTheChangeUnlessAsked) {
    McsClearChanged();
    EXPECT_EQ(OsResetAnswer(false), 0);
    std::uint8_t bits[16];
    McsGetChangeBits(bits);
    EXPECT_EQ(Bytes(bits, bits + 16), Bytes(16, 0));

    EXPECT_EQ(OsResetAnswer(true), 0);
    McsGetChangeBits(bits);
    EXPECT_NE(Bytes(bits, bits + 16), Bytes(16, 0));
    EXPECT_EQ(gCalls.answers, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(Data("@APLWORK", "Answer")[0], '0');
}

TEST_F(SystemInitTest, ResetAnswerReturnsTheStoresCode) {
    OsSetupGlobals().setAnswerText = [](const char*) { return static_cast<int>(kMcsErrLocked); };
    EXPECT_EQ(OsResetAnswer(false), kMcsErrLocked);
    OsResetSetupState();
    EXPECT_EQ(OsResetAnswer(true), 0);  // the default stores nothing
    EXPECT_FALSE(Exists("@APLWORK", "Answer"));
}

}  // namespace
}  // namespace tl
