// DiffEq Graph through the real program: opened from the icon menu, x-y
// typed into the editor's DiffEq tab and stored with EXE, back to the graph,
// two initial conditions set with the Modify tool, the View Window dialog
// opened from the tool bar and cancelled, and y = x^2/4 entered on the Graphs
// tab; and Default Setup starting the data afresh. The session checks after
// every step that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_main_window.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/diffeq/deq_tools.h"
#include "apps/diffeq/deq_view_window_dialog.h"
#include "apps/geometry/figures/geo_figure.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_tab_panel.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_edit_box.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_launcher.h"
#include "os/os_tool_panel.h"
#include "os/os_window_owner.h"
#include "os/os_window_ref.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// The PC's Select All, Copy and Paste shortcuts.
constexpr std::uint32_t kSelectAllShortcut = 57642;
constexpr std::uint32_t kCopyShortcut = 57634;
constexpr std::uint32_t kPasteShortcut = 57637;

class DiffEqEndToEnd : public test::HandheldSession {
protected:
    void Command(std::uint32_t id) {
        Then([id] { EXPECT_TRUE(HostCommand(id, false, 0)) << id; });
    }
    static DeqMainWindow* Editor() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<DeqMainWindow*>(app->WindowOfType(DeqMainWindow::kWindowType))
                   : nullptr;
    }
    static DeqGraphWindow* Graph() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<DeqGraphWindow*>(app->WindowOfType(DeqGraphWindow::kWindowType))
                   : nullptr;
    }
    void Open() {
        // DiffEq Graph is the ninth icon, after Conics.
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
        Key(Qt::Key_Return);
        Then([] {
            ASSERT_EQ(OsCurrentAppNumber(), OsApp::kDiffEqGraph);
            ASSERT_NE(Graph(), nullptr);
            ASSERT_NE(Editor(), nullptr);
        });
    }
    void TapToolButton(std::uint16_t command) {
        TapOn([command]() -> GuiObject* {
            OsAppToolPanel* panel = Graph() ? Graph()->IconPanel() : nullptr;
            return panel ? panel->Find(command, true) : nullptr;
        });
    }
    void TapView(int dx, int dy) {
        Then([this, dx, dy] {
            DeqPlotView* view = Graph()->View();
            const GuiRect& c = view->Client();
            Tap((c.left + c.right) / 2 + dx, (c.top + c.bottom) / 2 + dy);
        });
    }
    // Opens the application, stores y' = x - y from the editor and sets two
    // conditions on the graph with Modify.
    void OpenAndSolve(bool expectScreens) {
        Open();
        // The keys reach the first row of the DiffEq tab.
        TapOn([]() -> GuiObject* {
            DeqEditorRow* row = Editor() ? Editor()->Page()->Row(0) : nullptr;
            return row && row->Field(0) ? row->Field(0)->Box() : nullptr;
        });
        Type("x-y");
        Key(Qt::Key_Return);
        Then([] {
            DeqDocument& doc = Editor()->Primary()->Document();
            EXPECT_EQ(doc.EquationKind(), 1);
            ASSERT_GT(doc.CurrentList().Count(), 0);
            EXPECT_TRUE(doc.CurrentList().EntryAtSlot(0)->IsUsable());
            EXPECT_TRUE(doc.CanDrawField());
        });
        if (expectScreens) ExpectScreen("diffeq_editor_typed");
        // Back to the graph: a tap on it with the Select tool changes nothing.
        TapView(60, -40);
        Then([] { EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), Graph()); });
        for (const auto& at : {std::pair{-20, -20}, std::pair{20, 25}}) {
            TapToolButton(DeqCommand::kModify);
            Then([] { EXPECT_EQ(Graph()->View()->CurrentToolKind(), DeqToolKind::kModify); });
            TapView(at.first, at.second);
            Then([] { EXPECT_EQ(Graph()->View()->CurrentToolKind(), DeqToolKind::kSelect); });
        }
        Then([] {
            DeqDocument* doc = Graph()->Document();
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->InitialConditionCount(), 2);
            OsBusyEnd();
            OsBusyIndicatorRedraw(OsRedraw::kEnd);
        });
    }
    // The bytes of "VFSave", or none.
    static std::vector<std::uint8_t> DataVar() {
        std::uint8_t type = 0;
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(kDeqDataFolder, kDeqDataName, &type, nullptr, &data, &size) != 0) return {};
        const std::uint8_t* bytes = McsPtr(data, size);
        return std::vector<std::uint8_t>(bytes, bytes + size);
    }
    void TapTab(int tab) {
        Then([this, tab] {
            GuiTabPanel* tabs = Editor()->Tabs();
            Tap(tabs->Frame().left + tabs->TabWidth() * tab + tabs->TabWidth() / 2,
                tabs->Frame().top + tabs->TabHeight() / 2);
        });
    }
    void TapField(int row, int field) {
        TapOn([row, field]() -> GuiObject* {
            DeqEditorRow* r = Editor() ? Editor()->Page()->Row(row) : nullptr;
            return r && r->Field(field) ? r->Field(field)->Box() : nullptr;
        });
    }
    // The editor's tool-bar choice whose first value is given.
    static GuiIconButton* ChoiceOf(GuiObject* panel, std::uint16_t first) {
        for (GuiObject* o = panel ? panel->FirstChild() : nullptr; o; o = o->NextSibling()) {
            auto* b = dynamic_cast<GuiIconButton*>(o);
            if (b && b->Table() && b->Table()[0].id == first) return b;
            if (GuiIconButton* inner = ChoiceOf(o, first)) return inner;
        }
        return nullptr;
    }
    // The second picture of that choice (on the editor's tool bar, or the
    // graph's), through its grid.
    void ChooseSecond(std::uint16_t first, bool onGraph = false) {
        TapOn([first, onGraph]() -> GuiObject* {
            OsAppView* window = onGraph ? static_cast<OsAppView*>(Graph()) : static_cast<OsAppView*>(Editor());
            GuiIconButton* choice = ChoiceOf(window ? window->IconPanel() : nullptr, first);
            return choice ? choice->Find(GuiIconButton::kArrowId, true) : nullptr;
        });
        Tick(2);
        Key(Qt::Key_Right);
        Key(Qt::Key_Return);
        Tick(2);
    }
    static const DeqFieldPointTool* FieldTool() {
        GuiToolRef tool;
        Graph()->View()->GetTool(tool);
        return dynamic_cast<const DeqFieldPointTool*>(tool.Get());
    }
    static GuiObject* Box() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o;
        return nullptr;
    }
    static GuiObject* OpenDialogButton(std::uint16_t id) {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c; c = c->NextSibling())
            if (dynamic_cast<DeqViewWindowDialog*>(c)) return c->Find(id, true);
        return nullptr;
    }
};

