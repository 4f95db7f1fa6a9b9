#include "apps/spreadsheet/chart/chart_window.h"

#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/geo_view_window_dialog.h"
#include "apps/spreadsheet/chart/cell_series.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_bin_width_dialog.h"
#include "apps/spreadsheet/chart/chart_category_views.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "apps/spreadsheet/chart/chart_shape_views.h"
#include "apps/spreadsheet/chart/chart_tool_pictures.h"
#include "apps/spreadsheet/chart/chart_tools.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart/chart_value_clip.h"
#include "apps/spreadsheet/chart/chart_window_commands.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_tool_pictures.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_result_window.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_drag_tool.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"
#include "os/os_unavailable_box.h"
#include "os/os_window_registry.h"
#include "plot/plot_constants.h"
#include "plot/views/graph_tools.h"

namespace tl {

namespace {

// Sent by the window to itself after a change: its undo record is registered.
constexpr std::uint16_t kRegisterUndo = 3885;
// After a reset of the set-up the axes are fitted again.
constexpr std::uint16_t kRefitAfterLoop = OsSettingsCommand::kResetSetup;
constexpr int kAxesModeNone = 0;
constexpr int kAxesModeShown = 2;
constexpr std::uint8_t kStatResultWindowType = 241;
// The error box of a fitted curve that cannot be drawn.
constexpr int kErrCannotDraw = 53;
// Asks an object for a clipboard object of what the pen holds or selects:
// the pointer is the requester's slot.

// 1E-6 and 1E6: the narrowest and widest view windows taken.
constexpr BcdReal kLeastSide{{0x01}, 0x0994};
constexpr BcdReal kMostSide{{0x01}, 0x1006};

// The Type picker's kinds (the Spreadsheet's own pictures) and the commands
// they stand for.
struct KindCommand {
    int kind;
    std::uint16_t command;
};
constexpr KindCommand kKindCommands[] = {
    {1, ChartCmd::kLineClustered}, {2, ChartCmd::kLineStacked},
    {3, ChartCmd::kLinePercent},   {5, ChartCmd::kColumnClustered},
    {7, ChartCmd::kColumnStacked}, {8, ChartCmd::kColumnPercent},
    {6, ChartCmd::kBarClustered},  {9, ChartCmd::kBarStacked},
    {10, ChartCmd::kBarPercent},   {11, ChartCmd::kPie},
    {4, ChartCmd::kScatter},       {14, ChartCmd::kHistogram},
    {13, ChartCmd::kBoxWhisker},
};

const GuiIconChoice* TypeChoices() {
    static const GuiIconChoice table[] = {
        {SheetToolPicture(1), 1},   {SheetToolPicture(2), 2},        {SheetToolPicture(3), 3},
        {SheetToolPicture(5), 5},   {SheetToolPicture(7), 7},        {SheetToolPicture(8), 8},
        {SheetToolPicture(6), 6},   {SheetToolPicture(9), 9},        {SheetToolPicture(10), 10},
        {SheetToolPicture(11), 11}, {SheetToolPicture(4), 4},        {SheetToolPicture(14), 14},
        {SheetToolPicture(13), 13}, {nullptr, ChartCmd::kChartKind},
    };
    return table;
}


// While the chart handles a message or draws, its curves take the system's
// angle unit as the function angle of flags 38 and 39 (degrees, radians and
// grads coded 2, 1 and 3 there); the field is put back afterwards.
class ChartAngleScope {
public:
    ChartAngleScope() : saved_(OsGetFlags3839Field(kField)) {
        static constexpr int kCoded[] = {2, 1, 3};
        const int unit = OsGetSetupFlag(kSystemAngleFlag);
        const int wanted = unit >= 0 && unit <= 2 ? kCoded[unit] : saved_;
        if (wanted != saved_) {
            OsSetFlags3839Field(kField, wanted);
            changed_ = true;
        }
    }
    ~ChartAngleScope() {
        if (changed_) OsSetFlags3839Field(kField, saved_);
    }
    ChartAngleScope(const ChartAngleScope&) = delete;
    ChartAngleScope& operator=(const ChartAngleScope&) = delete;

private:
    static constexpr int kField = 2;
    static constexpr int kSystemAngleFlag = 2;
    int saved_;
    bool changed_ = false;
};

SheetChartStoredBox BoxOf(const ChartGraphView& graph) {
    SheetChartStoredBox stored;
    stored.box = graph.CurrentBox();
    stored.word = static_cast<std::uint32_t>(graph.AxesMode());
    return stored;
}

}  // namespace

// ---- ChartGraphView ---------------------------------------------------------

ChartGraphView::ChartGraphView(const GuiRect& rect, ChartWindow* window)
    : GraphView(rect, 0, 0), window_(window) {}

ViewBox ChartGraphView::CurrentBox() const {
    if (Axes() == nullptr) return ViewBox();
    return ViewBox::FromRanges(Axes()->CopyXRange(), Axes()->CopyYRange());
}

bool ChartGraphView::ApplyViewWindow(const ViewBox& box) {
    ChartView* chart = Chart();
    if (chart == nullptr) return false;
    const BcdValue w = box.xmax - box.xmin;
    const BcdValue h = box.ymax - box.ymin;
    const BcdValue least = PlotVal(kLeastSide);
    const BcdValue most = PlotVal(kMostSide);
    if (!(w > least && h > least && w < most && h < most)) return false;
    if (chart->Kind() == 11) {
        const BcdValue low = PlotVal(kPlotHundredth);
        const BcdValue high = BcdValue::BcdValFromInt(100);
        if (w < low || w > high || h < low || h > high) return false;
    }
    chart->SetXRange(RealRange(box.xmin, box.xmax));
    chart->SetYRange(RealRange(box.ymin, box.ymax));
    MatchAspect(0);
    InvalidateAndRedraw();
    return true;
}

std::uint16_t ChartGraphView::Message(GuiMessage& message) {
    const ChartAngleScope angle;
    if (message.type == GuiMsg::kDraggedClip && window_ != nullptr) {
        // Another window asks for the object under a pen that the select
        // tool holds.
        GuiToolRef tool;
        PeekTool(tool);
        const auto* select = dynamic_cast<const ChartSelectTool*>(tool.Get());
        auto* slot = static_cast<std::unique_ptr<OsClipData>*>(message.Pointer0());
        if (select != nullptr && select->Active() && slot != nullptr) window_->TakeSelectionValue(*slot);
        return 0;
    }
    std::uint16_t id = 0, n = 0;
    // Every chart command lies above the toolkit's own message numbers.
    if (window_ != nullptr && GuiDecodeSignalUnsigned(message.type, &id, &n) && n >= 8 && n <= 11 &&
        id >= ChartCmd::kZoomIn)
        return window_->Message(message);
    return GraphView::Message(message);
}

void ChartGraphView::Zoom(int step) {
    if (window_ == nullptr) return;
    if (step < 0)
        window_->ZoomIn();
    else
        window_->ZoomOut();
}

void ChartGraphView::MatchAspect(int expandOnly) {
    // Only a chart that asks for equal scales (the pie) keeps its shape.
    PlotAxes* axes = Axes();
    if (axes == nullptr || Canvas() == nullptr || !axes->HasFlag(PlotFlag::kSquare)) return;
    const GuiRect r = Canvas()->TargetRect();
    const RealRange x = axes->CopyXRange();
    const RealRange y = axes->CopyYRange();
    const BcdValue xs = (x.hi - x.lo) / BcdValue::BcdValFromInt(r.Width());
    const BcdValue ys = (y.hi - y.lo) / BcdValue::BcdValFromInt(r.Height());
    if (expandOnly != 0 && xs < ys)
        axes->SetXRange(x.ScaledAboutCentre(ys / xs));
    else
        axes->SetYRange(y.ScaledAboutCentre(xs / ys));
    axes->RecomputeScales();
}

// ---- undo record --------------------------------------------------------------

void ChartUndoHook::Run() {
    window_.RunUndo();
}

// ---- ChartWindow --------------------------------------------------------------

ChartWindow::ChartWindow(const GuiRect& rect, OsApplication* app, SheetDocument* document)
    : OsAppView(rect, nullptr, document, app), document_(document), undo_(*this) {
    type_ = kWindowType;
    graph_ = new ChartGraphView(Client(), this);
    GuiObject::Add(graph_, true);
    // The drop tool, not the zoom box, until the chart has the focus.
    graph_->SetTool(new ChartDropTool(graph_, this));
    if (app != nullptr)
        if (auto* sheet = dynamic_cast<SheetWindow*>(app->MainWindow())) showStatistics_ = sheet->ShowStatistics();
}

ChartWindow::~ChartWindow() {
    if (OsApplication* app = App())
        if (app->InputHandlerObject() == &undo_) app->ClearInputHandler(&undo_);
    // The views refer to the figure list: they go first.
    keptView_.reset();
    if (graph_ != nullptr) graph_->SetAxes(nullptr);
}

ChartView* ChartWindow::MakeChartView(const ChartDataRef& data, int kind) {
    data->Rescale();
    switch (kind) {
        case 2:
            return new LineChartView(ChartDataRef(new StackedLineData(data)), &figures_);
        case 3:
            data->SetPointScaling(true);
            return new LineChartView(ChartDataRef(new PercentLineData(data)), &figures_);
        case 4:
            if (data->SeriesCount() < 2) return new ScatterChartView(data, &figures_);
            data->SetXSeries(true);
            return new MultiScatterChartView(data, &figures_);
        case 5:
            return new MixedChartView(data, &figures_, 5);
        case 6:
            return new BarChartView(data, &figures_);
        case 7:
            return new StackedColumnChartView(ChartDataRef(new StackedBarData(data)), &figures_);
        case 8:
            data->SetPointScaling(true);
            return new StackedColumnChartView(ChartDataRef(new PercentBarData(data)), &figures_);
        case 9:
            return new StackedBarChartView(ChartDataRef(new StackedBarData(data)), &figures_);
        case 10:
            data->SetPointScaling(true);
            return new StackedBarChartView(ChartDataRef(new PercentBarData(data)), &figures_);
        case 11:
            return new PieChartView(ChartDataRef(new PieData(data)), &figures_);
        case 13:
            return new BoxPlotChartView(ChartDataRef(new BoxPlotData(data)), &figures_);
        case 14:
            return new HistogramChartView(ChartDataRef(new HistogramData(data)), &figures_);
        default:
            return new MixedChartView(data, &figures_, 1);
    }
}

void ChartWindow::ApplyStoredMarks(ChartView* view) {
    auto* mixed = dynamic_cast<MixedChartView*>(view);
    if (mixed == nullptr || settings_->marked.empty()) return;
    // The stored list names the series drawn as columns.
    mixed->SetAllLines();
    for (std::int32_t s : settings_->marked) mixed->SetSeriesColumn(s, true);
}

bool ChartWindow::SetUp(const ChartSettingsRef& settings, bool newChart, bool applyStoredFlags) {
    if (!settings) return false;
    figures_.Clear();
    settings_ = settings;
    ChartDataRef data(new ScaledCellSeries(settings_->source));
    ChartView* view = MakeChartView(data, settings_->kind);
    if (view == nullptr) return false;
    constexpr std::uint16_t kBoth = ChartFlag::kMarkers | ChartFlag::kLines;
    // Settings never stored by a view hold neither: markers and lines stay on.
    if ((!newChart || applyStoredFlags) && (settings_->flags & kBoth) != 0) {
        view->SetMarkers((settings_->flags & ChartFlag::kMarkers) != 0);
        view->SetLines((settings_->flags & ChartFlag::kLines) != 0);
    } else if (newChart && !applyStoredFlags && settings_->kind == 4) {
        view->SetLines(false);
    }
    keptView_.reset();
    graph_->SetAxes(view);
    view->SetOptionFlag((settings_->flags & ChartFlag::kOption) != 0);
    if (newChart) {
        graph_->SetAxesModeValue(settings_->kind == 11 ? kAxesModeNone : kAxesModeShown);
        graph_->ApplyAxesMode();
        refitPending_ = true;
    } else {
        const int kind = settings_->kind;
        if ((settings_->flags & ChartFlag::kAutoBins) == 0) {
            view->SetBins(settings_->binStart, settings_->binWidth);
            view->Data().Recompute();
            view->Relayout();
            view->Refresh(true);
        }
        // The stored trends are fitted again on their series.
        const std::vector<ChartRegressionEntry> trends = settings_->regressions;
        for (const ChartRegressionEntry& trend : trends) {
            if (trend.modelCode == 0) continue;
            view->SelectSeries(trend.series);
            view->AddRegression(trend.modelCode, false);
        }
        view->SetSelection(nullptr);
        if (kind == 1 || kind == 5 || kind == 12) ApplyStoredMarks(view);
        graph_->SetAxesModeValue(settings_->axesMode);
        graph_->ApplyAxesMode();
        if (!graph_->ApplyViewWindow(ViewBox::FromRanges(settings_->xRange, settings_->yRange)))
            refitPending_ = true;
    }
    UpdateMenuChecks();
    SyncTypeIcon();
    return true;
}

void ChartWindow::StoreSettings() {
    ChartView* view = View();
    if (view == nullptr || !settings_) return;
    view->SaveSettings(*settings_.Get());
    const ViewBox box = graph_->CurrentBox();
    settings_->xRange = RealRange(box.xmin, box.xmax);
    settings_->yRange = RealRange(box.ymin, box.ymax);
    settings_->axesMode = graph_->AxesMode();
}

void ChartWindow::AnnounceChange() {
    if (document_ != nullptr) document_->AnnounceChange();
}

// ---- drawing and layout -------------------------------------------------------

void ChartWindow::Draw() {
    const ChartAngleScope angle;
    if (refitPending_ && View() != nullptr) {
        refitPending_ = false;
        graph_->RefreshAxes();
        StoreSettings();
    }
    OsAppView::Draw();
    ShowTitle();
}

void ChartWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (graph_ != nullptr) {
        graph_->Resize(Client());
        graph_->Invalidate();
    }
}

