#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_file_dialog.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "mathdisplay/mth_text_box.h"
#include "base/file_stream.h"
#include "base/stream_errors.h"
#include "gui/gui_widget_paint.h"
#include "base/var_stream.h"
#include "base/host_flash.h"
#include "base/memory_flash_store.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/dialogs/kit/gui_check_tree.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "nfo_window_fixture.h"
#include "support/gui_tap.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Strings = std::vector<std::string>;

// The notebook over an in-memory storage area, its file dialog answered by
// the test, and the boxes it shows kept as "title: text".
class NfoFileTest : public NfoWindowFixture {
protected:
    void SetUp() override {
        HostFlashSetCurrent(&flash);
        ASSERT_EQ(HostFlashCreateFolder(kNfoMainFolder), 0);
        ASSERT_NE(Launch(), nullptr);
        NfoGlobals().fileDialog = [this](MbString& name, MbString& folder, int mode) {
            dialogModes.push_back(mode);
            dialogSaw.push_back(std::string(folder.Text()) + "\\" + name.Text());
            name = MbString(answerName.c_str());
            folder = MbString(answerFolder.c_str());
            return answerButton;
        };
    }
    void TearDown() override {
        NfoResetState();
        HostFlashResetCurrent();
    }

    // Runs the action inside the loop; the steps scheduled after it (read
    // and close a box, press OK) run inside the box's own loop.
    void WithBoxes(std::function<void()> action, std::vector<std::function<void()>> then = {}) {
        script.Then(std::move(action));
        for (auto& step : then) step();
        Run();
    }
    std::function<void()> CloseBox() {
        return [this] { CloseBoxesLater(); };
    }
    std::function<void()> PressOk() {
        return [this] {
            script.Then([this] {
                for (GuiObject* c = pm->FirstChild(); c != nullptr; c = c->NextSibling())
                    if (c->TypeCode() == GuiType::kMessageWindow && c->IsShown())
                        if (GuiObject* ok = c->Find(1002, true)) {
                            test::QueueTapOn(*ok);
                            return;
                        }
            });
            script.Ticks(1);
        };
    }
    void CloseBoxesLater() {
        script.Then([this] {
            for (GuiObject* c = pm->FirstChild(); c != nullptr; c = c->NextSibling()) {
                if (c->TypeCode() != GuiType::kMessageWindow || !c->IsShown()) continue;
                auto* box = static_cast<GuiMessageWindow*>(c);
                std::string said = box->TitleBar() ? box->TitleBar()->Title().Text() : "";
                said += std::string(": ") + (box->MessageBox() ? box->MessageBox()->Text() : box->ShortText());
                boxes.push_back(said);
                GuiMessage close;
                close.type = GuiMsg::kClose;
                c->Message(close);
                return;
            }
        });
    }
    bool FileExists(const std::string& path) {
        std::uint32_t size = 0;
        int type = 0;
        std::uint16_t attributes = 0;
        return HostFlashGetInfo(path.c_str(), &size, &type, &attributes) == 0 && type == kFlashTypeFile;
    }

    static std::vector<std::uint8_t> FileBytes(const char* path) {
        const std::int32_t h = HostFlashOpen(path, kFlashOpenRead);
        if (h <= 0) return {};
        std::vector<std::uint8_t> bytes(std::size_t(HostFlashHandleSize(h)));
        HostFlashRead(h, bytes.data(), std::int32_t(bytes.size()));
        HostFlashClose(h);
        return bytes;
    }
    static std::vector<std::uint8_t> Data(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return std::vector<std::uint8_t>(p, p + size);
    }
    static bool Holds(const std::vector<std::uint8_t>& bytes, const std::string& text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }

    MemoryFlashStore flash;
    std::string answerName = "Doc.NFX";
    std::string answerFolder = "work.NFQ";
    std::uint16_t answerButton = 1006;
    std::vector<int> dialogModes;
    Strings dialogSaw;
    Strings boxes;
};

