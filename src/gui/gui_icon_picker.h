// GuiIconPicker: a small window with a grid of pictures under a title strip.
// Tapping a picture sends the owner a signal carrying the picture's value;
// the bitmap editor's floating tool palette and Notefolio use it.
#pragma once

#include <cstdint>

#include "gui/gui_icon_button.h"
#include "gui/gui_window.h"

namespace tl {

class GuiTitleBar;

namespace GuiPickerStyle {
constexpr uint16_t kKeepHighlight = 0x100;  // the picked entry stays highlighted
constexpr uint16_t kCloseTitle = 0x800;     // the title strip has a close button
}  // namespace GuiPickerStyle

namespace GuiMsg {
// Posted to the owner when the user closed the picker.
constexpr uint16_t kPickerClosed = 54;
}  // namespace GuiMsg

class GuiIconPicker : public GuiWindow {
public:
    static constexpr int kMaxEntries = 256;

    // rect: the cell size and the window's top-left corner; it receives the
    // window's final frame. The table ends with an entry without a picture
    // whose value is the sender id (0: each entry's own value). count is the
    // number of columns with perRow set, else of rows.
    GuiIconPicker(GuiRect& rect, GuiObject* owner, const GuiIconChoice* table, int count,
                  int reserved, bool perRow, uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // Entry index under the screen point, or -1 (an index past the last
    // entry is possible).
    int HitTest(uint32_t point) const;
    GuiRect CellRect(int index) const;
    uint32_t CellOrigin(int index) const;
    void Select(int index, bool redraw);
    void SelectByValue(uint16_t value);
    // Queues the signal 128 + 16 id + n for the owner with the selected value.
    void SendSignal(unsigned n) override;

    int LastIndex() const { return last_; }
    int Selected() const { return selected_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int TitleHeight() const { return titleHeight_; }
    const GuiBitmap* Picture(int index) const;
    // Index to (row, column) counted from 1, and back.
    void IndexToCell(int index, int& row, int& column) const;
    int CellToIndex(int row, int column) const;
    bool Tracking() const { return tracking_; }
    GuiObject* Owner() const { return owner_; }

private:
    int CellWidth() const { return cell_.right - cell_.left; }
    int CellHeight() const { return cell_.bottom - cell_.top; }
    void DrawCell(GuiScreen& s, int index, bool highlighted);
    void DrawCellNow(int index, bool highlighted);
    GuiRect KeptInParent(GuiRect r) const;
    void StopTracking();

    const GuiIconChoice* table_;
    GuiObject* owner_;
    GuiTitleBar* title_ = nullptr;
    GuiRect cell_;
    int titleHeight_ = 0;
    int selected_ = 0;
    int last_ = 0;
    int rows_ = 1;
    int columns_ = 1;
    bool perRow_ = true;
    bool tracking_ = false;
};

}  // namespace tl
