// The variable services: resolution, local levels, marks, whole folders, the
// "system" folder image, typed access, name and application-data checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using McsServicesTest = test::McsFixture;

struct Resolved {
    int code;
    std::string folder;
    std::string name;
};

Resolved Resolve(const char* folder, const char* name, bool forStore = false) {
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder, 8);
    std::strncpy(n, name, 8);
    const int code = forStore ? OsResolveStoreFolder(f, n) : OsResolveVar(f, n);
    return {code, f, n};
}

void Push(int levels) {
    for (int i = 0; i < levels; ++i) ASSERT_EQ(OsPushLocalFolder(nullptr, nullptr, nullptr), 0);
}

TEST_F(McsServicesTest, ResolutionOrderIsLocalThenCurrentThenLibrary) {
    ASSERT_EQ(Store("library", "x", 4), 0);
    EXPECT_EQ(Resolve("", "x").folder, "library");
    ASSERT_EQ(Store("main", "x", 4), 0);
    EXPECT_EQ(Resolve("", "x").folder, "main");
    ASSERT_EQ(Store("@LOCAL2", "x", 4), 0);
    EXPECT_EQ(Resolve("", "x").folder, "main");  // depth 0: no local level is looked at
    Push(2);
    const Resolved r = Resolve("", "x");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.folder, "@LOCAL2");
    Push(1);  // level 3 does not hold it
    EXPECT_EQ(Resolve("", "x").folder, "main");

    const Resolved missing = Resolve("", "nothere");
    EXPECT_EQ(missing.code, 48);
    EXPECT_EQ(missing.folder, "library");  // the last folder tried
    EXPECT_EQ(Resolve("main", "x").code, 0);
    EXPECT_EQ(Resolve("system", "x").code, 48);
    EXPECT_EQ(Resolve("nofold", "x").code, 48);

    // The current folder is whatever was selected.
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    ASSERT_EQ(Store("u", "y", 4), 0);
    ASSERT_EQ(McsSetCurrentFolder("u", nullptr, nullptr), 0);
    EXPECT_EQ(Resolve("", "y").folder, "u");
}

TEST_F(McsServicesTest, StoringGoesToTheCurrentFolderUnlessDeclaredLocal) {
    Push(1);
    EXPECT_EQ(Resolve("", "n", true).folder, "main");
    EXPECT_EQ(Resolve("system", "n", true).folder, "system");
    int level = 0, index = 0;
    ASSERT_EQ(OsDeclareLocalVar("n", &level, &index), 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(index, 90);
    EXPECT_EQ(Resolve("", "n", true).folder, "@LOCAL1");

    // Numbers stored without a folder follow the same rule.
    char folder[9] = {}, name[9] = "n";
    const std::uint8_t one[12] = {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x03};
    ASSERT_EQ(OsStoreNumberVar(folder, name, one), 0);
    EXPECT_STREQ(folder, "@LOCAL1");
    std::uint8_t type;
    std::memset(folder, 0, 9);
    EXPECT_EQ(OsFindVarResolved(folder, name, &type, nullptr, nullptr), -1);
    EXPECT_EQ(type, 1);

    // With the local-only flag a new name may not fall back to the current folder.
    McsGetStoreBlock()->Put8(kMcsHdrLocalOnly, 1);
    EXPECT_EQ(Resolve("", "fresh", true).code, 115);
    EXPECT_EQ(Resolve("", "n", true).code, 0);
}

TEST_F(McsServicesTest, SystemVariableNamesLiveInSystem) {
    OsVarHooks hooks{};
    hooks.isSystemVarName = [](const char* name, char stored[9]) {
        std::memset(stored, 0, 9);
        if (std::strcmp(name, "xmin") == 0) {
            stored[0] = static_cast<char>(0xE4);
            stored[1] = 0x10;
            return 1;
        }
        std::strncpy(stored, name, 8);
        return 0;
    };
    OsSetVarHooks(hooks);
    ASSERT_EQ(Store("system", "\xE4\x10", 4), 0);
    ASSERT_EQ(Store("main", "xmin", 4), 0);
    const Resolved r = Resolve("", "xmin");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.folder, "system");
    EXPECT_EQ(r.name, "\xE4\x10");
    EXPECT_EQ(Resolve("", "xmin", true).folder, "system");
    McsResetState();  // the hooks go back to their defaults
    ASSERT_EQ(McsInit(), 0);
    ASSERT_EQ(Store("main", "xmin", 4), 0);
    EXPECT_EQ(Resolve("", "xmin").folder, "main");
}

