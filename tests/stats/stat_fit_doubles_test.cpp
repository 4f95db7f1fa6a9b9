// Back-end 0 carries the fits' per-point chains (the line's and the
// polynomials' sums, the logarithms of the transformed fits, every fit's
// residual figures) on the doubles it reads. With the fallback's own table
// installed every operation takes the digits instead: both routes must
// give the same bytes and code, and poll the break as often.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/break_after_host.h"
#include "base/setup_flags.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stat_calc_fixture.h"

namespace tl::test {
namespace {

std::string Digits(double value, int kind) {
    char text[48];
    // 15 significant digits; every fifth ends in a 13-digit tie, every
    // seventh keeps only 3 digits.
    const int pick = kind % 7 == 6 ? 3 : 15;
    std::snprintf(text, sizeof text, "%.*e", pick - 1, value);
    std::string out = text;
    const std::size_t e = out.find('e');
    if (kind % 5 == 4 && pick == 15) out.replace(e - 2, 2, "50");
    // Digits and exponent apart: "d.ddd E n".
    return out.substr(0, e) + " " + std::to_string(std::stoi(out.substr(e + 1)));
}

// Data sets: noisy positive points, far exponents, negatives and zeros (the
// transformed fits refuse those, the weighted fits a negative frequency),
// points that do not read as doubles.
struct Set {
    const char* name;
    std::vector<std::string> x, y, f;
};

std::vector<Set> Sets() {
    std::mt19937 random(2382);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    std::vector<Set> sets;
    Set noisy{"noisy", {}, {}, {}}, far{"far exponents", {}, {}, {}},
        signs{"negatives and zeros", {}, {}, {}}, unread{"a point past the doubles", {}, {}, {}};
    for (int i = 0; i < 48; ++i) {
        const double x = 0.25 + i * 0.37 + noise(random) * 0.1;
        const double y = 3 + 0.8 * x + 0.05 * x * x + noise(random);
        noisy.x.push_back(Digits(x, i));
        noisy.y.push_back(Digits(y, i + 3));
        noisy.f.push_back(i % 6 == 5 ? "0" : i % 4 == 1 ? "2.5" : std::to_string(1 + i % 3));
        far.x.push_back(Digits(x * (i % 2 ? 1e-37 : 1e31), i));
        far.y.push_back(Digits(y * 1e45, i + 1));
        far.f.push_back("1");
        signs.x.push_back(Digits(x - 6, i));
        signs.y.push_back(i % 9 == 0 ? "0" : Digits(y - 5, i + 2));
        signs.f.push_back(i == 30 ? "-1" : std::to_string(i % 4));
        unread.x.push_back(i == 17 ? "1.5 -320" : Digits(x, i));
        unread.y.push_back(Digits(y, i + 4));
        unread.f.push_back("1");
    }
    return {noisy, far, signs, unread};
}

struct Route {
    int code = 0;
    std::vector<unsigned char> bytes;
    std::size_t polls = 0;
};

class StatFitDoublesTest : public StatCalcTest {
protected:
    void SetUp() override {
        StatCalcTest::SetUp();
        BcdSetBackend(kBcdBackendFallback);
        OsSetSetupFlag(kFlagAngleUnit, kBcdRadians);
    }
    void TearDown() override {
        BcdInstallOps(nullptr);
        StatCalcTest::TearDown();
    }

    // A list of the reals "d.ddd n" (digits, power of ten) in folder "main".
    static void Reals(const char* name, const std::vector<std::string>& values) {
        std::vector<TestElem> elems;
        for (const std::string& v : values) {
            const std::size_t space = v.find(' ');
            BcdReal x = Num(v.substr(0, space).c_str());
            if (space != std::string::npos)
                BcdScalePow10(x, static_cast<std::int16_t>(std::stoi(v.substr(space + 1))));
            TestElem e{kMcsKindReal, std::vector<std::uint8_t>(kOsRealBytes)};
            OsRealToBytes(x, e.bytes.data());
            elems.push_back(e);
        }
        MakeList(name, elems);
    }
    static void Lists(const Set& set) {
        Reals("x", set.x);
        Reals("y", set.y);
        Reals("f", set.f);
    }

    // The fit of kind on lists x, y (and freq) in "main", on the doubles
    // (table false) or through the fallback's table; breaks after `quiet`
    // polls when given.
    Route Run(int kind, bool withFreq, bool table, std::size_t quiet = SIZE_MAX) {
        BreakAfterHost breaking(quiet);
        UseHost(breaking);
        BcdInstallOps(table ? &BcdFallbackOps : nullptr);
        StatCalcSetup s;
        Prepare(s, kind, "x", "y", withFreq ? "f" : nullptr);
        Route r;
        r.code = s.Run(true);
        s.DeleteWorkCopies();
        BcdInstallOps(nullptr);
        const auto* p = reinterpret_cast<const unsigned char*>(s.values.Bytes());
        r.bytes.assign(p, p + sizeof s.values);
        r.polls = breaking.PollCount();
        UseHost(host);
        return r;
    }
};

constexpr int kKinds[] = {kStatKindLinear, kStatKindQuad,    kStatKindCubic, kStatKindQuart,
                          kStatKindLog,    kStatKindExp,     kStatKindAbExp, kStatKindPower,
                          kStatKindSin,    kStatKindLogistic};

TEST_F(StatFitDoublesTest, EveryFitGivesTheDigitsBytes) {
    for (const Set& set : Sets()) {
        Lists(set);
        for (int kind : kKinds)
            for (bool withFreq : {false, true}) {
                const Route doubles = Run(kind, withFreq, false);
                const Route digits = Run(kind, withFreq, true);
                const std::string what = std::string(set.name) + ", kind " + std::to_string(kind) +
                                         (withFreq ? " with frequencies" : "");
                EXPECT_EQ(doubles.code, digits.code) << what;
                EXPECT_EQ(doubles.bytes, digits.bytes) << what;
                EXPECT_EQ(doubles.polls, digits.polls) << what;
            }
    }
}

// A break at points through every loop of the fit ends both routes alike.
TEST_F(StatFitDoublesTest, ABreakEndsBothRoutesAlike) {
    const Set set = Sets()[0];
    Lists(set);
    for (int kind : {kStatKindLinear, kStatKindQuad, kStatKindPower})
        for (bool withFreq : {false, true}) {
            const std::size_t total = Run(kind, withFreq, true).polls;
            ASSERT_GT(total, 100u);
            for (std::size_t quiet = 0; quiet < total; quiet += 23) {
                const Route doubles = Run(kind, withFreq, false, quiet);
                const Route digits = Run(kind, withFreq, true, quiet);
                const std::string what =
                    "kind " + std::to_string(kind) + ", break after " + std::to_string(quiet);
                EXPECT_EQ(doubles.code, digits.code) << what;
                EXPECT_NE(doubles.code, 0) << what;
                EXPECT_EQ(doubles.polls, digits.polls) << what;
            }
        }
}

}  // namespace
}  // namespace tl::test