void ChartWindow::DocumentChanged() {
    ChartView* view = View();
    if (view == nullptr) return;
    // The cells are read again under any adapter, which then derives anew,
    // and the trends are fitted to them.
    view->Refresh(true);
    if (view->Selection() == nullptr && selection_.Get() != nullptr &&
        selection_.Get()->Kind() == ChartPointRef::kKind)
        ClearSelection();
    graph_->InvalidateAndRedraw();
}

const GuiMenuEntry* ChartWindow::MenuDescription() {
    return ChartMenus();
}

void ChartWindow::BarsBuilt() {
    viewPicker_ = typePicker_ = calcPicker_ = nullptr;
    if (OsAppToolPanel* panel = IconPanel()) {
        const auto picker = [&](const GuiIconChoice* table) {
            auto* button = new GuiIconButton(0, 0, table, 4, true, GuiButtonStyle::kEnabled);
            panel->AppendAtRight(button, false);
            return button;
        };
        viewPicker_ = picker(ChartViewChoices());
        typePicker_ = picker(TypeChoices());
        calcPicker_ = picker(ChartCalcChoices());
        panel->AppendAtRight(
            new GuiBitmapButton(
                OsDefaultIconSize(), ChartToolPicture(ChartCommand(ChartCmd::kToggleAxes)->tool),
                ChartCmd::kToggleAxes, GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
            false);
    }
    SyncTypeIcon();
    UpdateMenuChecks();
    SetStatus(status_);
}

void ChartWindow::ReleaseBars() {
    viewPicker_ = typePicker_ = calcPicker_ = nullptr;
    OsAppView::ReleaseBars();
}

void ChartWindow::SetStatus(const std::string& text) {
    status_ = text;
    if (GuiBottomBar* bar = BottomBar()) {
        bar->SetFieldText(1, status_.c_str());
        if (bar->IsShown()) bar->Draw();
    }
}

void ChartWindow::ShowMessageStatus(int message) {
    SetStatus(OsMessageText(message));
}

void ChartWindow::UpdateMenuChecks() {
    ChartView* view = View();
    if (view == nullptr || App() == nullptr || MenuBar() == nullptr) return;
    const bool lineLike = view->IsLineLike();
    SetMenuItemMark2(ChartCmd::kMarkers, view->Markers());
    SetMenuItemMark2(ChartCmd::kLines, view->Lines());
    SetMenuItemState(ChartCmd::kMarkers, lineLike);
    SetMenuItemState(ChartCmd::kLines, lineLike);
    SetMenuItemState(ChartCmd::kShowOutliers, view->Kind() == 13);
    SetMenuItemMark2(ChartCmd::kShowOutliers, view->GetOptionFlag());
    const bool rows = settings_ && settings_->source.orientation == 1;
    SetMenuItemMark(ChartCmd::kRowSeries, rows);
    SetMenuItemMark(ChartCmd::kColumnSeries, !rows);
    SetMenuItemState(ChartCmd::kBinWidth, view->Kind() == 14);
    SetMenuItemMark2(ChartCmd::kDispStat, showStatistics_);
}

void ChartWindow::ShowInIconMenus(std::uint16_t command) {
    if (command == ChartCmd::kViewWindow) command = ChartCmd::kViewWindowTool;
    // The pen tools end as the select tool: its icon comes back with it.
    const bool tool =
        command == ChartCmd::kZoomBox || command == ChartCmd::kPan || command == ChartCmd::kSelect;
    for (GuiIconButton* picker : {viewPicker_, calcPicker_}) {
        if (picker == nullptr) continue;
        const int index = picker->FindIndex(command);
        if (index >= 0) picker->ClampIndex(index);
    }
    if (!tool && viewPicker_ != nullptr && viewPicker_->FindIndex(command) >= 0)
        viewPicker_->ClampIndex(viewPicker_->FindIndex(ChartCmd::kSelect));
}

void ChartWindow::SyncTypeIcon() {
    ChartView* view = View();
    if (typePicker_ == nullptr || view == nullptr) return;
    const int index = typePicker_->FindIndex(std::uint16_t(view->MenuKind()));
    if (index >= 0) typePicker_->ClampIndex(index);
}

// ---- undo -------------------------------------------------------------------

void ChartWindow::BeginUndo(int kind) {
    ChartView* view = View();
    undoKind_ = kind;
    // Curves the previous change removed go for good.
    figures_.Purge(nullptr);
    figures_.RefreshAll();
    keptView_.reset();
    if (view != nullptr) {
        view->CommitEdit();
        view->SetSnapshot(BoxOf(*graph_));
        if (kind == 1) keptView_.reset(view->Clone());
    }
    if (kind == 3 || kind == 4) {
        StoreSettings();
        savedSettings_ = ChartSettingsRef(new ChartSettings(*settings_.Get()));
    }
}

void ChartWindow::RegisterUndo() {
    OsApplication* app = App();
    if (app == nullptr) return;
    if (app->ActiveWindow() != this) app->ActivateWindow(this);
    undo_.OsSetInputHandlerToApp();
}

void ChartWindow::RunUndo() {
    ChartView* view = View();
    if (view == nullptr) return;
    if (undoKind_ == 3 || undoKind_ == 4) {
        ClearSelection();
        SetStatus("");
        ChartSettingsRef current = settings_;
        ChartSettingsRef restored = savedSettings_;
        savedSettings_ = current;
        // The document shares the settings being shown.
        if (document_ != nullptr) document_->SetChart(restored.Get());
        SetUp(restored, false, true);
        graph_->InvalidateAndRedraw();
        return;
    }
    if (undoKind_ == 5) {
        view->ToggleOptionFlag();
        UpdateMenuChecks();
        ClearSelection();
        SetStatus("");
        graph_->InvalidateAndRedraw();
        return;
    }
    const SheetChartStoredBox now = BoxOf(*graph_);
    figures_.SwapHiddenStates();
    view->UndoSwap();
    SheetChartStoredBox back = view->Snapshot();
    if (keptView_) {
        ChartView* kept = keptView_.release();
        view->SetSnapshot(now);
        keptView_.reset(view->Clone());
        back = kept->Snapshot();
        kept->SetSnapshot(now);
        graph_->SetAxes(kept);  // the current view goes
        kept->ConfigureDataScaling();
        kept->Data().Rescale();
    } else {
        view->SetSnapshot(now);
    }
    graph_->SetAxesModeValue(int(back.word));
    graph_->ApplyAxesMode();
    View()->SetXRange(back.box.GetXRange());
    View()->SetYRange(RealRange(back.box.ymin, back.box.ymax));
    SyncTypeIcon();
    ClearSelection();
    UpdateMenuChecks();
    SetStatus("");
    StoreSettings();
    AnnounceChange();
    graph_->InvalidateAndRedraw();
}

// ---- commands -----------------------------------------------------------------

void ChartWindow::SelectTool() {
    // A frame the drop tool showed goes with it.
    GuiToolRef current;
    graph_->PeekTool(current);
    if (const auto* drop = dynamic_cast<const ChartDropTool*>(current.Get()); drop != nullptr && drop->FrameShown())
        DrawDropFrame();
    graph_->SetTool(new ChartSelectTool(graph_, this));
    if (viewPicker_ != nullptr) viewPicker_->ClampIndex(viewPicker_->FindIndex(ChartCmd::kSelect));
}

void ChartWindow::ZoomBy(bool in) {
    const ViewBox box = graph_->CurrentBox();
    const BcdValue f = in ? PlotVal(kPlotQuarter) : PlotVal(kPlotHalf);
    const BcdValue dx = (box.xmax - box.xmin) * f;
    const BcdValue dy = (box.ymax - box.ymin) * f;
    ViewBox next = in ? ViewBox(box.xmin + dx, box.ymin + dy, box.xmax - dx, box.ymax - dy)
                      : ViewBox(box.xmin - dx, box.ymin - dy, box.xmax + dx, box.ymax + dy);
    graph_->ApplyViewWindow(next);
    SelectTool();
}

void ChartWindow::ZoomToFit() {
    graph_->RefreshAxes();
    StoreSettings();
    SelectTool();
}

void ChartWindow::ViewWindowCommand() {
    ChartView* view = View();
    if (view == nullptr) return;
    SetStatus("");
    ViewBox box = graph_->CurrentBox();
    view->UnscaleViewWindow(box);
    for (;;) {
        bool ok;
        if (askViewWindow) {
            ok = askViewWindow(box);
        } else {
            BcdValue values[4] = {box.xmin, box.xmax, box.ymin, box.ymax};
            ok = GeoRunViewWindowDialog(kMsgSpreadsheet, values);
            box = ViewBox(values[0], values[2], values[1], values[3]);
        }
        if (!ok) return;
        ViewBox scaled = box;
        View()->ScaleViewWindow(scaled);
        if (graph_->ApplyViewWindow(scaled)) break;
        OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(kMsgInvalidViewWindow),
                     false);
    }
    StoreSettings();
}

