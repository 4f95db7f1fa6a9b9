// The Program application on the headless host: the Loader runs, pauses and
// resumes programs with the parameter line's arguments, and the output
// window prints, scrolls, places texts and keeps its content between
// windows; the screens match their goldens.
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <vector>

#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_io_dialog.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_text_window.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "base/setup_flags.h"
#include "os/os_window_registry.h"
#include "gui/gui_app_handover.h"
#include "os/os_screen_halves.h"
#include "program_app_fixture.h"
#include "program_fixture.h"
#include "prg_program_run_script.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

// A child that notes when the window holding it is deleted.
class DeletionProbe : public GuiObject {
public:
    explicit DeletionProbe(bool* deleted) : deleted_(deleted) {}
    ~DeletionProbe() override { *deleted_ = true; }

private:
    bool* deleted_;
};

// The scripted run on the headless host: taps and keys go straight into the
// toolkit's queue from inside a step, each step runs as one host event.
class HeadlessRunDriver : public PrgRunDriver {
public:
    explicit HeadlessRunDriver(GuiEventScript& script) : script_(script) {}
    void Tap(int x, int y) override {
        for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(int16_t(x), int16_t(y)));
            GuiGetMessageQueue()->Push(m);
        }
    }
    void Key(std::uint16_t code) override {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.data = code;
        GuiGetMessageQueue()->Push(m);
    }
    void Then(std::function<void()> step) override {
        script_.Then(std::move(step));
        script_.Ticks(2);
    }

private:
    GuiEventScript& script_;
};

std::string ErrorText(int code) {
    const char* text = nullptr;
    OsMessageByLanguage(OsErrorMessageId(code), &text, 1);
    return text ? text : "";
}

std::string Real(const char* name) {
    PrgValue v;
    const std::string t = name;
    if (PrgEvalText(t.c_str(), static_cast<std::uint32_t>(t.size()), v, kPrgEvalStored)) return "?";
    return ShownValue(v);
}

class ProgramDialogTest : public ProgramAppTest {
protected:
    PrgIoDialog* OpenDialog() const {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<PrgIoDialog*>(c)) return d;
        return nullptr;
    }
    // The open dialog's title and text are kept in asked; the entry is typed
    // and OK tapped.
    void Answer(const char* entry) {
        script.Then([this, entry] {
            PrgIoDialog* d = OpenDialog();
            ASSERT_NE(d, nullptr) << "no dialog";
            const auto* bar = static_cast<GuiTitleBar*>(d->TitleBar());
            const char* title = bar ? bar->Title().Text() : nullptr;
            const char* text = d->Text() ? d->Text()->Text() : nullptr;
            asked.push_back(std::string(title ? title : "") + ": " + (text ? text : ""));
            if (d->Entry()) d->Entry()->SetText(entry);
            GuiObject* ok = d->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            TapCentre(ok);
        });
        script.Ticks(2);
    }
    int RunProgram(const char* name) {
        PrgLoaderWindow* loader = Launch();
        if (!loader) return -1;
        script.Then([this, loader, name] {
            loader->SetName(name);
            status = loader->Run(false);
        });
        return 0;
    }

    std::vector<std::string> asked;
    int status = -1;
};

TEST_F(ProgramDialogTest, InputAsksWithTheNameAndStoresTheEntry) {
    Store("ask", "", "Input a\nInputStr s,\"Your name\",\"Who\"\nMessage s,\"Hello\"");
    ASSERT_EQ(RunProgram("ask"), 0);
    Answer("6*7");
    Answer("Ann");
    Answer("");
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(asked, (std::vector<std::string>{": a?", "Who: Your name", "Hello: Ann"}));
    EXPECT_EQ(Real("a"), "42");
    EXPECT_EQ(Real("s"), "\"Ann\"");
}

