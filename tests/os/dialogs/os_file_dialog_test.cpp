// The handheld file dialog over a formatted main memory: the tree it lists,
// Open and Save with their refusals, the moves between the tree and the name
// field, the store commands and their messages, and the credits window's
// access words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/mcs_vars.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_list_box.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "kit_fixture.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/dialogs/filedialog/os_file_store_dialogs.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/dialogs/kit/os_credits_dialog.h"
#include "os/os_input_dialog.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr std::uint16_t Signal(std::uint16_t id) {
    return GuiSignalType(id, 8);
}

class FileDialogTest : public KitFixture {
protected:
    FileDialogTest() {
        EXPECT_EQ(McsCreateFolder("work", nullptr), 0);
        Store("main", "apple", 78);
        Store("main", "berry", 78);
        Store("main", "cherry", 4);
        Store("work", "plan", 78);
        Store("work", "note", 78);
    }

    static void Store(const char* folder, const char* name, std::uint8_t type) {
        const std::uint8_t data[12] = {1, 2, 3, 4};
        ASSERT_EQ(McsStoreVar(folder, name, type, sizeof data, data), 0) << name;
    }
    static bool Exists(const char* folder, const char* name) {
        return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
    }
    static bool FolderExists(const char* folder) {
        return McsFindFolder(folder, nullptr, nullptr) == 0;
    }

    OsFileDialog* Make(std::int32_t mode, std::uint8_t type, const char* start = "") {
        folder = MbString(start);
        dialog.reset(new OsFileDialog(&name, &folder, mode, type));
        return dialog.get();
    }
    std::uint16_t Run() { return script.RunModal(*dialog); }

