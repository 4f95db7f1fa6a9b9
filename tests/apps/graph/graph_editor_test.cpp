// The graph editor: its five sheets of 20 rows kept as the row variables of
// "system", what a row stores on EXE and on a change of its box, the graph
// types, the sheet names, Clear All, and the shade text of Draw Shade.
#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/editor/graph_function_row.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_toggle_button.h"
#include "apps/graph/shared/editor/grf_shade_text.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/window/graph_window.h"
#include "base/mb_string.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "graph_app_fixture.h"
#include "gui/gui_message_queue.h"
#include "os/os_window_registry.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {
namespace {

class GraphEditorTest : public GraphAppFixture {
protected:
    static void RunLoop() {
        if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
    }
    GraphEditorWindow* Open() {
        auto* w = new GraphEditorWindow(OsFullAppRect(), app);
        app->AddWindow(w, false);
        RunLoop();
        return w;
    }
    static void Type(MthLineField* box, const char* text) {
        box->GetEditor()->SetText(MbString(text), false);
        RunLoop();
    }
    static void Command(GraphEditorWindow* w, int command) {
        GuiMessage m;
        m.type = GuiSignalType(std::uint16_t(command), 8);
        m.data = std::uint16_t(command);
        m.target = w;
        w->Message(m);
        RunLoop();
    }
    static bool Exists(const std::string& name) {
        return McsFindVar("system", name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
    }
    static std::uint32_t Word(const std::string& name) {
        std::uint32_t word = 0;
        EXPECT_EQ(TxtReadVarWord("system", name.c_str(), &word), 0) << name;
        return word;
    }
    void Store(const char* name, const char* text, std::uint32_t word) {
        int position = 0;
        ASSERT_EQ(TxtStoreProgramText("system", name, text, "", word, &position), 0) << name;
    }
    static GuiObject* KeyOwner() {
        GuiPresentationManager* m = GuiGetPresentationManager();
        return m ? m->KeyOwner() : nullptr;
    }
};

TEST_F(GraphEditorTest, ExeOnSheet3Row5StoresY45AndMovesOn) {
    GraphEditorWindow* w = Open();
    GraphSheetPanel* panel = w->Panel();
    panel->SelectTab(2);
    panel->TabChanged();
    EXPECT_EQ(GrfGetGraph2DSetting0(), 2);
    ASSERT_EQ(panel->Rows().size(), 20u);
    GraphFunctionRow* row = panel->Rows()[4];
    EXPECT_EQ(row->Number(), 45);
    EXPECT_EQ(row->Label(), "y45:");
    Type(row->MainBox(), "x^2");
    EXPECT_EQ(row->Label(), "y45=");
    // EXE (the editor's signal: the window is not on the screen here).
    row->BoxExe(row->MainBox());
    RunLoop();
    ASSERT_TRUE(Exists("y45"));
    const std::uint32_t word = Word("y45");
    EXPECT_EQ(GrfWordType(word), 3123);
    EXPECT_EQ(GrfWordStyle(word), 0);
    EXPECT_TRUE(GrfWordSelected(word));
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(KeyOwner(), panel->Rows()[5]->MainBox()->GetEditor());
    // The sheet shows it again from main memory.
    panel->FillSheet();
    EXPECT_EQ(panel->Rows()[4]->Label(), "y45=");
    EXPECT_TRUE(panel->Rows()[4]->HasText());
}

TEST_F(GraphEditorTest, ATypeChangesOnlyEmptyRowsAndAnEmptiedRowLetsItsVariablesGo) {
    Store("y1", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    GraphEditorWindow* w = Open();
    GraphSheetPanel* panel = w->Panel();
    Command(w, GrfType::kR);
    EXPECT_EQ(OsGetSetupFlag(31), 2);
    EXPECT_EQ(panel->Rows()[0]->Type(), GrfType::kY);
    EXPECT_EQ(panel->Rows()[1]->Type(), GrfType::kR);
    EXPECT_EQ(panel->Rows()[1]->Label(), "r2:");
    // Emptying y1 deletes it at once; the row takes the sheet's type.
    Type(panel->Rows()[0]->MainBox(), "");
    EXPECT_FALSE(Exists("y1"));
    EXPECT_EQ(panel->Rows()[0]->Type(), GrfType::kR);
    EXPECT_FALSE(panel->Rows()[0]->IsSelected());
    // ShadeType puts the bar in hint mode; y= brings the settings back.
    GraphStatusBar* bar = w->StatusBar();
    ASSERT_NE(bar, nullptr);
    Command(w, GrfType::kShade);
    EXPECT_EQ(OsGetSetupFlag(31), 12);
    EXPECT_EQ(std::string(bar->FieldText(5)), "{low,upper}|L<x<R");
    Command(w, GrfType::kY);
    EXPECT_EQ(bar->Mode(), 0);
    EXPECT_EQ(OsGetSetupFlag(31), 0);
}

TEST_F(GraphEditorTest, ParametricRowsStoreYtFirstAndAFailedStoreKeepsTheOldFunction) {
    OsSetSetupFlag(31, 1);
    GraphEditorWindow* w = Open();
    GraphFunctionRow* row = w->Panel()->Rows()[0];
    ASSERT_TRUE(row->Parametric());
    EXPECT_FALSE((row->SetSelected(true), row->IsSelected()));  // no text: refused
    Type(row->MainBox(), "cos(t)");
    Type(row->YtBox(), "x+");
    EXPECT_EQ(row->Commit(false), 1);
    EXPECT_FALSE(Exists("xt1"));  // the yt part failed first
    Type(row->YtBox(), "sin(t)");
    EXPECT_EQ(row->Commit(false), 0);
    EXPECT_TRUE(Exists("xt1"));
    EXPECT_TRUE(Exists("yt1"));
    // A failing store of a y= row leaves the function it had.
    Store("y2", "x+2", GrfMakeGraphWord(GrfType::kY, 0, true));
    w->Panel()->FillSheet();
    GraphFunctionRow* y2 = w->Panel()->Rows()[1];
    Type(y2->MainBox(), "x+");
    EXPECT_EQ(y2->Commit(false), 1);
    EXPECT_TRUE(Exists("y2"));
}

TEST_F(GraphEditorTest, SheetNamesClearSheetAndClearAll) {
    Store("y1", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    Store("y45", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    GraphEditorWindow* w = Open();
    GraphSheetPanel* panel = w->Panel();
    panel->SelectTab(2);
    panel->TabChanged();
    panel->RenameCurrent("mine");
    EXPECT_EQ(GrfSheetName(2), "mine");
    EXPECT_EQ(std::string(panel->TabText(2)), "mine");
    panel->RenameCurrent("");
    EXPECT_EQ(GrfSheetName(2), "Sheet3");
    panel->RenameCurrent("mine");
    panel->ClearSheet();
    EXPECT_FALSE(Exists("y45"));
    EXPECT_TRUE(Exists("y1"));
    EXPECT_EQ(GrfSheetName(2), "Sheet3");
    panel->RenameCurrent("other");
    panel->SelectTab(0);
    panel->TabChanged();
    panel->ClearAll();
    EXPECT_FALSE(Exists("y1"));
    EXPECT_EQ(GrfSheetName(2), "Sheet3");
    EXPECT_EQ(panel->Sheet(), 0);
    EXPECT_FALSE(panel->Rows()[0]->HasText());  // sheet 1 reloaded while shown
}

TEST_F(GraphEditorTest, ALongStoredTextIsShownCutTo500Characters) {
    std::string text = "x";
    while (text.size() < 600) text += "+1";
    Store("y3", text.c_str(), GrfMakeGraphWord(GrfType::kY, 0, true));
    GraphEditorWindow* w = Open();
    MthLineField* box = w->Panel()->Rows()[2]->MainBox();
    const MbString shown = box->GetEditor()->GetText(false);
    EXPECT_EQ(shown.ByteLength(), 500);
}

// A row that already has its variable: storing it again replaces the
// variable (a function variable cannot be stored over), edited or not.
TEST_F(GraphEditorTest, StoringARowAgainReplacesItsVariable) {
    Store("y1", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    GraphEditorWindow* w = Open();
    GraphSheetPanel* panel = w->Panel();
    EXPECT_FALSE(panel->StoreAllRows(true));
    ASSERT_TRUE(Exists("y1"));
    GraphFunctionRow* row = panel->Rows()[0];
    Type(row->MainBox(), "x+1");
    row->BoxExe(row->MainBox());
    RunLoop();
    std::string text, yt;
    std::uint32_t word = 0;
    ASSERT_EQ(GrfFindRowFunction(1, text, yt, word), 1);
    EXPECT_EQ(text, Tokens("x+1"));
    EXPECT_TRUE(GrfWordSelected(word));
    EXPECT_FALSE(Exists("grfwork"));
    // A store that fails keeps the old function.
    Type(row->MainBox(), "x+");
    EXPECT_EQ(row->Commit(false), 1);
    ASSERT_EQ(GrfFindRowFunction(1, text, yt, word), 1);
    EXPECT_EQ(text, Tokens("x+1"));
    EXPECT_FALSE(Exists("grfwork"));
}

TEST_F(GraphEditorTest, MovingDownScrollsTheSheetToTheFocusedRow) {
    GraphEditorWindow* w = Open();
    GraphSheetPanel* panel = w->Panel();
    GuiWindow* page = panel->Page(0);
    ASSERT_TRUE(page->IsShown());
    ASSERT_GT(panel->Rows()[19]->Frame().bottom, page->Client().bottom);  // out of view at first
    for (int i = 0; i < 19; ++i) {
        panel->Rows()[std::size_t(i)]->BoxKey(panel->Rows()[std::size_t(i)]->MainBox(), 607);
        RunLoop();
        const GuiRect f = panel->Rows()[std::size_t(i + 1)]->Frame();
        EXPECT_GE(f.top, page->Client().top) << i;
        EXPECT_LE(f.bottom, page->Client().bottom) << i;
    }
    EXPECT_EQ(KeyOwner(), panel->Rows()[19]->MainBox()->GetEditor());
    // And back up to the first row.
    for (int i = 19; i > 0; --i) {
        panel->Rows()[std::size_t(i)]->BoxKey(panel->Rows()[std::size_t(i)]->MainBox(), 606);
        RunLoop();
    }
    EXPECT_EQ(panel->Rows()[0]->Frame().top, page->Client().top);
}

TEST_F(GraphEditorTest, TheTypeChooserChoosesAsTheMenuDoesAndShowsTheFlag) {
    GraphEditorWindow* w = Open();
    GuiIconButton* chooser = w->TypeChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->CurrentId(), GrfType::kY);
    EXPECT_EQ(chooser->LastIndex(), 12);
    // Picked in its grid: one to the right of y= is r=.
    chooser->OpenGrid();
    ASSERT_NE(chooser->Grid(), nullptr);
    for (std::uint16_t key : {std::uint16_t(609), std::uint16_t(13)}) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(key);
        m.target = chooser;
        chooser->Message(m);
    }
    RunLoop();
    EXPECT_EQ(OsGetSetupFlag(31), 2);
    EXPECT_EQ(w->Panel()->Rows()[0]->Type(), GrfType::kR);
    // The menu's choice shows in the chooser.
    Command(w, GrfType::kShade);
    EXPECT_EQ(chooser->CurrentId(), GrfType::kShade);
    Command(w, GrfType::kXLessEq);
    EXPECT_EQ(chooser->CurrentId(), GrfType::kXLessEq);
}

// A Built-In item of the editor: the template's coefficients asked for,
// then the function drawn by the graph window through request 3090.
TEST_F(GraphEditorTest, ABuiltInTemplateIsDrawnByTheGraphWindow) {
    GraphEditorWindow* w = Open();
    GrfSetViewWindowSetting0(1);
    bool asked = false;
    script.Then([this, &asked] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<BuiltInFunctionDialog*>(c)) {
                asked = true;
                d->Field(0)->SetText("2");
                d->Field(1)->SetText("3");
                GuiMessage ok;
                ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                ok.target = d;
                ok.data = GuiButtonId::kOk;
                GuiGetMessageQueue()->Push(ok);
            }
    });
    Command(w, 3143);
    RunLoop();
    EXPECT_TRUE(asked);
    OsAppView* graph = app->WindowOfType(204);
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(GrfGlobals().handedPlotText.has_value());  // taken
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);              // drawn
}

TEST_F(GraphEditorTest, TheStatisticsEditorDrawsTheLoadedGraphsOrTheGraphAlone) {
    Store("y1", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    auto* w = new GraphEditorWindow(OsFullAppRect(), app, true);
    app->AddWindow(w, false);
    RunLoop();
    int loads = 0;
    bool loaded = false;
    GrfGlobals().stats.loadGraphColumns = [&](std::array<StatPlotData, 10>& out, bool, int& error,
                                              bool) {
        ++loads;
        out = {};
        error = 0;
        if (loaded) {
            out[0].Type = 1;  // a scatter graph of two points
            out[0].X = {Real("1"), Real("2")};
            out[0].Y = {Real("1"), Real("2")};
        }
        return loaded;
    };
    Command(w, 3091);
    EXPECT_EQ(loads, 1);
    auto* graph = dynamic_cast<GraphWindow*>(app->WindowOfType(204));
    ASSERT_NE(graph, nullptr);
    EXPECT_NE(graph->WindowVariant(), 3002);
    EXPECT_FALSE(GrfGlobals().handedStatRecords.has_value());
    loaded = true;
    Command(w, 3091);
    graph = dynamic_cast<GraphWindow*>(app->WindowOfType(204));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->WindowVariant(), 3002);
    EXPECT_FALSE(GrfGlobals().handedStatRecords.has_value());  // taken by the window
    // Drawn: the scatter graph is one of the window's items.
    bool scatter = false;
    for (int i = 0; i < graph->Controller().ItemCount; ++i)
        scatter |= graph->Controller().Items[i]->StatData != nullptr;
    EXPECT_TRUE(scatter);
}

// The graph window's row writer: a shade row stored in the sheet, the
// number's other variables gone only after the store.
TEST_F(GraphEditorTest, TheRowWriterStoresARowAsItsVariables) {
    Store("y7", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    GrfSheetRow row;
    row.typeCommand = GrfType::kShade;
    row.text = Tokens("{0,x}|1<x<2");
    row.lineStyle = 3;
    row.selected = true;
    ASSERT_EQ(GrfWriteSheetRow(7, row), 0);
    EXPECT_FALSE(Exists("y7"));
    const std::string name = std::string(kGrfShadePrefix) + "7";
    ASSERT_TRUE(Exists(name));
    EXPECT_EQ(Word(name), GrfMakeGraphWord(GrfType::kShade, 3, true));
    GrfSheetRow back;
    ASSERT_EQ(GrfReadSheetRow(7, back), 1);
    EXPECT_EQ(back.text, row.text);
    // A parametric row: "yt" beside "xt".
    row = {};
    row.typeCommand = GrfType::kParam;
    row.text = Tokens("cos(t)");
    row.text2 = Tokens("sin(t)");
    ASSERT_EQ(GrfWriteSheetRow(8, row), 0);
    EXPECT_TRUE(Exists("xt8"));
    EXPECT_TRUE(Exists("yt8"));
    // A bad store leaves the row as it was.
    row = {};
    row.typeCommand = GrfType::kY;
    row.text = Tokens("x");
    EXPECT_EQ(GrfWriteSheetRow(0, row), kGrfBadRow);
    EXPECT_EQ(GrfWriteSheetRow(101, row), kGrfBadRow);
    row.typeCommand = 1;
    EXPECT_EQ(GrfWriteSheetRow(7, row), kGrfBadRow);
    EXPECT_TRUE(Exists(name));
    // Shown by the editor in its row.
    GraphEditorWindow* w = Open();
    EXPECT_EQ(w->Panel()->Rows()[6]->Type(), GrfType::kShade);
    EXPECT_EQ(w->Panel()->Rows()[6]->LineStyle(), 3);
    EXPECT_TRUE(w->Panel()->Rows()[6]->IsSelected());
}

TEST(GraphShadeText, FromTheFourFields) {
    struct Case {
        const char* lower;
        const char* upper;
        const char* xMin;
        const char* xMax;
        const char* text;
    };
    const Case cases[] = {
        {"0", "x", "1", "2", "{0,x}|1<x<2"},
        {"", "x", "", "", "{x}"},
        {"0", "x", "", "2", "{0,x}"},
        {"", "", "", "", ""},
        {"0", "x", "1", "", "{0,x}|1<x"},
        {"", "", "1", "2", "{|1<x<2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrfShadeText(c.lower, c.upper, c.xMin, c.xMax), c.text) << c.text;
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

class GraphEditorDialogsTest : public GraphAppFixture {
protected:
    static void Set(GrfEditLine* field, const char* text) { field->SetText(text); }
    static double Number(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        return std::stod(Text(r));
    }
};

TEST_F(GraphEditorDialogsTest, DynamicGraphChecksItsNamesAndStoresStepsPositive) {
    GrfSetModifyName(0, "A");
    GrfSetModifyName(1, "B");
    GrfWriteCodeNumber(0xE426, Real("1"));
    GrfWriteCodeNumber(0xE428, Real("1"));
    GrfWriteCodeNumber(0xE42B, Real("2"));
    DynamicGraphDialog d;
    EXPECT_EQ(std::string(d.Field(0)->Text()), "A");
    EXPECT_EQ(std::string(d.Field(1)->Text()), "1");
    // Equal names: 38, nothing written.
    Set(d.Field(4), "A");
    Set(d.Field(3), "-0.5");
    AnswerBox();
    EXPECT_EQ(d.Accept(), 38);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(Number(0xE428), 1);
    // An empty number keeps its value; a negative step is stored positive;
    // Start above End is accepted.
    Set(d.Field(4), "C");
    Set(d.Field(7), "");
    Set(d.Field(1), "9");
    d.AutoButton()->Select(true);
    EXPECT_EQ(d.Accept(), 0);
    EXPECT_DOUBLE_EQ(Number(0xE428), 0.5);
    EXPECT_DOUBLE_EQ(Number(0xE42B), 2);
    EXPECT_DOUBLE_EQ(Number(0xE426), 9);
    char name[kGrfModifyNameBytes + 1] = {};
    GrfGetModifyName(1, name);
    EXPECT_EQ(std::string(name), "C");
    EXPECT_EQ(GrfGetGraph2DSetting1(), 1);
}

TEST_F(GraphEditorDialogsTest, DynamicStepStoresTheAbsoluteValue) {
    GrfWriteCodeNumber(0xE428, Real("3"));
    DynamicStepDialog d;
    EXPECT_EQ(std::string(d.Field()->Text()), "3");
    d.Field()->SetText("-0.5");
    EXPECT_EQ(d.Accept(), 0);
    EXPECT_DOUBLE_EQ(Number(0xE428), 0.5);
    d.Field()->SetText("");
    EXPECT_EQ(d.Accept(), 0);  // an empty field keeps the value read
    EXPECT_DOUBLE_EQ(Number(0xE428), 0.5);
}

TEST_F(GraphEditorDialogsTest, TheShadePatternIsTheChosenStyle) {
    DrawShadeDialog d("0", "x", "1", "2");
    GuiIconButton* chooser = d.PatternChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Frame().right - chooser->Frame().left + 1, 69);
    EXPECT_EQ(chooser->Frame().bottom - chooser->Frame().top + 1, 13);
    EXPECT_EQ(chooser->LastIndex(), 5);
    EXPECT_EQ(chooser->CurrentId(), 500);
    // The chooser's signal for entry 503.
    chooser->ClampIndex(3);
    GuiMessage m;
    m.type = GuiSignalType(503, 8);
    m.data = 503;
    m.source = chooser;
    m.target = &d;
    d.Message(m);
    int pattern = -1;
    EXPECT_EQ(d.GetShadeText(&pattern), "{0,x}|1<x<2");
    EXPECT_EQ(pattern, 3);
}

TEST_F(GraphEditorDialogsTest, TypeAndTemplateDialogsOfferWhatTheRowAllows) {
    std::uint16_t y = GrfType::kYLess, x = GrfType::kX;
    GraphTypeDialog yd(&y), xd(&x);
    EXPECT_EQ(yd.RadioCount(), 6);  // with ShadeType
    EXPECT_EQ(xd.RadioCount(), 5);
    EXPECT_TRUE(yd.Radio(2)->IsSelected());
    std::string result;
    BuiltInFunctionDialog quadratic(1, &result);
    EXPECT_EQ(quadratic.Count(), 3);
    BuiltInFunctionDialog line(0, &result);
    EXPECT_EQ(line.Count(), 2);
    EXPECT_EQ(BuiltInFunctionDialog(3, &result).Count(), 4);
    line.Field(0)->SetText("2");
    line.Field(1)->SetText("3");
    std::string out;
    ASSERT_EQ(line.Build(out), 0);
    EXPECT_EQ(out, "y=2*x+3");
    std::uint8_t style = 4;
    GraphPlotTypeDialog plot(&style);
    EXPECT_TRUE(plot.Radio(4)->IsSelected());
    std::string texts[4];
    DrawShadeDialog shade("0", "x", "1", "2");
    int pattern = -1;
    EXPECT_EQ(shade.GetShadeText(&pattern, texts), "{0,x}|1<x<2");
    EXPECT_EQ(pattern, 0);
    EXPECT_EQ(texts[3], "2");
}

// A notebook's graph strip asks the graph library whether to draw: only a
// checked function of the current sheet counts; the statistics graphs hand
// their columns over with the request.
TEST_F(GraphEditorTest, AGraphStripDrawsOnlyACheckedFunctionOfTheCurrentSheet) {
    const auto& tests = OsWindows().graphDrawNeeded;
    ASSERT_EQ(tests.count(3097), 1u);
    const auto needed = tests.at(3097);
    GrfSetGraph2DSetting0(1);
    EXPECT_FALSE(needed());
    ASSERT_EQ(GrfStoreRowText(25, "y25", "x^2", GrfMakeGraphWord(3123, 0, false), nullptr), 0);
    EXPECT_FALSE(needed());
    ASSERT_EQ(GrfStoreRowText(25, "y25", "x^2", GrfMakeGraphWord(3123, 0, true), nullptr), 0);
    EXPECT_TRUE(needed());
    GrfSetGraph2DSetting0(0);
    EXPECT_FALSE(needed());

    ASSERT_EQ(tests.count(3091), 1u);
    EXPECT_TRUE(tests.at(3091)());
    GrfStatServices& stats = GrfGlobals().stats;
    const GrfStatServices saved = stats;
    bool loads = false;
    stats.loadGraphColumns = [&](std::array<StatPlotData, 10>& out, bool, int& error, bool) {
        out = {};
        error = loads ? 0 : 1;
        return loads;
    };
    stats.readSysFlag = [] { return 1; };
    GrfGlobals().handedStatRecords.reset();
    ASSERT_TRUE(OsWindows().prepareStatGraphs);
    EXPECT_EQ(OsWindows().prepareStatGraphs(), 0);
    EXPECT_FALSE(GrfGlobals().handedStatRecords.has_value());
    loads = true;
    EXPECT_EQ(OsWindows().prepareStatGraphs(), 3093);
    EXPECT_TRUE(GrfGlobals().handedStatRecords.has_value());
    GrfGlobals().handedStatRecords.reset();
    stats = saved;
}

}  // namespace
}  // namespace tl
