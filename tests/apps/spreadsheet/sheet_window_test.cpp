// The Spreadsheet window in a running application: where it keeps its sheet
// (the "SSSave" hand-over, the legacy folder, a damaged variable left as it
// was), the grid's header picking, moves and drawing, and the commands that
// refuse or report.
#include <algorithm>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/gui_ellipsis_prompt.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_options.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_raster.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/os_app_fixture.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_window_registry.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

std::string Str(const char* text) { return text ? text : ""; }

bool VarExists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

// The stored bytes of a variable (empty when there is none).
std::vector<std::uint8_t> VarBytes(const char* folder, const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

// A stored sheet with the texts at A1, A2, ...
void StoreSheet(const char* folder, const char* name, std::vector<std::string> column) {
    SheetDocument doc;
    for (std::size_t i = 0; i < column.size(); ++i) doc.SetCellText(column[i], int(i) + 1, 1, 2);
    ASSERT_EQ(SheetSaveVar(doc, name, folder), 0);
}

std::string CellText(SheetWindow& w, int row, int column) {
    const SheetCell* cell = w.Doc().CellAt(row, column);
    return cell ? cell->EditText() : std::string();
}

class SheetWindowTest : public OsAppFixture {
protected:
    SheetWindowTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        CasTextBufferOpen();
    }
    ~SheetWindowTest() override { CasTextBufferClose(); }

    SheetWindow* Open(bool ownsSheet = true) {
        auto* w = new SheetWindow(OsFullAppRect(), nullptr, app, ownsSheet);
        app->AddWindow(w, true);
        return w;
    }
    void Close(SheetWindow* w) {
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        close.target = w;
        w->Message(close);
        app->RemoveWindow(w);
    }

    GuiMessageWindow* OpenBox() {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) return static_cast<GuiMessageWindow*>(c);
        return nullptr;
    }
    struct Seen {
        std::string title, text;
        int boxes = 0;
    };
    // What the next box shows; its OK is then tapped.
    void RecordAndAnswer(Seen& seen) {
        script.Then([this, &seen] {
            GuiMessageWindow* box = OpenBox();
            ASSERT_NE(box, nullptr);
            ++seen.boxes;
            if (box->TitleBar()) seen.title = Str(box->TitleBar()->Title().Text());
            if (box->MessageBox()) seen.text = Str(box->MessageBox()->Text());
            if (seen.text.empty()) seen.text = Str(box->ShortText());
            GuiObject* ok = box->Find(GuiButtonId::kOk, true);
            ASSERT_NE(ok, nullptr);
            const GuiRect& f = ok->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
    // Opens the window, which shows one "ERROR!" box; its OK is tapped.
    SheetWindow* OpenThroughErrorBox() {
        Seen seen;
        SheetWindow* w = nullptr;
        script.Then([&] { w = Open(); });
        RecordAndAnswer(seen);
        script.Run(*pm);
        EXPECT_EQ(seen.boxes, 1);
        EXPECT_EQ(seen.title, "ERROR!");
        return w;
    }
    void Key(SheetGridView* grid, uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(code);
        m.target = grid;
        grid->Message(m);
    }
};

// ---- storage ----------------------------------------------------------------

TEST_F(SheetWindowTest, TheOwnSheetIsHandedOverAndWrittenBackOnClose) {
    StoreSheet("system", "SSSave", {"5", "=A1+2"});
    SheetWindow* w = Open();
    EXPECT_EQ(CellText(*w, 1, 1), "5");
    EXPECT_EQ(CellText(*w, 2, 1), "=A1+2");
    // Only the window's document holds the sheet while it is open.
    EXPECT_FALSE(VarExists("system", "SSSave"));
    EXPECT_FALSE(VarExists("system", "SSLoad"));
    EXPECT_TRUE(w->Doc().Modified());
    EXPECT_TRUE(w->Doc().Modified2());
    // Unchanged, it is written back all the same.
    Close(w);
    ASSERT_TRUE(VarExists("system", "SSSave"));
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "SSSave", "system"), 0);
    ASSERT_NE(back.CellAt(2, 1), nullptr);
    EXPECT_EQ(back.CellAt(2, 1)->EditText(), "=A1+2");
}

