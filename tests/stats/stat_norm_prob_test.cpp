// The normal probability plot's data on both arithmetic back-ends.
#include "stats/stat_norm_prob.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatNormProbTest : public StatBackendTest {
protected:
    static BcdReal Score(const char* p) {
        BcdReal z{};
        EXPECT_EQ(StatInvNormClamped(Num(p), z), 0) << p;
        return z;
    }
};

TL_STAT_ON_BOTH_BACKENDS(StatNormProbTest);

TEST_P(StatNormProbTest, TheSeriesGivesItsKnownValues) {
    EXPECT_NEAR(ToDouble(Score("0.975")), 1.95996397158, 5e-12);
    EXPECT_NEAR(ToDouble(Score("0.025")), -1.95996397158, 5e-12);
    EXPECT_NEAR(ToDouble(Score("0.9")), 1.28155155946, 5e-12);
    EXPECT_EQ(ToDouble(Score("0.5")), 0);
    // The ends are clamped.
    EXPECT_DOUBLE_EQ(ToDouble(Score("1")), 1e99);
    EXPECT_DOUBLE_EQ(ToDouble(Score("0")), -1e99);
    EXPECT_DOUBLE_EQ(ToDouble(Score("0.9999999999999")), 1e99);
    BcdReal z{};
    EXPECT_EQ(StatInvNormClamped(Num("1.5"), z), 53);
    EXPECT_EQ(BcdGetErrorCode(z), 53);
    EXPECT_EQ(StatInvNormClamped(Num("-0.1"), z), 53);
}

// Every plotting position up to n = 30 and some tail values, against the
// series evaluated by tools/gen_stat_norm_cases.py.
TEST_P(StatNormProbTest, ScoresMatchTheIndependentTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/stat_norm_cases.txt");
    ASSERT_TRUE(in) << "stat_norm_cases.txt";
    std::string num, den;
    double want = 0;
    int cases = 0;
    while (in >> num >> den >> want) {
        // The double-precision back-end forms 1 - p in binary: at p = 1 - 1E-12
        // that difference is off by 1E-4 of itself.
        if (GetParam() == kBcdBackendFallback && den.size() > 10) continue;
        BcdReal p = Num(num.c_str());
        BcdDiv(p, Num(den.c_str()));
        BcdReal z{};
        ASSERT_EQ(StatInvNormClamped(p, z), 0) << num << "/" << den;
        EXPECT_NEAR(ToDouble(z), want, 1e-10 * std::max(1.0, std::fabs(want))) << num << "/" << den;
        ++cases;
    }
    EXPECT_EQ(cases, GetParam() == kBcdBackendFallback ? 473 : 475);
}

TEST_P(StatNormProbTest, PlotDataSortsAndScores) {
    MakeList("d", {R("3"), R("1"), E("2")});
    ASSERT_EQ(StatNormProbData({"main", "d"}, {"main", "s"}, {"main", "z"}), 0);
    EXPECT_EQ(Texts("s"), Shown({"1", "2", "3"}));
    EXPECT_NEAR(ToDouble(ElementReal("z", 0)), -0.967421557, 5e-10);
    EXPECT_EQ(ToDouble(ElementReal("z", 1)), 0);
    EXPECT_NEAR(ToDouble(ElementReal("z", 2)), 0.967421557, 5e-10);

    MakeList("one", {R("8")});
    ASSERT_EQ(StatNormProbData({"main", "one"}, {"main", "s"}, {"main", "z"}), 0);
    EXPECT_EQ(Texts("z"), Shown({"0"}));
    BcdReal p{};
    ASSERT_EQ(StatPlotPosition(1, 1, p), 0);
    EXPECT_EQ(ToDouble(p), 0.5);
}

TEST_P(StatNormProbTest, DataThatCannotBePlotted) {
    const struct {
        std::vector<TestElem> elems;
        int code;
    } cases[] = {{{R("1"), C("1", "1")}, 16}, {{S("a")}, 8}, {{}, 8}, {{R("1"), E("x")}, 4}};
    for (const auto& c : cases) {
        MakeList("d", c.elems);
        EXPECT_EQ(StatNormProbData({"main", "d"}, {"main", "s"}, {"main", "z"}), c.code);
    }
    EXPECT_EQ(StatNormProbData({"main", "none"}, {"main", "s"}, {"main", "z"}), 65);

    MakeList("d", std::vector<TestElem>(10, R("1")));
    BreakAfterHost breaking(4);
    UseHost(breaking);
    EXPECT_EQ(StatNormProbData({"main", "d"}, {"main", "s"}, {"main", "z"}), 1);
}

}  // namespace
}  // namespace tl::test