void ChartWindow::InstallView(ChartView* view) {
    graph_->SetAxes(view);
}

void ChartWindow::AfterTypeChange(ChartView* view) {
    const int mode = view->Kind() == 11 ? kAxesModeNone : kAxesModeShown;
    InstallView(view);
    graph_->SetAxesModeValue(mode);
    graph_->ApplyAxesMode();
    view->Data().Rescale();
    refitPending_ = true;
    ClearSelection();
    RegisterUndo();
    SelectTool();
    UpdateMenuChecks();
    SyncTypeIcon();
    StoreSettings();
    InvalidateClient();
    Draw();
}

void ChartWindow::ChangeType(std::uint16_t command) {
    ChartView* view = View();
    if (view == nullptr) return;
    int variant = 0;
    int family = 0;  // 1 line, 5 column, 6 bar
    // The families' own commands make their clustered variant.
    if (command == ChartCmd::kLine) command = ChartCmd::kLineClustered;
    if (command == ChartCmd::kColumn) command = ChartCmd::kColumnClustered;
    if (command == ChartCmd::kBar) command = ChartCmd::kBarClustered;
    switch (command) {
        case ChartCmd::kLineClustered:
        case ChartCmd::kLineStacked:
        case ChartCmd::kLinePercent:
            family = 1;
            variant = command - ChartCmd::kLineClustered;
            break;
        case ChartCmd::kColumnClustered:
        case ChartCmd::kColumnStacked:
        case ChartCmd::kColumnPercent:
            family = 5;
            variant = command - ChartCmd::kColumnClustered;
            break;
        case ChartCmd::kBarClustered:
        case ChartCmd::kBarStacked:
        case ChartCmd::kBarPercent:
            family = 6;
            variant = command - ChartCmd::kBarClustered;
            break;
        default:
            break;
    }
    int wanted = 0;
    if (family == 1)
        wanted = variant == 0 ? 1 : variant == 1 ? 2 : 3;
    else if (family == 5)
        wanted = variant == 0 ? 5 : variant == 1 ? 7 : 8;
    else if (family == 6)
        wanted = variant == 0 ? 6 : variant == 1 ? 9 : 10;
    else if (command == ChartCmd::kScatter)
        wanted = 4;
    else if (command == ChartCmd::kPie)
        wanted = 11;
    else if (command == ChartCmd::kBoxWhisker)
        wanted = 13;
    else if (command == ChartCmd::kHistogram)
        wanted = 14;
    if (wanted == 0 || view->Kind() == wanted) return;
    if (auto* mixed = dynamic_cast<MixedChartView*>(view)) {
        if (wanted == 1 && mixed->ColumnCount() == 0) return;
        if (wanted == 5 && mixed->ColumnCount() == view->SelectableSeriesCount()) return;
    }
    BeginUndo(1);
    ChartDataRef data = view->Data().BaseData();
    ChartView* next = nullptr;
    if (wanted == 11 || wanted == 13 || wanted == 14) {
        data->SetPointScaling(false);
        next = MakeChartView(data, wanted);
    } else if (family != 0) {
        ChartView* clustered = nullptr;
        if (family == 1)
            clustered = new MixedChartView(data, &figures_, 1);
        else if (family == 5)
            clustered = new MixedChartView(data, &figures_, 5);
        else
            clustered = new BarChartView(data, &figures_);
        data->SetPointScaling(false);
        if (variant == 0) {
            next = clustered;
        } else {
            next = variant == 1 ? clustered->MakeStacked() : clustered->MakePercent();
            delete clustered;
        }
    } else {
        data->SetPointScaling(false);
        data->SetXSeries(true);
        data->Rescale();
        if (data->SeriesCount() < 2) {
            data->SetXSeries(false);
            next = new ScatterChartView(data, &figures_);
        } else {
            next = new MultiScatterChartView(data, &figures_);
        }
        next->SetLines(false);
    }
    // Curves belong to the chart they were fitted on: they go with the
    // change, and come back with its undo.
    view->DeleteAllCurves();
    AfterTypeChange(next);
}

