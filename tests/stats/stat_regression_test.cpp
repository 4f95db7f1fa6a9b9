// The regressions on the normal-equation solver, run as a user runs them:
// through the calculation set-up on list variables, on both back-ends.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/break_after_host.h"
#include "base/setup_flags.h"
#include "stat_calc_fixture.h"
#include "stats/stat_bcd.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_fit_sin.h"

namespace tl::test {
namespace {

// One line of a reference table: its fields between bars, as words.
std::vector<std::vector<std::string>> Fields(const std::string& line) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '|');) out.push_back(Words(part));
    return out;
}

std::vector<double> Doubles(const std::vector<std::string>& words) {
    std::vector<double> out;
    for (const std::string& w : words) out.push_back(std::stod(w));
    return out;
}

class StatRegressionTest : public StatCalcTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StatCalcTest::SetUp();
        BcdSetBackend(GetParam());
        OsSetSetupFlag(kFlagAngleUnit, kBcdRadians);
    }
    // The error sum of the sinusoid a fit stored, at the points x, y.
    static double SinSse(const StatCalcSetup& s, const std::vector<double>& x,
                         const std::vector<double>& y) {
        double sse = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double r =
                y[i] - (SlotD(s, 0) * std::sin(SlotD(s, 1) * x[i] + SlotD(s, 2)) + SlotD(s, 3));
            sse += r * r;
        }
        return sse;
    }

    // Runs kind on lists "x" and "y" (and "f" when given).
    int Run(StatCalcSetup& s, int kind, bool freq = false) {
        Prepare(s, kind, "x", "y", freq ? "f" : nullptr);
        return s.Run(true);
    }

    static bool NoWorkLeft() {
        for (const char* name : {"sim_mata", "sim_matb", "sim_rslt", "sta_cmmt"})
            if (Exists("@APLWORK", name)) return false;
        return true;
    }

    static std::vector<std::string> Range(double from, double step, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%.10g", from + step * i);
            out.push_back(text);
        }
        return out;
    }
    template <typename F>
    static std::vector<std::string> Apply(const std::vector<std::string>& xs, F f) {
        std::vector<std::string> out;
        for (const std::string& x : xs) {
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", f(std::stod(x)));
            out.push_back(text);
        }
        return out;
    }
};

TEST_P(StatRegressionTest, PolynomialsThroughExactFractions) {
    // y = 2x^2 - 3x + 1 at x = 1..4 comes out exactly.
    Nums("x", {"1", "2", "3", "4"});
    Nums("y", {"0", "3", "10", "21"});
    StatCalcSetup s;
    ASSERT_EQ(Run(s, kStatKindQuad), 0);
    EXPECT_EQ(Slot(s, 0), Shows("2"));
    EXPECT_EQ(Slot(s, 1), Shows("-3"));
    EXPECT_EQ(Slot(s, 2), Shows("1"));
    for (int slot : {3, 4, 5}) EXPECT_EQ(Slot(s, slot), Shows("0")) << slot;
    EXPECT_DOUBLE_EQ(SlotD(s, 6), 1);  // r squared
    EXPECT_TRUE(NoWorkLeft());

    // A frequency of 2 is the point listed twice.
    Nums("x", {"0", "1", "2", "3", "5"});
    Nums("y", {"1.5", "-2", "0.25", "4", "7"});
    Nums("f", {"1", "2", "1", "1", "3"});
    StatCalcSetup weighted;
    ASSERT_EQ(Run(weighted, kStatKindCubic, true), 0);
    Nums("x", {"0", "1", "1", "2", "3", "5", "5", "5"});
    Nums("y", {"1.5", "-2", "-2", "0.25", "4", "7", "7", "7"});
    StatCalcSetup listed;
    ASSERT_EQ(Run(listed, kStatKindCubic), 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(Agrees(SlotD(weighted, slot), SlotD(listed, slot), 12)) << slot;

    const struct {
        std::vector<std::string> x, y, f;
        int kind, code;
    } failing[] = {
        {{"1", "2"}, {"1", "4"}, {}, kStatKindQuad, 53},
        {{"2", "2", "2", "2"}, {"1", "4", "5", "6"}, {}, kStatKindQuad, 53},
        {{"1", "2", "3", "4", "5"}, {"1", "4", "5", "6", "1"}, {}, kStatKindQuart, 0},
        {{"1", "2", "3", "4"}, {"1", "4", "5", "6"}, {}, kStatKindQuart, 53},
        {{"1", "2", "3"}, {"1", "4", "5"}, {"0", "0", "0"}, kStatKindQuad, 9},
        {{"1", "2", "3"}, {"1", "4", "5"}, {"1", "-1", "2"}, kStatKindQuad, 16},
    };
    for (const auto& c : failing) {
        Nums("x", c.x);
        Nums("y", c.y);
        if (!c.f.empty()) Nums("f", c.f);
        StatCalcSetup t;
        EXPECT_EQ(Run(t, c.kind, !c.f.empty()), c.code) << c.x.size() << " " << c.kind;
        EXPECT_TRUE(NoWorkLeft());
    }
}

TEST_P(StatRegressionTest, PolynomialReferenceFits) {
    int checked = 0;
    for (const std::string& line : DataLines("stat_poly_cases.txt")) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        const int k = std::stoi(f[0][0]);
        Nums("x", f[1]);
        Nums("y", f[2]);
        Nums("f", f[3]);
        StatCalcSetup s;
        ASSERT_EQ(Run(s, k + 3, true), 0) << line;
        // The normal equations of a quartic are ill-conditioned once the
        // sums leave the exact range: compare the fitted curves closely and
        // the coefficients more loosely.
        const std::vector<double> want = Doubles(f[4]), x = Doubles(f[1]), y = Doubles(f[2]);
        double scale = 1;
        for (double v : y) scale = std::max(scale, std::abs(v));
        for (double xi : x) {
            double got = 0, ref = 0;
            for (int i = 0; i <= k; ++i) {
                got = got * xi + SlotD(s, i);
                ref = ref * xi + want[static_cast<std::size_t>(i)];
            }
            EXPECT_NEAR(got, ref, 1e-8 * scale) << line << " at " << xi;
        }
        for (int i = 0; i <= k; ++i)
            EXPECT_TRUE(Agrees(SlotD(s, i), want[static_cast<std::size_t>(i)], 6))
                << line << " " << i;
        ++checked;
    }
    EXPECT_GE(checked, 10);

    // NIST Pontius, certified to 15 digits: its power sums leave the exact
    // range, and the shift back cancels two more: about nine remain.
    const auto p = Fields(DataLines("stat_nist_pontius.txt")[1]);
    Nums("x", p[0]);
    Nums("y", p[1]);
    StatCalcSetup s;
    ASSERT_EQ(Run(s, kStatKindQuad), 0);
    const std::vector<double> cert = Doubles(p[2]);
    const double digits = GetParam() == kBcdBackendHandheld ? 9 : 7;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Agrees(SlotD(s, i), cert[static_cast<std::size_t>(i)], digits)) << i;
    EXPECT_TRUE(Agrees(SlotD(s, 6), cert[3], digits));
}

