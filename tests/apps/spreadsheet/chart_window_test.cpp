// The chart window opened from a sheet: the view of each kind, the view
// window's checks, zooming, the markers and lines switches, series
// orientation, type changes with their Undo and Redo, and the commands that
// report in the status line.
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/spreadsheet/chart/chart_adapters.h"
#include "apps/spreadsheet/chart/chart_category_views.h"
#include "apps/spreadsheet/chart/chart_shape_views.h"
#include "apps/spreadsheet/chart/chart_line_views.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/chart/chart_point_ref.h"
#include "apps/spreadsheet/chart/chart_regression.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart/chart_tools.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "base/os_clip_data.h"
#include "gui/gui_presentation_manager.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/statistics/stat_result_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "chart_fixture.h"
#include "gui/gui_container.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "os/os_app_fixture.h"
#include "os/os_screen_halves.h"
#include "os/os_window_registry.h"
#include "plot/views/plot_canvas.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

double D(const BcdValue& v) {
    return std::stod(v.BcdValToMbString(12).Text());
}

class ChartWindowTest : public OsAppFixture {
protected:
    ChartWindowTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        CasTextBufferOpen();
        ChartRegisterWindow();
    }
    ~ChartWindowTest() override {
        app->SetInputHandler(nullptr);
        CasTextBufferClose();
    }

    // A sheet of A1:C3 (rows 1 2 3, 4 5 6, 7 8 9) charted as the kind.
    ChartWindow* Chart(int kind) {
        sheet = new SheetWindow(OsFullAppRect(), nullptr, app, false);
        app->AddWindow(sheet, true);
        const char* values[3][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) sheet->Doc().SetCellText(values[r][c], r + 1, c + 1, 2);
        sheet->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 3));
        sheet->MakeChart(kind);
        return dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    }

    SheetWindow* sheet = nullptr;
};

TEST_F(ChartWindowTest, EachLandedKindOpensItsViewBesideTheSheet) {
    const struct {
        int kind;
        int viewKind;
        int menuKind;
    } cases[] = {{1, 12, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 12, 5},
                 {6, 6, 6},  {7, 7, 7}, {8, 8, 8}, {9, 9, 9}, {10, 10, 10}};
    for (const auto& c : cases) {
        ChartWindow* w = Chart(c.kind);
        ASSERT_NE(w, nullptr) << "kind " << c.kind;
        EXPECT_EQ(w->TypeCode(), ChartWindow::kWindowType);
        EXPECT_EQ(w->View()->Kind(), c.viewKind) << "kind " << c.kind;
        EXPECT_EQ(w->View()->MenuKind(), c.menuKind) << "kind " << c.kind;
        w->Draw();
        EXPECT_EQ(sheet->Doc().Chart()->kind, c.menuKind)
            << "the settings are stored after the first draw";
        app->SetInputHandler(nullptr);
        app->RemoveWindow(w);
        app->RemoveWindow(sheet);
    }
}

TEST_F(ChartWindowTest, EveryKindHasAView) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    ChartDataRef data = w->View()->Data().BaseData();
    for (int kind = 1; kind <= 14; ++kind) {
        std::unique_ptr<ChartView> view(w->MakeChartView(data, kind));
        ASSERT_NE(view, nullptr) << "kind " << kind;
        if (kind == 11 || kind == 13 || kind == 14) {
            EXPECT_EQ(view->Kind(), kind);
        }
    }
}

TEST_F(ChartWindowTest, TheViewWindowIsCheckedAndZoomInThenOutRestoresIt) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    ChartGraphView* g = w->Graph();
    EXPECT_FALSE(g->ApplyViewWindow(ViewBox(BcdValue(), BcdValue(),
                                            BcdValue::BcdValFromExpr(MbString("1E-6")),
                                            BcdValue::BcdValFromInt(1))));
    EXPECT_FALSE(g->ApplyViewWindow(ViewBox(
        BcdValue(), BcdValue(), BcdValue::BcdValFromInt(1000000), BcdValue::BcdValFromInt(1))));
    ASSERT_TRUE(
        g->ApplyViewWindow(ViewBox(BcdValue::BcdValFromInt(-2), BcdValue::BcdValFromInt(-1),
                                   BcdValue::BcdValFromInt(6), BcdValue::BcdValFromInt(11))));
    w->ZoomIn();
    EXPECT_EQ(D(g->CurrentBox().xmin), 0);
    EXPECT_EQ(D(g->CurrentBox().xmax), 4);
    w->ZoomOut();
    const ViewBox back = g->CurrentBox();
    EXPECT_EQ(D(back.xmin), -2);
    EXPECT_EQ(D(back.ymin), -1);
    EXPECT_EQ(D(back.xmax), 6);
    EXPECT_EQ(D(back.ymax), 11);
}

