// The Spreadsheet window's dialog commands from the menu signal to the
// sheet: each dialog is answered as a user would, then the cells, the
// selection and the grid are checked.
#include <functional>
#include <string>

#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_format_dialogs.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_range_dialogs.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_list_box.h"
#include "os/os_screen_halves.h"
#include "sheet_dialog_fixture.h"

namespace tl {
namespace {

class SheetWindowDialogTest : public SheetDialogFixture {
protected:
    SheetWindow* Open() {
        auto* w = new SheetWindow(OsFullAppRect(), nullptr, app, true);
        app->AddWindow(w, true);
        return w;
    }
    // The next dialog of the type gets the answer, then OK.
    template <typename Dialog>
    void Answer(std::function<void(Dialog&)> fill) {
        script.Then([this, fill] {
            for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
                if (auto* d = dynamic_cast<Dialog*>(c)) {
                    fill(*d);
                    GuiMessage ok;
                    ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                    ok.target = d->Rows();
                    ok.data = GuiButtonId::kOk;
                    GuiGetMessageQueue()->Push(ok);
                    return;
                }
            ADD_FAILURE() << "no dialog";
        });
    }
    void Command(SheetWindow* w, std::uint16_t command) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.target = w;
        w->Message(m);
    }
    static std::string Cell(SheetWindow* w, int row, int column) {
        const SheetCell* cell = w->Doc().CellAt(row, column);
        return cell ? cell->EditText() : "";
    }
};

TEST_F(SheetWindowDialogTest, GotoMovesToTheCellAndSelectsIt) {
    SheetWindow* w = Open();
    Answer<SheetGotoDialog>([](SheetGotoDialog& d) { d.Field()->SetText("B12"); });
    Command(w, SheetCmd::kGotoCell);
    EXPECT_EQ(w->Grid()->CurrentCell().row, 12);
    EXPECT_EQ(w->Grid()->CurrentCell().column, 2);
    EXPECT_EQ(w->Grid()->SelectedRange().ToText(), "B12");
    app->RemoveWindow(w);
}

TEST_F(SheetWindowDialogTest, FillRangeShiftsTheFormulaForEachCell) {
    SheetWindow* w = Open();
    Answer<SheetFillRangeDialog>([](SheetFillRangeDialog& d) {
        d.Formula()->SetText("=A1+1");
        d.RangeField()->SetText("B1:B3");
    });
    Command(w, SheetCmd::kFillRange);
    EXPECT_EQ(Cell(w, 1, 2), "=A1+1");
    EXPECT_EQ(Cell(w, 3, 2), "=A3+1");
    app->RemoveWindow(w);
}

TEST_F(SheetWindowDialogTest, FillSequenceFromRow10EndsOnTheLastRow) {
    SheetWindow* w = Open();
    w->Grid()->SelectCell(SheetCellRef::Make(10, 1));
    Answer<SheetFillSequenceDialog>([](SheetFillSequenceDialog& d) {
        static_cast<GuiRowField*>(d.Control(SheetSeqRow::kExpr))->SetText("x^2");
        static_cast<GuiRowField*>(d.Control(SheetSeqRow::kLow))->SetText("1");
        static_cast<GuiRowField*>(d.Control(SheetSeqRow::kHigh))->SetText("2000");
    });
    Command(w, SheetCmd::kFillSequence);
    EXPECT_EQ(Cell(w, 10, 1), "1");
    EXPECT_EQ(Cell(w, 11, 1), "4");
    EXPECT_EQ(Cell(w, 999, 1), "980100") << "990 squared";
    EXPECT_EQ(Cell(w, 9, 1), "");
    app->RemoveWindow(w);
}

TEST_F(SheetWindowDialogTest, OptionsRightMakesEXEMoveRightAndIsKept) {
    SheetWindow* w = Open();
    Answer<SheetOptionsDialog>([](SheetOptionsDialog& d) { d.MovementList()->SelectByIndex(2); });
    Command(w, SheetCmd::kOptions);
    EXPECT_EQ(w->Grid()->CursorMovement(), 2);
    w->Grid()->SelectCell(SheetCellRef::Make(1, 1));
    w->Grid()->MoveAfterEnter();
    EXPECT_EQ(w->Grid()->CurrentCell().column, 2);
    EXPECT_EQ(w->Grid()->CurrentCell().row, 1);
    app->RemoveWindow(w);
    SheetWindow* again = Open();
    EXPECT_EQ(again->Grid()->CursorMovement(), 2) << "the options are stored";
    app->RemoveWindow(again);
}

TEST_F(SheetWindowDialogTest, SortAndSearchUseWhatTheirDialogsGive) {
    SheetWindow* w = Open();
    const char* texts[] = {"3", "1", "2"};
    for (int r = 0; r < 3; ++r) w->Doc().SetCellText(texts[r], r + 1, 1, 2);
    SheetRecalcAll(&w->Doc());
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 3, 1));
    Answer<SheetSortDialog>([](SheetSortDialog&) {});
    Command(w, SheetCmd::kSort);
    EXPECT_EQ(Cell(w, 1, 1), "1");
    EXPECT_EQ(Cell(w, 3, 1), "3");
    Answer<SheetSearchDialog>([](SheetSearchDialog& d) { d.TextField()->SetText("2"); });
    Command(w, SheetCmd::kSearch);
    EXPECT_EQ(w->Grid()->CurrentCell().row, 2);
    EXPECT_TRUE(Texts().empty());
    app->RemoveWindow(w);
}

}  // namespace
}  // namespace tl