TEST_F(DiffEqEndToEnd, StoresAnEquationSetsTwoConditionsAndOpensTheViewWindow) {
    OpenAndSolve(true);
    Then([] { EXPECT_TRUE(test::MatchesGolden(LcdRaster(), "diffeq_graph_two_curves", "host/e2e")); });
    TapToolButton(DeqCommand::kViewWindow);
    Then([] { ASSERT_NE(OpenDialogButton(GuiButtonId::kCancel), nullptr); });
    ExpectScreen("diffeq_view_window");
    TapOn([] { return OpenDialogButton(GuiButtonId::kCancel); });
    Then([] {
        EXPECT_EQ(OpenDialogButton(GuiButtonId::kCancel), nullptr);
        EXPECT_EQ(Graph()->Document()->InitialConditionCount(), 2);
    });
    // The Graphs tab: y = x^2/4 joins the graph.
    Then([this] {
        GuiTabPanel* tabs = Editor()->Tabs();
        Tap(tabs->Frame().left + tabs->TabWidth() * 2 + tabs->TabWidth() / 2,
            tabs->Frame().top + tabs->TabHeight() / 2);
    });
    TapOn([]() -> GuiObject* {
        DeqEditorRow* row = Editor() ? Editor()->Page()->Row(0) : nullptr;
        return row && row->Field(0) ? row->Field(0)->Box() : nullptr;
    });
    Type("x^2/4");
    Key(Qt::Key_Return);
    Then([] {
        DeqDocument& doc = Editor()->Primary()->Document();
        ASSERT_NE(doc.GraphFigureAt(0), nullptr);
        EXPECT_TRUE(doc.GraphFigureAt(0)->IsVisible());
        EXPECT_TRUE(doc.AnyValidGraph());
    });
    TapView(60, -40);
    ExpectScreen("diffeq_graph_with_function");
    ASSERT_TRUE(Run());
}

