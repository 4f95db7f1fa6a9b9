// The DiffEq graph window and editor as the application opens them: the
// layout, the axes button, the view record, Clear All, saving on close, and
// the editor's rows, Delete Line, tabs and type changes.
#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_main_window.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_sheets.h"
#include "deq_fixture.h"
#include "gui/gui_bitmap_button.h"
#include "os/os_tool_panel.h"
#include "support/gui_tool_picture.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "os/os_messages.h"
#include "gui/gui_tab_panel.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_status.h"
#include "os/os_window_command.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"

namespace tl::test {
namespace {

class DeqWindowTest : public DeqTest {
protected:
    OsApplication* Launch() {
        EXPECT_EQ(OsLaunchDiffEqGraph(pm), 1);
        return OsCurrentApplication();
    }
    static DeqGraphWindow* Graph(OsApplication* app) {
        return dynamic_cast<DeqGraphWindow*>(app->WindowOfType(DeqGraphWindow::kWindowType));
    }
    static DeqMainWindow* Editor(OsApplication* app) {
        return dynamic_cast<DeqMainWindow*>(app->WindowOfType(DeqMainWindow::kWindowType));
    }
    // A tap on the button of the id in the open box, when the box runs.
    void TapButton(std::uint16_t id) {
        script.Then([id] {
            GuiObject* b = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !b; c = c->NextSibling())
                if (c->TypeCode() >= GuiType::kWindow) b = c->Find(id, true);
            ASSERT_NE(b, nullptr);
            const GuiRect& f = b->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2), std::int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
};

TEST_F(DeqWindowTest, TheApplicationOpensTheGraphBelowTheEditorOnOneSheet) {
    OsApplication* app = Launch();
    ASSERT_NE(app, nullptr);
    DeqGraphWindow* graph = Graph(app);
    DeqMainWindow* editor = Editor(app);
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(graph->IsShown());
    EXPECT_TRUE(graph->View()->IsShown());
    EXPECT_EQ(app->UpperWindow(), editor);
    EXPECT_EQ(editor->Primary(), graph->Sheet());
    // One empty first-order row.
    ASSERT_EQ(editor->Page()->RowCount(), 1);
    EXPECT_EQ(editor->Page()->Row(0)->Index(), 1);
    EXPECT_TRUE(editor->FixedRows());
}

TEST_F(DeqWindowTest, StatusTextShowsOnlyWhileTheGraphIsActiveAndErrorsArePosted) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    const auto barText = [app]() -> std::string {
        auto* bar = dynamic_cast<GuiBottomBar*>(app->BottomBar());
        GuiPrompt* field = bar ? bar->FindField(1) : nullptr;
        return field && field->Text() ? field->Text() : "";
    };
    // The editor is active: its bar is not the graph's to write.
    ASSERT_EQ(app->ActiveWindow(), Editor(app));
    DeqShowStatusText("x,y:(1,2)");
    EXPECT_NE(barText(), "x,y:(1,2)");
    app->ActivateWindow(graph);
    DeqShowStatusText("x,y:(1,2)");
    EXPECT_EQ(barText(), "x,y:(1,2)");

