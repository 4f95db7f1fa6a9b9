// The sheet document: the cells by column and row, the formats of whole
// columns and rows, the default cell, the data bounds and a few state bytes.
// One document at a time is the current sheet, against which references in
// formulas are resolved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "apps/spreadsheet/chart_settings.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_list.h"
#include "apps/spreadsheet/sheet_ref.h"
#include "base/stored_collection.h"

namespace tl {

class MthGridBox;

inline constexpr int kSheetMsgDataOutsideRange = 1504;
inline constexpr int kSheetMsgCannotAddRowOrColumn = 1505;

class SheetDocument : public SheetCellList, public StoredCollection {
public:
    static constexpr std::uint32_t kClassId = 0x80E4;
    static constexpr std::uint16_t kVersion = 3;

    // Windows make a document of 1 x 1; copies start from 0 x 0.
    SheetDocument(int rows = 1, int columns = 1);
    ~SheetDocument() override;
    SheetCellFormat* Clone() const override;
    std::uint32_t ClassId() const override { return kClassId; }
    std::uint16_t HighestVersion() const override { return kVersion; }

    // --- stored form ---
    // The object record in its sized form: kind 200, the size measured in
    // the stream's sizing pass, type, version, members, then the body.
    void WriteTo(DataOutStream& out) override;
    // What follows the type: reads into this document (made for the read;
    // callers install it only after a clean read).
    void ReadFrom(DataInStream& in) override;
    // The packing byte and the packed body; clears the modified byte.
    void Write(DataOutStream& out);
    void ReadBody(DataInStream& in, int version);
    // Contents, formats, default cell, orientation and chart of a document
    // that was read, shared; the whole sheet to be recalculated.
    void InstallFrom(const SheetDocument& read);

    // --- chart ---
    ChartSettings* Chart() const { return chart_.Get(); }
    const ChartSettingsRef& ChartRef() const { return chart_; }
    void SetChart(ChartSettings* settings) { chart_.Assign(settings); }

    // --- lookup (1-based) ---
    SheetCell* CellAt(int row, int column) const;
    SheetColumn* ColumnAt(int column) const;
    // The cell, else the column's format, else the row's, else the default cell.
    const SheetCellFormat* FormatAt(int row, int column) const;
    SheetCell* NewCellAt(std::uint32_t packed) const;
    SheetCellFormat* NewFormat() const;
    SheetRange DataRange() const { return SheetRange::Make(1, 1, rowsInUse_, columnsInUse_); }
    SheetRange ClipToData(const SheetRange& range) const;
    bool HasData() const;
    SheetCell* DefaultCell() const { return defaultCell_.Cell(); }
    SheetCellHandle& DefaultHandle() { return defaultCell_; }
    // The rows and columns in use raised to at least these.
    void RaiseInUse(int rows, int columns) {
        rowsInUse_ = std::max(rowsInUse_, std::min(rows, kSheetRows));
        columnsInUse_ = std::max(columnsInUse_, std::min(columns, kSheetColumns));
    }
    // Cut down to these (a tidy dropping what carries nothing).
    void SetInUse(int rows, int columns) {
        rowsInUse_ = rows;
        columnsInUse_ = columns;
    }

    // --- storing ---
    // Takes the cell over; outside the sheet the pending message becomes
    // 1504 and the cell is released.
    void PutCell(int row, int column, SheetCell* cell);
    // mode 0 sets the expression-entry bit, 1 clears it, 2 keeps it.
    void SetCellText(const std::string& text, int row, int column, int mode);
    // Borrows the tree.
    void SetCellFormula(const ExprNode* tree, int row, int column);
    void PasteValue(const ExprNode* tree, int row, int column);
    void PasteTree(const ExprNode* tree, int row, int column);
    void PasteText(const std::string& text, std::uint32_t packed);
    // The source's cells stand from A1; origin is where they were copied
    // from, so that relative references move from there to the target.
    void PasteSheet(const SheetDocument& source, std::uint32_t target,
                    std::uint32_t origin = SheetPackPosition(1, 1));
    // Each cell of a two-dimensional box entered as its linear text (mode 2)
    // from the position, cut at the sheet's edge with pending message 1504.
    void PasteGrid(const MthGridBox& source, std::uint32_t position);

