// Selecting and dragging chart points with the pen through the real program:
// a line chart of A1:A4, a tap on the marker of A2 selects it (its label in
// the status line), two drags up change the cell, Undo and Redo go between
// the two drags, a later chart change commits the edit so Undo leaves the
// values; a formula cell's point does not move. A pie's slice boundary is
// dragged to 6 o'clock. A trend is picked with the pen, copied, deleted
// and brought back; a histogram shows its trend. The session checks after every event that the LCD
// views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "apps/spreadsheet/chart/cell_series.h"
#include "apps/spreadsheet/chart/chart_trend_figure.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "base/os_clip_data.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "plot/views/plot_canvas.h"

namespace tl {
namespace {

// A positive value as a double, from its text.
double D(const BcdValue& v) {
    const MbString text = v.BcdValToMbString(12);
    return text.Text() != nullptr ? std::atof(text.Text()) : -1;
}

class ChartSelectEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Sheet() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    static ChartWindow* Chart() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<ChartWindow*>(app->WindowOfType(ChartWindow::kWindowType)) : nullptr;
    }
    // The value in column A, row r (1-based).
    static double Cell(int row) {
        SheetWindow* w = Sheet();
        if (w == nullptr) return -1;
        CellSeries column(ChartSource(&w->Doc(), SheetRange::Make(1, 1, 999, 1), 0));
        return D(column.Value(row - 1, 0));
    }
    // The LCD pixel of a chart point.
    static GuiPoint PixelOf(int point) {
        ChartWindow* chart = Chart();
        if (chart == nullptr || chart->View() == nullptr || chart->Graph()->Canvas() == nullptr) return {};
        return chart->Graph()->Canvas()->WorldToPixel(chart->View()->PointAt(point, 0));
    }
    void Open(const std::vector<const char*>& column, std::vector<std::string> graph) {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([column] {
            SheetWindow* w = Sheet();
            ASSERT_NE(w, nullptr);
            for (std::size_t r = 0; r < column.size(); ++r) w->Doc().SetCellText(column[r], int(r) + 1, 1, 2);
            SheetRecalcAll(&w->Doc());
            w->Grid()->SelectRange(SheetRange::Make(1, 1, int(column.size()), 1));
            w->InvalidateClient();
            w->Draw();
        });
        TapMenu(std::move(graph));
        Then([] { ASSERT_NE(Chart(), nullptr); });
    }
    // Pen events at a point found when the step runs, moved by an offset.
    void PenAt(QEvent::Type type, std::function<GuiPoint()> where, int dx = 0, int dy = 0) {
        Then([this, type, where, dx, dy] {
            const GuiPoint p = where();
            CLcdViewBase* view = View();
            const QPoint at = ViewPoint(*view, p.x + dx, p.y + dy);
            if (type == QEvent::MouseButtonPress)
                QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
            else if (type == QEvent::MouseMove)
                QTest::mouseMove(view, at);
            else
                QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
        });
    }
    // Press on the point, move by the offset, release there.
    void DragPoint(int point, int dx, int dy) {
        const auto where = [point] { return PixelOf(point); };
        PenAt(QEvent::MouseButtonPress, where);
        PenAt(QEvent::MouseMove, where, dx, dy);
        // The point has not moved yet: the release is at the same offset.
        PenAt(QEvent::MouseButtonRelease, where, dx, dy);
    }
    void TapPoint(int point) {
        const auto where = [point] { return PixelOf(point); };
        PenAt(QEvent::MouseButtonPress, where);
        PenAt(QEvent::MouseButtonRelease, where);
    }
};

TEST_F(ChartSelectEndToEnd, APointIsSelectedDraggedUndoneAndCommitted) {
    Open({"1", "2", "=A1+5", "4"}, {"Graph", "Line", "Clustered"});
    TapPoint(1);
    Then([] {
        ChartView* view = Chart()->View();
        ASSERT_TRUE(view->IsPointSelected());
        EXPECT_EQ(view->SelectedPoint()->Point(), 1);
        EXPECT_FALSE(Chart()->StatusText().empty()) << "the point's label";
    });
    ExpectScreen("chart_select_point");
    static double first = 0, second = 0;
    static ViewBox window;
    DragPoint(1, 0, -12);
    Then([] {
        first = Cell(2);
        EXPECT_GT(first, 2.5) << "dragged up";
        EXPECT_FALSE(Sheet()->Doc().CellAt(2, 1)->IsFormula()) << "a value, not a formula";
        EXPECT_NEAR(D(Chart()->View()->Data().Value(1, 0)), first, 1e-9);
    });
    DragPoint(1, 0, -12);
    Then([] {
        second = Cell(2);
        EXPECT_GT(second, first + 0.5);
        window = Chart()->Graph()->CurrentBox();
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        EXPECT_DOUBLE_EQ(Cell(2), first) << "the value before the second drag";
        EXPECT_NEAR(D(Chart()->View()->Data().Value(1, 0)), first, 1e-9) << "the chart follows";
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] { EXPECT_DOUBLE_EQ(Cell(2), second) << "again: the second drag's result"; });
    // A chart change commits the edit: its Undo leaves the values and the window.
    TapMenu({"View", "Markers"});
    Then([] { EXPECT_FALSE(Chart()->View()->Markers()); });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        EXPECT_TRUE(Chart()->View()->Markers());
        EXPECT_DOUBLE_EQ(Cell(2), second);
        const ViewBox now = Chart()->Graph()->CurrentBox();
        EXPECT_EQ(D(now.xmax - now.xmin), D(window.xmax - window.xmin));
        EXPECT_EQ(D(now.ymax - now.ymin), D(window.ymax - window.ymin));
    });
    // The formula cell's point: selected, but the pen does not move it.
    TapPoint(2);
    Then([] { ASSERT_EQ(Chart()->View()->SelectedPoint()->Point(), 2); });
    const auto formula = [] { return PixelOf(2); };
    PenAt(QEvent::MouseButtonPress, formula);
    PenAt(QEvent::MouseMove, formula, 0, -12);
    Then([] { EXPECT_EQ(Chart()->StatusText(), "Cannot modify formula"); });
    PenAt(QEvent::MouseButtonRelease, formula, 0, -12);
    Then([] {
        EXPECT_DOUBLE_EQ(Cell(3), 6);
        EXPECT_TRUE(Sheet()->Doc().CellAt(3, 1)->IsFormula());
    });
    ASSERT_TRUE(Run());
}

