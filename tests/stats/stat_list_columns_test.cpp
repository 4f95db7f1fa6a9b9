// The editor's columns: "LISTSYS" and "LISTCAL".
#include "stats/stat_list_columns.h"

#include <cstring>

#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

class StatListColumnsTest : public StatBackendTest {
protected:
    static std::string List(int k) { return std::string{'\xE4', static_cast<char>(0x5C + k)}; }
    static std::uint32_t Size(const char* name) {
        std::uint32_t size = 0;
        return McsFindVar("system", name, nullptr, nullptr, nullptr, &size) == 0 ? size : 0;
    }
    struct Column {
        bool ok;
        std::string folder, name;
        bool readOnly;
    };
    static Column Get(int c) {
        char folder[9], name[9];
        bool readOnly = true;
        const bool ok = StatGetColumnList(c, folder, name, &readOnly);
        return {ok, folder, name, readOnly};
    }
};

TL_STAT_ON_BOTH_BACKENDS(StatListColumnsTest);

TEST_P(StatListColumnsTest, AMissingListSysIsMadeOnLookup) {
    EXPECT_EQ(StatColumnCount(), 0);
    char folder[9], name[9];
    ASSERT_TRUE(StatGetColumnList(3, folder, name));
    EXPECT_STREQ(folder, "system");
    EXPECT_EQ(name, List(3));
    EXPECT_EQ(Size("LISTSYS"), 1588u);
    EXPECT_EQ(StatColumnCount(), 6);
    EXPECT_FALSE(StatGetColumnList(7, folder, name));
    EXPECT_FALSE(StatGetColumnList(0, folder, name));
    EXPECT_FALSE(StatGetColumnList(100, folder, name));

    // One of the wrong size is replaced by the defaults.
    StatSetColumnList(1, "main", "x");
    McsDeleteVar("system", "LISTSYS");
    const std::vector<std::uint8_t> shorter(1584, 0);
    ASSERT_EQ(McsStoreVar("system", "LISTSYS", 78, 1584, shorter.data()), 0);
    ASSERT_TRUE(StatGetColumnList(1, folder, name));
    EXPECT_EQ(name, List(1));
    EXPECT_EQ(Size("LISTSYS"), 1588u);
}

TEST_P(StatListColumnsTest, ReadOnlyListsAreTheSystemOnesAndLockedOnes) {
    ASSERT_TRUE(ListSysReset());
    MakeList(List(3).c_str(), {R("1")}, "system");
    MakeList("residual", {R("1")}, "system");
    MakeList("mine", {R("1")});
    MakeList("locked", {R("1")});
    ASSERT_EQ(McsLockVar("main", "locked"), 0);

    EXPECT_EQ(StatListIsReadOnly("system", List(3).c_str()), 0);
    EXPECT_EQ(StatListIsReadOnly("system", "residual"), 1);
    EXPECT_EQ(StatListIsReadOnly("System", "residual"), 1);
    EXPECT_EQ(StatListIsReadOnly("main", "mine"), 0);
    EXPECT_EQ(StatListIsReadOnly("main", "locked"), 1);
    EXPECT_TRUE(StatListIsReadOnlyFlag("main", "locked"));

    ASSERT_TRUE(StatSetColumnList(7, "system", "residual"));
    ASSERT_TRUE(StatSetColumnList(8, "main", "locked"));
    ASSERT_TRUE(StatSetColumnList(9, "main", "mine"));
    EXPECT_EQ(StatColumnCount(), 9);
    const Column third = Get(3), seventh = Get(7), eighth = Get(8), ninth = Get(9);
    EXPECT_TRUE(third.ok && !third.readOnly);
    EXPECT_TRUE(seventh.ok && seventh.readOnly);
    EXPECT_TRUE(eighth.ok && eighth.readOnly);
    EXPECT_TRUE(ninth.ok && !ninth.readOnly);
    EXPECT_TRUE(StatColumnIsReadOnly(8));
    EXPECT_FALSE(StatColumnIsReadOnly(9));
    // With the question asked, a missing variable is no valid column.
    EXPECT_FALSE(Get(4).ok);
    char folder[9], name[9];
    EXPECT_TRUE(StatGetColumnList(4, folder, name));
    // A folder that does not exist neither.
    ASSERT_TRUE(StatSetColumnList(10, "nofolder", "x"));
    EXPECT_FALSE(StatGetColumnList(10, folder, name));
}

TEST_P(StatListColumnsTest, ClosingTheLastColumnLowersTheCount) {
    ASSERT_TRUE(ListSysReset());
    MakeList("a", {R("1")});
    ASSERT_TRUE(StatSetColumnList(8, "main", "a"));
    EXPECT_EQ(StatColumnCount(), 8);
    ASSERT_EQ(StatCloseColumn(6), 0);
    // Columns 7 and 6 are empty now; column 5 holds list5.
    ASSERT_EQ(StatCloseColumn(8), 0);
    EXPECT_EQ(StatColumnCount(), 5);
    // A column above the count is left alone.
    EXPECT_EQ(StatCloseColumn(9), 0);
    EXPECT_EQ(StatColumnCount(), 5);
    for (int c = 1; c <= 5; ++c) ASSERT_EQ(StatCloseColumn(6 - c), 0);
    EXPECT_EQ(StatColumnCount(), 0);
    McsDeleteVar("system", "LISTSYS");
    EXPECT_EQ(StatCloseColumn(1), kMcsErrNoVar);
    EXPECT_FALSE(StatSetColumnList(1, "main", "a"));
}

