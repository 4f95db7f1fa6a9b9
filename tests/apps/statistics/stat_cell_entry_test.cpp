// The committed text of a cell: names, elements and formulas written to main
// memory, and the codes of refused entries.
#include "apps/statistics/stat_cell_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_token_table.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/os_real_bytes.h"
#include "stat_app_fixture.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"

namespace tl {
namespace {

class StatCellEntryTest : public StatAppFixture {
protected:
    // The system variable of a command-token name such as list3.
    static std::string TokenName(const char* keyword) {
        char name[3] = {};
        OsCodeName(TxtLookupToken(keyword), name);
        return name;
    }
    // Column c's elements as cell texts (width code 2); "-" for a kind the
    // cell shows left-aligned (anything but a number) is marked "L:".
    static std::vector<std::string> Cells(int c) {
        std::vector<std::string> out;
        const int n = StatColumnLength(c);
        for (int r = 1; r <= n; ++r) {
            StatCellValue v;
            if (!StatReadColumnCell(c, r, v)) {
                out.push_back("?");
                continue;
            }
            const char* t = v.DisplayText(2);
            const bool number = v.Kind() == StatCellValue::kReal || v.Kind() == StatCellValue::kComplex;
            out.push_back(std::string(number ? "" : "L:") + (t ? t : ""));
        }
        return out;
    }
    void SetUpDefaultLists() {
        ASSERT_TRUE(StatEnsureListSys());
        for (int i = 1; i <= 6; ++i) {
            const std::string name = TokenName(("list" + std::to_string(i)).c_str());
            MakeList("system", name.c_str(), {});
        }
    }
};

TEST_F(StatCellEntryTest, AnElementPastTheEndPadsTheListWithUndefined) {
    SetUpDefaultLists();
    const StatCellEntryResult r = StatEnterCell(3, 3, "5");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Cells(3), (std::vector<std::string>{"Undefined", "Undefined", "5"}));
    // A cell inside the list is replaced, exact or decimal by set-up flag 4.
    EXPECT_EQ(StatEnterCell(3, 1, "2/4").code, 0);
    EXPECT_EQ(Cells(3), (std::vector<std::string>{"L:1/2", "Undefined", "5"}));
    OsSetSetupFlag(kFlagDecimal, 1);
    EXPECT_EQ(StatEnterCell(3, 2, "2/4").code, 0);
    EXPECT_EQ(Cells(3), (std::vector<std::string>{"L:1/2", "0.5", "5"}));
}

TEST_F(StatCellEntryTest, ElementsTakeNumbersAndExpressionsButNoListsOrMatrices) {
    SetUpDefaultLists();
    EXPECT_EQ(StatEnterCell(1, 1, "{1,2}").code, 32);
    EXPECT_EQ(StatEnterCell(1, 1, "[[1,2]]").code, 32);
    EXPECT_EQ(StatColumnLength(1), 0);
    const StatCellEntryResult syntax = StatEnterCell(1, 1, "2+)");
    EXPECT_NE(syntax.code, 0);
    EXPECT_GE(syntax.errorPos, 0);

    EXPECT_EQ(StatEnterCell(1, 1, "x+1").code, 0);
    StatCellValue v;
    ASSERT_TRUE(StatReadColumnCell(1, 1, v));
    EXPECT_EQ(v.Kind(), StatCellValue::kExpression);
    EXPECT_EQ(std::string(v.LinearText()), "x+1");
}

TEST_F(StatCellEntryTest, AComplexNumberIsStoredOnlyInComplexMode) {
    SetUpDefaultLists();
    // 2+3i, the unit as the keyboard types it. Complex mode is flag 3 = 2;
    // any other value refuses a non-real result with 17.
    const char* text = "2+3\xEE\x01";
    OsSetSetupFlag(kFlagComplex, 0);
    EXPECT_EQ(StatEnterCell(1, 1, text).code, 17);
    OsSetSetupFlag(kFlagComplex, 1);
    EXPECT_EQ(StatEnterCell(1, 1, text).code, 17);
    EXPECT_EQ(StatColumnLength(1), 0);

    OsSetSetupFlag(kFlagComplex, 2);
    EXPECT_EQ(StatEnterCell(1, 1, text).code, 0);
    StatCellValue v;
    ASSERT_TRUE(StatReadColumnCell(1, 1, v));
    EXPECT_EQ(v.Kind(), StatCellValue::kComplex);
    ASSERT_NE(v.LinearText(), nullptr);
    EXPECT_EQ(std::string(v.LinearText()), text);
}

TEST_F(StatCellEntryTest, AListFormulaIsStoredAndKeptAsText) {
    SetUpDefaultLists();
    OsSetSetupFlag(kFlagDecimal, 1);
    EXPECT_EQ(StatEnterCell(2, kStatFormulaRow, "{1,2,3}*2").code, 0);
    EXPECT_EQ(Cells(2), (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_EQ(StatGetColumnFormula(2).value_or("none"), "{1,2,3}*2");
    // A formula that gives no list is refused and changes nothing.
    EXPECT_EQ(StatEnterCell(2, kStatFormulaRow, "7").code, 32);
    EXPECT_EQ(StatGetColumnFormula(2).value_or("none"), "{1,2,3}*2");
    // An empty text removes the formula, not the list.
    EXPECT_EQ(StatEnterCell(2, kStatFormulaRow, "").code, 0);
    EXPECT_EQ(StatGetColumnFormula(2).value_or("none"), "");
    EXPECT_EQ(StatColumnLength(2), 3);
}

TEST_F(StatCellEntryTest, AReadOnlyColumnRefusesElementsAndFormulas) {
    SetUpDefaultLists();
    MakeList("system", "residual", {"1"});
    ASSERT_TRUE(StatSetColumnList(7, "system", "residual"));
    EXPECT_EQ(StatEnterCell(7, 1, "2").code, 47);
    EXPECT_EQ(StatEnterCell(7, kStatFormulaRow, "{1}").code, 47);
    EXPECT_EQ(Cells(7), std::vector<std::string>{"1"});
}

bool Decline() { return false; }
bool Accept() { return true; }

TEST_F(StatCellEntryTest, NamesOpenListsCreateThemOrAskBeforeReplacingAnotherType) {
    SetUpDefaultLists();
    // A new name becomes an empty list of the current folder.
    EXPECT_EQ(StatEnterCell(8, kStatNameRow, "data").code, 0);
    char folder[9] = {}, name[9] = {};
    ASSERT_TRUE(StatGetColumnList(8, folder, name));
    EXPECT_STREQ(folder, "main");
    EXPECT_STREQ(name, "data");
    EXPECT_EQ(StatColumnLength(8), 0);

    // A command-token name is the system variable of its code.
    EXPECT_EQ(StatEnterCell(9, kStatNameRow, "list3").code, 0);
    ASSERT_TRUE(StatGetColumnList(9, folder, name));
    EXPECT_STREQ(folder, "system");
    EXPECT_EQ(std::string(name), TokenName("list3"));

    // A matrix of the name: declined leaves everything, accepted replaces it.
    char f[9] = "main", n[9] = "prg";
    ASSERT_EQ(OsCreateMatrix(f, n, 12, 1, 1, 1), 0);
    StatCellEntryGlobals().askRedefine = Decline;
    StatCellEntryResult r = StatEnterCell(8, kStatNameRow, "prg");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.cancelled);
    ASSERT_TRUE(StatGetColumnList(8, folder, name));
    EXPECT_STREQ(name, "data");
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("main", "prg", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, kMcsTypeMatrix);

    StatCellEntryGlobals().askRedefine = Accept;
    r = StatEnterCell(8, kStatNameRow, "prg");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.cancelled);
    ASSERT_EQ(McsFindVar("main", "prg", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, kMcsTypeList);

    // A locked variable of another type is refused without asking.
    char locked[9] = "lk";
    ASSERT_EQ(OsCreateMatrix(f, locked, 12, 1, 1, 1), 0);
    ASSERT_EQ(McsSetVarFlags("main", "lk", kMcsFlagLocked), 0);
    StatCellEntryGlobals().askRedefine = Accept;
    EXPECT_EQ(StatEnterCell(8, kStatNameRow, "lk").code, 47);
}

TEST_F(StatCellEntryTest, NameErrorsAndClosingAColumn) {
    SetUpDefaultLists();
    EXPECT_EQ(StatEnterCell(8, kStatNameRow, "nofolder\\x").code, 111);
    EXPECT_EQ(StatEnterCell(8, kStatNameRow, "system\\nothing").code, 33);
    // A token name whose variable is missing.
    McsDeleteVar("system", TokenName("list5").c_str());
    EXPECT_EQ(StatEnterCell(8, kStatNameRow, "list5").code, 33);
    // An empty name closes the column and drops its formula.
    ASSERT_EQ(StatEnterCell(2, kStatFormulaRow, "{1}").code, 0);
    EXPECT_EQ(StatEnterCell(2, kStatNameRow, "").code, 0);
    char folder[9] = {}, name[9] = {};
    EXPECT_FALSE(StatGetColumnList(2, folder, name));
    EXPECT_EQ(StatGetColumnFormula(2).value_or("none"), "");
}

}  // namespace
}  // namespace tl
