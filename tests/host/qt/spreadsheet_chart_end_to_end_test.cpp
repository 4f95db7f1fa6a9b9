// Charts of the Spreadsheet through the real program: A1:C3 filled and
// selected, Graph > Column > Clustered opens the chart in the lower half,
// and the chart window's Type menu turns it into a line, stacked column, bar
// and scatter chart, undone and redone from its Edit menu. The session checks after every event
// that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_view_window_dialog.h"
#include "apps/spreadsheet/chart/chart_point_ref.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_text.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"

namespace tl {
namespace {

class SpreadsheetChartEndToEnd : public test::HandheldSession {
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
    static GeoViewWindowDialog* Dialog() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (auto* d = dynamic_cast<GeoViewWindowDialog*>(o); d && d->IsShown()) return d;
        return nullptr;
    }
    static GuiMessageWindow* Box() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown())
                return static_cast<GuiMessageWindow*>(o);
        return nullptr;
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
            EXPECT_EQ(chart->Frame().top, OsLowerHalfRect().top)
                << "the chart opens in the lower half";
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
    Then([before] {
        EXPECT_TRUE(BcdValNotEqual(Chart()->Graph()->CurrentBox().xmin, before->xmin));
    });
    TapMenu({"View", "Zoom Out"});
    Then([before] {
        const ViewBox now = Chart()->Graph()->CurrentBox();
        EXPECT_FALSE(BcdValNotEqual(now.xmin, before->xmin));
        EXPECT_FALSE(BcdValNotEqual(now.ymax, before->ymax));
    });
    ASSERT_TRUE(Run());
}