void ChartWindow::ToggleShowOutliers() {
    ChartView* view = View();
    if (view == nullptr || view->Kind() != 13) return;
    BeginUndo(5);
    ClearSelection();
    view->ToggleOptionFlag();
    RegisterUndo();
    StoreSettings();
    UpdateMenuChecks();
    graph_->InvalidateAndRedraw();
}

void ChartWindow::SetMarkersOrLines(bool markers, bool on) {
    ChartView* view = View();
    if (view == nullptr) return;
    const bool current = markers ? view->Markers() : view->Lines();
    const bool other = markers ? view->Lines() : view->Markers();
    // Markers and lines are never both off.
    if (on == current || (!on && !other)) {
        UpdateMenuChecks();
        return;
    }
    BeginUndo(1);
    if (markers)
        view->SetMarkers(on);
    else
        view->SetLines(on);
    RegisterUndo();
    StoreSettings();
    UpdateMenuChecks();
    graph_->InvalidateAndRedraw();
}

void ChartWindow::SetSeriesOrientation(int orientation) {
    if (!settings_ || View() == nullptr) return;
    if (settings_->source.orientation == orientation) return;
    BeginUndo(3);
    ChartSettingsRef changed(new ChartSettings(*settings_.Get()));
    changed->source.orientation = std::uint16_t(orientation);
    changed->regressions.clear();
    changed->marked.clear();
    if (document_ != nullptr) document_->SetChart(changed.Get());
    SetStatus("");
    ClearSelection();
    SetUp(changed, true, true);
    RegisterUndo();
    InvalidateClient();
    Draw();
}

