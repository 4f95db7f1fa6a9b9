// Sorting a key list with its companion lists.
#include "stats/stat_sort_lists.h"

#include <fstream>
#include <sstream>

#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "stat_fixture.h"
#include "stats/stat_sort_keys.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatSortListsTest : public StatBackendTest {
protected:
    // Work lists are gone whatever happened.
    void TearDown() override {
        EXPECT_FALSE(Exists("@APLWORK", "sta_stck"));
        EXPECT_FALSE(Exists("@APLWORK", "sta_clso"));
        StatBackendTest::TearDown();
    }
    static int Sort(const char* key, std::vector<StatListRef> others,
                    int mode = kStatSortAscending) {
        return StatSortLists(static_cast<int>(others.size()), {"main", key}, others.data(), mode);
    }
};

TL_STAT_ON_BOTH_BACKENDS(StatSortListsTest);

TEST_P(StatSortListsTest, CompanionsFollowTheirKeys) {
    MakeList("k", {R("3"), R("1"), R("2")});
    MakeList("c", {S("c"), S("a"), S("b")});
    ASSERT_EQ(Sort("k", {{"main", "c"}}), 0);
    EXPECT_EQ(Texts("k"), Shown({"1", "2", "3"}));
    EXPECT_EQ(Texts("c"), (std::vector<std::string>{"\"a\"", "\"b\"", "\"c\""}));
    ASSERT_EQ(Sort("k", {{"main", "c"}}, kStatSortDescending), 0);
    EXPECT_EQ(Texts("k"), Shown({"3", "2", "1"}));
    EXPECT_EQ(Texts("c"), (std::vector<std::string>{"\"c\"", "\"b\"", "\"a\""}));
}

TEST_P(StatSortListsTest, ComplexKeysSortByModulus) {
    MakeList("k", {R("-5"), C("0", "3")});
    ASSERT_EQ(Sort("k", {}), 0);
    EXPECT_EQ(Texts("k"), (std::vector<std::string>{"0,3", "-5"}));
}

TEST_P(StatSortListsTest, ExpressionsSortByValueOrText) {
    OsSetSetupFlag(kFlagComplex, 2);
    MakeList("k", {E("\"b\""), E("7/2"), S("a"), E("x"), R("4"), E("2\xEE\x01")});
    MakeList("c", {R("0"), R("1"), R("2"), R("3"), R("4"), R("5")});
    ASSERT_EQ(Sort("k", {{"main", "c"}}), 0);
    // 2i has modulus 2; "b" is a text; x has no value and sorts as its text.
    EXPECT_EQ(Texts("c"), Shown({"5", "1", "4", "2", "0", "3"}));
}

TEST_P(StatSortListsTest, ChecksComeBeforeAnyChange) {
    MakeList("k", {R("3"), R("1"), R("2"), R("5"), R("4")});
    MakeList("six", {R("1"), R("2"), R("3"), R("4"), R("5"), R("6")});
    MakeList("five", {R("1"), R("2"), R("3"), R("4"), R("5")});
    const std::vector<std::string> key = Texts("k"), six = Texts("six");
    EXPECT_EQ(Sort("k", {{"main", "six"}}), 9);
    EXPECT_EQ(Sort("k", {{"main", "five"}, {"main", "k"}}), 8);
    EXPECT_EQ(Sort("k", {{"main", "five"}, {"main", "five"}}), 8);
    EXPECT_EQ(Sort("k", {{"main", "none"}}), 65);
    ASSERT_EQ(McsStoreVar("main", "real", 1, 12, nullptr), 0);
    EXPECT_EQ(Sort("k", {{"main", "real"}}), 43);
    ASSERT_EQ(McsLockVar("main", "five"), 0);
    EXPECT_EQ(Sort("k", {{"main", "five"}}), 47);
    EXPECT_EQ(Texts("k"), key);
    EXPECT_EQ(Texts("six"), six);

    ASSERT_EQ(McsLockVar("main", "k"), 0);
    EXPECT_EQ(Sort("k", {}), 47);
    EXPECT_EQ(Sort("none", {}), 65);
    EXPECT_EQ(Sort("real", {}), 43);
    MakeList("empty", {});
    EXPECT_EQ(Sort("empty", {}), 8);
    MakeList("err", {ErrorElem(44), R("1")});
    EXPECT_EQ(Sort("err", {}), 44);
    // Every list of "system" but the default ones is the editor's own.
    MakeList("residual", {R("2"), R("1")}, "system");
    EXPECT_EQ(StatSortLists(0, {"system", "residual"}, nullptr, kStatSortAscending), 47);
    MakeList("\xE4\x5D", {R("2"), R("1")}, "system");
    EXPECT_EQ(StatSortLists(0, {"system", "\xE4\x5D"}, nullptr, kStatSortAscending), 0);
}