// EXE in the entry answers as OK: typed keys, then EXE, for a value and a string.
TEST_F(ProgramDialogTest, ExeInTheEntryAnswersAsOk) {
    Store("ask", "", "Input a\nInputStr s");
    ASSERT_EQ(RunProgram("ask"), 0);
    for (const char* typed : {"6*7", "Ann"}) {
        for (const char* c = typed; *c; ++c) script.Key(static_cast<unsigned char>(*c));
        script.Key(13);
        script.Ticks(2);
    }
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Status: Done"}));
    EXPECT_EQ(Real("a"), "42");
    EXPECT_EQ(Real("s"), "\"Ann\"");
}

TEST_F(ProgramDialogTest, AnEntryThatDoesNotEvaluateKeepsTheDialogOpen) {
    Store("ask", "", "Input a");
    ASSERT_EQ(RunProgram("ask"), 0);
    Answer("1+");
    AnswerBox();  // the error, over the dialog
    Answer("5");
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Real("a"), "5");
}

TEST_F(ProgramDialogTest, ANumericSystemVariableRefusesAComplexEntry) {
    OsSetSetupFlag(kFlagComplex, 2);
    Store("ask", "", "Input xmin\nInput z");
    ASSERT_EQ(RunProgram("ask"), 0);
    Answer("2+3\xEE\x01");
    AnswerBox();
    Answer("4");
    Answer("2+3\xEE\x01");  // an ordinary variable takes it
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], ": xmin?");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "ERROR!: " + ErrorText(kPrgErrDataType));
    EXPECT_EQ(Real("xmin"), "4");
    EXPECT_EQ(Real("z"), "2+3\xEE\x92\xEE\x01");  // shown with the product dot
}

TEST_F(ProgramDialogTest, InputFuncDefinesTheFunctionFromTheEntry) {
    Store("ask", "", "InputFunc f(x,y)\nx->r\nf(3,4)->r");
    ASSERT_EQ(RunProgram("ask"), 0);
    Answer("x*");  // a syntax error keeps the dialog open
    AnswerBox();
    Answer("x*10+y");
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(asked, (std::vector<std::string>{": f?", ": f?"}));
    EXPECT_EQ(boxes.front(), "ERROR!: " + ErrorText(kPrgErrSyntax));
    EXPECT_EQ(Real("r"), "34");
}

TEST_F(ProgramDialogTest, PrintNaturalShowsTheValueInNaturalDisplay) {
    Store("show", "", "PrintNatural 1/2+1/3,\"Sum\"\n1->r");
    ASSERT_EQ(RunProgram("show"), 0);
    std::string shown;
    script.Then([&] {
        PrgIoDialog* d = OpenDialog();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->Natural(), nullptr);
        EXPECT_EQ(d->Entry(), nullptr);
        shown = d->Natural()->GetEditor()->GetText(false).Text();
    });
    Answer("");
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(shown, "5/6");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, 5), "Sum: ");
    EXPECT_EQ(Real("r"), "1");
}

TEST_F(ProgramDialogTest, TheBreakMessageEndsTheRunWithBreak) {
    Store("ask", "", "1->b\nInput a\n2->b");
    ASSERT_EQ(RunProgram("ask"), 0);
    script.Then([this] {
        ASSERT_NE(OpenDialog(), nullptr);
        GuiMessage m;
        m.type = kPrgBreakMessage;
        m.target = OpenDialog();
        GuiGetMessageQueue()->Push(m);
    });
    script.Ticks(2);
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgStatusBreak);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Break"), std::string::npos) << boxes[0];
    EXPECT_EQ(Real("b"), "1");
    EXPECT_EQ(Real("a"), "a");
}

TEST_F(ProgramAppTest, PrintFillsThirtyLinesThenScrollsByOne) {
    ASSERT_NE(Launch(), nullptr);
    ASSERT_EQ(PrgOutputClear(), 0);
    for (int i = 1; i <= 30; ++i) PrgOutputPrint(std::to_string(i).c_str());
    PrgOutputWindow* out = PrgFindOutputWindow();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), out);
    std::vector<std::string> shown = Shown(*out);
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "1,0:1");
    EXPECT_EQ(shown.back(), "291,0:30");  // the bottom of the print area
    PrgOutputPrint("31");
    shown = Shown(*out);
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "1,0:2");
    EXPECT_EQ(shown[28], "281,0:30");
    EXPECT_EQ(shown.back(), "291,0:31");
    EXPECT_EQ(out->PrintPosition(), 291);
}