void ChartWindow::SeriesToLineOrColumn(int series, bool column) {
    ChartView* view = View();
    auto* mixed = dynamic_cast<MixedChartView*>(view);
    if (mixed == nullptr) {
        ShowMessageStatus(column ? kMsgCannotMakeColumn : kMsgCannotMakeLine);
        return;
    }
    if (series < 0 || series >= view->SelectableSeriesCount()) {
        ShowMessageStatus(kMsgNeedSeries);
        return;
    }
    BeginUndo(1);
    mixed->SetSeriesColumn(series, column);
    RegisterUndo();
    StoreSettings();
    UpdateMenuChecks();
    SyncTypeIcon();
    graph_->InvalidateAndRedraw();
}

void ChartWindow::BinWidthCommand() {
    ChartView* view = View();
    if (view == nullptr || view->Kind() != 14) return;
    BcdValue start, width, minimum, maximum;
    view->GetBins(start, width);
    if (!view->DataRange(minimum, maximum)) return;
    const ChartData& data = view->Data();
    for (BcdValue* v : {&start, &width, &minimum, &maximum}) data.UnscaleY(*v);
    // Cancel closes only the dialog: nothing is recorded or applied.
    if (!ChartAskBinWidth(start, width, minimum, maximum)) return;
    BeginUndo(4);
    data.ScaleY(start);
    data.ScaleY(width);
    view->SetBins(start, width);
    view->Data().Recompute();
    view->Relayout();
    graph_->RefreshAxes();
    StoreSettings();
    RegisterUndo();
}

