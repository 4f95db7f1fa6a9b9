// The value level of finCalc: words, options, date numbers and checks, and the
// calculation of each kind on plain values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/financial/engine/fin_dispatch.h"
#include "apps/financial/engine/fin_stat_bridge.h"
#include "fin_test_support.h"

namespace tl {
namespace {

using test::Dec;
using test::ToDouble;

using FinDispatchTest = test::FinTest;

std::vector<BcdReal> Values(const std::vector<std::string>& texts) {
    std::vector<BcdReal> out;
    for (const std::string& t : texts) out.push_back(Dec(t));
    return out;
}

std::vector<double> Calc(int kind, int sub, const std::vector<std::string>& values,
                         const FinCallSettings& s = {}, int expectStatus = 0) {
    std::vector<BcdReal> out;
    EXPECT_EQ(FinCalcDispatch(kind, sub, Values(values), s, nullptr, -1, out), expectStatus)
        << "kind " << kind << " sub " << sub;
    std::vector<double> d;
    for (const BcdReal& r : out) d.push_back(ToDouble(r));
    return d;
}

TEST_F(FinDispatchTest, WordsGiveKindAndSub) {
    struct Case {
        std::string category, variable;
        int kind, sub;
    };
    const Case cases[] = {
        {"CI", "Pmt", 1, 3},   {"ci", "ir", 1, 1},     {"ci", "I%", 1, 1},    {"bev", "r%", 9, 6},
        {"DCL", "dcl", 13, 4}, {"cix", "pmt", -1, -1}, {"be", "prc", -1, -1}, {"dc", "d2", 6, 1},
        {"am", "sprn", 3, 4},  {"si", "x", 0, -1},
    };
    for (const Case& c : cases) {
        int kind = -1;
        int sub = -1;
        FinParseCalcWords(&c.category, &c.variable, kind, sub);
        EXPECT_EQ(kind, c.kind) << c.category;
        EXPECT_EQ(sub, c.sub) << c.category << " " << c.variable;
    }
    int kind = 1;
    int sub = -1;
    const std::string pmt = "PMT";
    FinParseCalcWords(nullptr, &pmt, kind, sub);
    EXPECT_EQ(sub, 3);
    EXPECT_EQ(FinParseTailWord("C"), 0);
    EXPECT_EQ(FinParseTailWord("l"), -1);
    EXPECT_EQ(FinParseTailWord("r"), 1);
    EXPECT_EQ(FinParseTailWord("x"), 100);
}

// Every option word selects the setting it names, and every integer carries
// the stored value.
TEST_F(FinDispatchTest, OptionsSelectWhatTheyName) {
    struct Case {
        int kind, sub;
        std::vector<FinOption> options;
        int FinCallSettings::*field;
        int want;
    };
    auto w = [](const char* text) { return FinOption{true, 0, text}; };
    auto n = [](int v) { return FinOption{false, v, ""}; };
    const Case cases[] = {
        {0, 0, {w("360")}, &FinCallSettings::daysInYear, 1},
        {0, 0, {w("365")}, &FinCallSettings::daysInYear, 0},
        {6, 0, {n(1)}, &FinCallSettings::daysInYear, 1},
        {6, 0, {n(0)}, &FinCallSettings::daysInYear, 0},
        {1, 0, {w("BEGIN"), w("off")}, &FinCallSettings::paymentDate, 1},
        {1, 0, {w("end"), w("off")}, &FinCallSettings::paymentDate, 0},
        {1, 0, {n(1), n(0)}, &FinCallSettings::paymentDate, 1},
        {1, 0, {w("end"), w("ci")}, &FinCallSettings::oddPeriod, 0},
        {1, 0, {w("end"), w("si")}, &FinCallSettings::oddPeriod, 1},
        {1, 0, {w("end"), w("off")}, &FinCallSettings::oddPeriod, 2},
        {1, 0, {w("end"), n(2)}, &FinCallSettings::oddPeriod, 2},
        {3, 0, {w("begin")}, &FinCallSettings::paymentDate, 1},
        {3, 0, {n(0)}, &FinCallSettings::paymentDate, 0},
        {8, 0, {w("360"), w("semi"), w("date")}, &FinCallSettings::frequency, 1},
        {8, 0, {w("360"), w("annual"), w("date")}, &FinCallSettings::frequency, 0},
        {8, 0, {w("365"), w("semi"), w("term")}, &FinCallSettings::bondInterval, 1},
        {8, 0, {w("365"), w("semi"), w("date")}, &FinCallSettings::bondInterval, 0},
        {8, 0, {w("360"), n(1), n(0)}, &FinCallSettings::daysInYear, 1},
        {8, 0, {n(0), n(1), n(1)}, &FinCallSettings::bondInterval, 1},
        {9, 0, {w("ratio"), w("sales")}, &FinCallSettings::profit, 1},
        {9, 0, {w("profit"), w("sales")}, &FinCallSettings::profit, 0},
        {9, 1, {w("profit"), w("sales")}, &FinCallSettings::breakEven, 1},
        {9, 2, {w("profit"), w("quantity")}, &FinCallSettings::breakEven, 0},
        {9, 4, {w("ratio")}, &FinCallSettings::profit, 1},
        {9, 5, {n(0)}, &FinCallSettings::profit, 0},
        {9, 3, {w("sales")}, &FinCallSettings::breakEven, 1},
        {9, 6, {n(0)}, &FinCallSettings::breakEven, 0},
    };
    for (const Case& c : cases) {
        for (int start : {0, 1}) {
            FinCallSettings s;
            s.*c.field = start;
            ASSERT_EQ(FinApplyOptions(c.kind, c.sub, c.options, s), 0) << c.kind << " " << c.sub;
            EXPECT_EQ(s.*c.field, c.want) << c.kind << " " << c.sub << " from " << start;
        }
    }
    FinCallSettings s;
    EXPECT_EQ(FinApplyOptions(0, 0, {w("366")}, s), 16);
    EXPECT_EQ(FinApplyOptions(0, 0, {n(2)}, s), 16);
    EXPECT_EQ(FinApplyOptions(1, 0, {n(0), n(3)}, s), 16);
    EXPECT_EQ(FinApplyOptions(1, 0, {n(0)}, s), 45);
    EXPECT_EQ(FinApplyOptions(9, 4, {w("ratio"), w("sales")}, s), 45);
}

TEST_F(FinDispatchTest, DateNumbersAndChecks) {
    std::int32_t y = 0, m = 0, d = 0;
    ASSERT_EQ(FinSplitDate(Dec("20000229"), y, m, d), 0);
    EXPECT_TRUE(y == 2000 && m == 2 && d == 29);
    EXPECT_NE(FinSplitDate(Dec("999999999999"), y, m, d), 0);
    BcdReal joined{};
    FinJoinDate(2099, 12, 31, joined);
    EXPECT_EQ(ToDouble(joined), 20991231);
    EXPECT_EQ(FinCheckPositiveInteger(Dec("3")), 0);
    EXPECT_EQ(FinCheckPositiveInteger(Dec("0")), 16);
    EXPECT_EQ(FinCheckPositiveInteger(Dec("-2")), 16);
    EXPECT_EQ(FinCheckPositiveInteger(Dec("2.5")), 43);
    EXPECT_EQ(FinCheckDates(2000, 2, 29, 2099, 12, 31), 0);
    EXPECT_EQ(FinCheckDates(2001, 2, 29, 2000, 1, 1), 16);
    EXPECT_EQ(FinCheckDates(1900, 1, 1, 2000, 1, 1), 16);
    EXPECT_EQ(FinCheckDates(2000, 4, 31, 2000, 1, 1), 16);
    EXPECT_EQ(FinCheckDates(2000, 13, 1, 2000, 1, 1), 16);
    EXPECT_EQ(FinCheckBondDates(1901, 6, 1, 2000, 1, 1), 16);
    EXPECT_EQ(FinCheckBondDates(1902, 6, 1, 2097, 1, 1), 0);
}

TEST_F(FinDispatchTest, KindsAnswerOnValues) {
    EXPECT_NEAR(Calc(0, 0, {"100", "10", "1000"})[0], -27.397260274, 1e-8);
    FinCallSettings days360;
    days360.daysInYear = 1;
    EXPECT_NEAR(Calc(0, 0, {"100", "10", "1000"}, days360)[0], -27.777777778, 1e-8);
    EXPECT_NEAR(Calc(4, 0, {"12", "12"})[0], 12.682503013, 1e-8);
    EXPECT_NEAR(Calc(5, 2, {"150", "200", "0"})[0], 25, 1e-12);
    EXPECT_EQ(Calc(6, 0, {"20000201", "20000301", "0"})[0], 29);
    EXPECT_EQ(Calc(6, 0, {"20000201", "20000301", "0"}, days360)[0], 30);
    EXPECT_EQ(Calc(6, 1, {"20000228", "0", "2"})[0], 20000301);
    EXPECT_EQ(Calc(6, 2, {"0", "20000301", "2"})[0], 20000228);
    Calc(6, 1, {"20991231", "0", "1"}, {}, 15);
    // Dates from program text are range-checked before any lookup.
    Calc(6, 0, {"20001331", "20000301", "0"}, {}, 16);
    Calc(6, 0, {"20000200", "20000301", "0"}, {}, 16);
    Calc(6, 0, {"-20000101", "20000301", "0"}, {}, 16);
    Calc(6, 1, {"99991231", "0", "1"}, {}, 16);
    FinCallSettings byDate;
    byDate.bondInterval = 0;
    Calc(8, 0, {"20001399", "20050615", "0", "100", "5", "0", "5"}, byDate, 16);
    Calc(8, 0, {"19010615", "20050615", "0", "100", "5", "0", "5"}, byDate, 16);
    EXPECT_NEAR(Calc(8, 0, {"0", "0", "10", "100", "5", "0", "6"})[0], -92.639912948, 1e-8);
    EXPECT_NEAR(Calc(8, 1, {"0", "0", "10", "100", "5", "-92.639912948", "0"})[0], 6, 1e-4);

    const std::vector<double> dep = Calc(7, 0, {"5", "0", "1000", "0", "2", "6"});
    ASSERT_EQ(dep.size(), 3u);
    EXPECT_EQ(dep[0], 200);
    EXPECT_EQ(dep[1], 700);
    EXPECT_EQ(dep[2], 2);
    Calc(7, 0, {"5", "0", "1000", "0", "6", "12"}, {}, 15);

    EXPECT_EQ(Calc(9, 4, {"10", "6", "400", "0", "0", "0", "0"})[0], 100);
    EXPECT_EQ(Calc(9, 5, {"10", "6", "400", "0", "0", "0", "0"})[0], 1000);
    FinCallSettings ratio;
    ratio.profit = 1;
    EXPECT_NEAR(Calc(9, 4, {"10", "6", "400", "0", "0", "0", "20"}, ratio)[0], 200, 1e-9);
    Calc(9, 0, {"10", "6", "400", "0", "0", "0"}, {}, 45);
    EXPECT_NEAR(Calc(10, 2, {"1000", "800", "0"})[0], 0.2, 1e-12);
    EXPECT_NEAR(Calc(12, 2, {"100", "20", "0"})[0], 1.25, 1e-12);
    EXPECT_NEAR(Calc(12, 0, {"0", "20", "1.25"})[0], 100, 1e-9);
    EXPECT_NEAR(Calc(11, 3, {"1000", "600", "200", "0"})[0], 2, 1e-12);
    EXPECT_NEAR(Calc(13, 4, {"1000", "600", "200", "100", "0"})[0], 4, 1e-12);

    EXPECT_EQ(Calc(15, 0, {"2", "1", "2000", "3", "1", "2000"})[0], 29);
    Calc(15, 0, {"2", "30", "2000", "3", "1", "2000"}, {}, 16);
    Calc(15, 0, {"2", "1.5", "2000", "3", "1", "2000"}, {}, 43);
    const std::vector<double> bond =
        Calc(16, 2, {"1", "1", "2000", "1", "1", "2005", "1", "100", "5", "5"});
    ASSERT_EQ(bond.size(), 3u);
    EXPECT_NEAR(bond[0], -100, 1e-9);
    EXPECT_EQ(bond[1], 0);
    Calc(16, 0, {"1", "1", "1901", "1", "1", "2005", "1", "100", "5", "5"}, {}, 16);
    Calc(14, 0, {}, {}, 16);
    Calc(17, 0, {}, {}, 16);
    Calc(0, 7, {"100", "10", "1000"}, {}, 16);

    const std::vector<BcdReal> flows = Values({"-100", "60", "60"});
    std::vector<BcdReal> out;
    ASSERT_EQ(FinCalcDispatch(2, 0, Values({"10"}), {}, &flows, -1, out), 0);
    EXPECT_NEAR(ToDouble(out[0]), -100 + 60 / 1.1 + 60 / 1.21, 1e-9);
    EXPECT_EQ(FinCalcDispatch(2, 0, Values({"10"}), {}, nullptr, -1, out), 45);
}

TEST_F(FinDispatchTest, DistributionsGoThroughTheHook) {
    std::vector<BcdReal> out;
    EXPECT_EQ(FinCalcDispatch(98, 6, Values({"0", "1", "1", "0"}), {}, nullptr, -1, out),
              kFinUnevaluated);
    EXPECT_TRUE(out.empty());
    static int seenKind = 0;
    static std::int32_t seenTail = 0;
    FinSetDistributionHook([](int kind, int, const std::vector<BcdReal>& values, std::int32_t tail,
                              std::vector<BcdReal>& result) {
        seenKind = kind;
        seenTail = tail;
        result = values;
        return 0;
    });
    ASSERT_EQ(FinCalcDispatch(99, 6, Values({"0.5", "1", "0"}), {}, nullptr, 1, out), 0);
    EXPECT_EQ(seenKind, 99);
    EXPECT_EQ(seenTail, 1);
    EXPECT_EQ(out.size(), 3u);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

int g_settings[9] = {0, 0, 2, 0, 1, 0, 0, 0, 1};

TEST_F(FinDispatchTest, GetFinValReadsAndStores) {
    auto read = [](int position) {
        return position >= 0 && position <= 8 ? g_settings[position] : -1;
    };
    auto write = [](int position, int value) {
        g_settings[position] = value;
        return 1;
    };
    std::int32_t old = -5;
    ASSERT_EQ(FinGetFinVal(7, true, 2, read, write, old), 0);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(g_settings[7], 2);
    ASSERT_EQ(FinGetFinVal(7, false, 0, read, write, old), 0);
    EXPECT_EQ(old, 2);
    ASSERT_EQ(FinGetFinVal(2, true, 1, read, write, old), 0);
    EXPECT_EQ(old, 2);
    ASSERT_EQ(FinGetFinVal(2, true, 2, read, write, old), 0);
    EXPECT_EQ(old, 1);
    EXPECT_EQ(g_settings[2], 2);
    EXPECT_EQ(FinGetFinVal(2, true, 3, read, write, old), 16);
    EXPECT_EQ(FinGetFinVal(0, true, 2, read, write, old), 16);
    EXPECT_EQ(FinGetFinVal(7, true, 3, read, write, old), 16);
    EXPECT_EQ(FinGetFinVal(8, false, 0, read, write, old), 16);
    EXPECT_EQ(FinGetFinVal(-1, false, 0, read, write, old), 16);
    EXPECT_EQ(g_settings[0], 0);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(FinDispatchTest, StatisticsAnswerTheDistributionsItOffers) {
    FinUseStatDistributions();
    std::vector<BcdReal> out;
    // Normal cumulative from -1 to 1 with sigma 1 and mu 0; density at 0.
    ASSERT_EQ(FinCalcDispatch(98, 6, Values({"-1", "1", "1", "0"}), {}, nullptr, -1, out), 0);
    EXPECT_NEAR(ToDouble(out[0]), 0.682689492137, 1e-9);
    ASSERT_EQ(FinCalcDispatch(98, 8, Values({"0", "1", "0"}), {}, nullptr, -1, out), 0);
    EXPECT_NEAR(ToDouble(out[0]), 0.398942280401, 1e-9);
    // Inverse normal, left tail.
    ASSERT_EQ(FinCalcDispatch(99, 6, Values({"0.975", "1", "0"}), {}, nullptr, -1, out), 0);
    EXPECT_NEAR(ToDouble(out[0]), 1.959963984540, 1e-8);
    EXPECT_EQ(FinCalcDispatch(98, 6, Values({"-1", "1", "1"}), {}, nullptr, -1, out), 45);
    // A sub the statistics engine has no form for: unevaluated, never a number.
    EXPECT_EQ(FinCalcDispatch(99, 9, Values({"0.5", "3"}), {}, nullptr, -1, out), kFinUnevaluated);
    EXPECT_TRUE(out.empty());
}

// F, binomial, Poisson, geometric and hypergeometric forms, each value count;
// the answers are closed forms (binomial of 10 fair trials in 1024ths; F with
// 2 and 3 degrees of freedom: 1 - 0.6^1.5 and sqrt(108/3125) * 1.5; Poisson
// of mean 1: 2.5/e and 1.5/e; chi-square of 2 degrees at one half: 2 ln 2).
TEST_F(FinDispatchTest, StatisticsAnswerDiscreteAndFForms) {
    FinUseStatDistributions();
    struct Case {
        int kind, sub;
        std::vector<std::string> values;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {98, 2, {"0", "1", "2", "3"}, {0.535241998455110}},
        {98, 11, {"1", "2", "3"}, {0.278854800926934}},
        {98, 3, {"3", "10", "0.5"}, {176.0 / 1024}},
        {98, 3, {"2", "3", "10", "0.5"}, {165.0 / 1024}},
        {98, 3, {"2", "0.5"}, {0.25, 0.75, 1}},
        {98, 7, {"3", "10", "0.5"}, {120.0 / 1024}},
        {98, 7, {"2.7", "0.5"}, {0.25, 0.5, 0.25}},
        {98, 4, {"2", "1"}, {0.919698602928606}},
        {98, 4, {"1", "2", "1"}, {0.551819161757164}},
        {99, 4, {"0.9", "1"}, {2}},
        {99, 0, {"0.5", "2"}, {1.386294361119891}},
        // One degree of freedom: P(T > 1) = 1/4.
        {99, 1, {"0.25", "1"}, {1}},
        {98, 5, {"3", "0.5"}, {0.875}},
        {98, 5, {"2", "3", "0.5"}, {0.375}},
        {98, 13, {"3", "0.5"}, {0.125}},
        {98, 14, {"1", "2", "3", "5"}, {0.6}},
        {98, 15, {"1", "2", "3", "5"}, {0.7}},
        {98, 15, {"1", "2", "2", "3", "5"}, {0.9}},
        {99, 2, {"0.464758001544890", "2", "3"}, {1}},
        {99, 3, {"0.5", "10", "0.5"}, {5}},
        {99, 5, {"0.8", "0.5"}, {3}},
        {99, 7, {"0.5", "2", "3", "5"}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<BcdReal> out;
        ASSERT_EQ(FinCalcDispatch(c.kind, c.sub, Values(c.values), {}, nullptr, -1, out), 0)
            << c.kind << " " << c.sub << " " << c.values.size();
        ASSERT_EQ(out.size(), c.expected.size()) << c.kind << " " << c.sub;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(ToDouble(out[i]), c.expected[i], 1e-9) << c.kind << " " << c.sub;
    }
    std::vector<BcdReal> out;
    // The list forms take n from 0 to 999; counts outside the forms give 45.
    EXPECT_EQ(FinCalcDispatch(98, 3, Values({"1000", "0.5"}), {}, nullptr, -1, out), 16);
    EXPECT_EQ(FinCalcDispatch(98, 7, Values({"-1", "0.5"}), {}, nullptr, -1, out), 16);
    EXPECT_EQ(FinCalcDispatch(98, 15, Values({"1", "2", "3"}), {}, nullptr, -1, out), 45);
    EXPECT_EQ(FinCalcDispatch(98, 5, Values({"1"}), {}, nullptr, -1, out), 45);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST_F(FinDispatchTest, LastDigitUnitLowersTheProbability) {
    struct Case {
        const char* value;
        double lowered, unit;
    };
    const Case cases[] = {
        {"0.95", 0.94, 0.01}, {"0.5", 0.4, 0.1},       {"1", 0.9, 0.1},
        {"0.123", 0.122, 0.001}, {"0.00000025", 2.4e-7, 1e-8}, {"0.30000000000001", 0.3, 1e-14},
    };
    for (const Case& c : cases) {
        BcdReal lowered{};
        BcdReal unit{};
        ASSERT_TRUE(FinLastDigitUnit(Dec(c.value), lowered, unit)) << c.value;
        EXPECT_DOUBLE_EQ(ToDouble(lowered), c.lowered) << c.value;
        EXPECT_DOUBLE_EQ(ToDouble(unit), c.unit) << c.value;
    }
    BcdReal lowered{};
    BcdReal unit{};
    EXPECT_FALSE(FinLastDigitUnit(Dec("0"), lowered, unit));
}

// The unit 0.001 shows as 1E-3 with the two-byte exponent and minus signs:
// four characters, so the labels stand five places in.
TEST_F(FinDispatchTest, InverseNoteAlignsOnTheUnitText) {
    EXPECT_EQ(FinFormatInverseNote(Dec("0.377"), Dec("5"), Dec("0.376"), Dec("4"), Dec("0.001")),
              "     prob = 0.377\n"
              "     xInv = 5\n"
              "--------------------\n"
              "prob-1\xEE\x03\xEC\xEB"
              "3 = 0.376\n"
              "    *xInv = 4");
    EXPECT_TRUE(FinInverseHasCheckNote(99, 3));
    EXPECT_TRUE(FinInverseHasCheckNote(99, 7));
    EXPECT_FALSE(FinInverseHasCheckNote(99, 6));
    EXPECT_FALSE(FinInverseHasCheckNote(98, 3));
}

}  // namespace
}  // namespace tl
