// ChartWindow: the chart of a sheet, shown in the other half beside the
// Spreadsheet window that opened it. It builds the chart view of the chart's
// kind inside a graph view, keeps the chart's settings (shared with the
// sheet document, stored back after every change), and carries the chart's
// menus: view window, zoom, type changes, markers and lines, series
// orientation, and one level of Undo/Redo of every chart change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "apps/geometry/figures/figure_list.h"
#include "apps/spreadsheet/chart/chart_view.h"
#include "apps/spreadsheet/chart_settings.h"
#include "gui/gui_menu_table.h"
#include "gui/os_client_hook.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"
#include "plot/views/graph_view.h"

namespace tl {

class ChartWindow;
class GuiIconButton;
class OsClipData;
class SheetDocument;

namespace ChartCmd {
constexpr std::uint16_t kZoomIn = 900;
constexpr std::uint16_t kZoomOut = 901;
constexpr std::uint16_t kZoomBox = 902;
constexpr std::uint16_t kPan = 914;
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDelete = GuiEditCommand::kDelete;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
constexpr std::uint16_t kClearAll = 1914;
constexpr std::uint16_t kToggleAxes = 2016;
constexpr std::uint16_t kSelect = 2114;
constexpr std::uint16_t kZoomFit = 2134;
constexpr std::uint16_t kLine = 2252;
constexpr std::uint16_t kColumn = 2253;
constexpr std::uint16_t kBar = 2254;
constexpr std::uint16_t kScatter = 2255;
constexpr std::uint16_t kPie = 2256;
constexpr std::uint16_t kLineClustered = 2257;
constexpr std::uint16_t kLineStacked = 2258;
constexpr std::uint16_t kLinePercent = 2259;
constexpr std::uint16_t kColumnClustered = 2260;
constexpr std::uint16_t kColumnStacked = 2261;
constexpr std::uint16_t kColumnPercent = 2262;
constexpr std::uint16_t kBarClustered = 2263;
constexpr std::uint16_t kBarStacked = 2264;
constexpr std::uint16_t kBarPercent = 2265;
constexpr std::uint16_t kBoxWhisker = 2266;
constexpr std::uint16_t kHistogram = 2267;
constexpr std::uint16_t kMakeClustered = 2276;
constexpr std::uint16_t kMakeStacked = 2277;
constexpr std::uint16_t kMakePercent = 2278;
constexpr std::uint16_t kMarkers = 2279;
constexpr std::uint16_t kLines = 2280;
constexpr std::uint16_t kSeriesLine = 2289;
constexpr std::uint16_t kSeriesColumn = 2290;
constexpr std::uint16_t kRowSeries = 2291;
constexpr std::uint16_t kColumnSeries = 2292;
constexpr std::uint16_t kBinWidth = 2293;
constexpr std::uint16_t kShowOutliers = 2294;
// View Window from the tool bar: the tool panel runs 1905 itself as the
// settings menu's View Window, so the icon sends a number of its own.
constexpr std::uint16_t kViewWindowTool = 2295;
constexpr std::uint16_t kDispStat = 2302;
// The regressions of the Calc menu.
constexpr std::uint16_t kLinearReg = 2281;
constexpr std::uint16_t kQuadraticReg = 2282;
constexpr std::uint16_t kCubicReg = 2283;
constexpr std::uint16_t kQuarticReg = 2284;
constexpr std::uint16_t kQuinticReg = 2285;
constexpr std::uint16_t kExponentialReg = 2286;
constexpr std::uint16_t kPowerReg = 2287;
constexpr std::uint16_t kLogarithmicReg = 2288;
constexpr std::uint16_t kMedMedLine = 2303;
constexpr std::uint16_t kAbExponentialReg = 2304;
constexpr std::uint16_t kSinusoidalReg = 2305;
constexpr std::uint16_t kLogisticReg = 2306;
constexpr std::uint16_t kChartKind = 2633;  // the Type picker: the kind in the message
constexpr std::uint16_t kUndoRedo = OsMsg::kActivateInputHandler;
}  // namespace ChartCmd

// The graph view of a chart: the view window is checked before it is taken,
// the window keeps its shape unless the chart asks for equal scales, and
// "+" and "-" zoom as the chart's Zoom In and Zoom Out.
class ChartGraphView : public GraphView {
public:
    ChartGraphView(const GuiRect& rect, ChartWindow* window);

