// A notebook's Geometry link row through the real program: Insert > Geometry
// Link, an expression typed into the new row, the notebook saved, emptied
// and opened again with the row as it was typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "numbers/bcd_fallback.h"
#include "plot/geo_distance.h"
#include "apps/notefolio/nfo_file_dialog.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_button.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_scroll_bar.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_box.h"
#include "notefolio_session.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

class NotefolioGeometryEndToEnd : public test::NotefolioSession {
protected:
    // The link row's editor and its text, or null.
    static NfoMathExprEditor* LinkEditor() {
        NfoMathExprEditor* found = nullptr;
        Window()->WalkRows([&](GuiObject* row) {
            found = NfoLinkEditor(row);
            return found != nullptr;
        });
        return found;
    }
    // Every link row's editor, in row order.
    static std::vector<NfoMathExprEditor*> LinkEditors() {
        std::vector<NfoMathExprEditor*> found;
        Window()->WalkRows([&](GuiObject* row) {
            if (NfoMathExprEditor* editor = NfoLinkEditor(row)) found.push_back(editor);
            return false;
        });
        return found;
    }
    // Every link row as tall as what its editor shows: the text neither
    // overhangs the row nor leaves empty lines under it. Gives the rows'
    // heights in row order.
    static std::vector<int> ExpectLinkRowsFitTheirText() {
        std::vector<int> heights;
        Window()->WalkRows([&](GuiObject* row) {
            if (const NfoMathExprEditor* link = NfoLinkEditor(row)) {
                EXPECT_EQ(link->Frame().top, row->Frame().top) << link->GetText(false).Text();
                EXPECT_EQ(link->Frame().bottom, row->Frame().bottom) << link->GetText(false).Text();
                heights.push_back(row->Frame().bottom - row->Frame().top + 1);
            }
            return false;
        });
        return heights;
    }
    // A message box on show, or null.
    static GuiObject* FindMessageBox() {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown()) return o;
        return nullptr;
    }
    // The notebook's Geometry strip, or null.
    static NfoStripRow* GeometryStrip() {
        NfoStripRow* found = nullptr;
        Window()->WalkRows([&](GuiObject* row) {
            auto* strip = dynamic_cast<NfoStripRow*>(row);
            if (strip != nullptr && strip->Kind() == GeoWindow::kWindowType) found = strip;
            return found != nullptr;
        });
        return found;
    }
    static int SheetFigures() {
        NfoStripRow* strip = GeometryStrip();
        auto* sheet = strip != nullptr ? dynamic_cast<GeoDocument*>(strip->StripData()) : nullptr;
        return sheet != nullptr ? sheet->Store().Count() : -1;
    }
    // The pen pressed, moved and lifted as separate steps, so that a drag
    // can pass through several points and cross from one window to another.
    void PenPress(int x, int y) {
        Then([this, x, y] { QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), x, y)); });
    }
    void PenMoveTo(int x, int y) {
        Then([this, x, y] { QTest::mouseMove(View(), ViewPoint(*View(), x, y)); });
    }
    void PenLift(int x, int y) {
        Then([this, x, y] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), x, y)); });
    }
    static GeoWindow* Sheet() { return dynamic_cast<GeoWindow*>(OsCurrentApplication()->LowerWindow()); }
    static GeoEndedLine* Segment() {
        for (GeoFigure* f : Sheet()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) return static_cast<GeoEndedLine*>(f);
        return nullptr;
    }
    static double SegmentLength() {
        const BcdSegment s = Segment()->GetEndPoints();
        return BcdFallbackRealToDouble(GeoPointDistance(s.start, s.end).Real());
    }
    // The LCD point of a sheet point.
    static GuiPoint OnLcd(const BcdPoint& p) {
        const std::uint32_t packed = Sheet()->Services().WorldToPixel(p);
        return GuiPoint{static_cast<std::int16_t>(GuiPackedX(packed)), static_cast<std::int16_t>(GuiPackedY(packed))};
    }
    // A notebook with a Geometry Link row and a Geometry strip open below;
    // a segment drawn there, selected, pressed, moved on the sheet, then
    // carried up over the row's field and lifted there.
    void DragASegmentIntoALinkRow() {
        OpenNotefolio();
        QueueCommand(NfoCmd::kGeometryLink);
        QueueCommand(1924);
        Then([] { ASSERT_NE(Sheet(), nullptr); });
        TapMenu({"Draw", "Line Segment"});
        Tap(40, 190);
        Tap(100, 190);
        TapMenu({"View", "Select"});
        Tap(70, 190);
        Then([] {
            ASSERT_NE(Segment(), nullptr);
            EXPECT_TRUE(Segment()->IsSelected());
            ASSERT_NE(LinkEditor(), nullptr);
            EXPECT_STREQ(LinkEditor()->GetText(false).Text(), "");
        });
        PenPress(70, 190);
        PenMoveTo(72, 180);
        Then([this] {
            const GuiRect& f = LinkEditor()->Frame();
            const int x = (f.left + f.right) / 2, y = (f.top + f.bottom) / 2;
            PenMoveTo(x, y);
            PenMoveTo(x + 1, y);
            PenLift(x + 1, y);
        });
    }
    // A linked segment; the text row above the link row typed "side", and
    // both rows selected with the pen.
    void SelectATextRowAndTheLinkRow() {
        DragASegmentIntoALinkRow();
        // The text row above the link row gets a text.
        Then([this] {
            GuiObject* first = Window()->FirstRow();
            ASSERT_TRUE(NfoIsTextRow(first));
            Tap(first->Frame().left + 20, (first->Frame().top + first->Frame().bottom) / 2);
        });
        Type("side");
        // A drag from the text row down into the link row.
        Then([this] {
            GuiObject* text = Window()->FirstRow();
            GuiObject* link = Window()->NextRow(text);
            ASSERT_TRUE(NfoIsLinkRow(link));
            PenPress(text->Frame().left + 1, (text->Frame().top + text->Frame().bottom) / 2);
            PenMoveTo(link->Frame().right - 30, (link->Frame().top + link->Frame().bottom) / 2);
            PenLift(link->Frame().right - 30, (link->Frame().top + link->Frame().bottom) / 2);
        });
        Then([] { EXPECT_TRUE(Window()->Selection().Active()); });
    }
    // Empty sheet clears the selection; the end B alone is selected and
    // dragged on the sheet.
    void DragTheSegmentsEnd() {
        Tap(70, 140);
        Tap(100, 190);
        PenPress(100, 190);
        PenMoveTo(110, 185);
        PenMoveTo(120, 180);
        PenLift(120, 180);
    }
    void ConfirmBox() {
        TapButtonOf([]() -> GuiObject* {
            GuiPresentationManager* pm = GuiGetPresentationManager();
            for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
                if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown())
                    return o->Find(GuiButtonId::kOk, true);
            return nullptr;
        });
    }
};

