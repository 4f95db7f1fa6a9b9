#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_object.h"
#include "os/os_app_view.h"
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

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kLast{nullptr, 0, 0, 0, nullptr};

// Catalog items in a submenu, with the spacings' items beside the others.
const GuiMenuEntry kCatalogItems[] = {
    {"abs", -1, 300, kOn, nullptr}, {"and", -1, 399, kOn, nullptr}, {"or", -1, 401, kOn, nullptr},
    {"not", -1, 413, kOn, nullptr}, {"|", -1, 425, kOn, nullptr},   {"sum", -1, 478, kOn, nullptr},
    kLast,
};
const GuiMenuEntry kMenus[] = {
    {"Action", -1, kGuiMenuDeferredCommand, kOn, kCatalogItems},
    {"Edit", -1, kGuiMenuDeferredCommand, kOn, nullptr},
    kLast,
};

// A window whose menus hold the catalog items, with editing objects in it.
class CatalogWindow : public OsAppView {
public:
    CatalogWindow() : OsAppView(GuiRect(0, 0, 159, 239), nullptr, nullptr, nullptr) {}
    const GuiMenuEntry* MenuDescription() override { return kMenus; }
};

class CommandTextTest : public OsFixture {
protected:
    CommandTextTest() {
        OsGlobals().commandText.typeText = [this](GuiObject& editor, const char* text) {
            typedInto = &editor;
            typed.push_back(text);
        };
    }
    // An editing object of the kind inside the catalog window.
    GuiObject* Editor(std::uint8_t kind) {
        auto* editor = new EditingObject(kind);
        window.Add(editor, false);
        return editor;
    }

    CatalogWindow window;
    GuiObject* typedInto = nullptr;
    std::vector<std::string> typed;
};

TEST_F(CommandTextTest, CatalogCommandsAreClaimedOnlyInTheirRange) {
    const int cases[][2] = {{4935, 0}, {4936, 1}, {7784, 1}, {7785, 0}};
    for (const auto& c : cases) EXPECT_EQ(OsIsXYCommand(c[0]), c[1]) << c[0];
}

TEST_F(CommandTextTest, TheWindowsMenuItemIsTypedWithItsSpacing) {
    GuiObject* editor = Editor('X');
    const struct {
        int item;
        const char* text;
    } cases[] = {{300, "abs("}, {399, " and "}, {401, " or "}, {413, "not "}, {425, "|"}, {478, "sum("}};
    for (const auto& c : cases) {
        typed.clear();
        OsFormatCommandText(editor, CommandOf(c.item));
        ASSERT_EQ(typed.size(), 1u) << c.item;
        EXPECT_EQ(typed[0], c.text) << c.item;
        EXPECT_EQ(typedInto, editor);
    }
}

TEST_F(CommandTextTest, OnlyEditingObjectsOfKindXOrYInAWindowWithTheItemTakeIt) {
    GuiObject* y = Editor('Y');
    GuiObject* other = Editor('Z');
    EditingObject outside('X');
    OsFormatCommandText(y, CommandOf(300));
    OsFormatCommandText(other, CommandOf(300));
    OsFormatCommandText(nullptr, CommandOf(300));
    OsFormatCommandText(&outside, CommandOf(300));  // in no window
    OsFormatCommandText(y, CommandOf(302));         // no menu holds it
    EXPECT_EQ(typed, std::vector<std::string>{"abs("});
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