TEST_F(ChartWindowTest, TheViewWindowCommandAsksAgainOnTheValuesEntered) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    int asked = 0;
    ViewBox second;
    w->askViewWindow = [&](ViewBox& box) {
        ++asked;
        if (asked == 1) {
            box =
                ViewBox(BcdValue::BcdValFromInt(1), BcdValue(),
                        BcdValue::BcdValFromExpr(MbString("1.000001")), BcdValue::BcdValFromInt(5));
            // The refusal's box is answered as soon as it shows.
            script.Then([this] { Send(GuiMsg::kKey, 0); });
            return true;
        }
        second = box;
        return false;
    };
    script.Then([&] {
        GuiMessage key;
        key.type = GuiMsg::kKey;
        key.SetKeyCode(13);
        GuiGetMessageQueue()->Push(key);
    });
    w->ViewWindowCommand();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(D(second.xmin), 1);
    EXPECT_EQ(D(second.xmax), 1.000001);
}

TEST_F(ChartWindowTest, MarkersAndLinesAreNeverBothOff) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    w->SetMarkersOrLines(true, false);
    EXPECT_FALSE(w->View()->Markers());
    w->SetMarkersOrLines(false, false);
    EXPECT_TRUE(w->View()->Lines()) << "lines stay while markers are off";
    w->SetMarkersOrLines(true, true);
    w->SetMarkersOrLines(false, false);
    EXPECT_FALSE(w->View()->Lines());
    w->SetMarkersOrLines(true, false);
    EXPECT_TRUE(w->View()->Markers());
}

TEST_F(ChartWindowTest, RowSeriesOnAChartByRowsChangesNothing) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    w->SetSeriesOrientation(1);
    EXPECT_EQ(w->UndoKind(), 3);
    EXPECT_EQ(w->Settings()->source.orientation, 1);
    EXPECT_EQ(sheet->Doc().Chart(), w->Settings().Get());
    ChartView* before = w->View();
    w->SetSeriesOrientation(1);
    EXPECT_EQ(w->View(), before);
    w->RunUndo();
    EXPECT_EQ(w->Settings()->source.orientation, 0);
    w->RunUndo();
    EXPECT_EQ(w->Settings()->source.orientation, 1);
}

TEST_F(ChartWindowTest, UndoAfterATypeChangeRestoresTheViewAndItsWindowAndRedoReturns) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    w->Draw();
    ASSERT_TRUE(w->Graph()->ApplyViewWindow(ViewBox(BcdValue(), BcdValue::BcdValFromInt(-3),
                                                    BcdValue::BcdValFromInt(5),
                                                    BcdValue::BcdValFromInt(12))));
    w->ChangeType(ChartCmd::kBarStacked);
    EXPECT_EQ(w->View()->Kind(), 9);
    const double stackedXmax = D(w->Graph()->CurrentBox().xmax);
    EXPECT_NE(stackedXmax, 5) << "the new kind fitted its own window";
    EXPECT_EQ(app->InputHandlerObject() != nullptr, true);

    Send(OsMsg::kActivateInputHandler);  // Undo
    EXPECT_EQ(w->View()->MenuKind(), 5);
    EXPECT_EQ(D(w->Graph()->CurrentBox().xmax), 5);
    EXPECT_EQ(D(w->Graph()->CurrentBox().ymin), -3);
    Send(OsMsg::kActivateInputHandler);  // Redo
    EXPECT_EQ(w->View()->Kind(), 9);
    EXPECT_EQ(D(w->Graph()->CurrentBox().xmax), stackedXmax);
}

TEST_F(ChartWindowTest, ColumnAndLineClusteredDoNothingWhenAlreadyShown) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    ChartView* before = w->View();
    w->ChangeType(ChartCmd::kColumnClustered);
    EXPECT_EQ(w->View(), before);
    EXPECT_EQ(w->UndoKind(), 0);
    w->SeriesToLineOrColumn(1, false);
    EXPECT_EQ(static_cast<MixedChartView*>(w->View())->ColumnCount(), 2);
    w->ChangeType(ChartCmd::kLineClustered);
    EXPECT_EQ(static_cast<MixedChartView*>(w->View())->ColumnCount(), 0);
}

