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
#include "apps/graph/shared/window/graph_window_command_table.h"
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
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr int kFlagInequalityOr = 33;

// One entry in display order: a command of the table (fullOnly rows are
// left out without the algebra's symbolic mode), or an entry the windows
// share, or a title over one of the built submenus.
struct Row {
    std::uint16_t command;  // 0: the entry below
    GuiMenuEntry entry;
    int submenu;  // index into the built submenus, -1 none
};

constexpr Row Cmd(int command) {
    return {std::uint16_t(command), {}, -1};
}
// A shared entry without a submenu, kept in every mode.
constexpr Row Shared(const GuiMenuEntry& e) {
    return {0, e, -1};
}
// A title over one of the built submenus.
constexpr Row Title(const GrfMenu::BarTitle& title, int submenu) {
    return {0, title.Over(nullptr), submenu};
}
constexpr Row Title(const GrfTitle::Text& title, int submenu) {
    return {0, {title.text, title.messageId, 0, kOn, nullptr}, submenu};
}
constexpr Row kSeparator = Shared(GrfMenu::kSeparator);
constexpr Row kClearAll = Shared(GrfMenu::ClearAll(GrfCommand::kClearAll));

namespace C = GrfCommand;

constexpr Row kEditRows[] = {
    Shared(kGuiMenuCut),       Shared(kGuiMenuCopy), Shared(kGuiMenuPaste),
    Shared(kGuiMenuSelectAll), kSeparator,           kClearAll,
};
constexpr Row kZoomRows[] = {
    Cmd(C::kZoomBox),        Cmd(C::kZoomFactor),      Cmd(C::kZoomIn),
    Cmd(C::kZoomOut),        Cmd(C::kZoomAuto),        Cmd(C::kZoomOriginal),
    Cmd(C::kZoomSquare),     Cmd(C::kZoomRound),       Cmd(C::kZoomInteger),
    Cmd(C::kZoomPrevious),   Cmd(C::kQuickInitialize), Cmd(C::kQuickTrig),
    Cmd(C::kQuickLog),       Cmd(C::kQuickExp),        Cmd(C::kQuickSquare),
    Cmd(C::kQuickNegSquare), Cmd(C::kQuickStandard),
};
constexpr Row kSketchRows[] = {
    Cmd(C::kCls),
    Cmd(C::kSketchPlot),
    Cmd(C::kSketchLine),
    Cmd(C::kSketchText),
    Cmd(C::kTangent),
    Cmd(C::kNormal),
    Cmd(C::kInverse),
    Cmd(C::kSketchCircle),
    Cmd(C::kSketchVertical),
    Cmd(C::kSketchHorizontal),
};
constexpr Row kGSolveRows[] = {
    Cmd(C::kRoot),       Cmd(C::kMax),       Cmd(C::kMin),    Cmd(C::kFMax), Cmd(C::kFMin),
    Cmd(C::kYIntercept), Cmd(C::kIntersect), Cmd(C::kYCal),   Cmd(C::kXCal), Cmd(C::kIntegral),
    Cmd(C::kInflection), Cmd(C::kDistance),  Cmd(C::kVolume),
};
constexpr auto kBuiltInRows = [] {
    std::array<Row, C::kBuiltInLast - C::kBuiltInFirst + 1> rows{};
    for (int i = 0; i < int(rows.size()); ++i) rows[std::size_t(i)] = Cmd(C::kBuiltInFirst + i);
    return rows;
}();
constexpr Row kInequalityRows[] = {Cmd(C::kInequalityAnd), Cmd(C::kInequalityOr)};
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
    Cmd(C::kTrace),
    Title(GrfTitle::kSketch, kSketch),
    Title(GrfTitle::kGSolve, kGSolve),
    Cmd(C::kModify),
};
constexpr Row kToolsRows[] = {
    Cmd(C::kStorePicture),
    Cmd(C::kRecallPicture),
    kSeparator,
    Cmd(C::kDynamicGraph),
    Cmd(C::kDrawShade),
    Title(GrfTitle::kBuiltIn, kBuiltIn),
    Title(GrfTitle::kInequality, kInequality),
    kSeparator,
    Cmd(C::kReDraw),
};
// A plot window's bar: Edit, Zoom, its Analysis menu and its icon menu.
constexpr std::array<Row, 4> PlotBarRows(int analysis, int tools) {
    return {{Title(GrfMenu::kEdit, kEdit), Title(GrfMenu::kZoom, kZoom),
             Title(GrfMenu::kAnalysis, analysis), Title(GrfMenu::kIcon, tools)}};
}
constexpr auto kBarRows = PlotBarRows(kAnalysis, kTools);

