// The graph windows' command table and their tool-bar pictures.
#include "apps/graph/shared/window/graph_window_command_table.h"

#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_picture_set.h"
#include "apps/graph/shared/window/graph_window.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

namespace C = GrfCommand;
using W = GraphWindow;

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::uint16_t kFull = GuiMenuFlag::kEnabled | GrfCommandFlag::kFullOnly;

// Drawn for the 1-bit screen at tool-bar size.
// Y= editor
constexpr GrfToolPicture kEditorPicture{{
    ".....................", ".#...#...............", ".#...#...............",
    "..#.#....#####.......", "...#.................", "...#.....#####.......",
    "...#.................", ".....................", ".#######.............",
    ".#.....#.............", ".#.....#.............", ".#######.............",
    ".....................", ".....................", ".....................",
}};
// table
constexpr GrfToolPicture kTablePicture{{
    ".....................", ".###################.", ".#.....#.....#.....#.",
    ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
    ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
    ".###################.", ".#.....#.....#.....#.", ".#.....#.....#.....#.",
    ".###################.", ".....................", ".....................",
}};
// view window
constexpr GrfToolPicture kViewWindowPicture{{
    ".....................", ".###################.", ".#.................#.",
    ".#........#........#.", ".#........#........#.", ".#........#........#.",
    ".#........#........#.", ".###################.", ".#........#........#.",
    ".#........#........#.", ".#........#........#.", ".#.................#.",
    ".###################.", ".....................", ".....................",
}};
// table input
constexpr GrfToolPicture kTableInputPicture{{
    ".....................", ".#############.......", ".#.....#.....#.......",
    ".#############.......", ".#.....#.....#.......", ".#.....#.....#...#...",
    ".#############...##..", ".#.....#.....######..", ".#.....#.....######..",
    ".#############...##..", ".................#...", ".....................",
    ".....................", ".....................", ".....................",
}};
// zoom box
constexpr GrfToolPicture kZoomBoxPicture{{
    ".....................", ".##.##.##.##.##......", ".#............#......",
    ".....................", ".#.......###..#......", ".#......#...#........",
    "........#...#.#......", ".#......#...#.#......", ".#.......####........",
    ".##.##.##.##.##......", "............##.......", ".............##......",
    "..............##.....", "...............#.....", ".....................",
}};
// pan
constexpr GrfToolPicture kPanPicture{{
    ".....................", "..........#..........", ".........###.........",
    "........#####........", "..........#..........", "....#.....#.....#....",
    "...##.....#.....##...", "..#################..", "...##.....#.....##...",
    "....#.....#.....#....", "..........#..........", "........#####........",
    ".........###.........", "..........#..........", ".....................",
}};
// auto view
constexpr GrfToolPicture kAutoPicture{{
    ".....................", ".........###.........", "........#...#........",
    ".......#.....#.......", ".......#.....#.......", ".......#######.......",
    ".......#.....#.......", ".......#.....#.......", ".......#.....#.......",
    ".....................", "..#################..", "..#...............#..",
    "..#################..", ".....................", ".....................",
}};
// trace
constexpr GrfToolPicture kTracePicture{{
    ".....................", "..#..............#...", "..#.............#....",
    "...#...........#.....", "...#....#......#.....", "....#...#.....#......",
    ".....#.###...#.......", "......###...#........", "........#.##.........",
    "........##...........", ".....................", "#####################",
    ".....................", ".....................", ".....................",
}};
// root
constexpr GrfToolPicture kRootPicture{{
    ".....................", "..#..............#...", "..#..............#...",
    "...#............#....", "...#............#....", "....#..........#.....",
    ".....#........#......", "###.###.####.###.####", ".....####..####......",
    ".....####...##.......", ".......#####.........", ".....................",
    ".....................", ".....................", ".....................",
}};
// max
constexpr GrfToolPicture kMaxPicture{{
    ".....................", ".........###.........", "........#####........",
    "......#########......", ".....#...###...#.....", "....#...........#....",
    "...#.............#...", "..#...............#..", "..#...............#..",
    ".#.................#.", ".#.................#.", ".....................",
    "#####################", ".....................", ".....................",
}};
// min
constexpr GrfToolPicture kMinPicture{{
    ".....................", "#####################", ".....................",
    ".#.................#.", ".#.................#.", "..#...............#..",
    "..#...............#..", "...#.............#...", "....#...........#....",
    ".....#...###...#.....", "......#########......", "........#####........",
    ".........###.........", ".....................", ".....................",
}};
// summary
constexpr GrfToolPicture kSummaryPicture{{
    ".....................", ".###################.", ".#..####.....#.....#.",
    ".#..#........#.....#.", ".#...#.......#.....#.", ".#....#......#.....#.",
    ".#...#.......#.....#.", ".#..#........#.....#.", ".#..####.....#.....#.",
    ".###################.", ".#...........#.....#.", ".#...........#.....#.",
    ".###################.", ".....................", ".....................",
}};
// lists
constexpr GrfToolPicture kListsPicture{{
    ".....................", ".###################.", ".#.....#.....#.....#.",
    ".#.#...#.###.#.###.#.", ".#.....#.....#.....#.", ".###################.",
    ".#.....#.....#.....#.", ".#.....#.....#.....#.", ".###################.",
    ".#.....#.....#.....#.", ".#.....#.....#.....#.", ".###################.",
    ".#.....#.....#.....#.", ".###################.", ".....................",
}};
// stat graphs
constexpr GrfToolPicture kStatGraphsPicture{{
    ".....................", ".#...................", ".#..............#....",
    ".#.........#.........", ".#...............#...", ".#......#....#.......",
    ".#...........#.......", ".#....#..#...........", ".#..#.......#........",
    ".#.....#.............", ".#..#................", ".#...................",
    ".###################.", ".....................", ".....................",
}};
// settings
constexpr GrfToolPicture kStatSettingsPicture{{
    ".....................", ".###################.", ".#.................#.",
    ".#.#####...#.#.#.#.#.", ".#.................#.", ".#.#####...#.......#.",
    ".#...........#.....#.", ".#.#####.....#.#.#.#.", ".#.................#.",
    ".#.#####...#.#.#.#.#.", ".#.................#.", ".###################.",
    ".....................", ".....................", ".....................",
}};
// main
constexpr GrfToolPicture kMainPicture{{
    ".....................", ".....................", "............#########",
    "...........#.........", "...........#.........", "..........#..........",
    "..........#..........", "..#.......#..........", "...#.....#...........",
    "....#....#...........", ".....#..#............", "......#.#............",
    ".......#.............", ".....................", ".....................",
}};