TEST_F(SheetWindowTest, WithoutASheetTheWindowStartsEmptyAndStillWritesOne) {
    SheetWindow* w = Open();
    EXPECT_FALSE(w->Doc().HasData());
    Close(w);
    EXPECT_TRUE(VarExists("system", "SSSave"));
}

TEST_F(SheetWindowTest, ASheetInTheLegacyFolderIsMovedAndLoaded) {
    ASSERT_EQ(McsCreateFolder("SheetSys", nullptr), 0);
    StoreSheet("SheetSys", "SSSave", {"legacy"});
    SheetWindow* w = Open();
    EXPECT_EQ(CellText(*w, 1, 1), "legacy");
    EXPECT_FALSE(VarExists("SheetSys", "SSSave"));
    EXPECT_NE(McsFindFolder("SheetSys", nullptr, nullptr), 0) << "the legacy folder goes";
    Close(w);
}

TEST_F(SheetWindowTest, AfterASuccessfulCloseTheDestructorWritesNothing) {
    SheetWindow* w = Open();
    w->Doc().SetCellText("1", 1, 1, 2);
    w->Doc().SetModified(true);
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = w;
    w->Message(close);
    EXPECT_TRUE(w->Saved());
    const std::vector<std::uint8_t> written = VarBytes("system", "SSSave");
    ASSERT_FALSE(written.empty());
    // A change after the close never reaches the variable.
    w->Doc().SetCellText("2", 1, 1, 2);
    w->Doc().SetModified(true);
    app->RemoveWindow(w);
    EXPECT_EQ(VarBytes("system", "SSSave"), written);
}

TEST_F(SheetWindowTest, AWindowWithoutNamesReadsAndWritesNothing) {
    StoreSheet("system", "SSSave", {"kept"});
    const std::vector<std::uint8_t> before = VarBytes("system", "SSSave");
    SheetWindow* w = Open(false);
    EXPECT_FALSE(w->Doc().HasData());
    w->Doc().SetCellText("9", 1, 1, 2);
    w->Doc().SetModified(true);
    Close(w);
    EXPECT_EQ(VarBytes("system", "SSSave"), before);
    EXPECT_FALSE(VarExists("system", "SSLoad"));
}

TEST_F(SheetWindowTest, ADamagedSheetIsReportedAndLeftAsItWas) {
    StoreSheet("system", "SSSave", {"1", "2", "3", "4", "5"});
    std::vector<std::uint8_t> bytes = VarBytes("system", "SSSave");
    ASSERT_GT(bytes.size(), 20u);
    bytes.resize(bytes.size() - 8);  // cut off
    ASSERT_EQ(McsDeleteVar("system", "SSSave"), 0);
    ASSERT_EQ(McsStoreVar("system", "SSSave", kSheetVarType, std::uint32_t(bytes.size()), bytes.data()), 0);
    SheetWindow* w = OpenThroughErrorBox();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Doc().HasData());
    Close(w);
    EXPECT_EQ(VarBytes("system", "SSSave"), bytes);
    EXPECT_FALSE(VarExists("system", "SSLoad"));
}

// Fills main memory so that about the given number of bytes stay free.
void LeaveFree(std::uint32_t bytes) {
    const std::uint32_t free = McsGetDataArea(nullptr);
    ASSERT_GT(free, bytes + 2 * kMcsRecordBytes);
    ASSERT_EQ(McsStoreVar("main", "filler", 0x2A, (free - bytes - kMcsRecordBytes) & ~3u, nullptr), 0);
    ASSERT_LE(McsGetDataArea(nullptr), bytes + 4);
}

