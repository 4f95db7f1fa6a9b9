#include "handheld/handheld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/mb_string.h"
#include "desktop/desktop.h"
#include "support/bcd_build.h"
#include "support/hook_tables.h"
#include "support/state_listener.h"
#include "apps/diffeq/deq_state.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/graphfamily/grf_family_state.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/spreadsheet/sheet_state.h"
#include "apps/system/sys_state.h"
#include "base/mcs_store.h"

namespace tl {
namespace {

class HandheldTest : public ::testing::Test {
protected:
    void SetUp() override { HandheldResetAll(); }
    void TearDown() override { HandheldResetAll(); }
};

// The base library shows numbers through the number engine's text once the
// program has started, in MbString's own conversion and in its %g and %e.
TEST_F(HandheldTest, NumbersHaveTheirTextAfterStartUp) {
    const BcdReal x = test::Real(false, "15", 0);
    EXPECT_EQ(std::string(MbString::FromBcd(x).Text()), "");
    HandheldRegisterAll();
    EXPECT_EQ(std::string(MbString::FromBcd(x).Text()), "1.5");
    MbString s;
    s.Format("%g|%e", x, test::Real(true, "25", 2));
    EXPECT_EQ(std::string(s.Text()), "1.5|-250");
}

// The libraries register in the building order, which is the subsystem order.
TEST_F(HandheldTest, LibrariesAreInTheBuildingOrder) {
    std::vector<std::string> order;
    std::stringstream folders(TL_BUILD_ORDER);
    for (std::string folder; std::getline(folders, folder, ',');) order.push_back(folder);
    auto at = order.begin();
    for (const HandheldLibrary& library : HandheldLibraries()) {
        const auto found = std::find(at, order.end(), library.folder);
        EXPECT_NE(found, order.end()) << library.folder << " is out of order or no folder";
        if (found != order.end()) at = found + 1;
    }
}

// Every hook a library fills is set by the program's start-up, that library
// is on the handheld's list, no hook is set that no library is listed to
// fill, and the reset takes every hook back to its default.
TEST_F(HandheldTest, StartUpRegistersTheLibrariesServices) {
    std::set<std::string> landed;
    for (const HandheldLibrary& library : HandheldLibraries()) landed.insert(library.folder);
    // The desktop's libraries and its windows on Qt register after the handheld.
    std::set<std::string> desktop = {"host/qt"};
    for (const DesktopLibrary& library : DesktopLibraries()) desktop.insert(library.folder);
    HandheldRegisterAll();
    int checked = 0;
    for (const test::HookTable& table : test::HookTables())
        for (const test::HookField& field : table.fields) {
            if (!field.atDefault) continue;
            ++checked;
            if (field.library.empty()) {
                EXPECT_TRUE(field.atDefault())
                    << field.name << " is filled at start-up, but listed as filled by no library";
                continue;
            }
            if (desktop.count(field.library)) {
                EXPECT_TRUE(field.atDefault())
                    << field.name << " is filled by the handheld, but listed as the desktop's";
                continue;
            }
            // A library that fills hooks must be on the handheld's list.
            EXPECT_TRUE(landed.count(field.library))
                << field.name << ": " << field.library << " is not on the handheld's list";
            EXPECT_FALSE(field.atDefault()) << field.name << " is not filled by " << field.library;
        }
    EXPECT_GT(checked, 200);
    HandheldResetAll();
    EXPECT_EQ(test::HooksNotAtDefaults(), std::vector<std::string>{});
}

// A store left in an application's state record is seen by the state
// listener and undone by the one reset, in each application that keeps one.
TEST_F(HandheldTest, TheListenerSeesAStoreLeftInEachApplicationsRecord) {
    struct Case {
        const char* seen;
        std::function<void()> plant;
    } cases[] = {
        {"DeqGraphQueries::textEmpty",
         [] { DeqGlobals().graphQueries.textEmpty = [](const GeoFigure&, int) { return true; }; }},
        {"NfoState::fileDialog",
         [] { NfoGlobals().fileDialog = [](MbString&, MbString&, int) -> std::uint16_t { return 1003; }; }},
        {"NfoState::makers", [] { NfoRegisterObjectMaker(77, [] { return static_cast<StoredObject*>(nullptr); }); }},
        {"GrfFamilyState::lastStoreMeter", [] { GrfFamilyGlobals().lastStoreMeter = 12; }},
        {"GrfFamilyState::angles", [] { GrfFamilyGlobals().angles.phi = 15; }},
        {"SheetState::lastSearch", [] { SheetGlobals().lastSearch.text = "x"; }},
        {"GeoAnimationState::tick", [] { GeoAnimationGlobals().tick = true; }},
        // The cache holds only what the toolkit loads from "shiftK" in main
        // memory: load a text the real way, then take everything else back.
        {"SysState::shiftKeys",
         [] {
             HandheldRegisterAll();
             ASSERT_EQ(McsInit(), 0);
             ShiftKeyCacheLoad();
             ASSERT_EQ(ShiftKeySetText(0, "sin("), 0);
             ShiftKeyCacheLoad();
             const ShiftKeyCache loaded = ShiftKeyGlobalCache();
             HandheldResetAll();
             ShiftKeyGlobalCache() = loaded;
         }},
    };
    ASSERT_EQ(test::StateLeftBehind(), std::vector<std::string>{});
    for (const Case& c : cases) {
        c.plant();
        EXPECT_EQ(test::StateLeftBehind(), std::vector<std::string>{c.seen});
        HandheldResetAll();
        EXPECT_EQ(test::StateLeftBehind(), std::vector<std::string>{}) << c.seen;
    }
}

// Every member of a table listed whole has its line, so a hook added to a
// table cannot escape the start-up test and the state listener.
TEST(HookTables, ListEveryMemberOfTheirTables) {
    for (const test::HookTable& table : test::HookTables())
        EXPECT_EQ(test::UnlistedMembers(table), std::vector<std::string>{}) << table.name;
    // A table of three pointers listed without its middle one.
    test::HookTable partial{"Partial", 24, 8, {}};
    partial.fields.push_back({"Partial::a", "", nullptr, 0, 8, 8});
    partial.fields.push_back({"Partial::c", "", nullptr, 16, 8, 8});
    EXPECT_EQ(test::UnlistedMembers(partial), std::vector<std::string>{"Partial: bytes 8 to 16"});
    partial.fields.pop_back();
    EXPECT_EQ(test::UnlistedMembers(partial), std::vector<std::string>{"Partial: bytes 8 to 24"});
}

}  // namespace
}  // namespace tl
