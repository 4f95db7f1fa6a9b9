#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_history.h"
#include "main_fixture.h"
#include "mathdisplay/mth_edit_box.h"

namespace tl {
namespace {

using MainWorkAreaTest = MainFixture;

TEST_F(MainWorkAreaTest, LaunchingMainShowsOneEmptyPairWithTheEntryFocused) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->TypeCode(), 203);
    EXPECT_EQ(area->HistoryFolder(), "@APLWORK");
    EXPECT_EQ(area->HistoryName(), "History");
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(area->FocusedRow(), 0);
    EXPECT_EQ(pm->KeyOwner(), area->Row(0)->GetEditor());
    EXPECT_EQ(area->Row(0)->Alignment(), MthAlign::kLeft);
    EXPECT_EQ(area->Row(1)->Alignment(), MthAlign::kRight);
    // The result row sits below the entry, both across the area.
    EXPECT_GT(area->Row(1)->Frame().top, area->Row(0)->Frame().bottom);
}

TEST_F(MainWorkAreaTest, ExeShowsTheResultRightAlignedAndOpensANewEntry) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Run();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+2", "3", "", ""}));
    EXPECT_EQ(area->FocusedRow(), 2);
    EXPECT_EQ(pm->KeyOwner(), area->Row(2)->GetEditor());
    // The result's last character ends at the right edge of its row.
    const MthLineField* result = area->Row(1);
    EXPECT_EQ(result->GetEditor()->Frame().right, result->VisibleRight());
    EXPECT_GT(result->GetEditor()->Frame().left,
              (result->Client().left + result->Client().right) / 2);
    // The new pair comes below the first.
    EXPECT_GT(area->Row(2)->Frame().top, area->Row(1)->Frame().bottom);
}

// Keys as the keypad sends them: its x key is the handheld's own x.
void TypeKeys(test::GuiEventScript& script, std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) script.Key(k);
}

TEST_F(MainWorkAreaTest, ExactAlgebraFromKeyPressesToTheResultRow) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1/3+1/6");
    TypeKeys(script, {0xEDB8, '+', 0xEDB8, 13});
    Type("2^100");
    // The root key of the soft keyboard.
    TypeKeys(script, {0xEE50, '(', '8', ')', 13});
    Run();
    ASSERT_EQ(area->RowCount(), 10);
    // A fraction box, whose linear text brackets its parts.
    EXPECT_EQ(RowText(*area, 1), "((1)/(2))");
    EXPECT_EQ(RowText(*area, 3), "2\xEE\x92x");
    EXPECT_EQ(RowText(*area, 5), "1267650600228229401496703205376");
    EXPECT_EQ(RowText(*area, 7), "2\xEE\x92\xEE\x50(2)");
}

}  // namespace
}  // namespace tl