TEST_F(SheetWindowTest, ALegacySheetThatCannotMoveIsKeptReportedAndShown) {
    ASSERT_EQ(McsCreateFolder("SheetSys", nullptr), 0);
    StoreSheet("SheetSys", "SSSave", {"legacy", "2"});
    const std::vector<std::uint8_t> before = VarBytes("SheetSys", "SSSave");
    LeaveFree(16);
    SheetWindow* w = OpenThroughErrorBox();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(VarBytes("SheetSys", "SSSave"), before);
    EXPECT_EQ(CellText(*w, 1, 1), "legacy");
    Close(w);
    // Closing writes the sheet back where it is, never an empty one beside it.
    EXPECT_FALSE(VarExists("system", "SSSave"));
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "SSSave", "SheetSys"), 0);
    ASSERT_NE(back.CellAt(1, 1), nullptr);
    EXPECT_EQ(back.CellAt(1, 1)->EditText(), "legacy");
    // With room again, the next opening takes it over.
    ASSERT_EQ(McsDeleteVar("main", "filler"), 0);
    SheetWindow* again = Open();
    EXPECT_EQ(CellText(*again, 1, 1), "legacy");
    EXPECT_NE(McsFindFolder("SheetSys", nullptr, nullptr), 0);
    Close(again);
}

// A sheet the window refuses stays as it was also when main memory is too
// full to hand it over: it is read where it is, and closing writes nothing.
TEST_F(SheetWindowTest, ARefusedSheetIsLeftAsItWasWhenMemoryIsFull) {
    StoreSheet("system", "SSSave", {"1", "2", "3", "4", "5"});
    const std::vector<std::uint8_t> good = VarBytes("system", "SSSave");
    std::vector<std::uint8_t> cut = good;
    cut.resize((cut.size() - 8) & ~std::size_t{3});
    std::vector<std::uint8_t> newer = good;
    newer[43] = 4;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t free;  // 0: plenty
    } cases[] = {{"cut off", cut, 16}, {"newer version", newer, 16}, {"newer version", newer, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.free ? ", memory full" : ""));
        McsDeleteVar("system", "SSSave");
        ASSERT_EQ(McsStoreVar("system", "SSSave", kSheetVarType, std::uint32_t(c.bytes.size()), c.bytes.data()), 0);
        if (c.free) LeaveFree(c.free);
        SheetWindow* w = OpenThroughErrorBox();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Doc().Modified2());
        Close(w);
        EXPECT_EQ(VarBytes("system", "SSSave"), c.bytes);
        EXPECT_FALSE(VarExists("system", "SSLoad"));
        McsDeleteVar("main", "filler");
    }
}

// ---- the grid -----------------------------------------------------------------

TEST_F(SheetWindowTest, HeaderPointsNearABorderPickTheColumnToResize) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    const GuiRect b = g->CellRect(SheetCellRef::Make(1, 2));  // column B
    const int y = g->Frame().top + 3;
    struct Case {
        int x;
        int column;
    } cases[] = {
        {b.left + 3, 1},   // just right of B's left border: A's right border
        {b.right - 3, 2},  // just left of B's right border
        {b.left + 10, -1}, // inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(g->ColumnBorderAt(GuiPoint{int16_t(c.x), int16_t(y)}), c.column) << c.x;
    // Below the header row nothing is a border.
    EXPECT_EQ(g->ColumnBorderAt(GuiPoint{int16_t(b.left + 3), int16_t(g->CellArea().top + 2)}), -1);
    Close(w);
}

TEST_F(SheetWindowTest, MovesStayInsideTheSheetAndEXEFollowsTheOption) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    g->SelectCell(SheetCellRef::Make(999, 3));
    Key(g, 607);  // down
    EXPECT_EQ(g->CurrentCell().row, 999);
    Key(g, 606);
    EXPECT_EQ(g->CurrentCell().row, 998);
    g->SetCursorMovement(0);
    Key(g, 13);
    EXPECT_EQ(g->CurrentCell().row, 998);
    EXPECT_EQ(g->CurrentCell().column, 3);
    g->SetCursorMovement(2);
    Key(g, 13);
    EXPECT_EQ(g->CurrentCell().column, 4);
    Close(w);
}

TEST_F(SheetWindowTest, ScrollBarsTakeTenPixelsRightAndBottom) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    ASSERT_TRUE(g->HasScrollBars());
    const GuiRect with = g->CellArea();
    g->SetScrollBars(false);
    const GuiRect without = g->CellArea();
    EXPECT_EQ(without.right - with.right, 10);
    EXPECT_EQ(without.bottom - with.bottom, 10);
    EXPECT_EQ(without.right, g->Frame().right);
    Close(w);
}

