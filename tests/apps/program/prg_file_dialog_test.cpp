// The Program application's file dialog and what it drives: New File and
// Open File from the Loader and the Editor, Save As with the write-back into
// an exported-data file, Compress with its backup, the backup offered when a
// close cannot save, the tool bars, and the editor's body laid out into
// another container.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_new_file_dialog.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_tool_bar.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_text_box.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_write_back.h"
#include "program_app_fixture.h"
#include "program_fixture.h"

namespace tl::test {
namespace {

class PrgFileDialogTest : public ProgramAppTest {
protected:
    static std::string Error(int code) {
        const char* text = nullptr;
        OsMessageByLanguage(OsErrorMessageId(code), &text, 1);
        return std::string("ERROR!: ") + (text ? text : "");
    }
    static void Send(GuiObject* to, std::uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = to;
        to->Message(m);
    }
    PrgEditorWindow* Editor() const {
        return dynamic_cast<PrgEditorWindow*>(OsCurrentApplication()->ActiveWindow());
    }
    PrgEditorWindow* Edit(const char* name) {
        loader = Launch();
        if (!loader) return nullptr;
        loader->OpenEditor("main", name, 0);
        return Editor();
    }
    // A step on the open file dialog; what it sets off is handled before the next.
    void OnDialog(std::function<void(PrgNewFileDialog&)> act) {
        script.Then([this, act] {
            PrgNewFileDialog* dialog = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !dialog; c = c->NextSibling())
                dialog = dynamic_cast<PrgNewFileDialog*>(c);
            ASSERT_NE(dialog, nullptr) << "no file dialog";
            act(*dialog);
        });
        script.Ticks(2);
    }
    // OK on the open file dialog, its mode noted.
    void Ok() {
        OnDialog([this](PrgNewFileDialog& d) {
            dialogs.push_back(d.Mode());
            TapCentre(d.Find(GuiButtonId::kOk, true));
        });
    }
    void AnswerDialog(std::function<void(PrgNewFileDialog&)> fill) {
        OnDialog(std::move(fill));
        Ok();
    }
    void AnswerName(const char* name) {
        AnswerDialog([name](PrgNewFileDialog& d) { d.NameEntry()->SetText(name); });
    }
    // A list's item chosen as the pen would leave it: selected, the list closed.
    static void Choose(GuiListBox* list, std::size_t index) {
        list->SelectByIndex(static_cast<std::uint16_t>(index));
        if (list->IsOpen()) list->Collapse();
    }
    static void ChooseType(PrgNewFileDialog& d, int item) {
        Choose(d.TypeList(), static_cast<std::size_t>(item - 1));
        Send(&d, PrgFileDialogMsg::kTypeChanged);
    }
    static void ChooseName(PrgNewFileDialog& d, const std::string& name) {
        const auto& names = d.Names();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) Choose(d.NameList(), i);
        Send(&d, PrgFileDialogMsg::kNameChanged);
    }
    static std::uint8_t Flags(const char* name) {
        std::uint8_t flags = 0;
        McsGetVarFlags("main", name, &flags);
        return flags;
    }

    PrgLoaderWindow* loader = nullptr;
    std::vector<int> dialogs;
};

TEST_F(PrgFileDialogTest, NewFileFromTheLoaderOpensAnEmptyEditorOfTheChosenTypeThatSavesOnClose) {
    loader = Launch();
    ASSERT_NE(loader, nullptr);
    script.Then([&] { Send(loader, PrgLoaderMsg::kNewFile); });
    OnDialog([](PrgNewFileDialog& d) { ChooseType(d, 3); });
    AnswerDialog([](PrgNewFileDialog& d) { d.NameEntry()->SetText("g"); });
    Run();
    EXPECT_EQ(dialogs, (std::vector<int>{kPrgFileNew}));
    PrgEditorWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->Name(), "g");
    EXPECT_STREQ(PrgEditorModeLetter(editor->Mode()), "F");
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->Body()->Text() ? std::string(editor->Body()->Text()) : "", "");
    editor->Parameters()->SetText("x");
    editor->Body()->SetText("x^2");
    OsCurrentApplication()->CloseToOwner(editor);
    EXPECT_EQ(Value("g(3)"), "9");
}

