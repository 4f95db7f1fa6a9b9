// SinReg on back-end 0 carries its per-point work on the doubles the
// fallback reads; it gives the bytes of its digits' route, which a table of
// the fallback's own operations installed as the fit starts keeps it on.
// Its direct sines and cosines rest on the fallback's being the library's.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/setup_flags.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "numbers/os_real_bytes.h"
#include "stat_calc_fixture.h"
#include "stats/stat_fit_sin.h"

namespace tl::test {
namespace {

std::string Hex(const BcdReal& x) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(&x);
    for (std::size_t i = 0; i < sizeof x; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", p[i]);
        out += two;
    }
    return out;
}

class StatFitSinTest : public StatCalcTest {
protected:
    void SetUp() override {
        StatCalcTest::SetUp();
        BcdSetBackend(kBcdBackendFallback);
        OsSetSetupFlag(kFlagAngleUnit, kBcdRadians);
    }
};

// What the fit's direct pairs rest on: back-end 0's cosine and sine of an
// angle in radians are the C library's on the double it reads, rounded as
// the operations round, near a half of the 13th digit too.
TEST_F(StatFitSinTest, CosineAndSineAreTheRoundedLibraryValues) {
    std::mt19937_64 next(20261220);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 10000; ++i) {
        double angle;
        ASSERT_TRUE(BcdFallbackRound(unit(next) * std::pow(10.0, i % 12 - 6), &angle));
        BcdReal bytes;
        BcdFallbackStoreRounded(angle, &bytes);
        const BcdValue value(bytes);
        for (const bool sine : {false, true}) {
            double r;
            ASSERT_TRUE(BcdFallbackRound(sine ? std::sin(angle) : std::cos(angle), &r));
            BcdReal want;
            BcdFallbackStoreRounded(r, &want);
            EXPECT_EQ(Hex((sine ? BcdValSin(value) : BcdValCos(value)).Real()), Hex(want))
                << angle << " " << sine;
        }
    }
}

// SinReg's result bytes, code and evaluations on the doubles and on the
// digits, on data that take every route of the per-point work: equal and
// uneven steps, long noisy lists, zeros and halves in y, tiny and huge
// scales, large x offsets and single values that do not read as doubles.
TEST_F(StatFitSinTest, SinusoidalFitOnTheDoublesMatchesTheDigits) {
    std::mt19937_64 next(20261218);
    std::uniform_real_distribution<double> noise(-1, 1);
    const auto text = [](const char* format, double v) {
        char out[40];
        std::snprintf(out, sizeof out, format, v);
        return std::string(out);
    };
    struct Case {
        const char* name;
        std::vector<std::string> x, y;
        std::vector<std::size_t> loose;  // y values written with a leading 0 digit
    };
    std::vector<Case> cases;
    const auto wave = [&](const char* name, int n, auto xAt, const char* yFormat, double scale,
                          double level) {
        Case c{name, {}, {}, {}};
        for (int i = 0; i < n; ++i) {
            const double x = xAt(i);
            c.x.push_back(text("%.15g", x));
            const double y = 2 * std::sin(1.3 * x / scale + 0.4) + 5 + level * noise(next);
            c.y.push_back(text(yFormat, y));
        }
        cases.push_back(c);
    };
    wave("noisy", 2000, [](int i) { return i * 0.005; }, "%.4f", 1, 0.2);
    double at = 0;
    wave("uneven", 500, [&](int) { return at += 0.01 + 0.02 * std::abs(noise(next)); }, "%.6f", 1,
         0.1);
    wave("offset", 400, [](int i) { return 1e6 + i * 0.01; }, "%.3f", 1, 0.05);
    // Halves, with many zeros once the level is taken off.
    Case halves{"halves", {}, {}, {}};
    for (int i = 0; i < 300; ++i) {
        halves.x.push_back(text("%.2f", i * 0.05));
        halves.y.push_back(text("%.1f", std::round(4 * std::sin(0.9 * i * 0.05)) / 2));
    }
    cases.push_back(halves);
    // Tiny and huge scales: the same wave in units of 1E-200 and 1E80
    // (the exponent token, then the power).
    for (const auto& [name, unit] :
         {std::pair{"tiny", "\xE4\x04-200"}, std::pair{"huge", "\xE4\x04" "80"}}) {
        Case c{name, {}, {}, {}};
        for (int i = 0; i < 200; ++i) {
            c.x.push_back(text("%.2f", i * 0.05) + unit);
            c.y.push_back(text("%.5f", 3 * std::sin(2.1 * i * 0.05) + 0.5 * noise(next)) + unit);
        }
        cases.push_back(c);
    }
    // Uneven steps whose angles reach past the bound of the reduction.
    double far = 1.2e8;
    wave("past the bound", 100, [&](int) { return far += 0.5 + std::abs(noise(next)); }, "%.3f",
         1, 0.1);
    // Single values beyond the doubles' exponents, and values of the usual
    // size in a form they do not read.
    Case unread = cases[3];
    unread.name = "unread";
    unread.y[17] = "3\xE4\x04-400";
    unread.y[150] = "-7\xE4\x04-350";
    unread.loose = {40, 41, 42, 43, 201};
    cases.push_back(unread);

    for (const Case& c : cases) {
        Nums("x", c.x);
        std::vector<TestElem> y;
        for (const std::string& v : c.y) y.push_back(R(v.c_str()));
        for (std::size_t i : c.loose) {
            // The digits one place down under an exponent one up: the same
            // number, its first digit 0.
            BcdReal r = Num(c.y[i].c_str());
            for (int k = 15; k >= 1; --k) {
                const int d = k == 1 ? 0 : (r.b[(k - 1) / 2] >> ((k - 1) % 2 ? 0 : 4)) & 15;
                std::uint8_t& byte = r.b[k / 2];
                byte = k % 2 ? static_cast<std::uint8_t>((byte & 0xF0) | d)
                             : static_cast<std::uint8_t>((byte & 0x0F) | (d << 4));
            }
            r.exp = BcdEncodeExpWord(BcdExpWordIsNegative(r.exp), BcdDecodeExpWord(r.exp) + 1);
            y[i].bytes.assign(12, 0);
            OsRealToBytes(r, y[i].bytes.data());
        }
        MakeList("y", y);
        BcdReal got[2][7] = {};
        int codes[2], evaluations[2];
        for (int digits = 0; digits < 2; ++digits) {
            BcdInstallOps(digits ? &BcdFallbackOps : nullptr);
            codes[digits] = StatFitSin(Ref("x"), Ref("y"), got[digits], &evaluations[digits]);
            BcdSetBackend(kBcdBackendHandheld);
            BcdSetBackend(kBcdBackendFallback);
            ASSERT_EQ(BcdInstalledOps(), nullptr);
        }
        EXPECT_EQ(codes[0], codes[1]) << c.name;
        EXPECT_EQ(evaluations[0], evaluations[1]) << c.name;
        // Every angle of the last uneven case lies past the bound: an error.
        EXPECT_EQ(codes[0] == 0 && evaluations[0] > 1, std::string(c.name) != "past the bound")
            << c.name;
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Hex(got[0][i]), Hex(got[1][i])) << c.name << " " << i;
    }
}

}  // namespace
}  // namespace tl::test
