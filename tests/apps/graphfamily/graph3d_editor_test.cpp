// The 3D graph editor on the headless host: rows stored with EXE and
// selected, one selected row a sheet, the parametric commit order and its
// errors, emptying a row, the s and t buttons, and Draw with nothing
// selected.
#include <gtest/gtest.h>

#include <string>

#include "../graph/graph_app_fixture.h"
#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graphfamily/graph3d_editor.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "base/mcs_store.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_window_registry.h"

namespace tl {
namespace {

class Graph3DEditorTest : public GraphAppFixture {
protected:
    static void RunLoop() {
        if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
    }
    Graph3DEditorWindow* Open() {
        auto* w = new Graph3DEditorWindow(OsFullAppRect(), app);
        app->AddWindow(w, false);
        RunLoop();
        return w;
    }
    static void Type(MthLineField* box, const char* text) {
        box->GetEditor()->SetText(MbString(text), false);
        RunLoop();
    }
    static void Command(Graph3DEditorWindow* w, int command) {
        w->RunCommand(command);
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
    static std::string Text(MthLineField* box) {
        const MbString t = box->GetEditor()->GetInputText(false);
        return t.Text() ? std::string(t.Text(), std::size_t(t.ByteLength())) : "";
    }
};

TEST_F(Graph3DEditorTest, ExeStoresAndSelectsOneSurfaceASheet) {
    Graph3DEditorWindow* w = Open();
    Graph3DSheetPanel* panel = w->Panel();
    ASSERT_EQ(panel->Rows().size(), 20u);
    Graph3DFunctionRow* first = panel->Rows()[0];
    Graph3DFunctionRow* third = panel->Rows()[2];
    EXPECT_EQ(first->Label(0), "z1:");
    Type(first->Box(0), "x*y");
    EXPECT_EQ(first->Label(0), "z1=");
    first->BoxExe(first->Box(0));
    RunLoop();
    EXPECT_EQ(Word("z1"), 3123u | 0x01000000u);
    EXPECT_TRUE(first->Selected());
    Type(third->Box(0), "x-y");
    third->BoxExe(third->Box(0));
    RunLoop();
    // Selecting the third deselects the first.
    EXPECT_TRUE(third->Selected());
    EXPECT_FALSE(first->Selected());
    EXPECT_EQ(Word("z1") >> 24, 0u);
    EXPECT_EQ(Word("z3") >> 24, 1u);
    // A tap on the first row's mark selects it again.
    EXPECT_EQ(first->TapAt(first->Frame().left + 3, first->Frame().top + 3), 1);
    EXPECT_TRUE(first->Selected());
    EXPECT_FALSE(third->Selected());
    // An empty row cannot be selected.
    panel->Rows()[5]->SetSelected(true);
    EXPECT_FALSE(panel->Rows()[5]->Selected());
}

TEST_F(Graph3DEditorTest, ParametricRowsStoreZstFirstAndAnErrorStopsThere) {
    Graph3DEditorWindow* w = Open();
    Graph3DSheetPanel* panel = w->Panel();
    Command(w, 3124);
    Graph3DFunctionRow* row = panel->Rows()[1];
    ASSERT_TRUE(row->Parametric());
    EXPECT_EQ(row->Label(0), "Xst2:");
    EXPECT_EQ(row->Label(2), "Zst2:");
    Type(row->Box(0), "s");
    Type(row->Box(1), "t");
    Type(row->Box(2), "s+)");
    script.Then([row] { row->Commit(true); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(Exists("Zst2"));
    EXPECT_FALSE(Exists("Yst2"));
    EXPECT_FALSE(Exists("Xst2"));
    // Mended, all three are stored; the flag goes into "Xst" only.
    Type(row->Box(2), "s*t");
    row->SetSelected(true);
    EXPECT_EQ(row->Commit(true), 0);
    EXPECT_TRUE(Exists("Zst2") && Exists("Yst2") && Exists("Xst2"));
    EXPECT_EQ(Word("Xst2"), 3124u | 0x01000000u);
    EXPECT_EQ(Word("Yst2"), 3124u);
    Graph3DRowTexts texts;
    ASSERT_EQ(Graph3DReadFunctions(2, texts), 1);
    EXPECT_FALSE(texts.main.empty());
    EXPECT_FALSE(texts.zst.empty());
    // Emptying "Xst" lets all three go.
    Type(row->Box(0), "");
    EXPECT_FALSE(Exists("Xst2") || Exists("Yst2") || Exists("Zst2"));
    EXPECT_FALSE(row->Selected());
}

TEST_F(Graph3DEditorTest, ParameterButtonsTypeOnlyIntoAFocusedMathEditor) {
    Graph3DEditorWindow* w = Open();
    Graph3DFunctionRow* row = w->Panel()->Rows()[0];
    GuiGetPresentationManager()->MoveFocusTo(w);
    Command(w, 3000);
    EXPECT_EQ(Text(row->Box(0)), "");
    GuiGetPresentationManager()->MoveFocusTo(row->Box(0)->GetEditor());
    Command(w, 3000);
    Command(w, 3001);
    // The parameter keys type s and t, the editor's product sign between.
    EXPECT_EQ(Text(row->Box(0)), "s\xEE\x92t");
}

TEST_F(Graph3DEditorTest, DrawWithNothingSelectedShowsError49) {
    Graph3DEditorWindow* w = Open();
    script.Then([w] { w->RunCommand(3101); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No Item"), std::string::npos) << boxes[0];
}

TEST_F(Graph3DEditorTest, ClearAllEmptiesEverySheet) {
    ASSERT_EQ(Graph3DStoreText("z45", "x", 3123u | 0x01000000u, nullptr), 0);
    ASSERT_EQ(Graph3DStoreText("Xst7", "s", 3124u, nullptr), 0);
    GrfSetGraph3DSetting0(2);
    Graph3DEditorWindow* w = Open();
    EXPECT_EQ(w->Panel()->Sheet(), 2);
    EXPECT_EQ(w->Panel()->Rows()[4]->Label(0), "z45=");
    w->Panel()->ClearAll();
    EXPECT_FALSE(Exists("z45") || Exists("Xst7"));
    EXPECT_EQ(GrfGetGraph3DSetting0(), 0);
    EXPECT_EQ(w->Panel()->Sheet(), 0);
}

// A notebook's 3D strip draws when a surface of the current sheet can be
// read, a conics strip when an equation is stored.
TEST_F(Graph3DEditorTest, NotebookStripsAskTheFamilyWhetherToDraw) {
    const auto& tests = OsWindows().graphDrawNeeded;
    ASSERT_EQ(tests.count(3101), 1u);
    ASSERT_EQ(tests.count(3098), 1u);
    GrfSetGraph3DSetting0(2);
    EXPECT_FALSE(tests.at(3101)());
    ASSERT_EQ(Graph3DStoreText("z45", "x", 3123u, nullptr), 0);
    EXPECT_TRUE(tests.at(3101)());
    GrfSetGraph3DSetting0(0);
    EXPECT_FALSE(tests.at(3101)());
    EXPECT_FALSE(tests.at(3098)());
}

}  // namespace
}  // namespace tl