TEST_F(ProgramAppTest, LocateReplacesTheTextAtItsPointAndKeepsInsideTheArea) {
    ASSERT_NE(Launch(), nullptr);
    EXPECT_EQ(PrgOutputLocate(10, 20, "first"), 0);
    EXPECT_EQ(PrgOutputLocate(10, 20, "second"), 0);
    EXPECT_EQ(PrgOutputLocate(11, 20, "beside"), 0);
    EXPECT_EQ(PrgOutputLocate(291, 1, "a"), 8);
    EXPECT_EQ(PrgOutputLocate(1, 291, "a"), 8);
    EXPECT_EQ(Shown(*PrgFindOutputWindow()),
              (std::vector<std::string>{"*20,10:second", "*20,11:beside"}));
}

TEST_F(ProgramAppTest, ReopenedOutputWindowShowsTheSameContent) {
    ASSERT_NE(Launch(), nullptr);
    PrgOutputPrint("one");
    PrgOutputPrint("two");
    PrgOutputLocate(50, 60, "placed");
    PrgOutputWindow* out = PrgFindOutputWindow();
    const std::vector<std::string> before = Shown(*out);
    bool deleted = false;
    out->Add(new DeletionProbe(&deleted), false);
    OsApplication* app = OsCurrentApplication();
    ASSERT_EQ(app->CloseToOwner(out), 1);
    EXPECT_TRUE(deleted) << "closing deletes the window";
    EXPECT_EQ(app->ActiveWindow(), app->MainWindow());
    EXPECT_EQ(PrgFindOutputWindow(), nullptr);
    PrgOpenOutputWindow();
    ASSERT_NE(PrgFindOutputWindow(), nullptr);
    EXPECT_EQ(Shown(*PrgFindOutputWindow()), before);
    PrgOutputPrint("three");
    EXPECT_EQ(Shown(*PrgFindOutputWindow()).back(), "21,0:three");
}

