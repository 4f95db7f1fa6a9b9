#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_state.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"
#include "os/os_busy.h"
#include "os/os_status.h"
#include "os/os_version_migration.h"
#include "os_fixture.h"

namespace tl {
namespace {

std::vector<std::uint8_t> Real(const char* text) {
    std::vector<std::uint8_t> bytes(kOsRealBytes);
    OsRealTextToBytes(text, bytes.data());
    return bytes;
}

// The 12 bytes of a "system" number, or nothing when it is missing.
std::vector<std::uint8_t> SystemNumber(const char* name) {
    std::vector<std::uint8_t> bytes(kOsRealBytes);
    if (OsReadSystemNumber(name, bytes.data()) != 0) return {};
    return bytes;
}

std::vector<std::uint8_t> CodeNumber(std::uint16_t code) {
    char name[3];
    OsCodeName(code, name);
    return SystemNumber(name);
}

class MigrationTest : public OsFixture {
protected:
    MigrationTest() {
        // The stored flag variables, as an initialised main memory has them.
        std::uint8_t flags[kOsSetupFlagCount] = {};
        EXPECT_EQ(OsStoreSetupFlags(flags), 0);
        Prepare();
    }

    void Prepare() {
        EXPECT_EQ(OsRegisterAppData(), 0);
        // Every flag the migration touches holds something it would change.
        for (int flag : {32, 33, 34, 35, 36, 37, 38, 39, 51}) OsSetSetupFlag(flag, 0x55);
        OsSetSetupFlag(kFlagAngleUnit, 1);  // radians
        McsDeleteVar("@REV3", "Runcas");
        for (std::uint16_t code = 0xE4D7; code <= 0xE4DB; ++code) {
            char name[3];
            OsCodeName(code, name);
            McsDeleteVar("system", name);
        }
    }
};

struct MigrationCase {
    const char* stored;  // null: no "_osver"
    bool oldFlags, flag51, flag34, runcas, bounds, angleUnit;
};

TEST_F(MigrationTest, EachStepRunsBelowItsVersion) {
    const MigrationCase cases[] = {
        {nullptr, true, true, true, true, true, true},
        {"2.9", true, true, true, true, true, true},
        {"3", false, true, true, true, false, true},
        {"3.0001", false, true, true, true, false, false},
        {"3.0002", false, true, true, false, false, false},
        {"3.0004", false, false, true, false, false, false},
        {"3.0005", false, false, false, false, false, false},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        Prepare();
        if (c.stored)
            ASSERT_EQ(OsStoreVersion(Real(c.stored).data()), 0);
        else
            McsDeleteVar("system", "_osver");

        EXPECT_EQ(OsCheckOsVersion(), 0);

        const int untouched = 0x55;
        EXPECT_EQ(OsGetSetupFlag(32), c.oldFlags ? 0 : untouched);
        EXPECT_EQ(OsGetSetupFlag(33), c.oldFlags ? 0 : untouched);
        EXPECT_EQ(OsGetSetupFlag(35), c.oldFlags ? 129 : untouched);
        EXPECT_EQ(OsGetSetupFlag(36), c.oldFlags ? 0 : untouched);
        EXPECT_EQ(OsGetSetupFlag(37), c.oldFlags ? 0 : untouched);
        if (c.oldFlags) {
            const int fields[5] = {5, 2, 1, 3, 0};
            for (int f = 0; f < 5; ++f) EXPECT_EQ(OsGetFlags3839Field(f), fields[f]) << f;
        } else {
            EXPECT_EQ(OsGetSetupFlag(38), untouched);
            EXPECT_EQ(OsGetSetupFlag(39), untouched);
        }
        EXPECT_EQ(OsGetSetupFlag(51), c.flag51 ? 0 : untouched);
        EXPECT_EQ(OsGetSetupFlag(34), c.flag34 ? 0 : untouched);
        EXPECT_EQ(OsVarExists("@REV3", "Runcas"), c.runcas ? 1 : 0);
        if (c.bounds) {
            EXPECT_EQ(CodeNumber(0xE4D7), Real("-3.14159265358979"));  // smin3D
            EXPECT_EQ(CodeNumber(0xE4D9), Real("-3.14159265358979"));  // tmin3D
            EXPECT_EQ(CodeNumber(0xE4D8), Real("3.14159265358979"));   // smax3D
            EXPECT_EQ(CodeNumber(0xE4DA), Real("3.14159265358979"));   // tmax3D
        } else {
            EXPECT_TRUE(CodeNumber(0xE4D7).empty());
        }
        if (c.angleUnit)
            EXPECT_EQ(CodeNumber(0xE4DB), Real("1"));
        else
            EXPECT_TRUE(CodeNumber(0xE4DB).empty());
        EXPECT_EQ(SystemNumber("_osver"), Real("3.0005"));
    }
}

TEST_F(MigrationTest, ThreeDBoundsFollowTheAngleUnit) {
    const struct {
        int unit;
        const char* lower;
        const char* upper;
    } cases[] = {{0, "-180", "180"}, {2, "-200", "200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Prepare();
        McsDeleteVar("system", "_osver");
        OsSetSetupFlag(kFlagAngleUnit, std::uint8_t(c.unit));
        OsCheckOsVersion();
        EXPECT_EQ(CodeNumber(0xE4D7), Real(c.lower));
        EXPECT_EQ(CodeNumber(0xE4DA), Real(c.upper));
        EXPECT_EQ(CodeNumber(0xE4DB), Real(c.unit == 0 ? "0" : "2"));
    }
}

TEST_F(MigrationTest, TheFlagsTheMigrationSetsReachTheStoredVariables) {
    McsDeleteVar("system", "_osver");
    OsCheckOsVersion();
    // A reload from the main memory sees what the migration wrote.
    std::memset(OsGetSetupFlagCache(), 0xAA, kOsSetupFlagCount);
    OsLoadSetupFlags();
    EXPECT_EQ(OsGetSetupFlag(35), 129);
    EXPECT_EQ(OsGetSetupFlag(34), 0);
}

using StatusTest = OsFixture;

TEST_F(StatusTest, PortModeAndCaptureFlagAnswerAsQueried) {
    EXPECT_EQ(OsComPortMode(255), 0);
    EXPECT_EQ(OsComPortMode(1), 255);
    EXPECT_EQ(OsComPortMode(255), 1);
    EXPECT_EQ(OsComPortMode(255), 1);  // asking never changes it
    EXPECT_EQ(OsComPortMode(0), 255);
    EXPECT_EQ(OsComPortMode(255), 0);

    // value given, old flag answered, flag afterwards
    const int cases[][3] = {{1, 0, 1}, {-1, 1, 1}, {5, 1, 1}, {0, 1, 0}, {5, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(OsCaptureFlag(c[0]), c[1]) << c[0];
        EXPECT_EQ(OsGlobals().status.captureFlag, c[2]) << c[0];
    }
}

TEST_F(StatusTest, PendingSaveErrorReachesTheToolkitAndClears) {
    EXPECT_TRUE(OsNoPendingSaveError());
    OsSetPendingSaveError(80);
    EXPECT_FALSE(OsNoPendingSaveError());
    EXPECT_EQ(GuiGlobals().os.pendingSaveError(), 80u);
    GuiGlobals().os.clearPendingSaveError();
    EXPECT_EQ(OsGetPendingSaveError(), 0u);
    EXPECT_TRUE(OsNoPendingSaveError());
}

TEST_F(StatusTest, PowerOffDelayLimitsTheProgramWait) {
    EXPECT_EQ(OsGetPowerOffDelay(), 720);
    const int cases[][2] = {{120, 60}, {360, 180}, {720, 360}, {7200, 3600}, {999, 360}};
    for (const auto& c : cases) {
        OsSetPowerOffDelay(c[0]);
        EXPECT_EQ(OsProgramWaitLimit(), c[1]) << c[0];
    }
    OsResetState();
    EXPECT_EQ(OsGetPowerOffDelay(), 720);
}

TEST_F(StatusTest, DebugModeIsClearedAtStart) {
    OsSetDebugMode(1);
    EXPECT_TRUE(OsIsDebugMode());
    OsInitState();
    EXPECT_FALSE(OsIsDebugMode());
}

}  // namespace
}  // namespace tl