TEST_F(PrgFileDialogTest, TheNameOfANewFileIsCheckedBeforeTheDialogCloses) {
    Store("taken", "", "1->a");
    loader = Launch();
    ASSERT_NE(loader, nullptr);
    script.Then([&] { Send(loader, PrgLoaderMsg::kNewFile); });
    // Empty, taken and invalid names keep the dialog open with their error.
    for (const char* name : {"", "taken", "1a"}) {
        script.Then([this, name] {
            for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
                if (auto* d = dynamic_cast<PrgNewFileDialog*>(c)) {
                    d->NameEntry()->SetText(name);
                    TapCentre(d->Find(GuiButtonId::kOk, true));
                }
        });
        script.Ticks(2);
        AnswerBox();
    }
    AnswerName("fresh");
    Run();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], Error(89));
    EXPECT_EQ(boxes[1], Error(24));
    EXPECT_NE(boxes[2], Error(89));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_STREQ(Editor()->Name(), "fresh");
    EXPECT_STREQ(PrgEditorModeLetter(Editor()->Mode()), "N");
}

// EXE in the name entry answers as OK, with OK's checks: a taken name keeps
// the dialog open, a fresh one opens the editor.
TEST_F(PrgFileDialogTest, ExeInTheNameEntryAnswersAsOk) {
    Store("taken", "", "1->a");
    loader = Launch();
    ASSERT_NE(loader, nullptr);
    script.Then([&] { Send(loader, PrgLoaderMsg::kNewFile); });
    for (const char* name : {"taken", "sq"}) {
        OnDialog([](PrgNewFileDialog& d) { d.NameEntry()->SetText(""); });
        for (const char* c = name; *c; ++c) script.Key(static_cast<unsigned char>(*c));
        script.Key(13);
        script.Ticks(2);
        if (std::string(name) == "taken") AnswerBox();
    }
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Error(24));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_STREQ(Editor()->Name(), "sq");
}

TEST_F(PrgFileDialogTest, OpenFileListsTheNamesOfTheChosenTypeAndRefusesWhatCannotBeEdited) {
    Store("prog", "", "1->a");
    ASSERT_EQ(PrgWriteProgramText("main", "notes", kPrgModeText, "hello", ""), 0);
    ASSERT_EQ(PrgWriteProgramText("main", "f", kPrgModeFunctionExpr, "x+1", "x"), 0);
    loader = Launch();
    ASSERT_NE(loader, nullptr);
    std::vector<std::vector<std::string>> lists;
    script.Then([&] { Send(loader, PrgLoaderMsg::kOpenFile); });
    OnDialog([&](PrgNewFileDialog& d) {
        lists.push_back(d.Names());
        ChooseType(d, 3);
    });
    OnDialog([&](PrgNewFileDialog& d) {
        lists.push_back(d.Names());
        EXPECT_EQ(d.Name(), "");  // a new type clears the name
        ChooseType(d, 2);
    });
    AnswerDialog([&](PrgNewFileDialog& d) {
        lists.push_back(d.Names());
        ChooseName(d, "notes");
    });
    Run();
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"prog"}, {"f"}, {"notes"}}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_STREQ(Editor()->Name(), "notes");
    EXPECT_STREQ(PrgEditorModeLetter(Editor()->Mode()), "T");
    EXPECT_EQ(Editor()->Body()->Text(), std::string("hello"));
    EXPECT_NE(Flags("notes"), 0);

    // No name chosen gives 89; a compressed program 108 (it is still a
    // program of kind 1, so it is listed).
    ASSERT_EQ(PrgWriteProgramText("main", "packed", kPrgModeCompressed, "1", ""), 0);
    script.Then([&] { Send(Editor(), PrgEditorMsg::kOpenFile); });
    AnswerDialog([](PrgNewFileDialog& d) { ChooseType(d, 1); });
    AnswerBox();
    AnswerDialog([](PrgNewFileDialog& d) { ChooseName(d, "packed"); });
    AnswerBox();
    AnswerDialog([](PrgNewFileDialog& d) { ChooseName(d, "prog"); });
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{Error(89), Error(108)}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_STREQ(Editor()->Name(), "prog");
    EXPECT_EQ(Editor()->Body()->CursorOffset(), 0);
    EXPECT_EQ(loader->SelectedName(), "prog");
    EXPECT_EQ(Flags("notes"), 0);  // the one left is free again
}

