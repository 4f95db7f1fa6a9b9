// The Program Editor: saving shows compile errors at their line and keeps
// the stored program, closing never loses a text, mode changes and search
// refuse what they cannot do, and a suspended editor's texts are parked and
// written back by the next editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_find_text.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "apps/program/prg_keyword_menus.h"
#include "support/pbm_golden.h"
#include "os/os_application.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "program_app_fixture.h"
#include "program_fixture.h"

namespace tl::test {
namespace {

class PrgEditorTest : public ProgramAppTest {
protected:
    static std::string Error(int code) {
        const char* text = nullptr;
        OsMessageByLanguage(OsErrorMessageId(code), &text, 1);
        return std::string("ERROR!: ") + (text ? text : "");
    }
    // Opens the editor beside the Loader on a program of main.
    PrgEditorWindow* Edit(const char* name, int line = 0) {
        loader = Launch();
        if (!loader) return nullptr;
        loader->OpenEditor("main", name, line);
        return dynamic_cast<PrgEditorWindow*>(OsCurrentApplication()->ActiveWindow());
    }
    static void Send(PrgEditorWindow* editor, std::uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = editor;
        editor->Message(m);
    }
    static void Type(PrgEditorWindow* editor, const char* body) {
        editor->Body()->SetText(Src(body).c_str());
        Send(editor, PrgEditorMsg::kBodyChanged);
    }