// Default Setup from the graph's settings menu, both questions answered
// with OK: the equation and the conditions are gone, and the editor above
// the graph shows the empty DiffEq tab of the new data.
TEST_F(DiffEqEndToEnd, DefaultSetupStartsTheDataAfresh) {
    OpenAndSolve(false);
    Click(HostCmd::kSettings);
    Key(Qt::Key_Return);
    TapOn([] { return ShownMenuEntry("Default Setup"); });
    for (int question = 0; question < 2; ++question)
        TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([] {
        EXPECT_EQ(Box(), nullptr);
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(Graph(), nullptr);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(app->UpperWindow(), Editor());
        EXPECT_EQ(app->LowerWindow(), Graph());
        EXPECT_EQ(Editor()->Primary(), Graph()->Sheet());
        EXPECT_EQ(Editor()->Sheet()->TabKind(), 0);
        DeqDocument* doc = Graph()->Document();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->CurrentList().CountUsable(), 0);
        EXPECT_EQ(doc->InitialConditionCount(), 0);
    });
    ExpectScreen("diffeq_default_setup");
    Screenshot("diffeq-default-setup");
    ASSERT_TRUE(Run());
}

// As a new user: -y typed right after opening lands in the first row, and
// with only yi set on the IC tab the solution through (0, 1) is drawn: the
// xi field shows 0 and holds it.
TEST_F(DiffEqEndToEnd, TypingAtOnceAndOnlyYiGiveTheSolutionThroughZeroOne) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    Then([] {
        DeqDocument& doc = Editor()->Primary()->Document();
        ASSERT_GT(doc.CurrentList().Count(), 0);
        EXPECT_EQ(DeqEquationText(*doc.CurrentList().EntryAtSlot(0)), "-y");
    });
    Then([this] {
        GuiTabPanel* tabs = Editor()->Tabs();
        Tap(tabs->Frame().left + tabs->TabWidth() + tabs->TabWidth() / 2, tabs->Frame().top + tabs->TabHeight() / 2);
    });
    Then([] {
        DeqEditorRow* row = Editor()->Page()->Row(0);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->FieldCount(), 2);
        EXPECT_EQ(row->Field(0)->Text(), "0");
    });
    TapOn([]() -> GuiObject* {
        DeqEditorRow* row = Editor() ? Editor()->Page()->Row(0) : nullptr;
        return row && row->Field(1) ? row->Field(1)->Box() : nullptr;
    });
    Type("1");
    Key(Qt::Key_Return);
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
        return panel ? panel->Find(DeqCommand::kReDraw, true) : nullptr;
    });
    Then([] {
        DeqDocument* doc = Graph()->Document();
        ASSERT_EQ(doc->InitialConditionCount(), 1);
        BcdValue x, y;
        doc->GetInitialPoint(0, x, y);
        EXPECT_EQ(x, BcdValue::BcdValFromInt(0));
        EXPECT_EQ(y, BcdValue::BcdValFromInt(1));
        EXPECT_TRUE(doc->GetInitialCondition(0)->IsDrawable());
    });
    ExpectScreen("diffeq_solution_through_0_1");
    Screenshot("diffeq-solution-through-0-1");
    ASSERT_TRUE(Run());
}

// Reopened from the icon menu, the editor takes the keys at the end of the
// stored equation: typed text goes on after -y.
TEST_F(DiffEqEndToEnd, TypingAfterReopeningAppendsToTheEquation) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    Click(HostCmd::kMenu);
    Then([] { ASSERT_NE(OsCurrentAppNumber(), OsApp::kDiffEqGraph); });
    Tap(34, 201);  // the DiffEqGraph icon
    Then([] {
        ASSERT_EQ(OsCurrentAppNumber(), OsApp::kDiffEqGraph);
        ASSERT_NE(Editor(), nullptr);
    });
    Type("+x");
    ExpectScreen("diffeq_reopened_typed");
    Key(Qt::Key_Return);
    Then([] {
        DeqDocument& doc = Editor()->Primary()->Document();
        ASSERT_GT(doc.CurrentList().Count(), 0);
        EXPECT_EQ(DeqEquationText(*doc.CurrentList().EntryAtSlot(0)), "-y+x");
    });
    ASSERT_TRUE(Run());
}