TEST_F(PrgFileDialogTest, OpeningALockedProgramAsksFirst) {
    Store("prog", "", "1->a");
    Store("locked", "", "2->a");
    McsSetVarFlags("main", "locked", kPrgLockedFlag);
    PrgEditorWindow* editor = Edit("prog");
    ASSERT_NE(editor, nullptr);
    script.Then([&] { Send(editor, PrgEditorMsg::kOpenFile); });
    AnswerDialog([](PrgNewFileDialog& d) { ChooseName(d, "locked"); });
    AnswerBox();
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("WARNING!: ") + kPrgLockedText);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_STREQ(Editor()->Name(), "locked");
}

TEST_F(PrgFileDialogTest, SaveAsStoresTheCopyGoesOnWithItAndWritesItBack) {
    Store("p", "", "1->a");
    std::vector<std::tuple<std::string, std::string, std::uint32_t>> writeBacks;
    OsSetWriteBackOpenedFile([&](const std::string& folder, const std::string& name, std::uint32_t kind) {
        writeBacks.emplace_back(folder, name, kind);
    });
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    const std::string before = VarBytes("p");
    script.Then([&] {
        editor->Body()->SetText(Src("2->a").c_str());
        Send(editor, PrgEditorMsg::kBodyChanged);
        Send(editor, PrgEditorMsg::kSaveAs);
    });
    AnswerName("q");
    Run();
    EXPECT_EQ(dialogs, (std::vector<int>{kPrgFileSaveAs}));
    EXPECT_EQ(writeBacks, (std::vector<std::tuple<std::string, std::string, std::uint32_t>>{
                              {"main", "q", 0x5F4D4353u}}));
    EXPECT_STREQ(editor->Name(), "q");
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(VarBytes("p"), before);
    EXPECT_EQ(Flags("p"), 0);
    EXPECT_NE(Flags("q"), 0);
    EXPECT_EQ(Run("q", ""), kPrgDone);
    EXPECT_EQ(Value("a"), "2");
}

