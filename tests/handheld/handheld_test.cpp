#include "handheld/handheld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/mb_string.h"
#include "desktop/desktop.h"
#include "support/bcd_build.h"
#include "support/hook_tables.h"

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
