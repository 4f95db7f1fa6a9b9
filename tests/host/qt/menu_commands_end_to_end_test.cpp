// Every command of every application's menus, chosen with the pen through
// the real program: each application is opened, and for each command of its
// first window's menu bar (its own menus, the close entry and the settings
// menu) the application is started afresh, the menu is tapped open down to
// the command and the command tapped. A command must show what it names: the
// LCD changes (a window, dialog or box opens, or its effect is drawn), or a
// check entry changes its mark. One that closes the menu and leaves the
// screen as the same menus opened and closed with ESC leave it fails, unless
// the table below says why it shows nothing. Boxes and dialogs the command opens are closed before the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/deq_main_window.h"
#include "apps/financial/fin_app_window.h"
#include "apps/geometry/geo_commands.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/graph3d_window.h"
#include "apps/graphfamily/num_solve_window.h"
#include "apps/notefolio/nfo_window.h"
#include "apps/spreadsheet/sheet_cell_viewer.h"
#include "apps/spreadsheet/sheet_window_command_table.h"
#include "apps/statistics/stat_app_commands.h"
#include "apps/system/bitmap/bmp_commands.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_frames.h"
#include "os/os_launcher.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

// Commands that rightly leave the screen as it was, by application (0 for
// every one), with the reason.
struct QuietCommand {
    int app;
    std::uint16_t command;
    const char* why;
};
// The walk starts every application fresh, so its fields and rows are empty.
const QuietCommand kQuiet[] = {
    // The settings menu names the windows of the application; the one shown
    // already stays as it is.
    {0, OsMsg::kBringMainForward, "brings the main window forward: it is in front already"},
    {OsApp::kMain, GrfWindowType::kMain, "Main is the window shown"},
    {OsApp::kGraphTable, GrfWindowType::kGraphEditor, "the Graph Editor is the window shown"},
    {OsApp::k3DGraph, GrfWindowType::kGraph3DEditor, "the 3D Graph Editor is the window shown"},
    {OsApp::kConics, GrfWindowType::kConicsEditor, "the Conics Editor is the window shown"},
    {OsApp::kNumSolve, OsWindowRequestNumber::kNumSolve, "NumSolve is the window shown"},
    {OsApp::kSequence, GrfWindowType::kSequenceEditor, "the Sequence Editor is the window shown"},
    {OsApp::kProgram, OsFrameCommand::kLoader, "the Program Loader is the window shown"},
    {OsApp::kStatistics, GrfWindowType::kStatistics, "the Stat Editor is the window shown"},
    {OsApp::kStatistics, GrfCommand::kOpenStatEditor, "the statistics Graph Editor is the window shown"},
    {OsApp::kGraphTable, GrfWindowType::kGraph, "the Graph is the window shown"},
    {OsApp::k3DGraph, GrfWindowType::kGraph3D, "the 3D Graph is the window shown"},
    {OsApp::kConics, OsWindowRequestNumber::kConicsGraph, "the Conics Graph is the window shown"},
    // The View Window dialog edits the ranges of a 2D graph window
    // that is active or beside the active one; with none, nothing opens.
    {0, OsSettingsCommand::kViewWindow, "View Window opens only beside a 2D graph window"},
    {OsApp::k3DGraph, OsWindowRequestNumber::kViewWindow, "View Window opens only beside a 2D graph window"},
    // The Spreadsheet starts on an empty sheet.
    {OsApp::kSpreadsheet, SheetCmd::kNew, "a new sheet over the empty one looks the same"},
    {OsApp::kSpreadsheet, SheetCmd::kRecalculate, "the sheet is empty: nothing to recalculate"},
    {OsApp::kSpreadsheet, SheetCmd::kUndoRedo, "nothing to undo yet"},
    {OsApp::kSpreadsheet, SheetCmd::kCut, "the cell is empty: nothing to cut"},
    {OsApp::kSpreadsheet, SheetCmd::kCopy, "the cell is empty: nothing to copy"},
    {OsApp::kSpreadsheet, SheetCmd::kPaste, "the clipboard is empty"},
    {OsApp::kSpreadsheet, SheetCmd::kDeleteCells, "the cell is empty: nothing to delete"},
    {OsApp::kSpreadsheet, SheetCmd::kInsertRows, "a row inserted into an empty sheet looks the same"},
    {OsApp::kSpreadsheet, SheetCmd::kInsertColumns, "a column inserted into an empty sheet looks the same"},
    {OsApp::kSpreadsheet, SheetCmd::kDeleteRows, "deleting a row of an empty sheet looks the same"},
    {OsApp::kSpreadsheet, SheetCmd::kDeleteColumns, "deleting a column of an empty sheet looks the same"},
    {OsApp::kSpreadsheet, SheetCmd::kAutoFit, "the column is empty: AutoFit keeps its width"},
    {OsApp::kSpreadsheet, SheetCmd::kClearAll, "Clear All does nothing to an empty sheet"},
    {OsApp::kSpreadsheet, SheetCmd::kRowSeries, "a radio item: its mark moves in the closed menu, and no chart is open to turn"},
    // Edit commands on an empty field or notebook.
    {OsApp::kNotefolio, NfoCmd::kNew, "a new notebook over the empty one looks the same"},
    {OsApp::kNotefolio, NfoCmd::kUndoRedo, "nothing to undo yet"},
    {OsApp::kNotefolio, NfoCmd::kSelectAll, "the only row is empty"},
    {OsApp::kNotefolio, NfoCmd::kDeleteLine, "deleting the only, empty row leaves an empty row"},
    {OsApp::kNotefolio, NfoCmd::kClearAll, "Clear All does nothing to an empty notebook"},
    {OsApp::kGraphTable, GuiEditCommand::kCut, "y1 is empty: nothing to cut"},
    {OsApp::kGraphTable, GuiEditCommand::kCopy, "y1 is empty: nothing to copy"},
    {OsApp::kGraphTable, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::kGraphTable, GuiEditCommand::kSelectAll, "y1 is empty: nothing to select"},
    {OsApp::kNotefolio, NfoCmd::kCut, "the only row is empty: nothing to cut"},
    {OsApp::kNotefolio, NfoCmd::kCopy, "the only row is empty: nothing to copy"},
    {OsApp::kNotefolio, NfoCmd::kPaste, "the clipboard is empty"},
    {OsApp::kStatistics, GuiEditCommand::kCut, "the cell is empty: nothing to cut"},
    {OsApp::kStatistics, GuiEditCommand::kCopy, "the cell is empty: nothing to copy"},
    {OsApp::kStatistics, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::k3DGraph, GuiEditCommand::kCut, "z1 is empty: nothing to cut"},
    {OsApp::k3DGraph, GuiEditCommand::kCopy, "z1 is empty: nothing to copy"},
    {OsApp::k3DGraph, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::k3DGraph, GuiEditCommand::kSelectAll, "z1 is empty: nothing to select"},
    {OsApp::kNumSolve, GuiEditCommand::kCut, "the equation is empty: nothing to cut"},
    {OsApp::kNumSolve, GuiEditCommand::kCopy, "the equation is empty: nothing to copy"},
    {OsApp::kNumSolve, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::kNumSolve, GuiEditCommand::kSelectAll, "the equation is empty: nothing to select"},
    {OsApp::kFinancial, GuiEditCommand::kCut, "the focused field is empty: nothing to cut"},
    {OsApp::kFinancial, GuiEditCommand::kCopy, "the focused field is empty: nothing to copy"},
    {OsApp::kFinancial, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::kConics, GuiEditCommand::kCut, "the equation is empty: nothing to cut"},
    {OsApp::kConics, GuiEditCommand::kCopy, "the equation is empty: nothing to copy"},
    {OsApp::kConics, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::kConics, GuiEditCommand::kSelectAll, "the equation is empty: nothing to select"},
    {OsApp::kDiffEqGraph, GuiEditCommand::kCut, "the equation is empty: nothing to cut"},
    {OsApp::kDiffEqGraph, GuiEditCommand::kCopy, "the equation is empty: nothing to copy"},
    {OsApp::kDiffEqGraph, GuiEditCommand::kPaste, "the clipboard is empty"},
    {OsApp::kDiffEqGraph, GuiEditCommand::kSelectAll, "the equation is empty: nothing to select"},
    {OsApp::kDiffEqGraph, DeqEditorCommand::kDeleteLine, "Delete Line empties the only row: it is empty"},
    {OsApp::k3DGraph, GuiEditCommand::kDelete, "Delete empties the focused row: it is empty"},
    {OsApp::kSequence, GuiEditCommand::kDelete, "Delete empties the focused row: it is empty"},
    {OsApp::kFinancial, FinCommand::kDelete, "Delete empties the focused field of a page: the list of calculations shows"},
    {OsApp::kFinancial, FinCommand::kClearPage, "no calculation page is open to clear"},
    {OsApp::kFinancial, FinCommand::kDeletePage, "no calculation page is open to delete"},
    // The Stat Editor, in Statistics and from Main's settings menu.
    {OsApp::kMain, GuiEditCommand::kCut, "Main's Stat Editor: the cell is empty, nothing to cut"},
    {OsApp::kMain, GuiEditCommand::kCopy, "Main's Stat Editor: the cell is empty, nothing to copy"},
    {OsApp::kMain, GuiEditCommand::kPaste, "Main's Stat Editor: the clipboard is empty"},
    {OsApp::kStatistics, GuiEditCommand::kSelectAll, "the statistics Graph Editor's focused row is empty: nothing to select"},
    {0, StatCmd::kDeleteListVar, "list1 is empty: no list variable to delete"},
    {0, StatCmd::kDeleteColumn, "list1 is empty: its column shows the same after Delete"},
    {0, StatCmd::kDeleteCell, "the cell is empty: nothing to delete"},
    {0, StatCmd::kInsertCell, "list1 is empty: an empty cell inserted looks the same"},
    // The graph windows' pen modes wait for the first tap before they draw.
    {0, GrfCommand::kSketchPlot, "Sketch > Plot waits for a tap"},
    {0, GrfCommand::kSketchLine, "Sketch > Line waits for its first point"},
    {0, GrfCommand::kSketchCircle, "Sketch > Circle waits for its centre"},
    {0, GrfCommand::kSketchVertical, "Sketch > Vertical waits for a tap"},
    {0, GrfCommand::kSketchHorizontal, "Sketch > Horizontal waits for a tap"},
    {0, GrfCommand::kZoomBox, "Zoom > Box waits for the box to be dragged"},
    {0, GrfCommand::kDistance, "G-Solve > Distance waits for its first point"},
    {0, GrfCommand::kZoomPrevious, "Zoom > Previous: no zoom before it"},
    {OsApp::kGraphTable, GrfCommand::kInequalityOr, "the inequality plot is of that kind already"},
    // A fresh 3D Graph has no surface selected: its window draws nothing
    // that a view change, a trace or a turn could move.
    {OsApp::k3DGraph, GrfCommand::kTrace, "no surface to trace"},
    {OsApp::k3DGraph, GrfCommand::kZCal, "no surface to evaluate"},
    {OsApp::k3DGraph, GrfCommand::kReDraw, "no surface to draw again"},
    {OsApp::k3DGraph, GrfCommand::kZoomIn, "no surface to zoom"},
    {OsApp::k3DGraph, GrfCommand::kZoomOut, "no surface to zoom"},
    {OsApp::k3DGraph, GrfCommand::kQuickInitialize, "no surface to show from the start view"},
    {OsApp::k3DGraph, GrfCommand::kView3dX, "no surface to show along x"},
    {OsApp::k3DGraph, GrfCommand::kView3dY, "no surface to show along y"},
    {OsApp::k3DGraph, GrfCommand::kView3dZ, "no surface to show along z"},
    {OsApp::k3DGraph, Graph3DCommand::kTurnLeftToRight, "no surface to turn"},
    {OsApp::k3DGraph, Graph3DCommand::kTurnRightToLeft, "no surface to turn"},
    {OsApp::k3DGraph, Graph3DCommand::kTurnTopToBottom, "no surface to turn"},
    {OsApp::k3DGraph, Graph3DCommand::kTurnBottomToTop, "no surface to turn"},
    {OsApp::kPicture, BmpCmd::kInvert, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, BmpCmd::kFlipVertical, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, BmpCmd::kFlipHorizontal, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, BmpCmd::kRotate180, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, BmpCmd::kUndoRedo, "nothing to undo yet"},
    // Settings that hold their value already.
    {0, GrfCommand::kTypeY, "the first row is of the y= type already"},
    {0, GrfSheetCommand::kDefaultName, "the sheets have their default names already"},
    {OsApp::kNumSolve, NumSolveWindow::kResetBoundsCommand, "the bounds are at their initial values"},
    // A fresh Geometry sheet is empty and shows no axes.
    {OsApp::kGeometry, GeoCmd::kUndo, "nothing to undo yet"},
    {OsApp::kGeometry, GeoCmd::kSelectAll, "the sheet is empty: nothing to select"},
    {OsApp::kGeometry, GeoCmd::kDelete, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kZoomIn, "an empty sheet without axes looks the same at any zoom"},
    {OsApp::kGeometry, GeoCmd::kZoomOut, "an empty sheet without axes looks the same at any zoom"},
    {OsApp::kGeometry, GeoCmd::kZoomToFit, "an empty sheet without axes looks the same at any zoom"},
    {OsApp::kGeometry, GeoCmd::kPoint, "the point tool waits for a tap; its button shows it already"},
    {OsApp::kGeometry, GeoCmd::kNew, "a new sheet in place of an empty one looks the same"},
    {OsApp::kGeometry, GeoCmd::kIntegerGrid, "the sheet comes back after each restart, so the walk's Zoom Out leaves it too wide for grid dots"},
    {OsApp::kGeometry, GeoCmd::kClearAll, "clearing an empty sheet changes nothing"},
    {OsApp::kGeometry, GeoCmd::kSelect, "the select tool waits for a tap"},
    {OsApp::kGeometry, GeoCmd::kTriangle, "the triangle tool waits for a drag; its button shows it already"},
    {OsApp::kGeometry, GeoCmd::kCut, "nothing is selected to cut"},
    {OsApp::kGeometry, GeoCmd::kCopy, "nothing is selected to copy"},
    {OsApp::kGeometry, GeoCmd::kPaste, "no Geometry figures on the clipboard"},
    {OsApp::kGeometry, GeoCmd::kClearConstraints, "an empty sheet has no constraints"},
    {OsApp::kGeometry, GeoCmd::kShowAll, "an empty sheet has nothing hidden"},
    {OsApp::kGeometry, GeoCmd::kShade, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kHide, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kShowName, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kHideName, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kThicker, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kThinner, "nothing is selected"},
    {OsApp::kGeometry, GeoCmd::kGoOnce, "the empty sheet has no animation to run"},
    {OsApp::kGeometry, GeoCmd::kGoRepeat, "the empty sheet has no animation to run"},
    {OsApp::kGeometry, GeoCmd::kGoToAndFro, "the empty sheet has no animation to run"},
    {OsApp::kGeometry, GeoCmd::kStop, "no animation runs"},
    {OsApp::kGeometry, GeoCmd::kPin, "an empty sheet has no text to pin"},
    {OsApp::kGeometry, GeoCmd::kUnpin, "an empty sheet has no text to unpin"},
    // Commands on an empty equation.
    {OsApp::kConics, ConicsEditorWindow::kFitCommand, "Fit does nothing to an empty equation"},
    {OsApp::kNumSolve, NumSolveWindow::kExecuteCommand, "Execute with an empty equation only stores it"},
};