TEST_F(McsServicesTest, TypedAccess) {
    char folder[9] = "main", name[9] = "r";
    const std::uint8_t pi[12] = {0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x79, 0, 0, 0x00, 0x10};
    ASSERT_EQ(OsStoreNumberVar(folder, name, pi), 0);
    std::uint8_t out[12] = {};
    ASSERT_EQ(OsReadRealVar(folder, name, out), 0);
    EXPECT_EQ(std::memcmp(out, pi, 12), 0);
    std::uint8_t z[24] = {};
    char cname[9] = "c";
    ASSERT_EQ(OsStoreComplexVar(folder, cname, z), 0);
    EXPECT_EQ(OsReadRealVar(folder, cname, out), 128);
    ASSERT_EQ(Store("main", "r16", 16, 0, 1), 0);
    char r16[9] = "r16";
    EXPECT_EQ(OsReadRealVar(folder, r16, out), 129);
    char none[9] = "none";
    EXPECT_EQ(OsReadRealVar(folder, none, out), 48);

    ASSERT_EQ(OsStoreSystemNumber("sn", pi), 0);
    std::uint8_t back[12];
    ASSERT_EQ(OsReadSystemNumber("sn", back), 0);
    EXPECT_EQ(std::memcmp(back, pi, 12), 0);
    ASSERT_EQ(OsWriteSystemNumber("sn", out), 0);
    ASSERT_EQ(McsLockVar("system", "sn"), 0);
    EXPECT_EQ(OsWriteSystemNumber("sn", pi), 50);
    EXPECT_EQ(OsIsVarLocked("system", "sn"), 1);
    EXPECT_EQ(OsIsVarLocked("main", "r"), 0);
    EXPECT_EQ(OsIsVarLocked("main", "none"), 0);
    EXPECT_EQ(OsVarExists("main", "r"), 1);
    EXPECT_EQ(OsVarExists("main", "none"), 0);

    McsAddr data = 0;
    ASSERT_EQ(Store("main", "zz", 8, 0xFF), 0);
    ASSERT_EQ(OsCreateZeroedVar("main", "zz", 9, 16, &data), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(McsPtr(data, 16), McsPtr(data, 16) + 16),
              std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(OsCreateZeroedVar("main", "zz", 9, 6, &data), 16);
}

TEST_F(McsServicesTest, WindowTypesOwnChangeBits) {
    ASSERT_EQ(Store("main", "v", 4), 0);
    EXPECT_EQ(OsTestChanged(204), 1);
    EXPECT_EQ(McsTestAndClearChanged(3), 0);
    EXPECT_EQ(McsTestAndClearChanged(2), 1);
    EXPECT_EQ(OsTestChanged(201), 1);
    EXPECT_EQ(McsTestAndClearChanged(0), 0);
    EXPECT_EQ(OsTestChanged(228), 1);
    EXPECT_EQ(McsTestAndClearChanged(27), 0);
    EXPECT_EQ(OsTestChanged(100), -1);  // bit 155
}

TEST_F(McsServicesTest, LocalLevels) {
    char name[9];
    OsMakeLocalFolderName(name, 7);
    EXPECT_STREQ(name, "@LOCAL7");
    OsMakeLocalFolderName(name, 40);
    EXPECT_STREQ(name, "@LOCAL40");
    OsMakeLocalFolderName(name, 41);
    EXPECT_STREQ(name, "");
    int level = 0;
    EXPECT_EQ(OsGetLocalFolderName(name, &level), 113);
    level = 41;
    EXPECT_EQ(OsGetLocalFolderName(name, &level), 68);
    EXPECT_EQ(OsPopLocalFolder(0), 113);
    EXPECT_EQ(OsPopLocalFolder(41), 68);
    EXPECT_EQ(OsDeclareLocalVar("x", nullptr, nullptr), 113);

    for (int i = 1; i <= 40; ++i) {
        char folder[9];
        int previous = -1, index = 0;
        ASSERT_EQ(OsPushLocalFolder(folder, &previous, &index), 0);
        EXPECT_EQ(previous, i - 1);
        EXPECT_EQ(index, 89 + i);
        EXPECT_EQ(EntryName(index), folder);
    }
    EXPECT_EQ(OsPushLocalFolder(nullptr, nullptr, nullptr), 112);
    EXPECT_EQ(OsGetLocalDepth(), 40);

    ASSERT_EQ(Store("@LOCAL3", "a", 4), 0);
    ASSERT_EQ(Store("@LOCAL40", "b", 4), 0);
    ASSERT_EQ(McsLockVar("@LOCAL40", "b"), 0);
    EXPECT_EQ(OsPopLocalFolder(3), 0);  // empties level 3, depth unchanged
    EXPECT_EQ(Entry(92).count, 0);
    EXPECT_EQ(OsGetLocalDepth(), 40);
    EXPECT_EQ(OsPopLocalFolder(0), 0);  // closes level 40, locked or not
    EXPECT_EQ(Entry(129).count, 0);
    EXPECT_EQ(OsGetLocalDepth(), 39);
    level = 0;
    ASSERT_EQ(OsGetLocalFolderName(name, &level), 0);
    EXPECT_EQ(level, 39);
    EXPECT_STREQ(name, "@LOCAL39");

    ASSERT_EQ(Store("@LOCAL1", "c", 4), 0);
    EXPECT_EQ(OsEmptyAllLocalFolders(), 0);
    EXPECT_EQ(OsGetLocalDepth(), 0);
    EXPECT_EQ(Entry(90).count, 0);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, DeclaredLocalReadsAsErrorValue31) {
    Push(2);
    int level = 0;
    ASSERT_EQ(OsDeclareLocalVar("loc", &level, nullptr), 0);
    EXPECT_EQ(level, 2);
    char folder[9] = {}, name[9] = "loc";
    std::uint8_t value[12];
    ASSERT_EQ(OsReadRealVar(folder, name, value), 0);
    EXPECT_STREQ(folder, "@LOCAL2");
    EXPECT_EQ(value[0] >> 4, 0xF);  // error kind
    EXPECT_EQ(value[10], 31);       // the code in the exponent word's low byte
    // Declaring again keeps an assigned value.
    ASSERT_EQ(Store("@LOCAL2", "loc", 12, 0x11, 1), 0);
    ASSERT_EQ(OsDeclareLocalVar("loc", nullptr, nullptr), 0);
    EXPECT_EQ(Data("@LOCAL2", "loc"), std::vector<std::uint8_t>(12, 0x11));
}

TEST_F(McsServicesTest, MarksAndPicks) {
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    for (const char* n : {"a", "b"}) {
        ASSERT_EQ(Store("u", n, 4), 0);
        ASSERT_EQ(Store("main", n, 4), 0);
    }
    ASSERT_EQ(Store("system", "s", 4), 0);
    EXPECT_EQ(OsMarkVar("u", "a"), 0);
    EXPECT_EQ(Flags("u", "a"), 0x80);
    EXPECT_EQ(OsUnmarkVar("u", "a"), 0);
    EXPECT_EQ(OsMarkVar("u", "zz"), 48);
    EXPECT_EQ(OsMarkFolder("u"), 0);
    std::uint8_t ff;
    McsGetFolderFlags("u", &ff);
    EXPECT_EQ(ff, 0x80);
    EXPECT_EQ(Flags("u", "b"), 0x80);
    OsUnmarkAllFolders();
    EXPECT_EQ(Flags("u", "b"), 0);
    OsMarkAllFolders();
    EXPECT_EQ(Flags("main", "a"), 0x80);
    EXPECT_EQ(Flags("system", "s"), 0);  // only "main" and user folders
    EXPECT_EQ(OsUnmarkFolderVars("main"), 0);
    EXPECT_EQ(Flags("main", "a"), 0);
    McsGetFolderFlags("main", &ff);
    EXPECT_EQ(ff, 0x80);

    char picked[9];
    EXPECT_EQ(OsFindPickedVar("u", picked), 48);
    EXPECT_EQ(OsSetVarBit6("u", "b"), 0);
    EXPECT_EQ(OsFindPickedVar("u", picked), 0);
    EXPECT_STREQ(picked, "b");
    EXPECT_EQ(OsClearFolderVarsBit6("u"), 0);
    EXPECT_EQ(OsFindPickedVar("u", picked), 48);
    EXPECT_EQ(OsSetFolderBit6("u"), 0);
    OsClearFoldersBit6();
    McsGetFolderFlags("u", &ff);
    EXPECT_EQ(ff & 0x40, 0);
}

TEST_F(McsServicesTest, ListingStopsAt300) {
    ASSERT_EQ(McsCreateFolder("progs", nullptr), 0);
    for (int i = 0; i < 305; ++i) {
        char name[9];
        std::snprintf(name, sizeof name, "p%03d", i);
        ASSERT_EQ(Store("progs", name, 4, 0, 71), 0);
    }
    ASSERT_EQ(Store("progs", "zzzlongx", 4, 0, 4), 0);
    ASSERT_EQ(Store("progs", "zzzlong8", 4, 0, 71), 0);
    EXPECT_EQ(OsCountVarsOfType("progs", 71), 306);
    EXPECT_EQ(OsCountVarsOfType("progs", 4), 1);
    EXPECT_EQ(OsCountVarsOfType("nofold", 71), 0);
    static char slots[300][9];
    EXPECT_EQ(OsListVarsOfType("progs", 71, slots), 300);
    EXPECT_STREQ(slots[0], "p000");
    EXPECT_STREQ(slots[299], "p299");
    EXPECT_EQ(OsListVarsOfType("progs", 4, slots), 1);
    EXPECT_EQ(std::string(slots[0], 8), "zzzlongx");
}

TEST_F(McsServicesTest, EmptyingDeletesLockedAndProtectedAlike) {
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(Store("u", n, 8), 0);
    ASSERT_EQ(Store("main", "keep", 8, 0x33), 0);
    ASSERT_EQ(McsLockVar("u", "a"), 0);
    ASSERT_EQ(McsSetProtect("u", "b"), 0);
    ASSERT_EQ(McsSetInUse("u", "c"), 0);
    ASSERT_EQ(McsLockFolder("u"), 0);
    EXPECT_EQ(OsEmptyFolder("u"), 0);
    EXPECT_EQ(Entry(3).count, 0);
    std::uint8_t ff;
    McsGetFolderFlags("u", &ff);
    EXPECT_EQ(ff & 1, 0);
    EXPECT_EQ(Data("main", "keep"), std::vector<std::uint8_t>(8, 0x33));
    EXPECT_EQ(FreeBytes(), 0x80000u - 2400 - 28);
    EXPECT_EQ(Check(), 0);
    EXPECT_EQ(OsEmptyFolder("nofold"), 64);
    EXPECT_EQ(OsEmptyFolder(""), 240);
}

TEST_F(McsServicesTest, DeletingVariablesOneByOne) {
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    for (const char* n : {"a", "b", "c", "d"}) ASSERT_EQ(Store("u", n, 4), 0);
    ASSERT_EQ(McsLockVar("u", "b"), 0);
    ASSERT_EQ(McsSetProtect("u", "d"), 0);
    EXPECT_EQ(OsDeleteFolderVars("u", false), 52);  // b gave 50, d 52: the last failure wins
    EXPECT_EQ(Entry(3).count, 2);
    EXPECT_EQ(OsDeleteFolderVars("u", true), 52);  // b unlocked and gone, d stays
    EXPECT_EQ(Entry(3).count, 1);
    EXPECT_EQ(OsDeleteFolderVars("", true), 64);
    EXPECT_EQ(OsDeleteFolderVars("nofold", true), 64);
    EXPECT_EQ(OsDeleteFolderAll("u"), 0);
    EXPECT_EQ(EntryName(3), "");
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, ResettingUserFolders) {
    for (const char* f : {"u1", "u2", "u3"}) {
        ASSERT_EQ(McsCreateFolder(f, nullptr), 0);
        ASSERT_EQ(Store(f, "v", 8), 0);
    }
    ASSERT_EQ(Store("main", "m", 8), 0);
    ASSERT_EQ(Store("system", "s", 8), 0);
    ASSERT_EQ(McsLockVar("u2", "v"), 0);
    EXPECT_EQ(OsResetUserFolders(), 0);
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(EntryName(i), "");
    EXPECT_EQ(Entry(2).count, 0);
    EXPECT_EQ(Entry(134).count, 1);
    EXPECT_EQ(Check(), 0);
    // A user folder that is current cannot be deleted; the result says so.
    ASSERT_EQ(McsCreateFolder("cur", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("cur", nullptr, nullptr), 0);
    EXPECT_EQ(OsResetUserFolders(), 72);
}

TEST_F(McsServicesTest, LockingAFolderOnly) {
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    for (const char* n : {"a", "b", "c"}) ASSERT_EQ(Store("u", n, 4), 0);
    ASSERT_EQ(McsSetInUse("u", "b"), 0);
    EXPECT_EQ(OsLockFolderOnly("u"), 52);
    EXPECT_EQ(Flags("u", "a"), 1);
    EXPECT_EQ(Flags("u", "c"), 0);  // stopped at b
    ASSERT_EQ(McsClearInUse("u", "b"), 0);
    EXPECT_EQ(OsLockFolderOnly("u"), 0);
    EXPECT_EQ(Flags("u", "c"), 1);
    EXPECT_EQ(OsUnlockFolderOnly("u"), 0);
    EXPECT_EQ(Flags("u", "a") | Flags("u", "b") | Flags("u", "c"), 0);
    EXPECT_EQ(OsLockFolderOnly("nofold"), 64);
}

TEST_F(McsServicesTest, RegionSizes) {
    ASSERT_EQ(Store("library", "l", 12), 0);
    ASSERT_EQ(Store("main", "m", 8), 0);
    ASSERT_EQ(McsCreateFolder("u", nullptr), 0);
    ASSERT_EQ(Store("u", "v", 4), 0);
    ASSERT_EQ(Store("@APLWORK", "w", 100), 0);
    ASSERT_EQ(Store("@LOCAL1", "x", 40), 0);
    EXPECT_EQ(OsLibraryBytes(), 32u);
    EXPECT_EQ(OsUserDataBytes(), 28u + 24u);
}

TEST_F(McsServicesTest, SystemFolderImageRoundTrip) {
    for (const char* n : {"StupFLG1", "SysFLG", "alpha"})
        ASSERT_EQ(Store("system", n, 40, n[0], 5), 0);
    ASSERT_EQ(McsLockVar("system", "alpha"), 0);
    ASSERT_EQ(Store("main", "m", 8), 0);
    McsStore* block = McsGetStoreBlock();
    const McsFolderEntry sys = Entry(134);
    const std::uint32_t regionLength = Entry(133).region - sys.region;
    const std::vector<std::uint8_t> region(
        block->Bytes() + (sys.region - block->Base()),
        block->Bytes() + (sys.region - block->Base()) + regionLength);
    ASSERT_EQ(OsSaveSystemFolderImage("@REV1", "sysimg"), 0);
    const std::vector<std::uint8_t> image = Data("@REV1", "sysimg");
    ASSERT_EQ(image.size(), regionLength + 8);
    EXPECT_EQ(image[regionLength], 3);
    EXPECT_EQ(Record("@REV1", "sysimg").type, 83);

    // Change "system" thoroughly, then restore.
    ASSERT_EQ(McsUnlockVar("system", "alpha"), 0);
    ASSERT_EQ(McsDeleteVar("system", "alpha"), 0);
    ASSERT_EQ(Store("system", "other", 200), 0);
    ASSERT_EQ(Store("system", "StupFLG1", 4), 0);
    static int reloads;
    reloads = 0;
    OsVarHooks hooks{};
    hooks.reloadSetupFlags = [] { ++reloads; };
    OsSetVarHooks(hooks);
    ASSERT_EQ(OsRestoreSystemFolderImage("@REV1", "sysimg"), 0);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Entry(134).count, 3);
    const McsFolderEntry after = Entry(134);
    ASSERT_EQ(Entry(133).region - after.region, regionLength);
    EXPECT_EQ(
        std::vector<std::uint8_t>(block->Bytes() + (after.region - block->Base()),
                                  block->Bytes() + (after.region - block->Base()) + regionLength),
        region);
    EXPECT_EQ(Flags("system", "alpha"), 1);
    EXPECT_EQ(Data("main", "m").size(), 8u);
    EXPECT_EQ(Check(), 0);

    // An empty "system" folder round-trips too.
    ASSERT_EQ(OsEmptyFolder("system"), 0);
    ASSERT_EQ(OsSaveSystemFolderImage("@REV2", "empty"), 0);
    ASSERT_EQ(Store("system", "junk", 8), 0);
    ASSERT_EQ(OsRestoreSystemFolderImage("@REV2", "empty"), 0);
    EXPECT_EQ(Entry(134).count, 0);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, DamagedOrTooLargeImagesAreRefused) {
    ASSERT_EQ(Store("system", "s", 8, 0x5A), 0);
    ASSERT_EQ(OsSaveSystemFolderImage("main", "img"), 0);
    std::vector<std::uint8_t> image = Data("main", "img");
    const std::vector<std::uint8_t> sysBefore = Data("system", "s");

    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        int code;
    } cases[] = {
        {"count too large", image.size() - 8, 2, 193},
        {"size zero", 12, 0, 198},
        {"offset off", 8, 24, 193},
        {"count zero", image.size() - 8, 0, 194},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = image;
        bad[c.at] = c.value;
        if (c.at == 12) bad[13] = bad[14] = bad[15] = 0;
        McsDeleteVar("main", "bad");
        ASSERT_EQ(
            McsStoreVar("main", "bad", 83, static_cast<std::uint32_t>(bad.size()), bad.data()), 0);
        EXPECT_EQ(OsRestoreSystemFolderImage("main", "bad"), c.code) << c.what;
        EXPECT_EQ(Data("system", "s"), sysBefore) << c.what;
    }
    EXPECT_EQ(OsRestoreSystemFolderImage("main", "none"), 48);

    // Not enough memory for a larger image: 95, and "system" stays.
    ASSERT_EQ(Store("system", "t", 100), 0);
    ASSERT_EQ(OsSaveSystemFolderImage("main", "img2"), 0);
    ASSERT_EQ(McsDeleteVar("system", "t"), 0);
    ASSERT_EQ(Store("main", "big", FreeBytes() - 20 - 8), 0);
    EXPECT_EQ(OsRestoreSystemFolderImage("main", "img2"), 95);
    EXPECT_EQ(Data("system", "s"), sysBefore);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, VariableNameChecks) {
    struct Case {
        const char* in;
        int code;
        const char* out;
    } cases[] = {
        {"abc", 0, "abc"},    {"a_1", 0, "a_1"},    {"", 38, ""},
        {"1a", 38, "1a"},     {"a b", 38, "a b"},   {"abcdefghi", 39, "abcdefghi"},
        {"\xEC\xA1", 0, "A"}, {"\xED\xA2", 0, "b"}, {"x\xEC\xA1", 0, "x\xEC\xA1"},
    };
    for (const Case& c : cases) {
        char name[16] = {};
        std::strcpy(name, c.in);
        EXPECT_EQ(OsCheckVarName(name), c.code) << c.in;
        EXPECT_STREQ(name, c.out) << c.in;
    }
    for (const char* n : {"main", "system", "library", "Nofo"})
        EXPECT_EQ(OsIsReservedFolderName(n), 1) << n;
    for (const char* n : {"mai", "Main", "@APLWORK", "nofo"})
        EXPECT_EQ(OsIsReservedFolderName(n), 0) << n;
}

