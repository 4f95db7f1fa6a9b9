// The logistic fit on back-end 0 carries its per-point steps on the doubles
// they read, leaving to the digits what those cannot settle: its bytes are
// those of the steps on the digits alone, on lists that reach every way out
// (digits beyond the 13th, zeros, far exponents, halves, exponentials that
// overflow).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/bcd_backend.h"
#include "stat_calc_fixture.h"
#include "stats/stat_fit_logistic.h"

namespace tl::test {
namespace {

class StatFitLogisticTest : public StatCalcTest {};

std::string Format(const char* format, double v) {
    char text[96];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

struct Data {
    const char* what;
    std::vector<std::string> x, y;
};

// Noisy points of c / (1 + a e^(-b x)), x = x0 + i step, written with the
// given formats.
Data Curve(const char* what, int n, double x0, double step, double a, double b, double c,
           double noise, const char* xFormat, const char* yFormat, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> jitter(-noise, noise);
    Data d{what, {}, {}};
    for (int i = 0; i < n; ++i) {
        const double x = x0 + i * step;
        d.x.push_back(Format(xFormat, x));
        d.y.push_back(Format(yFormat, c / (1 + a * std::exp(-b * x)) + jitter(rng) * c));
    }
    return d;
}

TEST_F(StatFitLogisticTest, StepsOnDoublesGiveTheBytesOfTheStepsOnDigits) {
    BcdSetBackend(kBcdBackendFallback);
    std::mt19937_64 rng(2027);
    std::vector<Data> sets = {
        Curve("everyday", 300, 0, 0.03, 9, 1, 10, 0.02, "%.3f", "%.4f", rng),
        Curve("fifteen digits", 200, 0.1, 0.0437, 5, 0.8, 3, 0.01, "%.14f", "%.15f", rng),
        Curve("zeros", 150, -3, 0.04, 2, 1.5, 1, 0.05, "%.2f", "%.1f", rng),
        Curve("tiny values", 200, 0, 3e-6, 7, 4e5, 4e-25, 0.01, "%.12f", "%.36f", rng),
        Curve("huge values", 200, 1e20, 2e17, 3, 1.6e-19, 8e26, 0.01, "%.0f", "%.0f", rng),
        Curve("halves", 120, -15, 0.5, 4, 0.6, 5, 0.2, "%.1f", "%.1f", rng),
        // e^(-b x) beyond the doubles at the far left.
        Curve("overflow", 120, -1500, 15, 1, 0.5, 2, 0.01, "%.0f", "%.6f", rng),
    };
    // Zeros in y and a point far off the curve.
    sets[2].y[40] = sets[2].y[41] = "0";
    sets[0].y[150] = "-7.5";
    for (const Data& d : sets) {
        Nums("x", d.x);
        Nums("y", d.y);
        BcdReal digits[7], doubles[7];
        const int digitsCode = StatFitLogisticSteps(Ref("x"), Ref("y"), digits, false);
        const int doublesCode = StatFitLogisticSteps(Ref("x"), Ref("y"), doubles, true);
        ASSERT_EQ(doublesCode, digitsCode) << d.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Text(doubles[i]), Text(digits[i])) << d.what << " " << i;
        EXPECT_EQ(std::memcmp(doubles, digits, sizeof digits), 0) << d.what;
    }
}

}  // namespace
}  // namespace tl::test
