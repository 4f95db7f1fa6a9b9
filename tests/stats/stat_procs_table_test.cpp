// The t, chi-square, F and analysis-of-variance procedures against scipy and
// statsmodels (tables made by tools/gen_stat_ttest_cases.py,
// gen_stat_chi_cases.py and gen_stat_anova_cases.py) and against NIST's
// certified values, on both arithmetic back-ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "stat_fixture.h"
#include "stats/stat_anova.h"
#include "stats/stat_chi_tests.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_matrix_cells.h"
#include "stats/stat_t_procs.h"

namespace tl::test {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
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
    if (kind != kBcdClassFinite) return NAN;
    return ToDouble(x);
}

using Outs = std::vector<BcdReal>;

class StatProcsTableTest : public StatBackendTest {
protected:
    // A list argument: "-" is none (its reference is still given), anything
    // else values joined by commas.
    StatListRef List(const std::string& text, const char* name) {
        if (text != "-") {
            std::vector<TestElem> elems;
            for (const std::string& v : Split(text, ',')) elems.push_back(R(v.c_str()));
            MakeList(name, elems);
        }
        return Ref(name);
    }

    static StatListRef Matrix(const std::string& text, const char* name) {
        const std::vector<std::string> rows = Split(text, '/');
        const std::vector<std::string> first = Split(rows[0], ',');
        StatVarName names("main", name);
        EXPECT_EQ(OsCreateMatrix(names.folder, names.name, 12, static_cast<int>(rows.size()),
                                 static_cast<int>(first.size()), kMcsKindReal),
                  0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string> cells = Split(rows[i], ',');
            for (std::size_t j = 0; j < cells.size(); ++j)
                EXPECT_EQ(StatWriteMatrixReal(Ref(name), static_cast<int>(i), static_cast<int>(j),
                                              Num(cells[j].c_str())),
                          0);
        }
        return Ref(name);
    }

    static BcdReal Arg(const std::string& s) { return Num(s.c_str()); }
    static std::int32_t Cond(const std::string& s) { return std::atoi(s.c_str()); }
    static std::int16_t Form(const std::string& freq) { return freq == "-" ? 0 : 1; }

