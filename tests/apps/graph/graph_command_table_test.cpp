// The graph windows' command table against the menus and the tool bar built
// from it: one row per command, every menu command a row with the same text,
// the reduced menus without exactly the rows kept for the symbolic mode, and
// a picture for every tool-bar command.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_command_table.h"
#include "gui/gui_menu_table.h"

namespace tl {
namespace {

void Leaves(const GuiMenuEntry* list, std::vector<const GuiMenuEntry*>& out) {
    for (; list && !list->IsTerminator(); ++list) {
        if (list->submenu)
            Leaves(list->submenu, out);
        else if (list->command != 0)
            out.push_back(list);
    }
}

TEST(GraphCommandTable, EachCommandHasOneRow) {
    std::set<int> seen;
    for (const GraphCommandRow& row : GraphWindowCommands())
        EXPECT_TRUE(seen.insert(row.command).second) << "command " << row.command << " twice";
}

TEST(GraphCommandTable, MenusShowTheRowsOfTheirCommands) {
    struct Menus {
        const char* name;
        const GuiMenuEntry* (*menus)(bool reduced);
    };
    const Menus kWindows[] = {{"graph", &GrfGraphWindowMenus},
                              {"sequence", &GrfSequenceGraphMenus},
                              {"statistics", &GrfStatGraphMenus}};
    // Clear All and the edit entries are the windows' shared entries.
    const std::set<int> shared = {GuiEditCommand::kCut, GuiEditCommand::kCopy,
                                  GuiEditCommand::kPaste, GuiEditCommand::kSelectAll};
    for (const Menus& w : kWindows) {
        std::vector<const GuiMenuEntry*> full, reduced;
        Leaves(w.menus(false), full);
        Leaves(w.menus(true), reduced);
        ASSERT_FALSE(full.empty()) << w.name;
        std::set<int> reducedCommands;
        for (const GuiMenuEntry* e : reduced) reducedCommands.insert(e->command);
        for (const GuiMenuEntry* e : full) {
            if (shared.count(e->command)) continue;
            const GraphCommandRow* row = GraphWindowCommand(e->command);
            ASSERT_NE(row, nullptr) << w.name << ": command " << e->command;
            EXPECT_EQ(std::string(row->text), std::string(e->text)) << w.name;
            EXPECT_EQ(row->messageId, e->messageId) << w.name << ": " << e->text;
            const bool fullOnly = (row->flags & GrfCommandFlag::kFullOnly) != 0;
            EXPECT_EQ(reducedCommands.count(e->command) == 0, fullOnly)
                << w.name << ": " << e->text;
        }
    }
}

TEST(GraphCommandTable, ToolBarCommandsHavePictures) {
    int count = 0;
    const std::uint16_t* commands = GrfGraphToolCommands(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(GrfGraphToolIcon(commands[i]), nullptr) << "command " << commands[i];
        const GraphCommandRow* row = GraphWindowCommand(commands[i]);
        ASSERT_NE(row, nullptr) << "command " << commands[i];
        EXPECT_NE(row->tool, nullptr) << "command " << commands[i];
    }
}

}  // namespace
}  // namespace tl
