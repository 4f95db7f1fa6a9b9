// The animation table's model and clipboard object: selection, order,
// copies, the matrix of a copy, and the stored columns.
#include "apps/geometry/geo_value_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "os/os_app_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

std::unique_ptr<GeoValueColumn> Column(const char* name, int count, int first = 0) {
    auto column = std::make_unique<GeoValueColumn>(MbString(name));
    for (int i = 0; i < count; ++i) column->Append(N(first + i));
    return column;
}

std::string Names(const GeoValueTable& table) {
    std::string out;
    for (std::int32_t i = 0; i < table.ColumnCount(); ++i) out += table.ColumnAt(i).column->GetName().Text();
    return out;
}

std::string Text(const BcdValue& v) { return v.BcdToMbString().Text(); }

using GeoValueTableTest = OsAppFixture;

TEST_F(GeoValueTableTest, MoveToFrontKeepsEachGroupsOrder) {
    GeoValueTable table;
    for (const char* name : {"1", "2", "3", "4"}) table.Append(Column(name, 2));
    ASSERT_TRUE(table.ToggleSelected(1));
    ASSERT_TRUE(table.ToggleSelected(3));
    table.MoveSelectedToFront();
    EXPECT_EQ(Names(table), "2413");
    EXPECT_TRUE(table.ColumnAt(0).Selected() && table.ColumnAt(1).Selected());
    EXPECT_FALSE(table.ColumnAt(2).Selected() || table.ColumnAt(3).Selected());
    // Beyond the last column nothing flips.
    EXPECT_FALSE(table.ToggleSelected(4));
    EXPECT_FALSE(table.ToggleSelected(-1));
    table.DeleteSelected();
    EXPECT_EQ(Names(table), "13");
}

TEST_F(GeoValueTableTest, CopiesAreIndependentAndNothingSelectedMakesNoClip) {
    GeoValueTable table;
    table.Append(Column("a", 3, 10));
    table.Append(Column("b", 20));
    EXPECT_EQ(table.MaxRows(), 20);
    EXPECT_EQ(table.MakeClip(), nullptr);
    table.SelectAll();
    std::unique_ptr<GeoValueTableClip> clip = table.MakeClip();
    ASSERT_NE(clip, nullptr);
    table.DeleteSelected();
    EXPECT_EQ(table.ColumnCount(), 0);
    EXPECT_EQ(table.MaxRows(), 0);
    // The clip's columns outlive the table's; a paste appends fresh copies,
    // unselected, as often as it is made.
    ASSERT_TRUE(table.PasteFrom(clip.get()));
    ASSERT_TRUE(table.PasteFrom(clip.get()));
    EXPECT_EQ(Names(table), "abab");
    EXPECT_EQ(Text(table.ColumnAt(2).column->Value(2)), "12");
    EXPECT_FALSE(table.ColumnAt(0).Selected());
    EXPECT_NE(table.ColumnAt(0).column.get(), clip->Columns()[0].column.get());
    // Other clipboard objects paste nothing.
    OsClipText text("1");
    EXPECT_FALSE(table.PasteFrom(&text));
    EXPECT_EQ(table.ColumnCount(), 4);
}

TEST_F(GeoValueTableTest, StepColumnComputesItsValuesAndClonesItsRule) {
    BcdValue half = N(1);
    half /= N(2);
    GeoStepColumn column(MbString("t"), 4, N(3), half);
    EXPECT_EQ(Text(column.Value(0)), "3");
    EXPECT_EQ(Text(column.Value(3)), "4.5");
    EXPECT_TRUE(column.Value(4).BcdValIsNonNumber());
    const std::unique_ptr<GeoValueColumn> copy = column.Clone();
    EXPECT_EQ(copy->Count(), 4);
    EXPECT_EQ(Text(copy->Value(1)), "3.5");
    EXPECT_STREQ(copy->GetName().Text(), "t");
}

// Columns of 20 and 5 values copy as a 20 x 2 matrix whose cells below the
// shorter column stay empty.
TEST_F(GeoValueTableTest, CopyOfUnevenColumnsIsAMatrixWithEmptyCells) {
    GeoValueTable table;
    table.Append(Column("x", 20, 1));
    table.Append(Column("y", 5, 100));
    table.SelectAll();
    std::unique_ptr<GeoValueTableClip> clip = table.MakeClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsKind(OsClipKind::kText));
    EXPECT_TRUE(clip->IsKind(OsClipKind::kExpr));
    EXPECT_TRUE(clip->IsKind(GeoClipKind::kValueColumns));
    EXPECT_FALSE(clip->IsKind(GeoClipKind::kValueColumns + 1));
    RefHandle tree;
    clip->Dispatch(&tree, OsClipKind::kExpr);
    MthBox* box = MthBoxOf(tree);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Kind(), MthKind::kBracket);
    MthGridBox* grid = MthBoxOf(static_cast<MthBracketBox*>(box)->Child())->AsGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->RowCount(), 20);
    ASSERT_EQ(grid->ColumnCount(), 2);
    int emptyInSecond = 0;
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(std::string(grid->CellAt(r, 0)->GetLinearText(nullptr).Text()), std::to_string(r + 1));
        const std::string cell = grid->CellAt(r, 1)->GetLinearText(nullptr).Text();
        if (r < 5)
            EXPECT_EQ(cell, std::to_string(100 + r));
        else if (cell.empty())
            ++emptyInSecond;
    }
    EXPECT_EQ(emptyInSecond, 15);
    MbString text;
    clip->Dispatch(&text, OsClipKind::kText);
    const std::string linear = text.Text();
    EXPECT_EQ(linear.rfind("[[1,100]", 0), 0u) << linear;
    EXPECT_NE(linear.find("[20,"), std::string::npos) << linear;
}

TEST_F(GeoValueTableTest, StoredColumnsReadBackAndDamageKeepsWhatWasThere) {
    GeoValueTable table;
    table.Append(Column("len", 3, 7));
    BcdValue step = N(1);
    step /= N(4);
    table.Append(std::make_unique<GeoStepColumn>(MbString("t"), 5, N(2), step));
    table.ToggleSelected(1);
    const std::vector<std::uint8_t> bytes =
        test::WriteTwoPass([&](DataOutStream& out) { table.WriteTo(out); }).bytes;
    const auto readBack = [](std::vector<std::uint8_t> stored, GeoValueTable& into) {
        DataInStream in;
        test::ReaderOver(in, std::vector<std::uint8_t>(stored.begin() + 4, stored.end()));
        into.ReadFrom(in);
        return in.GetError();
    };
    GeoValueTable again;
    ASSERT_EQ(readBack(bytes, again), 0);
    ASSERT_EQ(again.ColumnCount(), 2);
    EXPECT_EQ(Names(again), "lent");
    EXPECT_EQ(Text(again.ColumnAt(0).column->Value(2)), "9");
    EXPECT_NE(dynamic_cast<const GeoStepColumn*>(again.ColumnAt(1).column.get()), nullptr);
    EXPECT_EQ(Text(again.ColumnAt(1).column->Value(4)), "3");
    EXPECT_TRUE(again.ColumnAt(1).Selected());
    EXPECT_EQ(test::WriteTwoPass([&](DataOutStream& out) { again.WriteTo(out); }).bytes, bytes);

    // A column kind that does not exist, and a cut-off stream.
    std::vector<std::uint8_t> badKind = bytes;
    const std::size_t firstKind = 4 + 2 + 4 + 4;
    badKind[firstKind] = 7;
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
    for (const auto& damaged : {badKind, cut}) {
        GeoValueTable kept;
        kept.Append(Column("old", 1));
        EXPECT_NE(readBack(damaged, kept), 0);
        EXPECT_EQ(Names(kept), "old");
    }
}

}  // namespace
}  // namespace tl