// A Geometry strip opens Geometry below over the strip's own sheet; a point
// drawn there is in the notebook saved as "B", emptied and opened again.
TEST_F(NotefolioGeometryEndToEnd, AGeometryStripsDrawingComesBackWithTheSavedNotebook) {
    OpenNotefolio();
    QueueCommand(1924);
    Then([] {
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_TRUE(GeometryStrip()->IsOpen());
        auto* below = dynamic_cast<GeoWindow*>(OsCurrentApplication()->LowerWindow());
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(static_cast<StoredObject*>(&below->Doc()), GeometryStrip()->StripData());
        EXPECT_EQ(SheetFigures(), 0);
    });
    ExpectScreen("notefolio_geometry_strip_open");
    TapMenu({"Draw", "Point"});
    Tap(60, 180);
    Then([] { EXPECT_EQ(SheetFigures(), 1); });
    ExpectScreen("notefolio_geometry_strip_point");

    QueueCommand(NfoCmd::kSaveAs);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("B");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] { EXPECT_EQ(Dialog(), nullptr); });
    QueueCommand(NfoCmd::kNew);
    ConfirmBox();
    Then([] { EXPECT_EQ(GeometryStrip(), nullptr); });
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("B");
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_EQ(SheetFigures(), 1);
    });
    ExpectScreen("notefolio_geometry_strip_reopened");
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioGeometryEndToEnd, GeometryStripPicture) {
    const char* out = std::getenv("TL_NOTEFOLIO_GEOMETRY_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-notefolio";
    DragASegmentIntoALinkRow();
    DragTheSegmentsEnd();
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

TEST_F(NotefolioGeometryEndToEnd, ATypedLinkRowComesBackWithTheSavedNotebook) {
    OpenNotefolio();
    Then([] { EXPECT_EQ(OsCurrentAppNumber(), OsApp::kNotefolio); });
    QueueCommand(NfoCmd::kGeometryLink);
    Then([] {
        NfoWindow* w = Window();
        ASSERT_EQ(w->RowCount(), 2);
        EXPECT_TRUE(NfoIsLinkRow(w->FocusedRow()));
        ASSERT_NE(LinkEditor(), nullptr);
    });
    Type("x^2+3/4");
    std::string typed;
    int oneLine = 0;
    Then([&] {
        typed = LinkEditor()->GetText(false).Text();
        EXPECT_FALSE(typed.empty());
        const std::vector<int> heights = ExpectLinkRowsFitTheirText();
        ASSERT_EQ(heights.size(), 1u);
        oneLine = heights[0];
    });
    ExpectScreen("notefolio_link_typed");

    QueueCommand(NfoCmd::kSaveAs);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("LINK");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] { EXPECT_EQ(Dialog(), nullptr); });
    QueueCommand(NfoCmd::kNew);
    TapButtonOf([]() -> GuiObject* {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        for (GuiObject* o = pm ? pm->FirstChild() : nullptr; o; o = o->NextSibling())
            if (o->TypeCode() == GuiType::kMessageWindow && o->IsShown())
                return o->Find(GuiButtonId::kOk, true);
        return nullptr;
    });
    Then([] {
        EXPECT_EQ(Window()->RowCount(), 1);
        EXPECT_EQ(LinkEditor(), nullptr);
    });
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("LINK");
    Click(HostCmd::kExe);
    Then([&typed] {
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_NE(LinkEditor(), nullptr);
        // The stored text is parsed into a box: the power and the fraction
        // are two-dimensional again, not a run of the linear text.
        EXPECT_EQ(LinkEditor()->Value()->GetText().Text(), typed);
        EXPECT_EQ(MthAsPlainText(LinkEditor()->Root()), nullptr);
        EXPECT_TRUE(LinkEditor()->ShowsValue());
    });
    Then([&oneLine] {
        const std::vector<int> heights = ExpectLinkRowsFitTheirText();
        ASSERT_EQ(heights.size(), 1u);
        EXPECT_GT(heights[0], oneLine) << "the fraction stands on two lines";
    });
    ExpectScreen("notefolio_link_reopened");
    Screenshot("notefolio-link-reopened");
    // The entry erased: the row goes back to one line.
    Then([this] {
        GuiObject* row = Window()->NextRow(Window()->FirstRow());
        Tap(row->Frame().left + 30, (row->Frame().top + row->Frame().bottom) / 2);
    });
    for (int i = 0; i < 6; ++i) {
        Key(Qt::Key_Delete);
        Key(Qt::Key_Backspace);
    }
    Then([&oneLine] {
        EXPECT_STREQ(LinkEditor()->GetText(false).Text(), "");
        EXPECT_EQ(ExpectLinkRowsFitTheirText(), std::vector<int>{oneLine});
    });
    ASSERT_TRUE(Run());
}

