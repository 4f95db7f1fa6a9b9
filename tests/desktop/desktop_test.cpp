#include "desktop/desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/items/xch_backend.h"
#include "handheld/handheld.h"
#include "support/hook_tables.h"

namespace tl {
namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopResetAll();
        HandheldResetAll();
    }
    void TearDown() override {
        DesktopResetAll();
        HandheldResetAll();
    }
};

// The libraries register in the building order, which is the subsystem order.
TEST_F(DesktopTest, LibrariesAreInTheBuildingOrder) {
    std::vector<std::string> order;
    std::stringstream folders(TL_BUILD_ORDER);
    for (std::string folder; std::getline(folders, folder, ',');) order.push_back(folder);
    auto at = order.begin();
    for (const DesktopLibrary& library : DesktopLibraries()) {
        const auto found = std::find(at, order.end(), library.folder);
        EXPECT_NE(found, order.end()) << library.folder << " is out of order or no folder";
        if (found != order.end()) at = found + 1;
    }
}

// Every hook a desktop library fills is set once the handheld and the desktop
// have started, the windows on Qt leave theirs to the program, and the two
// resets take every hook back to its default.
TEST_F(DesktopTest, StartUpRegistersTheLibrariesServices) {
    std::set<std::string> desktop;
    for (const DesktopLibrary& library : DesktopLibraries()) desktop.insert(library.folder);
    HandheldRegisterAll();
    DesktopRegisterAll();
    int checked = 0;
    for (const test::HookTable& table : test::HookTables())
        for (const test::HookField& field : table.fields) {
            if (!field.atDefault || !desktop.count(field.library)) continue;
            ++checked;
            EXPECT_FALSE(field.atDefault()) << field.name << " is not filled by " << field.library;
        }
    EXPECT_GT(checked, 10);
    EXPECT_NE(XchMakePcFolderBackend(), nullptr);
    DesktopResetAll();
    HandheldResetAll();
    EXPECT_EQ(test::HooksNotAtDefaults(), std::vector<std::string>{});
    EXPECT_EQ(XchMakePcFolderBackend(), nullptr);
}

}  // namespace
}  // namespace tl
