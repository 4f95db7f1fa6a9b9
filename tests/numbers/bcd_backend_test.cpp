// Choosing the back-end: the handheld routines' table, the optional library
// through an injected loader, scopes, and the exact operations' switch.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_slots.h"
#include "platform/library_loader.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Int;

// Calls seen by the counting entries of the test tables below.
struct Calls {
    int add = 0, addExact = 0, finish = 0, fills = 0;
};
Calls g_calls;

void CountingAdd(BcdWork* a, const BcdWork* b) {
    ++g_calls.add;
    BcdFallbackAdd(a, b);
}
void CountingAddExact(BcdWork* a, const BcdWork* b) {
    ++g_calls.addExact;
    BcdFallbackAdd(a, b);
}
void CountingFinish(BcdWork*) {
    ++g_calls.finish;
}

BcdOps CountingTable() {
    BcdOps t = BcdFallbackOps;
    t.add = CountingAdd;
    t.addExact = CountingAddExact;
    t.finish = CountingFinish;
    return t;
}

// What the optional library's export does: fill the table in slot order.
int FillTable(BcdOps* table) {
    ++g_calls.fills;
    *table = CountingTable();
    return 1;
}

class FakeLoader : public LibraryLoader {
public:
    bool hasLibrary = true;
    bool hasExport = true;
    int loads = 0, lookups = 0, releases = 0;
    std::string lastName, lastSymbol;

    LibraryModule Load(const char* name) override {
        ++loads;
        lastName = name;
        return hasLibrary ? &module_ : nullptr;
    }
    LibraryProc Lookup(LibraryModule module, const char* symbol) override {
        ++lookups;
        lastSymbol = symbol;
        if (module != &module_ || !hasExport) return nullptr;
        return reinterpret_cast<LibraryProc>(&FillTable);
    }
    void Release(LibraryModule module) override {
        if (module == &module_) ++releases;
    }

private:
    int module_ = 0;
};

class BcdBackendTest : public test::NumberTest {
protected:
    void SetUp() override {
        test::NumberTest::SetUp();
        g_calls = Calls{};
    }
    // A member, so it outlives the reset in TearDown that unloads its module.
    FakeLoader loader;
};

TEST_F(BcdBackendTest, FreshEngineComputesWithTheFallback) {
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
    BcdReal a = Int(1);
    BcdDiv(a, Int(3));
    EXPECT_EQ(Describe(a), "3.33333333333300E-1");
}

TEST_F(BcdBackendTest, SlotEntriesCallTheInstalledTable) {
    const BcdOps spy = CountingTable();
    BcdInstallOps(&spy);
    EXPECT_EQ(BcdGetBackend(), 0) << "installing a table does not change the number";
    BcdReal a = Int(2);
    BcdAdd(a, Int(3));
    EXPECT_EQ(a, Int(5));
    EXPECT_EQ(g_calls.add, 1);
    EXPECT_EQ(g_calls.finish, 1);

    BcdInstallOps(nullptr);
    BcdAdd(a, Int(3));
    EXPECT_EQ(a, Int(8));
    EXPECT_EQ(g_calls.add, 1);
}

TEST_F(BcdBackendTest, SetBackendInstallsAndReturnsThePreviousNumber) {
    EXPECT_EQ(BcdSetBackend(1), 0);
    EXPECT_EQ(BcdGetBackend(), 1);
    EXPECT_EQ(BcdInstalledOps(), &ShBackendTable);

    EXPECT_EQ(BcdSetBackend(7), 1);  // any other number means the fallback
    EXPECT_EQ(BcdGetBackend(), 7);
    EXPECT_EQ(BcdInstalledOps(), nullptr);

    // Selecting the current number again does nothing, even to a table
    // installed by hand.
    const BcdOps spy = CountingTable();
    BcdInstallOps(&spy);
    EXPECT_EQ(BcdSetBackend(7), 7);
    EXPECT_EQ(BcdInstalledOps(), &spy);

    EXPECT_EQ(BcdSetBackend(0), 7);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
    EXPECT_EQ(BcdInstallShBackend(), 1);
    EXPECT_EQ(BcdInstalledOps(), &ShBackendTable);
}

TEST_F(BcdBackendTest, LibraryMissingKeepsThePreviousBackend) {
    EXPECT_EQ(BcdLoadCalDll(), 0);  // the platform ships no such library
    BcdSetBackend(1);
    EXPECT_EQ(BcdSetBackend(2), 1);
    EXPECT_EQ(BcdGetBackend(), 1);
    EXPECT_EQ(BcdInstalledOps(), &ShBackendTable);

    BcdSetBackend(0);
    EXPECT_EQ(BcdSetBackend(2), 0);
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
}

