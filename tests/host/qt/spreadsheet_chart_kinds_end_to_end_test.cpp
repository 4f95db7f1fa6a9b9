// Pies, box-whisker plots and histograms of the Spreadsheet through the real
// program: A1:B8 filled and selected, a column chart made from the Graph
// menu, then the chart window's Type menu turns it into each of the three,
// and Undo goes back. The session checks after every event that the LCD
// views show the frame buffer.
#include <gtest/gtest.h>

#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"

namespace tl {
namespace {

class SpreadsheetChartKindsEndToEnd : public test::HandheldSession {
protected:
    static SheetWindow* Sheet() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType))
                   : nullptr;
    }
    static ChartWindow* Chart() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<ChartWindow*>(app->WindowOfType(ChartWindow::kWindowType))
                   : nullptr;
    }
    static void ExpectKind(int kind) {
        ASSERT_NE(Chart(), nullptr);
        ASSERT_NE(Chart()->View(), nullptr);
        EXPECT_EQ(Chart()->View()->Kind(), kind);
    }
    // Column A holds 100 far beyond the rest: an outlier of its box.
    void OpenColumnChart() {
        for (int i = 0; i < OsApp::kSpreadsheet; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] {
            SheetWindow* w = Sheet();
            ASSERT_NE(w, nullptr);
            const char* a[8] = {"1", "2", "3", "4", "5", "6", "7", "100"};
            const char* b[8] = {"2", "3", "3", "4", "4", "5", "6", "9"};
            for (int r = 0; r < 8; ++r) {
                w->Doc().SetCellText(a[r], r + 1, 1, 2);
                w->Doc().SetCellText(b[r], r + 1, 2, 2);
            }
            SheetRecalcAll(&w->Doc());
            w->Grid()->SelectRange(SheetRange::Make(1, 1, 8, 2));
            w->InvalidateClient();
            w->Draw();
        });
        TapMenu({"Graph", "Column", "Clustered"});
        Then([] { ExpectKind(12); });
    }
};

TEST_F(SpreadsheetChartKindsEndToEnd, PieBoxAndHistogramChartsOpenFromTheTypeMenu) {
    OpenColumnChart();
    const struct {
        std::vector<std::string> menu;
        int kind;
        const char* golden;
    } steps[] = {
        {{"Type", "Pie"}, 11, "spreadsheet_chart_pie"},
        {{"Type", "Box Whisker"}, 13, "spreadsheet_chart_box_whisker"},
        {{"Type", "Histogram"}, 14, "spreadsheet_chart_histogram"},
    };
    for (const auto& step : steps) {
        TapMenu(step.menu);
        Then([kind = step.kind] { ExpectKind(kind); });
        ExpectScreen(step.golden);
        Screenshot(step.golden);
    }
    TapMenu({"Edit", "Undo/Redo"});
    Then([] { ExpectKind(13); });
    ExpectScreen("spreadsheet_chart_box_whisker");
    // Show Outliers off: the whiskers reach the smallest and largest values.
    TapMenu({"Calc", "Show Outliers"});
    Then([] {
        ExpectKind(13);
        EXPECT_FALSE(Chart()->View()->GetOptionFlag());
    });
    ExpectScreen("spreadsheet_chart_box_whisker_no_outliers");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