TEST_F(ChartSelectEndToEnd, APieSliceBoundaryDraggedToSixOClockTakesHalfThePie) {
    Open({"1", "1", "2"}, {"Graph", "Pie"});
    TapPoint(0);
    Then([] {
        ASSERT_TRUE(Chart()->View()->IsPointSelected());
        EXPECT_EQ(Chart()->View()->SelectedPoint()->Point(), 0);
        EXPECT_EQ(Chart()->View()->Kind(), 11);
    });
    ExpectScreen("chart_select_pie_slice");
    // scripts/screenshot-spreadsheet-chart takes the window here too.
    Then([this] {
        if (const char* out = std::getenv("TL_SPREADSHEET_PIE_PICTURE")) {
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
        }
    });
    // Slice 0 closes at 3 o'clock; its boundary goes to 6 o'clock.
    Then([] {
        const GuiPoint at = PixelOf(0);
        const GuiPoint centre =
            Chart()->Graph()->Canvas()->WorldToPixel(BcdPoint(BcdValue(), BcdValue()));
        EXPECT_GT(at.x, centre.x);
    });
    static GuiPoint start, target;
    Then([] {
        PlotCanvas* canvas = Chart()->Graph()->Canvas();
        start = PixelOf(0);
        target = canvas->WorldToPixel(BcdPoint(BcdValue(), BcdValue::BcdValFromInt(-1)));
    });
    PenAt(QEvent::MouseButtonPress, [] { return start; });
    PenAt(QEvent::MouseMove, [] { return target; });
    Then([] { EXPECT_NE(Chart()->StatusText().find("%"), std::string::npos) << Chart()->StatusText(); });
    PenAt(QEvent::MouseButtonRelease, [] { return target; });
    Then([] { EXPECT_DOUBLE_EQ(Cell(1), 3) << "half the pie: the sum of the others"; });
    ExpectScreen("chart_select_pie_dragged");
    ASSERT_TRUE(Run());
}

TEST_F(ChartSelectEndToEnd, ATrendIsPickedCopiedDeletedAndUndoneAndAHistogramShowsOne) {
    Open({"1", "2", "4"}, {"Graph", "Line", "Clustered"});
    TapMenu({"Calc", "Linear Reg"});
    Then([] { ASSERT_EQ(Chart()->Figures().Count(), 1); });
    // y = 1.5x - 2/3 passes (3.5, 4.5833), away from every marker.
    const auto onLine = [] {
        return Chart()->Graph()->Canvas()->WorldToPixel(
            BcdPoint(BcdValue::BcdValFromInt(35) / BcdValue::BcdValFromInt(10),
                     BcdValue::BcdValFromInt(55) / BcdValue::BcdValFromInt(12)));
    };
    PenAt(QEvent::MouseButtonPress, onLine);
    PenAt(QEvent::MouseButtonRelease, onLine);
    Then([] {
        ASSERT_NE(ChartView::FigureOf(Chart()->View()->Selection()), nullptr);
        EXPECT_NE(Chart()->StatusText().find("x-0.6667"), std::string::npos) << Chart()->StatusText();
    });
    TapMenu({"Edit", "Copy"});
    Then([] {
        OsClipData* clip = OsCurrentApplication()->GetClipboard();
        ASSERT_NE(clip, nullptr);
        MbString text;
        clip->GetText(text);
        EXPECT_EQ(std::string(text.Text()), "y=" + Chart()->StatusText());
    });
    TapMenu({"Edit", "Delete"});
    Then([] {
        EXPECT_EQ(Chart()->Figures().Count(), 0);
        EXPECT_EQ(Chart()->View()->Selection(), nullptr) << "deleting the curve clears the selection";
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] { EXPECT_EQ(Chart()->Figures().Count(), 1); });
    // Counts of 1 and 2 in two bins: a histogram with a line through them.
    Then([] {
        SheetWindow* w = Sheet();
        w->Doc().SetCellText("2", 3, 1, 2);
        SheetRecalcAll(&w->Doc());
        w->Doc().AnnounceChange();
    });
    TapMenu({"Type", "Histogram"});
    TapMenu({"Calc", "Linear Reg"});
    Then([] {
        EXPECT_EQ(Chart()->View()->Kind(), 14);
        EXPECT_EQ(Chart()->Figures().Count(), 1) << "the line's curve went with the type change";
        EXPECT_TRUE(Chart()->Figures().At(Chart()->Figures().Size() - 1)->IsVisible());
    });
    ExpectScreen("chart_histogram_trend");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