TEST_P(StatRegressionTest, SinusoidalFits) {
    const std::vector<std::string> xs = Range(0, 0.5, 13);
    Nums("x", xs);
    Nums("y", Apply(xs, [](double x) { return 2 * std::sin(x + 1) + 3; }));
    StatCalcSetup s;
    ASSERT_EQ(Run(s, kStatKindSin), 0);
    const double want[4] = {2, 1, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(SlotD(s, i), want[i], 1e-6) << i;
    EXPECT_TRUE(NoWorkLeft());
    // In degrees b and c come out converted.
    OsSetSetupFlag(kFlagAngleUnit, kBcdDegrees);
    StatCalcSetup deg;
    ASSERT_EQ(Run(deg, kStatKindSin), 0);
    EXPECT_NEAR(SlotD(deg, 1), 57.2957795, 1e-4);
    EXPECT_NEAR(SlotD(deg, 2), 57.2957795, 1e-4);
    EXPECT_NEAR(SlotD(deg, 0), 2, 1e-6);
    OsSetSetupFlag(kFlagAngleUnit, kBcdRadians);

    // One spacing off the grid switches to direct sines and cosines and
    // still finds the curve.
    std::vector<std::string> uneven = xs;
    uneven[7] = "3.6";
    Nums("x", uneven);
    Nums("y", Apply(uneven, [](double x) { return 2 * std::sin(x + 1) + 3; }));
    StatCalcSetup u;
    ASSERT_EQ(Run(u, kStatKindSin), 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(SlotD(u, i), want[i], 1e-6) << i;

    // Constant data take b = pi / (x_n - x_1) without a search.
    Nums("x", {"1", "2", "4", "5"});
    Nums("y", {"3", "3", "3", "3"});
    BcdReal values[7] = {};
    int evaluations = 0;
    ASSERT_EQ(StatFitSin(Ref("x"), Ref("y"), values, &evaluations), 0);
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(Agrees(ToDouble(values[1]), M_PI / 4, 12));
    EXPECT_NEAR(ToDouble(values[0]), 0, 1e-9);
    EXPECT_TRUE(Agrees(ToDouble(values[3]), 3, 12));

    Nums("x", {"1", "2", "2", "3"});
    Nums("y", {"1", "2", "3", "4"});
    StatCalcSetup few;
    EXPECT_EQ(Run(few, kStatKindSin), 53);
    Nums("x", {"1", "2", "3"});
    Nums("y", {"1", "2", "3"});
    EXPECT_EQ(Run(few, kStatKindSin), 53);
    EXPECT_TRUE(NoWorkLeft());
}

// Decimal x values typed in equal steps are equally spaced on either
// back-end (through binary doubles 9.998 - 9.997 is not 0.001 within the
// tolerance); one step off by more than 5E-13 of the first, relative, is not.
TEST_P(StatRegressionTest, SinusoidalSpacingIsDecimal) {
    std::vector<std::string> thousandths;
    for (int i = 0; i < 9999; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", i * 0.001);
        thousandths.push_back(text);
    }
    const struct {
        std::vector<std::string> x;
        const char* h;  // null: not equally spaced
    } cases[] = {
        {thousandths, "0.001"},
        {{"9.995", "9.996", "9.997", "9.998", "9.999"}, "0.001"},
        {{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}, "0.1"},
        {{"1", "2", "3.0000000000001", "4.0000000000001"}, "1"},
        {{"1", "2", "3.000000000001", "4.000000000001"}, nullptr},
        {{"0", "0.5", "1", "1.6", "2.1"}, nullptr},
        {{"5", "5", "6", "7"}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<BcdReal> x;
        for (const std::string& v : c.x) x.push_back(Num(v.c_str()));
        BcdReal h{};
        const bool equal = StatSinSpacing(x, h);
        EXPECT_EQ(equal, c.h != nullptr) << c.x[2];
        EXPECT_EQ(Text(h), Shows(c.h ? c.h : "0")) << c.x[2];
        EXPECT_EQ(BcdGetBackend(), GetParam());
    }
}

// On lists in exact equal steps (any signs, exponents, offsets and step
// lengths, up to and past 15 digits) and on the same lists with one value
// moved by a unit of its last digit or by about the tolerance, the spacing
// test answers as the decimal step-by-step check does.
TEST_P(StatRegressionTest, SinusoidalSpacingMatchesTheStepByStepCheck) {
    const auto stepByStep = [](const std::vector<BcdReal>& x, BcdReal& h) {
        BcdBackendScope decimal;
        BcdMakeZero(h);
        BcdReal step = x[1];
        BcdSub(step, x[0]);
        if (BcdValIsZero(StatNum(step))) return false;
        BcdReal limit = step;
        BcdAbs(limit);
        BcdMul(limit, Num("5\xE4\x04-13"));
        for (std::size_t i = 1; i + 1 < x.size(); ++i) {
            BcdReal off = x[i + 1];
            BcdSub(off, x[i]);
            BcdSub(off, step);
            BcdAbs(off);
            if (StatBcdCompare(off, limit) == kBcdGreater) return false;
        }
        h = step;
        return true;
    };
    std::mt19937_64 next(20261219);
    int equal = 0;
    for (int round = 0; round < 3000; ++round) {
        const int digits = 1 + static_cast<int>(next() % 17);
        const auto upTo = [&](int n) {
            std::int64_t v = 1;
            for (int i = 0; i < n; ++i) v *= 10;
            return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(v));
        };
        const std::int64_t start = upTo(digits) * (next() % 3 == 0 ? -1 : 1);
        const std::int64_t step = 1 + upTo(1 + static_cast<int>(next() % 6));
        const int unit = static_cast<int>(next() % 40) - 20;
        const int count = 4 + static_cast<int>(next() % 30);
        std::vector<BcdReal> x;
        for (int i = 0; i < count; ++i) {
            const std::string text = std::to_string(start + i * step) + "\xE4\x04" + std::to_string(unit);
            x.push_back(Num(text.c_str()));
        }
        if (round % 3 == 1) {
            // One value moved by a unit of its last digit, or by about 5E-13
            // of the step.
            BcdReal& moved = x[static_cast<std::size_t>(2 + next() % (count - 2))];
            const std::string by = next() % 2 ? "1\xE4\x04" + std::to_string(unit)
                                              : std::to_string(step * (4 + next() % 3)) +
                                                    "\xE4\x04" + std::to_string(unit - 13);
            BcdBackendScope decimal;
            BcdAdd(moved, Num(by.c_str()));
        }
        BcdReal h, want;
        const bool got = StatSinSpacing(x, h);
        ASSERT_EQ(got, stepByStep(x, want)) << round;
        ASSERT_EQ(Text(h), Text(want)) << round;
        equal += got ? 1 : 0;
    }
    EXPECT_GT(equal, 1000);
}

TEST_P(StatRegressionTest, SinusoidalSseNeverAboveTheReference) {
    int checked = 0;
    for (const std::string& line : DataLines("stat_sin_cases.txt")) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        Nums("x", f[0]);
        Nums("y", f[1]);
        StatCalcSetup s;
        ASSERT_EQ(Run(s, kStatKindSin), 0) << line;
        const std::vector<double> ref = Doubles(f[2]);
        EXPECT_LE(SinSse(s, Doubles(f[0]), Doubles(f[1])), ref[4] * (1 + 1e-6) + 1e-12) << line;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

// Noise about the crossings makes the data cross their mean far more often
// than the wave does; the fit still lands on the curve_fit answer from the
// generating values (tools/gen_stat_fit_cases.py), at three noise levels and
// three frequencies and on uneven x. The start does not depend on the
// back-end: the table runs on the default one (the other's arithmetic,
// interpreted, takes many times as long on 600 points).
class StatNoisySinTest : public StatRegressionTest {};

TEST_P(StatNoisySinTest, SinusoidalNoisyDataFindTheWave) {
    int checked = 0;
    for (const std::string& line : DataLines("stat_sin_noisy_cases.txt")) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        Nums("x", f[0]);
        Nums("y", f[1]);
        StatCalcSetup s;
        ASSERT_EQ(Run(s, kStatKindSin), 0) << line;
        const std::vector<double> ref = Doubles(f[2]);
        const double a = SlotD(s, 0), b = SlotD(s, 1), c = SlotD(s, 2), d = SlotD(s, 3);
        EXPECT_NEAR(b, ref[1], 2e-6 * ref[1]) << checked;
        EXPECT_NEAR(a, ref[0], 2e-5 * ref[0]) << checked;
        EXPECT_NEAR(std::remainder(c - ref[2], 2 * M_PI), 0, 1e-4) << checked;
        EXPECT_NEAR(d, ref[3], 2e-5 * std::max(1.0, std::abs(ref[3]))) << checked;
        EXPECT_LE(SinSse(s, Doubles(f[0]), Doubles(f[1])), ref[4] * (1 + 1e-6)) << checked;
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

TEST_P(StatRegressionTest, LogisticFits) {
    const std::vector<std::string> xs = Range(0, 1, 9);
    Nums("x", xs);
    Nums("y", Apply(xs, [](double x) { return 10 / (1 + 9 * std::exp(-x)); }));
    StatCalcSetup s;
    ASSERT_EQ(Run(s, kStatKindLogistic), 0);
    EXPECT_TRUE(Agrees(SlotD(s, 0), 9, 5));
    EXPECT_TRUE(Agrees(SlotD(s, 1), 1, 5));
    EXPECT_TRUE(Agrees(SlotD(s, 2), 10, 5));
    EXPECT_TRUE(NoWorkLeft());

    // Rat42 against its certified values, and the curve_fit references.
    int checked = 0;
    for (const std::string& line : DataLines("stat_logistic_cases.txt")) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = Fields(line);
        Nums("x", f[0]);
        Nums("y", f[1]);
        StatCalcSetup t;
        ASSERT_EQ(Run(t, kStatKindLogistic), 0) << line;
        const std::vector<double> ref = Doubles(f[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(SlotD(t, i), ref[static_cast<std::size_t>(i)],
                        7e-6 * std::abs(ref[static_cast<std::size_t>(i)]))
                << line << " " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 4);

    // At least two changes between neighbouring x values, in list order.
    Nums("x", {"1", "1", "2"});
    Nums("y", {"1", "2", "3"});
    StatCalcSetup one;
    EXPECT_EQ(Run(one, kStatKindLogistic), 53);
    Nums("x", {"1", "2", "1"});
    BreakAfterHost breaking(0);
    UseHost(breaking);
    StatCalcSetup two;
    EXPECT_EQ(Run(two, kStatKindLogistic), 1);
}

TEST_P(StatRegressionTest, ABreakEndsEachFitWithNoWorkLeft) {
    const std::vector<std::string> xs = Range(0, 0.5, 13);
    Nums("x", xs);
    Nums("y", Apply(xs, [](double x) { return 10 / (1 + 9 * std::exp(-x)) + std::sin(3 * x); }));
    for (int kind : {kStatKindQuart, kStatKindSin, kStatKindLogistic}) {
        for (std::size_t quiet : {0u, 3u, 20u, 40u}) {
            BreakAfterHost breaking(quiet);
            UseHost(breaking);
            StatCalcSetup s;
            const int code = Run(s, kind);
            EXPECT_TRUE(code == 1 || (code == 0 && breaking.PollCount() <= quiet))
                << kind << " " << quiet << " " << code;
            EXPECT_TRUE(NoWorkLeft()) << kind << " " << quiet;
            EXPECT_FALSE(Exists("@APLWORK", "staHCALX"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StatRegressionTest, ::testing::Values(0, 1), BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, StatNoisySinTest, ::testing::Values(0), BackendName);

}  // namespace
}  // namespace tl::test
