// The chart window's command table, the menus and icon menus built from it,
// and the dispatch of its commands.
#include "apps/spreadsheet/chart/chart_window_commands.h"

#include <array>
#include <vector>

#include "apps/spreadsheet/chart/chart_tool_pictures.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_text_ids.h"
#include "os/os_application.h"
#include "plot/views/graph_tools.h"

namespace tl {

namespace {

namespace C = ChartCmd;

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::uint16_t kChecked = kCheck | GuiMenuFlag::kChecked;
constexpr std::uint16_t kRadio = GuiMenuFlag::kEnabled | GuiMenuFlag::kSelect;

// A member without arguments as a command.
template <void (ChartWindow::*F)()>
bool Call(ChartWindow& w, std::uint16_t, bool) {
    (w.*F)();
    return true;
}

bool ZoomBox(ChartWindow& w, std::uint16_t, bool) {
    w.Graph()->SetTool(new GraphZoomBoxTool());
    return true;
}

bool Pan(ChartWindow& w, std::uint16_t, bool) {
    w.Graph()->CreatePanTool();
    return true;
}

bool Select(ChartWindow& w, std::uint16_t, bool) {
    w.SelectTool();
    w.ClearStatus();
    return true;
}

bool Paste(ChartWindow& w, std::uint16_t, bool) {
    OsApplication* app = w.App();
    const OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
    ChartView* view = w.View();
    if (clip == nullptr || view == nullptr || !view->AllowsRegression()) return true;
    MbString text;
    clip->GetText(text);
    w.PasteFunction(text);
    return true;
}

bool Cut(ChartWindow& w, std::uint16_t, bool) {
    w.CopySelection();
    w.DeleteSelected();
    return true;
}

bool ToggleAxes(ChartWindow& w, std::uint16_t, bool) {
    ChartGraphView* graph = w.Graph();
    graph->CycleAxesMode();
    if (graph->AxesMode() == 3) graph->CycleAxesMode();
    w.StoreSettings();
    return true;
}

bool MarkersOrLines(ChartWindow& w, std::uint16_t command, bool on) {
    w.SetMarkersOrLines(command == C::kMarkers, on);
    return true;
}

bool SeriesKind(ChartWindow& w, std::uint16_t command, bool) {
    // Without a selection only a chart of one series has a series.
    w.SeriesToLineOrColumn(w.View() != nullptr && w.View()->SelectableSeriesCount() == 1 ? 0 : -1,
                           command == C::kSeriesColumn);
    return true;
}

bool Orientation(ChartWindow& w, std::uint16_t command, bool) {
    w.SetSeriesOrientation(command == C::kRowSeries ? 1 : 0);
    return true;
}

bool ChangeType(ChartWindow& w, std::uint16_t command, bool) {
    w.ChangeType(command);
    return true;
}

// The regression commands and their model numbers.
struct RegressionModel {
    std::uint16_t command;
    int model;
};
constexpr RegressionModel kRegressions[] = {
    {C::kLinearReg, 1},  {C::kQuadraticReg, 2},      {C::kCubicReg, 3},       {C::kQuarticReg, 4},
    {C::kQuinticReg, 5}, {C::kExponentialReg, 6},    {C::kLogarithmicReg, 7}, {C::kPowerReg, 8},
    {C::kMedMedLine, 9}, {C::kAbExponentialReg, 10}, {C::kSinusoidalReg, 11}, {C::kLogisticReg, 12},
};

bool Regression(ChartWindow& w, std::uint16_t command, bool) {
    for (const RegressionModel& r : kRegressions)
        if (r.command == command) w.RegressionCommand(r.model);
    return true;
}

constexpr ChartCommandRow Menu(std::uint16_t command, const char* text, std::int32_t messageId,
                               std::uint16_t flags, ChartCommandRun run, std::uint16_t icon = 0) {
    return {command, text, messageId, flags, icon, run};
}
constexpr ChartCommandRow Shared(const GuiMenuEntry& e, ChartCommandRun run) {
    return {e.command, e.text, e.messageId, e.flags, 0, run};
}
constexpr ChartCommandRow Plain(std::uint16_t command, ChartCommandRun run,
                                std::uint16_t icon = 0) {
    return {command, nullptr, -1, 0, icon, run};
}

// Rows without a function are served by ChartWindow::RunCommand's own code
// (or, Undo/Redo, by the application).
constexpr ChartCommandRow kRows[] = {
    // Edit.
    Menu(C::kClearAll, "Clear All", GuiText::kClearAll, kOn, &Call<&ChartWindow::ClearAll>),
    Shared(kGuiMenuDelete, &Call<&ChartWindow::DeleteSelected>),
    Shared(kGuiMenuPaste, &Paste),
    Shared(kGuiMenuCopy, &Call<&ChartWindow::CopySelection>),
    Shared(kGuiMenuCut, &Cut),
    Menu(C::kUndoRedo, "Undo/Redo", GuiText::kUndoRedo, kOn, nullptr),
    // View.
    Menu(C::kLines, "Lines", GuiText::kLines, kChecked, &MarkersOrLines),
    Menu(C::kMarkers, "Markers", GuiText::kMarkers, kChecked, &MarkersOrLines),
    Menu(C::kToggleAxes, "Toggle Axes", GuiText::kToggleAxes, kOn, &ToggleAxes, C::kToggleAxes),
    Menu(C::kZoomFit, "Zoom to Fit", GuiText::kZoomToFit, kOn, &Call<&ChartWindow::ZoomToFit>, C::kZoomFit),
    Menu(C::kZoomOut, "Zoom Out", GuiText::kZoomOut, kOn, &Call<&ChartWindow::ZoomOut>, C::kZoomOut),
    Menu(C::kZoomIn, "Zoom In", GuiText::kZoomIn, kOn, &Call<&ChartWindow::ZoomIn>, C::kZoomIn),
    Menu(C::kPan, "Pan", GuiText::kPan, kOn, &Pan, C::kPan),
    Menu(C::kZoomBox, "Zoom Box", GuiText::kZoomBox, kOn, &ZoomBox, C::kZoomBox),
    Menu(C::kViewWindow, "View Window", GuiText::kViewWindow, kOn, &Call<&ChartWindow::ViewWindowCommand>),
    Plain(C::kViewWindowTool, &Call<&ChartWindow::ViewWindowCommand>, C::kViewWindow),
    Menu(C::kSelect, "Select", GuiText::kSelect, kOn, &Select, C::kSelect),
    // Type.
    Menu(C::kLinePercent, "100% Stacked", GuiText::kFullStacked, kOn, &ChangeType),
    Menu(C::kLineStacked, "Stacked", GuiText::kStacked, kOn, &ChangeType),
    Menu(C::kLineClustered, "Clustered", GuiText::kClustered, kOn, &ChangeType),
    Menu(C::kColumnPercent, "100% Stacked", GuiText::kFullStacked, kOn, &ChangeType),
    Menu(C::kColumnStacked, "Stacked", GuiText::kStacked, kOn, &ChangeType),
    Menu(C::kColumnClustered, "Clustered", GuiText::kClustered, kOn, &ChangeType),
    Menu(C::kBarPercent, "100% Stacked", GuiText::kFullStacked, kOn, &ChangeType),
    Menu(C::kBarStacked, "Stacked", GuiText::kStacked, kOn, &ChangeType),
    Menu(C::kBarClustered, "Clustered", GuiText::kClustered, kOn, &ChangeType),
    Menu(C::kColumnSeries, "Column Series", GuiText::kColumnSeries, kRadio | GuiMenuFlag::kSelected, &Orientation),
    Menu(C::kRowSeries, "Row Series", GuiText::kRowSeries, kRadio, &Orientation),
    Menu(C::kBoxWhisker, "Box Whisker", GuiText::kBoxWhisker, kOn, &ChangeType),
    Menu(C::kHistogram, "Histogram", GuiText::kHistogram, kOn, &ChangeType),
    Menu(C::kScatter, "Scatter", GuiText::kScatter, kOn, &ChangeType),
    Menu(C::kPie, "Pie", GuiText::kPie, kOn, &ChangeType),
    Plain(C::kLine, &ChangeType),
    Plain(C::kColumn, &ChangeType),
    Plain(C::kBar, &ChangeType),
    // Calc.
    Menu(C::kShowOutliers, "Show Outliers", GuiText::kShowOutliers, kCheck, &Call<&ChartWindow::ToggleShowOutliers>),
    Menu(C::kBinWidth, "Bin Width", GuiText::kBinWidth, kOn, &Call<&ChartWindow::BinWidthCommand>),
    Menu(C::kSeriesColumn, "Column", GuiText::kSeriesColumn, kOn, &SeriesKind, C::kSeriesColumn),
    Menu(C::kSeriesLine, "Line", GuiText::kSeriesLine, kOn, &SeriesKind, C::kSeriesLine),
    Menu(C::kDispStat, "DispStat", GuiText::kDispStat, kChecked, nullptr),
    Menu(C::kLogisticReg, "Logistic Reg", GuiText::kLogisticReg, kOn, &Regression, C::kLogisticReg),
    Menu(C::kSinusoidalReg, "Sinusoidal Reg", GuiText::kSinusoidalReg, kOn, &Regression, C::kSinusoidalReg),
    Menu(C::kPowerReg, "Power Reg", GuiText::kPowerReg, kOn, &Regression, C::kPowerReg),
    Menu(C::kAbExponentialReg, "abExponential Reg", GuiText::kAbExponentialReg, kOn, &Regression, C::kAbExponentialReg),
    Menu(C::kExponentialReg, "Exponential Reg", GuiText::kExponentialReg, kOn, &Regression, C::kExponentialReg),
    Menu(C::kLogarithmicReg, "Logarithmic Reg", GuiText::kLogarithmicReg, kOn, &Regression, C::kLogarithmicReg),
    Menu(C::kQuinticReg, "Quintic Reg", GuiText::kQuinticReg, kOn, &Regression, C::kQuinticReg),
    Menu(C::kQuarticReg, "Quartic Reg", GuiText::kQuarticReg, kOn, &Regression, C::kQuarticReg),
    Menu(C::kCubicReg, "Cubic Reg", GuiText::kCubicReg, kOn, &Regression, C::kCubicReg),
    Menu(C::kQuadraticReg, "Quadratic Reg", GuiText::kQuadraticReg, kOn, &Regression, C::kQuadraticReg),
    Menu(C::kMedMedLine, "MedMed Line", GuiText::kMedMedLine, kOn, &Regression, C::kMedMedLine),
    Menu(C::kLinearReg, "Linear Reg", GuiText::kLinearReg, kOn, &Regression, C::kLinearReg),
    // Served by the window's own code.
    Plain(C::kMakeClustered, nullptr),
    Plain(C::kMakeStacked, nullptr),
    Plain(C::kMakePercent, nullptr),
    Plain(C::kChartKind, nullptr),
};

// A menu entry: a command of the table, a separator (command 0 and no
// title) or a title over a submenu.
struct MenuRow {
    std::uint16_t command;
    const char* title;
    std::int32_t messageId;
    int submenu;  // -1 none
};
constexpr MenuRow Cmd(std::uint16_t command) {
    return {command, nullptr, 0, -1};
}
constexpr MenuRow kSeparatorRow{0, nullptr, 0, -1};

enum Sub { kEdit, kView, kLineSub, kColumnSub, kBarSub, kType, kCalc, kSubCount };

// Stored bottom first, as the toolkit reads menus.
constexpr MenuRow kEditRows[] = {
    Cmd(C::kClearAll), kSeparatorRow, Cmd(C::kDelete), Cmd(C::kPaste),
    Cmd(C::kCopy),     Cmd(C::kCut),  kSeparatorRow,   Cmd(C::kUndoRedo),
};
constexpr MenuRow kViewRows[] = {
    Cmd(C::kLines),   Cmd(C::kMarkers),    Cmd(C::kToggleAxes), kSeparatorRow,
    Cmd(C::kZoomFit), Cmd(C::kZoomOut),    Cmd(C::kZoomIn),     Cmd(C::kPan),
    Cmd(C::kZoomBox), Cmd(C::kViewWindow), Cmd(C::kSelect),
};
constexpr MenuRow kLineRows[] = {Cmd(C::kLinePercent), Cmd(C::kLineStacked),
                                 Cmd(C::kLineClustered)};
constexpr MenuRow kColumnRows[] = {Cmd(C::kColumnPercent), Cmd(C::kColumnStacked),
                                   Cmd(C::kColumnClustered)};
constexpr MenuRow kBarRows[] = {Cmd(C::kBarPercent), Cmd(C::kBarStacked), Cmd(C::kBarClustered)};
constexpr MenuRow kTypeRows[] = {
    Cmd(C::kColumnSeries),
    Cmd(C::kRowSeries),
    kSeparatorRow,
    Cmd(C::kBoxWhisker),
    Cmd(C::kHistogram),
    Cmd(C::kScatter),
    Cmd(C::kPie),
    {0, "Bar", GuiText::kBar, kBarSub},
    {0, "Column", GuiText::kColumn, kColumnSub},
    {0, "Line", GuiText::kLine, kLineSub},
};
constexpr MenuRow kCalcRows[] = {
    Cmd(C::kShowOutliers),
    Cmd(C::kBinWidth),
    Cmd(C::kSeriesColumn),
    Cmd(C::kSeriesLine),
    kSeparatorRow,
    Cmd(C::kDispStat),
    kSeparatorRow,
    Cmd(C::kLogisticReg),
    Cmd(C::kSinusoidalReg),
    Cmd(C::kPowerReg),
    Cmd(C::kAbExponentialReg),
    Cmd(C::kExponentialReg),
    Cmd(C::kLogarithmicReg),
    Cmd(C::kQuinticReg),
    Cmd(C::kQuarticReg),
    Cmd(C::kCubicReg),
    Cmd(C::kQuadraticReg),
    Cmd(C::kMedMedLine),
    Cmd(C::kLinearReg),
};
// Built at once (not deferred), so that their checks and greyed entries
// follow the chart while the menus are closed.
constexpr MenuRow kBarTitles[] = {
    {0, "Calc", GuiText::kCalc, kCalc},
    {0, "Type", GuiText::kType, kType},
    {0, "View", GuiText::kView, kView},
    {0, "Edit", GuiText::kEdit, kEdit},
};

struct MenuSet {
    std::array<std::vector<GuiMenuEntry>, kSubCount> subs;
    std::vector<GuiMenuEntry> bar;
};

void Fill(std::vector<GuiMenuEntry>& out, std::span<const MenuRow> rows, const MenuSet& set) {
    for (const MenuRow& r : rows) {
        if (r.command != 0) {
            out.push_back(ChartCommand(r.command)->Entry());
        } else if (r.title != nullptr) {
            out.push_back({r.title, r.messageId, 0, kOn, set.subs[std::size_t(r.submenu)].data()});
        } else {
            out.push_back({"", -1, 0, GuiMenuFlag::kSeparator, nullptr});
        }
    }
    out.push_back({nullptr, 0, 0, 0, nullptr});
}

std::vector<GuiIconChoice> Choices(std::span<const std::uint16_t> commands) {
    std::vector<GuiIconChoice> out;
    for (const std::uint16_t command : commands)
        out.push_back({ChartToolPicture(ChartCommand(command)->tool), command});
    out.push_back({nullptr, 0});
    return out;
}

}  // namespace

std::span<const ChartCommandRow> ChartCommands() {
    return kRows;
}

const ChartCommandRow* ChartCommand(std::uint16_t command) {
    return GuiFindCommand(kRows, command);
}

const GuiMenuEntry* ChartMenus() {
    static const MenuSet set = [] {
        MenuSet s;
        Fill(s.subs[kEdit], kEditRows, s);
        Fill(s.subs[kView], kViewRows, s);
        Fill(s.subs[kLineSub], kLineRows, s);
        Fill(s.subs[kColumnSub], kColumnRows, s);
        Fill(s.subs[kBarSub], kBarRows, s);
        Fill(s.subs[kType], kTypeRows, s);
        Fill(s.subs[kCalc], kCalcRows, s);
        Fill(s.bar, kBarTitles, s);
        return s;
    }();
    return set.bar.data();
}

const GuiIconChoice* ChartViewChoices() {
    static constexpr std::uint16_t kCommands[] = {
        C::kSelect, C::kViewWindowTool, C::kZoomBox, C::kPan, C::kZoomIn, C::kZoomOut, C::kZoomFit};
    static const std::vector<GuiIconChoice> made = Choices(kCommands);
    return made.data();
}

const GuiIconChoice* ChartCalcChoices() {
    static constexpr std::uint16_t kCommands[] = {
        C::kLinearReg,        C::kMedMedLine, C::kQuadraticReg,   C::kCubicReg,
        C::kQuarticReg,       C::kQuinticReg, C::kExponentialReg, C::kLogarithmicReg,
        C::kAbExponentialReg, C::kPowerReg,   C::kSinusoidalReg,  C::kLogisticReg,
        C::kSeriesColumn,     C::kSeriesLine};
    static const std::vector<GuiIconChoice> made = Choices(kCommands);
    return made.data();
}

bool ChartWindow::RunCommand(std::uint16_t command, bool on) {
    if (const ChartCommandRow* row = ChartCommand(command); row != nullptr && row->run != nullptr)
        return row->run(*this, command, on);
    switch (command) {
        case C::kMakeClustered:
        case C::kMakeStacked:
        case C::kMakePercent: {
            ChartView* view = View();
            if (view == nullptr) return true;
            ChartView* next = command == C::kMakeClustered ? view->MakeClustered()
                              : command == C::kMakeStacked ? view->MakeStacked()
                                                           : view->MakePercent();
            InstallView(next);
            next->SetRangesFromView();
            UpdateMenuChecks();
            graph_->InvalidateAndRedraw();
            return true;
        }
        case C::kDispStat:
            showStatistics_ = on;
            if (App() != nullptr)
                if (auto* sheet = dynamic_cast<SheetWindow*>(App()->MainWindow()))
                    sheet->SetShowStatistics(on);
            UpdateMenuChecks();
            return true;
        default:
            return false;
    }
}

}  // namespace tl
