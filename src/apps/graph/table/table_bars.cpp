// The table windows' menus and tool-bar buttons.
#include <array>
#include <vector>

#include "apps/graph/editor/grf_editor_pictures.h"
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
constexpr std::uint16_t kSeparator = GuiMenuFlag::kSeparator | kOn;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
constexpr int kIconRowBytes = (kIconWidth + 7) / 8;

// The toolkit reads a table bottom-up: the last entry before the
// terminator is shown first.
struct Menus {
    std::vector<GuiMenuEntry> edit, cell, graph, tools, bar;
};

Menus MakeFunctionTableMenus() {
    Menus m;
    m.edit = {{"Clear All", 48, 1914, kOn, nullptr},
              {"Delete", 123, 3113, kOn, nullptr},
              {nullptr, 0, 0, 0, nullptr}};
    m.cell = {{"Delete", 123, 3118, kOn, nullptr},
              {"Add", 111, 3117, kOn, nullptr},
              {"Insert", 754, 3116, kOn, nullptr},
              {nullptr, 0, 0, 0, nullptr}};
    m.graph = {{"G-Plot", 793, 3110, kOn, nullptr},
               {"G-Connect", 792, 3109, kOn, nullptr},
               {"Link", 760, 3009, kOn, nullptr},
               {nullptr, 0, 0, 0, nullptr}};
    m.tools = {{"Table Input", 302, 3005, kOn, nullptr},
               {"", -1, 0, kSeparator, nullptr},
               {"Table to List", 766, 3119, kOn, nullptr},
               {nullptr, 0, 0, 0, nullptr}};
    m.bar = {{"\xEE\x83", 110, 0, kOn, m.tools.data()},
             {"Graph", 19, 0, kOn, m.graph.data()},
             {"Cell", 117, 0, kOn, m.cell.data()},
             {"Edit", 41, 0, kOn, m.edit.data()},
             {nullptr, 0, 0, 0, nullptr}};
    return m;
}

Menus MakeSummaryTableMenus() {
    Menus m;
    m.edit = {{"Clear All", 48, 1914, kOn, nullptr},
              {"Delete", 123, 3113, kOn, nullptr},
              {nullptr, 0, 0, 0, nullptr}};
    m.graph = {{"G-Plot", 793, 3110, kOn, nullptr},
               {"Link", 760, 3011, kOn, nullptr},
               {nullptr, 0, 0, 0, nullptr}};
    m.bar = {{"Graph", 19, 0, kOn, m.graph.data()},
             {"Edit", 41, 0, kOn, m.edit.data()},
             {nullptr, 0, 0, 0, nullptr}};
    return m;
}

struct MadeIcon {
    std::array<std::uint8_t, kIconRowBytes * kIconHeight> data{};
    GuiBitmap bitmap{};
};

MadeIcon MakeIcon(const std::array<const char*, kIconHeight>& rows) {
    MadeIcon icon;
    for (int y = 0; y < kIconHeight; ++y)
        for (int x = 0; x < kIconWidth && rows[std::size_t(y)][x]; ++x)
            if (rows[std::size_t(y)][x] == '#')
                icon.data[std::size_t(y * kIconRowBytes + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    icon.bitmap.flags = GuiBitmap::kNotOwned;
    icon.bitmap.width = kIconWidth;
    icon.bitmap.height = kIconHeight;
    return icon;
}

}  // namespace

const GuiMenuEntry* FunctionTableWindow::MenuDescription() {
    static const Menus menus = MakeFunctionTableMenus();
    return menus.bar.data();
}

const GuiMenuEntry* SummaryTableWindow::MenuDescription() {
    static const Menus menus = MakeSummaryTableMenus();
    return menus.bar.data();
}

const GuiMenuEntry* TableWindow::MenuDescription() {
    return nullptr;
}

const GuiBitmap* GrfTableToolIcon(std::uint16_t command) {
    // The table's points joined by lines, and the points alone.
    static MadeIcon connect = MakeIcon({".....................", ".#...................",
                                        ".#..............##...", ".#.............#.#...",
                                        ".#............#..#...", ".#...........#.......",
                                        ".#..##......#........", ".#.#..#....#.........",
                                        ".##....#..#..........", ".#......##...........",
                                        ".#...................", ".#...................",
                                        ".###################.", ".....................",
                                        "....................."});
    static MadeIcon plot = MakeIcon({".....................", ".#...................",
                                     ".#..............##...", ".#..............##...",
                                     ".#...................", ".#...................",
                                     ".#..##..............", ".#..##......##.......",
                                     ".#..........##.......", ".#......##...........",
                                     ".#......##...........", ".#...................",
                                     ".###################.", ".....................",
                                     "....................."});
    connect.bitmap.data = connect.data.data();
    plot.bitmap.data = plot.data.data();
    switch (command) {
        case 3109: return &connect.bitmap;
        case 3110: return &plot.bitmap;
        case 3097: return GrfDrawGraphPicture();
        default: return GrfGraphToolIcon(command);
    }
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
