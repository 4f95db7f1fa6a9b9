// Cell and range addresses of the sheet: rows 1-999, columns 1-64 (A-BL).
// A negative part is an absolute ($) part of the same magnitude; 0 means
// "none" (a whole row or column) or, inside a formula, an invalid reference.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

inline constexpr int kSheetRows = 999;
inline constexpr int kSheetColumns = 64;

// Packed position: column in the high 16 bits, row in the low 16 bits.
inline std::uint32_t SheetPackPosition(int row, int column) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(column)) << 16) |
           static_cast<std::uint16_t>(row);
}
inline int SheetPackedRow(std::uint32_t packed) {
    return static_cast<std::int16_t>(packed & 0xFFFF);
}
inline int SheetPackedColumn(std::uint32_t packed) {
    return static_cast<std::int16_t>(packed >> 16);
}

struct SheetCellRef {
    std::int16_t row = 0;
    std::int16_t column = 0;

    static SheetCellRef Make(int row, int column) {
        return {static_cast<std::int16_t>(row), static_cast<std::int16_t>(column)};
    }
    // Magnitudes; a part of 0 counts as 1.
    int AbsRow() const { return row == 0 ? 1 : (row < 0 ? -row : row); }
    int AbsColumn() const { return column == 0 ? 1 : (column < 0 ? -column : column); }
    // Magnitudes with 0 kept.
    int RowMagnitude() const { return row < 0 ? -row : row; }
    int ColumnMagnitude() const { return column < 0 ? -column : column; }
    void SetRowMagnitude(int value);
    void SetColumnMagnitude(int value);
    bool IsEmpty() const { return row == 0 && column == 0; }
    // Comparisons by magnitudes.
    bool SameAs(const SheetCellRef& o) const {
        return RowMagnitude() == o.RowMagnitude() && ColumnMagnitude() == o.ColumnMagnitude();
    }
    bool IsBelowRightOf(const SheetCellRef& o) const {
        return RowMagnitude() >= o.RowMagnitude() && ColumnMagnitude() >= o.ColumnMagnitude();
    }
    bool IsAboveLeftOf(const SheetCellRef& o) const {
        return RowMagnitude() <= o.RowMagnitude() && ColumnMagnitude() <= o.ColumnMagnitude();
    }
    // Magnitudes clamped to 1..999 x 1..64 (0..999 x 0..64 with allowZero),
    // signs kept.
    void Clamp(bool allowZero = false);
    // The offsets added to the magnitudes, clamped to 1..999 and 1..64, signs kept.
    void AddClamped(int rowOffset, int columnOffset);
    std::uint32_t Packed() const { return SheetPackPosition(AbsRow(), AbsColumn()); }
    std::string ToText() const;
    // Stream record: row, column as big-endian 16-bit values.
    void WriteBytes(std::uint8_t out[4]) const;
    static SheetCellRef ReadBytes(const std::uint8_t in[4]);
};

// Magnitudes added; a row past 999 carries into the next column and a
// column past 64 into the next row; what still lies outside is (999, 64).
SheetCellRef SheetWrapAdd(const SheetCellRef& a, const SheetCellRef& b);

struct SheetRange {
    std::int16_t row1 = 0;
    std::int16_t col1 = 0;
    std::int16_t row2 = 0;
    std::int16_t col2 = 0;

    static SheetRange Make(int r1, int c1, int r2, int c2) {
        return {static_cast<std::int16_t>(r1), static_cast<std::int16_t>(c1),
                static_cast<std::int16_t>(r2), static_cast<std::int16_t>(c2)};
    }
    static SheetRange Cell(const SheetCellRef& c) { return Make(c.row, c.column, c.row, c.column); }
    static SheetRange Corners(const SheetCellRef& a, const SheetCellRef& b) {
        return Make(a.row, a.column, b.row, b.column);
    }
    SheetCellRef First() const { return {row1, col1}; }
    SheetCellRef Second() const { return {row2, col2}; }
    int FirstRow() const { return First().AbsRow(); }
    int FirstColumn() const { return First().AbsColumn(); }
    int LastRow() const { return row2 < 0 ? -row2 : row2; }
    int LastColumn() const { return col2 < 0 ? -col2 : col2; }
    int RowCount() const;
    int ColumnCount() const;
    bool Contains(int row, int column) const {
        return row >= FirstRow() && row <= LastRow() && column >= FirstColumn() &&
               column <= LastColumn();
    }
    bool ContainsPosition(std::uint32_t packed) const {
        return Contains(SheetPackedRow(packed), SheetPackedColumn(packed));
    }
    // The four fields, corners ordered by magnitude, then a row1 of 0 gives
    // rows 1-999 and a col1 of 0 columns 1-64.
    void Set(int r1, int c1, int r2, int c2);
    static SheetRange WholeSheet() { return Make(1, 1, kSheetRows, kSheetColumns); }
    bool IsWholeColumns() const { return row1 == 1 && row2 == kSheetRows; }
    bool IsWholeRows() const { return col1 == 1 && col2 == kSheetColumns; }
    // Corners in signed order; a first part below 1 widens to the whole row
    // or column; the second parts clamped to 1..999 and 1..64.
    void Normalise();
    std::string ToText() const;
    void WriteBytes(std::uint8_t out[8]) const;
    static SheetRange ReadBytes(const std::uint8_t in[8]);
};

// Column letters: 1 A, 26 Z, 27 AA, 64 BL.
std::string SheetColumnText(int column);

// Reads a cell reference at the start of the text ("$" or the handheld
// character 0xEDEB marks an absolute part). 1 when the text ends after it, 2
// when a ":" follows, 3 when other text follows, 0 when no reference reads.
// *used (when given) gets the bytes read, trailing spaces included.
int SheetReadCellRef(const char* text, SheetCellRef* out, std::size_t* used = nullptr);

}  // namespace tl
