// The command table against what the wizard and Main rely on: the unused
// rows, the field texts Main asks for, and output rows whose byte sizes
// match the value layouts the calculations load.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_result_lines.h"
#include "numbers/bcd_text.h"
#include "os/os_messages.h"
#include "stat_app_fixture.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

class StatCommandTableTest : public StatAppFixture {
protected:
    static BcdReal Real(const char* text) {
        BcdReal v{};
        BcdFromText(text, v);
        return v;
    }
    // The caption and value lines of a command's outputs read from a set-up.
    static std::string Lines(int command, const StatCalcSetup& s) {
        const StatCommandRecord& c = StatCommand(command);
        std::string out;
        for (int r = 0; r < c.outputCount; ++r) {
            if (c.outputs[r].group == StatGroup::kEcho || c.outputs[r].group == StatGroup::kOwnPage)
                continue;
            std::string caption = StatFieldCaption(c.outputs[r]), value;
            const std::uint8_t* cursor = s.values.Bytes() + StatOutputOffset(command, r);
            StatFormatOutputLine(c.outputs[r].kind, cursor, caption, value);
            out += caption + " " + value + ";";
        }
        return out;
    }
};

TEST_F(StatCommandTableTest, RowsThirtyEightToFiftyTwoAreAllZero) {
    for (int n = 38; n <= 52; ++n) {
        const StatCommandRecord& c = StatCommand(n);
        EXPECT_EQ(c.inputCount, 0) << n;
        EXPECT_EQ(c.outputCount, 0) << n;
        EXPECT_EQ(c.inputs, nullptr) << n;
        EXPECT_EQ(c.name, nullptr) << n;
        EXPECT_EQ(c.description, 0) << n;
        EXPECT_EQ(StatCommandTextIndex(n), 0) << n;
    }
    int used = 0;
    for (int n = 0; n < kStatCommandCount; ++n) used += StatCommand(n).name ? 1 : 0;
    EXPECT_EQ(used, 42);
    EXPECT_EQ(StatCommand(57).name, nullptr);
    EXPECT_EQ(StatCommand(-1).name, nullptr);
}

TEST_F(StatCommandTableTest, MainsFieldTextsAnswerOnlyTheDistributionRows) {
    ASSERT_NE(StatCmdFieldText(639, 0, false), nullptr);
    EXPECT_STREQ(StatCmdFieldText(639, 0, false), "Tail setting");
    EXPECT_STREQ(StatCmdFieldText(639, 1, false), "prob");
    EXPECT_STREQ(StatCmdFieldText(639, 0, true), OsGetMessage(1934));
    EXPECT_EQ(StatCmdFieldText(617, 0, false), nullptr);
    EXPECT_EQ(StatCmdFieldText(660, 0, false), nullptr);
    EXPECT_EQ(StatCmdFieldText(639, -1, false), nullptr);
    EXPECT_EQ(StatCmdFieldText(639, 4, false), nullptr);
    // ChiGOFTest's visible rows are the variable-form ones and df.
    EXPECT_STREQ(StatCmdFieldText(676, 0, false), "Observed");
    EXPECT_STREQ(StatCmdFieldText(676, 2, false), "df");
    EXPECT_EQ(StatCountVisibleField(StatCommand(56).inputs, 5, 0), 2);
    EXPECT_EQ(StatCountVisibleField(StatCommand(56).inputs, 5, 3), 5);
}

TEST_F(StatCommandTableTest, WizardTextsCategoriesAndGraphs) {
    EXPECT_STREQ(StatWizardTextGet(2), "Next >>");
    EXPECT_STREQ(StatWizardTextGet(3), "<< Back");
    EXPECT_STREQ(StatWizardTextGet(51), "Inv. Distribution");
    EXPECT_STREQ(StatWizardTextGet(61), "Cell");
    EXPECT_STREQ(StatWizardTextGet(0), "");
    EXPECT_STREQ(StatCommandDisplayName(0), "One-Sample ZTest");
    EXPECT_STREQ(StatCommandDisplayName(17), "Normal PD");
    EXPECT_STREQ(StatCommandDisplayName(55), "Inverse Hypergeometric");
    EXPECT_EQ(StatCategoryCount(0), 12);
    EXPECT_EQ(StatCategoryCount(1), 6);
    EXPECT_EQ(StatCategoryCount(2), 16);
    EXPECT_EQ(StatCategoryCount(3), 8);
    EXPECT_EQ(StatCategoryCommand(0, 8), 56);
    EXPECT_EQ(StatCategoryCommand(2, 0), 17);
    EXPECT_EQ(StatCategoryCommand(3, 0), 19);
    EXPECT_EQ(StatCategoryCommand(3, 8), -1);
    // Every command of the table is listed exactly once.
    int listed[kStatCommandCount] = {};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < StatCategoryCount(k); ++i) ++listed[StatCategoryCommand(k, i)];
    for (int n = 0; n < kStatCommandCount; ++n)
        EXPECT_EQ(listed[n], StatCommand(n).name ? 1 : 0) << n;
    EXPECT_TRUE(StatIsTestOrInterval(56));
    EXPECT_FALSE(StatIsTestOrInterval(17));
    for (int n : {10, 11, 16, 32, 37, 55}) EXPECT_FALSE(StatHasGraphButton(n)) << n;
    for (int n : {0, 9, 17, 19, 53, 56}) EXPECT_TRUE(StatHasGraphButton(n)) << n;
    EXPECT_EQ(StatDistGraphKind(6).family, 2);
    EXPECT_EQ(StatDistGraphKind(6).variant, 9);
}

