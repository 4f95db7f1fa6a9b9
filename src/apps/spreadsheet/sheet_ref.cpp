#include "apps/spreadsheet/sheet_ref.h"

#include <algorithm>

namespace tl {

namespace {

std::int16_t WithSign(int magnitude, int signSource) {
    return static_cast<std::int16_t>(signSource < 0 ? -magnitude : magnitude);
}

void PutBe16(std::uint8_t* out, std::int16_t v) {
    out[0] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    out[1] = static_cast<std::uint8_t>(v & 0xFF);
}

std::int16_t GetBe16(const std::uint8_t* in) {
    return static_cast<std::int16_t>((in[0] << 8) | in[1]);
}

bool IsDollar(const char* p) {
    return p[0] == '$' || (static_cast<std::uint8_t>(p[0]) == 0xED &&
                           static_cast<std::uint8_t>(p[1]) == 0xEB);
}

int DollarBytes(const char* p) { return p[0] == '$' ? 1 : 2; }

}  // namespace

void SheetCellRef::SetRowMagnitude(int value) { row = WithSign(value, row); }
void SheetCellRef::SetColumnMagnitude(int value) { column = WithSign(value, column); }

void SheetCellRef::Clamp(bool allowZero) {
    const int low = allowZero ? 0 : 1;
    SetRowMagnitude(std::clamp(RowMagnitude(), low, kSheetRows));
    SetColumnMagnitude(std::clamp(ColumnMagnitude(), low, kSheetColumns));
}

void SheetCellRef::AddClamped(int rowOffset, int columnOffset) {
    SetRowMagnitude(std::clamp(RowMagnitude() + rowOffset, 1, kSheetRows));
    SetColumnMagnitude(std::clamp(ColumnMagnitude() + columnOffset, 1, kSheetColumns));
}

std::string SheetColumnText(int column) {
    const int n = column - 1;
    if (n < 0) return "?";
    if (n / 26 == 0) return std::string(1, static_cast<char>('A' + n));
    return SheetColumnText(n / 26) + static_cast<char>('A' + n % 26);
}

std::string SheetCellRef::ToText() const {
    std::string text;
    if (column < 0) text += '$';
    text += column == 0 ? std::string("?") : SheetColumnText(ColumnMagnitude());
    if (row < 0) text += '$';
    text += row == 0 ? std::string("?") : std::to_string(RowMagnitude());
    return text;
}

void SheetCellRef::WriteBytes(std::uint8_t out[4]) const {
    PutBe16(out, row);
    PutBe16(out + 2, column);
}

SheetCellRef SheetCellRef::ReadBytes(const std::uint8_t in[4]) {
    return {GetBe16(in), GetBe16(in + 2)};
}

SheetCellRef SheetWrapAdd(const SheetCellRef& a, const SheetCellRef& b) {
    int row = a.RowMagnitude() + b.RowMagnitude();
    int column = a.ColumnMagnitude() + b.ColumnMagnitude();
    while (row > kSheetRows && column < kSheetColumns) {
        row -= kSheetRows;
        ++column;
    }
    while (column > kSheetColumns && row < kSheetRows) {
        column -= kSheetColumns;
        ++row;
    }
    if (row > kSheetRows || column > kSheetColumns) return SheetCellRef::Make(kSheetRows, kSheetColumns);
    return SheetCellRef::Make(row, column);
}

int SheetRange::RowCount() const {
    const int first = row1 < 0 ? -row1 : row1;
    return first == 0 ? LastRow() : LastRow() - first + 1;
}

int SheetRange::ColumnCount() const {
    const int first = col1 < 0 ? -col1 : col1;
    return first == 0 ? LastColumn() : LastColumn() - first + 1;
}

void SheetRange::Set(int r1, int c1, int r2, int c2) {
    const auto mag = [](int v) { return v < 0 ? -v : v; };
    if (mag(r1) > mag(r2)) std::swap(r1, r2);
    if (mag(c1) > mag(c2)) std::swap(c1, c2);
    *this = Make(r1, c1, r2, c2);
    if (row1 == 0) {
        row1 = 1;
        row2 = kSheetRows;
    }
    if (col1 == 0) {
        col1 = 1;
        col2 = kSheetColumns;
    }
}

void SheetRange::Normalise() {
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    if (row1 < 1) {
        row1 = 1;
        row2 = kSheetRows;
    }
    if (col1 < 1) {
        col1 = 1;
        col2 = kSheetColumns;
    }
    row2 = static_cast<std::int16_t>(std::clamp<int>(row2, 1, kSheetRows));
    col2 = static_cast<std::int16_t>(std::clamp<int>(col2, 1, kSheetColumns));
}

std::string SheetRange::ToText() const {
    SheetRange r = *this;
    r.Normalise();
    std::string text = r.First().ToText();
    if (!r.First().SameAs(r.Second())) text += ":" + r.Second().ToText();
    return text;
}

void SheetRange::WriteBytes(std::uint8_t out[8]) const {
    PutBe16(out, row1);
    PutBe16(out + 2, col1);
    PutBe16(out + 4, row2);
    PutBe16(out + 6, col2);
}

SheetRange SheetRange::ReadBytes(const std::uint8_t in[8]) {
    return {GetBe16(in), GetBe16(in + 2), GetBe16(in + 4), GetBe16(in + 6)};
}

int SheetReadCellRef(const char* text, SheetCellRef* out, std::size_t* used) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    bool absColumn = false;
    bool absRow = false;
    if (IsDollar(p)) {
        absColumn = true;
        p += DollarBytes(p);
    }
    int column = 0;
    int letters = 0;
    for (;; ++p, ++letters) {
        int value;
        if (*p >= 'A' && *p <= 'Z') value = *p - 'A' + 1;
        else if (*p >= 'a' && *p <= 'z') value = *p - 'a' + 1;
        else break;
        column = column * 26 + value;
        if (column > kSheetColumns) return 0;
    }
    if (letters == 0) return 0;
    if (IsDollar(p)) {
        absRow = true;
        p += DollarBytes(p);
    }
    int row = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        row = row * 10 + (*p - '0');
        if (row > kSheetRows) return 0;
    }
    if (digits == 0 || row == 0) return 0;
    while (*p == ' ') ++p;
    if (out) *out = SheetCellRef::Make(absRow ? -row : row, absColumn ? -column : column);
    if (used) *used = static_cast<std::size_t>(p - text);
    if (*p == 0) return 1;
    return *p == ':' ? 2 : 3;
}

}  // namespace tl