void ChartWindow::ClearAll() {
    if (figures_.Count() > 0 && OsConfirmClearAll() == GuiButtonId::kOk) {
        if (View() != nullptr) View()->DeleteAllCurves();
        ClearSelection();
        // Not undoable: the curves go for good, and no record is registered.
        BeginUndo(2);
        if (OsApplication* app = App())
            if (app->InputHandlerObject() == &undo_) app->ClearInputHandler(&undo_);
        StoreSettings();
    }
    graph_->RefreshAxes();
    StoreSettings();
}

bool ChartWindow::PasteFunction(const MbString& text) {
    ChartView* view = View();
    if (view == nullptr || !view->AllowsRegression()) return false;
    const char* chars = text.Text() != nullptr ? text.Text() : "";
    const MbString expression(chars[0] == '=' ? chars + 1 : chars);
    // Without the simple forms a linear text is a function too, not a line.
    GeoCurveResult result = GeoCurveResult::FromExpression(expression, 0, 1);
    OsRefHandle made(result.MakeFigure());
    result.Free();
    const auto* function = dynamic_cast<const GeoFunctionFigure*>(static_cast<const GeoFigure*>(made.Get()));
    if (function == nullptr || function->TypeCode() != GeoType::kFunction) return false;
    BeginUndo(2);
    view->AddFigure(new ChartFunctionFigure(function->GetExpressionText(), view->DataRef()));
    graph_->InvalidateAndRedraw();
    RegisterUndo();
    return true;
}

void ChartWindow::RegressionCommand(int model) {
    ChartView* view = View();
    if (view == nullptr) return;
    const int kind = view->Kind();
    if (kind == 6 || kind == 9 || kind == 10 || kind == 11 || kind == 13) {
        ShowMessageStatus(kMsgNoRegression);
        return;
    }
    ChartDataRef data;
    if ((!view->IsPointSelected() && view->SelectableSeriesCount() != 1) ||
        !view->BuildRegressionData(data)) {
        ShowMessageStatus(kMsgNeedSeries);
        return;
    }
    // A valid, visible curve of the model on the series is not made twice:
    // when that very curve is selected it is deleted and fitted again (one
    // undoable change); with a data point or another curve selected nothing
    // is deleted and nothing added.
    bool deleted = false;
    if (const std::unique_ptr<ChartRegression> probe = MakeChartRegression(model, data);
        probe != nullptr && view->HasRegression(probe->KindCode())) {
        if (!SelectedTrendIs(probe->KindCode())) {
            FinishRegressionCommand();
            return;
        }
        DeleteSelected();
        deleted = true;
        if (view->HasRegression(probe->KindCode())) {
            FinishRegressionCommand();
            return;
        }
    }
    // After a deletion the change is already begun: beginning again would
    // drop the deleted curve for good, and Undo could not bring it back.
    if (!deleted) BeginUndo(2);
    ChartTrendFigure* trend = view->AddRegression(model, ChartStatDisplayApplies());
    if (trend == nullptr) {
        OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(kMsgInsufficientData),
                     false);
        FinishRegressionCommand();
        return;
    }
    StoreSettings();
    RegisterUndo();
    graph_->InvalidateAndRedraw();
    if (!trend->IsVisible()) {
        // Fitted but not drawable: the result window shows no result.
        if (OsApplication* app = App())
            if (auto* result = dynamic_cast<StatResultWindow*>(app->OtherWindow(this))) result->SetViewMode(0);
        OsErrorBox(kErrCannotDraw, false);
        FinishRegressionCommand();
        return;
    }
    // The check message goes last; the next draw of the window puts the
    // title back.
    const int check = view->CheckRegressions();
    if (check == 1 || check == 2) {
        ShowMessageStatus(check == 1 ? kMsgInsufficientData : kMsgValuesIgnored);
        messageShown_ = true;
    } else {
        ShowTitle();
    }
    FinishRegressionCommand();
}

