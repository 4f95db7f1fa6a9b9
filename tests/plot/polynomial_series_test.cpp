// The point series and Neville's interpolation against the exact table of
// tools/gen_plot_neville_cases.py (values and last corrections), and the
// cases the table cannot hold: equal abscissae, no points, clones.
#include <memory>
#include <string>
#include <vector>

#include "numeric_fixture.h"
#include "plot/polynomial_series.h"

namespace tl {
namespace {

using test::D;
using test::Near;
using test::Num;

class PolynomialSeriesTest : public test::NumericTest {};

BcdValue Scale(const std::vector<BcdValue>& values) {
    BcdValue scale = Num("1");
    for (const BcdValue& v : values)
        if (BcdValAbs(v) > scale) scale = BcdValAbs(v);
    return scale;
}

TEST_F(PolynomialSeriesTest, MatchesTheExactNevilleTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("neville_cases.txt")) {
        ASSERT_EQ(w[0], "neville");
        const int n = std::stoi(w[1]);
        std::vector<BcdValue> x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(Num(w[2 + 2 * i]));
            y.push_back(Num(w[3 + 2 * i]));
        }
        const BcdValue t = Num(w[2 + 2 * n]);
        const BcdValue want = Num(w[3 + 2 * n]);
        const BcdValue correction = Num(w[4 + 2 * n]);
        PolynomialSeries series(x.data(), y.data(), n);
        const BcdValue got = series.Eval(t);
        const BcdValue tolerance = Num("1e-10") * Scale(y);
        EXPECT_TRUE(Near(got, want, tolerance)) << "case " << cases;
        EXPECT_TRUE(Near(series.LastCorrection(), correction, tolerance)) << "case " << cases;
        ++cases;
    }
    EXPECT_EQ(cases, 35);
}

TEST_F(PolynomialSeriesTest, OnePointTwoPointsAndTheAbscissae) {
    const BcdValue x[] = {Num("1"), Num("3"), Num("4.5")};
    const BcdValue y[] = {Num("2"), Num("6"), Num("-1.25")};
    PolynomialSeries one(x, y, 1);
    EXPECT_EQ(D(one.Eval(Num("-40"))), D("2"));
    EXPECT_EQ(D(one.LastCorrection()), D("0"));

    PolynomialSeries two(x, y, 2);
    EXPECT_EQ(D(two.Eval(Num("2"))), D("4"));
    EXPECT_EQ(D(two.Eval(Num("-1"))), D("-2"));

    std::unique_ptr<RealFunction> copy(two.Clone());
    EXPECT_EQ(D(copy->Eval(Num("5"))), D("10"));

    PolynomialSeries three(x, y, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(three.Eval(x[i]), y[i], Num("1e-13")));
}

TEST_F(PolynomialSeriesTest, TheFirstOfTwoEquallyNearAbscissaeStarts) {
    const BcdValue x[] = {Num("0"), Num("1"), Num("2"), Num("3")};
    const BcdValue y[] = {Num("0"), Num("0"), Num("0"), Num("0")};
    PolynomialSeries series(x, y, 4);
    EXPECT_EQ(series.NearestIndex(Num("0.5")), 0);
    EXPECT_EQ(series.NearestIndex(Num("1.5")), 1);
    EXPECT_EQ(series.NearestIndex(Num("1.6")), 2);
    EXPECT_EQ(series.NearestIndex(Num("9")), 3);
    PolynomialSeries single(x, y, 1);
    EXPECT_EQ(single.NearestIndex(Num("9")), 0);
}

TEST_F(PolynomialSeriesTest, EqualAbscissaeGiveAnInfinityAndNoPointsUndefined) {
    const BcdValue x[] = {Num("1"), Num("1")};
    const BcdValue y[] = {Num("2"), Num("3")};
    PolynomialSeries twice(x, y, 2);
    EXPECT_TRUE(twice.Eval(Num("0")).BcdValIsInf());
    PolynomialSeries none(x, y, 0);
    EXPECT_EQ(D(none.Eval(Num("0"))), "Undefined");
}

}  // namespace
}  // namespace tl
