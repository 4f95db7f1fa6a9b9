// Growable lists of counted cell objects: the cells of a column, the
// formats of rows or columns, and (in the document) the columns themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/spreadsheet/sheet_cell.h"

namespace tl {

class SheetCellList : public SheetCellFormat {
public:
    explicit SheetCellList(int defaultSize = 40) : defaultSize_(defaultSize) {}
    SheetCellFormat* Clone() const override;

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    SheetCellFormat* Entry(int index) const {
        return index >= 0 && index < EntryCount() ? entries_[static_cast<std::size_t>(index)].Get() : nullptr;
    }
    const SheetCellHandle* HandleAt(int index) const {
        return index >= 0 && index < EntryCount() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
    }
    SheetCellHandle* HandleAt(int index) {
        return index >= 0 && index < EntryCount() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
    }
    // Grows the list as needed; the new object is attached before the old one
    // is released, so setting the same object again is harmless.
    void SetEntry(int index, SheetCellFormat* object);
    // Entries released and removed (clamped to the count).
    void RemoveRun(int first, int count);
    // Empty entries inserted, only when the index lies inside the list.
    void InsertRun(int first, int count);
    // Every entry of the other list shared (counts raised).
    void CopyAll(const SheetCellList& other);
    void CopySlice(const SheetCellList& other, int first, int count);
    void ReleaseAll() { entries_.clear(); }
    // Empty entries added, or entries released, to make the count.
    void Resize(int count) { entries_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

    int DefaultSize() const { return defaultSize_; }
    // Pixel size of an index: the entry's size byte, or the default.
    int SizeAt(int index) const;
    // The pixels between two indexes (the sizes of the indexes from the
    // lower up to the higher), negative when the second lies after the first.
    int Distance(int from, int to) const;
    // The index reached walking `pixels` from `start` (never below 0).
    int IndexAtOffset(int start, int pixels) const;

protected:
    std::vector<SheetCellHandle> entries_;
    int defaultSize_;
};

// Format-only entries: the formats of columns or rows.
class SheetFormatList : public SheetCellList {
public:
    explicit SheetFormatList(int defaultSize) : SheetCellList(defaultSize) {}
    SheetCellFormat* Clone() const override;
};

// Cells of one column: entry i is row i + 1.
class SheetColumn : public SheetCellList {
public:
    SheetColumn() = default;
    SheetCellFormat* Clone() const override;
    SheetCell* CellAtRow(int row) const {
        SheetCellFormat* e = Entry(row - 1);
        return e && e->IsCell() ? static_cast<SheetCell*>(e) : nullptr;
    }
};

}  // namespace tl