// A trend's check message chosen from the Calc menu stays in the status
// line after the menu closes; the next draw of the window shows the title.
TEST_F(SpreadsheetChartEndToEnd, ATrendsCheckMessageOutlastsTheMenuAndADrawShowsTheTitle) {
    OpenColumnChart();
    Then([] {
        Sheet()->Doc().SetCellText("0", 1, 2, 2);
        SheetRecalcAll(&Sheet()->Doc());
        ChartWindow* chart = Chart();
        chart->DocumentChanged();
        chart->View()->SetSelection(new ChartPointRef(chart->View()->DataRef(), 1, 1, 0));
    });
    TapMenu({"Calc", "Exponential Reg"});
    Then([] {
        ChartWindow* chart = Chart();
        EXPECT_EQ(chart->Figures().Count(), 1);
        EXPECT_EQ(chart->StatusText(), "Values <= 0 ignored");
        EXPECT_TRUE(chart->MessageShown());
        chart->InvalidateClient();
        chart->Draw();
        EXPECT_EQ(chart->StatusText(), chart->View()->GetSelectionLabel());
        EXPECT_FALSE(chart->StatusText().empty());
        EXPECT_FALSE(chart->MessageShown());
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetChartEndToEnd, ACellTypedInTheSheetRedrawsTheChart) {
    OpenColumnChart();
    // A1, in the sheet's upper half: the sheet becomes the active window.
    TapOn([]() -> GuiObject* {
        return Sheet() ? static_cast<GuiObject*>(Sheet()->Grid()) : nullptr;
    });
    Then([] {
        EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), Sheet());
        Sheet()->Grid()->SelectCell(SheetCellRef::Make(1, 1));
    });
    Type("9");
    Click(HostCmd::kExe);
    Then([] {
        ASSERT_NE(Chart(), nullptr);
        EXPECT_EQ(Chart()->View()->Data().Value(0, 0).BcdValToMbString(10).Text(),
                  std::string("9"));
    });
    ExpectScreen("spreadsheet_chart_cell_changed");
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetChartEndToEnd, TheToolBarTogglesTheAxesAndFollowsTheType) {
    OpenColumnChart();
    auto mode = std::make_shared<int>(0);
    Then([mode] {
        *mode = Chart()->Graph()->AxesMode();
        ASSERT_NE(Chart()->TypePicker(), nullptr);
        EXPECT_EQ(Chart()->TypePicker()->CurrentId(), 5);
    });
    // The Toggle Axes button, right of the three icon menus.
    TapOn([]() -> GuiObject* { return Chart()->IconPanel()->Find(ChartCmd::kToggleAxes, true); });
    Then([mode] { EXPECT_NE(Chart()->Graph()->AxesMode(), *mode); });
    TapMenu({"Type", "Bar", "Stacked"});
    Then([] {
        EXPECT_EQ(Chart()->TypePicker()->CurrentId(), 9) << "the Type icon shows the chart's kind";
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetChartEndToEnd,
       ATooNarrowViewWindowIsRefusedAndTheDialogReopensOnTheValuesEntered) {
    OpenColumnChart();
    auto before = std::make_shared<ViewBox>();
    Then([before] { *before = Chart()->Graph()->CurrentBox(); });
    TapMenu({"View", "View Window"});
    ExpectScreen("spreadsheet_chart_view_window");
    Then([] {
        GeoViewWindowDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        // xmax - xmin exactly 1E-6.
        BcdReal v{};
        BcdFromText("1", v);
        dialog->Field(0)->ShowValue(v, true);
        BcdFromText("1.000001", v);
        dialog->Field(1)->ShowValue(v, true);
    });
    TapOn(
        []() -> GuiObject* { return Dialog() ? Dialog()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        GuiMessageWindow* box = Box();
        ASSERT_NE(box, nullptr);
        const char* text = box->MessageBox() ? box->MessageBox()->Text() : box->ShortText();
        EXPECT_STREQ(text, "Invalid View Window Value");
    });
    ExpectScreen("spreadsheet_chart_invalid_view_window");
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        GeoViewWindowDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr) << "the dialog opens again";
        EXPECT_EQ(dialog->Value(0).BcdValToMbString(10).Text(), std::string("1"));
        EXPECT_EQ(dialog->Value(1).BcdValToMbString(10).Text(), std::string("1.000001"));
    });
    TapOn([]() -> GuiObject* {
        return Dialog() ? Dialog()->Find(GuiButtonId::kCancel, true) : nullptr;
    });
    Then([before] {
        EXPECT_EQ(Dialog(), nullptr);
        const ViewBox now = Chart()->Graph()->CurrentBox();
        EXPECT_FALSE(BcdValNotEqual(now.xmin, before->xmin))
            << "Cancel leaves the window as it was";
        EXPECT_FALSE(BcdValNotEqual(now.xmax, before->xmax));
    });
    ASSERT_TRUE(Run());
}

// Every command of the chart window's menus, chosen with the pen on a fresh
// column chart: each must change the LCD (a box, dialog or the chart drawn
// anew) or its own check mark, unless the table says why it shows nothing.
struct QuietChartCommand {
    std::uint16_t command;
    const char* why;
};
const QuietChartCommand kQuietChart[] = {
    {ChartCmd::kUndoRedo, "nothing to undo yet"},
    {ChartCmd::kCut, "nothing is selected"},
    {ChartCmd::kCopy, "nothing is selected"},
    {ChartCmd::kDelete, "nothing is selected"},
    {ChartCmd::kPaste, "pasting a function as a curve comes with the selection"},
    {ChartCmd::kClearAll, "a fresh chart has no curves, and its axes are fitted already"},
    {ChartCmd::kZoomFit, "a fresh chart is fitted already"},
    {ChartCmd::kSelect, "the pen tool is current already"},
    {ChartCmd::kZoomBox, "waits for the box to be dragged"},
    {ChartCmd::kPan, "waits for the pen"},
    {ChartCmd::kColumnClustered, "the chart is a clustered column chart already"},
};

const char* QuietChartReason(std::uint16_t command) {
    for (const QuietChartCommand& q : kQuietChart)
        if (q.command == command) return q.why;
    return nullptr;
}

struct ChartLeaf {
    std::vector<std::string> path;
    std::uint16_t command;
};