TEST(NfoFileNames, SuffixesAreStrippedAndAddedExactlyOnce) {
    struct Case {
        const char* text;
        bool stripped;
        const char* afterStrip;
        const char* afterAdd;
    } cases[] = {
        {"work.NFQ", true, "work", "work.NFQ"},
        {"work.NFQ.NFQ", true, "work.NFQ", "work.NFQ.NFQ"},
        {"work", false, "work", "work.NFQ"},
        {".NFQ", false, ".NFQ", ".NFQ.NFQ"},
        {"work.nfq", false, "work.nfq", "work.nfq.NFQ"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        MbString s(c.text);
        EXPECT_EQ(NfoStripSuffix(s, kNfoFolderSuffix), c.stripped) << c.text;
        EXPECT_STREQ(s.Text(), c.afterStrip) << c.text;
        MbString t(c.text);
        NfoAddSuffix(t, kNfoFolderSuffix);
        EXPECT_STREQ(t.Text(), c.afterAdd) << c.text;
    }
    // A name past 190 characters never gets its extension.
    MbString long_(std::string(191, 'a').c_str());
    NfoAddSuffix(long_, kNfoFileSuffix);
    EXPECT_EQ(long_.ByteLength(), 191);
    EXPECT_FALSE(NfoHideResumeFiles("main.NFQ", "Notefolio Save.NFX"));
    EXPECT_FALSE(NfoHideResumeFiles("main.NFQ", "Notefolio Load.NFX"));
    EXPECT_TRUE(NfoHideResumeFiles("work.NFQ", "Notefolio Save.NFX"));
    EXPECT_TRUE(NfoHideResumeFiles("main.NFQ", "Notes.NFX"));
}

TEST_F(NfoFileTest, SaveAsWritesTheFileAndOpenReadsTheRowsBack) {
    Append('[', "hello");
    Append('R', "1+2");
    ASSERT_EQ(Rows(), (Strings{"[:", "[:hello", "R:1+2"}));
    Send(Signal(NfoCmd::kSaveAs));
    EXPECT_EQ(dialogModes, (std::vector<int>{2}));
    EXPECT_TRUE(FileExists("work.NFQ\\Doc.NFX"));
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
    EXPECT_STREQ(window->Doc().Folder(), "work.NFQ");
    EXPECT_FALSE(window->IsModified());

    // New asks (the document is not empty), then empties the column and
    // forgets the name.
    WithBoxes([this] { Send(Signal(NfoCmd::kNew)); }, {PressOk()});
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_STREQ(window->Doc().Name(), "");

    // Open through the dialog (an empty document asks nothing).
    answerButton = 1002;
    Send(Signal(NfoCmd::kOpen));
    EXPECT_EQ(dialogModes.back(), 0);
    EXPECT_EQ(Rows(), (Strings{"[:", "[:hello", "R:1+2"}));
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
    EXPECT_EQ(window->FocusedRow(), Row(0));
    // The rows are the window's, one under the other.
    EXPECT_EQ(Row(1)->Parent(), window);
    EXPECT_EQ(Row(2)->Frame().top, Row(1)->Frame().bottom + 1);
}

TEST_F(NfoFileTest, SaveWritesOverTheDocumentsOwnFileAndReloadReadsIt) {
    Append('[', "first");
    Send(Signal(NfoCmd::kSaveAs));
    Append('[', "second");
    // Save hands the dialog the document's own name and folder.
    Send(Signal(NfoCmd::kSave));
    EXPECT_EQ(dialogModes.back(), 1);
    EXPECT_EQ(dialogSaw.back(), "work.NFQ\\Doc.NFX");
    Append('[', "third");
    // Reload asks first: the document is not empty.
    WithBoxes([this] { Send(Signal(NfoCmd::kReload)); }, {PressOk()});
    EXPECT_EQ(Rows(), (Strings{"[:", "[:first", "[:second"}));
}

TEST_F(NfoFileTest, OpeningAMissingFileQuietlyGives21NoBoxAndTakesTheName) {
    WithBoxes([this] { EXPECT_EQ(window->Files().OpenOrSaveFile("work.NFQ", "None.NFX", 1002, true), 21); }, {CloseBox()});
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(window->Doc().Name(), "None.NFX");
    EXPECT_STREQ(window->Doc().Folder(), "work.NFQ");
}

TEST_F(NfoFileTest, ReloadOfANeverSavedDocumentShowsNotFound) {
    WithBoxes([this] { window->Files().Reload(); }, {CloseBox()});
    EXPECT_EQ(boxes, (Strings{"ERROR!: Not Found"}));
    EXPECT_EQ(Rows(), (Strings{"[:"}));
}

TEST_F(NfoFileTest, CancelInTheDialogChangesNothing) {
    Append('[', "kept");
    answerButton = 1003;
    Send(Signal(NfoCmd::kSaveAs));
    EXPECT_FALSE(FileExists("work.NFQ\\Doc.NFX"));
    EXPECT_STREQ(window->Doc().Name(), "");
    EXPECT_EQ(Rows(), (Strings{"[:", "[:kept"}));
}

TEST_F(NfoFileTest, AFailedSaveAsKeepsTheOldNameAndLeavesNoFile) {
    Append('[', "text");
    Send(Signal(NfoCmd::kSaveAs));
    ASSERT_STREQ(window->Doc().Name(), "Doc.NFX");
    // A name that would leave its folder is refused by the store's device.
    WithBoxes([this] { EXPECT_NE(window->Files().SaveAs("..\\x.NFX", "work.NFQ"), 0); }, {CloseBox()});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
    EXPECT_STREQ(window->Doc().Folder(), "work.NFQ");
}

TEST_F(NfoFileTest, TheLockedFlagFollowsTheDocumentFilesLock) {
    Send(Signal(NfoCmd::kSaveAs));
    EXPECT_FALSE(window->IsLocked());
    ASSERT_EQ(HostFlashSetAttributes("work.NFQ\\Doc.NFX", kFlashAttrNormal | kFlashAttrReadOnly), 0);
    // Reading the document again takes the file's lock.
    WithBoxes([this] { window->Files().Reload(); }, {PressOk()});
    EXPECT_TRUE(window->IsLocked());
    // The status bar's mark field shows the lock.
    auto* bar = dynamic_cast<OsDocumentSetupBar*>(window->BottomBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->Mark());
    EXPECT_STREQ(bar->FindField(OsSetupBarId::kMark)->Text(), "\xEE\x7B");
    ASSERT_EQ(HostFlashSetAttributes("work.NFQ\\Doc.NFX", kFlashAttrNormal), 0);
    window->Files().RefreshLockState();
    EXPECT_FALSE(window->IsLocked());
    EXPECT_FALSE(bar->Mark());
    EXPECT_STREQ(bar->FindField(OsSetupBarId::kMark)->Text(), " ");
}

TEST_F(NfoFileTest, ABrokenFileLeavesAFreshDocument) {
    Append('[', "text");
    Send(Signal(NfoCmd::kSaveAs));
    // Cut the file short.
    const std::int32_t h = HostFlashOpen("work.NFQ\\Doc.NFX", kFlashOpenRead);
    ASSERT_GT(h, 0);
    std::vector<std::uint8_t> bytes(std::size_t(HostFlashHandleSize(h)));
    HostFlashRead(h, bytes.data(), std::int32_t(bytes.size()));
    HostFlashClose(h);
    HostFlashDelete("work.NFQ\\Doc.NFX");
    HostFlashCreateFile("work.NFQ\\Doc.NFX");
    const std::int32_t w = HostFlashOpen("work.NFQ\\Doc.NFX", kFlashOpenWrite);
    HostFlashWrite(w, bytes.data(), std::int32_t(bytes.size() / 2));
    HostFlashClose(w);
    WithBoxes([this] { EXPECT_NE(window->Files().OpenOrSaveFile("work.NFQ", "Doc.NFX", 1002, true), 0); }, {CloseBox()});
    EXPECT_EQ(Rows(), (Strings{"[:"}));
}

TEST_F(NfoFileTest, TwentyRowsWrittenToAVariableCountFortyStepsOnTheMeter) {
    while (window->RowCount() < 20) Append('[', "row");
    VarOutStream out("NofoSave", "main", 78);
    window->Files().WriteToStream(out, true);
    EXPECT_TRUE(out.IsGood());
    // Both passes count every row once.
    EXPECT_EQ(window->Doc().ProgressCounter(), 40);
    EXPECT_FALSE(window->Files().ProgressShown());
    // A file of as many rows counts only with show-progress set.
    window->Doc().SetShowProgress(false);
    FileOutStream file("Rows.NFX", "main.NFQ");
    window->Files().WriteToStream(file, false);
    EXPECT_EQ(window->Doc().ProgressCounter(), 0);
}

TEST_F(NfoFileTest, TheNotebookIsKeptInTheResumeFileAndReadBackUnderItsLoadName) {
    Append('[', "kept");
    ASSERT_EQ(window->Files().SaveState(true), 0);
    EXPECT_TRUE(FileExists("main.NFQ\\Notefolio Save.NFX"));
    // Kept for the next start is no save of the document's file.
    EXPECT_TRUE(window->IsModified());
    // Nothing changed since: nothing is written.
    ASSERT_EQ(HostFlashDelete("main.NFQ\\Notefolio Save.NFX"), 0);
    EXPECT_EQ(window->Files().SaveState(true), 0);
    EXPECT_FALSE(FileExists("main.NFQ\\Notefolio Save.NFX"));
    window->MarkModified();
    ASSERT_EQ(window->Files().SaveState(true), 0);

    window->Column().ResetDocument();
    ASSERT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_TRUE(window->Files().LoadState(true));
    EXPECT_EQ(Rows(), (Strings{"[:", "[:kept"}));
    EXPECT_TRUE(FileExists("main.NFQ\\Notefolio Save.NFX"));
    EXPECT_FALSE(FileExists("main.NFQ\\Notefolio Load.NFX"));
}

TEST_F(NfoFileTest, TheResumeVariableIsReadOnceAndDeleted) {
    Append('R', "6*7");
    ASSERT_EQ(window->Files().SaveState(false), 0);
    {
        VarInStream kept("NofoSave", "@REV2", 78);
        ASSERT_TRUE(kept.TargetExists());
        kept.Retarget("NofoLoad", "main");
    }
    window->Column().ResetDocument();
    EXPECT_TRUE(window->Files().LoadState(false));
    EXPECT_EQ(Rows(), (Strings{"[:", "R:6*7"}));
    VarInStream gone("NofoLoad", "main", 78);
    EXPECT_FALSE(gone.TargetExists());
    EXPECT_FALSE(window->Files().LoadState(false));
}

// A kept notebook that cannot be read shows its error and stays kept where
// the next start looks for it; closing writes nothing over it until the
// user enters something.
TEST_F(NfoFileTest, AResumeVariableThatCannotBeReadIsKeptForTheNextStartAndItsErrorShown) {
    const std::uint8_t junk[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01, 0x02, 0x03};
    ASSERT_EQ(McsStoreVar("main", "NofoLoad", 78, sizeof junk, junk), 0);
    WithBoxes([this] { EXPECT_FALSE(window->Files().LoadState(false)); }, {CloseBox()});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(VarInStream("NofoLoad", "main", 78).TargetExists());
    const std::vector<std::uint8_t> kept(std::begin(junk), std::end(junk));
    EXPECT_EQ(Data("@REV2", "NofoSave"), kept);
    EXPECT_EQ(window->Files().SaveState(false), 0);
    EXPECT_EQ(window->Files().SaveState(true), 0);
    EXPECT_EQ(Data("@REV2", "NofoSave"), kept);
    EXPECT_FALSE(FileExists("main.NFQ\\Notefolio Save.NFX"));
    Append('[', "new");
    ASSERT_EQ(window->Files().SaveState(false), 0);
    EXPECT_NE(Data("@REV2", "NofoSave"), kept);
}

TEST_F(NfoFileTest, AResumeFileThatCannotBeReadIsLeftAsItWas) {
    Append('[', "kept");
    ASSERT_EQ(window->Files().SaveState(true), 0);
    const char* path = "main.NFQ\\Notefolio Save.NFX";
    std::vector<std::uint8_t> cut = FileBytes(path);
    ASSERT_GT(cut.size(), 20u);
    cut.resize(cut.size() - 8);
    const std::int32_t h = HostFlashOpen(path, kFlashOpenWrite);
    ASSERT_GT(h, 0);
    ASSERT_EQ(HostFlashWrite(h, cut.data(), std::int32_t(cut.size())), std::int32_t(cut.size()));
    HostFlashClose(h);
    window->Column().ResetDocument();
    window->MarkModified();

    WithBoxes([this] { EXPECT_FALSE(window->Files().LoadState(true)); }, {CloseBox()});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_EQ(FileBytes(path), cut);
    EXPECT_EQ(window->Files().SaveState(true), 0);
    EXPECT_EQ(FileBytes(path), cut) << "closing writes nothing over it";
}

TEST_F(NfoFileTest, AFailedSaveAsOrReadKeepsTheDocumentsNameAndFolder) {
    Append('[', "text");
    Send(Signal(NfoCmd::kSaveAs));
    ASSERT_STREQ(window->Doc().Name(), "Doc.NFX");
    // A save as that fails in the store's device.
    WithBoxes([this] { EXPECT_NE(window->Files().OpenOrSaveFile("work.NFQ", "..\\x.NFX", 1006, false), 0); },
              {CloseBox()});
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
    EXPECT_STREQ(window->Doc().Folder(), "work.NFQ");
    // A file that is not a notebook.
    ASSERT_EQ(HostFlashCreateFile("work.NFQ\\Junk.NFX"), 0);
    const std::int32_t w = HostFlashOpen("work.NFQ\\Junk.NFX", kFlashOpenWrite);
    HostFlashWrite(w, "not a notebook", 14);
    HostFlashClose(w);
    WithBoxes([this] { EXPECT_NE(window->Files().OpenOrSaveFile("work.NFQ", "Junk.NFX", 1002, true), 0); }, {CloseBox()});
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
    // A missing file opened without quiet keeps it too.
    WithBoxes([this] { EXPECT_EQ(window->Files().OpenOrSaveFile("work.NFQ", "None.NFX", 1002, false), 21); },
              {CloseBox()});
    EXPECT_STREQ(window->Doc().Name(), "Doc.NFX");
}

TEST_F(NfoFileTest, TheNotebookWorksInItsOwnFolderOnAFreshSystemFolder) {
    Drain();
    char current[9] = {};
    ASSERT_EQ(McsGetCurrentFolder(current, nullptr, nullptr), 0);
    EXPECT_STREQ(current, "Nofo");
    // The user's "system" folder waits in "@REV2" until the notebook closes.
    EXPECT_EQ(McsFindVar("@REV2", "PackData", nullptr, nullptr, nullptr, nullptr), 0);
}

// ---- the dialog itself ----

TEST_F(NfoFileTest, TheDialogListsFoldersAndDocumentsButNotTheResumeFiles) {
    ASSERT_EQ(HostFlashCreateFolder("work.NFQ"), 0);
    for (const char* path : {"main.NFQ\\Notefolio Save.NFX", "main.NFQ\\Notefolio Load.NFX", "main.NFQ\\Notes.NFX",
                             "work.NFQ\\Notefolio Save.NFX", "work.NFQ\\Other.TXT"})
        ASSERT_EQ(HostFlashCreateFile(path), 0) << path;
    MbString name("Notes.NFX.NFX");
    MbString folder("");
    NfoFileDialog dialog(&name, &folder, 0);
    // An empty folder is "main"; a name that ends in the extension twice
    // is shown with it once.
    EXPECT_STREQ(folder.Text(), "main.NFQ");
    EXPECT_STREQ(name.Text(), "Notes.NFX.NFX");
    EXPECT_STREQ(dialog.GetName().Text(), "Notes.NFX");
    EXPECT_STREQ(dialog.GetFolder().Text(), "main");
    auto* title = dynamic_cast<GuiTitleBar*>(dialog.TitleBar());
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->Title().Text(), "Notefolio");
    dialog.Refill();
    Strings listed;
    for (GuiObject* o = dialog.Tree()->FirstChild(); o != nullptr; o = o->NextSibling()) {
        auto* e = dynamic_cast<GuiCheckTreeEntry*>(o);
        if (e == nullptr) continue;
        listed.push_back(std::string(e->Name()) + "/");
        for (GuiObject* i = e->SubList()->FirstChild(); i != nullptr; i = i->NextSibling())
            if (auto* f = dynamic_cast<GuiCheckTreeEntry*>(i)) listed.push_back(f->Name());
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Strings{"Notefolio Save", "Notes", "main/", "work/"}));
    // Setting a bare folder stores it with the extension, once.
    dialog.SetFolder("work");
    EXPECT_STREQ(folder.Text(), "work.NFQ");
    dialog.SetFolder("work.NFQ");
    EXPECT_STREQ(folder.Text(), "work.NFQ");
    EXPECT_EQ(dialog.CreateFolderInStore(""), kFlashErrBadPath);
    EXPECT_EQ(dialog.CreateFolderInStore("Maths"), 0);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 0;
    EXPECT_EQ(HostFlashGetInfo("Maths.NFQ", &size, &type, &attributes), 0);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A link text that does not parse (here with a tab, as a hand-made file may
// have): opened, the row shows it as a plain run, and Save writes the file
// back byte for byte.
TEST_F(NfoFileTest, ALinkTextThatDoesNotParseIsShownAndSavedBackUnchanged) {
    NfoMathExprEditor* editor = NfoLinkEditor(window->Column().NewRow(kNfoLinkRowMarker, false, nullptr));
    ASSERT_NE(editor, nullptr);
    editor->Value()->SetText(MbString("1\t+"));
    editor->LoadText();
    Send(Signal(NfoCmd::kSaveAs));
    const std::vector<std::uint8_t> saved = FileBytes("work.NFQ\\Doc.NFX");
    ASSERT_TRUE(Holds(saved, "1\t+"));

    WithBoxes([this] { Send(Signal(NfoCmd::kNew)); }, {PressOk()});
    ASSERT_EQ(Rows(), (Strings{"[:"}));
    ASSERT_EQ(window->Files().OpenOrSaveFile("work.NFQ", "Doc.NFX", 1002, true), 0);
    EXPECT_EQ(Rows(), (Strings{"[:", "[:1 +"}));
    Drain();
    GuiRepaint(pm);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "notebook_link_not_parsed", "apps/notefolio"));

    Send(Signal(NfoCmd::kSave));
    EXPECT_EQ(FileBytes("work.NFQ\\Doc.NFX"), saved);
}

