// Limits and derivatives against the mpmath table of
// tools/gen_plot_limit_cases.py, the one-sided rules, corners, and the cost
// of a first derivative.
#include <memory>
#include <string>

#include "numeric_fixture.h"
#include "plot/numeric_limit.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Near;
using test::Num;
using test::TableValue;

class NumericLimitTest : public test::NumericTest {};

// tol relative to the value, at least absolute.
BcdValue Tolerance(const std::string& tol, const BcdValue& want) {
    const BcdValue size = BcdValAbs(want);
    return Num(tol) * (size > Num("1") ? size : Num("1"));
}

TEST_F(NumericLimitTest, MatchesTheMpmathTable) {
    int cases = 0;
    for (const auto& w : test::ReadTable("limit_cases.txt")) {
        if (w[0] != "deriv" && w[0] != "limit") continue;
        const std::string line = w[0] + " " + w[1] + " " + w[2] + " " + w[3];
        ++cases;
        Formula f = Named(w[1]);
        const BcdValue want = TableValue(w[4]);
        BcdValue got;
        if (w[0] == "deriv") {
            got = DerivativeFunction(f, std::stoi(w[3])).Eval(Num(w[2]));
        } else {
            int status = 0;
            got = LimitEvaluator{f, Num(w[2]), std::stoi(w[3])}.Value(&status);
            EXPECT_EQ(status, LimitEvaluator::kConverged) << line;
        }
        if (want.BcdValIsNonNumber()) {
            EXPECT_EQ(D(got), "Undefined") << line;
        } else {
            EXPECT_TRUE(Near(got, want, Tolerance(w[5], want))) << line;
        }
    }
    EXPECT_EQ(cases, 22);
}

TEST_F(NumericLimitTest, OneSidedLimitsSettleOrSayTheyDidNot) {
    Formula sinc = Named("sinc");
    int status = 0;
    const LimitEvaluator below{sinc, Num("0"), -1};
    EXPECT_TRUE(Near(below.OneSided(-1, status), Num("1"), Num("1e-9")));
    EXPECT_EQ(status, LimitEvaluator::kConverged);

    // ln at 0 is -infinity: no finite value there, and the values from above
    // keep falling by ln 2 a halving.
    Formula ln = Named("ln");
    const LimitEvaluator above{ln, Num("0"), 1};
    const BcdValue reached = above.Value(&status);
    EXPECT_EQ(status, LimitEvaluator::kNotConverged);
    EXPECT_TRUE(Near(reached, BcdValLn(Num("1e-4") / 512), Num("1e-9")));

    // From below there is no value at all.
    const LimitEvaluator outside{ln, Num("0"), -1};
    EXPECT_EQ(D(outside.Value(&status)), "Undefined");
    EXPECT_EQ(status, LimitEvaluator::kNotConverged);

    // 1/x: both sides run off, so there is no two-sided limit.
    Formula recip = Named("recip");
    EXPECT_EQ(D(LimitEvaluator{recip, Num("0"), 0}.Value(&status)), "Undefined");
    EXPECT_EQ(status, LimitEvaluator::kNotConverged);
}

TEST_F(NumericLimitTest, ACornerHasNoDerivativeButEqualSlopesKeepTheirMean) {
    // |x| at 0: one-sided slopes -1 and +1, each settled.
    Formula abs = Named("abs");
    const SecantFunction secant(abs, Num("0"));
    int left = 0, right = 0;
    const LimitEvaluator at{secant, Num("0"), 0};
    EXPECT_TRUE(Near(at.OneSided(-1, left), Num("-1"), Num("1e-12")));
    EXPECT_TRUE(Near(at.OneSided(1, right), Num("1"), Num("1e-12")));
    EXPECT_EQ(left + right, 2 * LimitEvaluator::kConverged);
    EXPECT_EQ(D(DerivativeFunction(abs, 1).Eval(Num("0"))), "Undefined");

    // Slopes 1 and 1.01 still make a corner; 1 and 1 + 1e-6 lie within what
    // the rounding of higher derivatives allows, and keep their mean.
    Formula corner([](const BcdValue& x) { return x > BcdValue() ? x * Num("1.01") : x; });
    EXPECT_EQ(D(DerivativeFunction(corner, 1).Eval(Num("0"))), "Undefined");
    Formula bend([](const BcdValue& x) { return x > BcdValue() ? x * Num("1.000001") : x; });
    EXPECT_TRUE(Near(DerivativeFunction(bend, 1).Eval(Num("0")), Num("1.0000005"), Num("1e-12")));
}

TEST_F(NumericLimitTest, AFirstDerivativeCostsAFewDozenEvaluationsAtMost) {
    Formula sin = Named("sin");
    DerivativeFunction d(sin, 1);
    d.Eval(Num("1"));
    EXPECT_LE(sin.evaluations, 2 + 2 * 10);
    // An undefined side costs one evaluation.
    Formula sqrt = Named("sqrt");
    DerivativeFunction root(sqrt, 1);
    EXPECT_EQ(D(root.Eval(Num("0"))), "Undefined");
    EXPECT_LE(sqrt.evaluations, 2 + 1 + 10);
}

TEST_F(NumericLimitTest, ClonesKeepTheOrder) {
    Formula cube = Named("cube");
    for (int order : {1, 2}) {
        DerivativeFunction d(cube, order);
        std::unique_ptr<RealFunction> copy(d.Clone());
        auto* clone = dynamic_cast<DerivativeFunction*>(copy.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->Order(), order);
        EXPECT_EQ(&clone->Function(), &d.Function());
        EXPECT_EQ(D(clone->Eval(Num("2"))), D(d.Eval(Num("2"))));
    }
    SecantFunction secant(cube, Num("1"));
    std::unique_ptr<RealFunction> copy(secant.Clone());
    EXPECT_EQ(D(copy->Eval(Num("2"))), D("7"));
}

}  // namespace
}  // namespace tl
