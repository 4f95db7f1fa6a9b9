// The Number Format, Column Width and Options dialogs: the entry a format
// opens on, what a chosen entry gives, the width limits, and the options
// applied to the grid.
#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_format_dialogs.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_window.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_prompt.h"
#include "os/os_app_view.h"
#include "os/os_screen_halves.h"
#include "sheet_dialog_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class SheetFormatDialogTest : public SheetDialogFixture {};

std::string CurrentText(const GuiItemGroup* list) {
    const GuiObject* item = list->CurrentItem();
    return item && item->TypeCode() == GuiType::kPrompt ? static_cast<const GuiPrompt*>(item)->Text() : "";
}

TEST_F(SheetFormatDialogTest, NumberFormatOpensOnTheFormatAndGivesTheChosenOne) {
    struct Case {
        int mode, digits;
        const char* opens;
    };
    const Case opens[] = {{1, 3, "Fix 3"}, {3, 1, "System"}, {0, 2, "Normal 2"}, {2, 9, "Sci 9"}};
    for (const Case& c : opens) {
        auto* dialog = Show(new SheetNumberFormatDialog(c.mode, c.digits));
        EXPECT_EQ(CurrentText(dialog->List()), c.opens);
        delete dialog;
    }
    struct Pick {
        int index, mode, digits;
    };
    const Pick picks[] = {{13, 2, 0}, {0, 3, 1}, {1, 0, 1}, {12, 1, 9}};
    auto* dialog = Show(new SheetNumberFormatDialog(1, 3));
    for (const Pick& p : picks) {
        dialog->List()->SelectByIndex(std::uint16_t(p.index));
        int mode = -1, digits = -1;
        dialog->Chosen(mode, digits);
        EXPECT_EQ(mode, p.mode) << p.index;
        EXPECT_EQ(digits, p.digits) << p.index;
    }
    delete dialog;
}

TEST_F(SheetFormatDialogTest, NumberFormatTakesTheRectangleOfAResizeRequest) {
    auto* dialog = Show(new SheetNumberFormatDialog(3, 1));
    GuiMessage resize;
    resize.type = OsMsg::kKeyboardState;
    resize.SetPayloadRect(GuiRect(0, 0, 159, 119));
    resize.target = dialog;
    dialog->Message(resize);
    EXPECT_EQ(dialog->Frame().bottom, 119);
    EXPECT_EQ(dialog->Frame().right, 159);
    delete dialog;
}

TEST_F(SheetFormatDialogTest, NumberFormatDialogMatchesItsGolden) {
    auto* dialog = Show(new SheetNumberFormatDialog(1, 3));
    EXPECT_TRUE(test::MatchesGolden(Raster(), "number_format_dialog", "spreadsheet"));
    delete dialog;
}

TEST_F(SheetFormatDialogTest, ColumnWidthTakesTenToEighty) {
    auto* dialog = Show(new SheetColumnWidthDialog(SheetRange::Make(1, 2, 1, 3), 40));
    dialog->WidthField()->SetText("81");
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText().rfind("Value must be between", 0), 0u) << LastText();
    dialog->WidthField()->SetText("12.5");
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), GuiRowCheck::kShown);
    EXPECT_EQ(LastText(), "Value must be an integer");
    dialog->WidthField()->SetText("10");
    ClearBoxes();
    EXPECT_EQ(dialog->Accept(), 0);
    EXPECT_EQ(dialog->WidthField()->GetValue(), 10);
    EXPECT_EQ(dialog->RangeField()->Range().ToText(), "B1:C1");
    delete dialog;
}

TEST_F(SheetFormatDialogTest, OptionsOpenOnTheCurrentValues) {
    auto* dialog = Show(new SheetOptionsDialog(true, 1));
    EXPECT_TRUE(dialog->ScrollBars());
    EXPECT_EQ(dialog->CursorMovement(), 1);
    dialog->ScrollBarList()->SelectByIndex(1);
    dialog->MovementList()->SelectByIndex(2);
    EXPECT_FALSE(dialog->ScrollBars());
    EXPECT_EQ(dialog->CursorMovement(), 2);
    delete dialog;
    dialog = Show(new SheetOptionsDialog(false, 0));
    EXPECT_FALSE(dialog->ScrollBars());
    EXPECT_EQ(dialog->CursorMovement(), 0);
    delete dialog;
}

TEST_F(SheetFormatDialogTest, TheGridsCommandStartsFromTheCellsFormatAndFormatsTheSelection) {
    auto* w = new SheetWindow(OsFullAppRect(), nullptr, app, true);
    app->AddWindow(w, true);
    w->Doc().SetCellText("2", 1, 1, 2);
    w->Grid()->SelectRange(SheetRange::Make(1, 1, 2, 1));
    w->Grid()->SetNumberFormat(1, 3);
    EXPECT_EQ(w->Doc().FormatAt(2, 1)->Mode(), 1);
    int result = -1;
    std::string opened;
    script.Then([&] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<SheetNumberFormatDialog*>(c)) {
                opened = CurrentText(d->List());
                d->List()->SelectByIndex(13);
                GuiMessage ok;
                ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                ok.target = d->Rows();
                ok.data = GuiButtonId::kOk;
                GuiGetMessageQueue()->Push(ok);
            }
    });
    result = SheetNumberFormatCommand(*w->Grid());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(opened, "Fix 3");
    EXPECT_EQ(w->Doc().FormatAt(1, 1)->Mode(), 2);
    EXPECT_EQ(w->Doc().FormatAt(1, 1)->Digits(), 0);
    app->RemoveWindow(w);
}

}  // namespace
}  // namespace tl