// Ink in the columns [x0, x1] of the rows of a cell.
int InkIn(const GuiRaster& r, const GuiRect& cell, int x0, int x1) {
    int n = 0;
    for (int y = cell.top + 2; y <= cell.bottom - 2; ++y)
        for (int x = x0; x <= x1; ++x) n += GuiRasterGetPixel(r, x, y) ? 1 : 0;
    return n;
}

TEST_F(SheetWindowTest, TextRunsOverEmptyNeighboursAndStopsAtAFilledOne) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    SheetDocument& d = w->Doc();
    d.SetCellText("WWWWWWWWWWWWWWWWWWWWWWWW", 2, 1, 2);  // A2, B2 empty, C2 filled
    d.SetCellText("7", 2, 3, 2);
    d.SetCellText("123456789012345678", 3, 1, 2);  // a number in A3, B3 empty
    d.SetNeedsRecalc(true);
    g->RecalculateQuietly();
    g->SelectCell(SheetCellRef::Make(5, 2));
    g->Redraw();
    const GuiRaster& r = screen->Target();
    const GuiRect b2 = g->CellRect(SheetCellRef::Make(2, 2));
    const GuiRect c2 = g->CellRect(SheetCellRef::Make(2, 3));
    EXPECT_GT(InkIn(r, b2, b2.left + 1, b2.right - 1), 0) << "the text runs over B2";
    // C2's number sits at its right: its left half stays paper.
    EXPECT_EQ(InkIn(r, c2, c2.left + 1, c2.left + 15), 0) << "the text stops at C2";
    const GuiRect b3 = g->CellRect(SheetCellRef::Make(3, 2));
    EXPECT_EQ(InkIn(r, b3, b3.left + 1, b3.right - 1), 0) << "a number never overflows";
    Close(w);
}

TEST_F(SheetWindowTest, AMarkDrawnTwiceLeavesTheScreenAsItWas) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    g->Redraw();
    const test::PixelList before = test::SetPixels(screen->Target());
    g->ToggleMarks();
    EXPECT_NE(test::SetPixels(screen->Target()), before);
    g->ToggleMarks();
    EXPECT_EQ(test::SetPixels(screen->Target()), before);
    Close(w);
}

