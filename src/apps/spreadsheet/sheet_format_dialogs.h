// The Spreadsheet's Number Format, Column Width and Options dialogs. The
// Number Format dialog is also what other applications open for their own
// number format.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet_range_dialogs.h"

namespace tl {

class GuiItemList;
class SheetGridView;

class SheetNumberFormatDialog : public GuiSettingsDialog {
public:
    static constexpr int kEntries = 23;
    SheetNumberFormatDialog(int mode, int digits);
    std::uint16_t Message(GuiMessage& message) override;
    GuiItemList* List() const { return list_; }
    // The chosen entry as a mode and a digit count.
    void Chosen(int& mode, int& digits) const;

private:
    GuiItemList* list_;
};

class SheetColumnWidthDialog : public SheetRangeDialog {
public:
    SheetColumnWidthDialog(const SheetRange& range, int width);
    GuiValueField* WidthField() const { return width_; }
    SheetRangeField* RangeField() const { return range_; }

private:
    GuiValueField* width_;
    SheetRangeField* range_;
};

class SheetOptionsDialog : public SheetRangeDialog {
public:
    SheetOptionsDialog(bool scrollBars, int cursorMovement);
    GuiListBox* ScrollBarList() const { return bars_; }
    GuiListBox* MovementList() const { return movement_; }
    bool ScrollBars() const;
    int CursorMovement() const;

private:
    GuiListBox* bars_;
    GuiListBox* movement_;
};

// 1 for OK with the results written back, else 0.
int SheetRunNumberFormatDialog(int& mode, int& digits);
int SheetRunColumnWidthDialog(SheetRange& range, int& width);
int SheetRunOptionsDialog(bool& scrollBars, int& cursorMovement);

// The grid's Number Format command: the dialog opens on the format that
// applies at the current cell, and OK formats the selection. 1 on OK.
int SheetNumberFormatCommand(SheetGridView& grid);

}  // namespace tl
