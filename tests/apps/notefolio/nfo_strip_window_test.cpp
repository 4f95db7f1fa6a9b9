#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "apps/main/main_work_area.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/sheet_window.h"
#include "apps/notefolio/nfo_notes_window.h"
#include "apps/notefolio/nfo_state.h"
#include "os/dialogs/kit/gui_progress.h"
#include "base/var_stream.h"
#include "convert/rtf/rtf_reader.h"
#include "convert/rtf/rtf_sink.h"
#include "convert/rtf/rtf_writer.h"
#include "base/file_stream.h"
#include "base/host_flash.h"
#include "base/memory_flash_store.h"
#include "gui/gui_message_window.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"
#include "nfo_window_fixture.h"
#include "os/os_window_registry.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Strings = std::vector<std::string>;

class NfoStripWindowTest : public NfoWindowFixture {
protected:
    void SetUp() override { ASSERT_NE(Launch(), nullptr); }
    void TearDown() override { OsWindows().graphDrawNeeded.clear(); }

    NfoStripRow* Strip(std::uint16_t type) {
        auto* strip = static_cast<NfoStripRow*>(window->Column().NewRow(type, false, Row(0)));
        Drain();
        return strip;
    }
    // The message boxes shown meanwhile, closed as they come.
    void CloseBoxesLater() {
        script.Then([this] {
            for (GuiObject* c = pm->FirstChild(); c != nullptr; c = c->NextSibling()) {
                if (c->TypeCode() != GuiType::kMessageWindow || !c->IsShown()) continue;
                ++boxes;
                GuiMessage close;
                close.type = GuiMsg::kClose;
                c->Message(close);
                return;
            }
        });
    }
    int CountQueued(std::uint16_t type) {
        int n = 0;
        GuiGetMessageQueue()->PurgeMatching([&](const GuiMessage& m) {
            if (m.type != type) return false;
            ++n;
            return true;
        });
        return n;
    }
    static std::string Text(MthLineField* row) {
        return row != nullptr ? row->GetEditor()->GetText(false).Text() : "";
    }

    int boxes = 0;
};

TEST_F(NfoStripWindowTest, AMainStripOpensItsWorkAreaBelowOnItsOwnVariableAndKeepsItsHistory) {
    OsApplication* app = OsCurrentApplication();
    NfoStripRow* strip = Strip(203);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* work = dynamic_cast<MainWorkArea*>(app->LowerWindow());
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kSplit);
    EXPECT_EQ(app->UpperWindow(), window);
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), strip);
    // Its history goes to the strip's own six-letter variable of "@REV2".
    const std::string name = strip->Holder()->Image().Name();
    EXPECT_EQ(name.size(), 6u);
    Type("1+1");
    script.Key(13);
    Run();
    ASSERT_EQ(Text(work->Row(0)), "1+1");
    EXPECT_EQ(McsFindVar("@REV2", name.c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    // The open button with both halves shown closes the strip.
    EXPECT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
    EXPECT_EQ(app->OtherWindow(window), nullptr);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);

    // The history travels with the notebook.
    MemoryFlashStore flash;
    HostFlashSetCurrent(&flash);
    ASSERT_EQ(HostFlashCreateFolder("main.NFQ"), 0);
    {
        FileOutStream out("Kept.NFX", "main.NFQ");
        window->Files().WriteToStream(out, false);
        ASSERT_EQ(out.GetError(), 0);
    }
    window->Column().ResetDocument();
    EXPECT_NE(McsFindVar("@REV2", name.c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    {
        FileInStream in("Kept.NFX", "main.NFQ");
        window->Files().ReadFromStream(in);
        EXPECT_EQ(in.GetError(), 0);
    }
    HostFlashResetCurrent();
    ASSERT_EQ(Rows(), (Strings{"[:", "\\:203", "[:"}));
    auto* back = static_cast<NfoStripRow*>(Row(1));
    ASSERT_EQ(window->Strips().OpenStrip(back), 0);
    Drain();
    work = dynamic_cast<MainWorkArea*>(app->LowerWindow());
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(Text(work->Row(0)), "1+1");
    EXPECT_EQ(Text(work->Row(1)), "2");
}

// Storing the open strip takes its window's data into the strip's variable
// and leaves it open; closing stores, releases the button, and the posting
// form also asks for the whole screen back; with no strip open both give 0.
TEST_F(NfoStripWindowTest, StoreOpenStripAndCloseStripKeepTheStripsData) {
    const auto queued = [](std::uint16_t type) {
        int n = 0;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            n += m->type == type;
        return n;
    };
    const auto sheetCell = [](NfoStripRow* strip) -> std::string {
        const NfoVarImage& image = strip->Holder()->Image();
        SheetDocument back;
        if (SheetLoadVar(back, image.Name().c_str(), image.Folder()) != 0) return "unread";
        return back.CellAt(1, 1) != nullptr ? back.CellAt(1, 1)->EditText() : "empty";
    };
    NfoStripRow* strip = Strip(228);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    Type("7");
    script.Key(13);
    Run();
    EXPECT_NE(sheetCell(strip), "7") << "nothing stored before it is asked";
    EXPECT_EQ(window->Strips().StoreOpenStrip(false), 0);
    EXPECT_EQ(sheetCell(strip), "7");
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), strip);

    EXPECT_EQ(window->Strips().CloseStripPosting(), 0);
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
    EXPECT_EQ(queued(NfoMsg::kTakeWholeScreen), 1);
    Drain();

    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_EQ(window->Strips().CloseStrip(), 0);
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
    EXPECT_EQ(queued(NfoMsg::kTakeWholeScreen), 0) << "no note window: the notebook asks nothing";
    EXPECT_EQ(sheetCell(strip), "7");
    Drain();
    EXPECT_EQ(window->Strips().CloseStrip(), 0);
    EXPECT_EQ(window->Strips().CloseStripPosting(), 0);
    EXPECT_EQ(queued(NfoMsg::kTakeWholeScreen), 0);
}

