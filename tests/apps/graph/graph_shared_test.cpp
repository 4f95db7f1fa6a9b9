// What the graph applications share: typed texts to numbers, token texts,
// list elements, the value label and the edit line, the editors' change
// notice, default sheet names, the 3D view values and angle normalising.
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/dialogs/grf_value_label.h"
#include "base/mcs_list.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "graph_app_fixture.h"
#include "numbers/bcd_real.h"

namespace tl {
namespace {

using GraphSharedTest = GraphAppFixture;

TEST_F(GraphSharedTest, TypedTextsBecomeRealsOrTheCodeOfWhyNot) {
    struct Case {
        const char* text;
        bool finiteOnly;
        int code;
        const char* value;  // null: the error value is left
    };
    const Case cases[] = {
        {"3+4", true, 0, "7"},
        {"1/3", true, 0, "0.333333333333333"},
        {"-7.7", true, 0, "-7.7"},
        {"\"abc", true, 2, nullptr},  // does not tokenise
        {"3+", true, 2, nullptr},
        {"\xEE\x01", true, 17, nullptr},  // the imaginary unit
        {"(-1)^0.5", true, 17, nullptr},
        {"\xE4\x01", true, 32, nullptr},  // infinity
        {"\xE4\x01", false, 0, "\xEE\x05"},
        {"ln(0)", true, 32, nullptr},  // undefined
        {"x", true, 32, nullptr},      // no number
        {"{1,2}", true, 32, nullptr},
        {"10^999*10", true, 15, nullptr},  // the evaluation's own code
    };
    for (const Case& c : cases) {
        BcdReal out = Real("42");
        EXPECT_EQ(GrfTextToReal(c.text, out, c.finiteOnly), c.code) << c.text;
        if (c.value)
            EXPECT_EQ(Text(out), c.value) << c.text;
        else
            EXPECT_EQ(BcdClassify(out), kBcdClassError) << c.text;
    }
    BcdReal out{};
    EXPECT_EQ(GrfTextToRealResult(out, "2*3"), 0);
    EXPECT_EQ(Text(out), "6");
}

TEST_F(GraphSharedTest, TokenTextsGoBothWays) {
    MbString tokens;
    int error = -1;
    GrfStrTokenize(tokens, MbString("sin(x)+2"), &error);
    EXPECT_EQ(error, 0);
    EXPECT_NE(std::string(tokens.Text()), "sin(x)+2");  // sin is a token
    MbString text;
    GrfStrDetokenize(text, tokens);
    EXPECT_STREQ(text.Text(), "sin(x)+2");
    GrfStrTokenize(tokens, MbString("\"abc"), &error);
    EXPECT_NE(error, 0);
    EXPECT_STREQ(tokens.Text(), "");
    GrfStrDetokenize(text, MbString(""));
    EXPECT_STREQ(text.Text(), "");
}

TEST_F(GraphSharedTest, AListElementIsTheTextBetweenItsSeparators) {
    struct Case {
        const char* list;
        int index;
        const char* element;
    };
    const Case cases[] = {
        {"{1,2,3}", 1, "2"}, {"{1,2,3}", 0, "1"},
        {"{1,2,3}", 2, "3"}, {"{1,2,3}", 3, ""},
        {"{1,2,3}", -1, ""}, {"{x^2,sin(x)}", 1, "sin(x)"},
        {"5", 0, ""},        {"{1,\xED\x6E,3}", 1, "\xED\x6E"},
        {"{1,", 0, ""},
    };
    for (const Case& c : cases) {
        MbString out("stale");
        GrfListElementText(out, c.list, c.index);
        EXPECT_STREQ(out.Text(), c.element) << c.list << " " << c.index;
    }
}

TEST_F(GraphSharedTest, AValueLabelShowsItsLabelAndNumber) {
    GrfValueLabel label(GuiRect(0, 0, 79, 9), "", 0, 0x0040);
    EXPECT_EQ(label.Status() & GuiStatus::kCanFocus, 0);
    label.SetLabelAndValue("x=", Real("1.5"), 0);
    EXPECT_STREQ(label.GetText(), "x=1.5");
    EXPECT_TRUE(label.ValueShown());
    label.SetValue(Real("-0.25"), 6);
    EXPECT_STREQ(label.GetText(), "x=-0.25");
    EXPECT_EQ(label.Digits(), 6);
    BcdReal undefined{};
    BcdSetUndefined(undefined);
    label.SetValue(undefined, 3);
    EXPECT_EQ(label.Digits(), 6);  // only a finite value sets the digits
    EXPECT_EQ(std::string(label.GetText()).rfind("x=", 0), 0u);
    label.SetText("Root");
    EXPECT_FALSE(label.ValueShown());
    EXPECT_STREQ(label.GetText(), "Root");
}

TEST_F(GraphSharedTest, TheEditLineRestoresItsLastTextAndKnowsWhenItChanged) {
    auto* line = Make<GrfEditLine>(pm, GuiRect(10, 10, 100, 22), "0.1", 3000, 0x2102, 3072, 1);
    EXPECT_FALSE(line->IsChanged());
    pm->MoveFocusTo(line);
    for (const std::uint16_t key : {'2', '5'}) script.Key(key);
    script.Then([&] {
        EXPECT_STREQ(line->Text(), "25");
        EXPECT_TRUE(line->IsChanged());
        pm->MoveFocusTo(pm);  // focus elsewhere and back: still changed
        pm->MoveFocusTo(line);
        EXPECT_TRUE(line->IsChanged());
    });
    script.Key(27);
    script.Then([&] {
        EXPECT_STREQ(line->Text(), "0.1");
        EXPECT_FALSE(line->IsChanged());
        line->SetText("7");
        EXPECT_EQ(line->RestoreText(), "7");
    });
    script.Run(*pm);
    EXPECT_TRUE(script.UsedUp());
}

TEST_F(GraphSharedTest, AnglesAreBroughtWithinOneTurn) {
    struct Case {
        int in, to360, to180;
    };
    for (const Case& c :
         {Case{-30, 330, -30}, Case{190, 190, -170}, Case{360, 0, 0}, Case{-180, 180, -180},
          Case{180, 180, -180}, Case{0, 0, 0}, Case{-190, 170, 170}}) {
        int a = c.in, b = c.in;
        GrfNormalizeAngle360(a);
        GrfNormalizeAngle180(b);
        EXPECT_EQ(a, c.to360) << c.in;
        EXPECT_EQ(b, c.to180) << c.in;
    }
}

TEST_F(GraphSharedTest, DefaultSheetNamesFollowTheLanguageAndUserNamesStay) {
    const auto element = [](const char* list, int i) {
        std::uint8_t bytes[16] = {};
        int kind = 0;
        OsReadListElement("system", list, 16, i, &kind, bytes);
        return std::string(reinterpret_cast<char*>(bytes),
                           strnlen(reinterpret_cast<char*>(bytes), 16));
    };
    const auto set = [](const char* list, int i, const char* name) {
        std::uint8_t bytes[16] = {};
        std::memcpy(bytes, name, std::strlen(name));
        ASSERT_EQ(OsSetListElement("system", list, 16, i, kMcsKindString, bytes), 0);
    };
    ASSERT_EQ(element("Sheet", 0), "Sheet1");
    set("Sheet", 1, "Blatt2");
    set("Sheet", 2, "MyBlatt3");
    set("Sheet", 3, "Blatt3");  // the old word, but not this sheet's number
    set("Sheet3D", 4, "Blatt5");
    GrfRelabelDefaultSheets("Blatt");
    EXPECT_EQ(element("Sheet", 0), "Sheet1");
    EXPECT_EQ(element("Sheet", 1), "Sheet2");
    EXPECT_EQ(element("Sheet", 2), "MyBlatt3");
    EXPECT_EQ(element("Sheet", 3), "Blatt3");
    EXPECT_EQ(element("Sheet3D", 4), "Sheet5");
}

TEST_F(GraphSharedTest, The3DViewValuesAreWrittenWithTheirAngleUnit) {
    SetAngle(0);
    BcdReal values[kGrf3DViewValues];
    const char* texts[kGrf3DViewValues] = {"-1", "1",  "10", "-2",   "2",   "20",  "-3",
                                           "3",  "30", "60", "-180", "180", "-90", "90"};
    for (int i = 0; i < kGrf3DViewValues; ++i) values[i] = Real(texts[i]);
    ASSERT_EQ(GrfWrite3DViewVariables(values), 0);
    BcdReal unit{};
    ASSERT_EQ(GrfReadCodeNumber(kGrfViewUnitCode, &unit), 0);
    EXPECT_EQ(Text(unit), "0");
    BcdReal back[kGrf3DViewValues];
    GrfRead3DViewVariables(back);
    for (int i = 0; i < kGrf3DViewValues; ++i) EXPECT_EQ(Text(back[i]), texts[i]) << i;
    // Read under another unit, the s and t ranges come in that unit.
    SetAngle(1);
    GrfRead3DViewVariables(back);
    const auto near = [](const BcdReal& a, const char* b) {
        BcdReal d = num::Sub(a, Real(b));
        BcdAbs(d);
        return GrfLess(d, Real("1E-12"));
    };
    EXPECT_TRUE(near(back[10], "-3.14159265358979")) << Text(back[10]);
    EXPECT_TRUE(near(back[13], "1.5707963267949")) << Text(back[13]);
    EXPECT_EQ(Text(back[8]), "30");  // the view angles stay degrees
}

TEST_F(GraphSharedTest, TheEditorsAreToldAndTheGraphWindowIsAsked) {
    StandInView* editor = View(208);
    StandInView* graph = View(204, true);
    GrfNotifyGraphEditors(true);
    const auto got = [](const StandInView* v, std::uint16_t type) {
        return std::count(v->received.begin(), v->received.end(), type);
    };
    EXPECT_EQ(got(editor, kGrfEditorsReread), 1);
    EXPECT_EQ(got(editor, kGrfEditorsChanged), 0);
    EXPECT_EQ(graph->closeAskedBy, app);
    GrfNotifyGraphEditors(false);
    EXPECT_EQ(got(editor, kGrfEditorsChanged), 1);
    EXPECT_EQ(got(graph, kGrfEditorsChanged), 0);
    // Without an application nothing happens.
    pm->Remove(app, false);
    GrfNotifyGraphEditors(true);
    pm->Add(app, false);
}

TEST_F(GraphSharedTest, TheFullScreenFlagIsTheGraphWindows) {
    EXPECT_FALSE(GrfCurrentGraphFullScreen());
    StandInView* other = View(203);
    EXPECT_FALSE(GrfCurrentGraphFullScreen());
    StandInView* graph = View(204, true);
    graph->full = true;
    app->ActivateWindow(other);
    EXPECT_TRUE(GrfCurrentGraphFullScreen());  // the partner
    graph->full = false;
    EXPECT_FALSE(GrfCurrentGraphFullScreen());
    EXPECT_EQ(GrfVarTypeInFolder("system", "ViewWindow"), kMcsTypeList);
    EXPECT_EQ(GrfVarTypeInFolder("system", "nothing"), 0);
}

TEST_F(GraphSharedTest, ATracedValueIsOfferedOnlyToATableBesideTheGraph) {
    StandInView* graph = View(GrfWindowType::kGraph);
    StandInView* other = View(GrfWindowType::kTable, true);
    GuiMessageQueue* queue = GuiGetMessageQueue();
    ASSERT_NE(queue, nullptr);
    GuiRunModalLoop(queue);
    other->received.clear();
    GraphController c(graph);
    EXPECT_EQ(c.Readouts().OfferValueToTable(Real("2.5"), 1), 0);
    EXPECT_EQ(Text(c.TraceValue), "2.5");
    bool posted = false;
    for (const GuiMessage* m = queue->Head(); m; m = m->link)
        if (m->type == 51112) {
            posted = true;
            EXPECT_EQ(m->target, other);
            EXPECT_EQ(m->source, graph);
            EXPECT_EQ(m->data, 1);
        }
    EXPECT_TRUE(posted);
    GuiRunModalLoop(queue);
    EXPECT_EQ(std::count(other->received.begin(), other->received.end(), 51112), 1);

    // Another kind of window beside the graph is told nothing.
    StandInView* editor = View(GrfWindowType::kGraphEditor, true);
    GuiRunModalLoop(queue);
    editor->received.clear();
    EXPECT_EQ(c.Readouts().OfferValueToTable(Real("7"), 0), 0);
    EXPECT_EQ(Text(c.TraceValue), "2.5");
    GuiRunModalLoop(queue);
    EXPECT_EQ(std::count(editor->received.begin(), editor->received.end(), 51112), 0);
}

}  // namespace
}  // namespace tl
