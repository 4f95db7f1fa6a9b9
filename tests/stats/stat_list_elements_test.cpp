// Element reads and writes of list variables and the whole-list operations.
#include "stats/stat_list_elements.h"

#include "base/mcs_vars.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

using StatListElementsTest = StatTest;

TEST_F(StatListElementsTest, ReadingAnElementGivesTheRealOrWhyNot) {
    MakeList("l", {R("2.5"), C("1", "2"), S("a"), E("x")});
    BcdReal value{};
    EXPECT_EQ(StatReadListElement("main", "l", 1, value), 0);
    EXPECT_DOUBLE_EQ(ToDouble(value), 2.5);
    EXPECT_EQ(StatReadListElement("main", "l", 2, value), 17);
    EXPECT_EQ(StatReadListElement("main", "l", 3, value), 32);
    EXPECT_EQ(StatReadListElement("main", "l", 4, value), 32);
    // Past the end, before the start, or no list at all.
    EXPECT_EQ(StatReadListElement("main", "l", 5, value), 33);
    EXPECT_EQ(StatReadListElement("main", "l", 0, value), 33);
    EXPECT_EQ(StatReadListElement("main", "nolist", 1, value), 33);
    MakeList("three", {R("1"), R("2"), R("3")});
    EXPECT_EQ(StatReadListElement("main", "three", 4, value), 33);

    EXPECT_EQ(StatListLength("main", "l"), 4);
    EXPECT_EQ(StatListLength("main", "nolist"), -1);
    ASSERT_EQ(McsStoreVar("main", "real", 1, 12, nullptr), 0);
    EXPECT_EQ(StatListLength("main", "real"), -1);
    EXPECT_TRUE(StatIsListVar("main", "l"));
    EXPECT_FALSE(StatIsListVar("main", "real"));
}

TEST_F(StatListElementsTest, CellValuesReadEveryKindTheEditorShows) {
    MakeList("l", {R("-4"), C("1", "-2"), S("abc"), E("x+1")});
    StatCellValue cell;
    ASSERT_TRUE(StatReadCellValue("main", "l", 1, cell));
    EXPECT_EQ(cell.Kind(), StatCellValue::kReal);
    EXPECT_DOUBLE_EQ(ToDouble(cell.Real()), -4);
    ASSERT_TRUE(StatReadCellValue("main", "l", 2, cell));
    EXPECT_EQ(cell.Kind(), StatCellValue::kComplex);
    EXPECT_DOUBLE_EQ(ToDouble(cell.Complex().im), -2);
    ASSERT_TRUE(StatReadCellValue("main", "l", 3, cell));
    EXPECT_EQ(cell.Kind(), StatCellValue::kString);
    EXPECT_STREQ(cell.LinearText(), "\"abc\"");
    ASSERT_TRUE(StatReadCellValue("main", "l", 4, cell));
    EXPECT_EQ(cell.Kind(), StatCellValue::kExpression);
    EXPECT_STREQ(cell.LinearText(), "x+1");
    EXPECT_FALSE(StatReadCellValue("main", "l", 5, cell));
}

TEST_F(StatListElementsTest, WritingPastTheEndFillsWithUndefined) {
    MakeList("l", {E("x")});
    StatCellValue text;
    const char* word = "text";
    text.SetText(reinterpret_cast<const std::uint8_t*>(word), false);
    ASSERT_TRUE(StatWriteListValue("main", "l", 3, text));
    EXPECT_EQ(Texts("l"), (std::vector<std::string>{"expr:x", "Undefined", "\"text\""}));
    // Replacing an element changes only its size and bytes.
    StatCellValue number;
    number.SetComplex({Num("3"), Num("4")});
    ASSERT_TRUE(StatWriteListValue("main", "l", 1, number));
    EXPECT_EQ(Texts("l")[0], "3,4");
    EXPECT_FALSE(StatWriteListValue("main", "nolist", 1, number));
    // An empty text (found by fuzzing: it has no bytes to copy).
    StatCellValue empty;
    empty.SetText(reinterpret_cast<const std::uint8_t*>(""), false);
    ASSERT_TRUE(StatWriteListValue("main", "l", 2, empty));
    EXPECT_EQ(Texts("l")[1], "\"\"");
    EXPECT_FALSE(StatWriteListValue("main", "l", 0, number));
}

