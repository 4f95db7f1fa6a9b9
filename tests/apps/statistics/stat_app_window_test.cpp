// The Stat List editor opened as the program opens it, driven by keys.
#include "apps/statistics/stat_app_window.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_list_grid.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_dispatcher.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_prompt.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "numbers/os_real_bytes.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "stat_app_fixture.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class StatAppWindowTest : public StatAppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StatEnsureListSys());
        for (int i = 1; i <= 6; ++i) {
            char name[3] = {};
            OsCodeName(TxtLookupToken(("list" + std::to_string(i)).c_str()), name);
            MakeList("system", name, {});
        }
    }
    StatAppWindow* Launch() {
        EXPECT_EQ(OsLaunchStatistics(pm), 1);
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* w = dynamic_cast<StatAppWindow*>(c)) return w;
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<StatAppWindow*>(app->MainWindow()) : nullptr;
    }
    static std::vector<std::string> Cells(int c) {
        std::vector<std::string> out;
        for (int r = 1; r <= StatColumnLength(c); ++r) {
            StatCellValue v;
            const char* t = StatReadColumnCell(c, r, v) ? v.LinearText() : nullptr;
            out.push_back(t ? t : "?");
        }
        return out;
    }
};

TEST_F(StatAppWindowTest, TypingFiveOnRowThreeOfAnEmptyListPadsItAndMovesDown) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Grid()->Column(), 1);
    EXPECT_EQ(w->Grid()->Row(), 1);
    for (std::uint16_t k : {609, 609, 607, 607}) script.Key(k);
    script.Then([w] {
        EXPECT_EQ(w->Grid()->Column(), 3);
        EXPECT_EQ(w->Grid()->Row(), 3);
        EXPECT_EQ(std::string(w->EntryLabel()->Text()), "[   3]=");
    });
    script.Key('5');
    script.Then([w] {
        EXPECT_TRUE(w->Editing());
        bool right = false;
        EXPECT_EQ(w->Grid()->CellText(3, 3, &right), ">");
    });
    script.Key(13);
    script.Then([this, w] {
        EXPECT_FALSE(w->Editing());
        EXPECT_EQ(Cells(3), (std::vector<std::string>{"Undefined", "Undefined", "5"}));
        EXPECT_EQ(w->Grid()->Row(), 4);
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "stat_list_editor_typed"));
    });
    script.Run(*pm);
}

TEST_F(StatAppWindowTest, AListInBracesIsRefusedAndTheTextStays) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    for (unsigned char c : std::string("{1,2}")) script.Key(c);
    script.Key(13);
    AnswerBox();
    script.Then([w] {
        EXPECT_TRUE(w->Editing());
        EXPECT_EQ(std::string(w->EntryLine()->Text()), "{1,2}");
        EXPECT_EQ(w->Grid()->Row(), 1);
    });
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Invalid Data Type"), std::string::npos) << boxes[0];
}

TEST_F(StatAppWindowTest, TheCursorStopsAtColumn99AndRow9999) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] {
        w->Grid()->MoveCursor(99, 9999);
        EXPECT_TRUE(w->Grid()->CursorKey(609));
        EXPECT_EQ(w->Grid()->Column(), 99);
        w->Grid()->MoveCursor(1, 9999);
        EXPECT_TRUE(w->Grid()->CursorKey(607));
        EXPECT_EQ(w->Grid()->Row(), 9999);
        // The cursor row is on screen.
        EXPECT_GE(9999, w->Grid()->TopRow());
        EXPECT_LT(9999, w->Grid()->TopRow() + w->Grid()->VisibleRows());
    });
    script.Run(*pm);
}

