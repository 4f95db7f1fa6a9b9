#include "apps/program/prg_tool_bar.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "os/os_app_view.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

constexpr int kWidth = 15;
constexpr int kHeight = 9;
constexpr int kRowBytes = (kWidth + 7) / 8;

struct Picture {
    std::uint16_t command;
    std::array<std::string_view, kHeight> rows;  // '#' ink, anything else paper
};

// Drawn for the screen's 1-bit pixels: each reads at tool-bar size.
constexpr Picture kPictures[] = {
    {3001, {"...........##..", "..........#..#.", ".........#..#..", "........#..#...", ".......#..#....",
            "......#..#.....", ".....####......", ".....###.......", ".....##........"}},  // edit: a pencil
    {3007, {"..#######......", "..#.....##.....", "..#.....#.#....", "..#..#..####...", "..#..#.....#...",
            "..#######..#...", "..#..#.....#...", "..#..#.....#...", "..##########..."}},  // new file
    {3008, {"...####........", "..#....#.......", "..#.....######.", "..#..........#.", "..#..#########",
            "..#.#........#.", "..##........#..", "..#........#...", "..##########..."}},  // open: a folder
    {3006, {".....#.........", ".....##........", ".....###.......", ".....####......", ".....#####.....",
            ".....####......", ".....###.......", ".....##........", ".....#........."}},  // run
    {3002, {"..###########..", "..#.........#..", "..#.#####...#..", "..#.........#..", "..#.#######.#..",
            "..#.........#..", "..#.####....#..", "..#.........#..", "..###########.."}},  // output window
    {3003, {"..###########..", "..#.........#..", "..#.#######.#..", "..#.........#..", "..#.#.#.#.#.#..",
            "..#.........#..", "..#.#.#.#.#.#..", "..#.........#..", "..###########.."}},  // Main: a keypad
    {3005, {"..####.........", "..#..#.........", "..####.........", "...#...........", "...#..####.....",
            "...####..#.....", "...#..####.....", "...#...........", "...####........"}},  // variables: a tree
    {OsSettingsCommand::kMemoryUsage, {"..####.........", "..#..#.........", "..####.........", "...#...........", "...#..####.....",
            "...####..#.....", "...#..####.....", "...#...........", "...####........"}},
    {3845, {"...#.......#...", "....#.....#....", ".....#...#.....", "......#.#......", ".......#.......",
            "......#.#......", ".....#...#.....", "....#.....#....", "...#.......#..."}},  // close
    {3009, {"..##########...", "..#.#....#.#...", "..#.#....#.#...", "..#.######.#...", "..#........#...",
            "..#.######.#...", "..#.#....#.#...", "..#.#....#.#...", "..##########..."}},  // save
    {1026, {"..#.......#....", "...#.....#.....", "....#...#......", ".....#.#.......", "......#........",
            ".....#.#.......", "..###...###....", ".#..#...#..#...", "..##.....##...."}},  // cut: scissors
    {1027, {"..#####........", "..#...#........", "..#.#####......", "..#.#...#......", "..###...#......",
            "....#...#......", "....#####......", "...............", "..............."}},  // copy
    {1028, {"....###........", "..##...##......", "..#.###.#......", "..#.....#......", "..#..#####.....",
            "..#..#...#.....", "..#..#...#.....", "..####...#.....", ".....#####....."}},  // paste
    {3015, {"...###.........", "..#...#........", ".#.....#.......", ".#.....#.......", ".#.....#.......",
            "..#...#........", "...#####.......", ".......##......", "........##....."}},  // new search
    {3016, {"...###.........", "..#...#........", ".#.....#...#...", ".#.....#...##..", ".#.....#.#####.",
            "..#...#....##..", "...#####...#...", ".......##......", "........##....."}},  // search next
};

struct Made {
    std::vector<std::uint8_t> data;
    GuiBitmap bitmap;
};

const GuiBitmap* PictureOf(std::uint16_t command) {
    static const std::map<std::uint16_t, Made> made = [] {
        std::map<std::uint16_t, Made> out;
        for (const Picture& p : kPictures) {
            Made& m = out[p.command];
            m.data.assign(kRowBytes * kHeight, 0);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth && x < static_cast<int>(p.rows[y].size()); ++x)
                    if (p.rows[y][x] == '#') m.data[y * kRowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8));
            m.bitmap.flags = GuiBitmap::kNotOwned;
            m.bitmap.width = kWidth;
            m.bitmap.height = kHeight;
        }
        for (auto& [command, m] : out) m.bitmap.data = m.data.data();
        return out;
    }();
    const auto it = made.find(command);
    return it == made.end() ? nullptr : &it->second.bitmap;
}

}  // namespace

void PrgAddToolButtons(OsAppView& view, std::initializer_list<std::uint16_t> commands) {
    OsAppToolPanel* panel = view.IconPanel();
    if (!panel) return;
    for (const std::uint16_t command : commands)
        panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), PictureOf(command), command, GuiButtonStyle::kEnabled,
                                                 GuiType::kToolBarButton, true),
                             false);
}

}  // namespace tl
