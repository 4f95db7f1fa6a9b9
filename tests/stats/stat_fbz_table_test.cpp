// The F, binomial, geometric and hypergeometric distributions and the z
// procedures against scipy and statsmodels (the table is made by
// tools/gen_stat_fbz_cases.py), on both arithmetic back-ends.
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
#include "stats/stat_binomial.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_f.h"
#include "stats/stat_geo_hypergeo.h"
#include "stats/stat_z_procs.h"

namespace tl::test {
namespace {

BcdReal Arg(const std::string& s) {
    BcdReal r{};
    if (s == "inf")
        BcdMakePosInf(r);
    else
        r = StatLit(s.c_str());
    return r;
}

std::string Describe(const BcdReal& x) {
    char text[64] = {};
    BcdToTextNormalZ(x, text);
    return text;
}

double Value(const BcdReal& x) {
    const int kind = BcdClassify(x);
    if (kind == kBcdClassPosInf) return INFINITY;
    if (kind == kBcdClassNegInf) return -INFINITY;
    return ToDouble(x);
}

using Args = std::vector<BcdReal>;
using Outs = std::vector<BcdReal>;
// Runs one function on its arguments: the status, the values in `out`.
using Runner = std::function<int(const Args&, Outs&)>;

std::int32_t Cond(const BcdReal& x) {
    return BcdValToInt(StatV(x));
}

const std::map<std::string, Runner>& Runners() {
    static const std::map<std::string, Runner> runners = {
        {"fpd", [](const Args& a, Outs& o) { return StatFPDValue(a[0], a[1], a[2], o[0]); }},
        {"fcd", [](const Args& a, Outs& o) { return StatFCDValue(a[0], a[1], a[2], a[3], o[0]); }},
        {"invf", [](const Args& a, Outs& o) { return StatInvFCD(a[0], a[1], a[2], o[0]); }},
        {"binompd",
         [](const Args& a, Outs& o) { return StatBinomialPDValue(a[0], a[1], a[2], o[0]); }},
        {"binomcd",
         [](const Args& a, Outs& o) { return StatBinomialCD(nullptr, a[0], a[1], a[2], o[0]); }},
        {"binomrange",
         [](const Args& a, Outs& o) { return StatBinomialCD(&a[0], a[1], a[2], a[3], o[0]); }},
        {"invbinom",
         [](const Args& a, Outs& o) { return StatInvBinomialCD(a[0], a[1], a[2], o[0]); }},
        {"geopd", [](const Args& a, Outs& o) { return StatGeoPDValue(a[0], a[1], o[0]); }},
        {"geocd", [](const Args& a, Outs& o) { return StatGeoCD(nullptr, a[0], a[1], o[0]); }},
        {"invgeo", [](const Args& a, Outs& o) { return StatInvGeoCD(a[0], a[1], o[0]); }},
        {"hyperpd",
         [](const Args& a, Outs& o) { return StatHypergeoPD(a[0], a[1], a[2], a[3], o[0]); }},
        {"hypercd", [](const Args& a,
                       Outs& o) { return StatHypergeoCD(nullptr, a[0], a[1], a[2], a[3], o[0]); }},
        {"invhyper",
         [](const Args& a, Outs& o) { return StatInvHypergeoCD(a[0], a[1], a[2], a[3], o[0]); }},
        {"z1",
         [](const Args& a, Outs& o) {
             StatOneSampleZTestArgs r;
             r.condition = Cond(a[0]);
             r.mu0 = a[1];
             r.sigma = a[2];
             r.xbarIn = a[3];
             r.nIn = a[4];
             const int status = StatOneSampleZTest(kStatValueForm, r);
             o = {r.z, r.p};
             return status;
         }},
        {"z2",
         [](const Args& a, Outs& o) {
             StatTwoSampleZTestArgs r;
             r.condition = Cond(a[0]);
             r.sigma1 = a[1];
             r.sigma2 = a[2];
             r.xbar1In = a[3];
             r.xbar2In = a[4];
             r.n1In = a[5];
             r.n2In = a[6];
             const int status = StatTwoSampleZTest(kStatValueForm, r);
             o = {r.z, r.p};
             return status;
         }},
        {"zp1",
         [](const Args& a, Outs& o) {
             StatOnePropZTestArgs r;
             r.condition = Cond(a[0]);
             r.p0 = a[1];
             r.x = a[2];
             r.n = a[3];
             const int status = StatOnePropZTest(0, r);
             o = {r.z, r.p, r.phat};
             return status;
         }},
        {"zp2",
         [](const Args& a, Outs& o) {
             StatTwoPropZTestArgs r;
             r.condition = Cond(a[0]);
             r.x1 = a[1];
             r.x2 = a[2];
             r.n1 = a[3];
             r.n2 = a[4];
             const int status = StatTwoPropZTest(0, r);
             o = {r.z, r.p};
             return status;
         }},
        {"zi1",
         [](const Args& a, Outs& o) {
             StatOneSampleZIntArgs r;
             r.level = a[0];
             r.sigma = a[1];
             r.xbarIn = a[2];
             r.nIn = a[3];
             const int status = StatOneSampleZInt(kStatValueForm, r);
             o = {r.lower, r.upper};
             return status;
         }},
        {"zi2",
         [](const Args& a, Outs& o) {
             StatTwoSampleZIntArgs r;
             r.level = a[0];
             r.sigma1 = a[1];
             r.sigma2 = a[2];
             r.xbar1In = a[3];
             r.xbar2In = a[4];
             r.n1In = a[5];
             r.n2In = a[6];
             const int status = StatTwoSampleZInt(kStatValueForm, r);
             o = {r.lower, r.upper};
             return status;
         }},
        {"zpi1",
         [](const Args& a, Outs& o) {
             StatOnePropZIntArgs r;
             r.level = a[0];
             r.x = a[1];
             r.n = a[2];
             const int status = StatOnePropZInt(0, r);
             o = {r.lower, r.upper};
             return status;
         }},
        {"zpi2",
         [](const Args& a, Outs& o) {
             StatTwoPropZIntArgs r;
             r.level = a[0];
             r.x1 = a[1];
             r.x2 = a[2];
             r.n1 = a[3];
             r.n2 = a[4];
             const int status = StatTwoPropZInt(0, r);
             o = {r.lower, r.upper};
             return status;
         }},
    };
    return runners;
}

class StatFbzTableTest : public StatBackendTest {};

TEST_P(StatFbzTableTest, EveryRowAgreesWithTheReferenceWithinItsTolerance) {
    std::ifstream in(TL_TEST_DATA_DIR "/stats/stat_fbz_cases.txt");
    ASSERT_TRUE(in) << "missing case table";
    // The fallback keeps 13 significant digits where the handheld keeps 15.
    const double scale = GetParam() == kBcdBackendHandheld ? 1 : 100;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        Args args;
        for (std::string w; words >> w && w != "=";) args.push_back(Arg(w));
        std::vector<double> expected;
        for (std::string w; words >> w && w != ";";)
            expected.push_back(std::strtod(w.c_str(), nullptr));
        double tolerance = 0;
        words >> tolerance;
        const auto runner = Runners().find(name);
        ASSERT_NE(runner, Runners().end()) << line;
        Outs outs(expected.size());
        const int status = runner->second(args, outs);
        ++rows;
        ASSERT_EQ(status, 0) << line << " gave " << Describe(outs[0]);
        ASSERT_GE(outs.size(), expected.size()) << line;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const double got = Value(outs[k]);
            if (std::isinf(expected[k]))
                EXPECT_EQ(got, expected[k]) << line;
            else
                EXPECT_LE(std::fabs(got - expected[k]), tolerance * scale)
                    << line << "\n  output " << k << " got " << Describe(outs[k]) << " off by "
                    << got - expected[k];
        }
    }
    EXPECT_GT(rows, 100);
}

TL_STAT_ON_BOTH_BACKENDS(StatFbzTableTest);

}  // namespace
}  // namespace tl::test
