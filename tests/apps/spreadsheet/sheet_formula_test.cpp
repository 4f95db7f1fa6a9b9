// References inside formulas: names and calls turned into reference leaves,
// their decode statuses, the text a formula is written back as, and the
// moves of references when cells are copied and rows or columns inserted or
// deleted.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "algebra/text/cas_app_text_services.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

class SheetFormulaTest : public SheetTest {
protected:
    // The parsed entry (without "=") in the test notation, or its status.
    static std::string Parsed(const char* text) {
        ExprNode* tree = nullptr;
        const int status = SheetParseCellText(text, nullptr, &tree);
        std::string out = status ? "status " + std::to_string(status) + " " : "";
        return out + Take(tree);
    }
    // The entry parsed and written back as a formula.
    static std::string RoundTrip(const char* text) {
        ExprNode* tree = nullptr;
        const int status = SheetParseCellText(text, nullptr, &tree);
        if (status) {
            CasFreeTreeWith(tree, std::free);
            return "status " + std::to_string(status);
        }
        return Written(tree);
    }
    // A C-allocated formula written back (freed).
    static std::string Written(ExprNode* tree) {
        ExprNode* named = SheetFormulaToText(tree);
        CasFreeTreeWith(tree, std::free);
        std::int32_t code = 0;
        char* text = CasTreeToText2(named, std::malloc, 1, &code);
        std::string out = text;
        std::free(text);
        CasFreeTreeWith(named, std::free);
        return out;
    }
};

// A formula shifted in place by `shift` and written back.
template <typename Shift>
std::string Shifted(const char* text, Shift shift, bool* moved = nullptr) {
    ExprNode* tree = nullptr;
    EXPECT_EQ(SheetParseCellText(text, nullptr, &tree), 0) << text;
    const bool m = shift(tree);
    if (moved) *moved = m;
    ExprNode* named = SheetFormulaToText(tree);
    CasFreeTreeWith(tree, std::free);
    std::int32_t code = 0;
    char* written = CasTreeToText2(named, std::malloc, 1, &code);
    std::string out = written;
    std::free(written);
    CasFreeTreeWith(named, std::free);
    return out;
}

TEST_F(SheetFormulaTest, EntriesResolveReferencesAndWriteThemBack) {
    struct Case { const char* typed; const char* written; };
    const Case cases[] = {
        {"A1+$B$1", "A1+$B$1"},
        {"A1:$B$3", "A1:$B$3"},
        {"2A1:B2", "2\xEE\x92" "A1:B2"},  // "*" put before the range call
        {"sum(a1:b3)+1", "sum(A1:B3)+1"},
        {"BL999", "BL999"},
        {"BM1+A1000", "BM1+A1000"},        // no references: names
        {"\"a$b\"", "\"a$b\""},
        {"x|x=A1", "x|x=A1"},
        {"cell(2,3)+range(cell(1,1),cell(-2,-2))", "B3+A1:$B$2"},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.typed), c.written) << c.typed;
}

TEST_F(SheetFormulaTest, BadReferencesGiveTheirStatus) {
    struct Case { const char* typed; int status; };
    const Case cases[] = {
        {"cell(0,1)", 33}, {"cell(65,1)", 28}, {"cell(1,1000)", 28}, {"cell(1)", 45},
        {"cell(1.5,2)", 43}, {"range(cell(1,1))", 45}, {"range(cell(1,0),B2)", 33},
        {"x$", 2}, {"A1\xEE\x0Fx", 1454},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.typed), "status " + std::to_string(c.status)) << c.typed;
}

TEST_F(SheetFormulaTest, RangesReadAndDecode) {
    SheetRange r;
    EXPECT_EQ(SheetParseRangeText("A1:$B$3", &r), 0);
    EXPECT_EQ(r.row1, 1);
    EXPECT_EQ(r.col1, 1);
    EXPECT_EQ(r.row2, -3);
    EXPECT_EQ(r.col2, -2);
    EXPECT_EQ(SheetParseRangeText("c4", &r), 0);
    EXPECT_EQ(r.ToText(), "C4");
    EXPECT_EQ(SheetParseRangeText("x+1", &r), 2);
    SheetCellRef c;
    EXPECT_EQ(SheetParseCellRefText("$BL999", &c), 0);
    EXPECT_EQ(c.column, -64);
    EXPECT_EQ(SheetParseCellRefText("A1:B2", &c), 2);

    // Leaves that do not fit the sheet decode to 28 or 33.
    ExprNode leaf{};
    SheetMakeCellRefLeaf(&leaf, SheetCellRef::Make(1000, 1));
    EXPECT_EQ(SheetDecodeCellRef(&leaf, &c), 28);
    SheetMakeCellRefLeaf(&leaf, SheetCellRef::Make(5, 0));
    EXPECT_EQ(SheetDecodeCellRef(&leaf, &c), 33);
    EXPECT_EQ(SheetDecodeRangeRef(&leaf, &r), 2);
    SheetMakeRangeRefLeaf(&leaf, SheetRange::Make(1, 1, 2, -65));
    EXPECT_EQ(SheetDecodeRangeRef(&leaf, &r), 28);
}