TEST_F(BcdBackendTest, LibraryFillsItsTableOnce) {
    BcdSetLibraryLoader(&loader);

    EXPECT_EQ(BcdSetBackend(2), 0);
    EXPECT_EQ(BcdGetBackend(), 2);
    EXPECT_EQ(loader.lastName, "ZIZ.DLL");
    EXPECT_EQ(loader.lastSymbol, "SetTOBCDAPI");
    EXPECT_EQ(g_calls.fills, 1);
    const BcdOps* table = BcdInstalledOps();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table, &ShBackendTable);

    BcdReal a = Int(4);
    BcdAdd(a, Int(5));
    EXPECT_EQ(a, Int(9));
    EXPECT_EQ(g_calls.add, 1) << "the library's entry computed";

    // Later selections reinstall the filled table without asking the library.
    BcdSetBackend(0);
    EXPECT_EQ(BcdSetBackend(2), 0);
    EXPECT_EQ(BcdInstalledOps(), table);
    EXPECT_EQ(g_calls.fills, 1);
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.lookups, 1);

    BcdResetEngineState();  // unloads the library
    EXPECT_EQ(loader.releases, 1);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
}

TEST_F(BcdBackendTest, MissingExportIsLookedUpAgainWithoutReloading) {
    loader.hasExport = false;
    BcdSetLibraryLoader(&loader);

    EXPECT_EQ(BcdSetBackend(2), 0);
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
    EXPECT_EQ(BcdLoadCalDll(), 0);
    EXPECT_EQ(loader.loads, 1) << "the module stays loaded";
    EXPECT_EQ(loader.lookups, 2);
    EXPECT_EQ(g_calls.fills, 0);

    loader.hasExport = true;
    EXPECT_EQ(BcdLoadCalDll(), 1);
    EXPECT_EQ(g_calls.fills, 1);
    EXPECT_EQ(BcdGetBackend(), 0) << "loading alone does not record a number";
}

TEST_F(BcdBackendTest, MissingLibraryIsTriedAgainNextTime) {
    loader.hasLibrary = false;
    BcdSetLibraryLoader(&loader);
    EXPECT_EQ(BcdLoadCalDll(), 0);
    EXPECT_EQ(loader.lookups, 0);
    loader.hasLibrary = true;
    EXPECT_EQ(BcdSetBackend(2), 0);
    EXPECT_EQ(BcdGetBackend(), 2);
    EXPECT_EQ(loader.loads, 2);
}

TEST_F(BcdBackendTest, NestedScopesRestoreInOrder) {
    BcdSetBackend(7);
    {
        BcdBackendScope outer;
        EXPECT_EQ(BcdGetBackend(), 1);
        EXPECT_EQ(BcdInstalledOps(), &ShBackendTable);
        BcdSetBackend(0);  // work inside may change the choice by hand
        {
            BcdBackendScope inner;
            EXPECT_EQ(BcdGetBackend(), 1);
        }
        EXPECT_EQ(BcdGetBackend(), 0);
        {
            BcdBackendScope first;
            BcdBackendScope second;
            EXPECT_EQ(BcdGetBackend(), 1);
        }
        EXPECT_EQ(BcdGetBackend(), 0);
    }
    EXPECT_EQ(BcdGetBackend(), 7);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
}

TEST_F(BcdBackendTest, ExactAdditionRunsOnTheHandheldRoutines) {
    BcdSetLibraryLoader(&loader);
    BcdSetBackend(2);
    const BcdOps* library = BcdInstalledOps();

    BcdReal a = Int(1);
    EXPECT_EQ(BcdAddExact(a, Int(2)), 0);
    EXPECT_EQ(a, Int(3));
    EXPECT_EQ(g_calls.addExact, 0) << "slot 65 ran on back-end 1, not on the library";
    EXPECT_EQ(g_calls.finish, 1) << "finishing ran on the restored back-end";
    EXPECT_EQ(BcdGetBackend(), 2);
    EXPECT_EQ(BcdInstalledOps(), library);

    EXPECT_EQ(BcdSubExact(a, Int(5)), 0);
    EXPECT_EQ(a, Int(-2));
    EXPECT_EQ(BcdGetBackend(), 2);
}

TEST_F(BcdBackendTest, ExactOperationsFollowTheSpecialValueTables) {
    BcdReal a = test::PosInf();
    EXPECT_EQ(BcdSubExact(a, test::PosInf()), 0);
    EXPECT_EQ(Describe(a), "Undefined");
    a = Int(3);
    EXPECT_EQ(BcdAddExact(a, test::ErrorValue(16)), 16);
    EXPECT_EQ(Describe(a), "error 16");
    a = Int(1);
    BcdAddExact(a, Int(-1));
    EXPECT_EQ(a, BcdReal{});
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
}

}  // namespace
}  // namespace tl