    // The next input dialog gets `text` and OK.
    void AnswerInput(std::string text) {
        script.Then([this, text] {
            OsInputDialog* dialog = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !dialog; c = c->NextSibling())
                dialog = dynamic_cast<OsInputDialog*>(c);
            ASSERT_NE(dialog, nullptr) << "no input dialog";
            dialog->EditLine()->SetText(text.c_str());
            TapCentre(dialog->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
    }

    PrgLoaderWindow* loader = nullptr;
};

TEST(PrgFindTextTest, MatchesStartOnWholeCharactersAndCountLinesFromTheStart) {
    // 0xEC 0x61 is one character whose trail byte is an 'a'.
    const std::string text = "ab\rx\xEC" "a" "a\rza";
    struct Case {
        int from;
        std::string needle;
        int offset, line, column;
    } cases[] = {
        {0, "a", 0, 1, 0},
        {1, "a", 6, 2, 2},   // the trail byte at 5 is no match
        {7, "a", 9, 3, 1},
        {0, "x", 3, 2, 0},
        {0, "\xEC" "aa", 4, 2, 1},
        {10, "a", -1, 0, 0},
        {0, "", -1, 0, 0},
        {0, "q", -1, 0, 0},
    };
    for (const Case& c : cases) {
        const PrgTextPlace p = PrgFindText(text, c.from, c.needle);
        EXPECT_EQ(p.offset, c.offset) << c.from << " " << c.needle;
        if (c.offset >= 0) {
            EXPECT_EQ(p.line, c.line) << c.from << " " << c.needle;
            EXPECT_EQ(p.column, c.column) << c.from << " " << c.needle;
        }
    }
}

TEST_F(PrgEditorTest, NewSearchAndSearchNextMoveTheCursorToEachMatchThenNotFound) {
    Store("p", "", "1->a\n2->b\n3->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    std::vector<int> lines;
    script.Then([&] {
        Send(editor, PrgEditorMsg::kTop);
        Send(editor, PrgEditorMsg::kNewSearch);
    });
    AnswerInput(Src("->a"));
    script.Then([&] {
        lines.push_back(editor->CursorLine());
        Send(editor, PrgEditorMsg::kSearchNext);
        lines.push_back(editor->CursorLine());
        Send(editor, PrgEditorMsg::kSearchNext);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(lines, (std::vector<int>{1, 3}));
    EXPECT_EQ(boxes, (std::vector<std::string>{Error(21)}));
    EXPECT_EQ(editor->CursorLine(), 3);
    EXPECT_EQ(editor->Body()->CursorOffset(), static_cast<int>(Src("1->a\n2->b\n3").size()));
}

TEST_F(PrgEditorTest, SelectAllSelectsTheFocusedField) {
    Store("p", "x", "1->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    Send(editor, PrgEditorMsg::kSelectAll);
    EXPECT_TRUE(editor->Body()->HasSelection());
    EXPECT_EQ(editor->Body()->SelectedText(), Src("1->a"));
    EXPECT_FALSE(editor->Parameters()->HasSelection());
}

TEST_F(PrgEditorTest, SavingAGotoWithoutLblShowsTheErrorAtItsLineAndKeepsTheProgram) {
    Store("p", "", "1->a");
    const std::string before = VarBytes("p");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->FileOpen());
    EXPECT_STREQ(PrgEditorModeLetter(editor->Mode()), "N");
    script.Then([&] {
        Type(editor, "1->a\n2->b\nGoto x\n3->c");
        Send(editor, PrgEditorMsg::kSave);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{Error(kPrgErrJump)}));
    EXPECT_EQ(editor->CursorLine(), 3);
    EXPECT_TRUE(editor->Modified());
    // The stored program is the old one; the editor protects it.
    std::string now = VarBytes("p");
    EXPECT_EQ(now, before);
    std::uint8_t flags = 0;
    McsGetVarFlags("main", "p", &flags);
    EXPECT_NE(flags, 0);
}

TEST_F(PrgEditorTest, ClosingAModifiedTextThatDoesNotCompileKeepsItAsAText) {
    Store("p", "", "1->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    Type(editor, "If a\n1->b");
    OsCurrentApplication()->CloseToOwner(editor);
    EXPECT_EQ(HeaderWord("p", 8), 0u);
    EXPECT_NE(VarBytes("p").find(Src("If a\n1->b")), std::string::npos);
    std::uint8_t flags = 0;
    McsGetVarFlags("main", "p", &flags);
    EXPECT_EQ(flags, 0);  // no longer protected
}

TEST_F(PrgEditorTest, ModeChangeOfAFunctionAndSearchNextFirstAreRefused) {
    ASSERT_EQ(PrgWriteProgramText("main", "f", kPrgModeFunctionExpr, "x+1", "x"), 0);
    PrgEditorWindow* editor = Edit("f");
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(PrgEditorModeLetter(editor->Mode()), "F");
    EXPECT_EQ(editor->Parameters()->Text(), std::string("x"));
    EXPECT_EQ(editor->Body()->Text(), std::string("x+1"));
    script.Then([&] { Send(editor, PrgEditorMsg::kModeText); });
    AnswerBox();
    script.Then([&] { Send(editor, PrgEditorMsg::kSearchNext); });
    AnswerBox();
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{Error(kPrgErrDataType), Error(90)}));
    EXPECT_EQ(editor->Mode(), kPrgModeFunctionExpr);
}

TEST_F(PrgEditorTest, ASuspendedEditorIsParkedAndTheNextEditorWritesItBack) {
    Store("p", "n", "1->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    Type(editor, "n*2->a");
    Send(editor, GuiMsg::kPowerOff);
    EXPECT_EQ(VarBytes(kPrgParkHeader, kPrgParkFolder).substr(0, 3), std::string("\0ma", 3));
    EXPECT_EQ(VarBytes(kPrgParkParams, kPrgParkFolder), std::string("n\0\0\0", 4));
    ASSERT_NE(VarBytes(kPrgParkBody, kPrgParkFolder), "<none>");
    // The next editor writes the parked texts into the program first.
    PrgEditorWindow second(OsUpperHalfRect(), OsCurrentApplication(), "main", "p", 0, false, 1);
    EXPECT_EQ(VarBytes(kPrgParkHeader, kPrgParkFolder), "<none>");
    EXPECT_EQ(VarBytes(kPrgParkBody, kPrgParkFolder), "<none>");
    EXPECT_EQ(second.Body()->Text(), Src("n*2->a"));
    EXPECT_EQ(Run("p", "(4)"), kPrgDone);
    EXPECT_EQ(Value("a"), "8");
}

// A program longer than the body area (one brought by a transfer or an old
// memory image) opens with its beginning and a warning; what is shown is
// written over it only when the user saves, never by closing or suspending.
TEST_F(PrgEditorTest, AProgramLongerThanTheBodyIsKeptUnlessTheUserSaves) {
    std::string body;
    for (int i = 0; body.size() < 31000; ++i) body += "Print " + std::to_string(i % 1000) + "\r";
    body.resize(31000);
    ASSERT_EQ(PrgWriteProgramText("main", "long", kPrgModeText, body.c_str(), ""), 0);
    const std::string stored = VarBytes("long");
    PrgEditorWindow* editor = nullptr;
    script.Then([&] { editor = Edit("long"); });
    AnswerBox();
    Run();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.empty() ? "" : boxes[0].substr(0, 10), "WARNING!: ");
    ASSERT_TRUE(editor->FileOpen());
    EXPECT_EQ(editor->Body()->Text(), body.substr(0, kPrgEditorBodyBytes));
    // Changed, then suspended and closed without a question: the program stays.
    Type(editor, "Print 1");
    Send(editor, GuiMsg::kPowerOff);
    EXPECT_EQ(VarBytes(kPrgParkHeader, kPrgParkFolder), "<none>");
    OsCurrentApplication()->CloseToOwner(editor);
    EXPECT_EQ(VarBytes("long"), stored);

    // The user's own Save writes what the editor shows.
    boxes.clear();
    script.Then([&] { editor = Edit("long"); });
    AnswerBox();
    Run();
    ASSERT_NE(editor, nullptr);
    Type(editor, "Print 2");
    Send(editor, PrgEditorMsg::kSave);
    EXPECT_FALSE(editor->Modified());
    EXPECT_NE(VarBytes("long"), stored);
    EXPECT_NE(VarBytes("long").find(Src("Print 2")), std::string::npos);
}

TEST_F(PrgEditorTest, ACompressedProgramOpensAsNoFileAndTheLoaderRefusesIt) {
    ASSERT_EQ(PrgWriteProgramText("main", "c", kPrgModeCompressed, "1", ""), 0);
    PrgEditorWindow* editor = Edit("c");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->FileOpen());
    EXPECT_EQ(editor->Body(), nullptr);
    int rc = -1;
    script.Then([&] {
        loader->SetName("c");
        rc = loader->Edit();
    });
    AnswerBox();
    Run();
    EXPECT_EQ(rc, 108);
}

TEST_F(PrgEditorTest, RunningWithTheEditorBesideGives47AndAnErrorOpensTheEditorAtItsLine) {
    Store("main1", "", "5->a\nsub()");
    Store("sub", "", "1->b\n{1,2}+{1,2,3}->c");
    PrgEditorWindow* editor = Edit("sub");
    ASSERT_NE(editor, nullptr);
    int rc = -1;
    script.Then([&] {
        loader->SetName("main1");
        rc = loader->Run(false);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(rc, kPrgErrLocked);
    // Without the editor the run fails in sub, and the editor opens there.
    OsCurrentApplication()->CloseToOwner(editor);
    script.Then([&] { rc = loader->Run(false); });
    AnswerBox();
    script.Ticks(2);
    Run();
    auto* opened = dynamic_cast<PrgEditorWindow*>(OsCurrentApplication()->ActiveWindow());
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->Name(), "sub");
    EXPECT_EQ(opened->CursorLine(), 2);
}

TEST_F(PrgEditorTest, KeywordMenusInsertTheKeywordInItsCatalogStyle) {
    // Every item of the three menus inserts its keyword; a few by their style.
    std::vector<std::string> texts;
    for (std::uint16_t c = 3025; c < 3400; ++c) {
        std::string text;
        if (!PrgEditorInsertMenuCommand(static_cast<std::uint16_t>(16 * c + 136), &text)) break;
        texts.push_back(text);
    }
    ASSERT_GT(texts.size(), 200u);
    EXPECT_EQ(texts[0], ":");
    EXPECT_EQ(texts[1], "\xEE\x0F");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Print "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "plotTest("), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " and "), texts.end());
    std::string none = "kept";
    EXPECT_EQ(PrgEditorInsertMenuCommand(16 * 3009 + 136, &none), 0);
    EXPECT_EQ(none, "kept");

    Store("p", "", "1->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    editor->Body()->SetCursorOffset(0);
    GuiMessage m;
    m.type = 16 * 3025 + 136 + 16;  // the store arrow
    editor->Message(m);
    EXPECT_EQ(editor->Body()->Text(), Src("->1->a"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(PrgEditorTest, TheEditorWithItsCtrlMenuOpen) {
    Store("p", "x", "If x>0\nThen\nPrint x\nIfEnd");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    GuiMenuBar* bar = editor->MenuBar() ? editor->MenuBar() : OsCurrentApplication()->DefaultMenuBar();
    ASSERT_NE(bar, nullptr);
    GuiMenuItem* ctrl = bar->FindItemByText("Ctrl");
    ASSERT_NE(ctrl, nullptr);
    const GuiRect f = ctrl->Frame();
    script.Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    Run();
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    pm->Message(redraw);
    EXPECT_TRUE(MatchesGolden(Raster(), "program_editor_ctrl_menu"));
}

}  // namespace
}  // namespace tl::test