// Whatever the command did, the pen selects again and the menu shows the
// curves the series has now.
void ChartWindow::FinishRegressionCommand() {
    SelectTool();
    UpdateMenuChecks();
}

bool ChartWindow::SelectedTrendIs(int code) const {
    ChartView* view = View();
    if (view == nullptr) return false;
    const auto* trend = dynamic_cast<const ChartTrendFigure*>(ChartView::FigureOf(view->Selection()));
    int series = 0;
    if (trend == nullptr || !view->GetSelectedSeries(series)) return false;
    std::int32_t identity[2] = {};
    trend->GetIdentity(identity);
    return identity[0] == code && identity[1] == series;
}

std::uint16_t ChartWindow::Message(GuiMessage& m) {
    const ChartAngleScope angle;
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignalUnsigned(m.type, &id, &n)) {
        if (id == ChartCmd::kChartKind) {
            for (const KindCommand& k : kKindCommands)
                if (k.kind == int(m.Word0())) ChangeType(k.command);
            return 0;
        }
        if (id != ChartCmd::kUndoRedo && n >= 8 && n <= 11) {
            ShowInIconMenus(id);
            if (RunCommand(id, n != 10)) return 0;
        }
    }
    switch (m.type) {
        case GuiMsg::kHide:
            StoreSettings();
            ClearSelection();
            return OsAppView::Message(m);
        case GuiMsg::kClose:
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
            StoreSettings();
            return OsAppView::Message(m);
        case GuiMsg::kGainFocus:
        case GuiMsg::kMayTakeFocus:
            UpdateMenuChecks();
            SyncTypeIcon();
            SelectTool();
            return OsAppView::Message(m);
        case GuiMsg::kLoseFocus:
            StoreSettings();
            ClearSelection();
            graph_->InvalidateAndRedraw();
            graph_->SetTool(new ChartDropTool(graph_, this));
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            // Backspace deletes the selected curve.
            if (m.data == GuiEditKeys::Key::kBackspace) {
                DeleteSelected();
                return 0;
            }
            return OsAppView::Message(m);
        case GraphViewMsg::kViewChanged:
            StoreSettings();
            return 0;
        case kRegisterUndo:
            RegisterUndo();
            return 0;
        case OsMsg::kAfterLoop:
            if (m.data != kRefitAfterLoop) return OsAppView::Message(m);
            graph_->RefreshAxes();
            StoreSettings();
            return 0;
        default:
            return OsAppView::Message(m);
    }
}

// ---- selection and the pen tools' services -----------------------------------

bool ChartStatDisplayApplies() {
    OsApplication* app = OsCurrentApplication();
    OsAppView* active = app != nullptr ? app->ActiveWindow() : nullptr;
    auto* chart = dynamic_cast<ChartWindow*>(active);
    if (chart == nullptr || !chart->ShowStatistics()) return false;
    OsAppView* other = app->OtherWindow(active);
    if (other == nullptr || other->TypeCode() != kStatResultWindowType) return false;
    auto* sheet = dynamic_cast<SheetWindow*>(app->MainWindow());
    return sheet != nullptr && sheet->ShowStatistics();
}

void ChartWindow::ClearSelection() {
    selection_.Assign(PlotObjectRef());
    figures_.MarkAll(false);
    if (ChartView* view = View()) {
        view->SetSelection(nullptr);
        view->SetShownMark(nullptr);
    }
}

bool ChartWindow::SelectAt(GuiPoint pixel, bool select) {
    ChartView* view = View();
    PlotCanvas* canvas = graph_->Canvas();
    if (view == nullptr || canvas == nullptr) return false;
    const GuiRect& c = graph_->Client();
    const int x = pixel.x + c.left, y = pixel.y + c.top;
    const auto at = [](int px, int py) { return GuiPoint{std::int16_t(px), std::int16_t(py)}; };
    ViewBox pen;
    pen.SetFromCorners(canvas->PixelToWorld(at(x - kPenTolerance, y + kPenTolerance)),
                       canvas->PixelToWorld(at(x + kPenTolerance, y - kPenTolerance)));
    bool same = false;
    PlotObjectRef hit;
    if (GeoMeasurement* object = view->HitTest(pen, same)) hit.Attach(object);
    if (hit.Get() == selection_.Get()) {
        if (select) view->SetSelection(hit.Get());
        return same;
    }
    selection_.Assign(hit);
    if (select) view->SetSelection(hit.Get());
    view->SetShownMark(hit.Get());
    graph_->InvalidateAndRedraw();
    return same;
}

BcdPoint ChartWindow::WorldOffset(int dx, int dy, std::uint16_t mask) const {
    BcdPoint offset;
    // Pixel rows grow downwards, world y upwards.
    if ((mask & 1) != 0) offset.x = SheetChartWindow(graph_, dx).PixelsToWorldX();
    if ((mask & 2) != 0) offset.y = SheetChartWindow(graph_, -dy).PixelsToWorldY();
    return offset;
}