// A child that notes when the window holding it is deleted.
class DeletionProbe : public GuiObject {
public:
    explicit DeletionProbe(bool* deleted) : deleted_(deleted) {}
    ~DeletionProbe() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST_F(ChartWindowTest, AStoredChartComesBackWithItsWindowFlagsAndColumns) {
    ChartWindow* w = Chart(5);
    ASSERT_NE(w, nullptr);
    w->Draw();
    ASSERT_TRUE(w->Graph()->ApplyViewWindow(
        ViewBox(BcdValue::BcdValFromInt(-1), BcdValue::BcdValFromInt(-2),
                BcdValue::BcdValFromInt(7), BcdValue::BcdValFromInt(20))));
    w->SeriesToLineOrColumn(1, false);
    w->StoreSettings();
    bool deleted = false;
    w->Add(new DeletionProbe(&deleted), false);
    // The sheet shows its stored chart again: a new window on the settings.
    sheet->SetChart(sheet->Doc().Chart());
    ASSERT_TRUE(deleted) << "the old window is closed";
    auto* again = dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    ASSERT_NE(again, nullptr);
    auto* mixed = dynamic_cast<MixedChartView*>(again->View());
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->ColumnCount(), 2);
    EXPECT_FALSE(mixed->IsColumn(1)) << "the series turned into a line stays one";
    EXPECT_TRUE(mixed->IsColumn(2));
    again->Draw();
    const ViewBox box = again->Graph()->CurrentBox();
    EXPECT_EQ(D(box.xmin), -1);
    EXPECT_EQ(D(box.ymax), 20) << "no refit over the stored window";
}

// A curve that notes the function angle it is drawn under.
class AngleProbe : public GeoFigure {
public:
    int ObjectType() const override { return 0; }
    void Draw(PlotCanvas&) override { seen = OsGetFlags3839Field(2); }
    int seen = -1;
};

TEST_F(ChartWindowTest, CurvesAreDrawnInTheSystemAngleUnitAndTheFieldIsPutBack) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    auto* probe = new AngleProbe;
    w->Figures().Append(probe);
    OsSetFlags3839Field(2, 0);
    for (const auto& [unit, coded] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 3}}) {
        OsSetSetupFlag(2, std::uint8_t(unit));
        probe->seen = -1;
        // Zoom In from the View menu: the chart is drawn while the window
        // handles the command.
        GuiMessage zoom;
        zoom.type = std::uint16_t(128 + 16 * ChartCmd::kZoomIn + 8);
        zoom.target = w;
        w->Message(zoom);
        EXPECT_EQ(probe->seen, coded) << "angle unit " << unit;
        EXPECT_EQ(OsGetFlags3839Field(2), 0) << "put back after the drawing";
    }
}

// Segments with both ends in view are drawn between the ends' pixels; the
// others are clipped. Either way the series' pixels are those of every
// segment clipped and drawn on its own, on a series that leaves the view at
// each side, comes back, and has a value missing.
TEST_F(ChartWindowTest, ALineSeriesDrawsWhatItsSegmentsDrawClippedOneByOne) {
    auto* target = Make<GuiContainer>(pm, GuiRect(0, 0, 100, 100), 0);
    PlotCanvas canvas(
        target,
        ViewBox(BcdValue::BcdValFromExpr(MbString("1.5")), BcdValue(), BcdValue::BcdValFromInt(9),
                BcdValue::BcdValFromInt(10)),
        0);
    FigureList figures;
    const std::vector<const char*> values = {"2", "12", "-3", "4", "", "5", "9.99", "30",
                                             "1", "7", "-8", "2.5", "3"};
    LineChartView view(test::MakeTable({values}), &figures);
    view.UpdateClampLimits(canvas);
    view.SetMarkers(false);
    const auto draw = [&](auto paint) {
        BeginWholeScreen();
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        paint();
        screen->EndDraw();
        return test::SetPixels(Raster());
    };
    const test::PixelList series = draw([&] { view.DrawLineSeries(canvas, 0); });
    const test::PixelList segments = draw([&] {
        for (std::size_t p = 1; p < values.size(); ++p)
            if (values[p - 1][0] != '\0' && values[p][0] != '\0')
                canvas.DrawSegment(BcdSegment(view.PointAt(int(p) - 1, 0), view.PointAt(int(p), 0)));
    });
    EXPECT_FALSE(segments.empty());
    EXPECT_EQ(series, segments);
}

