// The notebook's column of rows: making rows within the limits, inserting,
// replacing and removing them with undo records, and clearing and adopting
// the whole column. The window owns one; the rows are the window's children
// and the document's rows, so the column works through the window.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

class GuiObject;
class MbString;
class MthBracketField;
class MthEndField;
class MthLineField;
class NfoWindow;
class RefHandle;
struct GuiRect;

class NfoColumn {
public:
    explicit NfoColumn(NfoWindow& window) : window_(window) {}

    // ---- making rows (none at the limits) ----
    MthLineField* NewCalcRow(const MbString& text, bool result);
    MthBracketField* NewTextRow(const MbString& text);
    MthEndField* NewLinkRow();
    MthBracketField* CopyAsTextRow(GuiObject* row);
    // `after` none: after the last row.
    GuiObject* NewRow(std::uint16_t kind, bool open, GuiObject* after);
    // With `first`, the new row goes before every row.
    GuiObject* NewRowAt(std::uint16_t kind, bool open, GuiObject* after, bool first);
    GuiRect NewRowRect() const;
    // The row limit and the free block a row needs; reports when asked.
    bool RowLimitsMet(bool report, bool mainMemory) const;
    static bool CheckFree(std::int32_t bytes, bool report);
    static GuiObject* MakeTextRowAt(const GuiRect& rect, const RefHandle& box);
    static MthLineField* MakeCalcRowAt(const GuiRect& rect, const RefHandle& box);

    // ---- changing the column ----
    void InsertRow(GuiObject* before, GuiObject* row);
    // `after` none: the new row goes first.
    void InsertRowAfter(GuiObject* after, GuiObject* row, bool layout, bool focus);
    void ReplaceRow(GuiObject* oldRow, GuiObject* newRow, bool undo);
    void RemoveRow(GuiObject* row, bool focusNext, bool keepRows, bool undo);
    void RemovePair(GuiObject* row, bool focusNext, bool undo);
    void DeleteRow(GuiObject* row);
    void UnlinkRow(GuiObject* row);
    void BeforeRowRemoved(GuiObject* row);
    bool EnsureRows();
    void EnsureTrailingRow();
    void AddRowChild(GuiObject* row, bool focus);
    // Rows taken back into the document by an undo record: after the anchor
    // (none: at the front), in order.
    void RestoreRows(const std::vector<GuiObject*>& rows, GuiObject* anchor);
    void TakeOutRows(const std::vector<GuiObject*>& rows);

    // ---- the whole column ----
    // Empties the column (deleting the rows or only unlinking them).
    void ClearAll(bool deleteRows);
    // A fresh document of one empty text row.
    void ResetDocument();
    // Shows the rows of a document just read.
    void AdoptRows();

private:
    NfoWindow& window_;
};

}  // namespace tl
