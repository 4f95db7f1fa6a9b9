#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_object.h"
#include "os/os_command_text.h"
#include "os/os_shared_functions.h"
#include "os/os_state.h"
#include "os_fixture.h"

namespace tl {
namespace {

class EditingObject : public GuiObject {
public:
    explicit EditingObject(std::uint8_t kind) { type_ = kind; }
};

int CommandOf(int item) {
    return item * 16 + 136;
}

class CommandTextTest : public OsFixture {
protected:
    CommandTextTest() {
        // A catalog whose items are named by number.
        OsGlobals().commandText.catalogItemText = [this](int command) -> const char* {
            if ((command - 136) % 16 != 0) return nullptr;
            item = "text";
            return item.c_str();
        };
        OsGlobals().commandText.typeText = [this](GuiObject& editor, const char* text) {
            typedInto = &editor;
            typed.push_back(text);
        };
    }

    std::string item;
    GuiObject* typedInto = nullptr;
    std::vector<std::string> typed;
};

TEST_F(CommandTextTest, CatalogCommandsAreClaimedOnlyInTheirRange) {
    const int cases[][2] = {{4935, 0}, {4936, 1}, {7784, 1}, {7785, 0}};
    for (const auto& c : cases) EXPECT_EQ(OsIsXYCommand(c[0]), c[1]) << c[0];
}

TEST_F(CommandTextTest, ItemTextIsTypedWithItsSpacing) {
    EditingObject editor('X');
    const struct {
        int item;
        const char* text;
    } cases[] = {{399, " text "}, {400, " text "}, {401, " text "}, {413, "text "}, {424, "text "},
                 {426, "text "},  {425, "text"},   {300, "text("},  {402, "text("}, {478, "text("}};
    for (const auto& c : cases) {
        typed.clear();
        OsFormatCommandText(&editor, CommandOf(c.item));
        ASSERT_EQ(typed.size(), 1u) << c.item;
        EXPECT_EQ(typed[0], c.text) << c.item;
        EXPECT_EQ(typedInto, &editor);
    }
}

TEST_F(CommandTextTest, OnlyEditingObjectsOfKindXOrYTakeTheText) {
    EditingObject y('Y'), other('Z');
    OsFormatCommandText(&y, CommandOf(300));
    OsFormatCommandText(&other, CommandOf(300));
    OsFormatCommandText(nullptr, CommandOf(300));
    EXPECT_EQ(typed, std::vector<std::string>{"text("});
    // Without the catalog (Main not registered) nothing is typed.
    OsGlobals().commandText.catalogItemText = nullptr;
    OsFormatCommandText(&y, CommandOf(300));
    EXPECT_EQ(typed.size(), 1u);
}

using SharedFunctionsTest = OsFixture;

TEST_F(SharedFunctionsTest, FunctionVariablesAreNamedByFolder) {
    ASSERT_EQ(McsCreateFolder("algebra1", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    const std::uint8_t data[4] = {};
    constexpr std::uint8_t kFunction = 72;
    ASSERT_EQ(McsStoreVar("main", "f", kFunction, 4, data), 0);
    ASSERT_EQ(McsStoreVar("main", "notfunc", 1, 4, data), 0);
    ASSERT_EQ(McsStoreVar("algebra1", "longname", kFunction, 4, data), 0);

    std::vector<std::string> names;
    for (const OsFunctionVarEntry& e : OsListFunctionVars()) {
        EXPECT_EQ(e[18], 0);
        names.push_back(e.data());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"f", "algebra1\\longname"}));
}

TEST_F(SharedFunctionsTest, SuffixAndScreenSize) {
    char suffix[8];
    EXPECT_STREQ(OsAddInSuffix(suffix), ".RKA");
    int w = 0, h = 0;
    OsScreenSize(&w, &h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 240);
}

}  // namespace
}  // namespace tl