    // Steps of the script, each run when the innermost loop waits.
    void Post(std::uint16_t type, std::uint16_t data = 0) {
        OsFileDialog* d = dialog.get();
        script.Then([d, type, data] {
            GuiMessage m;
            m.type = type;
            m.target = d;
            m.data = data;
            GuiGetMessageQueue()->Push(m);
        });
        script.Ticks(2);
    }
    void Command(std::uint16_t c) { Post(Signal(c)); }
    void Type(const char* text) {
        OsFileDialog* d = dialog.get();
        script.Then([d, text] { d->NameField()->SetText(text); });
    }
    void Do(std::function<void()> action) { script.Then(std::move(action)); }
    // The box or small dialog in front (the soft keyboard aside).
    GuiObject* FrontWindow() const {
        for (GuiObject* o = pm->FirstChild(); o != nullptr; o = o->NextSibling())
            if (o->IsShown() && (o->TypeCode() == GuiType::kMessageWindow || (dynamic_cast<OsDialog*>(o) && o != dialog.get())))
                return o;
        return nullptr;
    }
    // Taps a button of the front window (a box or a small dialog), keeping
    // what a box said.
    void Press(std::uint16_t button) {
        script.Then([this, button] {
            GuiObject* front = FrontWindow();
            ASSERT_NE(front, nullptr);
            if (front->TypeCode() == GuiType::kMessageWindow) {
                auto* box = static_cast<GuiMessageWindow*>(front);
                std::string said = box->TitleBar() ? box->TitleBar()->Title().Text() : "";
                if (box->SubTextBox()) said += std::string("/") + box->SubTextBox()->Text();
                said += std::string(": ") + (box->MessageBox() ? box->MessageBox()->Text() : box->ShortText());
                boxes.push_back(said);
            }
            GuiObject* b = front->Find(button, true);
            ASSERT_NE(b, nullptr) << "no button " << button;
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
    // Types into the front dialog's edit line and presses OK (or another button).
    void Enter(const char* text, std::uint16_t button = GuiButtonId::kOk) {
        script.Then([this, text] {
            GuiObject* front = FrontWindow();
            ASSERT_NE(front, nullptr);
            for (GuiObject* c = front->FirstChild(); c != nullptr; c = c->NextSibling())
                if (c->TypeCode() == GuiEditLine::kType) static_cast<GuiEditLine*>(c)->SetText(text);
        });
        Press(button);
    }

    GuiCheckTree* Tree() const { return dialog->Tree(); }
    GuiCheckTreeEntry* Folder(const char* n) const { return dialog->FindFolderEntry(n); }
    GuiCheckTreeEntry* Item(const char* f, const char* n) const {
        GuiCheckTreeEntry* folderEntry = Folder(f);
        return folderEntry ? OsFileDialog::FindIn(folderEntry->SubList(), n) : nullptr;
    }
    std::vector<std::string> Names(GuiCheckTree* list) const {
        std::vector<std::string> out;
        for (GuiObject* o = list->FirstChild(); o != nullptr; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kCheckTreeEntry) out.push_back(static_cast<GuiCheckTreeEntry*>(o)->Name());
        return out;
    }

    MbString name{""};
    MbString folder{""};
    std::unique_ptr<OsFileDialog> dialog;
    std::vector<std::string> boxes;
};

TEST_F(FileDialogTest, AnEmptyFolderStartsInMainWithOnlyTheDialogsType) {
    ASSERT_EQ(McsCreateFolder("Nofo", nullptr), 0);
    Make(OsFileDialogMode::kOpen, 78);
    EXPECT_STREQ(folder.Text(), "main");
    Do([&] {
        EXPECT_EQ(Names(Tree()), (std::vector<std::string>{"main", "work"})) << "the notebook folder is hidden";
        ASSERT_NE(Folder("main"), nullptr);
        EXPECT_TRUE(Folder("main")->IsOpen());
        EXPECT_EQ(Names(Folder("main")->SubList()), (std::vector<std::string>{"apple", "berry"}));
        EXPECT_FALSE(Folder("work")->IsOpen());
        EXPECT_EQ(Item("main", "apple")->Depth(), 1);
    });
    Run();
    EXPECT_TRUE(script.UsedUp());
}

TEST_F(FileDialogTest, SaveRefusesANameOfAnotherTypeThatOpenAccepts) {
    Make(OsFileDialogMode::kSave, 78);
    Type("cherry");
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Press(GuiButtonId::kOk);
    Do([&] { EXPECT_TRUE(dialog->IsShown()) << "the dialog stays"; });
    Run();
    EXPECT_EQ(boxes, (std::vector<std::string>{"ERROR!: This file name already exists as a different data type."}));

    boxes.clear();
    Make(OsFileDialogMode::kOpen, 78);
    Type("cherry");
    Post(Signal(GuiButtonId::kOk), GuiButtonId::kOk);
    EXPECT_EQ(Run(), GuiButtonId::kOk);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(name.Text(), "cherry");
    EXPECT_STREQ(folder.Text(), "main");
}

TEST_F(FileDialogTest, OpenAndSaveAnswerMissingLockedAndExistingNames) {
    ASSERT_EQ(McsLockVar("main", "berry"), 0);
    Make(OsFileDialogMode::kOpenOrSave, 78);
    Type("nothing");
    Post(Signal(GuiButtonId::kOk), GuiButtonId::kOk);
    Press(GuiButtonId::kOk);
    Type("berry");
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Press(GuiButtonId::kOk);
    Type("9bad");
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Press(GuiButtonId::kOk);
    // An existing unlocked name asks; Cancel keeps the dialog, OK saves.
    Type("apple");
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Press(GuiButtonId::kCancel);
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Press(GuiButtonId::kOk);
    EXPECT_EQ(Run(), GuiButtonId::kYes);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0], "ERROR!: Not Found");
    EXPECT_EQ(boxes[1], "ERROR!: Locked or Protected");
    EXPECT_EQ(boxes[2].substr(0, 8), "ERROR!: ");
    EXPECT_EQ(boxes[3], "apple: Overwrite?");
    EXPECT_EQ(boxes[4], "apple: Overwrite?");
    EXPECT_STREQ(name.Text(), "apple");
}

TEST_F(FileDialogTest, AnEmptyNameKeepsTheDialogAndOpensTheCurrentFolder) {
    Make(OsFileDialogMode::kSave, 78);
    Do([&] {
        Tree()->MoveTo(Folder("work"));
        dialog->NameField()->SetText("");
    });
    Post(Signal(GuiButtonId::kYes), GuiButtonId::kYes);
    Do([&] {
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_TRUE(Folder("work")->IsOpen());
        EXPECT_STREQ(folder.Text(), "work");
    });
    Run();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, CursorDownPastTheLastRowReachesTheNameFieldAndUpComesBack) {
    Make(OsFileDialogMode::kOpen, 78);
    Do([&] {
        Tree()->GoLast();
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "work");
        pm->MoveFocusTo(Tree()->RootCurrent());
    });
    script.Key(607).Ticks(2);
    Do([&] { EXPECT_EQ(Focus(), dialog->NameField()); });
    Do([&] { Folder("work")->SetOpen(true); });
    script.Key(606).Ticks(2);
    Do([&] {
        ASSERT_NE(Tree()->RootCurrent(), nullptr);
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "plan") << "the last row, inside the open last folder";
        EXPECT_EQ(Focus(), Tree()->RootCurrent());
        EXPECT_STREQ(name.Text(), "plan");
        EXPECT_STREQ(folder.Text(), "work");
        EXPECT_STREQ(dialog->NameField()->Text(), "plan");
    });
    Run();
}