TEST_F(SheetFormulaTest, EveryCornerOfTheTableRoundTripsThroughAFormula) {
    std::ifstream in(TL_TEST_DATA_DIR "/sheet_ref_cases.txt");
    ASSERT_TRUE(in);
    std::string line;
    int ranges = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind, text;
        int r1, c1, r2, c2;
        if (!(f >> kind) || kind != "range") continue;
        f >> r1 >> c1 >> r2 >> c2 >> text;
        SheetRange r;
        ASSERT_EQ(SheetParseRangeText(text.c_str(), &r), 0) << text;
        EXPECT_EQ(r.row1, r1) << text;
        EXPECT_EQ(r.col1, c1) << text;
        EXPECT_EQ(r.row2, r2) << text;
        EXPECT_EQ(r.col2, c2) << text;
        EXPECT_EQ(RoundTrip(text.c_str()), text);
        ++ranges;
    }
    EXPECT_GT(ranges, 100);
}

TEST_F(SheetFormulaTest, CopyingMovesRelativePartsOnly) {
    const auto by = [](int rows, int columns) {
        return [=](ExprNode* t) { return SheetShiftTreeForCopy(t, rows, columns); };
    };
    bool moved = false;
    EXPECT_EQ(Shifted("A1+$B$1", by(1, 1)), "B2+$B$1");
    EXPECT_EQ(Shifted("A1", by(-1, 0)), "A?");
    EXPECT_EQ(Shifted("sum(B3:A1)", by(0, 63)), "sum(BL1:?3)");  // ordered first
    EXPECT_EQ(Shifted("$A$1+x", by(4, 4), &moved), "$A$1+x");
    EXPECT_FALSE(moved);
}

TEST_F(SheetFormulaTest, InsertingAndDeletingMoveReferences) {
    const auto rows = [](int first, int count) {
        return [=](ExprNode* t) {
            SheetRelocation rel{SheetRange::Make(first, 1, first + (count < 0 ? -count : count) - 1, 64),
                                count, 0, false};
            return SheetShiftTreeForInsert(t, rel);
        };
    };
    const auto columns = [](int first, int count) {
        return [=](ExprNode* t) {
            SheetRelocation rel{SheetRange::Make(1, first, 999, first + (count < 0 ? -count : count) - 1),
                                0, count, false};
            return SheetShiftTreeForInsert(t, rel);
        };
    };
    EXPECT_EQ(Shifted("A3", rows(2, -1)), "A2");
    EXPECT_EQ(Shifted("A2", rows(2, -1)), "??");
    EXPECT_EQ(Shifted("A1", rows(2, -1)), "A1");
    EXPECT_EQ(Shifted("sum(A1:A5)", rows(2, 1)), "sum(A1:A6)");
    EXPECT_EQ(Shifted("sum(A2:$A$5)", rows(2, 3)), "sum(A5:$A$8)");  // moved whole
    EXPECT_EQ(Shifted("sum(A1:A5)", rows(2, -2)), "sum(A1:A3)");
    EXPECT_EQ(Shifted("sum(A3:A6)", rows(2, -2)), "sum(A2:A4)");
    EXPECT_EQ(Shifted("sum(A2:A3)", rows(2, -2)), "sum(A?:A?)");  // wholly deleted
    EXPECT_EQ(Shifted("$C1+A1", columns(2, 1)), "$D1+A1");  // absolute parts move too
    EXPECT_EQ(Shifted("sum(A1:C1)", columns(2, -1)), "sum(A1:B1)");
    EXPECT_EQ(Shifted("A998", rows(5, 4)), "A999");  // clamped at the last row
}

}  // namespace
}  // namespace tl::test