// A command known only by its number: no menu entry of its own.
constexpr GraphCommandRow Plain(int command, GraphCommandRun run,
                                const GrfToolPicture* icon = nullptr) {
    return {std::uint16_t(command), nullptr, -1, 0, icon, run};
}
constexpr GraphCommandRow Menu(int command, const char* text, std::int32_t messageId,
                               std::uint16_t flags, GraphCommandRun run,
                               const GrfToolPicture* icon = nullptr) {
    return {std::uint16_t(command), text, messageId, flags, icon, run};
}

#define TL_DOT "\xEE\x92"
}  // namespace

std::span<const GraphCommandRow> GraphWindowCommands() {
    static constexpr GraphCommandRow kRows[] = {
        // The windows of the tool bar; View Window is the settings menu's.
        Plain(C::kOpenEditor, &W::OpenWindowCommand, &kEditorPicture),
        Plain(C::kOpenTable, &W::OpenWindowCommand, &kTablePicture),
        Plain(C::kOpenTableInput, &W::OpenWindowCommand, &kTableInputPicture),
        Plain(C::kOpenSummary, &W::OpenWindowCommand, &kSummaryPicture),
        Plain(OsSettingsCommand::kViewWindow, nullptr, &kViewWindowPicture),
        // Edit and the icon menu.
        Menu(C::kClearAll, GrfMenu::ClearAll(C::kClearAll).text,
             GrfMenu::ClearAll(C::kClearAll).messageId, kOn, &W::ClearAll),
        Menu(C::kStorePicture, "Store Picture", 673, kOn, &W::PictureCommand),
        Menu(C::kRecallPicture, "Recall Picture", 669, kOn, &W::PictureCommand),
        Menu(C::kReDraw, "ReDraw", 670, kOn, &W::ReDrawCommand),
        Menu(C::kDynamicGraph, "Dynamic Graph", 749, kOn, &W::ModifyCommand),
        Menu(C::kDrawShade, "Draw Shade", 1534, kOn, &W::RunDrawShade),
        // The inequality kinds come as settings (Message), not as commands.
        Menu(C::kInequalityAnd, " and ", 1542, kRadio, nullptr),
        Menu(C::kInequalityOr, " or ", 1541, kRadio, nullptr),
        // Analysis.
        Menu(C::kTrace, "Trace", 674, kOn, &W::TraceCommand, &kTracePicture),
        Plain(C::kLinkTable, &W::TraceCommand),
        Plain(C::kLinkSequence, &W::LinkSequenceCommand),
        Plain(C::kLinkSummary, &W::TraceCommand),
        Menu(C::kModify, "Modify", 751, kOn, &W::ModifyCommand),
        Menu(C::kPan, "Pan", 1180, kOn, &W::PenModeCommand, &kPanPicture),
        // Sketch.
        Menu(C::kCls, "Cls", 694, kOn, &W::ClsCommand),
        Menu(C::kSketchPlot, "Plot", 700, kOn, &W::PenModeCommand),
        Menu(C::kSketchLine, "Line", 698, kOn, &W::PenModeCommand),
        Menu(C::kSketchText, "Text", 150, kOn, &W::RunTextCommand),
        Menu(C::kTangent, "Tangent", 702, kOn, &W::SketchCommand),
        Menu(C::kNormal, "Normal", 699, kOn, &W::SketchCommand),
        Menu(C::kInverse, "Inverse", 697, kOn, &W::SketchCommand),
        Menu(C::kSketchCircle, "Circle", 704, kOn, &W::PenModeCommand),
        Menu(C::kSketchVertical, "Vertical", 703, kOn, &W::PenModeCommand),
        Menu(C::kSketchHorizontal, "Horizontal", 695, kOn, &W::PenModeCommand),
        // Zoom.
        Menu(C::kZoomBox, "Box", 115, kOn, &W::PenModeCommand, &kZoomBoxPicture),
        Menu(C::kZoomFactor, "Factor", 675, kOn, &W::RunFactorCommand),
        Menu(C::kZoomIn, "Zoom In", 683, kOn, &W::ZoomInOutCommand),
        Menu(C::kZoomOut, "Zoom Out", 684, kOn, &W::ZoomInOutCommand),
        Menu(C::kZoomAuto, "Auto", 114, kOn, &W::ZoomCommand, &kAutoPicture),
        Menu(C::kZoomOriginal, "Original", 678, kOn, &W::ZoomCommand),
        Menu(C::kZoomSquare, "Square", 681, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomRound, "Round", 680, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomInteger, "Integer", 677, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomPrevious, "Previous", 679, kOn, &W::ZoomCommand),
        Menu(C::kQuickInitialize, "Quick Initialize", 685, kFull, &W::ZoomCommand),
        Menu(C::kQuickTrig, "Quick Trig", 686, kFull, &W::ZoomCommand),
        Menu(C::kQuickLog, "Quick log(x)", 687, kFull, &W::ZoomCommand),
        Menu(C::kQuickExp, "Quick e^x", 688, kFull, &W::ZoomCommand),
        Menu(C::kQuickSquare, "Quick x^2", 689, kFull, &W::ZoomCommand),
        Menu(C::kQuickNegSquare, "Quick -x^2", 690, kFull, &W::ZoomCommand),
        Menu(C::kQuickStandard, "Quick Standard", 691, kFull, &W::ZoomCommand),
        // G-Solve.
        Menu(C::kRoot, "Root", 711, kOn, &W::GSolveCommand, &kRootPicture),
        Menu(C::kMax, "Max", 708, kOn, &W::GSolveCommand, &kMaxPicture),
        Menu(C::kMin, "Min", 710, kOn, &W::GSolveCommand, &kMinPicture),
        Menu(C::kFMax, "fMax", 1320, kOn, &W::GSolveCommand),
        Menu(C::kFMin, "fMin", 1318, kOn, &W::GSolveCommand),
        Menu(C::kYIntercept, "y-Intercept", 714, kOn, &W::GSolveCommand),
        Menu(C::kIntersect, "Intersect", 707, kOn, &W::GSolveCommand),
        Menu(C::kYCal, "y-Cal", 713, kOn, &W::GSolveCommand),
        Menu(C::kXCal, "x-Cal", 712, kOn, &W::GSolveCommand),
        Menu(C::kIntegral, "\xEE\x53" "dx", 667, kFull, &W::GSolveCommand),
        Menu(C::kInflection, "Inflection", 696, kFull, &W::GSolveCommand),
        Menu(C::kDistance, "Distance", 705, kOn, &W::PenModeCommand),
        Menu(C::kVolume, "\xEE\x04\xEE\x53" "f(x)\xED\xF2" "dx", 668, kFull, &W::GSolveCommand),
        // Built-In: the functions to fill in.
        Menu(C::kBuiltInFirst + 0, "y=a" TL_DOT "x+b", -1, kOn, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 1, "y=a" TL_DOT "x^2+b" TL_DOT "x+c", -1, kOn, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 2, "y=a" TL_DOT "x^3+b" TL_DOT "x^2+c" TL_DOT "x+d", -1, kOn,
             &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 3, "y=a" TL_DOT "sin(b" TL_DOT "x+c)+d", -1, kFull, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 4, "y=a" TL_DOT "cos(b" TL_DOT "x+c)+d", -1, kFull, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 5, "y=a" TL_DOT "tan(b" TL_DOT "x+c)+d", -1, kFull, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 6, "y=a" TL_DOT "log(b" TL_DOT "x+c)+d", -1, kOn, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 7, "y=a" TL_DOT "ln(b" TL_DOT "x+c)+d", -1, kOn, &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 8, "y=a" TL_DOT "\xEE\x02" "^(b" TL_DOT "x+c)+d", -1, kOn,
             &W::RunBuiltIn),
        Menu(C::kBuiltInFirst + 9, "y=a^(b" TL_DOT "x+c)+d", -1, kOn, &W::RunBuiltIn),
        Menu(C::kBuiltInLast, "y=a/(b" TL_DOT "x+c)+d", -1, kOn, &W::RunBuiltIn),
        // Plotting what other windows hand over.
        Plain(C::kDrawAll, &W::DrawAllCommand),
        Plain(C::kConicsFit, &W::ConicsFitCommand),
        Plain(C::kTableGraphsConnected, &W::TableGraphsCommand),
        Plain(C::kTableGraphsPlotted, &W::TableGraphsCommand),
        Plain(C::kEndMode, &W::EndModeCommand),
        Plain(C::kSequencePlot, &W::PlotSequences),
        Plain(C::kSequenceSumPlot, &W::PlotSequences),
        Plain(C::kSequenceGraph, &W::PlotSequences),
        Plain(C::kSequenceConnected, &W::PlotSequences),
        Plain(C::kSequenceSumConnected, &W::PlotSequences),
        Plain(C::kSequenceStep, &W::PlotSequences),
        Plain(C::kWebPlot, &W::PlotSequences),
        // Statistics graphs; the statistics graph window serves its
        // settings, its Calc menu and its graph function itself.
        Plain(C::kStatPlot, &W::StatPlotCommand),
        Plain(C::kStatPlotSelected, &W::StatPlotCommand),
        Plain(C::kStatGraphs, &W::RunStatCommand, &kStatGraphsPicture),
        Plain(C::kStatFirstSet, &W::RunStatCommand),
        Plain(C::kStatSecondSet, &W::RunStatCommand),
        Plain(C::kStatSelectedGraphs, &W::RunStatCommand),
        Plain(C::kStatKeptGraphs, &W::RunStatCommand),
        Plain(C::kStatSettings, nullptr, &kStatSettingsPicture),
        Menu(C::kOneVariable, "One-Variable", 543, kOn, nullptr),
        Menu(C::kTwoVariable, "Two-Variable", 544, kOn, nullptr),
        Menu(C::kLinearReg, "Linear Reg", 545, kOn, nullptr),
        Menu(C::kMedMedLine, "MedMed Line", 546, kOn, nullptr),
        Menu(C::kQuadraticReg, "Quadratic Reg", 547, kOn, nullptr),
        Menu(C::kCubicReg, "Cubic Reg", 548, kOn, nullptr),
        Menu(C::kQuarticReg, "Quartic Reg", 549, kOn, nullptr),
        Menu(C::kLogarithmicReg, "Logarithmic Reg", 550, kOn, nullptr),
        Menu(C::kExponentialReg, "Exponential Reg", 551, kOn, nullptr),
        Menu(C::kAbExponentialReg, "abExponential Reg", 552, kOn, nullptr),
        Menu(C::kPowerReg, "Power Reg", 553, kOn, nullptr),
        Menu(C::kSinusoidalReg, "Sinusoidal Reg", 554, kOn, nullptr),
        Menu(C::kLogisticReg, "Logistic Reg", 555, kOn, nullptr),
        Menu(C::kDispStat, "DispStat", 569, kOn, nullptr),
        Menu(C::kGraphFunction, "Graph Function", 270, kCheck, nullptr),
    };
    return kRows;
}
#undef TL_DOT