TEST_P(StatSortListsTest, ValuesThatCannotBeOrdered) {
    MakeList("one", {Truth()});
    EXPECT_EQ(Sort("one", {}), 16);
    MakeList("k", {R("1"), Truth(), R("0")});
    EXPECT_EQ(Sort("k", {}), 16);
    EXPECT_EQ(Texts("k")[0], "1");
    // Undefined sorts after the numbers and before texts.
    MakeList("u", {S("t"), Undef(), R("2"), Undef(), R("-1")});
    ASSERT_EQ(Sort("u", {}), 0);
    EXPECT_EQ(Texts("u"), (std::vector<std::string>{"-1", "2", "Undefined", "Undefined", "\"t\""}));
    // A companion may hold anything but a value that cannot be ordered.
    MakeList("k2", {R("2"), R("1")});
    MakeList("bad", {R("1"), ErrorElem(44)});
    EXPECT_EQ(Sort("k2", {{"main", "bad"}}), 16);
    EXPECT_EQ(Texts("k2"), Shown({"2", "1"}));
}

TEST_P(StatSortListsTest, ABreakStopsTheSortBeforeAnyRewrite) {
    std::vector<TestElem> keys;
    for (int i = 40; i > 0; --i) keys.push_back(R(std::to_string(i).c_str()));
    MakeList("k", keys);
    const std::vector<std::string> before = Texts("k");
    BreakAfterHost breaking(20);
    UseHost(breaking);
    EXPECT_EQ(Sort("k", {}), 1);
    EXPECT_EQ(Texts("k"), before);
}

// The cases of tools/gen_stat_sort_cases.py: each key list sorted with a
// companion of position tags, both directions.
TEST_P(StatSortListsTest, OrderMatchesTheIndependentTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/stat_sort_cases.txt");
    ASSERT_TRUE(in) << "stat_sort_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string direction, word;
        words >> direction;
        std::vector<TestElem> keys, tags;
        std::vector<std::string> tokens;
        while (words >> word && word != "=") {
            tokens.push_back(word);
            if (word == "u") {
                keys.push_back(Undef());
            } else if (word.rfind("r:", 0) == 0) {
                keys.push_back(R(word.substr(2).c_str()));
            } else if (word.rfind("s:", 0) == 0) {
                keys.push_back(S(word.substr(2).c_str()));
            } else {
                const std::size_t comma = word.find(',');
                keys.push_back(
                    C(word.substr(2, comma - 2).c_str(), word.substr(comma + 1).c_str()));
            }
            tags.push_back(R(std::to_string(tags.size()).c_str()));
        }
        std::vector<std::string> wantTags, wantKeys;
        MakeList("k", keys);
        const std::vector<std::string> keyTexts = Texts("k");
        for (int index; words >> index;) {
            wantTags.push_back(Shown({std::to_string(index).c_str()})[0]);
            wantKeys.push_back(keyTexts[static_cast<std::size_t>(index)]);
        }
        MakeList("t", tags);
        const int mode = direction == "asc" ? kStatSortAscending : kStatSortDescending;
        ASSERT_EQ(Sort("k", {{"main", "t"}}, mode), 0) << line;
        EXPECT_EQ(Texts("t"), wantTags) << line;
        EXPECT_EQ(Texts("k"), wantKeys) << line;
        ++cases;
    }
    EXPECT_EQ(cases, 56);
}

TEST_P(StatSortListsTest, ElementOrderRules) {
    MakeList("l", {R("2"), C("3", "4"), Undef(), S("ab"), S("b"), Truth(), ErrorElem(44)});
    const StatSortKey two = StatReadSortKey({"main", "l"}, 0),
                      five = StatReadSortKey({"main", "l"}, 1),
                      undef = StatReadSortKey({"main", "l"}, 2),
                      ab = StatReadSortKey({"main", "l"}, 3), b = StatReadSortKey({"main", "l"}, 4),
                      truth = StatReadSortKey({"main", "l"}, 5),
                      error = StatReadSortKey({"main", "l"}, 6),
                      missing = StatReadSortKey({"main", "l"}, 7);
    int code = 0;
    EXPECT_EQ(StatCompareElements(two, five, code), 2);
    EXPECT_EQ(StatCompareElements(five, two, code), 4);
    EXPECT_EQ(StatCompareElements(undef, five, code), 4);
    EXPECT_EQ(StatCompareElements(two, undef, code), 2);
    EXPECT_EQ(StatCompareElements(undef, undef, code), 1);
    EXPECT_EQ(StatCompareElements(undef, ab, code), 2);
    EXPECT_EQ(StatCompareElements(ab, b, code), 2);
    EXPECT_EQ(StatCompareElements(b, b, code), 1);
    EXPECT_EQ(StatCompareElements(truth, truth, code), 1);
    EXPECT_EQ(StatCompareElements(truth, two, code), 240);
    EXPECT_EQ(code, 16);
    code = 0;
    EXPECT_EQ(StatCompareElements(error, two, code), 240);
    EXPECT_EQ(code, 16);
    EXPECT_EQ(StatCompareElements(two, missing, code), 240);
    EXPECT_EQ(code, 4);
}

}  // namespace
}  // namespace tl::test
