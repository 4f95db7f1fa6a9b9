#include "apps/graphfamily/num_solve_bars.h"

#include <array>
#include <map>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "apps/graph/shared/grf_picture_set.h"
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
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kPictureWidth, kPictureHeight);
        for (const Picture& p : kPictures) out.AddRows(p.command, p.rows);
        return out;
    }();
    return made.Find(command);
}

}  // namespace tl