TEST_F(SheetWindowTest, TheEllipsisEndsOnlyATextThatDoesNotFit) {
    const GuiFont* font = GuiGetFont(27);
    ASSERT_NE(font, nullptr);
    const char* text = "ABCDEFGH";
    const int width = GuiFontTextWidth(font, text);
    const char ellipsis[] = {char(0xEE), char(0x8F), 0};
    const int glyph = GuiFontTextWidth(font, ellipsis);
    GuiObject* canvas = AddWindow(root.get(), GuiRect(0, 0, 159, 239));
    const auto draw = [&](int boxWidth) {
        GuiEllipsisPrompt p(GuiRect(10, 10, int16_t(10 + boxWidth - 1), 25), text, 0,
                            GuiPromptStyle::kTextLeft | GuiPromptStyle::kOwnText);
        p.SetFont(font);
        BeginWholeScreen();
        screen->DrawRectangle(canvas, GuiRect(0, 0, 159, 239), GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
        p.Paint(*screen, canvas);
        screen->EndDraw();
        return test::SetPixels(screen->Target());
    };
    const auto plain = [&](const char* what, int x) {
        BeginWholeScreen();
        screen->DrawRectangle(canvas, GuiRect(0, 0, 159, 239), GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
        screen->DrawText(canvas, x, 10 + (16 - GuiFontTextHeight(font, text)) / 2, what, GuiPen{1, 0, 0}, font);
        screen->EndDraw();
        return test::SetPixels(screen->Target());
    };
    // Exactly wide enough: the whole text.
    EXPECT_EQ(draw(width + 1), plain(text, 11));
    // Too narrow: the glyph's right edge on the box's right edge.
    const test::PixelList cut = draw(width - 4);
    bool glyphAtEdge = false;
    const test::PixelList glyphAlone = plain(ellipsis, 10 + width - 4 - glyph);
    for (const auto& px : glyphAlone) glyphAtEdge = glyphAtEdge || std::count(cut.begin(), cut.end(), px) > 0;
    EXPECT_TRUE(glyphAtEdge);
    for (const auto& px : cut) EXPECT_LT(px.first, 10 + width - 4) << "clipped to the box";
}

// ---- editing ------------------------------------------------------------------

TEST_F(SheetWindowTest, AnEntryTypedInTheGridIsCommittedAndCanBeUndone) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    Key(g, '4');
    EXPECT_TRUE(w->IsEditing());
    GuiMessage enter;
    enter.type = SheetWindow::kEditEnterSignal;
    enter.target = w;
    w->Message(enter);
    EXPECT_FALSE(w->IsEditing());
    EXPECT_EQ(CellText(*w, 1, 1), "4");
    EXPECT_EQ(g->CurrentCell().row, 2);
    script.Then([] {});  // the change posted is handled
    script.Run(*pm);
    // The entry's snapshot is the application's undo; run again, it redoes.
    ASSERT_NE(app->InputHandlerObject(), nullptr);
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(CellText(*w, 1, 1), "");
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(CellText(*w, 1, 1), "4");
    script.Then([] {});
    script.Run(*pm);
    // A formula that does not read keeps the edit open and the cell empty.
    Key(g, '=');
    ASSERT_TRUE(w->IsEditing());
    GuiMessage paren;
    paren.type = GuiMsg::kKey;
    paren.SetKeyCode(')');
    paren.target = w->EditLine();
    w->EditLine()->Message(paren);
    Seen seen;
    bool committed = true;
    script.Then([&] { committed = w->CommitEdit(true); });
    RecordAndAnswer(seen);
    script.Run(*pm);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(w->IsEditing());
    EXPECT_EQ(seen.boxes, 1);
    EXPECT_EQ(CellText(*w, 2, 1), "");
    w->CancelEdit();
    EXPECT_FALSE(w->IsEditing());
    Close(w);
}

// ---- commands -----------------------------------------------------------------

TEST_F(SheetWindowTest, TheToolBarStartsOnColumnChartsAndFollowsTheCell) {
    SheetWindow* w = Open();
    ASSERT_NE(w->ChartPicker(), nullptr);
    EXPECT_EQ(w->ChartPicker()->CurrentId(), 5);
    ASSERT_NE(w->DecimalToggle(), nullptr);
    EXPECT_EQ(w->DecimalToggle()->Id(), 2615) << "the default cell shows decimal results";
    // The decimal toggle's next value clears the bit of the selected cells.
    w->Doc().SetCellText("1", 1, 1, 2);
    GuiMessage m;
    m.type = GuiSignalType(2614, 8);
    m.target = w;
    w->Message(m);
    EXPECT_FALSE(w->Doc().CellAt(1, 1)->Decimal());
    EXPECT_EQ(w->DecimalToggle()->Id(), 2614);
    Close(w);
}

TEST_F(SheetWindowTest, InsertingRowsIntoWholeColumnsIsRefused) {
    SheetWindow* w = Open();
    w->Doc().SetCellText("1", 1, 1, 2);
    w->Grid()->SelectRange(SheetRange::Make(0, 1, 0, 1));  // column A
    Seen seen;
    script.Then([&] {
        GuiMessage m;
        m.type = GuiSignalType(SheetCmd::kInsertRows, 8);
        m.target = w;
        w->Message(m);
    });
    RecordAndAnswer(seen);
    script.Run(*pm);
    EXPECT_EQ(seen.text, "Cannot add row or column");
    EXPECT_EQ(CellText(*w, 1, 1), "1");
    Close(w);
}

TEST_F(SheetWindowTest, SearchLooksThroughTheDataAndReportsAMiss) {
    SheetWindow* w = Open();
    w->Doc().SetCellText("apple", 5, 3, 2);
    w->Grid()->SelectCell(SheetCellRef::Make(1, 1));
    bool found = false;
    script.Then([&] { found = w->SearchFor("apple", false); });
    script.Run(*pm);
    EXPECT_TRUE(found) << "one cell selected: the whole data area";
    EXPECT_EQ(w->Grid()->CurrentCell().row, 5);
    EXPECT_EQ(w->Grid()->CurrentCell().column, 3);
    Seen seen;
    script.Then([&] { found = w->SearchFor("pear", false); });
    RecordAndAnswer(seen);
    script.Run(*pm);
    EXPECT_FALSE(found);
    EXPECT_EQ(seen.text, "Search String not found in range.");
    Close(w);
}

TEST_F(SheetWindowTest, NewOnAnEmptySheetReplacesTheDocumentWithoutAsking) {
    SheetWindow* w = Open();
    SheetDocument* before = &w->Doc();
    script.Then([&] { w->NewSheet(); });
    script.Run(*pm);
    EXPECT_NE(&w->Doc(), before);
    EXPECT_EQ(OpenBox(), nullptr);
    Close(w);
}

// The chart window opens beside the sheet; Undo runs the application's
// record, as the sheet's does.
TEST_F(SheetWindowTest, UndoingAnOrientationChangeKeepsTheRunningRecord) {
    SheetWindow* w = Open();
    w->Doc().SetCellText("1", 1, 1, 2);
    w->Doc().SetCellText("2", 2, 1, 2);
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 2, 1));
    w->MakeChart(5);
    ASSERT_NE(w->Doc().Chart(), nullptr);
    EXPECT_NE(dynamic_cast<ChartWindow*>(app->OtherWindow(w)), nullptr);
    w->SetSeriesOrientation(1);
    EXPECT_EQ(w->Doc().SeriesOrientation(), 1);
    OsClientHook* record = app->InputHandlerObject();
    ASSERT_NE(record, nullptr);
    Send(OsMsg::kActivateInputHandler);  // Undo
    EXPECT_EQ(w->Doc().SeriesOrientation(), 0);
    EXPECT_EQ(app->InputHandlerObject(), record) << "no new record replaced the one that ran";
    Send(OsMsg::kActivateInputHandler);  // Redo
    EXPECT_EQ(w->Doc().SeriesOrientation(), 1);
    app->SetInputHandler(nullptr);
    Close(w);
}