    ChartView* Chart() const { return static_cast<ChartView*>(Axes()); }

    // False (nothing changed) for a width or height not above 1E-6 or not
    // below 1E6, and for a pie outside 0.01 to 100.
    bool ApplyViewWindow(const ViewBox& box);
    ViewBox CurrentBox() const;

    // Menu commands that reach the view while it has the focus go to the window.
    std::uint16_t Message(GuiMessage& message) override;
    void Zoom(int step) override;
    void SetViewBox(ViewBox box) override { ApplyViewWindow(box); }
    void MatchAspect(int expandOnly) override;

private:
    ChartWindow* window_;
};

// The window's one undo record, registered with the application after each
// change; running it again redoes.
class ChartUndoHook : public OsClientHook {
public:
    explicit ChartUndoHook(ChartWindow& window) : window_(window) {}
    void Run() override;
    bool KeepAlive() override { return true; }

private:
    ChartWindow& window_;
};

class ChartWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 227;
    static constexpr std::uint16_t kMsgInvalidViewWindow = 359;
    static constexpr std::uint16_t kMsgSpreadsheet = 1512;
    static constexpr std::uint16_t kMsgNeedSeries = 1494;
    static constexpr std::uint16_t kMsgCannotMakeLine = 1496;
    static constexpr std::uint16_t kMsgCannotMakeColumn = 1497;
    static constexpr std::uint16_t kMsgNoRegression = 1498;
    static constexpr std::uint16_t kMsgInsufficientData = 1499;
    static constexpr std::uint16_t kMsgValuesIgnored = 1500;
    static constexpr std::uint16_t kMsgCannotModifyFormula = 1506;
    // Half the pen box's side in pixels.
    static constexpr int kPenTolerance = 3;

    ChartWindow(const GuiRect& rect, OsApplication* app, SheetDocument* document);
    ~ChartWindow() override;

    // Builds the view of the settings' kind; false (nothing shown) for a
    // kind whose view does not exist.
    bool SetUp(const ChartSettingsRef& settings, bool newChart, bool applyStoredFlags);
    // The view's settings and the shown view window into the settings.
    void StoreSettings();
    // The view of a kind on the data, or null for a kind without one.
    ChartView* MakeChartView(const ChartDataRef& data, int kind);

    std::uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    void Resize(const GuiRect& frame) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void ReleaseBars() override;
    void DocumentChanged() override;

    // ---- commands ----
    // Runs a menu or tool-bar command; false for one the window does not serve.
    bool RunCommand(std::uint16_t command, bool on);
    void ViewWindowCommand();
    void ZoomIn() { ZoomBy(true); }
    void ZoomOut() { ZoomBy(false); }
    void ZoomToFit();
    // Line, Column and Bar in variants 0 (clustered), 1 (stacked) and 2
    // (100 %), and the other kinds by their commands.
    void ChangeType(std::uint16_t command);
    // Box plots only: the whiskers then reach the smallest and largest values.
    void ToggleShowOutliers();
    void SetMarkersOrLines(bool markers, bool on);
    void SetSeriesOrientation(int orientation);
    // Line (false) or Column (true) for one series of a mixed chart.
    void SeriesToLineOrColumn(int series, bool column);
    void RegressionCommand(int model);
    // A function of x in the text ("=" may lead) becomes a curve of the chart
    // in the cells' units, undoable; true when one was added.
    bool PasteFunction(const MbString& text);
    // The histogram's bins from the Bin Width dialog.
    void BinWidthCommand();
    // Removes every curve after the confirmation, then fits the axes again.
    void ClearAll();
    void RunUndo();
    // The selection goes to the clipboard (and the PC's); Delete removes a
    // selected curve, undoably.
    void CopySelection();
    void DeleteSelected();