    // A stop code other than the break key is posted to the application as
    // message 3888 with its message id, once while errors are reported.
    GuiMessageQueue* queue = GuiGetMessageQueue();
    for (GuiMessage m; queue->Pop(m);) {}
    DeqDocument& doc = *graph->Document();
    doc.SetReportErrors(true);
    doc.SetStopCode(kDeqStopOverflow);
    doc.ReportStopCode();
    EXPECT_EQ(doc.StopCode(), 0);
    int posted = 0;
    for (GuiMessage m; queue->Pop(m);) {
        if (m.type != OsMsg::kErrorBox) continue;
        ++posted;
        EXPECT_EQ(m.target, app);
        EXPECT_EQ(m.data, std::uint32_t(OsErrorMessageId(kDeqStopOverflow)));
    }
    EXPECT_EQ(posted, 1);
    doc.SetReportErrors(false);
    doc.SetStopCode(kDeqStopOverflow);
    doc.ReportStopCode();
    for (GuiMessage m; queue->Pop(m);) EXPECT_NE(m.type, OsMsg::kErrorBox);
}

// Every plain tool-bar button of the editor and the graph shows its picture
// whole (the pickers' faces are drawn otherwise).
TEST_F(DeqWindowTest, TheToolBarButtonsShowTheirPicturesWhole) {
    OsApplication* app = Launch();
    ASSERT_NE(app, nullptr);
    for (OsAppView* view : {static_cast<OsAppView*>(Editor(app)), static_cast<OsAppView*>(Graph(app))}) {
        ASSERT_NE(view, nullptr);
        app->ActivateWindow(view);
        ASSERT_NE(view->IconPanel(), nullptr);
        int seen = 0;
        const auto walk = [&seen](const auto& self, GuiObject* o) -> void {
            for (GuiObject* c = o->FirstChild(); c; c = c->NextSibling()) {
                auto* button = dynamic_cast<GuiBitmapButton*>(c);
                if (button && c->TypeCode() == GuiType::kToolBarButton && c->Id() != OsToolPanel::kPageButtonId) {
                    ++seen;
                    EXPECT_TRUE(FitsToolButtonFace(button->Bitmap())) << c->Id();
                }
                self(self, c);
            }
        };
        walk(walk, view->IconPanel());
        EXPECT_GE(seen, 3);
    }
}

TEST_F(DeqWindowTest, TheAxesButtonCyclesThroughThreeModes) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->Document()->AxesMode(), 2);
    for (const int mode : {0, 1, 2}) {
        graph->RunCommand(DeqCommand::kAxes, false);
        EXPECT_EQ(graph->Document()->AxesMode(), mode);
    }
    // Original returns to the view the window opened with.
    const RealRange opened = graph->Document()->CopyXRange();
    graph->RunCommand(DeqCommand::kZoomIn, false);
    ASSERT_LT(D(graph->Document()->CopyXRange().hi), D(opened.hi));
    graph->RunCommand(DeqCommand::kOriginal, false);
    EXPECT_NEAR(D(graph->Document()->CopyXRange().hi), D(opened.hi), 1e-6);
}

TEST_F(DeqWindowTest, AnEmptyViewRecordShowsTheRangesAndAStoredOneItsScaleAndOrigin) {
    const GuiRect rect(0, 40, 159, 199);
    auto* plain = new DeqEquationSheet(nullptr);
    plain->Document().SetXRange(RealRange(V("-4"), V("6")));
    plain->Document().SetYRange(RealRange(V("-2"), V("3")));
    {
        DeqGraphWindow window(nullptr, rect, plain, false);
        const ViewBox box = window.View()->Canvas()->GetViewBox();
        EXPECT_EQ(D(box.xmin), -4);
        EXPECT_EQ(D(box.xmax), 6);
        EXPECT_EQ(D(box.ymin), -2);
        EXPECT_EQ(D(box.ymax), 3);
    }
    auto* stored = new DeqEquationSheet(nullptr);
    stored->Document().SetViewRecord(V("8"), V("4"), BcdPoint(V("-2.5"), V("15")));
    {
        DeqGraphWindow window(nullptr, rect, stored, false);
        const PlotCanvas& canvas = *window.View()->Canvas();
        EXPECT_EQ(D(canvas.XScale()), 8);
        EXPECT_EQ(D(canvas.YScale()), 4);
        EXPECT_EQ(D(canvas.Origin().x), -2.5L);
        EXPECT_EQ(D(canvas.Origin().y), 15);
    }
}

TEST_F(DeqWindowTest, ClearAllRemovesTheConditionsKeepsTheEquationAndSelects) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    DeqDocument& doc = *graph->Document();
    doc.SetEquation(0, Parse("y"));
    doc.SelectEquation(0, true);
    doc.AddInitialCondition(V("1"), V("1"));
    doc.AddInitialCondition(V("2"), V("1"));
    graph->RunCommand(DeqToolKind::kPan, false);
    TapButton(GuiButtonId::kCancel);
    graph->RunCommand(DeqCommand::kClearAll, false);
    EXPECT_EQ(doc.InitialConditionCount(), 2);
    TapButton(GuiButtonId::kOk);
    graph->RunCommand(DeqCommand::kClearAll, false);
    EXPECT_EQ(doc.InitialConditionCount(), 0);
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(0)->IsUsable());
    EXPECT_EQ(graph->View()->CurrentToolKind(), DeqToolKind::kSelect);
}

