// The cell grid of the Spreadsheet window: the header row of column letters,
// the header column of row numbers, the visible cells of one sheet, the
// scroll bars and the selection. Coordinates are screen coordinates; cell
// rectangles share their left and top edges with the grid lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/spreadsheet/gui_ellipsis_prompt.h"
#include "apps/spreadsheet/sheet_ref.h"
#include "base/gui_point.h"
#include "base/stored_collection.h"
#include "gui/gui_tool_view.h"

namespace tl {

class GuiScrollBar;
class OsClipData;
class SheetCell;
class SheetClipData;
class SheetEditTool;
class SheetGridTool;
class SheetDocument;
class SheetWindow;

namespace SheetPenMode {
constexpr int kBase = 0;
constexpr int kSelection = 1;
constexpr int kDragCopy = 3;
constexpr int kDrop = 4;
constexpr int kColumnWidth = 5;
constexpr int kEditing = 6;
}  // namespace SheetPenMode

namespace SheetGridMsg {
constexpr std::uint16_t kCurrentCellChanged = 3850;
constexpr std::uint16_t kSelectionChanged = 3851;
}  // namespace SheetGridMsg

class SheetGridView : public GuiToolView {
public:
    static constexpr int kScrollBarSize = 10;
    static constexpr std::uint16_t kVerticalBarId = 1000;
    static constexpr std::uint16_t kHorizontalBarId = 1001;
    static constexpr std::uint16_t kPainterStyle = 65 | 16384;
    static constexpr std::uint16_t kClearSignal = 16600;
    // The automatic scroll while the pen drags a range past the cell area.
    static constexpr std::uint16_t kScrollTimerId = 1001;
    static constexpr int kScrollTimerTicks = 9;

    SheetGridView(const GuiRect& rect, SheetDocument* document, SheetWindow* window);
    ~SheetGridView() override;

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void Resize(const GuiRect& frame) override;

    SheetDocument& Document() const;
    SheetWindow* Window() const { return window_; }
    GuiEllipsisPrompt& Painter() { return painter_; }

    // ---- layout and coordinates ----
    void Layout();
    const GuiRect& CellArea() const { return area_; }
    int ColumnWidth(int column) const;
    int RowHeight(int row) const;
    SheetCellRef CellAtPoint(GuiPoint point) const;
    // Left of the left column or above the top row gives 0.
    SheetCellRef CellAtPointOrHeader(GuiPoint point) const;
    GuiRect CellRect(SheetCellRef cell) const;
    GuiRect RangeRect(const SheetRange& range) const;
    // The column whose right border a point of the header row lies near, or -1.
    int ColumnBorderAt(GuiPoint point) const;

    // ---- scrolling ----
    int TopRow() const { return top_; }
    int LeftColumn() const { return left_; }
    int BottomRow() const { return bottom_; }
    int RightColumn() const { return right_; }
    void ScrollTo(int top, int left);
    void ScrollBy(int rows, int columns) { ScrollTo(top_ + rows, left_ + columns); }
    bool MakeVisible(SheetCellRef cell);
    void SetScrollBars(bool on);
    bool HasScrollBars() const { return vbar_ != nullptr; }
    void UpdateScrollBars();
    GuiScrollBar* VerticalBar() const { return vbar_; }
    GuiScrollBar* HorizontalBar() const { return hbar_; }

    // ---- selection ----
    void SetCurrentCell(SheetCellRef cell, bool scroll);
    void SelectCell(SheetCellRef cell);
    void SelectRange(const SheetRange& range);
    void SelectRangeAndShow(const SheetRange& range);
    void SelectAll();
    void ExtendRange(SheetCellRef cell);
    void BeginRangeAt(GuiPoint point);
    void ExtendToPoint(GuiPoint point);
    void EndRangeAtPoint(GuiPoint point);
    // The marquee: the range pointed at while a formula is edited.
    void BeginMarqueeAt(GuiPoint point);
    void ExtendMarqueeToPoint(GuiPoint point);
    void EndMarqueeAtPoint(GuiPoint point);
    void HideMarquee();
    bool MarqueeShown() const { return marqueeShown_; }
    SheetRange MarqueeRange() const;
    // The target cell of a drag or a drop: while shown it is the input cell.
    // With copy, it starts on the current cell, and the current cell takes
    // it when it goes.
    void ShowTarget(bool on, bool copy);
    void SetTargetCell(SheetCellRef cell, bool scroll);
    void MoveInputCellToPoint(GuiPoint point);
    bool TargetShown() const { return targetShown_; }
    SheetCellRef TargetCell() const { return target_; }
    // The range from the start over the counts (at least 1 each), selected
    // and scrolled into view.
    void SelectBlock(SheetCellRef start, int rows, int columns);
    // The cell that receives input: a range of whole rows or columns gives
    // its start clamped into the sheet.
    SheetCellRef CurrentCell() const;
    SheetRange SelectedRange() const;
    // Each -1, 0 or +1: the rows and columns one timer tick scrolls by.
    int ScrollStepRows() const { return stepRows_; }
    int ScrollStepColumns() const { return stepColumns_; }
    bool AutoScrolling() const { return autoScroll_; }
    bool RangeShown() const { return rangeShown_; }
    bool CurrentMarkShown() const { return showCurrent_; }
    // Marks drawn over the screen by exclusive-or: once shows, twice removes.
    void ToggleMarks();