TEST_F(StatAppWindowTest, ScrollRangesGrowWithTheCursorAndTheBars) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([w] {
        StatListGrid* g = w->Grid();
        // Six open columns allow seven; 40 or fewer rows of empty lists 101.
        EXPECT_EQ(g->HorizontalScroll().maximum, 7);
        EXPECT_EQ(g->VerticalScroll().maximum, 101);
        EXPECT_EQ(g->VerticalScroll().visible, g->VisibleRows());
        g->MoveCursor(6, 1);
        EXPECT_EQ(g->HorizontalScroll().maximum, 8);
        g->MoveCursor(7, 1);
        EXPECT_EQ(g->HorizontalScroll().maximum, 9);
        g->MoveCursor(99, 1);
        EXPECT_EQ(g->HorizontalScroll().maximum, 100);
        g->MoveCursor(1, 1);

        // The bar moves the view, not the cursor; its end (the last top row
        // the bar reaches) adds a row, and back at the top the range is what
        // the data need again.
        const int end = 101 - g->VisibleRows();
        g->ScrollTo(true, end - 1);
        EXPECT_EQ(g->VerticalScroll().maximum, 101);
        g->ScrollTo(true, end);
        EXPECT_EQ(g->TopRow(), end);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->VerticalScroll().maximum, 102);
        EXPECT_EQ(g->VerticalBar()->Range().maximum, 102);
        g->ScrollTo(true, end + 1);
        EXPECT_EQ(g->VerticalScroll().maximum, 103);
        g->ScrollTo(true, 1);
        EXPECT_EQ(g->TopRow(), 1);
        EXPECT_EQ(g->VerticalScroll().maximum, 101);
        g->ScrollTo(false, 3);
        EXPECT_EQ(g->FirstColumn(), 3);
        EXPECT_EQ(g->Column(), 1);
    });
    script.Run(*pm);
}

// The bars along the right and bottom edges show the ranges; their arrows
// scroll the grid without moving the cursor.
TEST_F(StatAppWindowTest, TheScrollBarsMoveTheView) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    StatListGrid* g = w->Grid();
    const GuiRect c = g->Client();
    EXPECT_EQ(g->VerticalBar()->Id(), 2002);
    EXPECT_EQ(g->HorizontalBar()->Id(), 2001);
    EXPECT_EQ(g->VerticalBar()->Frame().left, c.right - 9);
    EXPECT_EQ(g->HorizontalBar()->Frame().top, c.bottom - 9);
    EXPECT_TRUE(GuiScrollInfoEqual(g->VerticalBar()->Range(), g->VerticalScroll()));
    EXPECT_TRUE(GuiScrollInfoEqual(g->HorizontalBar()->Range(), g->HorizontalScroll()));
    script.Then([g] { PushPress(g->VerticalBar()->SecondArrow()); }).Ticks(2);
    script.Then([g] { PushPress(g->HorizontalBar()->SecondArrow()); }).Ticks(2);
    script.Then([g] {
        EXPECT_EQ(g->TopRow(), 2);
        EXPECT_EQ(g->FirstColumn(), 2);
        EXPECT_EQ(g->Column(), 1);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->VerticalScroll().position, 2);
        // Moving the cursor back into view moves the bars with it.
        g->MoveCursor(1, 1);
        EXPECT_EQ(g->FirstColumn(), 1);
        EXPECT_EQ(g->HorizontalBar()->Range().position, 1);
        EXPECT_EQ(g->VerticalBar()->Range().position, 1);
    });
    script.Run(*pm);
}

// The cells are widgets with the grid's ids, reused as it scrolls: a tap on
// one arrives as its signal and the cursor cell then holds the focus; a tap
// while an entry is being mended leaves the cursor where it is.
TEST_F(StatAppWindowTest, CellsAreWidgetsThatTakeTapsAndTheFocus) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    StatListGrid* g = w->Grid();
    auto cell = [g](int id) { return static_cast<GuiPrompt*>(g->Find(std::uint16_t(id), false)); };
    const int columns = g->VisibleColumns();
    ASSERT_GE(columns, 2);
    // Ids by visible column i and row k; columns beyond the view have no room.
    EXPECT_EQ(cell(261), g->FirstDataCell());
    EXPECT_EQ(cell(240 + 1), g->CellWidget(2, kStatFormulaRow));
    EXPECT_EQ(cell(260 + 41), g->CellWidget(2, kStatNameRow));
    EXPECT_EQ(cell(261 + 41 + 2), g->CellWidget(2, 3));
    EXPECT_TRUE(cell(260 + 41 * columns)->Frame().IsEmpty());
    EXPECT_FALSE(cell(260 + 41 * (columns - 1))->Frame().IsEmpty());
    EXPECT_EQ(std::string(cell(260 + 41)->Text()), "list2");
    script.Then([g] {
        EXPECT_EQ(GuiGetDispatcher()->KeyOwner(), g->CursorCell());
        PushPress(g->Find(261 + 41 + 2, false));
    }).Ticks(2);
    script.Then([g, w] {
        EXPECT_EQ(g->Column(), 2);
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(GuiGetDispatcher()->KeyOwner(), g->CellWidget(2, 3));
        EXPECT_EQ(std::string(w->EntryLabel()->Text()), "[   3]=");
        // Scrolled down one row, the same widget shows row 4.
        g->ScrollTo(true, 2);
        EXPECT_EQ(g->CellWidget(2, 4), g->Find(261 + 41 + 2, false));
        EXPECT_EQ(GuiGetDispatcher()->KeyOwner(), g->CellWidget(2, 3));
        g->ScrollTo(true, 1);
    });
    for (unsigned char c : std::string("{1}")) script.Key(c);
    script.Key(13);
    AnswerBox();
    script.Then([g] { PushPress(g->Find(261, false)); }).Ticks(2);
    script.Then([g, w] {
        EXPECT_TRUE(w->Editing());
        EXPECT_EQ(g->Column(), 2);
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(std::string(w->EntryLine()->Text()), "{1}");
    });
    script.Run(*pm);
}