TEST_F(StatCommandTableTest, AnovaOutputsAreShownInGroupOrder) {
    const int oneWay[] = {0, 4, 2, 6, 7, 1, 5, 3};
    for (int p = 0; p < 8; ++p) EXPECT_EQ(StatOutputOrder(9, p), oneWay[p]);
    EXPECT_EQ(StatOutputOrder(10, 1), 8);
    EXPECT_EQ(StatOutputOrder(10, 17), 7);
    EXPECT_EQ(StatOutputOrder(10, 18), 18);
    EXPECT_EQ(StatOutputOrder(0, 3), 3);
}

TEST_F(StatCommandTableTest, DefaultTextsAndHelpSummary) {
    EXPECT_STREQ(StatDefaultFieldText(17, 1, false), "1");  // NormPD sigma
    EXPECT_STREQ(StatDefaultFieldText(18, 3, false), "0");  // NormCD mu
    EXPECT_STREQ(StatDefaultFieldText(19, 2, false), "1");
    EXPECT_STREQ(StatDefaultFieldText(0, 2, false), "");  // OneSampleZTest sigma
    EXPECT_STREQ(StatDefaultFieldText(6, 3, true), "1");  // LinRegTTest Freq in cell mode
    EXPECT_STREQ(StatDefaultFieldText(6, 3, false), "");
    EXPECT_EQ(StatHelpSummary("Short"), "Short\xEE\x8F");
    EXPECT_EQ(StatHelpSummary("Two\rlines"), "Two\xEE\x8F");
    EXPECT_EQ(StatHelpSummary("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrstuv\xEE\x8F");
    EXPECT_STREQ(StatCommandHelp(-1), "");
    EXPECT_STREQ(StatCommandHelp(0), OsGetMessage(1958));
}

// The value layout of a one-sample z test as the calculation loads it.
TEST_F(StatCommandTableTest, TestOutputsReadTheLoadedLayout) {
    ASSERT_TRUE(StatWriteCalcState(100, 0));
    ASSERT_TRUE(StatWriteAnswer(Real("0")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kZValue), Real("1.5")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kProb), Real("0.25")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kMeanX), Real("4.5")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kSX), Real("2")));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kNStat), Real("8")));
    StatCalcSetup s;
    ASSERT_EQ(s.LoadResultVars(), 0);
    EXPECT_EQ(Lines(0, s), "\xED\x72\xEE\x11 0;z 1.5;prob 0.25;\xEE\x0C 4.5;s\xED\xE6 2;n 8;");
}

// Separator and Blank rows take no bytes: *xInv and the echoes stay in step.
TEST_F(StatCommandTableTest, InverseDiscreteSeparatorsTakeNoBytes) {
    for (int command : {35, 36, 37, 55}) {
        const StatCommandRecord& c = StatCommand(command);
        ASSERT_EQ(c.outputCount, c.inputCount + 4) << command;
        const int separator = c.outputCount - 3;
        EXPECT_EQ(c.outputs[separator].kind, StatOutKind::kSeparator);
        EXPECT_EQ(StatOutputOffset(command, separator), 12 * (c.inputCount + 1)) << command;
        EXPECT_EQ(StatOutputOffset(command, separator + 1), StatOutputOffset(command, separator));
        EXPECT_EQ(StatOutputOffset(command, separator + 2), StatOutputOffset(command, separator));
        EXPECT_EQ(StatOutputBytes(c.outputs[separator + 2]), 0);  // *xInv has a page of its own
    }
    ASSERT_TRUE(StatWriteCalcState(137, 0));
    ASSERT_TRUE(StatWriteResultVar(StatResultCode(StatResult::kXInv), Real("4")));
    StatCalcSetup s;
    ASSERT_EQ(s.LoadResultVars(), 0);
    EXPECT_EQ(Lines(35, s), "xInv 4;---------- ;prob- ;");
    EXPECT_EQ(StatOutputOffset(19, 1), 16);  // InvNormCD: x2InvN after the header and x1InvN
    EXPECT_EQ(StatOutputOffset(6, 2), 4);    // LinRegTTest: t after the condition word
}

}  // namespace
}  // namespace tl