TEST_F(ChartWindowTest, AMissingValueBreaksTheLineAndMarkersFollowTheSeries) {
    // x [0, 5] and y [0, 10] over 101 x 101 pixels: x = 1 at pixel 20, y = 2 on row 80.
    auto* target = Make<GuiContainer>(pm, GuiRect(0, 0, 100, 100), 0);
    PlotCanvas canvas(
        target,
        ViewBox(BcdValue(), BcdValue(), BcdValue::BcdValFromInt(5), BcdValue::BcdValFromInt(10)),
        0);
    FigureList figures;
    LineChartView view(test::MakeTable({{"2", "2", "", "2"}}), &figures);
    view.UpdateClampLimits(canvas);
    const auto draw = [&](auto paint) {
        BeginWholeScreen();
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        paint();
        screen->EndDraw();
    };
    view.SetMarkers(false);
    draw([&] { view.DrawLineSeries(canvas, 0); });
    EXPECT_EQ(test::RowRuns(Raster(), 80), (std::vector<std::pair<int, int>>{{20, 40}}))
        << "no segment bridges the missing value, and the lone last point has no line";

    view.SetMarkers(true);
    view.SetLines(false);
    draw([&] { view.DrawLineSeries(canvas, 0); });
    for (int x : {20, 40, 80})
        EXPECT_TRUE(GuiRasterGetPixel(Raster(), x, 80)) << "a marker at " << x;
    EXPECT_FALSE(GuiRasterGetPixel(Raster(), 60, 80)) << "no marker where the value is missing";

    // Markers by series % 7, each where nothing was drawn: series 7 is a dot
    // again, series 3 a triangle pointing down (apex below the point, the
    // point itself paper), a negative series nothing.
    const auto at = [](int x, int y) {
        return BcdPoint(BcdValue::BcdValFromInt(x), BcdValue::BcdValFromInt(y));
    };
    draw([&] {
        view.DrawMarker(canvas, 7, at(1, 8));
        view.DrawMarker(canvas, 3, at(4, 8));
        view.DrawMarker(
            canvas, -1,
            BcdPoint(BcdValue::BcdValFromExpr(MbString("2.5")), BcdValue::BcdValFromInt(5)));
    });
    EXPECT_TRUE(GuiRasterGetPixel(Raster(), 20, 20));
    EXPECT_TRUE(GuiRasterGetPixel(Raster(), 22, 20)) << "a disc of radius 2";
    EXPECT_FALSE(GuiRasterGetPixel(Raster(), 20, 17));
    EXPECT_TRUE(GuiRasterGetPixel(Raster(), 80, 22));
    EXPECT_TRUE(GuiRasterGetPixel(Raster(), 77, 19));
    EXPECT_FALSE(GuiRasterGetPixel(Raster(), 80, 20));
    for (int y = 45; y <= 55; ++y)
        for (int x = 45; x <= 55; ++x)
            EXPECT_FALSE(GuiRasterGetPixel(Raster(), x, y)) << x << "," << y;
}

// Boxes drawn: where the quartiles and the median coincide their lines are
// drawn on one column, and a series without values draws nothing at all.
TEST_F(ChartWindowTest, CoincidingQuartilesShareALineAndAnEmptySeriesDrawsNoBox) {
    // x [0, 5] and y [0, 2] over 101 x 101 pixels: x = 1 on column 20, the
    // first box between rows 90 and 60, the second between 40 and 10.
    auto* target = Make<GuiContainer>(pm, GuiRect(0, 0, 100, 100), 0);
    PlotCanvas canvas(
        target, ViewBox(BcdValue(), BcdValue(), BcdValue::BcdValFromInt(5), BcdValue::BcdValFromInt(2)), 0);
    FigureList figures;
    const ChartDataRef table = test::MakeTable({{"1", "2", "2", "2", "2", "2", "3"}, {"", "", "", "", "", "", ""}});
    BoxPlotChartView view(ChartDataRef(new BoxPlotData(table)), &figures);
    view.SetOptionFlag(false);
    BeginWholeScreen();
    screen->Invalidate(GuiRect(0, 0, 159, 239));
    view.DrawChart(canvas);
    screen->EndDraw();
    // Q1, the median and Q3 are all 2: one line at column 40 between the
    // whiskers' ends at 20 and 60.
    EXPECT_EQ(test::RowRuns(Raster(), 70), (std::vector<std::pair<int, int>>{{20, 20}, {40, 40}, {60, 60}}));
    EXPECT_EQ(test::RowRuns(Raster(), 75), (std::vector<std::pair<int, int>>{{20, 60}}));
    for (int y = 0; y <= 50; ++y)
        EXPECT_TRUE(test::RowRuns(Raster(), y).empty()) << "nothing drawn for the empty series on row " << y;
}