TEST_F(FileDialogTest, CreateFolderAppendsRefusesTheNotebookAndACancelReadsAsMain) {
    ASSERT_EQ(McsCreateFolder("alpha", nullptr), 0);
    Make(OsFileDialogMode::kOpen, 78);
    Command(OsFileCommand::kCreateFolder);
    Enter("aaa");
    Do([&] {
        EXPECT_TRUE(FolderExists("aaa"));
        EXPECT_EQ(Names(Tree()), (std::vector<std::string>{"main", "work", "alpha", "aaa"}))
            << "appended until the next refill";
        EXPECT_STREQ(folder.Text(), "aaa");
    });
    Command(OsFileCommand::kCreateFolder);
    Enter("Nofo");
    Press(GuiButtonId::kOk);
    Command(OsFileCommand::kCreateFolder);
    Enter("work");
    Press(GuiButtonId::kOk);
    Command(OsFileCommand::kCreateFolder);
    Enter("9x");
    Press(GuiButtonId::kOk);
    Command(OsFileCommand::kCreateFolder);
    Press(GuiButtonId::kCancel);
    Do([&] {
        EXPECT_STREQ(folder.Text(), "") << "a cancelled Create Folder empties the folder string";
        dialog->Refill();
        EXPECT_STREQ(folder.Text(), "main");
        EXPECT_EQ(Names(Tree()), (std::vector<std::string>{"main", "work", "alpha", "aaa"}));
    });
    Run();
    EXPECT_FALSE(FolderExists("Nofo"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "Can't Create/Nofo: Reserved Name or System Variable");
    EXPECT_EQ(boxes[1], "Can't Create/work: This name already exists.");
    EXPECT_EQ(boxes[2], "Can't Create/9x: Invalid Name");
}

TEST_F(FileDialogTest, DeletingACheckedFolderEmptiesItThenRemovesItUnlessAnEntryIsLocked) {
    ASSERT_EQ(McsCreateFolder("keep", nullptr), 0);
    Store("keep", "fixed", 78);
    Store("keep", "loose", 78);
    ASSERT_EQ(McsLockVar("keep", "fixed"), 0);
    Make(OsFileDialogMode::kOpen, 78);
    Do([&] {
        Folder("work")->SetChecked(true);
        Folder("keep")->SetChecked(true);
    });
    Command(OsFileCommand::kDelete);
    Press(GuiButtonId::kOk);  // "Delete selected items?"
    Press(GuiButtonId::kOk);  // the last failure
    Do([&] {
        EXPECT_EQ(Folder("work"), nullptr);
        ASSERT_NE(Folder("keep"), nullptr);
        EXPECT_EQ(Names(Folder("keep")->SubList()), std::vector<std::string>{"fixed"});
    });
    Run();
    EXPECT_FALSE(FolderExists("work"));
    EXPECT_FALSE(Exists("keep", "loose"));
    EXPECT_TRUE(Exists("keep", "fixed"));
    EXPECT_TRUE(FolderExists("keep"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Delete: Delete selected items?");
    EXPECT_EQ(boxes[1].substr(0, 8), "ERROR!: ");
    EXPECT_NE(boxes[1], "ERROR!: ");
}

TEST_F(FileDialogTest, DeleteMoveAndLockWithNothingSelectedSaySo) {
    Make(OsFileDialogMode::kOpen, 78);
    Do([&] { Tree()->SetCurrentEntry(nullptr); });
    Command(OsFileCommand::kDelete);
    Press(GuiButtonId::kOk);
    Command(OsFileCommand::kLock);
    Press(GuiButtonId::kOk);
    Do([&] { Tree()->MoveTo(Folder("main")); });
    Command(OsFileCommand::kMove);
    Press(GuiButtonId::kOk);
    Run();
    EXPECT_EQ(boxes, std::vector<std::string>(3, "ERROR!: No Items Selected"));
}

TEST_F(FileDialogTest, RenameMoveLockAndUnlockWorkOnTheMainMemory) {
    Make(OsFileDialogMode::kOpen, 78);
    Do([&] { Tree()->MoveTo(Item("main", "apple")); });
    Command(OsFileCommand::kRename);
    Enter("apricot");
    Do([&] {
        EXPECT_NE(Item("main", "apricot"), nullptr);
        EXPECT_STREQ(name.Text(), "apricot");
    });
    Do([&] { Tree()->MoveTo(Folder("work")); });
    Command(OsFileCommand::kRename);
    Enter("office");
    Do([&] { EXPECT_NE(Folder("office"), nullptr); });
    // Move the checked rows of main to "office".
    Do([&] {
        Item("main", "apricot")->SetChecked(true);
        Item("main", "berry")->SetChecked(true);
    });
    Command(OsFileCommand::kMove);
    script.Then([this] {
        GuiObject* front = FrontWindow();
        ASSERT_NE(front, nullptr);
        ASSERT_NE(front->Find(2503, true), nullptr);
        GuiMessage m;
        m.type = GuiSignalType(2503, 13);
        m.target = front;
        m.data = 2;  // "office" after "main"
        GuiGetMessageQueue()->Push(m);
    });
    script.Ticks(2);
    Press(GuiButtonId::kOk);
    Do([&] {
        EXPECT_STREQ(folder.Text(), "office");
        EXPECT_TRUE(Folder("office")->IsOpen());
        Tree()->MoveTo(Item("office", "berry"));
    });
    Command(OsFileCommand::kLock);
    Do([&] { EXPECT_TRUE(Item("office", "berry")->IsLockMarked()); });
    Run();
    EXPECT_TRUE(Exists("main", "cherry"));
    EXPECT_FALSE(Exists("main", "apple"));
    EXPECT_TRUE(Exists("office", "apricot"));
    EXPECT_TRUE(Exists("office", "berry"));
    std::uint8_t flags = 0;
    ASSERT_EQ(McsGetVarFlags("office", "berry", &flags), 0);
    EXPECT_EQ(flags & kMcsFlagLocked, kMcsFlagLocked);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(FileDialogTest, ASecondNextAfterNotFoundStartsAtTheTop) {
    Make(OsFileDialogMode::kOpen, 78);
    Command(OsFileCommand::kSearch);
    Enter("E", GuiButtonId::kYes);
    Do([&] {
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "apple") << "from the top, case ignored";
        EXPECT_STREQ(dialog->SearchText().Text(), "E");
    });
    Command(OsFileCommand::kSearchNext);
    Do([&] { EXPECT_STREQ(Tree()->RootCurrent()->Name(), "berry"); });
    Command(OsFileCommand::kSearchNext);
    Do([&] {
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "note");
        EXPECT_TRUE(Folder("work")->IsOpen()) << "the match's folder opens";
        EXPECT_STREQ(folder.Text(), "work");
    });
    Command(OsFileCommand::kSearchNext);
    Press(GuiButtonId::kOk);
    Do([&] {
        EXPECT_TRUE(dialog->SearchWraps());
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "note");
    });
    Command(OsFileCommand::kSearchNext);
    Do([&] {
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "apple");
        EXPECT_FALSE(dialog->SearchWraps());
    });
    Run();
    EXPECT_EQ(boxes, std::vector<std::string>{"Search/E: Not Found"});
}

