// The small dense solver: the numpy table of tools/gen_geo_solver_cases.py in
// both modes, the singular and tiny-pivot paths, and the mode scope that
// restores the mode on every exit.
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/geo_solver.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;

class GeoSolverTest : public test::PlotTest {};

// Solves rows of an n x n system given as texts with stride n.
struct System {
    std::vector<BcdValue> a, b, x;
    std::uint32_t singular = 7;
    bool solved = false;

    System(int n, const std::vector<std::string>& rows, const std::vector<std::string>& rhs)
        : x(static_cast<std::size_t>(n)) {
        for (const auto& t : rows) a.push_back(Num(t));
        for (const auto& t : rhs) b.push_back(Num(t));
        solved = GeoSolveRowsSmall(n, a.data(), b.data(), x.data(), singular, n);
    }
};

TEST_F(GeoSolverTest, MatchesTheNumpyTableInBothModes) {
    for (std::uint8_t mode : {kGeoSolverGeometry, kGeoSolverStrict}) {
        GeoSolverModeScope scope(mode);
        int cases = 0;
        for (const auto& w : test::ReadTable("geo_solver_cases.txt")) {
            ASSERT_EQ(w[0], "solve");
            const int n = std::stoi(w[1]);
            const auto word = [&w](int i) { return w[static_cast<std::size_t>(i)]; };
            std::vector<std::string> rows, rhs;
            for (int i = 0; i < n * n; ++i) rows.push_back(word(2 + i));
            for (int i = 0; i < n; ++i) rhs.push_back(word(2 + n * n + i));
            System s(n, rows, rhs);
            ASSERT_TRUE(s.solved) << "case " << cases;
            EXPECT_EQ(s.singular, 0u);
            BcdValue size = Num("1");
            for (int i = 0; i < n; ++i) {
                const BcdValue want = Num(word(2 + n * n + n + i));
                if (BcdValAbs(want) > size) size = BcdValAbs(want);
            }
            // Twelve significant digits of the largest solution value.
            for (int i = 0; i < n; ++i) {
                EXPECT_TRUE(Near(s.x[static_cast<std::size_t>(i)], Num(word(2 + n * n + n + i)),
                                 Num("1e-12") * size))
                    << "case " << cases << " mode " << int(mode) << " x" << i;
            }
            ++cases;
        }
        EXPECT_EQ(cases, 32);
    }
}

TEST_F(GeoSolverTest, OneUnknownSolvesOrReportsSingular) {
    System four(1, {"4"}, {"2"});
    EXPECT_TRUE(four.solved);
    EXPECT_EQ(four.singular, 0u);
    EXPECT_EQ(D(four.x[0]), D("0.5"));

    System zero(1, {"0"}, {"2"});
    EXPECT_FALSE(zero.solved);
    EXPECT_EQ(zero.singular, 1u);
    EXPECT_EQ(D(zero.x[0]), D("0"));  // unwritten
}

TEST_F(GeoSolverTest, ALeadingZeroExchangesTheRows) {
    System s(2, {"0", "1", "1", "1"}, {"2", "3"});
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(D(s.x[0]), D("1"));
    EXPECT_EQ(D(s.x[1]), D("2"));
    // B was exchanged with the rows and eliminated in place.
    EXPECT_EQ(D(s.b[0]), D("3"));
}

TEST_F(GeoSolverTest, DependentRowsAreSingularAndLeaveXUnwritten) {
    // Once the first column is eliminated, the second has no pivot left.
    System s(3, {"1", "2", "3", "2", "4", "7", "4", "8", "1"}, {"1", "2", "3"});
    EXPECT_FALSE(s.solved);
    EXPECT_EQ(s.singular, 1u);
    for (const BcdValue& v : s.x) EXPECT_EQ(D(v), D("0"));
}

TEST_F(GeoSolverTest, AZeroLastDiagonalGivesAZeroValueNotAFailure) {
    // The last row is eliminated to zeros; only the last column goes unchecked.
    System s(3, {"1", "2", "3", "2", "4", "6", "1", "1", "1"}, {"1", "2", "3"});
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.singular, 0u);
    EXPECT_EQ(D(s.x[0]), D("5"));
    EXPECT_EQ(D(s.x[1]), D("-2"));
    EXPECT_EQ(D(s.x[2]), D("0"));
}

TEST_F(GeoSolverTest, ATinyPivotIsAcceptedThroughTheGuardedReciprocal) {
    // 1e-20 is above the singular floor of 1e-30 but tiny for the geometry
    // mode: the multiplier is an infinity, and what follows is what the
    // arithmetic gives, without a singular report.
    System s(2, {"1e-20", "1", "1e-20", "2"}, {"1", "1"});
    EXPECT_TRUE(s.solved);
    EXPECT_EQ(s.singular, 0u);
    EXPECT_TRUE(s.a[3].BcdValIsInf() || s.a[3].BcdValIsNonNumber()) << D(s.a[3]);

    System floor(2, {"1e-31", "1", "1e-31", "2"}, {"1", "1"});
    EXPECT_FALSE(floor.solved);
    EXPECT_EQ(floor.singular, 1u);
}

TEST_F(GeoSolverTest, ATinyLastDiagonalGivesZeroInGeometryModeOnly) {
    // The second pivot is 1e-12 after elimination: zero for the geometry
    // test, a number for the strict one.
    const std::vector<std::string> rows = {"1", "1", "1", "1.000000000001"};
    const std::vector<std::string> rhs = {"2", "2.000000000003"};
    System geometry(2, rows, rhs);
    ASSERT_TRUE(geometry.solved);
    EXPECT_EQ(D(geometry.x[1]), D("0"));
    EXPECT_EQ(D(geometry.x[0]), D("2"));

    GeoSolverModeScope strict(kGeoSolverStrict);
    System exact(2, rows, rhs);
    ASSERT_TRUE(exact.solved);
    EXPECT_EQ(D(exact.x[1]), D("3"));
    EXPECT_EQ(D(exact.x[0]), D("-1"));
}

TEST_F(GeoSolverTest, TheModeScopeRestoresOnEveryExit) {
    EXPECT_EQ(GeoSolverMode(), kGeoSolverGeometry);
    {
        GeoSolverModeScope strict(kGeoSolverStrict);
        EXPECT_EQ(GeoSolverMode(), kGeoSolverStrict);
        {
            GeoSolverModeScope geometry(kGeoSolverGeometry);
            EXPECT_EQ(GeoSolverMode(), kGeoSolverGeometry);
        }
        EXPECT_EQ(GeoSolverMode(), kGeoSolverStrict);
    }
    EXPECT_EQ(GeoSolverMode(), kGeoSolverGeometry);
    // An error unwinding through a caller that chose the strict mode.
    try {
        GeoSolverModeScope strict(kGeoSolverStrict);
        throw std::runtime_error("algebra error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GeoSolverMode(), kGeoSolverGeometry);
}

TEST_F(GeoSolverTest, ABadSizeIsRefused) {
    BcdValue a[4] = {Num("1"), Num("0"), Num("0"), Num("1")}, b[2] = {Num("1"), Num("1")}, x[2];
    std::uint32_t singular = 0;
    EXPECT_FALSE(GeoSolveRowsSmall(0, a, b, x, singular, 2));
    EXPECT_EQ(singular, 1u);
    EXPECT_FALSE(GeoSolveRowsSmall(2, a, b, x, singular, 1));
    EXPECT_TRUE(GeoSolveRowsSmall(2, a, b, x, singular, 2));
    EXPECT_EQ(singular, 0u);
}

}  // namespace
}  // namespace tl