TEST_F(ChartWindowTest, AStoredChartWithDamagedSettingsOpensNoChartAndLeavesTheSheet) {
    {
        SheetDocument doc;
        doc.SetCellText("1", 1, 1, 2);
        doc.SetCellText("2", 2, 1, 2);
        auto* chart = new ChartSettings(ChartSource(&doc, SheetRange::Make(1, 1, 2, 1), 0));
        chart->kind = 5;
        // More trends than a chart can hold: the reader refuses the record.
        chart->regressions.assign(kChartMaxSeries + 1, ChartRegressionEntry{1, 0});
        doc.SetChart(chart);
        ASSERT_EQ(SheetSaveVar(doc, "SSSave", "system"), 0);
    }
    McsAddr data = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", "SSSave", nullptr, nullptr, &data, &size), 0);
    const std::uint8_t* p = McsPtr(data, size);
    const std::vector<std::uint8_t> stored(p, p + size);

    int boxes = 0;
    SheetWindow* w = nullptr;
    script.Then([&] {
        w = new SheetWindow(OsFullAppRect(), nullptr, app, true);
        app->AddWindow(w, true);
    });
    script.Then([&] {
        // The reader's box: counted and answered.
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) {
                ++boxes;
                GuiObject* ok = c->Find(GuiButtonId::kOk, true);
                ASSERT_NE(ok, nullptr);
                const GuiRect& f = ok->Frame();
                for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                    GuiMessage m;
                    m.type = type;
                    m.SetWord0(GuiPackPoint(int16_t((f.left + f.right) / 2),
                                            int16_t((f.top + f.bottom) / 2)));
                    GuiGetMessageQueue()->Push(m);
                }
            }
    });
    script.Ticks(2);
    script.Run(*pm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(w->Doc().Chart(), nullptr);
    EXPECT_EQ(app->WindowOfType(ChartWindow::kWindowType), nullptr) << "no chart opens";
    // Nothing the user can chart: the Graph menu's chart opens on no data.
    EXPECT_FALSE(w->Doc().HasData());
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = w;
    w->Message(close);
    app->RemoveWindow(w);
    ASSERT_EQ(McsFindVar("system", "SSSave", nullptr, nullptr, &data, &size), 0);
    p = McsPtr(data, size);
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + size), stored)
        << "the stored sheet is left as it was";
}

TEST_F(ChartWindowTest, SettingsNeverStoredByAViewKeepMarkersAndLines) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    // The sheet's record of a chart that was never drawn: no marker or line bit.
    sheet->Doc().Chart()->flags = ChartFlag::kAutoBins;
    sheet->SetChart(sheet->Doc().Chart());
    auto* again = dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->View()->Markers());
    EXPECT_TRUE(again->View()->Lines());
}

TEST_F(ChartWindowTest, DispStatIsSharedWithTheSheet) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    app->SetMainWindow(sheet);
    EXPECT_TRUE(w->RunCommand(ChartCmd::kDispStat, false));
    EXPECT_FALSE(sheet->ShowStatistics());
    sheet->SetChart(sheet->Doc().Chart());
    auto* again = dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->ShowStatistics()) << "a new window takes the sheet's setting";
    again->RunCommand(ChartCmd::kDispStat, true);
    EXPECT_TRUE(sheet->ShowStatistics());
}

// A statistics fit asked to show its result opens the result window on the
// fit's own kind; asked not to, it opens nothing.
TEST_F(ChartWindowTest, AFitAskedToShowItsResultOpensTheResultWindow) {
    ASSERT_NE(Chart(1), nullptr);
    app->SetMainWindow(sheet);
    const ChartDataRef data = test::MakeTable({{"1", "2", "3", "4"}, {"3", "5", "7", "9"}});
    for (bool show : {false, true}) {
        const std::unique_ptr<ChartRegression> model = MakeChartRegression(kChartRegLinear, data);
        ExprRef display, stored;
        ASSERT_TRUE(model->Fit(display, stored, show));
        auto* result = dynamic_cast<StatResultWindow*>(app->ActiveWindow());
        EXPECT_EQ(result != nullptr, show);
        if (result != nullptr) {
            EXPECT_NE(result->Kind(), 0);
        }
    }
}