TEST_F(FileDialogTest, TheDialogWithAnOpenFolderChecksAndALockMark) {
    ASSERT_EQ(McsLockVar("work", "plan"), 0);
    Make(OsFileDialogMode::kOpen, 78, "work");
    Do([&] {
        Item("work", "note")->SetChecked(true);
        Tree()->MoveTo(Folder("main"));
        GuiPostRedraw(pm);
    });
    script.Ticks(2);
    Do([&] { EXPECT_TRUE(test::MatchesGolden(Raster(), "file_dialog", "os")); });
    Run();
}

TEST_F(FileDialogTest, ATreeTallerThanItsAreaShowsABarThatScrollsItsRows) {
    for (int i = 0; i < 20; ++i) Store("main", ("v" + std::to_string(10 + i)).c_str(), 78);
    Make(OsFileDialogMode::kOpen, 78);
    auto bar = [&] { return static_cast<GuiScrollBar*>(Tree()->VerticalBar()); };
    int step = 0;
    Do([&] {
        ASSERT_NE(bar(), nullptr) << "24 rows do not fit";
        const GuiRect c = Tree()->Client();
        EXPECT_EQ(bar()->Frame().left, c.right + 1);
        EXPECT_EQ(Folder("main")->Frame().right, c.right) << "the rows leave the bar its room";
        EXPECT_EQ(bar()->Range().maximum, Tree()->ContentHeight());
        EXPECT_EQ(bar()->Range().visible, c.Height());
        EXPECT_EQ(bar()->Range().position, 0);
        step = bar()->Range().step;
        EXPECT_GT(step, 0);
        Tree()->MoveTo(Folder("main"));
        pm->MoveFocusTo(Tree()->RootCurrent());
    });
    // The last row comes into view and the thumb follows.
    script.Key(603).Ticks(2);
    Do([&] {
        ASSERT_NE(Tree()->RootCurrent(), nullptr);
        EXPECT_STREQ(Tree()->RootCurrent()->Name(), "work");
        EXPECT_EQ(Tree()->RootCurrent()->Frame().bottom, Tree()->Client().bottom);
        EXPECT_EQ(Tree()->ScrollOffset(), Tree()->ContentHeight() - Tree()->Client().Height());
        EXPECT_EQ(bar()->Range().position, Tree()->ScrollOffset());
    });
    // The bar's up arrow scrolls the rows back by a line.
    int before = 0;
    Do([&] {
        before = Tree()->ScrollOffset();
        const GuiRect a = bar()->FirstArrow()->Frame();
        for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(std::int16_t((a.left + a.right) / 2), std::int16_t((a.top + a.bottom) / 2)));
            GuiGetMessageQueue()->Push(m);
        }
    });
    script.Ticks(2);
    Do([&] {
        EXPECT_EQ(Tree()->ScrollOffset(), before - step);
        EXPECT_EQ(bar()->Range().position, Tree()->ScrollOffset());
        EXPECT_EQ(Folder("main")->Frame().top, Tree()->Client().top - Tree()->ScrollOffset());
        EXPECT_TRUE(test::MatchesGolden(Raster(), "file_dialog_scrolled", "os"));
    });
    // Closed, the folders fit again: the bar goes and the rows start at the top.
    Do([&] { Folder("main")->SetOpen(false); });
    script.Ticks(2);
    Do([&] {
        EXPECT_EQ(bar(), nullptr);
        EXPECT_EQ(Tree()->ScrollOffset(), 0);
        EXPECT_EQ(Folder("main")->Frame().top, Tree()->Client().top);
        EXPECT_EQ(Folder("main")->Frame().right, Tree()->Client().right);
    });
    Run();
    EXPECT_TRUE(script.UsedUp());
}