// The editor's tool bars: on the IC tab the line-style choice makes the
// first condition's curve thick, as ReDraw then draws it; on the Graphs tab
// the type choice makes the first graph parametric. Each choice is opened
// with its arrow and picked with the cursor and EXE.
TEST_F(DiffEqEndToEnd, TheToolBarsSetAConditionsLineStyleAndAGraphsType) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    TapTab(1);
    TapField(0, 1);
    Type("1");
    Key(Qt::Key_Return);
    TapField(0, 1);
    ChooseSecond(1);
    Then([] {
        EXPECT_EQ(Graph()->Document()->GetInitialConditionStyle(0), 2);
        GuiIconButton* style = ChoiceOf(Editor()->IconPanel(), 1);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->CurrentId(), 2);
    });
    TapOn([]() -> GuiObject* {
        OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
        return panel ? panel->Find(DeqCommand::kReDraw, true) : nullptr;
    });
    ExpectScreen("diffeq_thick_solution");
    Screenshot("diffeq-thick-solution");
    TapTab(2);
    TapField(0, 0);
    Type("x");
    Key(Qt::Key_Return);
    TapField(0, 0);
    ChooseSecond(17);
    Then([] {
        DeqDocument& doc = Editor()->Primary()->Document();
        ASSERT_NE(doc.GraphFigureAt(0), nullptr);
        EXPECT_EQ(doc.GraphFigureAt(0)->TypeCode(), 20);
        EXPECT_EQ(doc.GraphFigureAt(1), nullptr);
    });
    ExpectScreen("diffeq_parametric_graph_row");
    ASSERT_TRUE(Run());
}

// {x'=y,y'=-x} typed in Main and copied there, then pasted into the DiffEq
// graph with the PC's paste: the editor shows the system, as the same text
// dropped on the graph does.
TEST_F(DiffEqEndToEnd, ASystemCopiedInMainPastesIntoTheGraph) {
    StartIn(1);
    Type("{x'=y,y'=-x}");
    Command(kSelectAllShortcut);
    Command(kCopyShortcut);
    Then([] { ASSERT_NE(GuiGetPresentationManager()->GetClipboard(), nullptr); });
    Click(HostCmd::kMenu);
    Then([] { ASSERT_EQ(OsLaunchDiffEqGraph(GuiGetPresentationManager()), 1); });
    TapView(60, -40);
    Then([] { EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), Graph()); });
    Command(kPasteShortcut);
    Then([] {
        ASSERT_NE(Editor(), nullptr);
        DeqDocument& doc = Editor()->Primary()->Document();
        EXPECT_EQ(doc.EquationKind(), 2);
        ASSERT_GE(doc.CurrentList().Count(), 2);
        EXPECT_EQ(DeqEquationText(*doc.CurrentList().EntryAtSlot(0)), "y");
        EXPECT_EQ(DeqEquationText(*doc.CurrentList().EntryAtSlot(1)), "-x");
        ASSERT_GE(Editor()->Page()->RowCount(), 2);
        EXPECT_EQ(Editor()->Page()->Row(0)->Field(0)->Text(), "y");
        EXPECT_EQ(Editor()->Page()->Row(1)->Field(0)->Text(), "-x");
    });
    ExpectScreen("diffeq_pasted_system");
    Screenshot("diffeq-pasted-system");
    ASSERT_TRUE(Run());
}