// A pasted function of x becomes a chart curve that Undo takes back; a text
// that is no function of x adds nothing.
TEST_F(ChartWindowTest, APastedFunctionBecomesAChartCurve) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    auto curves = [w] {
        int n = 0;
        for (GeoFigure* f : w->Figures().Visible())
            n += dynamic_cast<ChartFunctionFigure*>(f) != nullptr && f->IsVisible() ? 1 : 0;
        return n;
    };
    for (const char* refused : {"x^2+y^2=4", "{1,2}", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(w->PasteFunction(MbString(refused)));
        EXPECT_EQ(curves(), 0);
    }
    ASSERT_TRUE(w->PasteFunction(MbString("=2*x+1")));
    EXPECT_EQ(curves(), 1);
    w->RunUndo();
    EXPECT_EQ(curves(), 0);
}

TEST_F(ChartWindowTest, RegressionsReportWhatStopsThem) {
    ChartWindow* bar = Chart(6);
    ASSERT_NE(bar, nullptr);
    for (std::uint16_t type :
         {ChartCmd::kBarStacked, ChartCmd::kBarPercent, ChartCmd::kPie, ChartCmd::kBoxWhisker,
          ChartCmd::kBarClustered}) {
        bar->ChangeType(type);
        bar->RegressionCommand(1);
        EXPECT_EQ(bar->StatusText(), "No regression available") << "kind " << bar->View()->Kind();
    }
    bar->ChangeType(ChartCmd::kLineClustered);
    bar->RegressionCommand(1);
    EXPECT_EQ(bar->StatusText(), "Need series selected");
    bar->SeriesToLineOrColumn(-1, true);
    EXPECT_EQ(bar->StatusText(), "Need series selected");
    bar->ChangeType(ChartCmd::kScatter);
    bar->SeriesToLineOrColumn(0, true);
    EXPECT_EQ(bar->StatusText(), "Can't make column");
}

TEST_F(ChartWindowTest, RegressionCommandsFitTheSelectedSeriesOnce) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    SheetRecalcAll(&sheet->Doc());
    w->DocumentChanged();
    ChartView* view = w->View();
    ChartDataRef data = view->DataRef();
    view->SetSelection(new ChartPointRef(data, 0, 1, 0));
    // The chart had lost the focus, so its pen tool was the drop tool: the
    // command gives the pen back to selecting.
    w->Graph()->SetTool(new ChartDropTool(w->Graph(), w));
    w->RegressionCommand(kChartRegLinear);
    EXPECT_EQ(w->Figures().Count(), 1);
    GuiToolRef tool;
    w->Graph()->PeekTool(tool);
    EXPECT_NE(dynamic_cast<const ChartSelectTool*>(tool.Get()), nullptr);
    // No check message: the selected point's title.
    EXPECT_EQ(w->StatusText(), view->GetSelectionLabel());
    EXPECT_FALSE(w->StatusText().empty());
    EXPECT_FALSE(w->MessageShown());
    // A valid, visible line on that series already, and a point (not the
    // curve) selected: nothing deleted, nothing more, the point kept.
    w->RegressionCommand(kChartRegLinear);
    EXPECT_EQ(w->Figures().Count(), 1);
    EXPECT_EQ(w->Figures().Size(), 1) << "nothing deleted";
    EXPECT_TRUE(view->IsPointSelected());
    // Undo hides the curve again.
    w->RunUndo();
    int visible = 0;
    for (GeoFigure* f : w->Figures().Visible()) visible += f->IsVisible() ? 1 : 0;
    EXPECT_EQ(visible, 0);

    // An exponential over a series holding 0 is drawn, with a warning.
    sheet->Doc().SetCellText("0", 1, 1, 2);
    SheetRecalcAll(&sheet->Doc());
    w->DocumentChanged();
    view = w->View();
    view->SetSelection(new ChartPointRef(view->DataRef(), 0, 0, 0));
    w->RegressionCommand(kChartRegExp);
    EXPECT_EQ(w->StatusText(), "Values <= 0 ignored");
    EXPECT_TRUE(w->MessageShown());
    // A later draw of the window shows the title in its place.
    w->Draw();
    EXPECT_EQ(w->StatusText(), view->GetSelectionLabel());
    EXPECT_FALSE(w->MessageShown());
}

