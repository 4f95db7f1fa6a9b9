#include "handheld/handheld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mb_string.h"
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

TEST_F(HandheldTest, LibrariesAreInSubsystemOrder) {
    std::vector<std::string> folders;
    for (const HandheldLibrary& library : HandheldLibraries()) folders.push_back(library.folder);
    EXPECT_EQ(folders,
              (std::vector<std::string>{"base", "numbers", "algebra/kernel", "algebra/text", "gui",
                                        "os", "mathdisplay", "apps/main", "algebra/solve"}));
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