// The field-point tool, chosen on the graph's tool bar: a tap near a field
// arrow puts the readout on the sample's centre with the slope there, and
// the right arrow steps to the next sample.
TEST_F(DiffEqEndToEnd, TheFieldPointToolSnapsToSamplesAndStepsWithTheArrows) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    TapView(60, -40);
    ChooseSecond(DeqToolKind::kCursor, true);
    Then([] { ASSERT_EQ(Graph()->View()->CurrentToolKind(), DeqToolKind::kFieldPoint); });
    TapView(23, -17);
    auto before = std::make_shared<BcdPoint>();
    Then([before] {
        const DeqFieldPointTool* tool = FieldTool();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->Snapped());
        *before = tool->ReadoutPoint();
        // A sample's centre, and the slope -y there.
        BcdPoint again = *before;
        BcdValue u, v;
        DeqDocument* doc = Graph()->Document();
        ASSERT_TRUE(doc->SnapToFieldSample(*Graph()->View()->Canvas(), again, u, v));
        EXPECT_EQ(again.x, before->x);
        EXPECT_EQ(again.y, before->y);
        EXPECT_EQ(tool->FieldVector().x, BcdValue::BcdValFromInt(0) - before->y);
    });
    ExpectScreen("diffeq_field_point");
    Screenshot("diffeq-field-point");
    Key(Qt::Key_Right);
    Then([before] {
        const DeqFieldPointTool* tool = FieldTool();
        ASSERT_NE(tool, nullptr);
        DeqDocument* doc = Graph()->Document();
        // The sample one cell to the right.
        BcdPoint next(before->x + doc->FieldCellWidth(), before->y);
        BcdValue u, v;
        ASSERT_TRUE(doc->SnapToFieldSample(*Graph()->View()->Canvas(), next, u, v));
        EXPECT_NE(next.x, before->x);
        EXPECT_EQ(tool->ReadoutPoint().x, next.x);
        EXPECT_EQ(tool->ReadoutPoint().y, before->y);
    });
    ASSERT_TRUE(Run());
}

// A drag with Pan: the frame captured mid-drag differs from the picture
// before it (the saved picture shown shifted) and from the one after it
// (the view drawn again over its new range).
TEST_F(DiffEqEndToEnd, PanShowsThePictureMovingDuringTheDrag) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    TapView(60, -40);
    ChooseSecond(DeqToolKind::kSelect, true);
    Then([] { ASSERT_EQ(Graph()->View()->CurrentToolKind(), DeqToolKind::kPan); });
    auto frames = std::make_shared<std::vector<test::PbmImage>>();
    const auto snap = [frames] { frames->push_back(test::PbmFromRaster(LcdRaster())); };
    Then(snap);
    Then([this] {
        const GuiRect& c = Graph()->View()->Client();
        CLcdViewBase* view = View();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, ViewPoint(*view, (c.left + c.right) / 2, (c.top + c.bottom) / 2));
    });
    Then([this] {
        const GuiRect& c = Graph()->View()->Client();
        CLcdViewBase* view = View();
        QTest::mouseMove(view, ViewPoint(*view, (c.left + c.right) / 2 + 20, (c.top + c.bottom) / 2 + 10));
    });
    Then(snap);
    Then([this] {
        const GuiRect& c = Graph()->View()->Client();
        CLcdViewBase* view = View();
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier,
                            ViewPoint(*view, (c.left + c.right) / 2 + 20, (c.top + c.bottom) / 2 + 10));
    });
    Then(snap);
    Then([frames] {
        ASSERT_EQ(frames->size(), 3u);
        EXPECT_NE((*frames)[1].bits, (*frames)[0].bits) << "nothing moved during the drag";
        EXPECT_NE((*frames)[1].bits, (*frames)[2].bits) << "the drag showed the final picture";
        EXPECT_NE((*frames)[2].bits, (*frames)[0].bits) << "the view did not pan";
    });
    ExpectScreen("diffeq_pan_after");
    ASSERT_TRUE(Run());
}

