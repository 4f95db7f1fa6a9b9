// The heap sorts of the engine's work lists against the standard sort.
#include "stats/stat_heap_sort.h"

#include <algorithm>
#include <random>
#include <string>

#include "numbers/bcd_real.h"
#include "stat_fixture.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatHeapSortTest : public StatBackendTest {};
TL_STAT_ON_BOTH_BACKENDS(StatHeapSortTest);

std::vector<double> Values(const char* name, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(ToDouble(StatTest::ElementRealAt(name, i)));
    return out;
}

// n values with few decimals and some repeats.
std::vector<std::string> RandomTexts(std::mt19937& rng, int n) {
    std::uniform_int_distribution<int> pick(-500, 500);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::to_string(pick(rng) / 4) + "." + std::to_string(pick(rng) & 7));
    return out;
}

std::vector<TestElem> Reals(const std::vector<std::string>& texts) {
    std::vector<TestElem> out;
    for (const std::string& t : texts) out.push_back(R(t.c_str()));
    return out;
}

// Through the same digits reading as the sorted values.
double Parse(const std::string& t) {
    return ToDouble(Num(t.c_str()));
}

TEST_P(StatHeapSortTest, ListsSortAscendingLikeTheStandardSort) {
    std::mt19937 rng(7);
    for (int n : {0, 1, 2, 3, 7, 16, 101}) {
        const std::vector<std::string> texts = RandomTexts(rng, n);
        MakeList("w", Reals(texts));
        ASSERT_EQ(StatHeapSortList(n, {"main", "w"}), 0) << n;
        std::vector<double> want;
        for (const std::string& t : texts) want.push_back(Parse(t));
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Values("w", n), want) << n;
    }
}

TEST_P(StatHeapSortTest, CompanionsMoveWithTheirKeys) {
    std::mt19937 rng(11);
    for (int mode : {0, 1}) {
        for (int n : {2, 5, 64}) {
            const std::vector<std::string> keys = RandomTexts(rng, n);
            std::vector<std::string> tags;
            for (int i = 0; i < n; ++i) tags.push_back(std::to_string(i));
            MakeList("k", Reals(keys));
            MakeList("c", Reals(tags));
            ASSERT_EQ(StatHeapSortPair(n, {"main", "k"}, {"main", "c"}, mode), 0);
            const std::vector<double> sorted = Values("k", n);
            const std::vector<double> moved = Values("c", n);
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                // Each companion still names the key it came with.
                EXPECT_EQ(Parse(keys[static_cast<std::size_t>(moved[i])]), sorted[i]);
                if (i == 0) continue;
                if (mode == 0)
                    EXPECT_LE(sorted[i - 1], sorted[i]);
                else
                    EXPECT_GE(sorted[i - 1], sorted[i]);
            }
        }
    }
}

TEST_P(StatHeapSortTest, ABreakOrAnUnreadableListChangesNothing) {
    MakeList("w", Reals({"3", "1", "2", "5", "4"}));
    BreakAfterHost breaking(1);
    UseHost(breaking);
    EXPECT_EQ(StatHeapSortList(5, {"main", "w"}), 1);
    EXPECT_EQ(Texts("w"), Shown({"3", "1", "2", "5", "4"}));
    UseHost(host);
    EXPECT_EQ(StatHeapSortList(6, {"main", "w"}), 4);
    MakeList("x", {R("1"), E("2")});
    EXPECT_EQ(StatHeapSortList(2, {"main", "x"}), 4);
    EXPECT_EQ(StatHeapSortPair(5, {"main", "w"}, {"main", "none"}, 0), 4);
}

// The sort orders finite reals by their digits; the order must be the
// comparison's over signs, zeros, exponents and the last digit.
TEST_P(StatHeapSortTest, ValuesSortAsTheComparisonOrdersThem) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> digit(0, 9), exponent(-30, 30), sign(0, 3);
    std::vector<BcdReal> keys;
    for (int i = 0; i < 400; ++i) {
        std::string text = sign(rng) == 0 ? "-" : "";
        text += std::to_string(1 + digit(rng) % 9) + ".";
        for (int d = 0; d < 14; ++d) text += std::to_string(i % 3 ? digit(rng) : 0);
        text += "\xE4\x04" + std::to_string(i % 5 ? exponent(rng) % 3 : exponent(rng));
        keys.push_back(Num(text.c_str()));
        if (i % 50 == 0) keys.push_back(Num("0"));
    }
    keys.push_back(Num("1.00000000000001"));
    keys.push_back(Num("1"));
    std::vector<BcdReal> indices;
    for (std::size_t i = 0; i < keys.size(); ++i) indices.push_back(Num(std::to_string(i).c_str()));
    ASSERT_EQ(StatHeapSortValues(keys, &indices, false), 0);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        BcdReal copy = keys[i - 1];
        EXPECT_NE(BcdCompare(copy, keys[i]), kBcdGreater) << i;
    }
    ASSERT_EQ(StatHeapSortValues(keys, nullptr, true), 0);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        BcdReal copy = keys[i - 1];
        EXPECT_NE(BcdCompare(copy, keys[i]), kBcdLess) << i;
    }
}

}  // namespace
}  // namespace tl::test
