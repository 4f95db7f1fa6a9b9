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

#include "apps/geometry/geo_commands.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/notefolio/nfo_window.h"
#include "apps/spreadsheet/sheet_window_command_table.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "os/os_app_table.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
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
    {0, 3884, "brings the main window forward: it is in front already"},
    {OsApp::kMain, 203, "Main is the window shown"},
    {OsApp::kGraphTable, GrfWindowType::kGraphEditor, "the Graph Editor is the window shown"},
    {OsApp::k3DGraph, 209, "the 3D Graph Editor is the window shown"},
    {OsApp::kConics, 211, "the Conics Editor is the window shown"},
    {OsApp::kNumSolve, 217, "NumSolve is the window shown"},
    {OsApp::kSequence, 210, "the Sequence Editor is the window shown"},
    {OsApp::kProgram, 500, "the Program Loader is the window shown"},
    {OsApp::kStatistics, 212, "the Stat Editor is the window shown"},
    {OsApp::kStatistics, GrfCommand::kOpenStatEditor, "the statistics Graph Editor is the window shown"},
    {OsApp::kGraphTable, GrfWindowType::kGraph, "the Graph is the window shown"},
    {OsApp::k3DGraph, 207, "the 3D Graph is the window shown"},
    {OsApp::kConics, 3001, "the Conics Graph is the window shown"},
    // The View Window dialog edits the ranges of a graph window (type 204)
    // that is active or beside the active one; with none, nothing opens.
    {0, 1905, "View Window opens only beside a 2D graph window"},
    {OsApp::k3DGraph, 3004, "View Window opens only beside a 2D graph window"},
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
    {OsApp::kStatistics, 1026, "the cell is empty: nothing to cut"},
    {OsApp::kStatistics, 1027, "the cell is empty: nothing to copy"},
    {OsApp::kStatistics, 1028, "the clipboard is empty"},
    {OsApp::k3DGraph, 1026, "z1 is empty: nothing to cut"},
    {OsApp::k3DGraph, 1027, "z1 is empty: nothing to copy"},
    {OsApp::k3DGraph, 1028, "the clipboard is empty"},
    {OsApp::k3DGraph, 1030, "z1 is empty: nothing to select"},
    {OsApp::kNumSolve, 1026, "the equation is empty: nothing to cut"},
    {OsApp::kNumSolve, 1027, "the equation is empty: nothing to copy"},
    {OsApp::kNumSolve, 1028, "the clipboard is empty"},
    {OsApp::kNumSolve, 1030, "the equation is empty: nothing to select"},
    {OsApp::kFinancial, 1026, "the focused field is empty: nothing to cut"},
    {OsApp::kFinancial, 1027, "the focused field is empty: nothing to copy"},
    {OsApp::kFinancial, 1028, "the clipboard is empty"},
    {OsApp::kConics, 1026, "the equation is empty: nothing to cut"},
    {OsApp::kConics, 1027, "the equation is empty: nothing to copy"},
    {OsApp::kConics, 1028, "the clipboard is empty"},
    {OsApp::kConics, 1030, "the equation is empty: nothing to select"},
    {OsApp::kDiffEqGraph, 1026, "the equation is empty: nothing to cut"},
    {OsApp::kDiffEqGraph, 1027, "the equation is empty: nothing to copy"},
    {OsApp::kDiffEqGraph, 1028, "the clipboard is empty"},
    {OsApp::kDiffEqGraph, 1030, "the equation is empty: nothing to select"},
    {OsApp::kDiffEqGraph, 1029, "Delete Line empties the only row: it is empty"},
    {OsApp::k3DGraph, 1029, "Delete empties the focused row: it is empty"},
    {OsApp::kSequence, 1029, "Delete empties the focused row: it is empty"},
    {OsApp::kFinancial, 1029, "Delete empties the focused field of a page: the list of calculations shows"},
    {OsApp::kFinancial, 1995, "no calculation page is open to clear"},
    {OsApp::kFinancial, 1996, "no calculation page is open to delete"},
    // The Stat Editor, in Statistics and from Main's settings menu.
    {OsApp::kMain, 1026, "Main's Stat Editor: the cell is empty, nothing to cut"},
    {OsApp::kMain, 1027, "Main's Stat Editor: the cell is empty, nothing to copy"},
    {OsApp::kMain, 1028, "Main's Stat Editor: the clipboard is empty"},
    {OsApp::kStatistics, 1030, "the statistics Graph Editor's focused row is empty: nothing to select"},
    {0, 1100, "list1 is empty: no list variable to delete"},
    {0, 1101, "list1 is empty: its column shows the same after Delete"},
    {0, 1102, "the cell is empty: nothing to delete"},
    {0, 1109, "list1 is empty: an empty cell inserted looks the same"},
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
    {OsApp::k3DGraph, 3008, "no surface to trace"},
    {OsApp::k3DGraph, 3068, "no surface to evaluate"},
    {OsApp::k3DGraph, 3014, "no surface to draw again"},
    {OsApp::k3DGraph, 3037, "no surface to zoom"},
    {OsApp::k3DGraph, 3038, "no surface to zoom"},
    {OsApp::k3DGraph, 3045, "no surface to show from the start view"},
    {OsApp::k3DGraph, 3052, "no surface to show along x"},
    {OsApp::k3DGraph, 3053, "no surface to show along y"},
    {OsApp::k3DGraph, 3054, "no surface to show along z"},
    {OsApp::k3DGraph, 3055, "no surface to turn"},
    {OsApp::k3DGraph, 3056, "no surface to turn"},
    {OsApp::k3DGraph, 3057, "no surface to turn"},
    {OsApp::k3DGraph, 3058, "no surface to turn"},
    {OsApp::kPicture, 2293, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, 2294, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, 2295, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, 2297, "acts on the selection: nothing is selected"},
    {OsApp::kPicture, 3846, "nothing to undo yet"},
    // Settings that hold their value already.
    {0, 3123, "the first row is of the y= type already"},
    {0, 3154, "the sheets have their default names already"},
    {OsApp::kNumSolve, 3008, "the bounds are at their initial values"},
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
    {OsApp::kConics, 3100, "Fit does nothing to an empty equation"},
    {OsApp::kNumSolve, 3006, "Execute with an empty equation only stores it"},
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
                                           OtherWindow{OsApp::k3DGraph, 207},
                                           OtherWindow{OsApp::kConics, 3001},
                                           OtherWindow{OsApp::kSequence, 3003},
                                           OtherWindow{OsApp::kMain, 212},
                                           OtherWindow{OsApp::kSpreadsheet, 229}),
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
