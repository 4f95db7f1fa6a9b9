// The numeric equation solver on stored expressions: one root from a start
// value, and the roots over an interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_num_solve.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/setup_flags.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

std::vector<std::uint8_t> Stored(std::string_view notation) {
    ExprNode* tree = Build(notation);
    const std::size_t size = CasStoredSize(tree);
    std::vector<std::uint8_t> block(size, 0);
    EXPECT_NE(CasWriteStoredExpr(&tree, block.data(), size), nullptr);
    CasFreeTree(tree);
    return block;
}

BcdReal Real(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

// Fourteen significant digits, as the solver's answers are compared.
std::string Digits(const BcdReal& x) {
    char out[40] = {};
    BcdToTextFullZ(x, out, 30, 1, 14);
    return out;
}

class NumSolveTest : public TypedTest {
protected:
    int Core(const char* left, const char* lower, const char* upper, const char* start,
             BcdReal* root, const char* right = nullptr, int mode = 1) {
        const auto l = Stored(left);
        const auto r = right ? Stored(right) : std::vector<std::uint8_t>{};
        const auto x = Stored("x");
        BcdReal lo = Real(lower), hi = Real(upper);
        BcdReal lv{}, rv{};
        return CasNumSolveCore(mode, l.data(), right ? r.data() : nullptr, x.data(), lo, hi,
                               OsGetSetupFlag(kFlagAngleUnit), OsGetSetupFlag(kFlagComplex),
                               Real(start), root, &lv, &rv, control_);
    }
    CasNumSolveControl control_{Real("1E-10")};
};

TEST_F(NumSolveTest, NewtonFindsTheRootToFullPrecision) {
    BcdReal root{};
    EXPECT_EQ(Core("plus(pow(x,2),-2)", "0", "10", "1", &root), 0);
    EXPECT_EQ(Digits(root), Digits(Real("1.4142135623731")));
    EXPECT_EQ(Core("cos(x)", "-10", "10", "0", &root, "x"), 0);
    EXPECT_EQ(Digits(root), Digits(Real("0.73908513321516")));
    EXPECT_EQ(CasNumSolveFlag(), 1);
}

TEST_F(NumSolveTest, StartValuesAndSnapping) {
    BcdReal root{};
    // A start value that is a root is delivered as it is.
    EXPECT_EQ(Core("plus(x,-3)", "0", "10", "3", &root), 0);
    EXPECT_EQ(Digits(root), Digits(Real("3")));
    // A root near zero becomes exactly 0; one exact at six digits is rounded.
    EXPECT_EQ(Core("plus(pow(x,3),x)", "-1", "1", "0.5", &root), 0);
    EXPECT_EQ(BcdClassify(root), kBcdClassFinite);
    EXPECT_EQ(Digits(root), Digits(Real("0")));
    EXPECT_EQ(Core("plus(times(4,x),-5)", "0", "10", "7", &root), 0);
    EXPECT_EQ(Digits(root), Digits(Real("1.25")));
}

TEST_F(NumSolveTest, BoundsAndFailures) {
    BcdReal root{};
    EXPECT_EQ(Core("plus(x,-3)", "2", "2", "2", &root), 16);
    EXPECT_EQ(Core("plus(x,-3)", "5", "2", "2", &root), 16);
    // Without a root the algebra's single start ends short of the end
    // condition; the application's series of start values gives up.
    EXPECT_EQ(Core("plus(pow(x,2),1)", "-10", "10", "1", &root), 29);
    EXPECT_EQ(Core("plus(pow(x,2),1)", "-10", "10", "1", &root, nullptr, 0), 27);
    EXPECT_EQ(BcdGetErrorCode(root), 27);
    // The application's series of start values finds a root the first
    // start value cannot reach.
    EXPECT_EQ(Core("plus(pow(x,2),-4)", "0", "10", "-5", &root, nullptr, 0), 0);
    EXPECT_EQ(Digits(root), Digits(Real("2")));
}

TEST_F(NumSolveTest, IntervalSearchListsRootsOnce) {
    const auto f = Stored("plus(sin(x),times(-1,div(x,10)))");
    const auto x = Stored("x");
    BcdReal roots[kCasNumMaxRoots]{};
    int count = 0;
    EXPECT_EQ(CasNumSolve(f.data(), nullptr, x.data(), Real("-100"), Real("100"),
                          OsGetSetupFlag(kFlagAngleUnit), OsGetSetupFlag(kFlagComplex),
                          Real("0"), roots, &count, control_, kCasNumTypeTrig),
              0);
    // sin(x) = x/10 has seven real roots, all within |x| < 10.
    ASSERT_EQ(count, 7);
    std::vector<std::string> got;
    for (int n = 0; n < count; ++n) got.push_back(Digits(roots[n]));
    for (const char* r : {"0", "2.8523418944501", "7.0681743580958", "8.4232039323605"}) {
        EXPECT_NE(std::find(got.begin(), got.end(), Digits(Real(r))), got.end()) << r;
        if (r[0] != '0') {
            const std::string neg = std::string("-") + r;
            EXPECT_NE(std::find(got.begin(), got.end(), Digits(Real(neg.c_str()))), got.end())
                << neg;
        }
    }
}

TEST_F(NumSolveTest, IntervalSearchCodes) {
    const auto f = Stored("plus(pow(x,2),-2)");
    const auto x = Stored("x");
    BcdReal roots[kCasNumMaxRoots]{};
    int count = 0;
    auto run = [&](const char* lo, const char* hi, const char* start) {
        return CasNumSolve(f.data(), nullptr, x.data(), Real(lo), Real(hi), 1, 1, Real(start),
                           roots, &count, control_, 0);
    };
    EXPECT_EQ(run("5", "3", "4"), 16);
    EXPECT_EQ(run("3", "3", "3"), 27);
    EXPECT_EQ(run("-10", "10", "0"), 0);
    EXPECT_EQ(count, 2);
}

// An equation defined only on the integers (nCr of a non-integer stays
// unevaluated) leaves the walk without a root: the integers are scanned,
// one by one up to 63, then in blocks of 32 judged by their ends.
TEST_F(NumSolveTest, DiscreteEquationsScanTheIntegers) {
    const auto x = Stored("x");
    struct Case {
        const char* f;
        const char* lower;
        const char* upper;
        int code;
        const char* root;
    };
    const Case cases[] = {
        {"plus(nCr(x,2),-10)", "-10", "300", 0, "5"},       // one by one
        {"plus(nCr(x,2),-4950)", "0", "1E999", 0, "100"},   // a block of 32 bisected
        {"plus(nCr(x,2),-44850)", "-5", "300", 0, "300"},   // the last integer
        {"plus(nCr(x,2),-4951)", "0", "300", 27, nullptr},  // between 100 and 101
        {"plus(nCr(x,2),-4950)", "0", "99.5", 27, nullptr},  // beyond the upper bound
        {"plus(nCr(x,2),-4950)", "100.5", "300", 27, nullptr},
    };
    for (const Case& c : cases) {
        const auto f = Stored(c.f);
        BcdReal roots[kCasNumMaxRoots]{};
        int count = 0;
        EXPECT_EQ(CasNumSolve(f.data(), nullptr, x.data(), Real(c.lower), Real(c.upper), 1, 1,
                              Real(c.lower), roots, &count, control_, kCasNumTypeDiscrete),
                  c.code)
            << c.f << " on " << c.lower << ".." << c.upper;
        if (!c.root) continue;
        ASSERT_EQ(count, 1) << c.f;
        EXPECT_EQ(Digits(roots[0]), Digits(Real(c.root))) << c.f;
    }
}

}  // namespace
}  // namespace tl::test
