// The graph windows' command table and their tool-bar pictures.
#include "apps/graph/shared/window/graph_window_command_table.h"

#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_picture_set.h"
#include "apps/graph/shared/window/graph_window.h"
#include "gui/gui_text_ids.h"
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
    ".#...#.............", ".#...#.............", "..#.#....#####.....",
    "...#...............", "...#.....#####.....", "...#...............",
    "...................", ".#######...........", ".#.....#...........",
    ".#.....#...........", ".#######...........", "...................",
    "...................",
}};
// table
constexpr GrfToolPicture kTablePicture{{
    ".#################.", ".#....#.....#....#.", ".#################.",
    ".#....#.....#....#.", ".#....#.....#....#.", ".#################.",
    ".#....#.....#....#.", ".#....#.....#....#.", ".#################.",
    ".#....#.....#....#.", ".#....#.....#....#.", ".#################.",
    "...................",
}};
// view window
constexpr GrfToolPicture kViewWindowPicture{{
    ".#################.", ".#...............#.", ".#.......#.......#.",
    ".#.......#.......#.", ".#.......#.......#.", ".#.......#.......#.",
    ".#################.", ".#.......#.......#.", ".#.......#.......#.",
    ".#.......#.......#.", ".#...............#.", ".#################.",
    "...................",
}};
// table input
constexpr GrfToolPicture kTableInputPicture{{
    ".#############.....", ".#.....#.....#.....", ".#############.....",
    ".#.....#.....#.....", ".#.....#.....#...#.", ".#############...##",
    ".#.....#.....######", ".#.....#.....######", ".#############...##",
    ".................#.", "...................", "...................",
    "...................",
}};
// zoom box
constexpr GrfToolPicture kZoomBoxPicture{{
    ".##.##.##.##.##....", ".#............#....", "...................",
    ".#.......###..#....", ".#......#...#......", "........#...#.#....",
    ".#......#...#.#....", ".#.......####......", ".##.##.##.##.##....",
    "............##.....", ".............##....", "..............##...",
    "...................",
}};
// pan
constexpr GrfToolPicture kPanPicture{{
    ".........#.........", "........###........", ".......#####.......",
    "...#.....#.....#...", "..##.....#.....##..", ".#################.",
    "..##.....#.....##..", "...#.....#.....#...", ".......#####.......",
    "........###........", ".........#.........", "...................",
    "...................",
}};
// auto view
constexpr GrfToolPicture kAutoPicture{{
    ".........###.......", "........#...#......", ".......#.....#.....",
    ".......#.....#.....", ".......#######.....", ".......#.....#.....",
    ".......#.....#.....", ".......#.....#.....", "...................",
    "..#################", "..#...............#", "..#################",
    "...................",
}};
// trace
constexpr GrfToolPicture kTracePicture{{
    "..#..............#.", "..#.............#..", "...#...........#...",
    "...#....#......#...", "....#...#.....#....", ".....#.###...#.....",
    "......###...#......", "........#.##.......", "........##.........",
    "...................", "###################", "...................",
    "...................",
}};
// root
constexpr GrfToolPicture kRootPicture{{
    "..#..............#.", "..#..............#.", "...#............#..",
    "...#............#..", "....#..........#...", ".....#........#....",
    "###.###.####.###.##", ".....####..####....", ".....####...##.....",
    ".......#####.......", "...................", "...................",
    "...................",
}};
// max
constexpr GrfToolPicture kMaxPicture{{
    "........###........", ".......#####.......", ".....#########.....",
    "....#...###...#....", "...#...........#...", "...#...........#...",
    "..#.............#..", "..#.............#..", ".#...............#.",
    ".#...............#.", "...................", "###################",
    "...................",
}};
// min
constexpr GrfToolPicture kMinPicture{{
    "###################", "...................", ".#...............#.",
    ".#...............#.", "..#.............#..", "..#.............#..",
    "...#...........#...", "...#...........#...", "....#...###...#....",
    ".....#########.....", ".......#####.......", "........###........",
    "...................",
}};
// summary
constexpr GrfToolPicture kSummaryPicture{{
    ".#################.", ".#..####...#.....#.", ".#..#......#.....#.",
    ".#...#.....#.....#.", ".#....#....#.....#.", ".#...#.....#.....#.",
    ".#..#......#.....#.", ".#..####...#.....#.", ".#################.",
    ".#.........#.....#.", ".#.........#.....#.", ".#################.",
    "...................",
}};
// lists
constexpr GrfToolPicture kListsPicture{{
    ".#################.", ".#....#.....#....#.", ".#.#..#.###.#.##.#.",
    ".#################.", ".#....#.....#....#.", ".#....#.....#....#.",
    ".#################.", ".#....#.....#....#.", ".#....#.....#....#.",
    ".#################.", ".#....#.....#....#.", ".#################.",
    "...................",
}};
// stat graphs
constexpr GrfToolPicture kStatGraphsPicture{{
    ".#.................", ".#..............#..", ".#.........#.......",
    ".#...............#.", ".#......#....#.....", ".#...........#.....",
    ".#....#..#.........", ".#..#.......#......", ".#.....#...........",
    ".#..#..............", ".#.................", ".#################.",
    "...................",
}};
// settings
constexpr GrfToolPicture kStatSettingsPicture{{
    ".#################.", ".#...............#.", ".#.#####.#.#.#.#.#.",
    ".#...............#.", ".#.#####.#.......#.", ".#.........#.....#.",
    ".#.#####...#.#.#.#.", ".#...............#.", ".#.#####.#.#.#.#.#.",
    ".#...............#.", ".#################.", "...................",
    "...................",
}};
// main
constexpr GrfToolPicture kMainPicture{{
    "...................", "...........#######.", "..........#........",
    "..........#........", ".........#.........", ".........#.........",
    ".#.......#.........", "..#.....#..........", "...#....#..........",
    "....#..#...........", ".....#.#...........", "......#............",
    "...................",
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
        Menu(C::kStorePicture, "Store Picture", GuiText::kStorePicture, kOn, &W::PictureCommand),
        Menu(C::kRecallPicture, "Recall Picture", GuiText::kRecallPicture, kOn, &W::PictureCommand),
        Menu(C::kReDraw, "ReDraw", GuiText::kReDraw, kOn, &W::ReDrawCommand),
        Menu(C::kDynamicGraph, "Dynamic Graph", GuiText::kDynamicGraph, kOn, &W::ModifyCommand),
        Menu(C::kDrawShade, "Draw Shade", GuiText::kDrawShade, kOn, &W::RunDrawShade),
        // The inequality kinds come as settings (Message), not as commands.
        Menu(C::kInequalityAnd, " and ", GuiText::kAnd, kRadio, nullptr),
        Menu(C::kInequalityOr, " or ", GuiText::kOr, kRadio, nullptr),
        // Analysis.
        Menu(C::kTrace, "Trace", GuiText::kTrace, kOn, &W::TraceCommand, &kTracePicture),
        Plain(C::kLinkTable, &W::TraceCommand),
        Plain(C::kLinkSequence, &W::LinkSequenceCommand),
        Plain(C::kLinkSummary, &W::TraceCommand),
        Menu(C::kModify, "Modify", GuiText::kModify, kOn, &W::ModifyCommand),
        Menu(C::kPan, "Pan", GuiText::kPan, kOn, &W::PenModeCommand, &kPanPicture),
        // Sketch.
        Menu(C::kCls, "Cls", GuiText::kCls, kOn, &W::ClsCommand),
        Menu(C::kSketchPlot, "Plot", GuiText::kPlot, kOn, &W::PenModeCommand),
        Menu(C::kSketchLine, "Line", GuiText::kLine, kOn, &W::PenModeCommand),
        Menu(C::kSketchText, "Text", GuiText::kText, kOn, &W::RunTextCommand),
        Menu(C::kTangent, "Tangent", GuiText::kTangent, kOn, &W::SketchCommand),
        Menu(C::kNormal, "Normal", GuiText::kNormal, kOn, &W::SketchCommand),
        Menu(C::kInverse, "Inverse", GuiText::kInverse, kOn, &W::SketchCommand),
        Menu(C::kSketchCircle, "Circle", GuiText::kCircle, kOn, &W::PenModeCommand),
        Menu(C::kSketchVertical, "Vertical", GuiText::kVertical, kOn, &W::PenModeCommand),
        Menu(C::kSketchHorizontal, "Horizontal", GuiText::kHorizontal, kOn, &W::PenModeCommand),
        // Zoom.
        Menu(C::kZoomBox, "Box", GuiText::kBox, kOn, &W::PenModeCommand, &kZoomBoxPicture),
        Menu(C::kZoomFactor, "Factor", GuiText::kFactor, kOn, &W::RunFactorCommand),
        Menu(C::kZoomIn, "Zoom In", GuiText::kZoomIn, kOn, &W::ZoomInOutCommand),
        Menu(C::kZoomOut, "Zoom Out", GuiText::kZoomOut, kOn, &W::ZoomInOutCommand),
        Menu(C::kZoomAuto, "Auto", GuiText::kAuto, kOn, &W::ZoomCommand, &kAutoPicture),
        Menu(C::kZoomOriginal, "Original", GuiText::kOriginal, kOn, &W::ZoomCommand),
        Menu(C::kZoomSquare, "Square", GuiText::kSquare, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomRound, "Round", GuiText::kRound, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomInteger, "Integer", GuiText::kInteger, kFull, &W::ZoomAfterModeCommand),
        Menu(C::kZoomPrevious, "Previous", GuiText::kPrevious, kOn, &W::ZoomCommand),
        Menu(C::kQuickInitialize, "Quick Initialize", GuiText::kQuickInitialize, kFull, &W::ZoomCommand),
        Menu(C::kQuickTrig, "Quick Trig", GuiText::kQuickTrig, kFull, &W::ZoomCommand),
        Menu(C::kQuickLog, "Quick log(x)", GuiText::kQuickLogX, kFull, &W::ZoomCommand),
        Menu(C::kQuickExp, "Quick e^x", GuiText::kQuickExp, kFull, &W::ZoomCommand),
        Menu(C::kQuickSquare, "Quick x^2", GuiText::kQuickXSquared, kFull, &W::ZoomCommand),
        Menu(C::kQuickNegSquare, "Quick -x^2", GuiText::kQuickNegXSquared, kFull, &W::ZoomCommand),
        Menu(C::kQuickStandard, "Quick Standard", GuiText::kQuickStandard, kFull, &W::ZoomCommand),
        // G-Solve.
        Menu(C::kRoot, "Root", GuiText::kRoot, kOn, &W::GSolveCommand, &kRootPicture),
        Menu(C::kMax, "Max", GuiText::kMax, kOn, &W::GSolveCommand, &kMaxPicture),
        Menu(C::kMin, "Min", GuiText::kMin, kOn, &W::GSolveCommand, &kMinPicture),
        Menu(C::kFMax, "fMax", GuiText::kFMax, kOn, &W::GSolveCommand),
        Menu(C::kFMin, "fMin", GuiText::kFMin, kOn, &W::GSolveCommand),
        Menu(C::kYIntercept, "y-Intercept", GuiText::kYIntercept, kOn, &W::GSolveCommand),
        Menu(C::kIntersect, "Intersect", GuiText::kIntersect, kOn, &W::GSolveCommand),
        Menu(C::kYCal, "y-Cal", GuiText::kYCal, kOn, &W::GSolveCommand),
        Menu(C::kXCal, "x-Cal", GuiText::kXCal, kOn, &W::GSolveCommand),
        Menu(C::kIntegral, "\xEE\x53" "dx", GuiText::kIntegral, kFull, &W::GSolveCommand),
        Menu(C::kInflection, "Inflection", GuiText::kInflection, kFull, &W::GSolveCommand),
        Menu(C::kDistance, "Distance", GuiText::kDistance, kOn, &W::PenModeCommand),
        Menu(C::kVolume, "\xEE\x04\xEE\x53" "f(x)\xED\xF2" "dx", GuiText::kVolume, kFull, &W::GSolveCommand),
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
        Menu(C::kOneVariable, "One-Variable", GuiText::kOneVariable, kOn, nullptr),
        Menu(C::kTwoVariable, "Two-Variable", GuiText::kTwoVariable, kOn, nullptr),
        Menu(C::kLinearReg, "Linear Reg", GuiText::kLinearReg, kOn, nullptr),
        Menu(C::kMedMedLine, "MedMed Line", GuiText::kMedMedLine, kOn, nullptr),
        Menu(C::kQuadraticReg, "Quadratic Reg", GuiText::kQuadraticReg, kOn, nullptr),
        Menu(C::kCubicReg, "Cubic Reg", GuiText::kCubicReg, kOn, nullptr),
        Menu(C::kQuarticReg, "Quartic Reg", GuiText::kQuarticReg, kOn, nullptr),
        Menu(C::kLogarithmicReg, "Logarithmic Reg", GuiText::kLogarithmicReg, kOn, nullptr),
        Menu(C::kExponentialReg, "Exponential Reg", GuiText::kExponentialReg, kOn, nullptr),
        Menu(C::kAbExponentialReg, "abExponential Reg", GuiText::kAbExponentialReg, kOn, nullptr),
        Menu(C::kPowerReg, "Power Reg", GuiText::kPowerReg, kOn, nullptr),
        Menu(C::kSinusoidalReg, "Sinusoidal Reg", GuiText::kSinusoidalReg, kOn, nullptr),
        Menu(C::kLogisticReg, "Logistic Reg", GuiText::kLogisticReg, kOn, nullptr),
        Menu(C::kDispStat, "DispStat", GuiText::kDispStat, kOn, nullptr),
        Menu(C::kGraphFunction, "Graph Function", GuiText::kGraphFunction, kCheck, nullptr),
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

// The sequence range: the first and the last n. No table: the table is the
// derived-column choice beside it.
constexpr GrfToolPicture kSequenceRangePicture{{
    "...................", ".......##..........", ".......#.#.........",
    ".......#.#.........", ".#...............#.", ".#..#.........#..#.",
    ".#################.", ".#..#.........#..#.", ".#...............#.",
    "...................", "...................", "...................",
    "...................",
}};
// The sequence run window: sums of aₙ.
constexpr GrfToolPicture kSequenceRunPicture{{
    "...................", "..#####............", "..#................",
    "...#......#........", "....#......#.......", "...#......##.......",
    "..#......#.#.##....", "..#####...##.#.#...", ".............#.#...",
    "...................", "...................", "...................",
    "...................",
}};

// Pictures the family's other tool bars show: their own windows and
// commands, and the commands whose button shows another command's picture.
struct Borrowed {
    int command;
    const GrfToolPicture* picture;
};
constexpr Borrowed kBorrowed[] = {
    {GrfWindowType::kStatistics, &kListsPicture},
    {GrfWindowType::kMain, &kMainPicture},
    {GrfWindowType::kSequenceEditor, &kEditorPicture},
    {C::kOpenStatEditor, &kEditorPicture},
    {C::kOpenSequenceRange, &kSequenceRangePicture},
    {GrfWindowType::kSequenceRun, &kSequenceRunPicture},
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
