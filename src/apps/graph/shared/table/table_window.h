// TableWindow: the numeric table of the graph applications. A grid of
// 12-byte reals kept in a matrix variable of main memory, with a fixed first
// column of argument values and one or more columns per tabulated graph
// item. The window owns a grid panel of cell prompts with two scroll bars and
// a prompt line, and an edit line along its bottom; the function table and
// the summary table are its subclasses and supply the data and commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/graph/shared/controller/grf_item.h"
#include "numbers/bcd_types.h"
#include "os/os_app_view.h"

namespace tl {

class GuiFormulaLine;
class GuiHScrollBar;
class GuiPrompt;
class GuiVScrollBar;
class GraphStatusBar;
class TableWindow;

// The grid of cell prompts, the scroll bars and the prompt line.
class TableGridPanel : public GuiWindow {
public:
    static constexpr std::uint16_t kHorizontalBarId = 2051;
    static constexpr std::uint16_t kVerticalBarId = 2052;
    static constexpr std::uint16_t kPromptLineId = 2700;
    static constexpr int kRowHeight = 9;
    static constexpr int kLeft = 6;
    static constexpr int kHeaderTop = 1;
    static constexpr int kFirstRowTop = kHeaderTop + kRowHeight + 3;
    static constexpr int kPromptLineHeight = 10;

    TableGridPanel(const GuiRect& frame, TableWindow* owner);

    std::uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    void Resize(const GuiRect& frame) override;

    // The cell prompts go; the columns given come: per screen column a
    // header and the rows (from screen row 1).
    void ClearCells();
    void AddColumn(int left, int width, int rows, std::uint16_t id, std::uint16_t style);

    GuiHScrollBar* HorizontalBar() const { return hBar_; }
    GuiVScrollBar* VerticalBar() const { return vBar_; }
    GuiPrompt* PromptLine() const { return promptLine_; }
    int Columns() const { return int(headers_.size()); }
    GuiPrompt* Header(int column) const;
    // Screen column from 0 (the argument column), screen row from 1; null
    // outside the grid.
    GuiPrompt* Cell(int column, int row) const;
    int RowsIn(int column) const;
    // The screen column and row of a cell prompt; false for other objects.
    bool CellPosition(const GuiObject* object, int& column, int& row) const;
    // The height left for cell rows below the header.
    int GridHeight() const;

private:
    void PlaceFixed();

    TableWindow* owner_;
    GuiHScrollBar* hBar_ = nullptr;
    GuiVScrollBar* vBar_ = nullptr;
    GuiPrompt* promptLine_ = nullptr;
    std::vector<GuiPrompt*> headers_;
    std::vector<std::vector<GuiPrompt*>> cells_;
};

class TableWindow : public OsAppView {
public:
    static constexpr std::uint16_t kEditLineId = 2701;
    static constexpr int kMaxItems = 32;
    static constexpr int kMaxRows = 9999;
    static constexpr std::uint16_t kTableObserver = 205;
    static constexpr std::uint16_t kSummaryObserver = 218;
    // Cell prompt ids: 1100 + screen column (0 the argument column).
    static constexpr std::uint16_t kCellId = 1100;
    // The table link's message and the notification of the graph window.
    static constexpr std::uint16_t kLinkCommand = 3120;
    static constexpr std::uint16_t kNotifyType = 51128;
    static constexpr std::uint16_t kNotifyCommand = 3187;

    TableWindow(const GuiRect& rect, OsApplication* app, std::uint32_t windowType);
    ~TableWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    void MarkActive() override;
    void MarkInactive() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;
    GuiObject* FocusTarget() override;

    // ---- the table's own operations ----
    virtual int LoadItems() { return 49; }
    virtual int ColumnToItem(int column) const;
    virtual int ItemToColumn(int item) const;
    virtual void ShowColumnFormula(int column);
    virtual std::string ColumnLabel(int column) const;
    virtual int ColumnsPerItem(std::uint32_t flags, bool derivatives) const;
    // Rows and columns of the matrix (kept in the members too): 0, or 4 with
    // one row and two columns when it cannot be read.
    virtual int GetTableSize(int& rows, int& columns);
    virtual void DrawCells();
    virtual int Generate() { return 0; }
    std::uint16_t HandleKey(GuiMessage& message) override;
    virtual void MoveCursor(int key, int rows, int columns);
    virtual void BuildGrid();
    virtual void Reset();
    // The tool bar's commands, in order.
    virtual std::vector<std::uint16_t> ToolCommands() const { return {}; }

    // Sends the graph window beside the table the link (item, row, flag).
    void TableLinkToGraph(int item, int row, int flag);
    // Calls the graph window beside the table with the notification 3187.
    void TableNotifyGraph();