// The entry label changes from "[   1]=" to the shorter "list=" on the name
// row: what the screen shows is what a full repaint draws, no old text left.
TEST_F(StatAppWindowTest, TheEntryLabelIsDrawnAfreshAsTheCursorMoves) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Key(606);
    script.Then([this, w] {
        EXPECT_EQ(std::string(w->EntryLabel()->Text()), "list=");
        const GuiRect f = w->EntryLabel()->Frame();
        auto pixels = [this, f] {
            std::vector<int> out;
            for (int y = f.top; y <= f.bottom; ++y)
                for (int x = f.left; x <= f.right; ++x) out.push_back(Raster().rows[y][x >> 3] >> (7 - (x & 7)) & 1);
            return out;
        };
        const std::vector<int> shown = pixels();
        GuiRepaint(pm);
        EXPECT_EQ(shown, pixels());
    });
    script.Run(*pm);
}

// A list deleted while the focus was away: when the focus comes back into
// the editor its column is closed and the cursor goes to the name row.
TEST_F(StatAppWindowTest, AColumnWhoseListWentIsClosedWhenTheFocusReturns) {
    MakeList("main", "gone", {"1", "2"});
    ASSERT_TRUE(StatSetColumnList(2, "main", "gone"));
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Then([this, w] {
        w->Grid()->MoveCursor(2, 2);
        w->RefreshEntry();
        GuiSetFocus(pm);
        McsDeleteVar("main", "gone");
        GuiSetFocus(w->Grid());
        char folder[9] = {}, name[9] = {};
        EXPECT_FALSE(StatGetColumnList(2, folder, name));
        EXPECT_TRUE(StatGetColumnList(1, folder, name));
        EXPECT_EQ(w->Grid()->Column(), 2);
        EXPECT_EQ(w->Grid()->Row(), 0);
        EXPECT_EQ(std::string(w->EntryLabel()->Text()), "list=");
    });
    script.Run(*pm);
}

// Key 27 leaves the entry line unchanged as far as a later focus loss is
// concerned (the edit line's own Escape already forgets the change).
TEST_F(StatAppWindowTest, EscapeLeavesTheEntryUnchanged) {
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    script.Key('7');
    script.Then([w] { EXPECT_TRUE(w->EntryLine()->Flags() & GuiEditFlag::kTouched); });
    script.Key(27);
    script.Then([w] { EXPECT_FALSE(w->EntryLine()->Flags() & GuiEditFlag::kTouched); });
    script.Run(*pm);
}

TEST_F(StatAppWindowTest, AReadOnlyColumnShowsTheLockOnItsCalRow) {
    MakeList("system", "residual", {"1"});
    ASSERT_TRUE(StatSetColumnList(7, "system", "residual"));
    StatAppWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    bool right = true;
    EXPECT_EQ(w->Grid()->CellText(7, kStatFormulaRow, &right), "\xEE\x7B");
    EXPECT_EQ(w->Grid()->CellText(7, kStatNameRow, &right), "residual");
    ASSERT_EQ(StatEnterCell(2, kStatFormulaRow, "{4,5}").code, 0);
    w->Grid()->LoadFormulas();
    EXPECT_EQ(w->Grid()->CellText(2, kStatFormulaRow, &right), "\"{4,5}\"");
    EXPECT_FALSE(right);
}

}  // namespace
}  // namespace tl
