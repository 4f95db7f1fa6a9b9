// The graph window's menus, tool bar and the enabling of its menu items.
#include <array>
#include <map>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_picture_set.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/gui_bitmap.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;
constexpr int kFlagInequalityOr = 33;

// One entry in display order; fullOnly entries are left out without the
// algebra's symbolic mode.
struct Row {
    const char* text;
    std::int32_t id;
    std::uint16_t command;
    std::uint16_t flags;
    int submenu;  // index into the built submenus, -1 none
    bool fullOnly;
};

// A shared entry without a submenu, kept in every mode.
constexpr Row Shared(const GuiMenuEntry& e) {
    return {e.text, e.messageId, e.command, e.flags, -1, false};
}
// A shared bar title over one of the built submenus.
constexpr Row Title(const GrfMenu::BarTitle& title, int submenu) {
    return {title.text, title.messageId, 0, kOn, submenu, false};
}
constexpr Row kSeparator = Shared(GrfMenu::kSeparator);
constexpr Row kStorePicture{"Store Picture", 673, 3087, kOn, -1, false};
constexpr Row kRecallPicture{"Recall Picture", 669, 3088, kOn, -1, false};
constexpr Row kReDraw{"ReDraw", 670, 3014, kOn, -1, false};
constexpr Row kTrace{"Trace", 674, 3008, kOn, -1, false};