// The sequence graph window's.
constexpr Row kSeqSketchRows[] = {
    Cmd(C::kCls),          Cmd(C::kSketchPlot),     Cmd(C::kSketchLine),       Cmd(C::kSketchText),
    Cmd(C::kSketchCircle), Cmd(C::kSketchVertical), Cmd(C::kSketchHorizontal),
};
constexpr Row kSeqAnalysisRows[] = {
    Cmd(C::kTrace),
    Title(GrfTitle::kSketch, kSeqSketch),
};
constexpr Row kSeqToolsRows[] = {
    Cmd(C::kStorePicture),
    Cmd(C::kRecallPicture),
    kSeparator,
    Cmd(C::kReDraw),
};
constexpr auto kSeqBarRows = PlotBarRows(kSeqAnalysis, kSeqTools);
// The statistics graph window's.
constexpr Row kStatAnalysisRows[] = {
    Cmd(C::kTrace),
    Title(GrfTitle::kSketch, kSketch),
    Cmd(C::kModify),
};
constexpr Row kStatCalcRows[] = {
    Cmd(C::kOneVariable),    Cmd(C::kTwoVariable),      kSeparator,
    Cmd(C::kLinearReg),      Cmd(C::kMedMedLine),       Cmd(C::kQuadraticReg),
    Cmd(C::kCubicReg),       Cmd(C::kQuarticReg),       Cmd(C::kLogarithmicReg),
    Cmd(C::kExponentialReg), Cmd(C::kAbExponentialReg), Cmd(C::kPowerReg),
    Cmd(C::kSinusoidalReg),  Cmd(C::kLogisticReg),      kSeparator,
    Cmd(C::kDispStat),
};
constexpr Row kStatToolsRows[] = {
    Cmd(C::kStorePicture),
    Cmd(C::kRecallPicture),
    kSeparator,
    Cmd(C::kGraphFunction),
    kSeparator,
    Cmd(C::kReDraw),
    kSeparator,
    kClearAll,
};
constexpr Row kStatBarRows[] = {
    Title(GrfMenu::kZoom, kZoom),
    Title(GrfMenu::kAnalysis, kStatAnalysis),
    Title(GrfTitle::kCalc, kStatCalc),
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
        const GuiMenuEntry* sub = it->submenu >= 0 ? set.subs[std::size_t(it->submenu)].data() : nullptr;
        if (it->command == 0) {
            GuiMenuEntry e = it->entry;
            e.submenu = sub;
            out.push_back(e);
            continue;
        }
        const GraphCommandRow* row = GraphWindowCommand(it->command);
        if (!row || (reduced && (row->flags & GrfCommandFlag::kFullOnly))) continue;
        out.push_back(row->Entry(sub));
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

// The tool bar, left to right.
constexpr std::uint16_t kToolCommands[] = {C::kOpenEditor,
                                           C::kOpenTable,
                                           OsSettingsCommand::kViewWindow,
                                           C::kOpenTableInput,
                                           C::kZoomBox,
                                           C::kPan,
                                           C::kZoomAuto,
                                           C::kTrace,
                                           C::kRoot,
                                           C::kMax,
                                           C::kMin,
                                           C::kOpenSummary};

// The choices of the sequence and statistics windows' choice buttons: the
// sequence table with the sign of its derived column, and the first or
// second graph set.
constexpr int kChoiceWidth = 19;
constexpr int kChoiceHeight = 13;
// The sequence table's derived columns: the plain table of n and aₙ, and
// the table beside Dfrn (Δ), Quot (÷), both, and Sum (Σ).
constexpr std::array<const char*, kChoiceHeight> kDerivedPictures[] = {
    {
        "...................", "...................", ".#################.",
        ".#.......#.......#.", ".#################.", ".#.......#.......#.",
        ".#.......#.......#.", ".#################.", ".#.......#.......#.",
        ".#.......#.......#.", ".#################.", "...................",
        "...................",
    },
    {
        "...................", "...................", "############.......",
        "#....#.....#.......", "############...#...", "#....#.....#..#.#..",
        "#....#.....#..#.#..", "############.#...#.", "#....#.....#.#####.",
        "#....#.....#.......", "############.......", "...................",
        "...................",
    },
    {
        "...................", "...................", "############.......",
        "#....#.....#.......", "############...#...", "#....#.....#.......",
        "#....#.....#.#####.", "############.......", "#....#.....#...#...",
        "#....#.....#.......", "############.......", "...................",
        "...................",
    },
    {
        "...................", "...................", "############...#...",
        "#....#.....#..#.#..", "############.#...#.", "#....#.....#.#####.",
        "#....#.....#.......", "############...#...", "#....#.....#.#####.",
        "#....#.....#...#...", "############.......", "...................",
        "...................",
    },
    {
        "...................", "...................", "############.......",
        "#....#.....#.#####.", "############.#.....", "#....#.....#..#....",
        "#....#.....#...#...", "############..#....", "#....#.....#.#.....",
        "#....#.....#.#####.", "############.......", "...................",
        "...................",
    },
};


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

const GuiBitmap* GrfGraphChoiceIcon(std::uint16_t command) {
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kChoiceWidth, kChoiceHeight);
        auto frame = [](int x, int y) {
            return (y == 1 || y == 11) ? (x >= 1 && x <= 17) : (x == 1 || x == 17) && y > 1 && y < 11;
        };
        for (std::size_t n = 0; n < std::size(kDerivedPictures); ++n)
            out.AddRows(std::uint16_t(OsWindowRequestNumber::kSequenceDerivedFirst + n),
                        kDerivedPictures[n]);
        for (int n = 1; n <= 2; ++n)
            out.Add(std::uint16_t(GrfCommand::kStatFirstSet - 1 + n), [&](int x, int y) {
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
                new GuiBitmapButton(GuiRect(0, 0, kGrfToolButtonWidth - 1, kGrfToolButtonHeight - 1),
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
    auto setText = [bar](int id, bool on) {
        const char* text = OsGetMessage(id);
        if (!text) return;
        if (GuiMenuItem* item = bar->FindItemByText(text)) item->SetEnabled(on);
    };
    // A command's entry, found by its menu text.
    auto set = [&setText](int command, bool on) {
        if (const GraphCommandRow* row = GraphWindowCommand(command)) setText(row->messageId, on);
    };
    auto setTitle = [&setText](const GrfTitle::Text& title, bool on) {
        setText(title.messageId, on);
    };
    const bool xLog = GrfGetViewXLog() != 0;
    const bool yLog = GrfGetViewYLog() != 0;
    const bool anyLog = xLog || yLog;
    constexpr std::uint32_t kAny = 0xFFFFFFFFu;

    set(C::kZoomAuto, ByItems(c, kAny, 0));
    set(C::kZoomSquare, xLog == yLog);
    for (const int command :
         {C::kZoomRound, C::kZoomInteger, C::kQuickInitialize, C::kQuickTrig, C::kQuickLog,
          C::kQuickExp, C::kQuickSquare, C::kQuickNegSquare, C::kQuickStandard})
        set(command, !anyLog);

    const bool autoView = GrfGetViewWindowSetting0() != 0;
    const int sketch[] = {
        C::kCls,    C::kSketchPlot, C::kSketchLine,   C::kSketchText,     C::kTangent,
        C::kNormal, C::kInverse,    C::kSketchCircle, C::kSketchVertical, C::kSketchHorizontal};
    const int solve[] = {C::kRoot,       C::kMax,       C::kMin,   C::kFMax, C::kFMin,
                         C::kYIntercept, C::kIntersect, C::kYCal,  C::kXCal, C::kIntegral,
                         C::kInflection, C::kDistance,  C::kVolume};
    const int solveOfX[] = {C::kRoot, C::kMax, C::kMin, C::kFMax, C::kFMin, C::kYIntercept};
    if (autoView) {
        set(C::kTrace, false);
        setTitle(GrfTitle::kSketch, false);
        setTitle(GrfTitle::kGSolve, false);
        set(C::kModify, false);
        for (const int command : sketch) set(command, false);
        for (const int command : solve) set(command, false);
    } else {
        set(C::kTrace, ByItems(c, kAny, 0));
        setTitle(GrfTitle::kSketch, true);
        for (const int command : sketch) set(command, true);
        set(C::kSketchLine, !anyLog);
        set(C::kSketchCircle, !anyLog);
        set(C::kInverse, ByItems(c, 0x300, 0x2880));
        set(C::kTangent, ByItems(c, kAny, 0x10000));
        set(C::kNormal, ByItems(c, kAny, 0x10000));
        setTitle(GrfTitle::kGSolve, true);
        set(C::kDistance, true);
        for (const int command : solveOfX) set(command, ByItems(c, 0x100, 0x800));
        set(C::kIntersect, ByItems(c, 0x100, 0x800, 2));
        set(C::kYCal, ByItems(c, 0x500, 0x800));
        set(C::kXCal, ByItems(c, 0x500, 0x801));
        set(C::kInflection, ByItems(c, 0x100, 0x66800));
        set(C::kIntegral, ByItems(c, 0x100, 0x22880) && !anyLog);
        set(C::kVolume, ByItems(c, 0x100, 0x22880) && !anyLog);
        set(C::kModify, ByItems(c, 0x100, 0x26880));
    }
    const bool orMode = OsGetSetupFlag(kFlagInequalityOr) != 0;
    bar->SelectItemQuiet(C::kInequalityAnd, !orMode);
    bar->SelectItemQuiet(C::kInequalityOr, orMode);
    bar->InvalidateClient();
    bar->Draw();
}

}  // namespace tl