// EXE on a link row: an entry that does not parse is refused in the error
// box and the row keeps its stored text; a good one is stored, and Undo
// brings the stored text before it back.
TEST_F(NotefolioGeometryEndToEnd, ExeStoresALinkRowsEntryOrRefusesIt) {
    OpenNotefolio();
    QueueCommand(NfoCmd::kGeometryLink);
    Type("x");
    Click(HostCmd::kExe);
    Then([] {
        ASSERT_NE(LinkEditor(), nullptr);
        EXPECT_STREQ(LinkEditor()->Value()->GetText().Text(), "x");
        EXPECT_TRUE(NfoIsLinkRow(Window()->FocusedRow()));
    });
    Type("+");
    Click(HostCmd::kExe);
    ExpectScreen("notefolio_link_syntax_error");
    Click(HostCmd::kExe);
    Then([] {
        EXPECT_STREQ(LinkEditor()->Value()->GetText().Text(), "x");
        EXPECT_TRUE(NfoIsLinkRow(Window()->FocusedRow()));
    });
    Type("1");
    Click(HostCmd::kExe);
    Then([] { EXPECT_STREQ(LinkEditor()->Value()->GetText().Text(), "x+1"); });
    QueueCommand(NfoCmd::kUndoRedo);
    Then([] {
        EXPECT_STREQ(LinkEditor()->Value()->GetText().Text(), "x");
        EXPECT_STREQ(LinkEditor()->GetText(false).Text(), "x");
    });
    ASSERT_TRUE(Run());
}