#define TL_DOT "\xEE\x92"
constexpr Row kEditRows[] = {
    Shared(kGuiMenuCut),       Shared(kGuiMenuCopy), Shared(kGuiMenuPaste), Shared(kGuiMenuSelectAll),
    kSeparator,                Shared(GrfMenu::ClearAll(kGrfClearAll)),
};
constexpr Row kZoomRows[] = {
    {"Box", 115, 3035, kOn, -1, false},
    {"Factor", 675, 3036, kOn, -1, false},
    {"Zoom In", 683, 3037, kOn, -1, false},
    {"Zoom Out", 684, 3038, kOn, -1, false},
    {"Auto", 114, 3039, kOn, -1, false},
    {"Original", 678, 3040, kOn, -1, false},
    {"Square", 681, 3041, kOn, -1, true},
    {"Round", 680, 3042, kOn, -1, true},
    {"Integer", 677, 3043, kOn, -1, true},
    {"Previous", 679, 3044, kOn, -1, false},
    {"Quick Initialize", 685, 3045, kOn, -1, true},
    {"Quick Trig", 686, 3046, kOn, -1, true},
    {"Quick log(x)", 687, 3047, kOn, -1, true},
    {"Quick e^x", 688, 3048, kOn, -1, true},
    {"Quick x^2", 689, 3049, kOn, -1, true},
    {"Quick -x^2", 690, 3050, kOn, -1, true},
    {"Quick Standard", 691, 3051, kOn, -1, true},
};
constexpr Row kSketchRows[] = {
    {"Cls", 694, 3013, kOn, -1, false},      {"Plot", 700, 3015, kOn, -1, false},
    {"Line", 698, 3019, kOn, -1, false},     {"Text", 150, 3021, kOn, -1, false},
    {"Tangent", 702, 3022, kOn, -1, false},  {"Normal", 699, 3023, kOn, -1, false},
    {"Inverse", 697, 3024, kOn, -1, false},  {"Circle", 704, 3025, kOn, -1, false},
    {"Vertical", 703, 3027, kOn, -1, false}, {"Horizontal", 695, 3028, kOn, -1, false},
};
constexpr Row kGSolveRows[] = {
    {"Root", 711, 3060, kOn, -1, false},
    {"Max", 708, 3061, kOn, -1, false},
    {"Min", 710, 3062, kOn, -1, false},
    {"fMax", 1320, 3205, kOn, -1, false},
    {"fMin", 1318, 3206, kOn, -1, false},
    {"y-Intercept", 714, 3063, kOn, -1, false},
    {"Intersect", 707, 3064, kOn, -1, false},
    {"y-Cal", 713, 3066, kOn, -1, false},
    {"x-Cal", 712, 3067, kOn, -1, false},
    {"\xEE\x53" "dx", 667, 3069, kOn, -1, true},
    {"Inflection", 696, 3072, kOn, -1, true},
    {"Distance", 705, 3073, kOn, -1, false},
    {"\xEE\x04\xEE\x53" "f(x)\xED\xF2" "dx", 668, 3074, kOn, -1, true},
};
constexpr Row kBuiltInRows[] = {
    {"y=a" TL_DOT "x+b", -1, 3143, kOn, -1, false},
    {"y=a" TL_DOT "x^2+b" TL_DOT "x+c", -1, 3144, kOn, -1, false},
    {"y=a" TL_DOT "x^3+b" TL_DOT "x^2+c" TL_DOT "x+d", -1, 3145, kOn, -1, false},
    {"y=a" TL_DOT "sin(b" TL_DOT "x+c)+d", -1, 3146, kOn, -1, true},
    {"y=a" TL_DOT "cos(b" TL_DOT "x+c)+d", -1, 3147, kOn, -1, true},
    {"y=a" TL_DOT "tan(b" TL_DOT "x+c)+d", -1, 3148, kOn, -1, true},
    {"y=a" TL_DOT "log(b" TL_DOT "x+c)+d", -1, 3149, kOn, -1, false},
    {"y=a" TL_DOT "ln(b" TL_DOT "x+c)+d", -1, 3150, kOn, -1, false},
    {"y=a" TL_DOT "\xEE\x02" "^(b" TL_DOT "x+c)+d", -1, 3151, kOn, -1, false},
    {"y=a^(b" TL_DOT "x+c)+d", -1, 3152, kOn, -1, false},
    {"y=a/(b" TL_DOT "x+c)+d", -1, 3153, kOn, -1, false},
};
#undef TL_DOT
constexpr Row kInequalityRows[] = {
    {" and ", 1542, 3190, kRadio, -1, false},
    {" or ", 1541, 3191, kRadio, -1, false},
};
// Submenu indices of the built tables.
enum Sub {
    kEdit,
    kZoom,
    kSketch,
    kGSolve,
    kBuiltIn,
    kInequality,
    kAnalysis,
    kTools,
    kSeqSketch,
    kSeqAnalysis,
    kSeqTools,
    kStatAnalysis,
    kStatCalc,
    kStatTools,
    kSubCount
};
constexpr Row kAnalysisRows[] = {
    kTrace,
    {"Sketch", 701, 0, kOn, kSketch, false},
    {"G-Solve", 706, 0, kOn, kGSolve, false},
    {"Modify", 751, 3007, kOn, -1, false},
};
constexpr Row kToolsRows[] = {
    kStorePicture,
    kRecallPicture,
    kSeparator,
    {"Dynamic Graph", 749, 3089, kOn, -1, false},
    {"Draw Shade", 1534, 3197, kOn, -1, false},
    {"Built-In", 756, 0, kOn, kBuiltIn, false},
    {"Inequality Plot", 1543, 0, kOn, kInequality, false},
    kSeparator,
    kReDraw,
};
// A plot window's bar: Edit, Zoom, its Analysis menu and its icon menu.
constexpr std::array<Row, 4> PlotBarRows(int analysis, int tools) {
    return {{Title(GrfMenu::kEdit, kEdit), Title(GrfMenu::kZoom, kZoom),
             Title(GrfMenu::kAnalysis, analysis), Title(GrfMenu::kIcon, tools)}};
}
constexpr auto kBarRows = PlotBarRows(kAnalysis, kTools);

// The sequence graph window's.
constexpr Row kSeqSketchRows[] = {
    {"Cls", 694, 3013, kOn, -1, false},      {"Plot", 700, 3015, kOn, -1, false},
    {"Line", 698, 3019, kOn, -1, false},     {"Text", 150, 3021, kOn, -1, false},
    {"Circle", 704, 3025, kOn, -1, false},   {"Vertical", 703, 3027, kOn, -1, false},
    {"Horizontal", 695, 3028, kOn, -1, false},
};
constexpr Row kSeqAnalysisRows[] = {
    kTrace,
    {"Sketch", 701, 0, kOn, kSeqSketch, false},
};
constexpr Row kSeqToolsRows[] = {
    kStorePicture,
    kRecallPicture,
    kSeparator,
    kReDraw,
};
constexpr auto kSeqBarRows = PlotBarRows(kSeqAnalysis, kSeqTools);
// The statistics graph window's.
constexpr Row kStatAnalysisRows[] = {
    kTrace,
    {"Sketch", 701, 0, kOn, kSketch, false},
    {"Modify", 751, 3007, kOn, -1, false},
};
constexpr Row kStatCalcRows[] = {
    {"One-Variable", 543, 1313, kOn, -1, false},
    {"Two-Variable", 544, 1312, kOn, -1, false},
    kSeparator,
    {"Linear Reg", 545, 1311, kOn, -1, false},
    {"MedMed Line", 546, 1310, kOn, -1, false},
    {"Quadratic Reg", 547, 1309, kOn, -1, false},
    {"Cubic Reg", 548, 1308, kOn, -1, false},
    {"Quartic Reg", 549, 1307, kOn, -1, false},
    {"Logarithmic Reg", 550, 1306, kOn, -1, false},
    {"Exponential Reg", 551, 1305, kOn, -1, false},
    {"abExponential Reg", 552, 1304, kOn, -1, false},
    {"Power Reg", 553, 1303, kOn, -1, false},
    {"Sinusoidal Reg", 554, 1302, kOn, -1, false},
    {"Logistic Reg", 555, 1301, kOn, -1, false},
    kSeparator,
    {"DispStat", 569, 1300, kOn, -1, false},
};
constexpr Row kStatToolsRows[] = {
    kStorePicture,
    kRecallPicture,
    kSeparator,
    {"Graph Function", 270, 1401, GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck, -1, false},
    kSeparator,
    kReDraw,
    kSeparator,
    Shared(GrfMenu::ClearAll(kGrfClearAll)),
};
constexpr Row kStatBarRows[] = {
    Title(GrfMenu::kZoom, kZoom),
    Title(GrfMenu::kAnalysis, kStatAnalysis),
    {"Calc", 116, 0, kOn, kStatCalc, false},
    Title(GrfMenu::kIcon, kStatTools),
};

struct MenuSet {
    std::array<std::vector<GuiMenuEntry>, kSubCount> subs;
    std::vector<GuiMenuEntry> bar;
};

// The toolkit reads the tables bottom-up: the last entry before the
// terminator is the first shown.
void Fill(std::vector<GuiMenuEntry>& out, std::span<const Row> rows, const MenuSet& set,
          bool reduced) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (reduced && it->fullOnly) continue;
        const GuiMenuEntry* sub = it->submenu >= 0 ? set.subs[std::size_t(it->submenu)].data() : nullptr;
        out.push_back(GuiMenuEntry{it->text, it->id, it->command, it->flags, sub});
    }
    out.push_back(GuiMenuEntry{nullptr, 0, 0, 0, nullptr});
}

MenuSet BuildMenus(bool reduced, std::span<const Row> barRows) {
    MenuSet set;
    Fill(set.subs[kSeqSketch], kSeqSketchRows, set, reduced);
    Fill(set.subs[kSeqAnalysis], kSeqAnalysisRows, set, reduced);
    Fill(set.subs[kSeqTools], kSeqToolsRows, set, reduced);
    Fill(set.subs[kStatCalc], kStatCalcRows, set, reduced);
    Fill(set.subs[kStatTools], kStatToolsRows, set, reduced);
    Fill(set.subs[kEdit], kEditRows, set, reduced);
    Fill(set.subs[kZoom], kZoomRows, set, reduced);
    Fill(set.subs[kSketch], kSketchRows, set, reduced);
    Fill(set.subs[kGSolve], kGSolveRows, set, reduced);
    Fill(set.subs[kBuiltIn], kBuiltInRows, set, reduced);
    Fill(set.subs[kInequality], kInequalityRows, set, reduced);
    Fill(set.subs[kAnalysis], kAnalysisRows, set, reduced);
    Fill(set.subs[kTools], kToolsRows, set, reduced);
    Fill(set.subs[kStatAnalysis], kStatAnalysisRows, set, reduced);
    Fill(set.bar, barRows, set, reduced);
    return set;
}

// ---- tool bar ----

constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;

constexpr std::uint16_t kToolCommands[] = {208, 3102, OsSettingsCommand::kViewWindow, 3005, 3035, 3012,
                                           3039, 3008, 3060, 3061, 3062, 3103};

