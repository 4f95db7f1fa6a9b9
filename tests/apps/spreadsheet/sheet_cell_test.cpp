// Cells: the attribute word, the counted handle, and how typed entries
// become text, value, formula or message content.
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

using SheetCellTest = SheetTest;

TEST_F(SheetCellTest, FormatsStartWithTheDefaultWordAndCopyOnlyFormatBits) {
    SheetCellFormat format;
    EXPECT_EQ(format.Attributes(), 0x43110000u | 40u);
    EXPECT_EQ(format.CalcState(), 1);
    EXPECT_EQ(format.Mode(), 3);
    EXPECT_TRUE(format.Decimal());
    EXPECT_FALSE(format.ExpressionEntry());
    EXPECT_EQ(format.Font(), 27);
    SheetCell cell;
    EXPECT_EQ(cell.Attributes(), 0x43110000u | 40u | (1u << 29));
    format.SetSize(120);
    EXPECT_EQ(format.Size(), 80);
    format.SetDigits(7);
    format.SetMode(1);
    format.SetCount(5);
    cell.CopyFormat(format);
    EXPECT_EQ(cell.Digits(), 7);
    EXPECT_EQ(cell.EffectiveMode(), 1);
    EXPECT_EQ(cell.Count(), 0);
    EXPECT_TRUE(cell.IsCell());
}

TEST_F(SheetCellTest, HandlesShareUntilMadeUnique) {
    SheetCellHandle a(new SheetCell);
    a.Cell()->SetText("x");
    SheetCellHandle b = a;
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a.Get()->Count(), 2);
    SheetCellHandle& same = b;
    b = same;  // attaching before releasing keeps the object alive
    EXPECT_EQ(a.Get()->Count(), 2);
    b.MakeUnique();
    ASSERT_NE(a.Get(), b.Get());
    EXPECT_EQ(a.Get()->Count(), 1);
    EXPECT_EQ(b.Get()->Count(), 1);
    EXPECT_EQ(*b.Cell()->Text(), "x");
    EXPECT_EQ(b.Cell()->CalcState(), 2);  // a cloned cell is dirty

    // The 7-bit count sticks at its top instead of wrapping to a delete.
    std::vector<SheetCellHandle> many(200, a);
    EXPECT_EQ(a.Get()->Count(), 127);
    many.clear();
    EXPECT_EQ(a.Get()->Count(), 127);
    EXPECT_TRUE(a.Cell()->IsCell());
    a.Get()->SetCount(1);  // by hand, so the stuck object goes with the test
    a.Reset();
}

TEST_F(SheetCellTest, TypedEntriesBecomeTextValueFormulaOrMessage) {
    struct Case { const char* typed; bool entry; int status; int kind; };
    const Case cases[] = {
        {"1+2", false, 0, kSheetText},
        {"1+2", true, 0, kSheetValue},
        {"3", false, 0, kSheetValue},
        {"3", true, 0, kSheetValue},
        {"=A1+1", false, 0, kSheetFormula},
        {"=A1+1", true, 0, kSheetFormula},
        {"A1+1", true, 2157, kSheetValue},  // kept as a message entry
        {"A1+1", false, 0, kSheetText},
        {"hello world", false, 0, kSheetText},
        {"", true, 0, kSheetEmpty},
    };
    for (const Case& c : cases) {
        SheetCell cell;
        cell.SetExpressionEntry(c.entry);
        EXPECT_EQ(cell.SetFromText(c.typed, nullptr, false, true), c.status) << c.typed << c.entry;
        EXPECT_EQ(cell.ContentKind(), c.kind) << c.typed << c.entry;
        EXPECT_EQ(cell.CalcState(), 2) << c.typed;
    }
}

TEST_F(SheetCellTest, FailedEntriesAreKeptAsTypedOrRefused) {
    SheetCell cell;
    EXPECT_EQ(cell.SetFromText("=", nullptr, false, true), 2);
    EXPECT_TRUE(cell.IsMessage());
    EXPECT_EQ(cell.MessageCode(), 2);
    EXPECT_EQ(cell.EditText(), "=");
    EXPECT_EQ(cell.DisplayText(), "#REF");  // until the next calculation

    SheetCell syntax;
    EXPECT_EQ(syntax.SetFromText("=1+", nullptr, false, true), 2);
    EXPECT_EQ(syntax.EditText(), "=1+");  // shown as typed

    SheetCell refused;
    EXPECT_EQ(refused.SetFromText("=1+", nullptr, false, false), 2);
    EXPECT_EQ(refused.ContentKind(), kSheetEmpty);

    SheetCell entry;
    entry.SetExpressionEntry(true);
    EXPECT_EQ(entry.SetFromText("A1+1", nullptr, false, false), 2157);
    EXPECT_EQ(entry.ContentKind(), kSheetEmpty);

    SheetCell quoted;
    quoted.SetExpressionEntry(true);
    EXPECT_EQ(quoted.SetFromText("\"ab\"", nullptr, false, true), 0);
    EXPECT_TRUE(quoted.IsMessage());
    EXPECT_EQ(quoted.MessageCode(), 0);
    EXPECT_EQ(quoted.EditText(), "\"ab\"");
    EXPECT_EQ(Take(quoted.InputValue()), "\"ab\"");
}