TEST_F(ChartWindowTest, ACurvePickedWithThePenIsCopiedDeletedUndoneAndStoredWithTheChart) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    SheetRecalcAll(&sheet->Doc());
    w->DocumentChanged();
    w->View()->SetSelection(new ChartPointRef(w->View()->DataRef(), 0, 1, 0));
    w->RegressionCommand(kChartRegLinear);  // column B: y = 3x - 1
    ASSERT_EQ(w->Figures().Count(), 1);
    w->ClearSelection();
    w->Draw();
    // On the line at x = 1.5, away from every marker.
    PlotCanvas* canvas = w->Graph()->Canvas();
    const GuiRect& client = w->Graph()->Client();
    const GuiPoint at = canvas->WorldToPixel(BcdPoint(tl::test::Num("1.5"), tl::test::Num("3.5")));
    const GuiPoint pen{std::int16_t(at.x - client.left), std::int16_t(at.y - client.top)};
    EXPECT_FALSE(w->SelectAt(pen, true));
    ASSERT_NE(ChartView::FigureOf(w->View()->Selection()), nullptr);
    EXPECT_TRUE(w->SelectAt(pen, true)) << "the pen on the selected curve";
    w->ShowTitle();
    EXPECT_NE(w->StatusText().find("x-1"), std::string::npos) << w->StatusText();
    w->CopySelection();
    ASSERT_NE(app->GetClipboard(), nullptr);
    MbString text;
    app->GetClipboard()->GetText(text);
    EXPECT_EQ(std::string(text.Text()), "y=" + w->StatusText());

    w->DeleteSelected();
    EXPECT_EQ(w->Figures().Count(), 0);
    EXPECT_EQ(w->View()->Selection(), nullptr);
    w->RunUndo();
    EXPECT_EQ(w->Figures().Count(), 1) << "Undo brings the curve back";

    // The sheet shows its stored chart again: the trend is fitted anew.
    w->StoreSettings();
    sheet->SetChart(sheet->Doc().Chart());
    auto* again = dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->Figures().Count(), 1);
    auto* trend = dynamic_cast<ChartTrendFigure*>(again->Figures().At(0));
    ASSERT_NE(trend, nullptr);
    std::int32_t identity[2] = {};
    trend->GetIdentity(identity);
    EXPECT_EQ(identity[0], kChartRegLinear);
    EXPECT_EQ(identity[1], 1);
    EXPECT_EQ(again->View()->Selection(), nullptr);
}

// The figure selected in the chart as the pen would leave it: alone, with
// its measurement as the view's selection.
void SelectCurve(ChartWindow* w, GeoFigure* figure) {
    w->Figures().MarkAll(false);
    figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() | kGeoBSelected));
    OsRefHandle measurer(new GeoSelectionMeasurer(&w->Figures(), kGeoPickAll));
    w->View()->SetSelection(static_cast<GeoSelectionMeasurer*>(measurer.Get())->GeoMakeMeasurementForSelection());
    ASSERT_EQ(ChartView::FigureOf(w->View()->Selection()), figure);
}

std::vector<GeoFigure*> Shown(ChartWindow* w) {
    std::vector<GeoFigure*> shown;
    for (GeoFigure* f : w->Figures().Visible()) shown.push_back(f);
    return shown;
}

// With the curve itself selected, choosing its model again deletes it and
// fits it anew, as one change that Undo takes back whole; another model's
// curve selected is neither deleted nor joined by a second line.
TEST_F(ChartWindowTest, ChoosingTheSelectedCurvesModelAgainFitsItAnew) {
    sheet = new SheetWindow(OsFullAppRect(), nullptr, app, false);
    app->AddWindow(sheet, true);
    for (int r = 1; r <= 3; ++r) sheet->Doc().SetCellText(std::to_string(r * r).c_str(), r, 1, 2);
    sheet->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 1));
    sheet->MakeChart(1);
    auto* w = dynamic_cast<ChartWindow*>(app->OtherWindow(sheet));
    ASSERT_NE(w, nullptr);
    SheetRecalcAll(&sheet->Doc());
    w->DocumentChanged();
    ASSERT_EQ(w->View()->SelectableSeriesCount(), 1);
    w->RegressionCommand(kChartRegLinear);
    ASSERT_EQ(Shown(w).size(), 1u);
    GeoFigure* first = Shown(w)[0];
    SelectCurve(w, first);

    w->RegressionCommand(kChartRegLinear);
    std::vector<GeoFigure*> shown = Shown(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], first) << "a new fit in place of the selected curve";
    EXPECT_EQ(first->UndoState(), 1) << "the old curve is deleted, kept for Undo";
    GeoFigure* refit = shown[0];
    w->RunUndo();
    shown = Shown(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], first) << "one Undo brings the old curve back and drops the new one";
    w->RunUndo();
    shown = Shown(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], refit) << "Redo";

    // A quadratic selected while the line stands: Linear changes nothing.
    w->RegressionCommand(kChartRegQuad);
    shown = Shown(w);
    ASSERT_EQ(shown.size(), 2u);
    GeoFigure* quadratic = shown[1];
    SelectCurve(w, quadratic);
    const int size = w->Figures().Size();
    w->RegressionCommand(kChartRegLinear);
    EXPECT_EQ(w->Figures().Size(), size);
    EXPECT_EQ(Shown(w), shown);
    EXPECT_EQ(ChartView::FigureOf(w->View()->Selection()), quadratic);
}

