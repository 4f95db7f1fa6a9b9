// How the engine checks and reads data and frequency lists.
#include "stats/stat_list_input.h"

#include <cstring>

#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"
#include "stats/stat_element.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatListInputTest : public StatBackendTest {};
TL_STAT_ON_BOTH_BACKENDS(StatListInputTest);

struct Extremes {
    int code;
    BcdReal min, max;
};

Extremes Data(const char* name) {
    Extremes e{};
    e.code = StatReadListData({"main", name}, e.min, e.max);
    return e;
}

Extremes WithFreq(const char* name, const char* freq) {
    Extremes e{};
    e.code = StatReadListWithFreq({"main", name}, {"main", freq}, e.min, e.max);
    return e;
}

TEST_P(StatListInputTest, DataListsGiveTheirExtremes) {
    MakeList("l", {R("3"), E("-1/2"), R("7"), R("2")});
    Extremes e = Data("l");
    ASSERT_EQ(e.code, 0);
    EXPECT_DOUBLE_EQ(ToDouble(e.min), -0.5);
    EXPECT_DOUBLE_EQ(ToDouble(e.max), 7);
    // Undefined first: the next element takes both extremes and ends the walk.
    MakeList("u", {Undef(), R("5")});
    e = Data("u");
    EXPECT_EQ(e.code, 0);
    EXPECT_DOUBLE_EQ(ToDouble(e.min), 5);
    EXPECT_DOUBLE_EQ(ToDouble(e.max), 5);
    // An error value passes its own code.
    MakeList("err", {R("1"), ErrorElem(44)});
    EXPECT_EQ(Data("err").code, 44);
}

TEST_P(StatListInputTest, DataListsAreRefusedWithTheirCodes) {
    const struct {
        std::vector<TestElem> elems;
        int code;
    } cases[] = {
        {{R("1"), C("1", "1")}, 16},
        {{R("1"), S("a")}, 8},
        {{}, 8},  // no elements: refused before the count is read
        {{R("1"), E("x")}, 4},
        {{E("\xEE\x01")}, 4},
    };
    for (const auto& c : cases) {
        MakeList("l", c.elems);
        const Extremes e = Data("l");
        EXPECT_EQ(e.code, c.code) << c.elems.size();
        EXPECT_EQ(BcdGetErrorCode(e.min), c.code);
        EXPECT_EQ(BcdGetErrorCode(e.max), c.code);
    }
    EXPECT_EQ(Data("none").code, 65);
    BcdReal min{}, max{};
    EXPECT_EQ(StatReadListData({"nofolder", "l"}, min, max), 65);
}

// The one-pass reads and writes give what the element-by-element calls give,
// and stop where those would.
TEST_P(StatListInputTest, WholeListsReadAndWrittenAsElementByElement) {
    MakeList("l", {R("3"), E("-1/2"), R("7"), E("x"), R("2")});
    const StatListRef l{"main", "l"};
    std::vector<BcdReal> out;
    int failed = -1;
    EXPECT_EQ(StatReadElementsAsReal(l, 5, out, &failed), 4);
    EXPECT_EQ(failed, 3);  // the expression of a name
    for (int i = 0; i < 3; ++i) {
        BcdReal one{};
        ASSERT_EQ(StatReadElementAsReal(l, i, one), 0);
        EXPECT_EQ(std::memcmp(&one, &out[std::size_t(i)], sizeof one), 0) << i;
    }
    EXPECT_EQ(StatCopyRealElements(l, 5, out, &failed), 4);
    EXPECT_EQ(failed, 1);  // no evaluation there
    MakeList("r", {R("1"), R("2")});
    EXPECT_EQ(StatCopyRealElements({"main", "r"}, 3, out, &failed), 4);
    EXPECT_EQ(failed, 2);  // past the end

    // A complex element in the way is rewritten as a real as one write does.
    MakeList("w", {R("1"), C("1", "1"), R("2")});
    const StatListRef w{"main", "w"};
    ASSERT_EQ(StatSetElementReals(w, {Num("4"), Num("5"), Num("6")}), 0);
    for (int i = 0; i < 3; ++i) {
        BcdReal v{};
        ASSERT_EQ(StatReadElementAsReal(w, i, v), 0);
        EXPECT_DOUBLE_EQ(ToDouble(v), 4 + i);
    }
    // A locked list keeps every element.
    ASSERT_EQ(McsSetVarFlags("main", "w", kMcsFlagLocked), 0);
    EXPECT_NE(StatSetElementReals(w, {Num("7")}), 0);
    BcdReal first{};
    ASSERT_EQ(StatReadElementAsReal(w, 0, first), 0);
    EXPECT_DOUBLE_EQ(ToDouble(first), 4);
}

TEST_P(StatListInputTest, TheLongestListIsRead) {
    StatVarName names("main", "long");
    ASSERT_EQ(OsCreateList(names.folder, names.name, 12, kStatMaxListCount, kMcsKindReal), 0);
    ASSERT_EQ(StatSetElementReal({"main", "long"}, kStatMaxListCount - 1, Num("4")), 0);
    const Extremes e = Data("long");
    EXPECT_EQ(e.code, 0);
    EXPECT_DOUBLE_EQ(ToDouble(e.max), 4);
    EXPECT_DOUBLE_EQ(ToDouble(e.min), 0);
}