TEST_F(SheetCellTest, EditTextWritesFormulasWithTheirReferences) {
    SheetCell cell;
    ASSERT_EQ(cell.SetFromText("=a1+$B$2*2", nullptr, false, true), 0);
    EXPECT_EQ(cell.EditText(), "=A1+$B$2\xEE\x92" "2");
    SheetCell value;
    ASSERT_EQ(value.SetFromText("3", nullptr, false, true), 0);
    EXPECT_EQ(value.EditText(), "3");
}

// The parser reads a - b as a + (-1)b; the edit line gives back what was
// typed, the product's unit factors and the sum's zero terms dropped.
TEST_F(SheetCellTest, EditTextGivesSubtractionsBackAsTyped) {
    struct Case { const char* typed; const char* shown; };
    const Case cases[] = {
        {"=2-A1", "=2-A1"},
        {"=-A1", "=-A1"},
        {"=max(A1:A10)-min(A1:A10)", "=max(A1:A10)-min(A1:A10)"},
        {"=2-(A1-1)", "=2-(A1-1)"},
        {"=-(A1+1)", "=-(A1+1)"},
        {"=-A1^2", "=-A1^2"},
        {"=(-A1)^2", "=(-A1)^2"},
        {"=2-A1/3", "=2-A1/3"},
        {"=A1-2*A2", "=A1-2\xEE\x92" "A2"},
        {"=A1*(-2)", "=A1\xEE\x92(-2)"},
        {"=(-1)^A1", "=(-1)^A1"},
        {"=1-1", "=1-1"},
        {"=-1*-1", "=-1\xEE\x92(-1)"},
        {"=1*A1+0", "=A1"},
        {"=\"a-b\"", "=\"a-b\""},
    };
    for (const Case& c : cases) {
        SheetCell cell;
        ASSERT_EQ(cell.SetFromText(c.typed, nullptr, false, true), 0) << c.typed;
        EXPECT_EQ(cell.EditText(), c.shown) << c.typed;
    }
    SheetCell value;
    value.SetExpressionEntry(true);
    ASSERT_EQ(value.SetFromText("2-x", nullptr, false, true), 0);
    EXPECT_EQ(value.EditText(), "2-x");
}

TEST_F(SheetCellTest, ResultsShowTheirTextsAndErrorMarks) {
    SheetCell cell;
    ASSERT_EQ(cell.SetFromText("1+2", nullptr, false, true), 0);
    cell.SetExpressionEntry(true);
    ASSERT_EQ(cell.SetFromText("1+2", nullptr, false, true), 0);
    cell.SetDecimal(false);
    cell.SetResult(cell.InputValue());
    EXPECT_EQ(cell.DisplayText(), "3");
    EXPECT_TRUE(cell.ResultIsFinite());
    BcdReal three{};
    BcdFromInt(3, three);
    BcdReal value = cell.ResultAsBcd();
    EXPECT_EQ(BcdCompare(value, three), 1);
    cell.SetResultAsIs(CasErrorNodeSafe(75));
    EXPECT_EQ(cell.DisplayText(), "#REF");
    cell.SetResultAsIs(CasErrorNodeSafe(16));
    EXPECT_EQ(cell.DisplayText(), "#ERR");
    cell.SetResultAsIs(CasErrorNodeSafe(1));  // a break: calculated again next time
    EXPECT_EQ(cell.CalcState(), 2);
    EXPECT_FALSE(cell.ResultIsFinite());
    EXPECT_EQ(SheetErrorText(75, false), "Circular Reference");
    EXPECT_EQ(SheetErrorText(33, false), "Invalid Reference");
}

TEST_F(SheetCellTest, ResultTextsFollowTheCellsNumberFormat) {
    SheetCell cell;
    ASSERT_EQ(cell.SetFromText("1.5", nullptr, false, true), 0);
    cell.SetResult(cell.InputValue());
    EXPECT_EQ(cell.Text(), nullptr);  // decimal results are formatted when drawn
    const int mode = OsGetSetupFlag(kFlagNumberMode);
    const int digits = OsGetSetupFlag(kFlagNumberDetail);
    cell.SetMode(1);  // Fix 3
    cell.SetDigits(3);
    EXPECT_EQ(cell.FormatResultText(), "1.500");
    cell.SetMode(2);  // Sci 2
    cell.SetDigits(2);
    EXPECT_EQ(cell.FormatResultText(), "1.5\xEE\x03\xEC\xEA" "0");
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), mode);  // the system's format is put back
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), digits);
}

// The linear text of the box the cell viewer would show.
std::string BoxText(const SheetCell& cell) {
    const RefHandle box = cell.ResultBox();
    const MthBox* b = MthBoxOf(box);
    if (!b) return "no box";
    MthPlainTextWriter writer;
    b->WriteLinearText(writer, nullptr);
    return writer.Text().Text();
}

TEST_F(SheetCellTest, TheViewerBoxShowsResultsErrorsAndTexts) {
    SheetCell cell;
    cell.SetDecimal(false);
    ASSERT_EQ(cell.SetFromText("=1/3+1", nullptr, false, true), 0);
    cell.SetResult(cell.InputValue());
    EXPECT_EQ(BoxText(cell), "((4)/(3))");  // a fraction box
    cell.SetResultAsIs(CasErrorNodeSafe(75));
    const std::string error = BoxText(cell);
    EXPECT_NE(error.find("ERROR:"), std::string::npos) << error;
    EXPECT_NE(error.find("Circular Reference"), std::string::npos) << error;
    SheetCell text;
    text.SetText("hello");
    EXPECT_EQ(BoxText(text), "hello");
}

}  // namespace
}  // namespace tl::test