    // ---- keys and moves ----
    // A move by the step, committing an edit first; false when the commit failed.
    bool MoveBy(int rows, int columns);
    void MoveAfterEnter();
    int CursorMovement() const { return cursorMovement_; }
    void SetCursorMovement(int value) { cursorMovement_ = value; }

    // ---- attribute commands on the selection ----
    void SetFontBit(bool on);
    void SetBit30(bool on);
    void SetBit31(bool on);
    void SetAlignment(int alignment);
    void SetNumberFormat(int mode, int digits);
    void SetColumnWidth(int column, int width);
    void ClearContents();

    // ---- options ----
    void ReadOptions();
    void WriteOptions();
    void ReloadOptions();

    // ---- document ----
    void Reset();
    void AttachDocument(SheetDocument* document);
    void Refresh();
    // Message 15's work: a recalculation that does not count as a change.
    void RecalculateQuietly();
    void PostRedraw();
    void Redraw();

    // ---- pen modes ----
    // The pending mode's number when there is one, else the current one's.
    int PenMode() const;
    bool IsEditing() const { return PenMode() == SheetPenMode::kEditing; }
    bool IsDropping() const { return PenMode() == SheetPenMode::kDrop; }
    bool IsBusyMode() const {
        const int mode = PenMode();
        return mode == 1 || mode == 2 || mode == 3 || mode == 5;
    }
    // False when the pen-down is to be dropped (a commit failed).
    bool ChoosePenMode(GuiPoint point);
    void EnterSelectionMode();
    void EnterDropMode();
    // The current mode (null while none is set).
    SheetGridTool* CurrentMode() const;
    SheetEditTool* EditTool() const;
    GuiPoint ScreenPoint(const GuiEvent& event) const;
    void SetPenDown(bool down) { penDown_ = down; }
    bool PenIsDown() const { return penDown_; }
    void StartAutoScroll();
    void StopAutoScroll();
    void SetScrollStepFrom(GuiPoint point);

    // ---- editing (the grid's mode 6) ----
    // The editing mode on the window's edit line; with clear the line
    // starts empty.
    void BeginPointing(bool clear);
    // Commits the edit line into the cell; false (still editing) when the
    // cell does not take the text.
    bool CommitEdit();
    void EndEditing();
    // A plain text pasted while a cell is edited goes into the edit line.
    void PasteIntoEdit(const std::string& text);

    // ---- clipboard ----
    std::unique_ptr<SheetClipData> MakeClipData() const;
    // True when the clip was taken (or refused with a message).
    bool PasteData(OsClipData* clip, bool allowText);
    // The data of the object that holds the pen (GuiMsg::kDraggedClip); null when it
    // has none, or when it is the window's edit line and skipEditLine is set.
    std::unique_ptr<OsClipData> AskOwnerForClip(bool skipEditLine);
    // The pen holder's data pasted at the current cell (a drop ends here).
    void PasteFromClipboard();
    // The window's Paste: false when neither the clip nor its text was taken.
    bool PasteCommand(OsClipData* clip);
    void PasteTable(const std::string& text);
    // A drag-copy released: "same" (or the whole sheet selected) copies nothing.
    void DropAtTarget(bool same, OsClipData* clip);

    // The error box for ranges of more than 500 cells.
    static void ShowRangeTooLarge();

private:
    void DrawHeaders(GuiScreen& screen);
    void DrawCells(GuiScreen& screen);
    void DrawMarks(GuiScreen& screen);
    void DrawCell(GuiScreen& screen, const SheetCell& cell, const GuiRect& box);
    void SetMode(SheetGridTool* tool, bool pending);
    void Track(GuiPoint point, bool marquee);
public:
    void NotifyCurrentCell();
private:
    void NotifySelection();
    void ComputeBottomRight();
    // Runs a format command over the selection when the undo snapshot is taken.
    template <typename Command, typename... Args>
    void RunFormat(Args... args);

    ObjRef document_;
    SheetWindow* window_;
    GuiEllipsisPrompt painter_;
    SheetRange range_;
    SheetCellRef current_ = SheetCellRef::Make(1, 1);
    int top_ = 1;
    int left_ = 1;
    int bottom_ = 1;
    int right_ = 1;
    bool showCurrent_ = true;
    bool rangeShown_ = false;
    int cursorMovement_ = 1;
    SheetRange marquee_;
    bool marqueeShown_ = false;
    SheetCellRef target_;
    bool targetShown_ = false;
    bool penDown_ = false;
    bool autoScroll_ = false;
    int stepRows_ = 0;
    int stepColumns_ = 0;
    GuiPoint lastPen_{0, 0};
    GuiRect area_;
    GuiScrollBar* vbar_ = nullptr;
    GuiScrollBar* hbar_ = nullptr;
};

}  // namespace tl