void ChartLeaves(const GuiMenuEntry* list, const std::vector<std::string>& path,
                 std::vector<ChartLeaf>& out) {
    int count = 0;
    while (list && !list[count].IsTerminator()) ++count;
    for (int i = count - 1; i >= 0; --i) {
        const GuiMenuEntry& e = list[i];
        if (e.flags & GuiMenuFlag::kSeparator) continue;
        const char* text = GuiMenuEntryText(e);
        std::vector<std::string> here = path;
        here.push_back(text ? text : "");
        if (e.submenu)
            ChartLeaves(e.submenu, here, out);
        else if (e.command != 0)
            out.push_back({here, e.command});
    }
}

class SpreadsheetChartMenuWalk : public SpreadsheetChartEndToEnd {
protected:
    // The LCD without the menu bar's rows, where the entry last opened may
    // stay marked.
    std::vector<std::uint8_t> Screen() const {
        const GuiRaster r = LcdRaster();
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < r.height; ++y)
            if (y < bar_.top || y > bar_.bottom)
                bytes.insert(bytes.end(), r.rows[y], r.rows[y] + (r.width + 7) / 8);
        return bytes;
    }
    static GuiObject* Covering() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        OsApplication* app = OsCurrentApplication();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o != app && o->IsShown() && o->TypeCode() >= GuiType::kWindow) return o;
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->IsShown() && o->TypeCode() == GuiType::kMenu) return o;
        return nullptr;
    }
    void CloseWhatCovers(int rounds = 4) {
        Then([this, rounds] {
            GuiObject* over = Covering();
            if (!over || rounds == 0) return;
            GuiObject* button = nullptr;
            for (std::uint16_t id : {GuiButtonId::kCancel, GuiButtonId::kNo, GuiButtonId::kOk})
                if (!button) button = over->Find(id, true);
            if (button && rounds % 2 == 1) {
                const GuiRect& f = button->Frame();
                Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
            } else {
                Key(Qt::Key_Escape);
            }
            CloseWhatCovers(rounds - 1);
        });
    }
    // A fresh column chart of the filled sheet, no undo pending.
    void FreshChart() {
        Then([] {
            SheetWindow* w = Sheet();
            ASSERT_NE(w, nullptr);
            OsCurrentApplication()->SetInputHandler(nullptr);
            w->SetChart(nullptr);
            w->Doc().SetSeriesOrientation(0);
            w->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 3));
            w->MakeChart(5);
            OsCurrentApplication()->SetInputHandler(nullptr);
        });
    }
    void Choose(const ChartLeaf& leaf) {
        FreshChart();
        Then([this] {
            skip_ = false;
            ChartWindow* chart = Chart();
            ASSERT_NE(chart, nullptr);
            bar_ = chart->MenuBar() ? chart->MenuBar()->Frame() : GuiRect(0, -1, 0, -1);
        });
        for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i)
            Then([this, leaf, i] {
                GuiMenuItem* e =
                    i == 0 ? BarEntry(leaf.path[0].c_str()) : ShownMenuEntry(leaf.path[i].c_str());
                if (!e) return;
                const GuiRect& f = e->Frame();
                Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
            });
        for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i) Key(Qt::Key_Escape);
        Then([this] {
            if (Covering()) Key(Qt::Key_Escape);
        });
        Then([this] { before_ = Screen(); });
        for (std::size_t i = 0; i < leaf.path.size(); ++i)
            Then([this, leaf, i] {
                if (skip_) return;
                GuiMenuItem* e =
                    i == 0 ? BarEntry(leaf.path[0].c_str()) : ShownMenuEntry(leaf.path[i].c_str());
                if (!e) {
                    ADD_FAILURE() << leaf.command << ": \"" << leaf.path[i] << "\" is not shown";
                    skip_ = true;
                    return;
                }
                if (i + 1 == leaf.path.size()) {
                    if (!e->IsEnabled() ||
                        ((e->GetStyle() & GuiMenuFlag::kSelect) && e->IsSelected())) {
                        skip_ = true;  // greyed out, or the setting chosen already
                        return;
                    }
                    checkable_ = (e->GetStyle() & GuiMenuFlag::kCheck) != 0;
                    wasChecked_ = e->IsChecked();
                }
                const GuiRect& f = e->Frame();
                Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
            });
        Then([this, leaf] {
            if (skip_) return;
            const bool drawn = Screen() != before_ || Covering() != nullptr;
            bool marked = false;
            if (checkable_ && Chart() != nullptr) {
                GuiMenuItem* e = GuiMenuFindItem(Chart()->MenuBar(), leaf.command);
                marked = e && e->IsChecked() != wasChecked_;
            }
            if (drawn || marked || QuietChartReason(leaf.command)) return;
            ADD_FAILURE() << "command " << leaf.command << " closes the menu and shows nothing";
        });
        CloseWhatCovers();
    }

    // One choice of an icon menu of the tool bar: made current, then its face
    // tapped, which sends the choice's command as a tap in the grid does.
    void ChooseIcon(int picker, int index) {
        FreshChart();
        auto command = std::make_shared<std::uint16_t>(0);
        Then([this, picker, index, command] {
            ChartWindow* chart = Chart();
            ASSERT_NE(chart, nullptr);
            bar_ = chart->MenuBar() ? chart->MenuBar()->Frame() : GuiRect(0, -1, 0, -1);
            GuiIconButton* button = Picker(picker);
            ASSERT_NE(button, nullptr);
            button->ClampIndex(index);
            *command = button->CurrentId();
            before_ = Screen();
        });
        TapOn(
            [picker]() -> GuiObject* { return Picker(picker) ? Picker(picker)->Face() : nullptr; });
        Then([this, picker, command] {
            const bool drawn = Screen() != before_ || Covering() != nullptr;
            // The Type menu sends the chart kind with its one command.
            const std::uint16_t named = picker == 1 ? TypeCommandOf(*command)
                                        : *command == ChartCmd::kViewWindowTool
                                            ? ChartCmd::kViewWindow
                                            : *command;
            if (drawn || QuietChartReason(named)) return;
            ADD_FAILURE() << "tool bar command " << named << " shows nothing";
        });
        CloseWhatCovers();
    }
    static GuiIconButton* Picker(int picker) {
        ChartWindow* chart = Chart();
        if (!chart) return nullptr;
        return picker == 0   ? chart->ViewPicker()
               : picker == 1 ? chart->TypePicker()
                             : chart->CalcPicker();
    }
    static std::uint16_t TypeCommandOf(std::uint16_t kind) {
        return kind == 5 ? ChartCmd::kColumnClustered : kind;
    }

    std::vector<std::uint8_t> before_;
    GuiRect bar_;
    bool skip_ = false;
    bool checkable_ = false;
    bool wasChecked_ = false;
};

TEST_F(SpreadsheetChartMenuWalk, EveryChartMenuCommandShowsWhatItNames) {
    OpenColumnChart();
    Then([this] {
        ChartWindow* chart = Chart();
        ASSERT_NE(chart, nullptr);
        OsMergedMenu merged;
        OsMergeMenus(*chart, *OsCurrentApplication(), merged);
        std::vector<ChartLeaf> leaves;
        ChartLeaves(merged.entries.data(), {}, leaves);
        EXPECT_GT(leaves.size(), 40u);
        for (const ChartLeaf& leaf : leaves) Choose(leaf);
    });
    ASSERT_TRUE(Run());
}

TEST_F(SpreadsheetChartMenuWalk, EveryToolBarChoiceShowsWhatItNames) {
    OpenColumnChart();
    Then([this] {
        for (int picker = 0; picker < 3; ++picker) {
            GuiIconButton* button = Picker(picker);
            ASSERT_NE(button, nullptr);
            for (int i = 0; i <= button->LastIndex(); ++i) ChooseIcon(picker, i);
        }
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
    Then([this, out] {
        EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