    // ---- the pen tools' services (pixel points relative to the graph view) ----
    // Picks under the pen; with select the view takes the pick too. True when
    // the pen is on the object already selected.
    bool SelectAt(GuiPoint pixel, bool select);
    // Drags the selected point by a pixel offset (the axes it may change
    // only), under an undo snapshot of the sheet, and refreshes the windows.
    void DragBy(int dx, int dy);
    // The status text of the selected point moved by a pixel offset;
    // "Cannot modify formula" when the view has none.
    void ShowDragValue(int dx, int dy);
    // The selection's label in the status line.
    void ShowTitle();
    void ClearStatus() { SetStatus(""); }
    // Bit 0 x, bit 1 y: what a drag of the selected point may change; 0
    // unless an editable point is selected.
    std::uint16_t DragAxes() const;
    // The selected point's box in graph-view pixels, 3 wider each way; the
    // whole view without a point.
    GuiRect SelectionPixelRect() const;
    // The select tool becomes current, its icon shown.
    void SelectTool();
    // A new value of the view's selection into the slot (the one it held
    // goes); an empty slot without a selection.
    void TakeSelectionValue(std::unique_ptr<OsClipData>& slot) const;
    // The view takes curves and the focus object offers a clipboard object.
    bool CanPaste() const;
    // What the focus object offers, pasted as a curve; true when one was added.
    bool PasteFromFocus();
    // The frame round the graph view, in exclusive-or.
    void DrawDropFrame();
    GeoMeasurement* Selection() const { return selection_.Get(); }
    void ClearSelection();

    ChartGraphView* Graph() const { return graph_; }
    ChartView* View() const { return graph_ != nullptr ? graph_->Chart() : nullptr; }
    const ChartSettingsRef& Settings() const { return settings_; }
    FigureList& Figures() { return figures_; }
    int UndoKind() const { return undoKind_; }
    bool ShowStatistics() const { return showStatistics_; }
    const std::string& StatusText() const { return status_; }
    // True while the status line holds a trend's check message, not the title.
    bool MessageShown() const { return messageShown_; }
    GuiIconButton* ViewPicker() const { return viewPicker_; }
    GuiIconButton* TypePicker() const { return typePicker_; }
    GuiIconButton* CalcPicker() const { return calcPicker_; }

    // Asks for a view window (the View Window dialog); tests may answer.
    std::function<bool(ViewBox&)> askViewWindow;

private:
    void BeginUndo(int kind);
    void RegisterUndo();
    void SetStatus(const std::string& text);
    void ShowMessageStatus(int message);
    void UpdateMenuChecks();
    void SyncTypeIcon();
    // The icon menu holding the command shows it.
    void ShowInIconMenus(std::uint16_t command);
    void ZoomBy(bool in);
    // The world offset of a pixel offset along the axes of the mask.
    BcdPoint WorldOffset(int dx, int dy, std::uint16_t mask) const;
    void AfterTypeChange(ChartView* view);
    void InstallView(ChartView* view);
    void ApplyStoredMarks(ChartView* view);
    // The selection is the trend of the model code on the selected series.
    bool SelectedTrendIs(int code) const;
    void FinishRegressionCommand();
    // The document's change announcement.
    void AnnounceChange();

    SheetDocument* document_;
    ChartUndoHook undo_;
    FigureList figures_;
    int undoKind_ = 0;
    bool refitPending_ = false;
    ChartSettingsRef settings_;
    ChartSettingsRef savedSettings_;
    std::unique_ptr<ChartView> keptView_;
    bool showStatistics_ = true;
    ChartGraphView* graph_ = nullptr;  // a child
    GuiIconButton* viewPicker_ = nullptr;
    GuiIconButton* typePicker_ = nullptr;
    GuiIconButton* calcPicker_ = nullptr;
    std::string status_;
    bool messageShown_ = false;
    PlotObjectRef selection_;
};

// Whether trends show their statistics: the chart is the active window, the
// statistics result window its partner, and both the chart's and the
// sheet's display options are on.
bool ChartStatDisplayApplies();

class SheetWindow;

// The chart window of the sheet's chart, set up (newChart: the axes fitted to
// the data); null after the "unavailable" box when the chart's kind has no view.
ChartWindow* ChartWindowFor(SheetWindow& sheet, const GuiRect& rect, OsApplication* app, bool newChart);

// Registers the window's maker (type 227).
void ChartRegisterWindow();

}  // namespace tl
