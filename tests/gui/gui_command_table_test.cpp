// The one row shape of the windows' command tables: a row's menu entry keeps
// the window's own flag bits out, and the dispatch runs a row's member
// function and leaves a command without one to the window's own code.
#include "gui/gui_command_table.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/gui_text_ids.h"

namespace tl {
namespace {

struct Recorder {
    std::string ran;
    void Save() { ran += "save;"; }
};

constexpr std::uint16_t kOwnFlag = 0x0002;
constexpr std::uint16_t kSave = 2001;
constexpr std::uint16_t kExport = 2002;
constexpr std::uint16_t kHidden = 2003;
constexpr std::uint16_t kMissing = 2004;

using Row = GuiCommandRow<void (Recorder::*)()>;
constexpr Row kRows[] = {
    {kSave, "Save", GuiText::kSave, GuiMenuFlag::kEnabled | GuiCommandFlag::kOffWhileEditing, 7,
     &Recorder::Save},
    {kExport, "Export", -1, GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck | kOwnFlag, 0, nullptr},
    {kHidden, nullptr, -1, 0, 0, nullptr},
};

TEST(GuiCommandTable, MenuEntriesCarryTheRowsMenuFlagsWithoutTheWindowsOwnBits) {
    constexpr GuiMenuEntry save = GuiCommandMenuEntry(kRows, kSave);
    EXPECT_EQ(save.flags, GuiMenuFlag::kEnabled);
    EXPECT_EQ(save.messageId, GuiText::kSave);
    EXPECT_EQ(save.command, kSave);
    EXPECT_STREQ(save.text, "Save");
    constexpr GuiMenuEntry exportEntry = GuiCommandMenuEntry(kRows, kExport);
    EXPECT_EQ(exportEntry.flags, GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck);
    // An item made with the caller's flags takes those, whatever the row's.
    constexpr GuiMenuEntry greyed = GuiCommandItem(kRows, kSave, 0);
    EXPECT_EQ(greyed.flags, 0);
    EXPECT_EQ(GuiFindCommand(kRows, kHidden), &kRows[2]);
    EXPECT_EQ(GuiFindCommand(kRows, kMissing), nullptr);
}

TEST(GuiCommandTable, DispatchRunsTheRowsFunctionAndLeavesTheRestToTheWindow) {
    Recorder window;
    EXPECT_TRUE(GuiRunCommand(kRows, window, kSave));
    EXPECT_FALSE(GuiRunCommand(kRows, window, kExport)) << "a row without a function";
    EXPECT_FALSE(GuiRunCommand(kRows, window, kMissing)) << "a command without a row";
    EXPECT_EQ(window.ran, "save;");
}

}  // namespace
}  // namespace tl