struct Icon {
    std::uint16_t command;
    std::array<std::string_view, kIconHeight> rows;  // '#' ink
};

// Drawn for the 1-bit screen at tool-bar size.
constexpr Icon kIcons[] = {
    {208, {".....................", ".#...#...............", ".#...#...............",
           "..#.#....#####.......", "...#.................", "...#.....#####.......",
           "...#.................", ".....................", ".#######.............",
           ".#.....#.............", ".#.....#.............", ".#######.............",
           ".....................", ".....................", "....................."}},  // Y= editor
    {3102, {".....................", ".###################.", ".#.....#.....#.....#.",
            ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
            ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
            ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
            ".###################.", ".....................", "....................."}},  // table
    {OsSettingsCommand::kViewWindow, {".....................", ".###################.", ".#.................#.",
            ".#........#........#.", ".#........#........#.", ".#........#........#.",
            ".#........#........#.", ".###################.", ".#........#........#.",
            ".#........#........#.", ".#........#........#.", ".#.................#.",
            ".###################.", ".....................", "....................."}},  // view window
    {3005, {".....................", ".#############.......", ".#.....#.....#.......",
            ".#############.......", ".#.....#.....#.......", ".#.....#.....#...#...",
            ".#############...##..", ".#.....#.....######..", ".#.....#.....######..",
            ".#############...##..", ".................#...", ".....................",
            ".....................", ".....................", "....................."}},  // table input
    {3035, {".....................", ".##.##.##.##.##......", ".#............#......",
            ".....................", ".#.......###..#......", ".#......#...#........",
            "........#...#.#......", ".#......#...#.#......", ".#.......####........",
            ".##.##.##.##.##......", "............##.......", ".............##......",
            "..............##.....", "...............#.....", "....................."}},  // zoom box
    {3012, {".....................", "..........#..........", ".........###.........",
            "........#####........", "..........#..........", "....#.....#.....#....",
            "...##.....#.....##...", "..#################..", "...##.....#.....##...",
            "....#.....#.....#....", "..........#..........", "........#####........",
            ".........###.........", "..........#..........", "....................."}},  // pan
    {3039, {".....................", ".........###.........", "........#...#........",
            ".......#.....#.......", ".......#.....#.......", ".......#######.......",
            ".......#.....#.......", ".......#.....#.......", ".......#.....#.......",
            ".....................", "..#################..", "..#...............#..",
            "..#################..", ".....................", "....................."}},  // auto view
    {3008, {".....................", "..#..............#...", "..#.............#....",
            "...#...........#.....", "...#....#......#.....", "....#...#.....#......",
            ".....#.###...#.......", "......###...#........", "........#.##.........",
            "........##...........", ".....................", "#####################",
            ".....................", ".....................", "....................."}},  // trace
    {3060, {".....................", "..#..............#...", "..#..............#...",
            "...#............#....", "...#............#....", "....#..........#.....",
            ".....#........#......", "###.###.####.###.####", ".....####..####......",
            ".....####...##.......", ".......#####.........", ".....................",
            ".....................", ".....................", "....................."}},  // root
    {3061, {".....................", ".........###.........", "........#####........",
            "......#########......", ".....#...###...#.....", "....#...........#....",
            "...#.............#...", "..#...............#..", "..#...............#..",
            ".#.................#.", ".#.................#.", ".....................",
            "#####################", ".....................", "....................."}},  // max
    {3062, {".....................", "#####################", ".....................",
            ".#.................#.", ".#.................#.", "..#...............#..",
            "..#...............#..", "...#.............#...", "....#...........#....",
            ".....#...###...#.....", "......#########......", "........#####........",
            ".........###.........", ".....................", "....................."}},  // min
    {3103, {".....................", ".###################.", ".#..####.....#.....#.",
            ".#..#........#.....#.", ".#...#.......#.....#.", ".#....#......#.....#.",
            ".#...#.......#.....#.", ".#..#........#.....#.", ".#..####.....#.....#.",
            ".###################.", ".#...........#.....#.", ".#...........#.....#.",
            ".###################.", ".....................", "....................."}},  // summary
    {212, {".....................", ".###################.", ".#.....#.....#.....#.",
           ".#.#...#.###.#.###.#.", ".#.....#.....#.....#.", ".###################.",
           ".#.....#.....#.....#.", ".#.....#.....#.....#.", ".###################.",
           ".#.....#.....#.....#.", ".#.....#.....#.....#.", ".###################.",
           ".#.....#.....#.....#.", ".###################.", "....................."}},  // lists
    {3092, {".....................", ".#...................", ".#..............#....",
            ".#.........#.........", ".#...............#...", ".#......#....#.......",
            ".#...........#.......", ".#....#..#...........", ".#..#.......#........",
            ".#.....#.............", ".#..#................", ".#...................",
            ".###################.", ".....................", "....................."}},  // stat graphs
    {3094, {".....................", ".###################.", ".#.................#.",
            ".#.#####...#.#.#.#.#.", ".#.................#.", ".#.#####...#.......#.",
            ".#...........#.....#.", ".#.#####.....#.#.#.#.", ".#.................#.",
            ".#.#####...#.#.#.#.#.", ".#.................#.", ".###################.",
            ".....................", ".....................", "....................."}},  // settings
    {203, {".....................", ".....................", "............#########",
           "...........#.........", "...........#.........", "..........#..........",
           "..........#..........", "..#.......#..........", "...#.....#...........",
           "....#....#...........", ".....#..#............", "......#.#............",
           ".......#.............", ".....................", "....................."}},  // main
};