TEST_P(StatListInputTest, FrequenciesChooseTheElements) {
    MakeList("x", {R("10"), R("-3"), R("8"), R("99")});
    MakeList("f", {R("0.5"), R("0"), R("2"), R("1"), R("-1")});  // longer: the rest is ignored
    Extremes e = WithFreq("x", "f");
    ASSERT_EQ(e.code, 0);
    EXPECT_DOUBLE_EQ(ToDouble(e.min), 8);
    EXPECT_DOUBLE_EQ(ToDouble(e.max), 99);

    MakeList("zeros", {R("0"), R("0"), R("0")});
    e = WithFreq("x", "zeros");
    EXPECT_EQ(e.code, 53);
    EXPECT_EQ(BcdGetErrorCode(e.min), 53);
    MakeList("neg", {R("1"), R("-2")});
    e = WithFreq("x", "neg");
    EXPECT_EQ(e.code, 53);
    EXPECT_EQ(BcdGetErrorCode(e.max), 16);
    MakeList("cx", {C("1", "1")});
    EXPECT_EQ(WithFreq("x", "cx").code, 16);
    MakeList("str", {S("1")});
    EXPECT_EQ(WithFreq("x", "str").code, 8);
    EXPECT_EQ(WithFreq("x", "none").code, 65);
    MakeList("empty", {});
    EXPECT_EQ(WithFreq("x", "empty").code, 9);
}

TEST_P(StatListInputTest, SumsNeedANonZeroElement) {
    MakeList("l", {R("0.1"), R("0.2"), R("-0.3"), R("1")});
    BcdReal sum{};
    EXPECT_EQ(StatListSumChecked({"main", "l"}, sum), 0);
    EXPECT_DOUBLE_EQ(ToDouble(sum), 1);
    MakeList("zeros", {R("0"), R("0"), R("0")});
    EXPECT_EQ(StatListSumChecked({"main", "zeros"}, sum), 1);
    EXPECT_EQ(BcdGetErrorCode(sum), 9);
    MakeList("cx", {C("1", "1")});
    EXPECT_EQ(StatListSumChecked({"main", "cx"}, sum), 1);
    EXPECT_EQ(BcdGetErrorCode(sum), 16);
    EXPECT_EQ(StatListSumChecked({"main", "none"}, sum), 1);
    EXPECT_EQ(BcdGetErrorCode(sum), 65);
    MakeList("err", {R("1"), ErrorElem(44)});
    EXPECT_EQ(StatListSumChecked({"main", "err"}, sum), 1);
    EXPECT_EQ(BcdGetErrorCode(sum), 44);
}

TEST_P(StatListInputTest, FrequenciesBecomeCounts) {
    const struct {
        const char* value;
        int code;
        int count;
    } cases[] = {
        {"3", 0, 3},    {"0", 0, 0},      {"65535", 0, 65535}, {"0.5", 16, 0},     {"-2", 16, 0},
        {"2.5", 16, 0}, {"70000", 53, 0}, {"100000", 53, 0},   {"99999.5", 16, 0},
    };
    for (const auto& c : cases) {
        const BcdReal f = Num(c.value);
        BcdReal count{};
        std::int32_t total = -1;
        EXPECT_EQ(StatFreqToCounts(&f, &count, 1, total), c.code) << c.value;
        if (c.code != 0) continue;
        EXPECT_EQ(StatCountOf(count), c.count) << c.value;
        EXPECT_EQ(total, c.count);
        // Beside the two bytes the value is the frequency's.
        BcdReal plain = count;
        plain.b[7] = f.b[7];
        plain.b[8] = f.b[8];
        EXPECT_EQ(std::memcmp(&plain, &f, sizeof f), 0) << c.value;
    }
    const BcdReal three = Num("3");
    BcdReal count{};
    std::int32_t total = 0;
    ASSERT_EQ(StatFreqToCounts(&three, &count, 1, total), 0);
    EXPECT_EQ(count.b[7], 0x00);
    EXPECT_EQ(count.b[8], 0x03);

    // Several add up; special values are no counts.
    const BcdReal many[] = {Num("2"), Num("0"), Num("5")};
    BcdReal counts[3];
    ASSERT_EQ(StatFreqToCounts(many, counts, 3, total), 0);
    EXPECT_EQ(total, 7);
    BcdReal undef{};
    BcdSetUndefined(undef);
    EXPECT_EQ(StatFreqToCounts(&undef, &count, 1, total), 8);
    BcdReal error{};
    BcdMakeError(44, error);
    EXPECT_EQ(StatFreqToCounts(&error, &count, 1, total), 44);
}

TEST_P(StatListInputTest, ResultsAreCheckedForSpecialValues) {
    BcdReal v = Num("2");
    EXPECT_EQ(StatCheckResult(v), 0);
    BcdSetUndefined(v);
    EXPECT_EQ(StatCheckResult(v), 53);
    EXPECT_EQ(BcdGetErrorCode(v), 53);
    BcdMakeTrue(v);
    EXPECT_EQ(StatCheckResult(v), 53);
    BcdMakeNegInf(v);
    EXPECT_EQ(StatCheckResult(v), 15);
    EXPECT_EQ(BcdGetErrorCode(v), 15);
    BcdMakeError(44, v);
    EXPECT_EQ(StatCheckResult(v), 44);
}

TEST_P(StatListInputTest, ABreakEndsTheWalk) {
    MakeList("l", std::vector<TestElem>(20, R("1")));
    BreakAfterHost breaking(3);
    UseHost(breaking);
    const Extremes e = Data("l");
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(BcdGetErrorCode(e.min), 1);
}

}  // namespace
}  // namespace tl::test