const GraphCommandRow* GraphWindowCommand(int command) {
    for (const GraphCommandRow& row : GraphWindowCommands())
        if (row.command == command) return &row;
    return nullptr;
}

namespace {

// Pictures the family's other tool bars show: their own windows, and the
// commands whose button shows another command's picture.
struct Borrowed {
    int command;
    const GrfToolPicture* picture;
};
constexpr Borrowed kBorrowed[] = {
    {GrfWindowType::kStatistics, &kListsPicture},
    {GrfWindowType::kMain, &kMainPicture},
    {GrfWindowType::kSequenceEditor, &kEditorPicture},
    {C::kOpenStatEditor, &kEditorPicture},
    {C::kOpenSequenceRange, &kTableInputPicture},
    {GrfWindowType::kSequenceRun, &kTablePicture},
};

}  // namespace

const GuiBitmap* GrfGraphToolIcon(std::uint16_t command) {
    static const GrfPictureSet made = [] {
        GrfPictureSet out(kGrfToolWidth, kGrfToolHeight);
        for (const GraphCommandRow& row : GraphWindowCommands())
            if (row.tool) out.AddRows(row.command, *row.tool);
        for (const Borrowed& b : kBorrowed) out.AddRows(std::uint16_t(b.command), *b.picture);
        return out;
    }();
    return made.Find(command);
}

}  // namespace tl
