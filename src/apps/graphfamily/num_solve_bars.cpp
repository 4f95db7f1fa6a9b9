#include "apps/graphfamily/num_solve_bars.h"

#include <array>
#include <map>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "base/gui_bitmap.h"
#include "base/setup_flags.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

namespace Text {
constexpr std::uint16_t kCplx = 75;
constexpr std::uint16_t kReal = 76;
}  // namespace Text

constexpr int kAngleWidth = 25;
constexpr int kComplexWidth = 26;
constexpr int kToleranceWidth = 50;
constexpr int kStandardStyle = 2;

constexpr int kPictureWidth = 19;
constexpr int kPictureHeight = 13;
constexpr int kPictureRowBytes = (kPictureWidth + 7) / 8;

struct Picture {
    std::uint16_t command;
    std::array<const char*, kPictureHeight> rows;
};

// Solve (x=?), the graph window, the 3D graph window and Main.
constexpr Picture kPictures[] = {
    {3009, {"...................", "...................", "...............###.",
            "..#...#..........#.", ".#.#.#...#####...#.", "....#.........#.#..",
            "...#.#..#####....#.", "..#...#...........#", ".................#.",
            "...............##..", "...............#...", "...................",
            "...............#..."}},
    {204, {"...................", "....#..............", "....#.........#....",
           "....#........#.....", "....#.......#......", "....#......#.......",
           "....#.#..##........", "....#..##..........", "####################",
           "....#..............", "....#..............", "....#..............",
           "..................."}},
    {207, {"...................", "......#############", ".....#...........##",
           "....#...........#.#", "...#...........#..#", "..#############...#",
           "..#...........#...#", "..#...........#...#", "..#...........#..#.",
           "..#...........#.#..", "..#...........##...", "..#############....",
           "..................."}},
    {203, {"...................", "..........#########", ".........#.........",
           ".........#.........", "........#..........", "........#..........",
           ".#......#..........", "..#....#...........", "...#...#...........",
           "....#.#............", ".....##............", "......#............",
           "..................."}},
};

struct MadePicture {
    std::vector<std::uint8_t> data;
    GuiBitmap bitmap;
};

}  // namespace

NumSolveSetupBar::NumSolveSetupBar() {
    AddField(kAngleWidth, kAngleField, "");
    AddField(kComplexWidth, kComplexField, "");
    AddField(kToleranceWidth, kToleranceField, "");
    Update(nullptr);
}

void NumSolveSetupBar::Update(const BcdReal* tolerance) {
    SetText(kAngleField, AngleText());
    SetText(kComplexField,
            GuiOsMessageText(OsGetSetupFlag(kFlagComplex) == 1 ? Text::kReal : Text::kCplx));
    if (tolerance) {
        char text[kBcdTextCapacity] = {};
        BcdToText(*tolerance, text, kStandardStyle);
        SetText(kToleranceField, text);
    }
    if (IsShown()) {
        InvalidateClient();
        GuiRepaint(this);
    }
}

const char* NumSolveSetupBar::FieldText(std::uint16_t id) const {
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
        if (c->Id() == id)
            if (auto* p = dynamic_cast<GuiPrompt*>(c)) return p->Text() ? p->Text() : "";
    return "";
}

std::uint16_t NumSolveSetupBar::Message(GuiMessage& m) {
    const bool angle = m.type == GuiSignalType(kAngleField, 8);
    const bool complex = m.type == GuiSignalType(kComplexField, 8);
    if (!angle && !complex) return OsSetupBar::Message(m);
    if (angle) {
        // Deg, Gra, Rad, Deg.
        constexpr std::uint8_t kNext[3] = {2, 0, 1};
        const int unit = OsGetSetupFlag(kFlagAngleUnit);
        if (unit >= 0 && unit < 3) OsSetSetupFlag(kFlagAngleUnit, kNext[unit]);
        CasAngleUnitChanged();
    } else {
        const int mode = OsGetSetupFlag(kFlagComplex);
        if (mode == 1 || mode == 2) OsSetSetupFlag(kFlagComplex, std::uint8_t(3 - mode));
    }
    // 1911 after the loop, the texts again (the tolerance's stays), and the
    // bar's redraw posted.
    Changed();
    return 0;
}

const GuiBitmap* NumSolveToolPicture(std::uint16_t command) {
    static std::map<std::uint16_t, MadePicture> made = [] {
        std::map<std::uint16_t, MadePicture> out;
        for (const Picture& p : kPictures) {
            MadePicture& m = out[p.command];
            m.data.assign(std::size_t(kPictureRowBytes * kPictureHeight), 0);
            for (int y = 0; y < kPictureHeight; ++y)
                for (int x = 0; x < kPictureWidth && p.rows[std::size_t(y)][x]; ++x)
                    if (p.rows[std::size_t(y)][x] == '#')
                        m.data[std::size_t(y * kPictureRowBytes + x / 8)] |=
                            std::uint8_t(0x80 >> (x % 8));
            m.bitmap.flags = GuiBitmap::kNotOwned;
            m.bitmap.width = kPictureWidth;
            m.bitmap.height = kPictureHeight;
        }
        for (auto& entry : out) entry.second.bitmap.data = entry.second.data.data();
        return out;
    }();
    const auto it = made.find(command);
    return it == made.end() ? nullptr : &it->second.bitmap;
}

}  // namespace tl