    // --- structure ---
    void InsertRows(const SheetRange& range);
    void DeleteRows(const SheetRange& range);
    void InsertColumns(const SheetRange& range);
    void DeleteColumns(const SheetRange& range);
    void EnsureFirstCell();
    void ClearAll();
    void Reset();
    bool CopyFrom(const SheetDocument& other);
    void CopyRange(const SheetDocument& other, const SheetRange& range);
    // A new cell with expression entry takes the text; when it reads, the
    // range is filled with copies of it.
    void FillRangeFromText(const SheetRange& range, const std::string& text);
    // Drops cells, columns and rows that carry nothing.
    void Tidy();
    // Every cell calculated afresh at the next recalculation.
    void MarkAllDirty();
    // Registers an undo record holding a copy of the document; false when
    // the copy cannot be made.
    bool TakeUndoSnapshot();
    // Message 3887 with the document, then the pending message as 3889.
    void AnnounceChange();

    // --- state ---
    int RowsInUse() const { return rowsInUse_; }
    int ColumnsInUse() const { return columnsInUse_; }
    std::uint32_t PendingMessage() const { return pendingMessage_; }
    void SetPendingMessage(std::uint32_t id) { pendingMessage_ = id; }
    bool Modified() const { return modified_; }
    bool Modified2() const { return modified2_; }
    void SetModified(bool on) { modified_ = on; modified2_ = on; }
    void ClearModified2() { modified2_ = false; }
    void SetModifiedBytes(bool first, bool second) {
        modified_ = first;
        modified2_ = second;
    }
    bool NeedsRecalc() const { return needsRecalc_; }
    void SetNeedsRecalc(bool on) { needsRecalc_ = on; }
    bool RecalcInterrupted() const { return interrupted_; }
    void SetRecalcInterrupted(bool on) { interrupted_ = on; }
    int SeriesOrientation() const { return seriesOrientation_; }
    void SetSeriesOrientation(int value) { seriesOrientation_ = value; }
    SheetFormatList& ColumnFormats() { return columnFormats_; }
    SheetFormatList& RowFormats() { return rowFormats_; }
    const SheetFormatList& ColumnFormats() const { return columnFormats_; }
    const SheetFormatList& RowFormats() const { return rowFormats_; }

private:
    void ShiftAll(SheetRelocation relocation);
    void PlaceTree(const ExprNode* tree, int row, int column, bool* stop);

    std::uint32_t pendingMessage_ = 0;
    bool modified_ = false;
    bool modified2_ = true;
    bool needsRecalc_ = true;
    bool interrupted_ = false;
    int seriesOrientation_ = 0;
    int rowsInUse_ = 1;
    int columnsInUse_ = 1;
    SheetFormatList columnFormats_{40};
    SheetFormatList rowFormats_{11};
    SheetCellHandle defaultCell_;
    ChartSettingsRef chart_;
    std::uint32_t measuredSize_ = 0;
};

// Makes a SheetDocument (1 x 1) for type 228 and nothing for any other.
class SheetDocumentFactory : public ObjectFactory {
public:
    static constexpr std::uint32_t kTypeId = SheetDocument::kClassId & 0x7FFF;
    StoredObject* Make(std::uint32_t classId) override;
    std::uint32_t TypeId() override { return kTypeId; }
};

// The current sheet (null for none).
SheetDocument* SheetCurrentSheet();
void SheetSetCurrentSheet(SheetDocument* document);
SheetCell* SheetCellAt(std::uint32_t packed);

// Numbers written with e or E before the exponent get the handheld exponent
// character, kept only when the text then reads as a real number.
bool SheetTextToNumberText(std::string& text);

}  // namespace tl