TEST_F(StatListElementsTest, RealWritesAndInsertsMakeAMissingList) {
    // A missing list is made with one element: only position 1 can be written.
    EXPECT_FALSE(StatWriteListReal("main", "a", 2, Num("5")));
    ASSERT_TRUE(StatWriteListReal("main", "b", 1, Num("5")));
    EXPECT_EQ(Texts("b"), Shown({"5"}));
    ASSERT_TRUE(StatWriteListReal("main", "b", 3, Num("7")));
    EXPECT_EQ(Texts("b"), (std::vector<std::string>{"5", "Undefined", "7"}));

    ASSERT_TRUE(StatInsertListReal("main", "b", 2, Num("6")));
    EXPECT_EQ(Texts("b"), (std::vector<std::string>{"5", "6", "Undefined", "7"}));
    ASSERT_TRUE(StatInsertListReal("main", "c", 1, Num("1")));
    EXPECT_EQ(Texts("c"), Shown({"1"}));
    EXPECT_FALSE(StatInsertListReal("main", "d", 2, Num("1")));
    EXPECT_FALSE(Exists("main", "d"));

    ASSERT_TRUE(StatDeleteListElement("main", "b", 3));
    EXPECT_EQ(Texts("b"), Shown({"5", "6", "7"}));
    EXPECT_FALSE(StatDeleteListElement("main", "b", 4));
}

TEST_F(StatListElementsTest, AFullListIsNotReplacedWhenAnInsertFails) {
    StatVarName names("main", "full");
    ASSERT_EQ(OsCreateList(names.folder, names.name, 12, kStatMaxListCount, kMcsKindReal), 0);
    EXPECT_FALSE(StatInsertListReal("main", "full", 1, Num("1")));
    EXPECT_EQ(StatListLength("main", "full"), kStatMaxListCount);
    // Another variable of the name is no list to make anew either.
    ASSERT_EQ(McsStoreVar("main", "real", 1, 12, nullptr), 0);
    EXPECT_FALSE(StatInsertListReal("main", "real", 1, Num("1")));
    EXPECT_EQ(StatListLength("main", "real"), -1);
}

TEST_F(StatListElementsTest, ClearingAndDeletingRespectLocksAndSystem) {
    MakeList("l", {R("1"), R("2")});
    EXPECT_EQ(StatClearListVar("main", "l"), 0);
    EXPECT_EQ(StatListLength("main", "l"), 0);
    MakeList("l", {R("1")});
    ASSERT_EQ(McsLockVar("main", "l"), 0);
    EXPECT_EQ(StatClearListVar("main", "l"), 47);
    EXPECT_EQ(StatDeleteListVar("main", "l"), 47);
    EXPECT_EQ(StatListLength("main", "l"), 1);
    ASSERT_EQ(McsUnlockVar("main", "l"), 0);
    EXPECT_EQ(StatDeleteListVar("main", "l"), 0);
    EXPECT_FALSE(Exists("main", "l"));
    EXPECT_EQ(StatDeleteListVar("main", "l"), 4);
    EXPECT_EQ(StatDeleteListVar("system", "any"), 47);
    EXPECT_EQ(StatDeleteListVar("SYSTEM", "any"), 47);

    EXPECT_TRUE(StatCreateEmptyList("main", "e"));
    EXPECT_EQ(StatListLength("main", "e"), 0);
    EXPECT_FALSE(StatCreateEmptyList("system", "e"));
    EXPECT_FALSE(Exists("system", "e"));
}

}  // namespace
}  // namespace tl::test
