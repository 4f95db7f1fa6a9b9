// The continuous distributions against scipy's values (the table is made by
// tools/gen_stat_dist_cases.py), on both arithmetic back-ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stat_fixture.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_dist_values.h"
#include "stats/stat_erf.h"
#include "stats/stat_gamma.h"
#include "stats/stat_incbeta.h"
#include "stats/stat_normal.h"
#include "stats/stat_t.h"

namespace tl::test {
namespace {

BcdReal Arg(const std::string& s) {
    BcdReal r{};
    if (s == "inf")
        BcdMakePosInf(r);
    else if (s == "-inf")
        BcdMakeNegInf(r);
    else
        r = StatLit(s.c_str());
    return r;
}

BcdReal One() {
    return StatLit("1");
}

std::string Describe(const BcdReal& x) {
    char text[64] = {};
    BcdToTextNormalZ(x, text);
    return text;
}

using Args = std::vector<BcdReal>;
// Runs one function on its arguments: the status, the value in `out`.
using Runner = std::function<int(const Args&, BcdReal&)>;

const std::map<std::string, Runner>& Runners() {
    static const std::map<std::string, Runner> runners = {
        {"erf", [](const Args& a, BcdReal& o) { return StatErf(a[0], 0, o); }},
        {"erfc", [](const Args& a, BcdReal& o) { return StatErf(a[0], 1, o); }},
        {"normpdf", [](const Args& a, BcdReal& o) { return StatNormPDValue(a[0], a[1], a[2], o); }},
        {"normcd",
         [](const Args& a, BcdReal& o) { return StatNormCDValue(a[0], a[1], a[2], a[3], o); }},
        {"lngamma", [](const Args& a, BcdReal& o) { return StatLnGamma(a[0], o); }},
        {"gammap", [](const Args& a, BcdReal& o) { return StatGammaP(a[0], a[1], o); }},
        {"gammaq", [](const Args& a, BcdReal& o) { return StatGammaQ(a[0], a[1], o); }},
        {"incbeta",
         [](const Args& a, BcdReal& o) {
             BcdReal y = One();
             BcdSub(y, a[2]);
             BcdReal j{};
             return StatIncompleteBeta(a[0], a[1], a[2], y, o, j);
         }},
        {"chipdf", [](const Args& a, BcdReal& o) { return StatChiPDValue(a[0], a[1], o); }},
        {"chicd", [](const Args& a, BcdReal& o) { return StatChiCDValue(a[0], a[1], a[2], o); }},
        {"invchi", [](const Args& a, BcdReal& o) { return StatInvChiCD(a[0], a[1], o); }},
        {"poissonpdf", [](const Args& a, BcdReal& o) { return StatPoissonPDValue(a[0], a[1], o); }},
        {"poissoncd",
         [](const Args& a, BcdReal& o) { return StatPoissonCD(nullptr, a[0], a[1], o); }},
        {"invpoisson", [](const Args& a, BcdReal& o) { return StatInvPoissonCD(a[0], a[1], o); }},
        {"tpdf", [](const Args& a, BcdReal& o) { return StatTPDValue(a[0], a[1], o); }},
        {"tcd", [](const Args& a, BcdReal& o) { return StatTCDValue(a[0], a[1], a[2], o); }},
        {"invt", [](const Args& a, BcdReal& o) { return StatInvTCD(a[0], a[1], o); }},
        {"tcrit",
         [](const Args& a, BcdReal& o) {
             StatTArgs args;
             args.level = a[0];
             args.df = a[1];
             const int status = StatTCritical(args);
             o = args.tUp;
             return status;
         }},
    };
    return runners;
}

int TailCode(const std::string& s) {
    return s == "L" ? kStatTailLeft : s == "R" ? kStatTailRight : kStatTailCenter;
}

double Value(const BcdReal& x) {
    const int kind = BcdClassify(x);
    if (kind == kBcdClassPosInf) return INFINITY;
    if (kind == kBcdClassNegInf) return -INFINITY;
    return ToDouble(x);
}

class StatDistTableTest : public StatBackendTest {};

TEST_P(StatDistTableTest, EveryFunctionAgreesWithScipyWithinItsRowsTolerance) {
    std::ifstream in(TL_TEST_DATA_DIR "/stats/stat_dist_cases.txt");
    ASSERT_TRUE(in) << "missing case table";
    // The fallback keeps 13 significant digits where the handheld keeps 15:
    // every rounding term of a row's tolerance grows a hundredfold.
    const double scale = GetParam() == kBcdBackendHandheld ? 1 : 100;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::vector<std::string> texts;
        for (std::string w; words >> w && w != "=";) texts.push_back(w);
        std::string expectedText;
        double tolerance = 0;
        words >> expectedText >> tolerance;
        const double expected = std::strtod(expectedText.c_str(), nullptr);
        BcdReal out{};
        int status = 0;
        if (name == "invnorm") {
            status = StatInvNormCDValue(TailCode(texts[0]), Arg(texts[1]), Arg(texts[2]),
                                        Arg(texts[3]), out);
        } else {
            Args args;
            for (const std::string& t : texts) args.push_back(Arg(t));
            const auto runner = Runners().find(name);
            ASSERT_NE(runner, Runners().end()) << line;
            status = runner->second(args, out);
        }
        ++rows;
        ASSERT_EQ(status, 0) << line << " gave " << Describe(out);
        const double got = Value(out);
        if (std::isinf(expected))
            EXPECT_EQ(got, expected) << line;
        else
            EXPECT_LE(std::fabs(got - expected), tolerance * scale)
                << line << "\n  got " << Describe(out) << " off by " << got - expected;
    }
    EXPECT_GT(rows, 300);
}

TL_STAT_ON_BOTH_BACKENDS(StatDistTableTest);

}  // namespace
}  // namespace tl::test