TEST_P(StatListColumnsTest, DeadColumnsAreClosed) {
    ASSERT_TRUE(ListSysReset());
    for (int k = 1; k <= 6; ++k) MakeList(List(k).c_str(), {}, "system");
    ASSERT_EQ(McsStoreVar("main", "real", 1, 12, nullptr), 0);
    ASSERT_TRUE(StatSetColumnList(7, "main", "real"));
    ASSERT_TRUE(StatSetColumnList(8, "main", "gone"));
    EXPECT_TRUE(StatCloseDeadColumns());
    EXPECT_EQ(StatColumnCount(), 6);
    EXPECT_FALSE(StatCloseDeadColumns());
}

TEST_P(StatListColumnsTest, CellsLengthsClearAndDeleteGoThroughTheColumn) {
    ASSERT_TRUE(ListSysReset());
    MakeList("a", {R("1"), R("2")});
    ASSERT_TRUE(StatSetColumnList(7, "main", "a"));
    EXPECT_EQ(StatColumnLength(7), 2);
    EXPECT_EQ(StatColumnLength(8), 0);
    EXPECT_EQ(StatColumnLength(1), -1);  // list1 does not exist yet
    StatCellValue cell;
    ASSERT_TRUE(StatReadColumnCell(7, 2, cell));
    EXPECT_DOUBLE_EQ(ToDouble(cell.Real()), 2);
    cell.SetReal(Num("5"));
    ASSERT_TRUE(StatWriteColumnCell(7, 4, cell));
    EXPECT_EQ(Texts("a"), (std::vector<std::string>{"1", "2", "Undefined", "5"}));
    EXPECT_FALSE(StatWriteColumnCell(8, 1, cell));

    ASSERT_EQ(McsLockVar("main", "a"), 0);
    EXPECT_EQ(StatClearColumnList(7), 47);
    EXPECT_EQ(StatDeleteColumnList(7), 47);
    ASSERT_EQ(McsUnlockVar("main", "a"), 0);
    EXPECT_EQ(StatClearColumnList(7), 0);
    EXPECT_EQ(StatColumnLength(7), 0);
    EXPECT_EQ(StatClearColumnList(8), 4);
    EXPECT_EQ(StatDeleteColumnList(7), 0);
    EXPECT_FALSE(Exists("main", "a"));
    EXPECT_EQ(StatColumnCount(), 6);
    EXPECT_EQ(StatDeleteColumnList(7), 4);
    // The default lists of "system" are never deleted.
    MakeList(List(1).c_str(), {R("1")}, "system");
    EXPECT_EQ(StatDeleteColumnList(1), 47);
}

TEST_P(StatListColumnsTest, EvaluatingACellReplacesItsExpression) {
    ASSERT_TRUE(ListSysReset());
    OsSetSetupFlag(kFlagComplex, 2);
    MakeList("a", {E("1/4"), E("1+2*\xEE\x01"), S("t"), E("x"), E("{1,2}")});
    ASSERT_TRUE(StatSetColumnList(7, "main", "a"));
    EXPECT_EQ(StatEvaluateColumnCell(7, 1), 0);
    EXPECT_EQ(StatEvaluateColumnCell(7, 2), 0);
    EXPECT_EQ(StatEvaluateColumnCell(7, 3), 0);
    EXPECT_EQ(StatEvaluateColumnCell(7, 4), 65);
    EXPECT_NE(StatEvaluateColumnCell(7, 5), 0);
    EXPECT_EQ(StatEvaluateColumnCell(7, 6), 4);
    const std::vector<std::string> texts = Texts("a");
    EXPECT_EQ(texts[0], Shown({"0.25"})[0]);
    EXPECT_EQ(texts[1], "1,2");
    EXPECT_EQ(texts[2], "\"t\"");
    EXPECT_EQ(texts[3], "expr:x");
}

TEST_P(StatListColumnsTest, FormulasPadListCalWithEmptyTexts) {
    EXPECT_EQ(StatGetColumnFormula(4), std::nullopt);
    ASSERT_TRUE(StatSetColumnFormula(4, "list1*2"));
    EXPECT_EQ(Texts("LISTCAL", "system"),
              (std::vector<std::string>{"\"\"", "\"\"", "\"\"", "\"list1*2\""}));
    EXPECT_EQ(StatGetColumnFormula(1), std::string());
    EXPECT_EQ(StatGetColumnFormula(4), std::string("list1*2"));
    EXPECT_EQ(StatGetColumnFormula(5), std::nullopt);
    // Each text takes its bytes, a terminator and zeros to whole words.
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", "LISTCAL", nullptr, nullptr, nullptr, &size), 0);
    EXPECT_EQ(size, 4u + 4 * 4 + 3 * 4 + 8);
    ASSERT_TRUE(StatSetColumnFormula(2, "abc"));
    ASSERT_TRUE(StatSetColumnFormula(4, nullptr));
    EXPECT_EQ(StatGetColumnFormula(2), std::string("abc"));
    EXPECT_EQ(StatGetColumnFormula(4), std::string());
    EXPECT_FALSE(StatSetColumnFormula(0, "x"));
    EXPECT_FALSE(StatSetColumnFormula(100, "x"));
    EXPECT_EQ(StatGetColumnFormula(100), std::nullopt);

    // Not a text: no formula.
    MakeList("LISTCAL", {R("1")}, "system");
    EXPECT_EQ(StatGetColumnFormula(1), std::nullopt);
    EXPECT_EQ(StatDeleteListCal(), 0);
    ASSERT_EQ(McsStoreVar("system", "LISTCAL", 1, 12, nullptr), 0);
    EXPECT_FALSE(StatSetColumnFormula(1, "x"));
}

}  // namespace
}  // namespace tl::test