TEST_F(ProgramAppTest, TheParameterLineGivesTheArguments) {
    Store("sum", "a,b", "a+b->r");
    Store("none", "", "7->r");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    // Main memory keeps names in order.
    EXPECT_EQ(loader->Names(), (std::vector<std::string>{"none", "sum"}));
    int status = -1, second = -1;
    script.Then([&] {
        loader->SetName("sum");
        loader->ParameterLine()->SetText("1,2");
        status = loader->Run(false);
    });
    AnswerBox();
    script.Then([&] {
        loader->SetName("none");
        loader->ParameterLine()->SetText("");
        second = loader->Run(false);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgDone);
    EXPECT_EQ(second, kPrgDone);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Status: Done", "Status: Done"}));
    EXPECT_EQ(Real("r"), "7");
    EXPECT_EQ(Real("a"), "a");  // the arguments were the program's own
    // Two values for a program of none is an argument count error.
    script.Then([&] {
        loader->ParameterLine()->SetText("1,2");
        status = loader->Run(false);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgErrArgCount);
}

TEST_F(ProgramAppTest, APausedRunResumesAfterPauseOrEndsWithBreak) {
    Store("p", "", "1->a\nPause\n2->a");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    int status = -1;
    script.Then([&] { status = loader->Run(false); });
    Run();
    EXPECT_EQ(status, kPrgPaused);
    EXPECT_TRUE(PrgIsPaused());
    EXPECT_TRUE(OsWindows().programRunning());
    EXPECT_EQ(Real("a"), "1");
    // Run again while paused: 47.
    script.Then([&] { status = loader->Run(false); });
    AnswerBox();
    // Message 48 continues after Pause.
    script.Then([&] {
        GuiMessage m;
        m.type = PrgLoaderMsg::kResume;
        loader->Message(m);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgErrLocked);
    EXPECT_FALSE(PrgIsPaused());
    EXPECT_EQ(Real("a"), "2");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Status: Done");

    // A break message abandons a paused run with "Break".
    script.Then([&] { loader->Run(false); });
    script.Then([&] {
        GuiMessage m;
        m.type = GuiMsg::kKeypadCommand;
        loader->Message(m);
    });
    AnswerBox();
    Run();
    EXPECT_FALSE(PrgIsPaused());
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[2].find("Break"), std::string::npos) << boxes[2];
    EXPECT_EQ(Real("a"), "1");
}

TEST_F(ProgramAppTest, AnErrorInACalledProgramIsPlacedInThatProgram) {
    Store("main1", "", "5->a\nsub()");
    Store("sub", "", "1->b\n{1,2}+{1,2,3}->c");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    int status = -1;
    script.Then([&] {
        loader->SetName("main1");
        status = loader->Run(false);
    });
    AnswerBox();
    Run();
    EXPECT_NE(status, kPrgDone);
    EXPECT_STREQ(loader->LastError().name, "sub");
    EXPECT_EQ(loader->LastError().line, 2);
}

TEST_F(ProgramAppTest, ARunPrintsIntoTheOutputWindow) {
    Store("show", "n", "ClrText\nPrint n*10\nPrint \"text\"\nPrint {1,2}\nLocate 40,50,n+1");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    script.Then([&] {
        loader->ParameterLine()->SetText("2");
        loader->Run(false);
    });
    AnswerBox();
    Run();
    PrgOutputWindow* out = PrgFindOutputWindow();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Shown(*out), (std::vector<std::string>{"1,0:20", "11,0:text", "21,0:{1,2}", "*50,40:3"}));
    EXPECT_TRUE(MatchesGolden(Raster(), "program_output_three_prints"));
}

TEST_F(ProgramAppTest, ScriptedRunChoosesTheProgramTypesTheParameterAndRunsIt) {
    PrgStoreRunScriptPrograms();
    HeadlessRunDriver driver(script);
    PrgScriptProgramRun(driver, [this] { ASSERT_EQ(OsLaunchProgram(pm), 1); }, "show", "2");
    Run();
    EXPECT_TRUE(script.UsedUp());
    PrgOutputWindow* out = PrgFindOutputWindow();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(OsCurrentApplication()->ActiveWindow(), out);
    EXPECT_EQ(Shown(*out), (std::vector<std::string>{"1,0:20", "11,0:text", "21,0:{1,2}", "*50,40:3"}));
    EXPECT_TRUE(MatchesGolden(Raster(), "program_output_three_prints"));
}

TEST_F(ProgramAppTest, LoaderScreenWithThreePrograms) {
    Store("alpha", "", "1->a");
    Store("beta", "x", "x->b");
    Store("gamma", "", "Print 3");
    ASSERT_NE(Launch(), nullptr);
    EXPECT_TRUE(MatchesGolden(Raster(), "program_loader_three"));
}

TEST_F(ProgramAppTest, TheTextWindowShowsTextsReadOnlyAndKeepsWhatItShowed) {
    ASSERT_EQ(PrgWriteProgramText("main", "note", kPrgModeText, Src("first\nsecond").c_str(), ""), 0);
    ASSERT_EQ(PrgWriteProgramText("main", "packed", kPrgModeCompressed, "1", ""), 0);
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    OsApplication* app = OsCurrentApplication();
    // Missing: an empty window with the name as its title; compressed: nothing.
    PrgOpenTextEditor("main", "gone");
    auto* window = dynamic_cast<PrgTextEditWindow*>(app->ActiveWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "gone");
    EXPECT_FALSE(window->Showable());
    PrgOpenTextEditor("main", "packed");
    window = dynamic_cast<PrgTextEditWindow*>(app->ActiveWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Showable());
    EXPECT_EQ(window->Text(), "");

    // The Loader opens a text instead of running it.
    script.Then([&] {
        app->CloseToOwner(app->ActiveWindow());
        loader->SetName("note");
        EXPECT_EQ(loader->Run(false), 0);
    });
    Run();
    window = dynamic_cast<PrgTextEditWindow*>(app->ActiveWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Showable());
    EXPECT_EQ(window->Title(), "note");
    EXPECT_EQ(window->Text(), "first\rsecond");
    // Closing keeps the text and its name; the kept text shows under it.
    ASSERT_EQ(app->CloseToOwner(window), 1);
    EXPECT_EQ(HeaderWord(kPrgKeptTextName, 8, kPrgWorkFolder), 0u);
    OsWindows().programCommands.at(503)();
    window = dynamic_cast<PrgTextEditWindow*>(app->ActiveWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "note");
    EXPECT_EQ(window->Text(), "first\rsecond");
}

TEST_F(ProgramAppTest, ClearAllOfTheLoaderAsksThenEmptiesTheParameterLine) {
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    GuiMenuBar* bar = loader->MenuBar() ? loader->MenuBar() : OsCurrentApplication()->DefaultMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindItemByText("Edit"), nullptr);
    EXPECT_NE(bar->FindItemByText("Run"), nullptr);
    loader->ParameterLine()->SetText("1,2");
    script.Then([&] {
        GuiMessage m;
        m.type = PrgLoaderMsg::kClearAll;
        loader->Message(m);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{"WARNING!: Are you sure?"}));
    EXPECT_EQ(loader->ParameterLine()->Text(), nullptr);
}