TEST_F(FileDialogTest, ACallersTitleReplacesFiles) {
    folder = MbString("");
    dialog.reset(new OsFileDialog(&name, &folder, OsFileDialogMode::kOpen, 77));
    ASSERT_NE(dialog->TitleBar(), nullptr);
    EXPECT_STREQ(static_cast<GuiTitleBar*>(dialog->TitleBar())->Title().Text(), "Files");
    dialog.reset(new OsFileDialog(&name, &folder, OsFileDialogMode::kSave, 77, 1580));
    ASSERT_NE(dialog->TitleBar(), nullptr);
    EXPECT_STREQ(static_cast<GuiTitleBar*>(dialog->TitleBar())->Title().Text(), "Picture");
}

using CreditsTest = KitFixture;

TEST_F(CreditsTest, OnlyTheThreeAccessWordsInOrderOpenTheWindow) {
    struct Case {
        std::vector<const char*> words;
        bool opens;
    };
    const Case cases[] = {
        {{"BRUNE-qo", "TrovaLin", "RedMuzzy"}, true},
        {{"BRUNE-qo", "BRUNE-qo", "TrovaLin", "RedMuzzy"}, false},
        {{"BRUNE-qo", "TrovaLin", "redmuzzy"}, false},
        {{"brune-qo", "TrovaLin", "RedMuzzy"}, false},
        {{"BRUNE-qo", "x", "TrovaLin", "RedMuzzy"}, false},
        {{"BRUNE-qo", "TrovaLin", "RedMuzzy", "RedMuzzy"}, false},
    };
    for (const Case& c : cases) {
        std::uint16_t state = 0;
        bool opened = false;
        for (const char* w : c.words) opened = OsAccessWordStep(state, w);
        EXPECT_EQ(opened, c.opens) << c.words.size() << " " << c.words.back();
    }
    // Headings stand apart after an empty line; the window shows the text.
    auto credits = std::make_unique<OsCreditsDialog>();
    EXPECT_EQ(std::string(credits->Text()).substr(0, 19), "\r<Tallimor Manager\r");
    EXPECT_STREQ(credits->TextBox()->Text(), credits->Text());
    std::uint16_t odd = 7;
    EXPECT_FALSE(OsAccessWordStep(odd, "RedMuzzy"));
    EXPECT_EQ(odd, 0);
}

}  // namespace
}  // namespace tl