// Default Setup, relayed to both windows: the data starts afresh on the same
// variable, the editor leaves the IC tab for the DiffEq tab of the new sheet,
// and the two windows keep their halves.
TEST_F(DeqWindowTest, ASetupResetRenewsTheSheetAndReopensTheDiffEqTab) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    DeqEquationSheet* old = graph->Sheet();
    ObjRef hold(old);
    old->Document().SetEquation(0, Parse("y"));
    old->Document().AddInitialCondition(V("1"), V("1"));
    graph->RunCommand(DeqCommand::kIcTab, false);
    ASSERT_EQ(Editor(app)->Sheet()->TabKind(), 1);

    GuiMessage reset;
    reset.type = OsMsg::kAfterLoop;
    reset.data = OsSettingsCommand::kResetSetup;
    reset.target = app;
    app->Message(reset);

    DeqEquationSheet* renewed = graph->Sheet();
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, old);
    EXPECT_EQ(renewed->VarName(), old->VarName());
    EXPECT_EQ(renewed->VarFolder(), old->VarFolder());
    EXPECT_EQ(renewed->StandAlone(), old->StandAlone());
    DeqDocument& doc = renewed->Document();
    EXPECT_EQ(doc.CurrentList().CountUsable(), 0);
    EXPECT_EQ(doc.InitialConditionCount(), 0);
    EXPECT_EQ(graph->View()->Document(), &doc);
    DeqMainWindow* editor = Editor(app);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Primary(), renewed);
    EXPECT_EQ(editor->Sheet()->TabKind(), 0);
    EXPECT_EQ(app->UpperWindow(), editor);
    EXPECT_EQ(app->LowerWindow(), graph);
}

// An editor command waiting in the queue when another opens the editor is
// run by the opening's drain and does nothing; on its own it opens its tab.
TEST_F(DeqWindowTest, ASecondEditorCommandWhileTheEditorOpensDoesNothing) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    const auto post = [graph] {
        GuiMessage m;
        m.type = GuiSignalType(DeqCommand::kGraphsTab, 8);
        m.target = graph;
        GuiGetMessageQueue()->Push(m);
    };
    post();
    graph->RunCommand(DeqCommand::kIcTab, false);
    EXPECT_FALSE(graph->Opening());
    OsDrainQueue();
    ASSERT_NE(Editor(app), nullptr);
    EXPECT_EQ(Editor(app)->Sheet()->TabKind(), 1);
    post();
    OsDrainQueue();
    ASSERT_NE(Editor(app), nullptr);
    EXPECT_EQ(Editor(app)->Sheet()->TabKind(), 2);
}

// With the editor closed the reset opens it above the graph, as at start.
TEST_F(DeqWindowTest, ASetupResetWithTheGraphAloneOpensTheEditorAboveIt) {
    OsApplication* app = Launch();
    DeqGraphWindow* graph = Graph(app);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(app->RemoveWindow(Editor(app)), 1);
    ASSERT_EQ(Editor(app), nullptr);
    GuiMessage reset;
    reset.type = OsMsg::kAfterLoop;
    reset.data = OsSettingsCommand::kResetSetup;
    reset.target = app;
    app->Message(reset);
    DeqMainWindow* editor = Editor(app);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Primary(), graph->Sheet());
    EXPECT_EQ(editor->Sheet()->TabKind(), 0);
    EXPECT_EQ(app->UpperWindow(), editor);
    EXPECT_EQ(app->LowerWindow(), graph);
}

TEST_F(DeqWindowTest, AFailedSaveOnClosingIsLeftForTheApplicationToReport) {
    OsClearPendingSaveError();
    auto* sheet = new DeqEquationSheet(nullptr);
    sheet->Bind("VFSave", "nofolder");
    auto* window = new DeqGraphWindow(nullptr, GuiRect(0, 40, 159, 199), sheet, false);
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = window;
    window->Message(close);
    EXPECT_FALSE(OsNoPendingSaveError());
    EXPECT_FALSE(window->Saved());
    delete window;
    OsClearPendingSaveError();
}

