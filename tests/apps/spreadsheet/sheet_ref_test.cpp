// Cell and range addresses: texts checked against a table made by an
// independent generator, the records' arithmetic, and their stream bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/spreadsheet/sheet_ref.h"

namespace tl {
namespace {

TEST(SheetRefTable, ColumnLettersAndCellTextsMatchTheGeneratedTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/sheet_ref_cases.txt");
    ASSERT_TRUE(in) << "missing table";
    std::string line;
    int columns = 0, cells = 0, rejects = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        if (kind == "col") {
            int column;
            std::string letters;
            f >> column >> letters;
            EXPECT_EQ(SheetColumnText(column), letters);
            SheetCellRef ref;
            EXPECT_EQ(SheetReadCellRef((letters + "1").c_str(), &ref), 1) << letters;
            EXPECT_EQ(ref.column, column);
            ++columns;
        } else if (kind == "cell") {
            int row, column;
            std::string text;
            f >> row >> column >> text;
            const SheetCellRef ref = SheetCellRef::Make(row, column);
            EXPECT_EQ(ref.ToText(), text);
            SheetCellRef back;
            EXPECT_EQ(SheetReadCellRef(text.c_str(), &back), 1) << text;
            EXPECT_EQ(back.row, row) << text;
            EXPECT_EQ(back.column, column) << text;
            ++cells;
        } else if (kind == "reject") {
            std::string text;
            f >> text;
            SheetCellRef ref;
            EXPECT_EQ(SheetReadCellRef(text.c_str(), &ref), 0) << text;
            ++rejects;
        }
    }
    EXPECT_EQ(columns, kSheetColumns);
    EXPECT_GT(cells, 0);
    EXPECT_GT(rejects, 0);
}

TEST(SheetRefText, ReadingReportsWhatFollowsAndAcceptsTheHandheldDollar) {
    SheetCellRef ref;
    std::size_t used = 0;
    EXPECT_EQ(SheetReadCellRef("  b12  ", &ref, &used), 1);
    EXPECT_EQ(ref.row, 12);
    EXPECT_EQ(ref.column, 2);
    EXPECT_EQ(used, 7u);
    EXPECT_EQ(SheetReadCellRef("A1 :B2", &ref, &used), 2);
    EXPECT_EQ(used, 3u);
    EXPECT_EQ(SheetReadCellRef("A1+1", &ref), 3);
    EXPECT_EQ(SheetReadCellRef("\xED\xEB" "C\xED\xEB" "7", &ref), 1);
    EXPECT_EQ(ref.row, -7);
    EXPECT_EQ(ref.column, -3);
    EXPECT_EQ(SheetCellRef::Make(0, 0).ToText(), "??");
    EXPECT_EQ(SheetCellRef::Make(3, 0).ToText(), "?3");
}

TEST(SheetRefRecords, RangesCountOrderAndNormalise) {
    SheetRange r;
    r.Set(5, -3, 2, 1);  // corners put in order by magnitude
    EXPECT_EQ(r.row1, 2);
    EXPECT_EQ(r.row2, 5);
    EXPECT_EQ(r.col1, 1);
    EXPECT_EQ(r.col2, -3);
    EXPECT_EQ(r.RowCount(), 4);
    EXPECT_EQ(r.ColumnCount(), 3);
    EXPECT_TRUE(r.Contains(5, 3));
    EXPECT_FALSE(r.Contains(6, 3));
    r.Set(0, 2, 0, 2);  // whole column B
    EXPECT_EQ(r.ToText(), "B1:B999");
    EXPECT_TRUE(r.IsWholeColumns());
    r = SheetRange::Make(0, 0, 5, 70);
    r.Normalise();
    EXPECT_EQ(r.ToText(), "A1:BL999");
    EXPECT_EQ(SheetRange::Make(3, 2, 3, 2).ToText(), "B3");
    EXPECT_EQ(SheetRange::Make(0, 4, 7, 4).RowCount(), 7);
}

TEST(SheetRefRecords, WrapAroundAdditionCarriesIntoTheNextColumnOrRow) {
    struct Case { int r1, c1, r2, c2, row, column; };
    const Case cases[] = {
        {1000, 1, 0, 0, 1, 2},     // past the last row: next column
        {999, 1, 1, 0, 1, 2},
        {5, 60, 0, 10, 6, 6},      // past the last column: next row
        {999, 64, 1, 1, 999, 64},  // nowhere left
        {3, 4, 2, 2, 5, 6},
    };
    for (const Case& c : cases) {
        const SheetCellRef s = SheetWrapAdd(SheetCellRef::Make(c.r1, c.c1), SheetCellRef::Make(c.r2, c.c2));
        EXPECT_EQ(s.row, c.row) << c.r1 << "," << c.c1;
        EXPECT_EQ(s.column, c.column) << c.r1 << "," << c.c1;
    }
}

TEST(SheetRefRecords, ClampingAndOffsetsKeepSigns) {
    SheetCellRef c = SheetCellRef::Make(-998, 63);
    c.AddClamped(5, 5);
    EXPECT_EQ(c.row, -999);
    EXPECT_EQ(c.column, 64);
    c = SheetCellRef::Make(0, -70);
    c.Clamp(true);
    EXPECT_EQ(c.row, 0);
    EXPECT_EQ(c.column, -64);
    c.Clamp();
    EXPECT_EQ(c.row, 1);
}

TEST(SheetRefRecords, StreamRecordsAreBigEndian) {
    std::uint8_t bytes[8];
    SheetRange::Make(1, -2, 999, 64).WriteBytes(bytes);
    const std::uint8_t expected[8] = {0x00, 0x01, 0xFF, 0xFE, 0x03, 0xE7, 0x00, 0x40};
    EXPECT_EQ(std::string(bytes, bytes + 8), std::string(expected, expected + 8));
    const SheetRange back = SheetRange::ReadBytes(bytes);
    EXPECT_EQ(back.col1, -2);
    EXPECT_EQ(back.row2, 999);
    SheetCellRef::Make(-7, 3).WriteBytes(bytes);
    EXPECT_EQ(SheetCellRef::ReadBytes(bytes).row, -7);
}

}  // namespace
}  // namespace tl
