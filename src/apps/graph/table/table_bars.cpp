// The table windows' menus and tool-bar buttons.
#include <array>

#include "apps/graph/editor/grf_editor_pictures.h"
#include "apps/graph/grf_menus.h"
#include "apps/graph/grf_picture_set.h"
#include "apps/graph/table/function_table_window.h"
#include "apps/graph/table/summary_table_window.h"
#include "apps/graph/window/graph_window.h"
#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_menu_table.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;

// The toolkit reads a table bottom-up: the last entry before the
// terminator is shown first.
constexpr GuiMenuEntry kEditMenu[] = {
    GrfMenu::ClearAll(kGrfClearAll), {"Delete", 123, 3113, kOn, nullptr}, GrfMenu::kEnd};

constexpr GuiMenuEntry kFunctionCellMenu[] = {{"Delete", 123, 3118, kOn, nullptr},
                                              {"Add", 111, 3117, kOn, nullptr},
                                              {"Insert", 754, 3116, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionGraphMenu[] = {{"G-Plot", 793, 3110, kOn, nullptr},
                                               {"G-Connect", 792, 3109, kOn, nullptr},
                                               {"Link", 760, 3009, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionToolsMenu[] = {{"Table Input", 302, 3005, kOn, nullptr},
                                               GrfMenu::kSeparator,
                                               {"Table to List", 766, 3119, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionBar[] = {GrfMenu::kIcon.Over(kFunctionToolsMenu),
                                         {"Graph", 19, 0, kOn, kFunctionGraphMenu},
                                         {"Cell", 117, 0, kOn, kFunctionCellMenu},
                                         GrfMenu::kEdit.Over(kEditMenu),
                                         GrfMenu::kEnd};

constexpr GuiMenuEntry kSummaryGraphMenu[] = {{"G-Plot", 793, 3110, kOn, nullptr},
                                              {"Link", 760, 3011, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kSummaryBar[] = {
    {"Graph", 19, 0, kOn, kSummaryGraphMenu}, GrfMenu::kEdit.Over(kEditMenu), GrfMenu::kEnd};

}  // namespace

const GuiMenuEntry* FunctionTableWindow::MenuDescription() {
    return kFunctionBar;
}

const GuiMenuEntry* SummaryTableWindow::MenuDescription() {
    return kSummaryBar;
}

const GuiMenuEntry* TableWindow::MenuDescription() {
    return nullptr;
}

const GuiBitmap* GrfTableToolIcon(std::uint16_t command) {
    // The table's points joined by lines, and the points alone.
    static constexpr std::array<const char*, kIconHeight> kConnect = {
        ".....................", ".#...................", ".#..............##...",
        ".#.............#.#...", ".#............#..#...", ".#...........#.......",
        ".#..##......#........", ".#.#..#....#.........", ".##....#..#..........",
        ".#......##...........", ".#...................", ".#...................",
        ".###################.", ".....................", "....................."};
    static constexpr std::array<const char*, kIconHeight> kPlot = {
        ".....................", ".#...................", ".#..............##...",
        ".#..............##...", ".#...................", ".#...................",
        ".#..##..............", ".#..##......##.......", ".#..........##.......",
        ".#......##...........", ".#......##...........", ".#...................",
        ".###################.", ".....................", "....................."};
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kIconWidth, kIconHeight);
        out.AddRows(3109, kConnect);
        out.AddRows(3110, kPlot);
        return out;
    }();
    if (const GuiBitmap* own = made.Find(command)) return own;
    return command == 3097 ? GrfDrawGraphPicture() : GrfGraphToolIcon(command);
}

void TableWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    for (const std::uint16_t command : ToolCommands())
        panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1),
                                                 GrfTableToolIcon(command), command, 0x8000,
                                                 GuiType::kToolBarButton, true),
                             false);
}

}  // namespace tl