    // Runs one case: the status, the outputs in `o`.
    int Run(const std::string& name, const std::vector<std::string>& a, Outs& o) {
        if (name == "t1d" || name == "t1") {
            StatOneSampleTTestArgs r;
            r.condition = Cond(a[0]);
            r.mu0 = Arg(a[1]);
            std::int16_t form = kStatValueForm;
            if (name == "t1d") {
                form = kStatDataForm;
                r.list = List(a[2], "l1");
                r.freq = List(a[3], "f1");
                r.freqIsList = a[3] != "-";
            } else {
                r.xbarIn = Arg(a[2]);
                r.sxIn = Arg(a[3]);
                r.nIn = Arg(a[4]);
            }
            const int status = StatOneSampleTTest(form, r);
            o = {r.t, r.p, r.xbar, r.sx, r.n};
            return status;
        }
        if (name == "t2d" || name == "t2") {
            StatTwoSampleTTestArgs r;
            r.condition = Cond(a[0]);
            r.pooled = Cond(a[1]);
            const bool data = name == "t2d";
            if (data) {
                r.list1 = List(a[2], "l1");
                r.list2 = List(a[3], "l2");
            } else {
                r.xbar1In = Arg(a[2]);
                r.xbar2In = Arg(a[3]);
                r.sx1In = Arg(a[4]);
                r.sx2In = Arg(a[5]);
                r.n1In = Arg(a[6]);
                r.n2In = Arg(a[7]);
            }
            const int status = StatTwoSampleTTest(data ? kStatDataForm : kStatValueForm, r);
            if (data)
                o = {r.t, r.p, r.df, r.xbar1, r.xbar2, r.sx1, r.sx2, r.n1, r.n2, r.sp};
            else
                o = {r.t, r.p, r.df, r.sp};
            return status;
        }
        if (name == "linreg") {
            StatLinRegTTestArgs r;
            r.condition = Cond(a[0]);
            r.xList = List(a[1], "l1");
            r.yList = List(a[2], "l2");
            r.freq = List(a[3], "f1");
            r.freqIsList = a[3] != "-";
            const int status = StatLinRegTTest(kStatDataForm, r);
            o = {r.t, r.p, r.df, r.a, r.b, r.se, r.r, r.r2, r.seb};
            return status;
        }
        if (name == "ti1" || name == "ti1d") {
            StatOneSampleTIntArgs r;
            r.level = Arg(a[0]);
            const bool data = name == "ti1d";
            if (data) {
                r.list = List(a[1], "l1");
            } else {
                r.xbarIn = Arg(a[1]);
                r.sxIn = Arg(a[2]);
                r.nIn = Arg(a[3]);
            }
            const int status = StatOneSampleTInt(data ? kStatDataForm : kStatValueForm, r);
            o = {r.lower, r.upper, r.sx, r.xbar, r.n};
            return status;
        }
        if (name == "ti2") {
            StatTwoSampleTIntArgs r;
            r.level = Arg(a[0]);
            r.pooled = Cond(a[1]);
            r.xbar1In = Arg(a[2]);
            r.xbar2In = Arg(a[3]);
            r.sx1In = Arg(a[4]);
            r.sx2In = Arg(a[5]);
            r.n1In = Arg(a[6]);
            r.n2In = Arg(a[7]);
            const int status = StatTwoSampleTInt(kStatValueForm, r);
            o = {r.lower, r.upper, r.df, r.sp};
            return status;
        }
        if (name == "chitest") {
            StatChiTestArgs r;
            r.matrix = Matrix(a[0], "obs");
            const int status = StatChiTest(0, r);
            o = {r.chi2, r.p, r.df};
            const std::vector<std::string> rows = Split(a[0], '/');
            const std::size_t columns = Split(rows[0], ',').size();
            for (std::size_t i = 0; status == 0 && i < rows.size() * columns; ++i) {
                BcdReal e{};
                EXPECT_EQ(StatReadMatrixReal(r.matrix, static_cast<int>(i / columns),
                                             static_cast<int>(i % columns), e),
                          0);
                o.push_back(e);
            }
            return status;
        }
        if (name == "chigof") {
            StatChiGOFTestArgs r;
            r.observed = List(a[0], "l1");
            r.expected = List(a[1], "l2");
            r.contrib = Ref("contrib");
            r.dfIn = Arg(a[2]);
            const int status = StatChiGOFTest(0, r);
            o = {r.chi2, r.p};
            for (int i = 0; status == 0 && i < static_cast<int>(Split(a[0], ',').size()); ++i)
                o.push_back(ElementReal("contrib", i));
            return status;
        }
        if (name == "ftest") {
            StatTwoSampleFTestArgs r;
            r.condition = Cond(a[0]);
            r.list1 = List(a[1], "l1");
            r.list2 = List(a[2], "l2");
            const int status = StatTwoSampleFTest(kStatDataForm, r);
            o = {r.f, r.p};
            return status;
        }
        if (name == "oneway") {
            StatOneWayANOVAArgs r;
            r.factor = List(a[0], "l1");
            r.data = List(a[1], "l2");
            const int status = StatOneWayANOVA(0, r);
            o = {r.a.df, r.a.ss, r.a.ms, r.a.f, r.a.p, r.err.df, r.err.ss, r.err.ms};
            return status;
        }
        if (name == "twoway") {
            StatTwoWayANOVAArgs r;
            r.factorA = List(a[0], "l1");
            r.factorB = List(a[1], "l2");
            r.data = List(a[2], "l3");
            const int status = StatTwoWayANOVA(0, r);
            o = {StatInt(r.noRepetition).Real()};
            for (const StatAnovaSource* s : {&r.a, &r.b, &r.ab})
                for (const BcdReal& v : {s->df, s->ss, s->ms, s->f, s->p}) o.push_back(v);
            for (const BcdReal& v : {r.err.df, r.err.ss, r.err.ms}) o.push_back(v);
            return status;
        }
        ADD_FAILURE() << "no runner for " << name;
        return -1;
    }

    void RunTable(const char* file) {
        std::ifstream in(std::string(TL_TEST_DATA_DIR "/stats/") + file);
        ASSERT_TRUE(in) << "missing case table " << file;
        // The fallback keeps 13 significant digits where the handheld keeps 15.
        const double scale = GetParam() == kBcdBackendHandheld ? 1 : 100;
        std::string line;
        int rows = 0;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string name;
            words >> name;
            std::vector<std::string> args;
            for (std::string w; words >> w && w != "=";) args.push_back(w);
            std::vector<double> expected;
            for (std::string w; words >> w && w != ";";)
                expected.push_back(std::strtod(w.c_str(), nullptr));
            double rel = 0;
            double abs = 0;
            std::string semicolon;
            words >> rel >> semicolon >> abs;
            Outs outs;
            const int status = Run(name, args, outs);
            ++rows;
            const std::string shown = line.substr(0, 120);
            ASSERT_EQ(status, 0) << shown;
            ASSERT_GE(outs.size(), expected.size()) << shown;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                const double got = Value(outs[k]);
                const double tolerance = (rel * std::fabs(expected[k]) + abs) * scale;
                EXPECT_LE(std::fabs(got - expected[k]), tolerance)
                    << shown << "\n  output " << k << " got " << Describe(outs[k]) << " want "
                    << expected[k];
            }
        }
        EXPECT_GT(rows, 10);
    }
};