// A notebook stored by an earlier build (committed): a text row of three
// lines, a Geometry link row holding a fraction, a titled and an untitled
// Graph strip and a calculation row. Opened, shown and saved again it gives
// the same bytes. TL_NFO_WRITE_STORED=1 writes the fixture again instead.
TEST_F(NfoFileTest, ANotebookStoredBeforeReadsAndWritesTheSameBytes) {
    const std::string fixture = std::string(TL_TEST_DATA_DIR) + "/apps/notefolio/notebook_stored.nfx";
    if (std::getenv("TL_NFO_WRITE_STORED") != nullptr) {
        ASSERT_TRUE(NfoRowEditor(Row(0))->SetExpression(
            RefHandle(MthTextBox::FromStringStyled(MbString("one\rtwo\rthree"), 1)), false));
        NfoMathExprEditor* link = NfoLinkEditor(window->Column().NewRow(kNfoLinkRowMarker, false, Row(0)));
        ASSERT_NE(link, nullptr);
        link->Value()->SetText(MbString("1/2"));
        link->LoadText();
        auto* titled = static_cast<NfoStripRow*>(window->Column().NewRow(204, false, Row(1)));
        titled->SetTitle(RefHandle(MthTextBox::FromStringStyled(MbString("plot"), 1)));
        window->Column().NewRow(204, false, Row(2));
        Append('[', "end");
        Send(Signal(NfoCmd::kSaveAs));
        const std::vector<std::uint8_t> saved = FileBytes("work.NFQ\\Doc.NFX");
        ASSERT_FALSE(saved.empty());
        std::ofstream out(fixture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
        ASSERT_TRUE(out.good());
        return;
    }
    std::ifstream in(fixture, std::ios::binary);
    ASSERT_TRUE(in.good()) << fixture;
    const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(HostFlashCreateFolder("work.NFQ"), 0);
    ASSERT_EQ(HostFlashCreateFile("work.NFQ\\Old.NFX"), 0);
    const std::int32_t h = HostFlashOpen("work.NFQ\\Old.NFX", kFlashOpenWrite);
    ASSERT_GT(h, 0);
    ASSERT_EQ(HostFlashWrite(h, stored.data(), std::int32_t(stored.size())), std::int32_t(stored.size()));
    HostFlashClose(h);

    ASSERT_EQ(window->Files().OpenOrSaveFile("work.NFQ", "Old.NFX", 1002, false), 0);
    Drain();
    GuiRepaint(pm);
    EXPECT_EQ(Rows().size(), 6u);
    Send(Signal(NfoCmd::kSave));
    EXPECT_EQ(FileBytes("work.NFQ\\Old.NFX"), stored);
}

// Without the makers of the Geometry classes a notebook with a link row is
// refused with the stream's error: the window shows a fresh notebook and the
// file is left as it was.
TEST_F(NfoFileTest, ALinkRowWithoutItsMakersIsRefusedAndTheFileKept) {
    NfoMathExprEditor* editor = NfoLinkEditor(window->Column().NewRow(kNfoLinkRowMarker, false, nullptr));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SetText(MbString("x^2"), false));
    Append('[', "kept");
    Send(Signal(NfoCmd::kSaveAs));
    const std::vector<std::uint8_t> saved = FileBytes("work.NFQ\\Doc.NFX");
    ASSERT_TRUE(Holds(saved, "x^2"));
    WithBoxes([this] { Send(Signal(NfoCmd::kNew)); }, {PressOk()});
    for (NfoObjectMakerEntry& entry : NfoGlobals().makers) entry = NfoObjectMakerEntry{};

    std::int32_t code = 0;
    WithBoxes([&] { code = window->Files().OpenOrSaveFile("work.NFQ", "Doc.NFX", 1002, false); }, {CloseBox()});
    EXPECT_EQ(code, kStreamErrUnknownData);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Rows(), (Strings{"[:"}));
    EXPECT_EQ(FileBytes("work.NFQ\\Doc.NFX"), saved);
}

}  // namespace
}  // namespace tl