// A segment drawn on the notebook's Geometry strip, selected and carried
// with the pen up into a Geometry Link row: the row shows its length, and
// dragging an end point on the sheet changes the row. The notebook saved,
// emptied and opened again keeps the row tied to the segment.
TEST_F(NotefolioGeometryEndToEnd, ASegmentDraggedIntoALinkRowFollowsItsLength) {
    DragASegmentIntoALinkRow();
    double before = 0;
    Then([&before] {
        before = SegmentLength();
        ASSERT_GT(before, 1.0);
        EXPECT_NEAR(std::stod(LinkEditor()->GetText(false).Text()), before, 5e-3);
        EXPECT_STREQ(LinkEditor()->Value()->GetText().Text(), LinkEditor()->GetText(false).Text());
        EXPECT_TRUE(Segment()->IsSelected()) << "carried out of the sheet, the segment stays where it was";
    });
    ExpectScreen("notefolio_link_dropped");
    DragTheSegmentsEnd();
    std::string shown;
    int figures = 0;
    Then([&] {
        EXPECT_GT(SegmentLength(), before + 1.0);
        EXPECT_NEAR(std::stod(LinkEditor()->GetText(false).Text()), SegmentLength(), 5e-3);
        shown = LinkEditor()->GetText(false).Text();
        figures = SheetFigures();
    });
    ExpectScreen("notefolio_link_followed");
    // Undo and Redo of the move: the row goes back and forth with it.
    TapMenu({"Edit", "Undo/Redo"});
    Then([&before] {
        EXPECT_NEAR(SegmentLength(), before, 1e-9);
        EXPECT_NEAR(std::stod(LinkEditor()->GetText(false).Text()), before, 5e-3);
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([&shown] { EXPECT_EQ(LinkEditor()->GetText(false).Text(), shown); });

    QueueCommand(NfoCmd::kSaveAs);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("B");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    QueueCommand(NfoCmd::kNew);
    ConfirmBox();
    Then([] { EXPECT_EQ(LinkEditor(), nullptr); });
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("B");
    Click(HostCmd::kExe);
    Then([&] {
        ASSERT_NE(LinkEditor(), nullptr);
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_EQ(SheetFigures(), figures);
        EXPECT_EQ(LinkEditor()->GetText(false).Text(), shown);
    });
    ExpectScreen("notefolio_link_reopened_with_strip");
    ASSERT_TRUE(Run());
}

// Two Geometry Link rows, the segment's length dragged into each from the
// strip below; File > Save, New, then Open: both rows come back, and both
// follow the segment when its end moves on the reopened strip.
TEST_F(NotefolioGeometryEndToEnd, TwoLinkRowsFromOneStripComeBackWithTheSavedNotebookAndFollowTheSegment) {
    DragASegmentIntoALinkRow();
    QueueCommand(NfoCmd::kGeometryLink);
    Then([] {
        const std::vector<NfoMathExprEditor*> links = LinkEditors();
        ASSERT_EQ(links.size(), 2u);
        EXPECT_STREQ(links[1]->GetText(false).Text(), "") << "the new row is empty";
    });
    // The segment is still selected on the sheet below.
    Then([] { EXPECT_TRUE(Segment()->IsSelected()); });
    PenPress(70, 190);
    PenMoveTo(72, 180);
    Then([this] {
        const GuiRect& f = LinkEditors().at(1)->Frame();
        const int x = (f.left + f.right) / 2, y = (f.top + f.bottom) / 2;
        PenMoveTo(x, y);
        PenMoveTo(x + 1, y);
        PenLift(x + 1, y);
    });
    std::vector<std::string> shown;
    std::vector<int> heights;
    int figures = 0;
    Then([&] {
        for (NfoMathExprEditor* link : LinkEditors()) {
            shown.push_back(link->GetText(false).Text());
            EXPECT_NEAR(std::stod(shown.back()), SegmentLength(), 5e-3) << shown.back();
        }
        ASSERT_EQ(shown.size(), 2u);
        figures = SheetFigures();
        // While editing, as when read back: each row as tall as its text.
        heights = ExpectLinkRowsFitTheirText();
    });
    ExpectScreen("notefolio_two_links_dropped");

    QueueCommand(NfoCmd::kSave);
    Then([] { ASSERT_NE(Dialog(), nullptr) << "a new notebook is saved under a name"; });
    Type("TWO");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] { EXPECT_EQ(Dialog(), nullptr); });
    QueueCommand(NfoCmd::kNew);
    ConfirmBox();
    Then([] {
        EXPECT_TRUE(LinkEditors().empty());
        EXPECT_EQ(GeometryStrip(), nullptr);
    });
    QueueCommand(NfoCmd::kOpen);
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("TWO");
    Click(HostCmd::kExe);
    Then([&] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(FindMessageBox(), nullptr) << "opened without an error";
        std::vector<std::string> back;
        for (NfoMathExprEditor* link : LinkEditors()) back.push_back(link->GetText(false).Text());
        EXPECT_EQ(back, shown);
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_EQ(SheetFigures(), figures);
        // Each link row as tall as what its editor shows, so that the strip
        // below leaves the text whole, and as tall as before saving.
        EXPECT_EQ(ExpectLinkRowsFitTheirText(), heights);
    });
    ExpectScreen("notefolio_two_links_reopened");
    // The strip opened again: the segment's end dragged there moves both rows.
    Then([this] {
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_FALSE(GeometryStrip()->IsOpen());
        const GuiRect r = GeometryStrip()->OpenButtonRect();
        Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    Then([] {
        ASSERT_NE(Sheet(), nullptr);
        ASSERT_NE(Segment(), nullptr);
    });
    DragTheSegmentsEnd();
    Then([&] {
        const std::vector<NfoMathExprEditor*> links = LinkEditors();
        ASSERT_EQ(links.size(), 2u);
        for (NfoMathExprEditor* link : links) {
            const std::string text = link->GetText(false).Text();
            ASSERT_FALSE(text.empty());
            EXPECT_NEAR(std::stod(text), SegmentLength(), 5e-3) << text;
            EXPECT_NE(text, shown[0]) << "the row followed the segment";
        }
    });
    ExpectScreen("notefolio_two_links_followed");
    ASSERT_TRUE(Run());
}

// The open Geometry strip's empty title tapped, so that the focus is in it,
// in a notebook with a link row and rows enough to scroll: after File > Save,
// and after a scroll down and back up, the title still shows the strip's
// name, until a title is typed.
TEST_F(NotefolioGeometryEndToEnd, AnOpenStripsEmptyTitleKeepsItsNameThroughSaveAndScroll) {
    DragASegmentIntoALinkRow();
    Then([this] {
        GuiObject* last = Window()->LastRow();
        Tap(last->Frame().left + 20, (last->Frame().top + last->Frame().bottom) / 2);
    });
    for (int i = 0; i < 6; ++i) {
        Type("r");
        Key(Qt::Key_Return);
    }
    GuiRect bar;
    Then([&bar] {
        for (GuiObject* c = Window()->FirstChild(); c != nullptr; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kVScrollBar) bar = c->Frame();
        ASSERT_GT(bar.bottom, bar.top) << "the notebook does not scroll";
    });
    // A tap on the bar's up or down arrow.
    const auto scroll = [&](bool up, int times) {
        for (int i = 0; i < times; ++i)
            Then([this, &bar, up] {
                Tap((bar.left + bar.right) / 2, up ? bar.top + 3 : bar.bottom - 3);
            });
    };
    scroll(true, 4);
    TapOn([]() -> GuiObject* { return GeometryStrip()->TitleField(); });
    const auto titleFocusedAndEmpty = [] {
        ASSERT_NE(GeometryStrip(), nullptr);
        EXPECT_TRUE(GeometryStrip()->IsOpen());
        const MthEditor* title = GeometryStrip()->TitleEditor();
        EXPECT_TRUE(title->HasStatus(GuiStatus::kInFocusChain));
        EXPECT_STREQ(title->GetText(false).Text(), "");
    };
    Then(titleFocusedAndEmpty);
    TapMenu({"File", "Save"});
    Then([] { ASSERT_NE(Dialog(), nullptr); });
    Type("S");
    TapButtonOf([] { return Dialog() ? Dialog()->Find(GuiButtonId::kYes, true) : nullptr; });
    Then([] { EXPECT_EQ(Dialog(), nullptr); });
    Then(titleFocusedAndEmpty);
    ExpectScreen("notefolio_strip_title_saved");
    scroll(false, 2);
    scroll(true, 6);
    Then(titleFocusedAndEmpty);
    ExpectScreen("notefolio_strip_title_scrolled");
    // A typed title takes the name's place, and erased gives it back.
    Type("x");
    ExpectScreen("notefolio_strip_title_typed");
    Key(Qt::Key_Backspace);
    Then(titleFocusedAndEmpty);
    ExpectScreen("notefolio_strip_title_scrolled");
    ASSERT_TRUE(Run());
}

// A link row and the text row above it selected with the pen, copied with
// Ctrl+C and pasted with Ctrl+V on the notebook's last row: both rows are
// there twice, and both link rows follow the segment when its end moves.
TEST_F(NotefolioGeometryEndToEnd, ALinkRowCopiedWithATextRowStillFollowsItsFigure) {
    SelectATextRowAndTheLinkRow();
    Key(Qt::Key_C, Qt::ControlModifier);
    Then([] {
        auto* clip = dynamic_cast<NfoClipData*>(OsCurrentApplication()->GetClipboard());
        ASSERT_NE(clip, nullptr) << "Ctrl+C copied nothing";
        EXPECT_EQ(clip->RowCount(), 2);
    });
    // A tap on the notebook's last row ends the selection there; paste.
    Then([this] {
        GuiObject* last = Window()->LastRow();
        ASSERT_TRUE(NfoIsTextRow(last));
        Tap(last->Frame().left + 20, (last->Frame().top + last->Frame().bottom) / 2);
    });
    Then([] { EXPECT_FALSE(Window()->Selection().Active()); });
    Key(Qt::Key_V, Qt::ControlModifier);
    int links = 0;
    Then([&links] {
        int texts = 0;
        Window()->WalkRows([&](GuiObject* row) {
            if (NfoIsLinkRow(row)) ++links;
            const MthEditor* editor = NfoRowEditor(row);
            if (NfoIsTextRow(row) && editor != nullptr && std::string(editor->GetText(false).Text()) == "side") ++texts;
            return false;
        });
        EXPECT_EQ(links, 2);
        EXPECT_EQ(texts, 2);
    });
    ExpectScreen("notefolio_link_row_pasted");
    Screenshot("notefolio-link-row-pasted");
    DragTheSegmentsEnd();
    Then([] {
        std::vector<std::string> shown;
        Window()->WalkRows([&](GuiObject* row) {
            if (NfoMathExprEditor* editor = NfoLinkEditor(row)) shown.push_back(editor->GetText(false).Text());
            return false;
        });
        ASSERT_EQ(shown.size(), 2u);
        for (const std::string& text : shown) EXPECT_NEAR(std::stod(text), SegmentLength(), 5e-3) << text;
    });
    ASSERT_TRUE(Run());
}

// The same two rows leave the notebook and come back: cut with Ctrl+X and
// pasted on the last row, or deleted and given back by Undo. The link row is
// there once, and it still follows the segment when the segment's end moves.
enum class LinkRowLeaves { kCutAndPasted, kDeletedAndUndone };

struct LinkRowCase {
    const char* name;
    LinkRowLeaves how;
    const char* golden;  // the LCD once the rows are back
};

constexpr LinkRowCase kLinkRowCases[] = {
    {"CutAndPasted", LinkRowLeaves::kCutAndPasted, "notefolio_link_row_cut_pasted"},
    {"DeletedAndUndone", LinkRowLeaves::kDeletedAndUndone, "notefolio_link_row_deleted_undone"},
};

class NotefolioLinkRowComesBack : public NotefolioGeometryEndToEnd,
                                  public ::testing::WithParamInterface<LinkRowCase> {
protected:
    void CutAndPaste() {
        Key(Qt::Key_X, Qt::ControlModifier);
        Then([] {
            auto* clip = dynamic_cast<NfoClipData*>(OsCurrentApplication()->GetClipboard());
            ASSERT_NE(clip, nullptr) << "Ctrl+X copied nothing";
            EXPECT_EQ(clip->RowCount(), 2);
            EXPECT_EQ(LinkEditor(), nullptr) << "the link row is still in the notebook";
        });
        Then([this] {
            GuiObject* last = Window()->LastRow();
            ASSERT_TRUE(NfoIsTextRow(last));
            Tap(last->Frame().left + 20, (last->Frame().top + last->Frame().bottom) / 2);
        });
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    void DeleteAndUndo() {
        Key(Qt::Key_Backspace);
        Then([] { EXPECT_EQ(LinkEditor(), nullptr) << "the link row is still in the notebook"; });
        TapMenu({"Edit", "Undo/Redo"});
    }
};

TEST_P(NotefolioLinkRowComesBack, StillFollowsItsFigure) {
    const LinkRowCase c = GetParam();
    SelectATextRowAndTheLinkRow();
    if (c.how == LinkRowLeaves::kCutAndPasted)
        CutAndPaste();
    else
        DeleteAndUndo();
    Then([] {
        int links = 0;
        Window()->WalkRows([&](GuiObject* row) {
            links += NfoIsLinkRow(row) ? 1 : 0;
            return false;
        });
        EXPECT_EQ(links, 1);
    });
    ExpectScreen(c.golden);
    DragTheSegmentsEnd();
    Then([] {
        ASSERT_NE(LinkEditor(), nullptr);
        const std::string text = LinkEditor()->GetText(false).Text();
        ASSERT_FALSE(text.empty()) << "the link row that came back lost its link";
        EXPECT_NEAR(std::stod(text), SegmentLength(), 5e-3) << text;
    });
    Screenshot(std::string("notefolio-link-row-") + c.name);
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(Ways, NotefolioLinkRowComesBack, ::testing::ValuesIn(kLinkRowCases),
                         [](const ::testing::TestParamInfo<LinkRowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl
