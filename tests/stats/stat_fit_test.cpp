// Two-variable statistics and the regressions: the least-squares line, the
// fits on transformed data, the median-median line, and the reference sets.
#include <cmath>
#include <cstring>

#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "stat_calc_fixture.h"
#include "stats/stat_fit_medmed.h"
#include "stats/stat_two_var.h"

namespace tl::test {
namespace {

class StatFitTest : public StatCalcTest {};

TEST_F(StatFitTest, TwoVariableFiguresFillTheirSlots) {
    Nums("x", {"1", "2", "3"});
    Nums("y", {"2", "4", "7"});
    Nums("f", {"1", "2", "1"});
    StatCalcSetup s;
    Prepare(s, kStatKindTwoVar, "x", "y", "f");
    ASSERT_EQ(s.Run(true), 0);
    // n, mean x, sums, mean y, sums of y, sum of xy, extremes
    const std::vector<std::pair<int, const char*>> want = {
        {0, "4"}, {1, "2"}, {2, "8"}, {3, "18"}, {6, "4.25"}, {7, "17"},
        {8, "85"}, {11, "39"}, {12, "1"}, {13, "3"}, {14, "2"}, {15, "7"}};
    for (const auto& [slot, text] : want) EXPECT_EQ(Slot(s, slot), Shows(text)) << slot;
    EXPECT_TRUE(Agrees(SlotD(s, 4), std::sqrt(0.5), 14));
    ASSERT_EQ(s.SaveResultVars(), 0);
    EXPECT_DOUBLE_EQ(ResultD(StatResult::kSumXY), 39);
    EXPECT_DOUBLE_EQ(ResultD(StatResult::kSigmaY), ResultD(StatResult::kPopSdY));
    // Lists of different lengths.
    Nums("y4", {"1", "2", "3", "4"});
    StatCalcSetup d;
    Prepare(d, kStatKindTwoVar, "x", "y4");
    EXPECT_EQ(d.Run(true), 9);
}

TEST_F(StatFitTest, StraightLines) {
    const struct {
        std::vector<std::string> x, y;
        const char *slope, *intercept, *r, *r2;
        int mseError;
    } cases[] = {
        {{"1", "2", "3"}, {"2", "4", "6"}, "2", "0", "1", "1", 0},
        {{"1", "2"}, {"5", "3"}, "-2", "7", "-1", "1", 53},
        {{"1000001", "1000002", "1000003"}, {"3", "5", "7"}, "2", "-1999999", "1", "1", 0},
    };
    for (const auto& c : cases) {
        Nums("x", c.x);
        Nums("y", c.y);
        StatCalcSetup s;
        Prepare(s, kStatKindLinear, "x", "y");
        ASSERT_EQ(s.Run(true), 0);
        EXPECT_EQ(Slot(s, 0), Shows(c.slope));
        EXPECT_EQ(Slot(s, 1), Shows(c.intercept));
        EXPECT_EQ(Slot(s, 5), Shows(c.r));
        EXPECT_EQ(Slot(s, 6), Shows(c.r2));
        EXPECT_EQ(SlotError(s, 7), c.mseError);
        EXPECT_EQ(s.valid, 1);
    }
    // A vertical line has no slope.
    Nums("x", {"2", "2", "2"});
    StatCalcSetup v;
    Prepare(v, kStatKindLinear, "x", "y");
    EXPECT_NE(v.Run(true), 0);
    EXPECT_EQ(v.valid, 0);
}

TEST_F(StatFitTest, ExponentialFitsRecoverTheirCoefficients) {
    std::vector<std::string> x, y;
    for (int i = 0; i < 6; ++i) {
        x.push_back(std::to_string(i));
        char text[40];
        std::snprintf(text, sizeof text, "%.15g", 3 * std::exp(0.5 * i));
        y.push_back(text);
    }
    Nums("x", x);
    Nums("y", y);
    StatCalcSetup e;
    Prepare(e, kStatKindExp, "x", "y");
    ASSERT_EQ(e.Run(true), 0);
    EXPECT_TRUE(Agrees(SlotD(e, 0), 3, 12));
    EXPECT_TRUE(Agrees(SlotD(e, 1), 0.5, 12));
    EXPECT_TRUE(Agrees(SlotD(e, 6), 1, 12));
    StatCalcSetup ab;
    Prepare(ab, kStatKindAbExp, "x", "y");
    ASSERT_EQ(ab.Run(true), 0);
    EXPECT_TRUE(Agrees(SlotD(ab, 0), 3, 12));
    EXPECT_TRUE(Agrees(SlotD(ab, 1), std::exp(0.5), 12));
    for (int slot = 2; slot <= 4; ++slot) EXPECT_EQ(Slot(ab, slot), Shows("0")) << slot;
    EXPECT_FALSE(Exists("@APLWORK", "sta_cal1"));
    EXPECT_FALSE(Exists("@APLWORK", "sta_cal2"));
}

TEST_F(StatFitTest, LogarithmsOfTheFittedSideMustExist) {
    Nums("x", {"1", "2", "3", "4"});
    Nums("y", {"0", "-1", "2", "3"});
    Nums("x0", {"0", "2", "3", "4"});
    Nums("pos", {"1", "2", "4", "8"});
    const struct {
        int kind;
        const char *x, *y;
        int code;
    } cases[] = {
        {kStatKindExp, "x", "y", 53},    {kStatKindAbExp, "x", "y", 53},
        {kStatKindPower, "x", "y", 53},  {kStatKindLog, "x", "y", 0},
        {kStatKindLog, "x0", "pos", 53}, {kStatKindPower, "x0", "pos", 53},
        {kStatKindExp, "x0", "pos", 0},
    };
    for (const auto& c : cases) {
        StatCalcSetup s;
        Prepare(s, c.kind, c.x, c.y);
        EXPECT_EQ(s.Run(true), c.code) << c.kind << " " << c.x << " " << c.y;
        EXPECT_FALSE(Exists("@APLWORK", "sta_cal1"));
    }
    // One point, and frequencies of another length.
    Nums("one", {"2"});
    StatCalcSetup single;
    Prepare(single, kStatKindLog, "one", "one");
    EXPECT_EQ(single.Run(true), 53);
    Nums("f3", {"1", "1", "1"});
    StatCalcSetup freq;
    Prepare(freq, kStatKindPower, "x", "pos", "f3");
    EXPECT_EQ(freq.Run(true), 9);
}

// Whole frequencies weigh a point as often as the data repeated.
TEST_F(StatFitTest, FrequenciesWeighLikeRepeatedPoints) {
    Nums("x", {"1", "2", "3", "4", "5"});
    Nums("y", {"2.1", "3.9", "6.5", "7.7", "11"});
    Nums("f", {"2", "1", "0", "3", "1"});
    Nums("xr", {"1", "1", "2", "4", "4", "4", "5"});
    Nums("yr", {"2.1", "2.1", "3.9", "7.7", "7.7", "7.7", "11"});
    for (int kind : {kStatKindTwoVar, kStatKindLinear, kStatKindExp, kStatKindPower,
                     kStatKindMedMed}) {
        StatCalcSetup w, r;
        Prepare(w, kind, "x", "y", "f");
        Prepare(r, kind, "xr", "yr");
        ASSERT_EQ(w.Run(true), 0) << kind;
        ASSERT_EQ(r.Run(true), 0) << kind;
        for (int slot = 0; slot < 14; ++slot) {
            EXPECT_TRUE(Agrees(SlotD(w, slot), SlotD(r, slot), 12)) << kind << " slot " << slot;
        }
    }
    // A negative weight fails the fit; a frequency list named "1" weighs nothing.
    Nums("neg", {"1", "-1", "1", "1", "1"});
    StatCalcSetup negative;
    Prepare(negative, kStatKindLinear, "x", "y", "neg");
    EXPECT_EQ(negative.Run(true), 16);
    MakeList("1", {R("5")});
    StatCalcSetup one, plain;
    Prepare(one, kStatKindLinear, "x", "y", "1");
    Prepare(plain, kStatKindLinear, "x", "y");
    ASSERT_EQ(one.Run(true), 0);
    ASSERT_EQ(plain.Run(true), 0);
    EXPECT_EQ(Slot(one, 0), Slot(plain, 0));
    EXPECT_EQ(Slot(one, 7), Slot(plain, 7));
}

// The residual pass on its own, for the models whose fits come elsewhere too.
TEST_F(StatFitTest, ResidualPassOfEachModel) {
    OsSetSetupFlag(kFlagAngleUnit, 1);
    Nums("x", {"0", "1", "2", "3"});
    Nums("quad", {"1", "2", "5", "10"});  // x^2 + 1
    Nums("sin", {"1", "1.84147098480790", "1.90929742682568", "1.14112000805987"});
    Nums("logi", {"2", "2.92423431452002", "3.52318831191153", "3.81029650728973"});
    Nums("y0", {"0", "1", "2", "3"});
    const struct {
        int type;
        const char* y;
        std::vector<const char*> coefs;
        double mse, r2;
        int mseError;
    } cases[] = {
        {kStatModelQuad, "quad", {"1", "0", "1"}, 0, 1, 0},
        {kStatModelQuad, "quad", {"1", "0", "0"}, 4, 1 - 4.0 / 49, 0},  // every residual 1
        {kStatModelCubic, "quad", {"0", "1", "0", "1"}, 0, 1, 53},       // 4 points, 4 coefficients
        {kStatModelSin, "sin", {"1", "1", "0", "1"}, 0, 0, 0},
        {kStatModelLogistic, "logi", {"1", "1", "4"}, 0, 0, 0},
        {kStatModelExp, "y0", {"1", "1"}, 0, 0, 53},
    };
    for (const auto& c : cases) {
        BcdReal coefs[5] = {};
        for (std::size_t i = 0; i < c.coefs.size(); ++i) coefs[i] = Num(c.coefs[i]);
        BcdReal mse{}, r2{};
        ASSERT_EQ(StatFitStatistics(c.type, {"main", "x"}, {"main", c.y}, {"main", ""}, coefs,
                                    false, mse, r2),
                  0)
            << c.type;
        if (c.mseError) {
            EXPECT_EQ(BcdGetErrorCode(mse), c.mseError) << c.type;
            continue;
        }
        EXPECT_NEAR(ToDouble(mse), c.mse, 1e-12) << c.type;
        EXPECT_NEAR(ToDouble(r2), c.r2, 1e-12) << c.type;
    }
    // A negative weight leaves the Domain error in both figures of a polynomial.
    Nums("w", {"1", "-1", "1", "1"});
    BcdReal coefs[5] = {Num("1"), Num("0"), Num("1")};
    BcdReal mse{}, r2{};
    ASSERT_EQ(StatFitStatistics(kStatModelQuad, {"main", "x"}, {"main", "quad"}, {"main", "w"},
                                coefs, true, mse, r2),
              0);
    EXPECT_EQ(BcdGetErrorCode(mse), 16);
    EXPECT_EQ(BcdGetErrorCode(r2), 16);
}

// The residual figures of a line through transformed data read the
// logarithms its fit took: they come out to the byte as the figures taken
// from the lists alone, with and without frequencies, on either arithmetic.
TEST_F(StatFitTest, TransformedFitsResidualsAsFromTheListsAlone) {
    Nums("x", {"0.5", "1.25", "2", "3.7", "5", "8.125"});
    Nums("y", {"1.9", "3.3", "4.1", "7.75", "9.2", "16.01"});
    Nums("f", {"2", "1", "0", "3", "1", "1"});
    const std::pair<int, int> models[] = {{kStatKindLog, kStatModelLog},
                                          {kStatKindExp, kStatModelExp},
                                          {kStatKindAbExp, kStatModelAbExp},
                                          {kStatKindPower, kStatModelPower}};
    const int previous = BcdGetBackend();
    for (int backend : {kBcdBackendFallback, kBcdBackendHandheld}) {
        BcdSetBackend(backend);
        for (const char* freq : {static_cast<const char*>(nullptr), "f"}) {
            for (const auto& [kind, model] : models) {
                StatCalcSetup s;
                Prepare(s, kind, "x", "y", freq);
                ASSERT_EQ(s.Run(true), 0) << kind;
                BcdReal coefs[5], mse{}, r2{};
                for (int i = 0; i < 5; ++i) coefs[i] = s.values.Get(i);
                ASSERT_EQ(StatFitStatistics(model, {"main", "x"}, {"main", "y"},
                                            {"main", freq ? freq : ""}, coefs, freq != nullptr,
                                            mse, r2),
                          0);
                const BcdReal stored = s.values.Get(7);
                EXPECT_EQ(std::memcmp(&stored, &mse, sizeof mse), 0)
                    << kind << " " << backend << " " << (freq ? "weighted" : "");
            }
        }
    }
    BcdSetBackend(previous);
}

TEST_F(StatFitTest, PowersByProducts) {
    const BcdReal x = Num("1.5");
    for (int k = 1; k <= 8; ++k) {
        BcdReal out{};
        ASSERT_EQ(StatPowerOf(x, k, out), 0);
        EXPECT_TRUE(Agrees(ToDouble(out), std::pow(1.5, k), 14)) << k;
    }
    BcdReal out{};
    EXPECT_EQ(StatPowerOf(x, 9, out), 53);
    EXPECT_EQ(Text(out), Shows("1.5"));
    EXPECT_EQ(StatPowerOf(x, 0, out), 53);
}

// The shared squarings of a fit's power sums give each power to the last
// digit as the power alone does, for every count asked for.
TEST_F(StatFitTest, PowersTogetherMatchEachPowerAlone) {
    for (const char* text : {"1.5", "-7.123456789012", "0.3333333333333", "123.456"}) {
        const BcdReal x = Num(text);
        for (int upTo = 1; upTo <= 8; ++upTo) {
            BcdReal powers[9] = {};
            StatPowersOf(x, upTo, powers);
            for (int k = 1; k <= upTo; ++k) {
                BcdReal alone{};
                ASSERT_EQ(StatPowerOf(x, k, alone), 0);
                EXPECT_EQ(std::memcmp(&alone, &powers[k], sizeof alone), 0)
                    << text << " k " << k << " of " << upTo;
            }
        }
    }
}

TEST_F(StatFitTest, MedianMedianLine) {
    const struct {
        std::vector<std::string> x, y, f;
        std::vector<const char*> want;  // a, b, x1, y1, x2, y2, x3, y3
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"2", "3", "5", "4", "6", "8", "7", "9", "11"},
         {},
         {"1", "1", "2", "3", "5", "6", "8", "9"}},
        // The run of 2s goes wholly to the middle group.
        {{"2", "1", "2", "4", "2", "3"}, {"5", "1", "6", "9", "7", "8"}, {}, {"3", "-1.33333333333333", "1", "1", "2", "6", "3.5", "8.5"}},
        // Frequencies 1, 0, 2, 1: four points, the third counted twice.
        {{"1", "2", "3", "4"}, {"1", "50", "3", "7"}, {"1", "0", "2", "1"}, {"2", "-1.66666666666667", "1", "1", "3", "3", "4", "7"}},
    };
    for (const auto& c : cases) {
        Nums("x", c.x);
        Nums("y", c.y);
        if (!c.f.empty()) Nums("f", c.f);
        StatCalcSetup s;
        Prepare(s, kStatKindMedMed, "x", "y", c.f.empty() ? nullptr : "f");
        ASSERT_EQ(s.Run(true), 0);
        const int slots[8] = {0, 1, 8, 11, 9, 12, 10, 13};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Slot(s, slots[i]), Shows(c.want[i])) << i;
        // Only a and b come back from the variables.
        ASSERT_EQ(s.SaveResultVars(), 0);
        EXPECT_DOUBLE_EQ(ResultD(StatResult::kMedY3), ToDouble(Num(c.want[7])));
        StatCalcSetup loaded;
        ASSERT_EQ(loaded.LoadResultVars(), 0);
        EXPECT_EQ(Slot(loaded, 1), Shows(c.want[1]));
        EXPECT_EQ(Slot(loaded, 8), Shows("0"));
    }
    const struct {
        std::vector<std::string> x, f;
        int code;
    } faults[] = {
        {{"1", "2", "3", "4"}, {"1", "1.5", "1", "1"}, 16},
        {{"1", "2", "3", "4"}, {"1", "-1", "1", "1"}, 16},
        {{"1", "2", "3", "4"}, {"1", "70000", "1", "1"}, 53},
        {{"1", "2", "3", "4"}, {"0", "1", "0", "1"}, 53},
        {{"5", "5", "5", "5"}, {}, 53},
        {{"1", "2"}, {}, 53},
    };
    for (const auto& c : faults) {
        Nums("x", c.x);
        Nums("y", std::vector<std::string>(c.x.size(), "1"));
        if (!c.f.empty()) Nums("f", c.f);
        StatCalcSetup s;
        Prepare(s, kStatKindMedMed, "x", "y", c.f.empty() ? nullptr : "f");
        EXPECT_EQ(s.Run(true), c.code) << c.x[0] << " " << c.x.size();
    }
}

// numpy's straight lines through the data and the transformed data.
TEST_F(StatFitTest, FitsAgreeWithNumpy) {
    const std::pair<const char*, int> models[] = {
        {"linear", kStatKindLinear}, {"log", kStatKindLog}, {"exp", kStatKindExp},
        {"abexp", kStatKindAbExp},   {"power", kStatKindPower}};
    int checked = 0;
    for (const std::string& line : DataLines("stat/descriptive_cases.txt")) {
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0] != "fit") continue;
        int kind = 0;
        for (const auto& [name, k] : models)
            if (w[1] == name) kind = k;
        const auto n = static_cast<long>(std::stoi(w[2]));
        Nums("x", {w.begin() + 3, w.begin() + 3 + n});
        Nums("y", {w.begin() + 4 + n, w.begin() + 4 + 2 * n});
        StatCalcSetup s;
        Prepare(s, kind, "x", "y");
        ASSERT_EQ(s.Run(true), 0) << line;
        const int slots[5] = {0, 1, 5, 6, 7};
        for (int k = 0; k < 5; ++k) {
            const std::string& want = w[static_cast<std::size_t>(5 + 2 * n + k)];
            if (want == "-") {
                EXPECT_EQ(SlotError(s, slots[k]), 53) << line;
                continue;
            }
            EXPECT_TRUE(Agrees(SlotD(s, slots[k]), std::stod(want), 11)) << line << " figure " << k;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 100);
}

// NIST's certified values, to at least 12 significant digits.
TEST_F(StatFitTest, NorrisLinearRegressionMatchesItsCertifiedValues) {
    std::vector<std::string> x, y;
    for (const std::string& line : DataLines("stat_nist_norris.txt")) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = Words(line);
        y.push_back(w[0]);
        x.push_back(w[1]);
    }
    ASSERT_EQ(x.size(), 36u);
    Nums("x", x);
    Nums("y", y);
    StatCalcSetup s;
    Prepare(s, kStatKindLinear, "x", "y");
    ASSERT_EQ(s.Run(true), 0);
    EXPECT_TRUE(Agrees(SlotD(s, 0), 1.00211681802045, 12));
    EXPECT_TRUE(Agrees(SlotD(s, 1), -0.262323073774029, 12));
    EXPECT_TRUE(Agrees(SlotD(s, 6), 0.999993745883712, 12));
    EXPECT_TRUE(Agrees(SlotD(s, 7), 0.782864662630069, 12));
}

TEST_F(StatFitTest, AccuracySetsKeepTheirDeviation) {
    for (const char* set : {"numacc1", "numacc2", "numacc3", "numacc4"}) {
        const std::vector<std::string> lines = DataLines(std::string("stat_nist_") + set + ".txt");
        ASSERT_GE(lines.size(), 3u);
        const std::vector<std::string> certified = Words(lines[1]);  // # certified mean M sd S
        std::vector<std::string> data(lines.begin() + 2, lines.end());
        Nums("x", data);
        StatCalcSetup s;
        Prepare(s, kStatKindOneVar, "x");
        ASSERT_EQ(s.Run(true), 0) << set;
        EXPECT_EQ(Slot(s, 1), Shows(certified[3].c_str())) << set;
        EXPECT_TRUE(Agrees(SlotD(s, 5), std::stod(certified[5]), 12)) << set;
    }
}

}  // namespace
}  // namespace tl::test
