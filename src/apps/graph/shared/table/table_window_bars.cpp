// The table window's tool-bar buttons, shared by the graph family's tables.
#include <array>

#include "apps/graph/shared/editor/grf_editor_pictures.h"
#include "apps/graph/shared/grf_picture_set.h"
#include "apps/graph/shared/table/table_window.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
// A button shows the picture's top 12 rows; its edge covers the last.
constexpr int kPictureWidth = 19;
constexpr int kPictureHeight = 13;

}  // namespace

const GuiMenuEntry* TableWindow::MenuDescription() {
    return nullptr;
}

const GuiBitmap* GrfTableToolIcon(std::uint16_t command) {
    // The table's points joined by lines, and the points alone.
    static constexpr std::array<const char*, kPictureHeight> kConnect = {
        ".#.................", ".#..............##.", ".#.............#.#.", ".#............#..#.",
        ".#...........#.....", ".#..##......#......", ".#.#..#....#.......", ".##....#..#........",
        ".#......##.........", ".#.................", ".#.................", ".#################.",
        "..................."};
    static constexpr std::array<const char*, kPictureHeight> kPlot = {
        ".#.................", ".#..............##.", ".#..............##.", ".#.................",
        ".#.................", ".#..##.............", ".#..##......##.....", ".#..........##.....",
        ".#......##.........", ".#......##.........", ".#.................", ".#################.",
        "..................."};
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kPictureWidth, kPictureHeight);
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
