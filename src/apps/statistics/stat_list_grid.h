// StatListGrid: the list editor's grid. Column c shows the list named in
// entry c of "LISTSYS": its name on row 0, its elements on rows 1 to 9999
// and its formula on the "Cal" row (10000). The grid keeps no copy of the
// data beyond the 99 formula texts; every cell is read from main memory when
// it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/gui_window.h"

namespace tl {

class GuiHScrollBar;
class GuiPrompt;
class GuiVScrollBar;

class StatListGrid : public GuiWindow {
public:
    static constexpr int kColumns = 99;
    static constexpr int kMaxVisibleColumns = 19;
    static constexpr int kMaxVisibleRows = 40;
    static constexpr int kRowPitch = 9;
    static constexpr int kFirstCellX = 27;
    static constexpr std::uint16_t kHorizontalBarId = 2001;
    static constexpr std::uint16_t kVerticalBarId = 2002;
    // The bars take the right and the bottom 10 pixels.
    static constexpr int kBarRoom = 10;
    // Cell widget ids of visible column i (0-based): its formula cell
    // 240 + i, its name cell 260 + 41 i, its element cell of visible row k
    // 261 + 41 i + k. Row labels and the "Cal" label have none.
    static constexpr std::uint16_t kFormulaCellId = 240;
    static constexpr std::uint16_t kNameCellId = 260;
    static constexpr int kCellIdStride = 41;

    // Called with the key codes the grid does not handle itself.
    using KeyHandler = bool (*)(GuiObject* owner, std::uint16_t code);

    StatListGrid(const GuiRect& frame, int widthCode, int column, int row);

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void Resize(const GuiRect& frame) override;

    void SetKeyHandler(GuiObject* owner, KeyHandler handler) {
        owner_ = owner;
        keyHandler_ = handler;
    }
    // Cell width, visible columns and rows for the width code (2, 3 or 4).
    void LayOut(int widthCode);
    // Moves the cursor within 1..99 and 0..10000 and makes it visible.
    void MoveCursor(int column, int row);
    void MakeCursorVisible();
    // The cursor on the row of its column with the given top row.
    void JumpTo(int row, int topRow);
    // The view back at column 1 and row 1 with the ranges the data need,
    // laid out for the width code.
    void ResetView(int widthCode);
    // The cursor keys: up 606, down 607, left 608, right 609. True when the
    // key was one of them.
    bool CursorKey(std::uint16_t code);
    // The cursor cell shows ">" while its text is being edited.
    void SetEditing(bool on);
    void LoadFormulas();
    // Texts of the cell widgets from main memory, then drawn: every visible
    // cell, the row labels.
    void RefreshCells();
    void RedrawRowLabels();
    // The widget showing a cell, or null when the cell is not in view.
    GuiPrompt* CellWidget(int column, int row) const;
    GuiPrompt* CursorCell() const { return CellWidget(column_, row_); }
    // The element cell of the first visible column and row.
    GuiPrompt* FirstDataCell() const { return elementCells_[0]; }
    // The cursor cell takes the focus, or the grid when it is out of view.
    void FocusCursorCell();
    // The cell a widget id stands for: false for other ids and cells out of view.
    bool CellOfId(std::uint16_t id, int& column, int& row) const;
    // The text a cell shows and whether it is right-aligned.
    std::string CellText(int column, int row, bool* rightAligned) const;
    // The rows the data need, as the vertical range counts them.
    int VerticalRange() const;
    // The columns the open columns need: max(column count, 6) + 1, at most 100.
    static int HorizontalRange();
    // Scroll-bar positions: the first visible column or the top row, without
    // moving the cursor. At the end of its range a bar's range grows by one;
    // back at 1 it returns to what the data need.
    void ScrollTo(bool vertical, int position);
    // Lists may have grown since the range was set (activation, a formula).
    void ExtendVerticalRange();
    const GuiScrollInfo& HorizontalScroll() const { return hScroll_; }
    const GuiScrollInfo& VerticalScroll() const { return vScroll_; }
    GuiHScrollBar* HorizontalBar() const { return hBar_; }
    GuiVScrollBar* VerticalBar() const { return vBar_; }

    int Column() const { return column_; }
    int Row() const { return row_; }
    int FirstColumn() const { return firstColumn_; }
    int TopRow() const { return topRow_; }
    int VisibleColumns() const { return visibleColumns_; }
    int VisibleRows() const { return visibleRows_; }
    int CellWidth() const { return cellWidth_; }
    int WidthCode() const { return widthCode_; }
    bool Editing() const { return editing_; }

private:
    int Pitch() const { return cellWidth_ + 3; }
    void Redraw();
    void SetScrollRanges();
    void GrowHorizontalRange();
    // The bars placed along the edges and shown the ranges.
    void PlaceBars();
    void SyncBars();
    // The cell widgets placed for the visible columns and rows; those beyond
    // get an empty rectangle.
    void PlaceCells();
    void FillCell(GuiPrompt* cell, int column, int row);
    // Every visible cell's text and the row labels when the top row changed.
    void FillCells();
    // After a move: the cursor cell keeps the focus the grid holds.
    void FollowFocus();

    int column_ = 1;
    int row_ = 1;
    int widthCode_ = 3;
    int cellWidth_ = 37;
    int visibleColumns_ = 1;
    int visibleRows_ = 1;
    int firstColumn_ = 1;
    int topRow_ = 1;
    bool editing_ = false;
    GuiScrollInfo hScroll_{1, 7, 1, 1, 1};
    GuiScrollInfo vScroll_{1, 101, 1, 1, 1};
    std::array<std::string, kColumns> formulas_;
    GuiObject* owner_ = nullptr;
    KeyHandler keyHandler_ = nullptr;
    GuiHScrollBar* hBar_ = nullptr;  // children
    GuiVScrollBar* vBar_ = nullptr;
    // Children, reused as the grid scrolls.
    std::array<GuiPrompt*, kMaxVisibleColumns + 1> nameCells_{};
    std::array<GuiPrompt*, kMaxVisibleColumns + 1> formulaCells_{};
    std::array<GuiPrompt*, (kMaxVisibleColumns + 1) * kMaxVisibleRows> elementCells_{};
    std::array<GuiPrompt*, kMaxVisibleRows> rowLabels_{};
    GuiPrompt* calLabel_ = nullptr;
    int labelledTop_ = -1;
};

// The width code of set-up flag 6: 0 gives 2, 2 gives 4, any other 3.
int StatWidthCodeFromSetup();

}  // namespace tl