    // The matrix element (row and column from 1): 0 with a real (Undefined
    // for an element of another kind), or 4 when it is missing.
    int ReadCell(int row, int column, BcdReal& out) const;
    // Frees the items and empties the array.
    void FreeItems();
    bool TableExists() const;
    void DeleteTable();
    // The text a finite real shows in a cell: the number format of the
    // set-up flags fitted to the cell digits.
    std::string CellNumberText(const BcdReal& value) const;
    // First visible row, cursor home on the argument column.
    void CursorHome();
    // Generates the loaded items (when loading gave 0) and shows the table,
    // noted as made by the command; else the table is reset and the code
    // (noItems when there are no items) shown. 0, or the code shown.
    int GenerateShown(int loadCode, int noItems, int command);
    // After a loop of another window: the status bar follows set-up changes,
    // and true when the notice asks the active table, with nothing queued,
    // to be made again.
    bool RegenerateDue(int notice);

    std::uint32_t WindowType() const { return windowType_; }
    GuiFormulaLine* EditLine() const { return editLine_; }
    TableGridPanel* Panel() const { return panel_; }
    GraphStatusBar* StatusBar() const;
    const char* TableFolder() const { return folder_; }
    const char* TableName() const { return name_; }
    int ItemCount() const { return int(items_.size()); }
    GraphItem* Item(int index) const { return items_[std::size_t(index)].get(); }
    bool Derivatives() const { return derivatives_; }
    int VisibleColumns() const { return visibleColumns_; }
    int VisibleRows() const { return visibleRows_; }
    int ColumnWidth() const { return columnWidth_; }
    int CellDigits() const { return cellDigits_; }
    int FirstRow() const { return firstRow_; }
    int FirstColumn() const { return firstColumn_; }
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    // The cursor's row of the table (from 1) and data column (0 for the
    // argument column).
    int AbsoluteRow() const { return firstRow_ + cursorRow_ - 1; }
    int CursorDataColumn() const {
        return onArgument_ ? 0 : firstColumn_ + cursorColumn_ - 2;
    }
    bool OnArgument() const { return onArgument_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int GeneratedBy() const { return generatedBy_; }
    const BcdReal& LinkValue() const { return linkValue_; }
    bool RefreshOnFocus() const { return refreshOnFocus_; }

protected:
    // The common messages of the tables after a subclass's own; 1 when one
    // was handled (the answer in result).
    bool CommonMessage(GuiMessage& message, std::uint16_t& result);
    // A click on a cell prompt made it the cursor.
    virtual void CellClicked(int screenColumn, int screenRow);
    void SetTableName(const char* folder, const char* name);
    // The table went while the window held items: they go, and the grid
    // is built empty.
    void DropItemsOfLostTable();
    void AddItem(std::unique_ptr<GraphItem> item);
    // Scroll bars from the position members.
    void UpdateScrollBars();
    // The columns the grid shows for the set-up flag (and the cell digits).
    void ApplyColumnPattern();
    // The edit line's text, written unless the line is being edited.
    void SetEditText(const std::string& text);
    void SetPromptText(const std::string& text);
    bool EditLineBusy() const;
    // A box asking "Are you sure?" under "Delete"; 1002 on yes.
    static std::uint16_t ConfirmDelete();
    // The command posted to the window as a signal.
    void PostCommand(std::uint16_t command);
    // Focus the cell of the cursor (unless the refresh flag is set or the
    // edit line holds the focus).
    void FocusCursorCell();

    std::uint32_t windowType_;
    GuiFormulaLine* editLine_ = nullptr;
    TableGridPanel* panel_ = nullptr;
    bool derivatives_ = false;
    int visibleColumns_ = 2;
    int visibleRows_ = 5;
    int columnWidth_ = 44;
    int firstRow_ = 1;
    int firstColumn_ = 1;
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    int rows_ = 1;
    int columns_ = 2;
    bool onArgument_ = true;
    BcdReal linkValue_{};
    int generatedBy_ = 0;
    std::vector<std::unique_ptr<GraphItem>> items_;
    char folder_[9] = "system";
    char name_[9] = {};
    int cellDigits_ = 9;
    bool refreshOnFocus_ = true;
};

// A signal's id and number (type 128 + 16 id + n), for the command ids
// beyond the toolkit's signed range as well; false below the signals.
bool GrfDecodeCommandSignal(std::uint16_t type, int& id, int& n);

// The token name of the function table's matrix ("FResult").
inline constexpr const char* kGrfTableResultName = "\xE4\x2F";

// The 19 x 13 picture of a table window's tool-bar command; null for one it
// has none of.
const struct GuiBitmap* GrfTableToolIcon(std::uint16_t command);

}  // namespace tl