const char* QuietReason(int app, std::uint16_t command) {
    for (const QuietCommand& q : kQuiet)
        if (q.why && q.command == command && (q.app == 0 || q.app == app)) return q.why;
    return nullptr;
}

struct Leaf {
    std::vector<std::string> path;
    std::uint16_t command;
};

// The leaves of a menu table (stored bottom-up), with the texts leading to them.
void CollectLeaves(const GuiMenuEntry* list, const std::vector<std::string>& path, std::vector<Leaf>& out) {
    int count = 0;
    while (list && !list[count].IsTerminator()) ++count;
    for (int i = count - 1; i >= 0; --i) {
        const GuiMenuEntry& e = list[i];
        if (e.flags & GuiMenuFlag::kSeparator) continue;
        const char* text = GuiMenuEntryText(e);
        std::vector<std::string> here = path;
        here.push_back(text ? text : "");
        if (e.submenu)
            CollectLeaves(e.submenu, here, out);
        else if (e.command != 0)
            out.push_back({here, e.command});
    }
}

std::string PathText(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& p : path) s += (s.empty() ? "" : " > ") + p;
    return s;
}

class MenuWalk : public test::HandheldSession {
protected:
    // The LCD but the rows of the window's menu bar, where the entry last
    // opened may stay marked.
    std::vector<std::uint8_t> Screen() const {
        const GuiRaster r = LcdRaster();
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < r.height; ++y)
            if (y < bar_.top || y > bar_.bottom)
                bytes.insert(bytes.end(), r.rows[y], r.rows[y] + (r.width + 7) / 8);
        return bytes;
    }
    // A box, dialog or menu over the application.
    static GuiObject* Covering() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        OsApplication* app = OsCurrentApplication();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o != app && o->IsShown() && o->TypeCode() >= GuiType::kWindow) return o;
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->IsShown() && o->TypeCode() == GuiType::kMenu) return o;
        return nullptr;
    }
    // ESC, then a tap on Cancel, No or OK, until nothing covers the
    // application (a few rounds at most).
    void CloseWhatCovers(int rounds = 4) {
        Then([this, rounds] {
            GuiObject* over = Covering();
            if (!over || rounds == 0) return;
            if (rounds % 2 == 0) {
                Key(Qt::Key_Escape);
            } else {
                GuiObject* button = nullptr;
                for (std::uint16_t id : {GuiButtonId::kCancel, GuiButtonId::kNo, GuiButtonId::kOk})
                    if (!button) button = over->Find(id, true);
                if (button) {
                    const GuiRect& f = button->Frame();
                    Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
                } else {
                    Key(Qt::Key_Escape);
                }
            }
            CloseWhatCovers(rounds - 1);
        });
    }
    // The entry shown for the path's element: the bar's for the first.
    static GuiMenuItem* Entry(const Leaf& leaf, std::size_t i) {
        return i == 0 ? BarEntry(leaf.path[0].c_str()) : ShownMenuEntry(leaf.path[i].c_str());
    }

    void Choose(int app, const Leaf& leaf, bool restart) {
        if (restart) Then([app] { OsRunApplication(app - 1); });
        if (restart && request_) Then([this] { OsOpenWindowOfType(request_, 0, 1); });
        Then([this, app, leaf] {
            skip_ = false;
            if (OsCurrentAppNumber() != app || !OsCurrentApplication() ||
                OsCurrentApplication()->ActiveWindow() == nullptr ||
                OsCurrentApplication()->ActiveWindow()->TypeCode() != homeType_) {
                ADD_FAILURE() << PathText(leaf.path) << ": the application did not start again";
                skip_ = true;
                return;
            }
            OsAppView* view = OsCurrentApplication()->ActiveWindow();
            window_ = std::make_unique<GuiWatch>(view);
            bar_ = view->MenuBar() ? view->MenuBar()->Frame() : GuiRect(0, -1, 0, -1);
        });
        // What nothing looks like: the menus opened down to the command and
        // closed again with ESC, which may leave the focus drawn anew.
        for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i) {
            Then([this, leaf, i] {
                if (skip_) return;
                GuiMenuItem* e = Entry(leaf, i);
                if (!e) return;
                const GuiRect& f = e->Frame();
                Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
            });
        }
        for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i) Key(Qt::Key_Escape);
        Then([this] {
            if (skip_) return;
            if (Covering()) Key(Qt::Key_Escape);
        });
        Then([this] { before_ = Screen(); });
        for (std::size_t i = 0; i < leaf.path.size(); ++i) {
            Then([this, leaf, i] {
                if (skip_) return;
                GuiMenuItem* e = Entry(leaf, i);
                if (!e) {
                    ADD_FAILURE() << PathText(leaf.path) << ": \"" << leaf.path[i] << "\" is not shown";
                    skip_ = true;
                    return;
                }
                if (i + 1 == leaf.path.size()) {
                    if (!e->IsEnabled()) {
                        skip_ = true;  // greyed out: nothing to choose
                        return;
                    }
                    if ((e->GetStyle() & GuiMenuFlag::kSelect) && e->IsSelected()) {
                        skip_ = true;  // the setting already chosen
                        return;
                    }
                    checkable_ = (e->GetStyle() & GuiMenuFlag::kCheck) != 0;
                    wasChecked_ = e->IsChecked();
                }
                const GuiRect& f = e->Frame();
                Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
            });
        }
        Then([this, app, leaf] {
            if (skip_) return;
            const bool drawn = Screen() != before_ || Covering() != nullptr;
            const bool other = OsCurrentApplication() == nullptr || OsCurrentAppNumber() != app ||
                               OsCurrentApplication()->ActiveWindow() != window_->Get();
            bool marked = false;
            if (checkable_ && !other) {
                auto* view = static_cast<OsAppView*>(window_->Get());
                GuiMenuItem* e = GuiMenuFindItem(view->MenuBar(), leaf.command);
                marked = e && e->IsChecked() != wasChecked_;
            }
            if (drawn || other || marked) return;
            if (QuietReason(app, leaf.command)) return;
            ADD_FAILURE() << "application " << app << ": " << PathText(leaf.path) << " (command "
                          << leaf.command << ") closes the menu and shows nothing";
        });
        CloseWhatCovers();
    }

    std::uint8_t homeType_ = 0;
    std::vector<std::uint8_t> before_;
    std::unique_ptr<GuiWatch> window_;  // the window walked, while it lives
    GuiRect bar_;                       // its menu bar's rows
    bool skip_ = false;
    bool checkable_ = false;
    bool wasChecked_ = false;

    // Walks the menus of the active window: each command from a fresh start
    // of the application (and the window opened again by its request).
    void WalkActiveWindow(int app) {
        Then([this, app] {
            OsApplication* a = OsCurrentApplication();
            ASSERT_NE(a, nullptr);
            OsAppView* view = a->ActiveWindow();
            ASSERT_NE(view, nullptr) << "application " << app << " shows no window";
            homeType_ = view->TypeCode();
            OsMergedMenu merged;
            OsMergeMenus(*view, *a, merged);
            std::vector<Leaf> leaves;
            CollectLeaves(merged.entries.data(), {}, leaves);
            EXPECT_FALSE(leaves.empty());
            bool first = true;
            for (const Leaf& leaf : leaves) {
                Choose(app, leaf, !first);
                first = false;
            }
        });
    }

    std::int16_t request_ = 0;  // the window walked, when not the first one
};

