#include "apps/spreadsheet/sheet_format_dialogs.h"

#include <string>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "os/os_app_view.h"
#include "os/os_messages.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr int kNumberFormatTitle = 1426, kColumnWidthTitle = 1427, kOptionsTitle = 1430;
constexpr int kWidthPrompt = 1436, kRangePromptId = 1437, kScrollBarsPrompt = 1431, kMovementPrompt = 1432;
constexpr int kOnText = 1447, kOffText = 1448, kDownText = 1449, kRightText = 1450;
constexpr int kMinColumnWidth = 10, kMaxColumnWidth = 80;

// "System", "Normal 1-2", "Fix 0-9", "Sci 0-9", then the end mark.
const std::uint16_t kFormatEntries[] = {1577, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246,
                                        247,  248, 249, 250, 251, 252, 253, 254, 255, 256, 0};

}  // namespace

// ---- Number Format ----------------------------------------------------------

SheetNumberFormatDialog::SheetNumberFormatDialog(int mode, int digits)
    : GuiSettingsDialog(3, 0, OsMessageText(kNumberFormatTitle), 2) {
    const GuiRect c = Rows()->Client();
    list_ = new GuiItemList(GuiRect(std::int16_t(c.left + 5), std::int16_t(c.top + 4), std::int16_t(c.right - 5),
                                    std::int16_t(c.top + 185)),
                            1, 1 | 2);
    list_->SetItemsById(kFormatEntries);
    Rows()->AddRow(nullptr, list_, GuiDialogRows::kFixedControl);
    Rows()->AddOkCancel();
    list_->SelectByIndex(std::uint16_t(GuiEncodeNumberFormat(mode, digits)));
}

std::uint16_t SheetNumberFormatDialog::Message(GuiMessage& message) {
    if (message.type == OsMsg::kKeyboardState) {
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->InvalidateClient();
        Resize(message.PayloadRect());
        GuiPostRedraw(this);
        return 0;
    }
    return GuiSettingsDialog::Message(message);
}

void SheetNumberFormatDialog::Chosen(int& mode, int& digits) const {
    const std::uint16_t index = list_->SelectedIndex();
    GuiKitDecodeNumberFormat(index == GuiItemGroup::kNoIndex ? 0 : index, &mode, &digits);
}

int SheetRunNumberFormatDialog(int& mode, int& digits) {
    return SheetRunDialogWith(new SheetNumberFormatDialog(mode, digits),
                              [&](SheetNumberFormatDialog& d) { d.Chosen(mode, digits); });
}

int SheetNumberFormatCommand(SheetGridView& grid) {
    const SheetCellRef at = grid.CurrentCell();
    int mode = OsGetSetupFlag(0);
    int digits = OsGetSetupFlag(1);
    if (const SheetCellFormat* format = grid.Document().FormatAt(at.AbsRow(), at.AbsColumn())) {
        mode = format->Mode();
        digits = format->Digits();
    }
    if (!SheetRunNumberFormatDialog(mode, digits)) return 0;
    grid.SetNumberFormat(mode, digits);
    return 1;
}

// ---- Column Width -----------------------------------------------------------

SheetColumnWidthDialog::SheetColumnWidthDialog(const SheetRange& range, int width)
    : SheetRangeDialog(kColumnWidthTitle) {
    width_ = GuiValueField::GuiValueFieldEmpty(60, width, 0);
    width_->SetRangeInts(kMinColumnWidth, kMaxColumnWidth);
    range_ = new SheetRangeField(60, range, 0);
    Rows()->AddRowById(kWidthPrompt, width_, 0);
    Rows()->AddRowById(kRangePromptId, range_, 0);
    Rows()->AttachWithButtons();
}

int SheetRunColumnWidthDialog(SheetRange& range, int& width) {
    return SheetRunDialogWith(new SheetColumnWidthDialog(range, width), [&](SheetColumnWidthDialog& d) {
        width = d.WidthField()->GetValue();
        range = d.RangeField()->Range();
    });
}

// ---- Options ----------------------------------------------------------------

SheetOptionsDialog::SheetOptionsDialog(bool scrollBars, int cursorMovement) : SheetRangeDialog(kOptionsTitle) {
    const int width = (Frame().Width() * 2) / 7;
    bars_ = SheetDialogList(width, 1, 0);
    SheetDialogListAdd(bars_, OsMessageText(kOnText), 1);
    SheetDialogListAdd(bars_, OsMessageText(kOffText), 2);
    bars_->SelectByIndex(scrollBars ? 0 : 1);
    movement_ = SheetDialogList(width, 1, 0);
    SheetDialogListAdd(movement_, OsMessageText(kOffText), 1);
    SheetDialogListAdd(movement_, OsMessageText(kDownText), 2);
    SheetDialogListAdd(movement_, OsMessageText(kRightText), 3);
    movement_->SelectByIndex(std::uint16_t(cursorMovement >= 0 && cursorMovement <= 2 ? cursorMovement : 0));
    Rows()->AddRowById(kScrollBarsPrompt, bars_, 0);
    Rows()->AddRowById(kMovementPrompt, movement_, 0);
    Rows()->AttachWithButtonsFocus();
}

bool SheetOptionsDialog::ScrollBars() const {
    return SheetDialogListIndex(bars_) == 0;
}

int SheetOptionsDialog::CursorMovement() const {
    return SheetDialogListIndex(movement_);
}

int SheetRunOptionsDialog(bool& scrollBars, int& cursorMovement) {
    return SheetRunDialogWith(new SheetOptionsDialog(scrollBars, cursorMovement), [&](SheetOptionsDialog& d) {
        scrollBars = d.ScrollBars();
        cursorMovement = d.CursorMovement();
    });
}

}  // namespace tl