TEST_P(StatProcsTableTest, TTestsAndIntervalsAgreeWithScipy) {
    RunTable("stat_ttest_cases.txt");
}

TEST_P(StatProcsTableTest, ChiSquareTestsAgreeWithScipy) {
    RunTable("stat_chi_cases.txt");
}

TEST_P(StatProcsTableTest, FTestAndAnalysesOfVarianceAgreeWithTheReferences) {
    RunTable("stat_anova_cases.txt");
}

// NIST's certified one-way tables, to their certified digits. The fallback
// arithmetic rounds every step to 13 digits, and the sets whose values agree
// in their first 7 to 9 digits keep 9 of them there; it cannot hold the 14
// significant digits of SmLs07 and SmLs08 at all: those two run on the
// handheld arithmetic only.
TEST_P(StatProcsTableTest, OneWayAnovaMatchesNistCertifiedValues) {
    std::ifstream in(TL_TEST_DATA_DIR "/stat_nist_anova.txt");
    ASSERT_TRUE(in);
    std::string line;
    std::vector<std::string> certified;
    std::vector<TestElem> levels;
    std::vector<TestElem> values;
    std::string set;
    int sets = 0;
    const double digits = GetParam() == kBcdBackendHandheld ? 1e-13 : 1e-9;
    const bool fallback = GetParam() != kBcdBackendHandheld;
    const auto check = [&]() {
        if (set.empty() || (fallback && (set == "SmLs07" || set == "SmLs08"))) return;
        MakeList("l1", levels);
        MakeList("l2", values);
        StatOneWayANOVAArgs r;
        r.factor = Ref("l1");
        r.data = Ref("l2");
        ASSERT_EQ(StatOneWayANOVA(0, r), 0) << set;
        const BcdReal* got[7] = {&r.a.df, &r.a.ss, &r.a.ms, &r.a.f, &r.err.df, &r.err.ss, &r.err.ms};
        for (int k = 0; k < 7; ++k) {
            const double want = std::strtod(certified[static_cast<std::size_t>(k)].c_str(), nullptr);
            EXPECT_NEAR(Value(*got[k]), want, digits * std::fabs(want))
                << set << " figure " << k << " got " << Describe(*got[k]);
        }
        ++sets;
    };
    while (std::getline(in, line)) {
        if (line.rfind("# set ", 0) == 0) {
            check();
            set = line.substr(6);
            levels.clear();
            values.clear();
        } else if (line.rfind("# certified ", 0) == 0) {
            certified = Split(line.substr(12), ' ');
        } else if (!line.empty()) {
            const std::vector<std::string> w = Split(line, ' ');
            levels.push_back(R(w[0].c_str()));
            values.push_back(R(w[1].c_str()));
        }
    }
    check();
    EXPECT_EQ(sets, fallback ? 6 : 8);
}

// NIST's Norris regression through the t test: SEb, s and t to 12 digits.
TEST_P(StatProcsTableTest, LinRegTTestOnNorrisMatchesCertifiedValues) {
    std::ifstream in(TL_TEST_DATA_DIR "/stat_nist_norris.txt");
    ASSERT_TRUE(in);
    std::vector<TestElem> x;
    std::vector<TestElem> y;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = Split(line, ' ');
        y.push_back(R(w[0].c_str()));
        x.push_back(R(w[1].c_str()));
    }
    MakeList("x", x);
    MakeList("y", y);
    StatLinRegTTestArgs r;
    r.xList = Ref("x");
    r.yList = Ref("y");
    ASSERT_EQ(StatLinRegTTest(kStatDataForm, r), 0);
    const double digits = GetParam() == kBcdBackendHandheld ? 1e-12 : 1e-10;
    EXPECT_NEAR(Value(r.seb), 4.29796848199937E-4, 4.29796848199937E-4 * digits);
    EXPECT_NEAR(Value(r.se), 0.884796396144373, 0.884796396144373 * digits);
    EXPECT_NEAR(Value(r.t), 2331.6058, 1e-4);
    EXPECT_EQ(Value(r.df), 34);
    // t = b / SEb of the certified figures.
    EXPECT_NEAR(Value(r.t), 1.00211681802045 / 4.29796848199937E-4,
                1.00211681802045 / 4.29796848199937E-4 * digits);
}

TL_STAT_ON_BOTH_BACKENDS(StatProcsTableTest);

}  // namespace
}  // namespace tl::test