TEST_F(NfoStripWindowTest, ASpreadsheetStripKeepsItsSheetInItsOwnVariable) {
    OsApplication* app = OsCurrentApplication();
    NfoStripRow* strip = Strip(228);
    ASSERT_EQ(strip->Kind(), 229);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* sheet = dynamic_cast<SheetWindow*>(app->LowerWindow());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(strip->IsOpen());
    Type("7");
    script.Key(13);
    Run();
    ASSERT_NE(sheet->Doc().CellAt(1, 1), nullptr);
    EXPECT_EQ(sheet->Doc().CellAt(1, 1)->EditText(), "7");
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);  // the open button closes it
    Drain();
    EXPECT_FALSE(strip->IsOpen());
    const NfoVarImage& image = strip->Holder()->Image();
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, image.Name().c_str(), image.Folder()), 0);
    ASSERT_NE(back.CellAt(1, 1), nullptr);
    EXPECT_EQ(back.CellAt(1, 1)->EditText(), "7");
    // The application's own sheet is not touched.
    EXPECT_NE(McsFindVar("system", "SSSave", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(NfoStripWindowTest, AGeometryStripOpensBelowOverItsOwnSheet) {
    OsApplication* app = OsCurrentApplication();
    NfoStripRow* strip = Strip(206);
    auto* sheet = dynamic_cast<GeoDocument*>(strip->StripData());
    ASSERT_NE(sheet, nullptr);
    sheet->BeginOperation();
    sheet->Store().Add(new GeoPoint(BcdValue::BcdValFromInt(1), BcdValue::BcdValFromInt(2)));
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* geometry = dynamic_cast<GeoWindow*>(app->LowerWindow());
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_EQ(&geometry->Doc(), sheet);
    EXPECT_EQ(strip->StripData(), sheet) << "the strip keeps its sheet";
    EXPECT_TRUE(geometry->Files().NoSheet());
    EXPECT_EQ(geometry->Doc().Store().Count(), 1);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_EQ(strip->StripData(), sheet);
    EXPECT_NE(McsFindVar("system", "GSave", nullptr, nullptr, nullptr, nullptr), 0) << "the application's sheet is untouched";
}

TEST_F(NfoStripWindowTest, ADocumentSentOverByTheOpenStripsWindowBecomesItsData) {
    OsApplication* app = OsCurrentApplication();
    NfoStripRow* strip = Strip(203);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    OsAppView* work = app->LowerWindow();
    ASSERT_NE(work, nullptr);
    StoredObject* before = strip->StripDataIfAny();
    ASSERT_NE(before, nullptr);
    ObjRef fresh;
    fresh.AttachObject(NfoMakeStripData(kNfoSetupOnlyClass));
    auto* document = static_cast<NfoStripData*>(fresh.Get());
    work->SetDocument(document);
    auto send = [&](GuiObject* target, GuiObject* source) {
        GuiMessage m;
        m.type = OsMsg::kToPartner;
        m.target = target;
        m.source = source;
        m.SetWord0(1);
        return target->Message(m);
    };
    // Only the open strip's own window hands its document over.
    EXPECT_EQ(send(window, window), 0);
    EXPECT_EQ(send(window, nullptr), 0);
    EXPECT_EQ(strip->StripDataIfAny(), before);
    // Through the application, as the strip's window sends it.
    EXPECT_EQ(send(app, work), 0);
    EXPECT_EQ(strip->StripDataIfAny(), static_cast<StoredObject*>(document));
    EXPECT_EQ(strip->Holder(), document);
    // With no strip open nothing is taken.
    window->Strips().OpenStrip(strip);
    Drain();
    ASSERT_EQ(window->Strips().OpenRow(), nullptr);
    strip->ResetStripData();
    StoredObject* reset = strip->StripDataIfAny();
    EXPECT_EQ(send(window, work), 0);
    EXPECT_EQ(strip->StripDataIfAny(), reset);
}

TEST_F(NfoStripWindowTest, AStripWithItsSetUpReadsBackFromAVariable) {
    // Reading the strip's snapshot makes a variable, which moves the main
    // memory under the variable being read.
    NfoStripRow* strip = Strip(203);
    ASSERT_EQ(strip->Holder()->Activate(), 0);
    ASSERT_EQ(strip->Holder()->Commit(), 0);
    {
        VarOutStream out("Kept", "main", 78);
        window->Files().WriteToStream(out, true);
        ASSERT_EQ(out.GetError(), 0);
    }
    window->Column().ResetDocument();
    VarInStream in("Kept", "main", 78);
    window->Files().ReadFromStream(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(Rows(), (Strings{"[:", "\\:203", "[:"}));
}

TEST_F(NfoStripWindowTest, OpeningAnotherStripClosesTheFirst) {
    NfoStripRow* first = Strip(203);
    NfoStripRow* second = Strip(231);
    window->Strips().OpenStrip(first);
    Drain();
    window->Strips().OpenStrip(second);
    Drain();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    EXPECT_EQ(OsCurrentApplication()->LowerWindow()->TypeCode(), 231);
    // Removing the open strip's row closes its window.
    window->Column().RemoveRow(second, false, true, false);
    Drain();
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
    EXPECT_EQ(OsCurrentApplication()->OtherWindow(window), nullptr);
}

TEST_F(NfoStripWindowTest, AGenericStripShowsTheBoxOnlyWhenItCarriesData) {
    NfoStripRow* bare = NfoCreateStripRow(213);
    EXPECT_EQ(bare->Kind(), kNfoGenericKind);
    EXPECT_EQ(bare->StoredType(), 213);
    bare->Resize(window->Column().NewRowRect());
    window->Column().InsertRowAfter(Row(0), bare, true, false);
    script.Then([&] { window->Strips().OpenStrip(bare); });
    CloseBoxesLater();
    Run();
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(bare->StripDataIfAny(), nullptr);

    NfoStripRow* carried = NfoCreateStripRow(213);
    carried->SetStripData(NfoMakeStripData(kNfoSetupOnlyClass));
    carried->Resize(window->Column().NewRowRect());
    window->Column().InsertRowAfter(Row(0), carried, true, false);
    script.Then([&] { window->Strips().OpenStrip(carried); });
    CloseBoxesLater();
    Run();
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(carried->IsOpen());
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
}

TEST_F(NfoStripWindowTest, AGraphStripWithSomethingToDrawPostsOneMergedDrawRequest) {
    NfoStripRow* graph = Strip(204);
    // Nothing to draw: no request.
    OsWindows().graphDrawNeeded[3097] = [] { return false; };
    ASSERT_EQ(window->Strips().OpenStrip(graph), 0);
    ASSERT_NE(OsCurrentApplication()->LowerWindow(), nullptr);
    const std::uint16_t draw = std::uint16_t(128 + 16 * 3097 + 8);
    graph->RequestGraphDraw();
    EXPECT_EQ(CountQueued(draw), 0);
    std::vector<std::uint16_t> asked;
    OsWindows().graphDrawNeeded[3097] = [&] {
        asked.push_back(3097);
        return true;
    };
    graph->RequestGraphDraw();
    graph->RequestGraphDraw();
    EXPECT_EQ(CountQueued(draw), 1);
    EXPECT_EQ(asked, (std::vector<std::uint16_t>{3097, 3097}));
}

TEST(NfoZoom, StepAndFrameDelayFollowTheDuration) {
    EXPECT_EQ(NfoZoomTimingFor(100).step, 6);
    EXPECT_EQ(NfoZoomTimingFor(100).delay, 3);
    EXPECT_EQ(NfoZoomTimingFor(125).step, 8);
    EXPECT_EQ(NfoZoomTimingFor(125).delay, 4);
}

TEST_F(NfoStripWindowTest, TheZoomLeavesTheScreenAsItFoundIt) {
    GuiRepaint(pm);
    const std::vector<std::uint8_t> before = test::PbmFromRaster(Raster()).bits;
    int waits = 0;
    GuiGlobals().os.delayMs = [&](std::uint32_t) { ++waits; };
    NfoZoomRect(GuiRect(140, 40, 159, 54), GuiRect(0, 120, 159, 239), 125);
    EXPECT_EQ(test::PbmFromRaster(Raster()).bits, before);
    // 16 frames of 8 steps, then each of the last six erased.
    EXPECT_EQ(waits, 16 + 6);
}

TEST_F(NfoStripWindowTest, TheNoteButtonNarrowsTheTitleAndAddStripHelpTogglesIt) {
    NfoStripRow* strip = Strip(204);
    const GuiRect wide = strip->TitleRect();
    EXPECT_EQ(strip->OpenButtonRect().left, strip->Frame().right - 21);
    Focus(strip);
    window->FocusRow(strip, false);
    strip->ShowNoteButton(true);
    EXPECT_EQ(strip->TitleRect().right, wide.right - kNfoNoteButtonWidth);
    EXPECT_EQ(strip->NoteButtonRect().right, strip->OpenButtonRect().left - 1);
    strip->ShowNoteButton(false);
    EXPECT_EQ(strip->TitleRect().right, wide.right);
    // Toggling makes a note for the button.
    strip->ToggleNote();
    EXPECT_TRUE(strip->NoteButtonShown());
    EXPECT_NE(strip->Note(), nullptr);
    Drain();
}

// ---- older documents ----

class NfoConversionTest : public NfoStripWindowTest {
protected:
    // A document as read with data of the older format: two strips whose
    // data was never opened.
    void OlderDocument() {
        main = Strip(203);
        probability = Strip(231);
        ASSERT_TRUE(main->Holder()->Image().Name().empty());
        ASSERT_TRUE(probability->Holder()->Image().Name().empty());
        NfoGlobals().olderFormatSeen = true;
        NfoGlobals().conversionAsked = false;
    }
    void TearDown() override {
        NfoResetState();
        NfoStripWindowTest::TearDown();
    }

    NfoStripRow* main = nullptr;
    NfoStripRow* probability = nullptr;
};

TEST_F(NfoConversionTest, YesOpensAndClosesEveryStripOnceAndAsksOnlyOnce) {
    OlderDocument();
    host.QueueAnswer(HostAnswer::kYes);
    Drain();
    Send(Signal(NfoCmd::kCalcRow));
    Drain();
    ASSERT_EQ(host.Questions().size(), 1u);
    EXPECT_EQ(host.Questions()[0].substr(0, 22), "Old Beta File Format: ");
    // Every strip was opened (its data took a variable) and closed again.
    EXPECT_FALSE(main->Holder()->Image().Name().empty());
    EXPECT_FALSE(probability->Holder()->Image().Name().empty());
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
    EXPECT_EQ(OsCurrentApplication()->OtherWindow(window), nullptr);
    EXPECT_EQ(GuiProgressMeter(), nullptr);
    // Nothing was written.
    EXPECT_NE(McsFindVar("@REV2", "NofoSave", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(NfoConversionTest, NoChangesNothing) {
    OlderDocument();
    host.QueueAnswer(HostAnswer::kNo);
    Drain();
    Drain();
    EXPECT_EQ(host.Questions().size(), 1u);
    EXPECT_TRUE(main->Holder()->Image().Name().empty());
    EXPECT_TRUE(probability->Holder()->Image().Name().empty());
}

// ---- the Notes window ----

class NfoNotesTest : public NfoStripWindowTest {
protected:
    NfoNotesWindow* Notes() {
        return new NfoNotesWindow(GuiRect(0, 120, 159, 239), OsCurrentApplication(), "@REV2", "NOTEAA");
    }
    std::uint8_t TypeOfNote() {
        std::uint8_t type = 0;
        if (McsFindVar("@REV2", "NOTEAA", &type, nullptr, nullptr, nullptr) != 0) return 0;
        return type;
    }
};

TEST_F(NfoNotesTest, AnOlderTextNoteBecomesOneTextBoxInAType6Variable) {
    // A text variable: header words, an empty parameter text, the body.
    std::vector<std::uint8_t> bytes = {5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    for (char c : std::string("hello")) bytes.push_back(std::uint8_t(c));
    bytes.push_back(0xFF);
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    ASSERT_EQ(McsStoreVar("@REV2", "NOTEAA", 71, std::uint32_t(bytes.size()), bytes.data()), 0);
    NfoNotesWindow* notes = Notes();
    EXPECT_EQ(std::string(notes->Editor()->GetText(false).Text()), "hello");
    EXPECT_EQ(TypeOfNote(), 6);
    EXPECT_FALSE(notes->Dirty());
    delete notes;
    // Read back as the stored box.
    notes = Notes();
    EXPECT_EQ(std::string(notes->Editor()->GetText(false).Text()), "hello");
    delete notes;
}

TEST(NfoNotesText, AnOlderNoteIsCutAt8192BytesNeverInsideACharacter) {
    const std::string plain(9000, 'a');
    EXPECT_EQ(NfoCutNoteText(plain.c_str(), kNfoOldNoteBytes).size(), 8192u);
    // A two-byte character over the boundary stays out whole.
    const std::string straddling = std::string(8191, 'a') + "\xEC\x41" + "bbb";
    EXPECT_EQ(NfoCutNoteText(straddling.c_str(), kNfoOldNoteBytes).size(), 8191u);
    const std::string fitting = std::string(8190, 'a') + "\xEC\x41" + "bbb";
    EXPECT_EQ(NfoCutNoteText(fitting.c_str(), kNfoOldNoteBytes).size(), 8192u);
}

TEST_F(NfoNotesTest, ClosingUnchangedWritesNothingAndAChangeIsStored) {
    NfoNotesWindow* notes = Notes();
    EXPECT_FALSE(notes->HasContent());
    delete notes;
    EXPECT_EQ(TypeOfNote(), 0);
    notes = Notes();
    notes->Editor()->SetText(MbString("x+1"), false);
    GuiMessage changed;
    changed.type = MthEditorMsg::kChanged;
    changed.target = notes;
    notes->Message(changed);
    EXPECT_TRUE(notes->Dirty());
    GuiMessage store;
    store.type = GuiMsg::kPowerOff;
    store.target = notes;
    notes->Message(store);
    EXPECT_FALSE(notes->Dirty());
    EXPECT_EQ(TypeOfNote(), 6);
    delete notes;
}

TEST_F(NfoNotesTest, ClearAllOnAnEmptyPageAsksNothing) {
    NfoNotesWindow* notes = Notes();
    script.Then([&] {
        GuiMessage clear;
        clear.type = Signal(NfoCmd::kClearAll);
        clear.target = notes;
        notes->Message(clear);
    });
    CloseBoxesLater();
    Run();
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(notes->Dirty());
    delete notes;
}

TEST_F(NfoNotesTest, ANotesStripOpensItsWindowBelowAndTheAddStripHelpNoteBeside) {
    NfoStripRow* strip = Strip(237);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* notes = dynamic_cast<NfoNotesWindow*>(OsCurrentApplication()->OtherWindow(window));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->TypeCode(), kNfoNotesWindowType);
    EXPECT_EQ(notes->Name(), strip->Holder()->Image().Name());
}

TEST_F(NfoNotesTest, ThePaneShowsAVerticalBarForALongPageAndKeepsTheCursorInView) {
    NfoStripRow* strip = Strip(237);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* notes = dynamic_cast<NfoNotesWindow*>(OsCurrentApplication()->OtherWindow(window));
    ASSERT_NE(notes, nullptr);
    NfoNotesPane* pane = notes->Pane();
    MthEditor* editor = notes->Editor();
    ASSERT_TRUE(pane->IsShown());
    EXPECT_EQ(pane->TypeCode(), NfoNotesPane::kType);
    const int wideWrap = pane->WrapWidth();
    auto changed = [&] {
        GuiMessage m;
        m.type = MthEditorMsg::kChanged;
        m.target = pane;
        m.source = editor;
        pane->Message(m);
        Drain();
    };
    // A short page fits: no bars.
    editor->SetText(MbString("short"), false);
    changed();
    EXPECT_EQ(pane->VerticalBar(), nullptr);
    EXPECT_EQ(pane->HorizontalBar(), nullptr);

    std::string words;
    for (int i = 0; i < 120; ++i) words += "word ";
    editor->SetText(MbString(words.c_str()), false);
    editor->Caret().SetCursorEnd();
    changed();
    auto* bar = dynamic_cast<GuiScrollBar*>(pane->VerticalBar());
    ASSERT_NE(bar, nullptr);
    // Wrapped to the narrower width, so no horizontal bar.
    EXPECT_EQ(pane->HorizontalBar(), nullptr);
    EXPECT_EQ(pane->WrapWidth(), wideWrap - GuiWindow::kScrollBarWidth);
    const GuiRect client = pane->Client();
    EXPECT_LT(editor->Frame().right, client.right);
    EXPECT_GT(editor->Frame().Height(), client.Height());
    // The range spans the editor, with a tenth of the page as step.
    const GuiScrollInfo& range = bar->Range();
    EXPECT_EQ(range.visible, client.Height());
    EXPECT_EQ(range.step, client.Height() / 10);
    EXPECT_EQ(range.maximum - range.minimum, editor->Frame().Height());
    // The cursor at the end was brought inside.
    EXPECT_TRUE(client.ContainsRect(editor->Caret().CursorRect()));
    EXPECT_LT(editor->Frame().top, client.top);

    // Emptied, the bar goes and the page is back at its start and width.
    editor->SetText(MbString(""), false);
    changed();
    EXPECT_EQ(pane->VerticalBar(), nullptr);
    EXPECT_EQ(pane->WrapWidth(), wideWrap);
    EXPECT_EQ(editor->Frame().top, pane->Client().top);
}

// Taking the focus, the pane delivers what is queued: closing the strip
// takes its window and the pane along, and the pane is not touched again.
TEST_F(NfoNotesTest, APaneClosedWhileTakingTheFocusIsNotTouchedAgain) {
    NfoStripRow* strip = Strip(237);
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* notes = dynamic_cast<NfoNotesWindow*>(OsCurrentApplication()->OtherWindow(window));
    ASSERT_NE(notes, nullptr);
    window->FocusRow(Row(0), false);
    Drain();
    const GuiWatch pane(notes->Pane());
    window->Strips().CloseStripPosting();
    GuiSetFocus(pane.Get());
    EXPECT_FALSE(pane);
    Drain();
    EXPECT_EQ(OsCurrentApplication()->OtherWindow(window), nullptr);
}

TEST_F(NfoNotesTest, AddStripHelpOpensTheStripAndItsNoteBesideTheNotebook) {
    NfoStripRow* strip = Strip(231);
    Focus(strip);
    window->FocusRow(strip, false);
    Send(Signal(NfoCmd::kAddStripHelp));
    Drain();
    EXPECT_TRUE(strip->NoteButtonShown());
    ASSERT_NE(strip->Note(), nullptr);
    auto* note = dynamic_cast<NfoNotesWindow*>(OsCurrentApplication()->OtherWindow(window));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->TypeCode(), kNfoNoteWindowType);
    EXPECT_EQ(note->Name(), strip->Note()->Image().Name());
    // The note window beside the notebook takes the strip's place: the strip
    // is closed when the notebook looks at its halves again.
    window->Strips().CheckStripLayout();
    EXPECT_EQ(window->Strips().OpenRow(), nullptr);
}

TEST_F(NfoStripWindowTest, AStripsTitleIsAFieldThatTakesTypingAndNarrowsForTheNoteButton) {
    NfoStripRow* strip = Strip(204);
    MthEditor* title = strip->TitleEditor();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(strip->TitleField()->Parent(), strip);
    const GuiRect& field = strip->TitleField()->Frame();
    EXPECT_EQ(field.left, strip->TitleRect().left);
    EXPECT_EQ(field.right, strip->TitleRect().right);
    const int wide = field.right;
    strip->ShowNoteButton(true);
    EXPECT_EQ(strip->TitleField()->Frame().right, wide - kNfoNoteButtonWidth);
    strip->ShowNoteButton(false);
    EXPECT_EQ(strip->TitleField()->Frame().right, wide);
    // Untitled it writes an empty run; typed, what was typed.
    EXPECT_STREQ(MthBoxOf(strip->TitleBox())->GetLinearText(nullptr).Text(), "");
    ASSERT_TRUE(title->Editing().TypeText(MbString("rates")));
    EXPECT_STREQ(MthBoxOf(strip->TitleBox())->GetLinearText(nullptr).Text(), "rates");
    // A box set is given back as set while it is shown unchanged, and a copy
    // of the strip keeps it.
    const RefHandle set(MthTextBox::FromString(MbString("set")));
    strip->SetTitle(set);
    EXPECT_EQ(MthBoxOf(strip->TitleBox()), MthBoxOf(set));
    std::unique_ptr<NfoStripRow> copy(NfoCopyStripRow(*strip));
    EXPECT_STREQ(copy->TitleEditor()->GetText(false).Text(), "set");
}

// ---- Rich Text ----

class PageSink : public RtfSink {
public:
    bool PutOnClipboard(std::string_view document) override {
        text.assign(document);
        return true;
    }
    bool WriteFile(const std::string&, std::string_view) override { return false; }
    std::string text;
};

// The paragraphs of the page as the project's reader reads them back.
Strings PageParagraphs(NfoWindow& window) {
    CRtfWriter writer(1, 0, 0, 0);
    EXPECT_TRUE(window.WriteRtf(writer));
    PageSink sink;
    EXPECT_TRUE(writer.CopyToClipboard(sink));
    const std::optional<RtfDocument> page = RtfReadDocument(sink.text);
    EXPECT_TRUE(page.has_value()) << sink.text;
    Strings lines;
    if (!page.has_value()) return lines;
    for (const RtfParagraph& p : page->paragraphs) {
        std::string line;
        for (const auto& item : p.items)
            if (const auto* run = std::get_if<RtfTextRun>(&item))
                for (char16_t c : run->text) line += char(c);
        lines.push_back(line);
    }
    return lines;
}

TEST_F(NfoStripWindowTest, ATextRowOfThreeLinesIsThreeParagraphsOfRichText) {
    MthEditor* editor = NfoRowEditor(Row(0));
    ASSERT_TRUE(editor->SetExpression(RefHandle(MthTextBox::FromStringStyled(MbString("one\rtwo\rthree"), 1)), false));
    Drain();
    EXPECT_EQ(PageParagraphs(*window), (Strings{"one", "two", "three"}));
    // The row itself is left whole.
    EXPECT_STREQ(editor->GetText(false).Text(), "one\rtwo\rthree");
}

TEST_F(NfoStripWindowTest, APageOfTextRowsAndAStripReadsBackAsTheirTexts) {
    NfoRowEditor(Row(0))->SetText(MbString("one"), false);
    Append('[', "two");
    NfoStripRow* strip = static_cast<NfoStripRow*>(window->Column().NewRow(236, false, nullptr));
    strip->SetTitle(RefHandle(MthTextBox::FromString(MbString("rates"))));
    Append('[', "three");
    Drain();
    CRtfWriter writer(1, 0, 0, 0);
    EXPECT_TRUE(window->WriteRtf(writer));
    PageSink sink;
    ASSERT_TRUE(writer.CopyToClipboard(sink));
    const std::optional<RtfDocument> page = RtfReadDocument(sink.text);
    ASSERT_TRUE(page.has_value()) << sink.text;
    std::vector<std::string> lines;
    for (const RtfParagraph& p : page->paragraphs) {
        std::string line;
        for (const auto& item : p.items)
            if (const auto* run = std::get_if<RtfTextRun>(&item))
                for (char16_t c : run->text) line += char(c);
        lines.push_back(line);
    }
    // The empty text row that follows a strip made as the last row is a line too.
    EXPECT_EQ(lines, (Strings{"one", "two", "<Container>rates", "", "three"}));
}

}  // namespace
}  // namespace tl
