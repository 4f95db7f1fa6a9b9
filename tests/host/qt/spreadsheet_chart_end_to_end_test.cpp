// Charts of the Spreadsheet through the real program: A1:C3 filled and
// selected, Graph > Column > Clustered opens the chart in the lower half,
// and the chart window's Type menu turns it into a line, stacked column, bar
// and scatter chart, undone and redone from its Edit menu. The session checks after every event that the LCD
// views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_screen_halves.h"

namespace tl {
namespace {

class SpreadsheetChartEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Sheet() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType)) : nullptr;
    }
    static ChartWindow* Chart() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<ChartWindow*>(app->WindowOfType(ChartWindow::kWindowType)) : nullptr;
    }
    // The Spreadsheet from the icon menu, A1:C3 filled and selected, and a
    // clustered column chart made from the Graph menu.
    void OpenColumnChart() {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] {
            SheetWindow* w = Sheet();
            ASSERT_NE(w, nullptr);
            const char* values[3][3] = {{"1", "4", "2"}, {"3", "5", "1"}, {"2", "6", "3"}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) w->Doc().SetCellText(values[r][c], r + 1, c + 1, 2);
            SheetRecalcAll(&w->Doc());
            w->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 3));
            w->InvalidateClient();
            w->Draw();
        });
        TapMenu({"Graph", "Column", "Clustered"});
        Then([] {
            ChartWindow* chart = Chart();
            ASSERT_NE(chart, nullptr);
            EXPECT_EQ(chart->Frame().top, OsLowerHalfRect().top) << "the chart opens in the lower half";
            EXPECT_EQ(chart->View()->MenuKind(), 5);
            EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), chart);
        });
    }
};

TEST_F(SpreadsheetChartEndToEnd, AColumnChartOpensBesideTheSheetAndChangesType) {
    OpenColumnChart();
    ExpectScreen("spreadsheet_chart_column");
    const struct {
        std::vector<std::string> menu;
        int kind;
        const char* golden;
    } steps[] = {
        {{"Type", "Line", "Clustered"}, 1, "spreadsheet_chart_line"},
        {{"Type", "Column", "Stacked"}, 7, "spreadsheet_chart_stacked_column"},
        {{"Type", "Bar", "Clustered"}, 6, "spreadsheet_chart_bar"},
        {{"Type", "Scatter"}, 4, "spreadsheet_chart_scatter"},
    };
    for (const auto& step : steps) {
        TapMenu(step.menu);
        Then([kind = step.kind] {
            ASSERT_NE(Chart(), nullptr);
            EXPECT_EQ(Chart()->View()->MenuKind(), kind);
        });
        ExpectScreen(step.golden);
    }
    // Undo goes back to the bar chart, Redo to the scatter chart.
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        ASSERT_NE(Chart(), nullptr);
        EXPECT_EQ(Chart()->View()->Kind(), 6);
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        ASSERT_NE(Chart(), nullptr);
        EXPECT_EQ(Chart()->View()->Kind(), 4);
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetChartEndToEnd, ZoomInThenOutFromTheViewMenuRestoresTheWindow) {
    OpenColumnChart();
    auto before = std::make_shared<ViewBox>();
    Then([before] { *before = Chart()->Graph()->CurrentBox(); });
    TapMenu({"View", "Zoom In"});
    Then([before] { EXPECT_TRUE(BcdValNotEqual(Chart()->Graph()->CurrentBox().xmin, before->xmin)); });
    TapMenu({"View", "Zoom Out"});
    Then([before] {
        const ViewBox now = Chart()->Graph()->CurrentBox();
        EXPECT_FALSE(BcdValNotEqual(now.xmin, before->xmin));
        EXPECT_FALSE(BcdValNotEqual(now.ymax, before->ymax));
    });
    ASSERT_TRUE(Run());
}

// The picture of a chart beside its sheet, taken by
// scripts/screenshot-spreadsheet-chart under Xvfb, which names the file;
// skipped otherwise.
TEST_F(SpreadsheetChartEndToEnd, ChartPicture) {
    const char* out = std::getenv("TL_SPREADSHEET_CHART_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-spreadsheet-chart";
    OpenColumnChart();
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