// Commands whose button shows another command's icon.
constexpr std::pair<std::uint16_t, std::uint16_t> kIconAliases[] = {
    {210, 208}, {3204, 208}, {3006, 3005}, {216, 3102}};

// The choices of the sequence and statistics windows' choice buttons: a
// table of one to five columns, and the first or second graph set.
constexpr int kChoiceWidth = 19;
constexpr int kChoiceHeight = 13;


}  // namespace

namespace {

const MenuSet& GraphWindowMenus(bool reduced) {
    static const MenuSet full = BuildMenus(false, kBarRows);
    static const MenuSet small = BuildMenus(true, kBarRows);
    return reduced ? small : full;
}

}  // namespace

const GuiMenuEntry* GrfGraphWindowMenus(bool reduced) {
    return GraphWindowMenus(reduced).bar.data();
}

const GuiMenuEntry* GrfZoomMenu(bool reduced) {
    return GraphWindowMenus(reduced).subs[kZoom].data();
}

const GuiMenuEntry* GrfBuiltInMenu(bool reduced) {
    return GraphWindowMenus(reduced).subs[kBuiltIn].data();
}

const GuiMenuEntry* GrfSequenceGraphMenus(bool reduced) {
    static const MenuSet full = BuildMenus(false, kSeqBarRows);
    static const MenuSet small = BuildMenus(true, kSeqBarRows);
    return reduced ? small.bar.data() : full.bar.data();
}

const GuiMenuEntry* GrfStatGraphMenus(bool reduced) {
    static const MenuSet full = BuildMenus(false, kStatBarRows);
    static const MenuSet small = BuildMenus(true, kStatBarRows);
    return reduced ? small.bar.data() : full.bar.data();
}

const std::uint16_t* GrfGraphToolCommands(int& count) {
    count = int(std::size(kToolCommands));
    return kToolCommands;
}

const GuiBitmap* GrfGraphToolIcon(std::uint16_t command) {
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kIconWidth, kIconHeight);
        for (const Icon& icon : kIcons) out.AddRows(icon.command, icon.rows);
        return out;
    }();
    for (const auto& alias : kIconAliases)
        if (alias.first == command) command = alias.second;
    return made.Find(command);
}

const GuiBitmap* GrfGraphChoiceIcon(std::uint16_t command) {
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kChoiceWidth, kChoiceHeight);
        auto frame = [](int x, int y) {
            return (y == 1 || y == 11) ? (x >= 1 && x <= 17) : (x == 1 || x == 17) && y > 1 && y < 11;
        };
        for (int n = 1; n <= 5; ++n)
            out.Add(std::uint16_t(3103 + n), [&](int x, int y) {
                // n columns of a table under a heading line.
                if (frame(x, y) || (y == 4 && x > 1 && x < 17)) return true;
                return y > 1 && y < 11 && x > 1 && x < 17 && x % (16 / n + 1) == 1 && n > 1;
            });
        for (int n = 1; n <= 2; ++n)
            out.Add(std::uint16_t(3094 + n), [&](int x, int y) {
                // Scattered dots, and a line through them for the second.
                const bool dot = (x == 4 && y == 8) || (x == 8 && y == 6) || (x == 12 && y == 7) ||
                                 (x == 15 && y == 3);
                return frame(x, y) || dot || (n == 2 && y == 10 - (x * 7) / 18 && x > 2 && x < 16);
            });
        return out;
    }();
    return made.Find(command);
}