TEST_F(SheetWindowTest, ARecalculationSetsTheSheetWindowsChangeBit) {
    OsTestChanged(SheetWindow::kWindowType);
    SheetDocument doc;
    doc.SetCellText("=1+1", 1, 1, 2);
    SheetRecalcAll(&doc);
    EXPECT_EQ(OsTestChanged(SheetWindow::kWindowType), 1);
    EXPECT_EQ(OsTestChanged(SheetWindow::kWindowType), 0);
}

// After a setup dialog's loop: a default setup writes the grid's options back
// (the reset deleted them) and recalculates; Basic Format only recalculates;
// other settings leave the sheet alone.
TEST_F(SheetWindowTest, AfterASetupTheSheetTakesItsOptionsBackAndRecalculates) {
    const struct {
        uint16_t command;
        bool optionsWritten, recalculated;
    } cases[] = {{1907, true, true}, {1911, false, true}, {1904, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SheetWindow* w = Open();
        w->Grid()->SetCursorMovement(2);
        McsDeleteVar(kSheetOptionsFolder, kSheetOptionsName);
        w->Doc().SetNeedsRecalc(false);
        GuiMessage after;
        after.type = OsMsg::kAfterLoop;
        after.data = c.command;
        after.target = w;
        w->Message(after);
        EXPECT_EQ(VarExists(kSheetOptionsFolder, kSheetOptionsName), c.optionsWritten);
        if (c.optionsWritten) {
            SheetOptions stored;
            stored.Load();
            EXPECT_EQ(stored.cursorMovement, 2u);
        }
        EXPECT_EQ(w->Doc().NeedsRecalc(), c.recalculated);
        Close(w);
    }
}

// ---- automatic scrolling ----------------------------------------------------

bool HasTimer(const GuiObject* owner, uint16_t id) {
    for (const GuiTimer* t = GuiGetMessageQueue()->Timers(); t; t = t->next)
        if (t->owner == owner && t->id == id) return true;
    return false;
}

TEST_F(SheetWindowTest, ARangeDraggedToTheBottomEdgeScrollsWithTheTimer) {
    SheetWindow* w = nullptr;
    SheetGridView* g = nullptr;
    script.Then([&] {
        w = Open();
        g = w->Grid();
    });
    script.Run(*pm);
    ASSERT_NE(g, nullptr);
    const GuiRect b2 = g->CellRect(SheetCellRef::Make(2, 2));
    const GuiRect& area = g->CellArea();
    const int x = (b2.left + b2.right) / 2;
    const int edgeY = area.bottom - 2;  // within five pixels of the bottom edge
    const int bottom = g->BottomRow();
    int topAfterOne = 0, topAfterTwo = 0, endRow = 0;
    bool timerWhileDragging = false;
    script.PenDown(x, (b2.top + b2.bottom) / 2).PenMove(x, edgeY);
    script.Then([&] {
        timerWhileDragging = HasTimer(g, SheetGridView::kScrollTimerId);
        EXPECT_EQ(g->ScrollStepRows(), 1);
        EXPECT_EQ(g->ScrollStepColumns(), 0);
        EXPECT_EQ(g->TopRow(), 1);
    });
    script.Ticks(9).Then([&] { topAfterOne = g->TopRow(); });
    script.Ticks(9).Then([&] {
        topAfterTwo = g->TopRow();
        endRow = g->SelectedRange().row2;
    });
    // Back inside: the step stops, the view stays.
    script.PenMove(x, (b2.top + b2.bottom) / 2).Ticks(9);
    script.Then([&] { EXPECT_EQ(g->TopRow(), topAfterTwo); });
    script.PenUp(x, (b2.top + b2.bottom) / 2);
    script.Run(*pm);
    EXPECT_TRUE(timerWhileDragging);
    EXPECT_EQ(topAfterOne, 2);
    EXPECT_EQ(topAfterTwo, 3);
    // The range follows the pen over the rows scrolled in.
    EXPECT_EQ(endRow, bottom + 2);
    EXPECT_FALSE(HasTimer(g, SheetGridView::kScrollTimerId)) << "pen up ends the scrolling";
    EXPECT_FALSE(g->AutoScrolling());
    Close(w);
}

TEST_F(SheetWindowTest, TheScrollStepFollowsTheEdgesOfTheCellArea) {
    SheetWindow* w = Open();
    SheetGridView* g = w->Grid();
    const GuiRect a = g->CellArea();
    const GuiRect b3 = g->CellRect(SheetCellRef::Make(3, 2));
    g->BeginRangeAt(GuiPoint{int16_t(b3.left + 5), int16_t(b3.top + 5)});
    EXPECT_TRUE(HasTimer(g, SheetGridView::kScrollTimerId));
    struct Case {
        int x, y, rows, columns;
    } cases[] = {
        {a.left + 30, a.top + 30, 0, 0},
        {a.right - 2, a.top + 30, 0, 1},
        {a.right + 4, a.bottom + 4, 1, 1},
        {a.left + 2, a.top + 2, -1, -1},
        {a.left + 30, a.top + 5, 0, 0},
    };
    for (const Case& c : cases) {
        g->ExtendToPoint(GuiPoint{int16_t(c.x), int16_t(c.y)});
        EXPECT_EQ(g->ScrollStepRows(), c.rows) << c.x << "," << c.y;
        EXPECT_EQ(g->ScrollStepColumns(), c.columns) << c.x << "," << c.y;
    }
    g->EndRangeAtPoint(GuiPoint{int16_t(b3.left + 5), int16_t(b3.top + 5)});
    EXPECT_FALSE(HasTimer(g, SheetGridView::kScrollTimerId));
    // A tap on the corner selects the sheet and starts no timer.
    g->BeginRangeAt(GuiPoint{int16_t(a.left - 3), int16_t(a.top - 3)});
    EXPECT_FALSE(HasTimer(g, SheetGridView::kScrollTimerId));
    Close(w);
}

// ---- the other half -----------------------------------------------------------

TEST_F(SheetWindowTest, ClosingAHiddenPartnerKeepsTheWholeAreaForTheSheet) {
    bool partnerGone = false;
    TestView* main = NewView();
    app->SetMainWindow(main);
    SheetWindow* w = new SheetWindow(OsFullAppRect(), nullptr, app, true);
    app->AddWindow(w, true);
    TestView* partner = NewView(nullptr, &partnerGone);
    app->AddLowerWindow(partner, true);
    ASSERT_EQ(app->LayoutMode(), OsLayout::kSplit);
    app->ActivateWindow(w);
    ASSERT_EQ(app->Unsplit(), 1);  // the partner stays in the lower slot, hidden
    ASSERT_EQ(app->OtherWindow(w), partner);

    w->CloseOther();
    EXPECT_TRUE(partnerGone);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
    EXPECT_EQ(app->ActiveWindow(), w);
    EXPECT_EQ(w->Frame(), OsFullAppRect());
    Close(w);
}

TEST_F(SheetWindowTest, ClosingAShownPartnerLeavesTheSheetAlone) {
    bool partnerGone = false;
    SheetWindow* w = Open();
    TestView* partner = NewView(nullptr, &partnerGone);
    app->AddLowerWindow(partner, true);
    ASSERT_EQ(app->LayoutMode(), OsLayout::kSplit);
    w->CloseOther();
    EXPECT_TRUE(partnerGone);
    EXPECT_EQ(app->OtherWindow(w), nullptr);
    EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
    Close(w);
}

// ---- a notebook strip's sheet ---------------------------------------------------

TEST_F(SheetWindowTest, AStripsWindowKeepsItsSheetInTheStripsVariable) {
    ASSERT_EQ(McsCreateFolder("nbk", nullptr), 0);
    StoreSheet("system", "SSSave", {"own"});
    const std::vector<std::uint8_t> own = VarBytes("system", "SSSave");
    OsWindowArgs args;
    args.request = SheetWindow::kWindowType;
    args.arg0 = 1;
    args.folder = "nbk";
    args.name = "strip1";
    auto* w = static_cast<SheetWindow*>(OsWindows().windows.at(SheetWindow::kWindowType)(
        OsFullAppRect(), app, args));
    app->AddWindow(w, true);
    EXPECT_EQ(CellText(*w, 1, 1), "") << "the application's own sheet stays where it is";
    Key(w->Grid(), '8');
    GuiMessage enter;
    enter.type = SheetWindow::kEditEnterSignal;
    enter.target = w;
    w->Message(enter);
    Close(w);
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "strip1", "nbk"), 0);
    ASSERT_NE(back.CellAt(1, 1), nullptr);
    EXPECT_EQ(back.CellAt(1, 1)->EditText(), "8");
    EXPECT_EQ(VarBytes("system", "SSSave"), own);

    // Opened again on the same variable, the sheet is read and left in place.
    w = static_cast<SheetWindow*>(OsWindows().windows.at(SheetWindow::kWindowType)(
        OsFullAppRect(), app, args));
    app->AddWindow(w, true);
    EXPECT_EQ(CellText(*w, 1, 1), "8");
    EXPECT_TRUE(VarExists("nbk", "strip1"));
    Close(w);
}

