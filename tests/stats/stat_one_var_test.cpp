// One-variable statistics and the box figures through the calculation set-up.
#include "stats/stat_one_var.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "stat_calc_fixture.h"
#include "stats/stat_fit_medmed.h"
#include "stats/stat_list_elements.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatOneVarTest : public StatCalcTest {};

std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST_F(StatOneVarTest, QuartilesFollowTheQuartileFlag) {
    const struct {
        int n, flag;
        const char *q1, *med, *q3;
    } cases[] = {
        {8, 0, "2.5", "4.5", "6.5"}, {8, 1, "2", "4.5", "6"},  {9, 0, "2.5", "5", "7.5"},
        {9, 1, "3", "5", "7"},       {1, 0, "1", "1", "1"},    {2, 0, "1", "1.5", "2"},
        {3, 1, "1", "2", "3"},       {6, 0, "2", "3.5", "5"},
    };
    for (const auto& c : cases) {
        // Stored in reverse, so the figures come from the sorted values.
        std::vector<std::string> data = Range(1, c.n);
        std::reverse(data.begin(), data.end());
        Nums("x", data);
        OsSetSetupFlag(kFlagQuartiles, static_cast<std::uint8_t>(c.flag));
        StatCalcSetup s;
        Prepare(s, kStatKindOneVar, "x");
        ASSERT_EQ(s.Run(true), 0);
        EXPECT_EQ(Slot(s, 7), Shows(c.q1)) << c.n << " flag " << c.flag;
        EXPECT_EQ(Slot(s, 8), Shows(c.med)) << c.n;
        EXPECT_EQ(Slot(s, 9), Shows(c.q3)) << c.n;
        // The same figures with every frequency 1.
        Nums("f", std::vector<std::string>(static_cast<std::size_t>(c.n), "1"));
        StatCalcSetup w;
        Prepare(w, kStatKindOneVar, "x", nullptr, "f");
        ASSERT_EQ(w.Run(true), 0);
        for (int slot = 7; slot <= 9; ++slot)
            EXPECT_EQ(Slot(w, slot), Slot(s, slot)) << c.n << " weighted slot " << slot;
    }
}