std::vector<std::uint8_t> AppHeader(std::uint8_t appLen, std::uint8_t typeLen, const char* app,
                                    const char* type) {
    std::vector<std::uint8_t> h{appLen, typeLen, 1, 0};
    std::vector<std::uint8_t> a(appLen, 0), t(typeLen, 0);
    std::copy_n(app, std::min<std::size_t>(std::strlen(app), appLen), a.begin());
    std::copy_n(type, std::min<std::size_t>(std::strlen(type), typeLen), t.begin());
    h.insert(h.end(), a.begin(), a.end());
    h.insert(h.end(), t.begin(), t.end());
    while (h.size() % 4) h.push_back(0);
    return h;
}

TEST_F(McsServicesTest, ApplicationDataHeaders) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> header;
        int valid;
    } cases[] = {
        {"plain", AppHeader(8, 12, "Geom", "Figure"), 1},
        {"second name only", AppHeader(4, 8, "", "Data"), 1},
        {"length not a multiple of 4", AppHeader(6, 8, "Geo", "Data"), 0},
        {"length too small", AppHeader(0, 8, "", "Data"), 0},
        {"length too large", AppHeader(24, 8, "Geo", "Data"), 0},
        {"name not terminated", AppHeader(4, 8, "Geom", "Data"), 0},
        {"no name letter", AppHeader(4, 8, "1", "2"), 0},
        {"both blank", AppHeader(4, 8, " ", ""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsCheckAppHeader(c.header.data(), static_cast<std::uint32_t>(c.header.size())),
                  c.valid)
            << c.what;
    std::vector<std::uint8_t> bad = AppHeader(8, 12, "Geom", "Figure");
    bad[2] = 2;
    EXPECT_EQ(OsCheckAppHeader(bad.data(), static_cast<std::uint32_t>(bad.size())), 0);
    const std::vector<std::uint8_t> good = AppHeader(8, 12, "Geom", "Figure");
    EXPECT_EQ(OsCheckAppHeader(good.data(), 20), 0);  // cut short

    ASSERT_EQ(McsStoreVar("main", "doc", 78, static_cast<std::uint32_t>(good.size()), good.data()),
              0);
    ASSERT_EQ(Store("main", "real", 12, 0, 1), 0);
    char app[20] = {}, type[20] = {};
    EXPECT_EQ(OsReadAppDataHeader("main", "doc", app, type), 0);
    EXPECT_STREQ(app, "Geom");
    EXPECT_STREQ(type, "Figure");
    EXPECT_EQ(OsReadAppDataHeader("main", "none", app, type), 1);
    EXPECT_EQ(OsReadAppDataHeader("main", "real", app, type), 51);

    std::vector<std::uint8_t> buf = good;
    EXPECT_EQ(OsReadAppHeaderFields(buf.data(), 8, "main", "doc", nullptr, 0), 0);
    buf[5] ^= 1;
    EXPECT_EQ(OsReadAppHeaderFields(buf.data(), 8, "main", "doc", nullptr, 0), 161);
    EXPECT_EQ(OsReadAppHeaderFields(buf.data(), 8, "main", "doc", nullptr, 1), 0);
    EXPECT_EQ(buf, good);
    std::vector<std::uint8_t> longer(64);
    EXPECT_EQ(OsReadAppHeaderFields(longer.data(), 64, "main", "doc", nullptr, 0), 95);
    ASSERT_EQ(McsStoreVar("main", "junk", 78, 24, std::vector<std::uint8_t>(24, 0x41).data()), 0);
    EXPECT_EQ(OsReadAppDataHeader("main", "junk", app, type), 161);
}

TEST_F(McsServicesTest, ReplacingRenamesAndCopies) {
    ASSERT_EQ(Store("main", "a", 4, 1), 0);
    ASSERT_EQ(Store("main", "b", 8, 2), 0);
    EXPECT_EQ(OsRenameVarReplacing("main", "none", "b"), 1);
    EXPECT_EQ(OsRenameVarReplacing("main", "a", "b"), 0);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(4, 1));
    EXPECT_EQ(OsVarExists("main", "a"), 0);
    // Onto itself the variable survives.
    EXPECT_EQ(OsRenameVarReplacing("main", "b", "b"), 0);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(4, 1));
    EXPECT_EQ(OsCopyVarReplacing("main", "b", "main", "b"), 0);
    EXPECT_EQ(Data("main", "b"), std::vector<std::uint8_t>(4, 1));

    ASSERT_EQ(Store("system", "p", 8, 3, 71), 0);
    ASSERT_EQ(Store("main", "q", 8, 4, 71), 0);
    EXPECT_EQ(OsCopyVarReplacing("main", "q", "system", "p"), 0);  // replaces even a program
    EXPECT_EQ(Data("system", "p"), std::vector<std::uint8_t>(8, 4));
    EXPECT_EQ(OsCopyVarReplacing("main", "none", "system", "p"), 1);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, RecordsAreRewrittenOnlyWhenTheyChange) {
    const std::uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(OsWriteRecordIfChanged("system", "rec", 78, 6, data), 0);
    EXPECT_EQ(Data("system", "rec"), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));
    McsClearChanged();
    const std::uint8_t next[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(McsLockVar("system", "rec"), 0);
    EXPECT_EQ(OsWriteRecordIfChanged("system", "rec", 78, 6, next), 0);
    EXPECT_EQ(Data("system", "rec"), (std::vector<std::uint8_t>{9, 9, 9, 9, 9, 9, 0, 0}));
    EXPECT_EQ(McsTestAndClearChanged(5), 0);
    ASSERT_EQ(McsUnlockVar("system", "rec"), 0);
    EXPECT_EQ(OsWriteRecordIfChanged("system", "rec", 78, 10, next), 0);  // size changes
    EXPECT_EQ(Data("system", "rec").size(), 12u);
    EXPECT_EQ(McsTestAndClearChanged(5), 1);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsServicesTest, ParkingSystemVariables) {
    ASSERT_EQ(Store("system", "sv", 8, 1), 0);
    ASSERT_EQ(Store("@APLWORK", "sv", 4, 2), 0);
    ASSERT_EQ(McsLockVar("@APLWORK", "sv"), 0);
    EXPECT_EQ(OsParkSystemVar("sv"), 0);
    EXPECT_EQ(OsVarExists("system", "sv"), 0);
    EXPECT_EQ(Data("@APLWORK", "sv"), std::vector<std::uint8_t>(8, 1));
    EXPECT_EQ(OsParkSystemVar("sv"), 1);
    EXPECT_EQ(OsUnparkSystemVar("sv"), 0);
    EXPECT_EQ(Data("system", "sv"), std::vector<std::uint8_t>(8, 1));
    EXPECT_EQ(OsUnparkSystemVar("sv"), 1);
}

}  // namespace
}  // namespace tl