class MenuCommandsEndToEnd : public MenuWalk, public ::testing::WithParamInterface<int> {};

TEST_P(MenuCommandsEndToEnd, EveryMenuCommandShowsWhatItNames) {
    const int app = GetParam();
    if (!OsApplicationAvailable(app)) GTEST_SKIP() << "application " << app << " is not built";
    StartIn(app);
    WalkActiveWindow(app);
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(Applications, MenuCommandsEndToEnd,
                         ::testing::Range(OsApp::kMain, OsApp::kSystem + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "App" + std::to_string(info.param);
                         });

// The other windows of the applications, opened as their settings menus
// open them, walked the same way.
struct OtherWindow {
    int app;
    std::int16_t request;
};

class MenuCommandsOfOtherWindows : public MenuWalk, public ::testing::WithParamInterface<OtherWindow> {};

TEST_P(MenuCommandsOfOtherWindows, EveryMenuCommandShowsWhatItNames) {
    const OtherWindow w = GetParam();
    if (!OsApplicationAvailable(w.app)) GTEST_SKIP() << "application " << w.app << " is not built";
    request_ = w.request;
    StartIn(w.app);
    Then([w] { ASSERT_NE(OsOpenWindowOfType(w.request, 0, 1), nullptr); });
    WalkActiveWindow(w.app);
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuCommandsOfOtherWindows,
                         ::testing::Values(OtherWindow{OsApp::kGraphTable, GrfWindowType::kGraph},
                                           OtherWindow{OsApp::kStatistics,
                                                       GrfCommand::kOpenStatEditor},
                                           OtherWindow{OsApp::k3DGraph, GrfWindowType::kGraph3D},
                                           OtherWindow{OsApp::kConics, OsWindowRequestNumber::kConicsGraph},
                                           OtherWindow{OsApp::kSequence, OsWindowRequestNumber::kSequenceTable},
                                           OtherWindow{OsApp::kMain, GrfWindowType::kStatistics},
                                           OtherWindow{OsApp::kSpreadsheet, SheetCellViewerView::kWindowType}),
                         [](const ::testing::TestParamInfo<OtherWindow>& info) {
                             return "App" + std::to_string(info.param.app) + "Window" +
                                    std::to_string(info.param.request);
                         });

// The quiet rows of the windows whose commands live in a command table name
// commands of that table.
TEST(MenuCommandsQuietRows, NameCommandsOfTheWindowsCommandTables) {
    int nfoCount = 0;
    const NfoCommandRow* nfo = NfoCommands::Table(&nfoCount);
    for (const QuietCommand& q : kQuiet) {
        if (q.app == OsApp::kSpreadsheet)
            EXPECT_NE(GuiFindCommand(kSheetCommands, q.command), nullptr) << q.command << ": " << q.why;
        if (q.app != OsApp::kNotefolio) continue;
        bool found = false;
        for (int i = 0; i < nfoCount; ++i) found = found || nfo[i].command == q.command;
        EXPECT_TRUE(found) << q.command << ": " << q.why;
    }
}

}  // namespace
}  // namespace tl