std::uint16_t ChartWindow::DragAxes() const {
    ChartView* view = View();
    const ChartPointRef* p = view != nullptr ? view->SelectedPoint() : nullptr;
    if (p == nullptr || !view->IsPointOfThisData(view->Selection())) return 0;
    if (!view->Data().IsEditable(p->Point(), p->Series())) return 0;
    return std::uint16_t(view->StatusCoordinates());
}

GuiRect ChartWindow::SelectionPixelRect() const {
    ChartView* view = View();
    PlotCanvas* canvas = graph_->Canvas();
    const GuiRect& c = graph_->Client();
    GuiRect r;
    ViewBox box;
    if (view == nullptr || canvas == nullptr || !view->GetSelectionBox(box)) {
        r.SetSaturated(0, 0, c.right - c.left, c.bottom - c.top);
        return r;
    }
    const GuiRect px = canvas->BoxToPixelRect(box);
    r.SetSaturated(px.left - c.left, px.top - c.top, px.right - c.left, px.bottom - c.top);
    if (r.left == r.right || r.top == r.bottom)
        r.SetSaturated(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3);
    return r;
}

void ChartWindow::DragBy(int dx, int dy) {
    ChartView* view = View();
    if (view == nullptr) return;
    const std::uint16_t mask = DragAxes();
    const BcdPoint offset = WorldOffset(dx, dy, mask);
    const BcdValue tol = SheetChartWindow(graph_, 1).PixelsToWorldX();
    bool dragged = false;
    // The pie turns its boundary by the pen's offset: none, no change.
    const bool moved = view->Kind() != 11 || dx != 0 || dy != 0;
    if (mask != 0 && moved && document_ != nullptr && document_->TakeUndoSnapshot()) {
        view->DragSelection(offset.x, offset.y, tol);
        dragged = true;
    }
    graph_->InvalidateAndRedraw();
    if (dragged) AnnounceChange();
}

void ChartWindow::ShowDragValue(int dx, int dy) {
    ChartView* view = View();
    BcdPoint at;
    if (view == nullptr || !view->GetSelectedPosition(at)) return;
    const BcdPoint offset = WorldOffset(dx, dy, 3);
    at.x += offset.x;
    at.y += offset.y;
    const std::string text = view->GetPositionText(at, SheetChartWindow(graph_, 1).PixelsToWorldX());
    // An editable point without a text (a pie slice filling the pie, the
    // pen on the centre) shows nothing rather than blaming a formula.
    if (!text.empty())
        SetStatus(text);
    else if (DragAxes() == 0)
        ShowMessageStatus(kMsgCannotModifyFormula);
    else
        SetStatus("");
}

void ChartWindow::ShowTitle() {
    messageShown_ = false;
    ChartView* view = View();
    SetStatus(view != nullptr ? view->GetSelectionLabel() : std::string());
}

void ChartWindow::CopySelection() {
    ChartView* view = View();
    OsApplication* app = App();
    if (view == nullptr || app == nullptr) return;
    if (ChartValueClip* clip = view->MakeSelectionValue()) app->SetClipboard(std::unique_ptr<OsClipData>(clip));
}

void ChartWindow::TakeSelectionValue(std::unique_ptr<OsClipData>& slot) const {
    ChartView* view = View();
    slot.reset(view != nullptr ? view->MakeSelectionValue() : nullptr);
}

namespace {

// The clipboard object the focus object offers, unless the focus lies in
// the window itself; null when none is offered.
std::unique_ptr<OsClipData> AskFocusForClip(GuiObject* window) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* owner = pm != nullptr ? pm->GetFocusObject() : nullptr;
    for (GuiObject* p = owner; p != nullptr; p = p->Parent())
        if (p == window) return nullptr;
    return GuiRequestDraggedClip(owner, window);
}

}  // namespace

bool ChartWindow::CanPaste() const {
    ChartView* view = View();
    if (view == nullptr || !view->AllowsRegression()) return false;
    return AskFocusForClip(const_cast<ChartWindow*>(this)) != nullptr;
}

bool ChartWindow::PasteFromFocus() {
    ChartView* view = View();
    if (view == nullptr || !view->AllowsRegression()) return false;
    const std::unique_ptr<OsClipData> clip = AskFocusForClip(this);
    if (!clip) return false;
    MbString text;
    clip->GetText(text);
    return PasteFunction(text);
}

void ChartWindow::DrawDropFrame() {
    const GuiRect& c = graph_->Client();
    GuiRect frame;
    frame.SetSaturated(0, 0, c.right - c.left, c.bottom - c.top);
    GuiDrawXorBox(graph_, frame);
}

void ChartWindow::DeleteSelected() {
    ChartView* view = View();
    if (view == nullptr) return;
    BeginUndo(2);
    view->DeleteSelectedCurve();
    ClearSelection();
    StoreSettings();
    RegisterUndo();
    graph_->InvalidateAndRedraw();
}

// ---- registration -------------------------------------------------------------

ChartWindow* ChartWindowFor(SheetWindow& sheet, const GuiRect& rect, OsApplication* app, bool newChart) {
    if (sheet.Doc().Chart() == nullptr) return nullptr;
    auto* window = new ChartWindow(rect, app, &sheet.Doc());
    if (!window->SetUp(sheet.Doc().ChartRef(), newChart, false)) {
        delete window;
        OsShowUnavailableBox();
        return nullptr;
    }
    return window;
}

namespace {

OsAppView* MakeChartWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    auto* sheet = dynamic_cast<SheetWindow*>(args.active);
    return sheet != nullptr ? ChartWindowFor(*sheet, rect, app, args.arg0 != 0) : nullptr;
}

}  // namespace

void ChartRegisterWindow() {
    OsRegisterWindowMaker(ChartWindow::kWindowType, MakeChartWindow);
}

}  // namespace tl