// numpy's figures of generated lists, plain and with whole frequencies.
TEST_F(StatOneVarTest, FiguresAgreeWithNumpy) {
    int checked = 0;
    for (const std::string& line : DataLines("stat/descriptive_cases.txt")) {
        const std::vector<std::string> w = Words(line);
        if (w.empty() || (w[0] != "one" && w[0] != "weight")) continue;
        const bool weighted = w[0] == "weight";
        const auto n = static_cast<std::size_t>(std::stoi(w[1]));
        std::vector<std::string> x(w.begin() + 2, w.begin() + 2 + static_cast<long>(n));
        std::size_t at = 3 + n;
        std::vector<std::string> f;
        if (weighted) {
            f.assign(w.begin() + static_cast<long>(at), w.begin() + static_cast<long>(at + n));
            at += n + 1;
            Nums("f", f);
        }
        Nums("x", x);
        const std::vector<std::string> want(w.begin() + static_cast<long>(at), w.end());
        ASSERT_EQ(want.size(), 8u) << line;
        // slots: mean, sigma, s, median, then the quartiles of each flag
        const int slots[8] = {1, 4, 5, 8, 7, 9, 7, 9};
        for (int flag = 1; flag >= 0; --flag) {
            OsSetSetupFlag(kFlagQuartiles, static_cast<std::uint8_t>(flag));
            StatCalcSetup s;
            Prepare(s, kStatKindOneVar, "x", nullptr, weighted ? "f" : nullptr);
            ASSERT_EQ(s.Run(true), 0) << line;
            for (int k = 0; k < 8; ++k) {
                // The halves are the quartiles of flag 0, the rest are checked with flag 1.
                if ((k < 6) != (flag == 1)) continue;
                if (want[static_cast<std::size_t>(k)] == "-") {
                    if (k == 2) EXPECT_EQ(SlotError(s, 5), 53) << line;
                    continue;
                }
                EXPECT_TRUE(Agrees(SlotD(s, slots[k]), std::stod(want[static_cast<std::size_t>(k)]),
                                   11))
                    << line << " figure " << k << " flag " << flag;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 260);
}

TEST_F(StatOneVarTest, ModesAreListedAscendingWithTheirFrequency) {
    const struct {
        std::vector<std::string> data, freq;
        std::vector<const char*> modes;
        const char* frequency;
    } cases[] = {
        {{"3", "1", "2", "2", "3"}, {}, {"2", "3"}, "2"},
        {{"4", "1", "3"}, {}, {"1", "3", "4"}, "1"},
        {{"5", "1", "5", "1"}, {"1", "3", "2", "0.5"}, {"1"}, "3.5"},
        {{"7"}, {}, {"7"}, "1"},
    };
    const std::string modeList = ResultName(StatResult::kModeList);
    for (const auto& c : cases) {
        Nums("x", c.data);
        if (!c.freq.empty()) Nums("f", c.freq);
        StatCalcSetup s;
        Prepare(s, kStatKindOneVar, "x", nullptr, c.freq.empty() ? nullptr : "f");
        ASSERT_EQ(s.Run(true), 0);
        std::vector<std::string> want;
        for (const char* m : c.modes) want.push_back(Shows(m));
        EXPECT_EQ(Slot(s, 11), Shows(std::to_string(c.modes.size()).c_str()));
        EXPECT_EQ(Slot(s, 12), Shows(c.frequency));
        EXPECT_EQ(StatListLength("system", modeList.c_str()), static_cast<int>(want.size()));
        EXPECT_EQ(Texts(modeList.c_str(), "system"), want);
    }
}

TEST_F(StatOneVarTest, ModBoxWhiskersStopAtTheLastValueInsideTheFences) {
    const struct {
        std::vector<std::string> data;
        const char *q1, *q3, *upperFence, *upperEnd;
        int upperFlag;
    } cases[] = {
        {{"1", "2", "3", "4", "100"}, "1.5", "52", "127.75", "100", 0},
        {{"100", "1", "2", "3", "4", "5", "6", "7", "8"}, "2.5", "7.5", "15", "8", 1},
    };
    for (const auto& c : cases) {
        Nums("x", c.data);
        StatCalcSetup s;
        Prepare(s, kStatKindModBox, "x");
        ASSERT_EQ(s.Run(true), 0);
        EXPECT_EQ(Slot(s, 3), Shows(c.q1));
        EXPECT_EQ(Slot(s, 5), Shows(c.q3));
        EXPECT_EQ(Slot(s, 9), Shows(c.upperFence));
        EXPECT_EQ(Slot(s, 6), Shows(c.upperEnd));
        EXPECT_EQ(Slot(s, 2), Shows("1"));  // the lower fence lies below every value
        EXPECT_EQ(s.values.Bytes()[10 * 12 + 1], c.upperFlag);
        EXPECT_EQ(s.values.Bytes()[10 * 12], 0);
        EXPECT_EQ(s.valid, 1);
    }
    // MedBox leaves the fences and whisker slots alone.
    StatCalcSetup m;
    Prepare(m, kStatKindMedBox, "x");
    m.values.Set(9, Num("42"));
    ASSERT_EQ(m.Run(true), 0);
    EXPECT_EQ(Slot(m, 9), Shows("42"));
    EXPECT_EQ(Slot(m, 4), Shows("5"));
}

TEST_F(StatOneVarTest, HalfFrequenciesGiveOneItemAndNoSampleFigures) {
    Nums("x", {"2", "4"});
    Nums("f", {"0.5", "0.5"});
    StatCalcSetup s;
    Prepare(s, kStatKindOneVar, "x", nullptr, "f");
    ASSERT_EQ(s.Run(true), 0);
    EXPECT_EQ(Slot(s, 0), Shows("1"));
    EXPECT_EQ(Slot(s, 1), Shows("3"));
    EXPECT_EQ(Slot(s, 4), Shows("1"));
    EXPECT_EQ(SlotError(s, 5), 53);
    EXPECT_EQ(SlotError(s, 7), 16);
    EXPECT_EQ(SlotError(s, 8), 16);
    EXPECT_EQ(SlotError(s, 9), 16);
    ASSERT_EQ(s.SaveResultVars(), 0);
    EXPECT_EQ(ResultError(StatResult::kSampleSdX), 14);
    EXPECT_EQ(ResultError(StatResult::kSX), 14);
    StatCalcSetup loaded;
    ASSERT_EQ(loaded.LoadResultVars(), 0);
    EXPECT_EQ(SlotError(loaded, 5), 14);
    EXPECT_EQ(Slot(loaded, 4), Shows("1"));
}

TEST_F(StatOneVarTest, ListAndFrequencyFaultsEndTheRunWithTheirCodes) {
    Nums("x", {"1", "2", "3"});
    const struct {
        std::vector<std::string> freq;
        int code;
    } cases[] = {
        {{"1", "2"}, 9},
        {{"0", "0", "0"}, 9},
        {{"1", "-1", "2"}, 16},
    };
    for (const auto& c : cases) {
        Nums("f", c.freq);
        StatCalcSetup s;
        Prepare(s, kStatKindOneVar, "x", nullptr, "f");
        EXPECT_EQ(s.Run(true), c.code) << c.freq.size();
        EXPECT_EQ(s.valid, 0);
    }
    StatCalcSetup missing;
    Prepare(missing, kStatKindOneVar, "none");
    EXPECT_EQ(missing.Run(true), 65);
    MakeList("s", {R("1"), S("a")});
    StatCalcSetup strings;
    Prepare(strings, kStatKindOneVar, "s");
    EXPECT_EQ(strings.Run(true), 32);
}

TEST_F(StatOneVarTest, ABreakInALongRunLeavesNoWorkVariable) {
    std::vector<TestElem> elems;
    for (int i = 0; i < kStatMaxListCount; ++i)
        elems.push_back(i % 1000 ? R(std::to_string(i).c_str()) : E((std::to_string(i) + "/2").c_str()));
    MakeList("x", elems);
    // Past the sums, inside the sort of the quartiles.
    BreakAfterHost breaking(45000);
    UseHost(breaking);
    StatCalcSetup s;
    Prepare(s, kStatKindOneVar, "x");
    EXPECT_EQ(s.Run(true), 1);
    EXPECT_EQ(s.valid, 0);
    for (const char* name : {"staHCALX", "sta_cllt", "sta_clq1", "sta_clq2", "sta_clmx", "sta_clmf"})
        EXPECT_FALSE(Exists("@APLWORK", name)) << name;
}

// The sorts work in lists of the handheld's memory: with no room left for
// them every sorting figure fails with 4 and leaves no work list behind.
TEST_F(StatOneVarTest, SortsWithoutRoomForTheirWorkListsFailWithCode4) {
    Nums("x", Range(1, 60));
    Nums("y", Range(1, 60));
    Nums("f", std::vector<std::string>(60, "1"));
    const StatListRef x{"main", "x"}, y{"main", "y"}, f{"main", "f"};
    const StatListRef modes{"system", "ModeStat"};
    BcdReal out{}, number{}, frequency{};
    BcdReal fit[8]{};
    const struct {
        const char* what;
        std::function<int()> run;
    } cases[] = {
        {"Q1", [&] { return StatQuartile1List(x, out) ? BcdGetErrorCode(out) : 0; }},
        {"median", [&] { return StatMedianList(x, out) ? BcdGetErrorCode(out) : 0; }},
        {"Q3 weighted", [&] { return StatQuartile3(x, f, out) ? BcdGetErrorCode(out) : 0; }},
        {"median weighted", [&] { return StatMedian(x, f, out) ? BcdGetErrorCode(out) : 0; }},
        {"mode", [&] { return StatMode(x, f, true, modes, number, frequency); }},
        {"med-med", [&] { return StatFitMedMed(x, y, f, 0, fit); }},
    };
    for (const auto& c : cases) ASSERT_EQ(c.run(), 0) << c.what;
    std::uint32_t total = 0, used = 0, free = 0;
    ASSERT_EQ(McsGetMemoryStatus(&total, &used, &free), 0);
    ASSERT_EQ(McsStoreVar("main", "fill", 3, free - 300, nullptr), 0);
    for (const auto& c : cases) EXPECT_EQ(c.run(), 4) << c.what;
    for (const char* name : {"sta_cllt", "sta_clq1", "sta_clq2", "sta_cll1", "sta_cll2", "sta_clmx",
                             "sta_clmf", "sta_calx", "sta_caly", "sta_casy", "sta_casf"})
        EXPECT_FALSE(Exists("@APLWORK", name)) << name;
}

}  // namespace
}  // namespace tl::test