TEST_F(PrgFileDialogTest, CompressKeepsABackupWithTheSourceAndClosesTheEditor) {
    Store("p", "", "3->a");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    script.Then([&] { Send(editor, PrgEditorMsg::kCompress); });
    AnswerName("pbak");
    script.Ticks(2);
    Run();
    EXPECT_EQ(dialogs, (std::vector<int>{kPrgFileSaveAs}));
    EXPECT_EQ(HeaderWord("p", 0), 0u);  // no source left
    EXPECT_EQ(HeaderWord("p", 8), static_cast<std::uint32_t>(kPrgKindProgram));
    EXPECT_EQ(Flags("p"), 0);
    EXPECT_NE(VarBytes("pbak").find(Src("3->a")), std::string::npos);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Run("p", ""), kPrgDone);
    EXPECT_EQ(Value("a"), "3");

    // Only a program compresses.
    ASSERT_EQ(PrgWriteProgramText("main", "t", kPrgModeText, "words", ""), 0);
    editor = Edit("t");
    ASSERT_NE(editor, nullptr);
    script.Then([&] { Send(editor, PrgEditorMsg::kCompress); });
    AnswerBox();
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{Error(kPrgErrDataType)}));
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(PrgFileDialogTest, AClosingEditorThatCannotSaveOffersABackupAndStays) {
    Store("p", "", "1->a");
    const std::string before = VarBytes("p");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    std::uint16_t answer = 0;
    script.Then([&] {
        editor->Body()->SetText(Src("Goto x").c_str());
        Send(editor, PrgEditorMsg::kBodyChanged);
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        close.target = editor;
        answer = editor->Message(close);
    });
    AnswerBox(GuiButtonId::kYes);  // "Save changes?"
    AnswerBox();  // the jump error
    AnswerName("bak");
    Run();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "WARNING!: Save changes?");
    EXPECT_EQ(boxes[1], Error(kPrgErrJump));
    EXPECT_EQ(dialogs, (std::vector<int>{kPrgFileSaveAs}));
    // The text went to the backup as a text; the program and the editor stay.
    EXPECT_EQ(HeaderWord("bak", 8), static_cast<std::uint32_t>(kPrgKindText));
    EXPECT_NE(VarBytes("bak").find("Goto x"), std::string::npos);
    EXPECT_EQ(VarBytes("p"), before);
    EXPECT_EQ(answer, 0xFFFF);  // the close is refused
    EXPECT_EQ(Editor(), editor);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(PrgFileDialogTest, TheToolBarsCarryTheirCommandsAndAButtonReachesItsWindow) {
    Store("p", "", "Print 7");
    loader = Launch();
    ASSERT_NE(loader, nullptr);
    const auto commands = [](OsAppView* view) {
        std::vector<int> ids;
        OsAppToolPanel* panel = view->IconPanel();
        if (!panel) return ids;
        for (GuiObject* page : {static_cast<GuiObject*>(panel->Page1()), static_cast<GuiObject*>(panel->Page2())})
            if (page)
                for (GuiObject* c = page->LastChild(); c; c = c->PrevSibling()) ids.push_back(c->Id());
        return ids;
    };
    EXPECT_EQ(commands(loader), (std::vector<int>(kPrgLoaderTools.begin(), kPrgLoaderTools.end())));
    // The run button runs the selected program.
    GuiObject* run = loader->IconPanel()->Page1()->Find(3006, true);
    ASSERT_NE(run, nullptr);
    script.Then([&] { TapCentre(run); });
    script.Ticks(2);
    AnswerBox();
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Status: Done"}));
    PrgOutputWindow* output = PrgFindOutputWindow();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(commands(output), (std::vector<int>{1904}));
    OsCurrentApplication()->CloseToOwner(output);
    loader->OpenEditor("main", "p", 0);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(commands(Editor()), (std::vector<int>(kPrgEditorTools.begin(), kPrgEditorTools.end())));
}

TEST_F(PrgFileDialogTest, TheBodyLaidOutIntoAnotherContainerContinuesFromFieldToField) {
    Store("p", "", "1->a\n2->b\n3->c\n4->d\n5->e");
    PrgEditorWindow* editor = Edit("p");
    ASSERT_NE(editor, nullptr);
    GuiWindow* container = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 239), 0);
    const GuiTextBox probe(GuiRect(0, 0, 10, 10), 0, GuiTextBoxStyle::kOwnText, "", GuiTextBox::kMaxLength);
    const int field = 2 * probe.LineHeight();
    // Two fields of two lines fit; the fifth line is left over.
    const int stopped =
        PrgEditorRenderInto(*editor, *container, GuiRect(0, 0, 100, std::int16_t(2 * field + field / 2)), 2);
    std::vector<std::string> fields;
    for (GuiObject* c = container->LastChild(); c; c = c->PrevSibling())
        if (auto* box = dynamic_cast<GuiTextBox*>(c)) fields.push_back(box->Text());
    EXPECT_EQ(fields, (std::vector<std::string>{Src("1->a\n2->b"), Src("3->c\n4->d")}));
    EXPECT_EQ(stopped, static_cast<int>(Src("1->a\n2->b\n3->c\n4->d\n").size()));
    // With room for all, the whole body is laid out.
    GuiWindow* tall = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 239), 0);
    EXPECT_EQ(PrgEditorRenderInto(*editor, *tall, GuiRect(0, 0, 100, 200), 2),
              static_cast<int>(Src("1->a\n2->b\n3->c\n4->d\n5->e").size()));
}

}  // namespace
}  // namespace tl::test