// The editor's Main button: a Main work area takes the graph window's place
// and holds it; ReDraw lets it go and brings a graph window back beside the
// editor, drawing the data.
TEST_F(DiffEqEndToEnd, TheMainButtonPutsMainInTheGraphsPlaceAndReDrawBringsTheGraphBack) {
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    const auto editorButton = [](std::uint16_t command) {
        return [command]() -> GuiObject* {
            OsAppToolPanel* panel = Editor() ? Editor()->IconPanel() : nullptr;
            return panel ? panel->Find(command, true) : nullptr;
        };
    };
    auto held = std::make_shared<OsWindowRef>();
    Then([held] {
        ASSERT_NE(Graph(), nullptr);
        *held = Graph();
    });
    TapOn(editorButton(DeqEditorCommand::kMainArea));
    Then([held] {
        OsApplication* app = OsCurrentApplication();
        OsAppView* area = app->WindowOfType(DeqMainWindow::kMainAreaType);
        ASSERT_NE(area, nullptr) << "no Main work area";
        EXPECT_EQ(app->OtherWindow(Editor()), area);
        EXPECT_NE(app->UpperWindow(), held->Get());
        EXPECT_NE(app->LowerWindow(), held->Get());
        auto* owner = dynamic_cast<OsWindowOwner*>(area);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->WindowRef(), held->Get()) << "the work area does not hold the graph";
        *held = nullptr;
    });
    ExpectScreen("diffeq_main_in_graphs_place");
    Screenshot("diffeq-main-in-graphs-place");
    // A second press with the work area open opens nothing new in its place.
    TapOn(editorButton(DeqEditorCommand::kMainArea));
    Then([] {
        OsApplication* app = OsCurrentApplication();
        EXPECT_EQ(app->OtherWindow(Editor()), app->WindowOfType(DeqMainWindow::kMainAreaType));
    });
    // Back to the editor (its tool bar shows while it is active), then ReDraw.
    TapOn([]() -> GuiObject* {
        DeqEditorRow* row = Editor() ? Editor()->Page()->Row(0) : nullptr;
        return row && row->Field(0) ? row->Field(0)->Box() : nullptr;
    });
    TapOn(editorButton(DeqCommand::kReDraw));
    Then([] {
        OsApplication* app = OsCurrentApplication();
        ASSERT_NE(Graph(), nullptr) << "no graph window after ReDraw";
        EXPECT_EQ(app->OtherWindow(Editor()), Graph());
        EXPECT_EQ(app->WindowOfType(DeqMainWindow::kMainAreaType), nullptr);
        EXPECT_EQ(Graph()->Document()->EquationKind(), 1);
    });
    ExpectScreen("diffeq_graph_back_after_main");
    ASSERT_TRUE(Run());
}

// Every tool that follows a drag holds the pen from pen-down to pen-up: the
// view keeps the pen while it moves over the tool bar, lets it go once it is
// lifted there, and the Modify button under the release is not pressed. Pan
// still pans, Modify adds no condition out there and hands back to Select,
// and Select leaves the condition it dragged out where it was.
TEST_F(DiffEqEndToEnd, DragToolsHoldThePenUntilItIsLiftedOutsideTheView) {
    struct Case {
        std::uint16_t tool;
        std::uint16_t after;  // the tool current once the pen is lifted
    };
    const Case cases[] = {
        {DeqToolKind::kCursor, DeqToolKind::kCursor},   {DeqToolKind::kFieldPoint, DeqToolKind::kFieldPoint},
        {DeqToolKind::kTrace, DeqToolKind::kTrace},     {DeqToolKind::kModify, DeqToolKind::kSelect},
        // A pan leaves the field to be drawn afresh, which brings Select back.
        {DeqToolKind::kSelect, DeqToolKind::kSelect},   {DeqToolKind::kPan, DeqToolKind::kSelect},
    };
    Open();
    Type("-y");
    Key(Qt::Key_Return);
    TapView(60, -40);
    // A condition at the centre, for Select to drag and Trace to follow.
    TapToolButton(DeqCommand::kModify);
    TapView(0, 0);
    Then([] { ASSERT_EQ(Graph()->Document()->InitialConditionCount(), 1); });
    const auto overModify = [this] {
        GuiObject* button = Graph()->IconPanel()->Find(DeqCommand::kModify, true);
        EXPECT_NE(button, nullptr);
        const GuiRect& f = button->Frame();
        return ViewPoint(*View(), (f.left + f.right) / 2, (f.top + f.bottom) / 2);
    };
    for (const Case& c : cases) {
        struct Before {
            BcdValue lo;
            BcdPoint condition;
        };
        auto before = std::make_shared<Before>();
        Then([c, before] {
            SCOPED_TRACE(c.tool);
            DeqPlotView* view = Graph()->View();
            view->SetDeqTool(DeqMakeTool(c.tool, view));
            ASSERT_EQ(view->CurrentToolKind(), c.tool);
            before->lo = Graph()->Document()->CopyXRange().lo;
            before->condition = Graph()->Document()->GetInitialCondition(0)->GetPoint();
        });
        Tick(2);
        Then([this, before] {
            // On the condition, wherever the earlier drags left the view.
            DeqPlotView* view = Graph()->View();
            const GuiPoint at = view->WorldToPixel(before->condition);
            QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), at.x, at.y));
        });
        Then([c] {
            EXPECT_EQ(GuiGetPresentationManager()->TopModal(), Graph()->View()) << c.tool << ": the pen is not held";
        });
        Then([this, overModify] { QTest::mouseMove(View(), overModify()); });
        Then([c] {
            EXPECT_EQ(GuiGetPresentationManager()->TopModal(), Graph()->View()) << c.tool << ": the pen left the view";
        });
        Screenshot("diffeq-drag-held-" + std::to_string(c.tool));
        Then([this, overModify] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, overModify()); });
        Tick(2);
        Then([c, before] {
            DeqDocument* doc = Graph()->Document();
            EXPECT_EQ(GuiGetPresentationManager()->TopModal(), nullptr) << c.tool << ": the pen is still held";
            EXPECT_EQ(Graph()->View()->CurrentToolKind(), c.after) << c.tool << ": the button took the release";
            EXPECT_EQ(doc->InitialConditionCount(), 1) << c.tool;
            const BcdPoint now = doc->GetInitialCondition(0)->GetPoint();
            EXPECT_TRUE(now.x == before->condition.x && now.y == before->condition.y) << c.tool << ": the condition moved";
            if (c.tool == DeqToolKind::kPan)
                EXPECT_NE(doc->CopyXRange().lo, before->lo) << "the view did not pan";
            else
                EXPECT_EQ(doc->CopyXRange().lo, before->lo) << c.tool;
        });
    }
    // A tool that goes in the middle of a drag lets the pen go with it.
    Then([this] {
        DeqPlotView* view = Graph()->View();
        view->SetDeqTool(DeqMakeTool(DeqToolKind::kCursor, view));
        const GuiRect& r = view->Client();
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier,
                          ViewPoint(*View(), (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    });
    Then([] {
        ASSERT_EQ(GuiGetPresentationManager()->TopModal(), Graph()->View());
        Graph()->View()->SetDeqTool(DeqMakeTool(DeqToolKind::kTrace, Graph()->View()));
        EXPECT_EQ(GuiGetPresentationManager()->TopModal(), nullptr) << "the pen is held by a tool that went";
    });
    Then([this, overModify] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, overModify()); });
    Tick(2);
    Then([] { EXPECT_EQ(Graph()->View()->CurrentToolKind(), DeqToolKind::kTrace); });
    ASSERT_TRUE(Run());
}

// Damaged data in "VFSave": opening DiffEq Graph shows the error, the
// application opens on empty data, and leaving it for the icon menu keeps
// the damaged bytes as they were.
TEST_F(DiffEqEndToEnd, DamagedDataIsReportedAndKeptWhenTheApplicationCloses) {
    auto damaged = std::make_shared<std::vector<std::uint8_t>>();
    Then([damaged] {
        auto* sheet = new DeqEquationSheet(nullptr);
        ObjRef hold(sheet);
        sheet->Bind(kDeqDataName, kDeqDataFolder);
        ASSERT_EQ(sheet->Save(), 0);
        *damaged = DataVar();
        damaged->resize(damaged->size() / 8 * 4);
        McsDeleteVar(kDeqDataFolder, kDeqDataName);
        ASSERT_EQ(McsStoreVar(kDeqDataFolder, kDeqDataName, kDeqDataVarType,
                              static_cast<std::uint32_t>(damaged->size()), damaged->data()),
                  0);
    });
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Then([] { ASSERT_NE(Box(), nullptr) << "no error box"; });
    ExpectScreen("diffeq_damaged_data");
    Screenshot("diffeq-damaged-data");
    TapOn([]() -> GuiObject* { return Box() ? Box()->Find(GuiButtonId::kOk, true) : nullptr; });
    Then([damaged] {
        EXPECT_EQ(Box(), nullptr);
        ASSERT_EQ(OsCurrentAppNumber(), OsApp::kDiffEqGraph);
        ASSERT_NE(Graph(), nullptr);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Graph()->Document()->CurrentList().CountUsable(), 0);
        EXPECT_EQ(DataVar(), *damaged);
    });
    Click(HostCmd::kMenu);
    Then([damaged] {
        EXPECT_NE(OsCurrentAppNumber(), OsApp::kDiffEqGraph);
        EXPECT_EQ(DataVar(), *damaged);
    });
    ASSERT_TRUE(Run());
}

// The picture of DiffEq Graph, taken by scripts/screenshot-diffeq under
// Xvfb, which names the file; skipped otherwise.
TEST_F(DiffEqEndToEnd, SolutionsPicture) {
    const char* out = std::getenv("TL_DIFFEQ_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-diffeq";
    OpenAndSolve(false);
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