TEST_F(ProgramAppTest, TheLoaderListsAreTallerOnTheFullScreenAndTheFirstActivationKeepsThem) {
    Store("p", "", "1->a");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    auto half = std::make_unique<PrgLoaderWindow>(OsLowerHalfRect(), nullptr);
    EXPECT_GT(loader->NameList()->OpenHeight(), half->NameList()->OpenHeight());
    EXPECT_GT(loader->FolderList()->OpenHeight(), half->FolderList()->OpenHeight());
    // Before its first activation a refill leaves the lists as they were made.
    Store("q", "", "2->a");
    const auto send = [](PrgLoaderWindow* window, std::uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = window;
        window->Message(m);
    };
    send(half.get(), PrgLoaderMsg::kRefill);
    EXPECT_EQ(half->Names(), (std::vector<std::string>{"p"}));
    send(half.get(), GuiMsg::kGainFocus);
    send(half.get(), PrgLoaderMsg::kRefill);
    EXPECT_EQ(half->Names(), (std::vector<std::string>{"p", "q"}));
}

TEST_F(ProgramAppTest, TheLoaderRefillsOnActivationOnlyAfterARun) {
    Store("p", "", "1->a");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    const auto activate = [&] {
        script.Then([&] {
            GuiMessage m;
            m.type = GuiMsg::kGainFocus;
            m.target = loader;
            loader->Message(m);
        });
        script.Ticks(2);
    };
    std::vector<std::string> afterIdle, afterRun;
    script.Then([&] { Store("q", "", "2->a"); });
    activate();
    script.Then([&] {
        afterIdle = loader->Names();
        loader->SetName("p");
        Store("r", "", "3->a");
        loader->Run(false);
    });
    AnswerBox();
    activate();
    script.Then([&] { afterRun = loader->Names(); });
    Run();
    EXPECT_EQ(afterIdle, (std::vector<std::string>{"p"}));
    EXPECT_EQ(afterRun, (std::vector<std::string>{"p", "q", "r"}));
}

TEST_F(ProgramAppTest, TheFileDialogsRememberedProgramIsChosenAndForgotten) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("work", &index), 0);
    Store("a1", "", "1->a", "work");
    Store("q", "", "2->a", "work");
    GuiSetLastFileNames("work", "q");
    PrgLoaderWindow* loader = Launch();
    ASSERT_NE(loader, nullptr);
    EXPECT_STREQ(PrgLoaderFolder(), "work");
    EXPECT_EQ(loader->Names(), (std::vector<std::string>{"a1", "q"}));
    EXPECT_EQ(loader->SelectedName(), "q");
    EXPECT_EQ(GuiLastFolderName(), nullptr);
    EXPECT_EQ(GuiLastFileName(), nullptr);
}

}  // namespace
}  // namespace tl::test