// An object of another window that offers a text when asked (GuiMsg::kDraggedClip).
class Offerer : public GuiObject {
public:
    explicit Offerer(const char* text) : GuiObject(GuiRect(0, 0, 10, 10), 0, 0), text_(text) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type != GuiMsg::kDraggedClip) return GuiObject::Message(m);
        ++asked;
        if (text_ != nullptr)
            static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0())->reset(new OsClipText(text_));
        return 0;
    }
    int asked = 0;

private:
    const char* text_;
};

TEST_F(ChartWindowTest, ADragReleasedOverAnUnfocusedChartPastesWhatIsOfferedAndATapDoesNot) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    w->Draw();
    auto* offerer = new Offerer("x^2");
    sheet->Add(offerer, false);
    GuiGetPresentationManager()->SetKeyOwner(offerer);
    ChartDropTool drop(w->Graph(), w);
    drop.PenDownDirect(0);  // the drag enters the chart
    EXPECT_TRUE(drop.FrameShown());
    // A tap: pressed and released over the chart.
    drop.PenDown(GuiEvent{});
    drop.PenUp(GuiEvent{});
    EXPECT_EQ(w->Figures().Count(), 0);
    // A drag from the other window released here.
    drop.PenUp(GuiEvent{});
    EXPECT_FALSE(drop.FrameShown());
    ASSERT_EQ(w->Figures().Count(), 1);
    EXPECT_NE(dynamic_cast<ChartFunctionFigure*>(w->Figures().At(0)), nullptr);
    // Nothing offered: no frame, nothing pasted.
    auto* silent = new Offerer(nullptr);
    sheet->Add(silent, false);
    GuiGetPresentationManager()->SetKeyOwner(silent);
    ChartDropTool other(w->Graph(), w);
    other.PenDownDirect(0);
    EXPECT_FALSE(other.FrameShown());
    other.PenUp(GuiEvent{});
    EXPECT_EQ(w->Figures().Count(), 1);
    EXPECT_GE(silent->asked, 2);
}

TEST_F(ChartWindowTest, AnotherWindowAskingGetsTheSelectionWhileTheSelectToolHoldsThePen) {
    ChartWindow* w = Chart(1);
    ASSERT_NE(w, nullptr);
    SheetRecalcAll(&sheet->Doc());
    w->DocumentChanged();
    w->Draw();
    w->SelectTool();
    const auto ask = [&] {
        std::unique_ptr<OsClipData> slot;
        GuiMessage m;
        m.type = GuiMsg::kDraggedClip;
        m.SetPointer0(&slot);
        w->Graph()->Message(m);
        return slot;
    };
    EXPECT_EQ(ask(), nullptr) << "the pen is not held";
    // A tap on the marker of B2 (x = 2, y = 5) selects it.
    PlotCanvas* canvas = w->Graph()->Canvas();
    const GuiRect& client = w->Graph()->Client();
    const auto event = [&](const BcdPoint& p) {
        const GuiPoint at = canvas->WorldToPixel(p);
        GuiEvent e{};
        e.point = GuiPoint{std::int16_t(at.x - client.left), std::int16_t(at.y - client.top)}.Packed();
        return e;
    };
    const GuiEvent onB2 = event(w->View()->PointAt(1, 1));
    GuiToolRef tool;
    w->Graph()->PeekTool(tool);
    tool->PenDown(onB2);
    tool->PenUp(onB2);
    ASSERT_TRUE(w->View()->IsPointSelected());
    // The pen pressed elsewhere and held: the selection is what is offered.
    const GuiEvent away = event(BcdPoint(tl::test::Num("2.5"), tl::test::Num("0.5")));
    tool->PenDown(away);
    const std::unique_ptr<OsClipData> offered = ask();
    ASSERT_NE(offered, nullptr);
    MbString text;
    offered->GetText(text);
    EXPECT_EQ(std::string(text.Text()), "[1,2],[2,5],[3,8]");
    tool->PenUp(away);
    EXPECT_EQ(ask(), nullptr) << "released";
}

}  // namespace
}  // namespace tl