TEST_F(SheetWindowTest, AStripsCarriedSheetIsShownAndSavedInTheStripsVariable) {
    ASSERT_EQ(McsCreateFolder("nbk", nullptr), 0);
    ObjRef carried(static_cast<StoredCollection*>(new SheetDocument(1, 1)));
    auto* doc = static_cast<SheetDocument*>(static_cast<StoredCollection*>(carried.Get()));
    doc->SetCellText("=2+3", 2, 2, 2);
    doc->SetModified(false);
    OsWindowArgs args;
    args.folder = "nbk";
    args.name = "strip2";
    args.embedded = doc;
    auto* w = static_cast<SheetWindow*>(OsWindows().windows.at(SheetWindow::kWindowType)(
        OsFullAppRect(), app, args));
    app->AddWindow(w, true);
    EXPECT_EQ(&w->Doc(), doc);
    EXPECT_FALSE(VarExists("nbk", "strip2"));
    carried.Release();  // the strip lets it go
    // Unchanged, it is written all the same: nothing else holds it now.
    Close(w);
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "strip2", "nbk"), 0);
    ASSERT_NE(back.CellAt(2, 2), nullptr);
    EXPECT_EQ(back.CellAt(2, 2)->EditText(), "=2+3");
}

}  // namespace
}  // namespace tl