TEST_F(DeqWindowTest, ClosingTheEditorTwiceWritesOnce) {
    auto* sheet = new DeqEquationSheet(nullptr);
    sheet->Bind(kDeqDataName, kDeqDataFolder);
    auto* editor = new DeqMainWindow(GuiRect(0, 40, 159, 199), sheet, nullptr, false);
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = editor;
    editor->SaveData(true);
    ASSERT_TRUE(editor->Closed());
    // Written once: what the destructor finds is not written again.
    McsDeleteVar(kDeqDataFolder, kDeqDataName);
    delete editor;
    std::uint8_t type = 0;
    EXPECT_NE(McsFindVar(kDeqDataFolder, kDeqDataName, &type, nullptr, nullptr, nullptr), 0);
}

TEST_F(DeqWindowTest, FixedRowsOnlyEmptyOnDeleteLineAndEndWithoutAnEmptyRow) {
    auto* sheet = new DeqEquationSheet(nullptr);
    ObjRef hold(sheet);
    DeqDocument& doc = sheet->Document();
    doc.SetEquationType(2);
    doc.SetEquation(0, Parse("y"));
    doc.SetEquation(1, Parse("-x"));
    auto* editor = Make<DeqMainWindow>(pm, GuiRect(0, 40, 159, 199), sheet, nullptr, true);
    // Two rows, no empty one after them.
    ASSERT_EQ(editor->Page()->RowCount(), 2);
    DeqFocusField(editor->Page()->Row(0)->Field(0));
    editor->RunCommand(DeqEditorCommand::kDeleteLine);
    EXPECT_EQ(editor->Page()->RowCount(), 2);
    EXPECT_EQ(editor->Page()->Row(0)->Field(0)->Text(), "");
    EXPECT_FALSE(doc.CurrentList().EntryAtSlot(0)->Expression().IsValid());
    EXPECT_TRUE(doc.CurrentList().EntryAtSlot(1)->Expression().IsValid());
}

TEST_F(DeqWindowTest, AtMostOneEmptyRowEndsATabAndNoneAfterTen) {
    auto* sheet = new DeqEquationSheet(nullptr);
    ObjRef hold(sheet);
    DeqDocument& doc = sheet->Document();
    doc.SetEquationType(0);
    doc.SetEquation(0, Parse("y"));
    {
        auto* editor = Make<DeqMainWindow>(pm, GuiRect(0, 40, 159, 199), sheet, nullptr, false);
        EXPECT_EQ(editor->Page()->RowCount(), 2);
        EXPECT_EQ(editor->Page()->Row(1)->Field(0)->Text(), "");
        delete editor;
    }
    for (int i = 1; i < 10; ++i) doc.SetEquation(i, Parse("y"));
    // The upper half of the screen: ten rows do not fit.
    auto* editor = Make<DeqMainWindow>(pm, GuiRect(0, 20, 159, 110), sheet, nullptr, false);
    DeqEditorPage* page = editor->Page();
    ASSERT_EQ(page->RowCount(), 10);
    // The last row lies below the page until the focus takes the page there.
    DeqEditorField* last = page->Row(9)->Field(0);
    ASSERT_GT(last->Frame().bottom, page->Client().bottom);
    EXPECT_NE(page->VerticalBar(), nullptr);
    const int below = last->Frame().top;
    DeqFocusField(last);
    EXPECT_LT(last->Frame().top, below);
    EXPECT_GE(last->Frame().top, page->Client().top);
    EXPECT_LE(last->Frame().bottom, page->Client().bottom + 1);
    delete editor;
}

TEST_F(DeqWindowTest, ChoosingTheCurrentTabDoesNothingAndATypeChangeReopensAtTheRow) {
    OsApplication* app = Launch();
    DeqMainWindow* editor = Editor(app);
    ASSERT_NE(editor, nullptr);
    GuiMessage tab;
    tab.type = GuiSignalType(DeqEditorCommand::kTabPanel, GuiTabPanel::kChangedSignal);
    tab.SetWord0(0);
    tab.target = editor;
    editor->Message(tab);
    EXPECT_EQ(Editor(app), editor);

    DeqFocusField(editor->Page()->Row(0)->Field(0));
    editor->RunCommand(DeqEditorCommand::kType0);
    DeqMainWindow* reopened = Editor(app);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, editor);
    EXPECT_EQ(reopened->Primary()->Document().EquationKind(), 0);
    EXPECT_FALSE(reopened->FixedRows());
    EXPECT_EQ(reopened->FocusedRow(), reopened->Page()->Row(0));
}

}  // namespace
}  // namespace tl::test