const GuiMenuEntry* GraphWindow::MenuDescription() {
    return GrfGraphWindowMenus(CasNoSymbolicMode() == 1);
}

void GraphWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        int count = 0;
        const std::uint16_t* commands = GrfGraphToolCommands(count);
        for (int i = 0; i < count; ++i)
            panel->AppendAtRight(
                new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1),
                                    GrfGraphToolIcon(commands[i]), commands[i], 0x8000,
                                    GuiType::kToolBarButton, true),
                false);
    }
    UpdateMenuStates();
}

namespace {

// Enabled when one item has a bit of include and none of exclude; needs
// counts such items.
bool ByItems(const GraphController& c, std::uint32_t include, std::uint32_t exclude,
             int needs = 1) {
    int n = 0;
    for (int i = 0; i < c.ItemCount; ++i) {
        const std::uint32_t f = c.Items[i]->Flags;
        if ((f & include) && !(f & exclude)) ++n;
    }
    return n >= needs;
}

}  // namespace

void GraphWindow::UpdateMenuStates() {
    GuiMenuBar* bar = MenuBar();
    if (!bar || !controller_) return;
    const GraphController& c = *controller_;
    auto set = [bar](int id, bool on) {
        const char* text = OsGetMessage(id);
        if (!text) return;
        if (GuiMenuItem* item = bar->FindItemByText(text)) item->SetEnabled(on);
    };
    const bool xLog = GrfGetViewXLog() != 0;
    const bool yLog = GrfGetViewYLog() != 0;
    const bool anyLog = xLog || yLog;
    constexpr std::uint32_t kAny = 0xFFFFFFFFu;

    set(114, ByItems(c, kAny, 0));
    set(681, xLog == yLog);
    for (const int id : {680, 677, 685, 686, 687, 688, 689, 690, 691}) set(id, !anyLog);

    const bool autoView = GrfGetViewWindowSetting0() != 0;
    const int sketchIds[] = {694, 700, 698, 150, 702, 699, 697, 704, 703, 695};
    const int solveIds[] = {711, 708, 710, 1320, 1318, 714, 707, 713, 712, 667, 696, 705, 668};
    if (autoView) {
        for (const int id : {674, 701, 706, 751}) set(id, false);
        for (const int id : sketchIds) set(id, false);
        for (const int id : solveIds) set(id, false);
    } else {
        set(674, ByItems(c, kAny, 0));
        set(701, true);
        for (const int id : sketchIds) set(id, true);
        set(698, !anyLog);
        set(704, !anyLog);
        set(697, ByItems(c, 0x300, 0x2880));
        set(702, ByItems(c, kAny, 0x10000));
        set(699, ByItems(c, kAny, 0x10000));
        set(706, true);
        set(705, true);
        for (const int id : {711, 708, 710, 1320, 1318, 714}) set(id, ByItems(c, 0x100, 0x800));
        set(707, ByItems(c, 0x100, 0x800, 2));
        set(713, ByItems(c, 0x500, 0x800));
        set(712, ByItems(c, 0x500, 0x801));
        set(696, ByItems(c, 0x100, 0x66800));
        set(667, ByItems(c, 0x100, 0x22880) && !anyLog);
        set(668, ByItems(c, 0x100, 0x22880) && !anyLog);
        set(751, ByItems(c, 0x100, 0x26880));
    }
    const bool orMode = OsGetSetupFlag(kFlagInequalityOr) != 0;
    bar->SelectItemQuiet(3190, !orMode);
    bar->SelectItemQuiet(3191, orMode);
    bar->InvalidateClient();
    bar->Draw();
}

}  // namespace tl
