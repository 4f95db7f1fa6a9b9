// The numeric definite integral: mpmath's values for a table of integrals,
// the rule's exactness, the caps, the tolerance and bound checks, and the
// setup flags put back on every return.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_num_integrate.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/setup_flags.h"
#include "matrix_fixture.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "support/bcd_build.h"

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

BcdReal Number(const std::string& text) {
    if (text == "+inf") return PosInf();
    if (text == "-inf") return NegInf();
    if (text.find('E') != std::string::npos) return ParseReal(text);
    return OsRealFromText(text.c_str());
}

struct Outcome {
    int code;
    BcdComplex value;
};

class NumIntegrateTest : public MatrixTest {
protected:
    static Outcome Integrate(std::string_view integrand, const std::string& lower,
                             const std::string& upper, const std::string& tolerance = "1E-10",
                             int angleUnit = 1, int complexMode = 1) {
        const std::vector<std::uint8_t> f = Stored(integrand);
        const std::vector<std::uint8_t> x = Stored("x");
        const BcdReal lo = Number(lower), hi = Number(upper);
        BcdReal tol = Number(tolerance);
        Outcome out{};
        out.code = CasNumIntegrate(f.data(), x.data(), &lo, &hi, &tol, angleUnit, complexMode,
                                   &out.value, 0);
        return out;
    }
    static double AsDouble(const BcdReal& r) { return std::stod(Describe(r)); }
};

TEST_F(NumIntegrateTest, AgreesWithMpmathToTenDigits) {
    std::ifstream in(TL_TEST_DATA_DIR "/num_integral_cases.txt");
    ASSERT_TRUE(in) << "tests/data/num_integral_cases.txt";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '|');) {
            field.erase(0, field.find_first_not_of(' '));
            field.erase(field.find_last_not_of(' ') + 1);
            fields.push_back(field);
        }
        ASSERT_EQ(fields.size(), 4u) << line;
        const Outcome out = Integrate(fields[0], fields[1], fields[2]);
        ASSERT_EQ(out.code, 0) << line;
        const double expected = std::stod(fields[3]);
        EXPECT_NEAR(AsDouble(out.value.re), expected, std::fabs(expected) * 1e-10) << line;
        EXPECT_EQ(Describe(out.value.im), "0") << line;
        ++checked;
    }
    EXPECT_EQ(checked, 21);
}

TEST_F(NumIntegrateTest, WholeLineOfTheArctangentDerivativeIsPiToElevenDigits) {
    const Outcome out = Integrate("div(1,plus(1,pow(x,2)))", "-inf", "+inf", "0");
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(Describe(out.value.re), "3.14159265360000E0");
}

TEST_F(NumIntegrateTest, OnePanelIsExactForPolynomialsUpToDegreeTwentyTwo) {
    // The whole interval is one panel when the Gauss estimate agrees to the
    // last digit; x^22 on [-1, 1] is 2/23 only if every node and weight is right.
    const Outcome out = Integrate("pow(x,22)", "-1", "1", "1E-3");
    ASSERT_EQ(out.code, 0);
    EXPECT_NEAR(AsDouble(out.value.re), 2.0 / 23.0, 1e-12);
    const Outcome odd = Integrate("pow(x,21)", "-1", "1");
    ASSERT_EQ(odd.code, 0);
    EXPECT_NEAR(AsDouble(odd.value.re), 0.0, 1e-12);
}

TEST_F(NumIntegrateTest, BoundsAndTolerance) {
    const Outcome up = Integrate("exp(x)", "0", "2");
    const Outcome down = Integrate("exp(x)", "2", "0");
    ASSERT_EQ(up.code, 0);
    ASSERT_EQ(down.code, 0);
    BcdReal negated = down.value.re;
    BcdNegate(negated);
    EXPECT_EQ(Describe(negated), Describe(up.value.re));

    const Outcome equal = Integrate("div(1,x)", "3", "3");
    EXPECT_EQ(equal.code, 0);
    EXPECT_EQ(Describe(equal.value.re), "0");

    const Outcome zeroTol = Integrate("sin(x)", "0", "1", "0");
    const Outcome defaultTol = Integrate("sin(x)", "0", "1", "1E-5");
    EXPECT_EQ(zeroTol.code, 0);
    EXPECT_EQ(Describe(zeroTol.value.re), Describe(defaultTol.value.re));

    EXPECT_EQ(Integrate("sin(x)", "0", "1", "-1E-5").code, 8);
    const std::vector<std::uint8_t> f = Stored("x"), x = Stored("x");
    BcdReal tol = Number("0"), lo = TrueValue(), hi = Number("1");
    BcdComplex out{};
    EXPECT_EQ(CasNumIntegrate(f.data(), x.data(), &lo, &hi, &tol, 1, 1, &out, 0), 8);
    EXPECT_EQ(Describe(tol), "1.00000000000000E-5");  // the caller's tolerance became 1E-5
    lo = Undef();
    EXPECT_EQ(CasNumIntegrate(f.data(), x.data(), &lo, &hi, &tol, 1, 1, &out, 0), 0);
    EXPECT_EQ(Describe(out.re), "Undefined");
}

TEST_F(NumIntegrateTest, AnInfiniteValueAtANodeMakesTheResultUndefined) {
    const Outcome out = Integrate("div(1,x)", "-1", "1");
    EXPECT_EQ(out.code, 27);
    EXPECT_EQ(Describe(out.value.re), "Undefined");
}

TEST_F(NumIntegrateTest, ComplexValuedIntegrands) {
    const Outcome out = Integrate("times(x,cplx(0,1))", "0", "2", "1E-10", 1, 2);
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(Describe(out.value.re), "0");
    EXPECT_EQ(Describe(out.value.im), "2.00000000000000E0");
}

TEST_F(NumIntegrateTest, CapsEndTheWalkWithTimedOut) {
    // An oscillation too fast for 3500 steps (the slowest test here: every
    // step evaluates the integrand 15 times).
    EXPECT_EQ(Integrate("sin(pow(x,3))", "0", "300").code, 29);
    // A singularity whose panels keep their error down to the 41st level.
    EXPECT_EQ(Integrate("pow(plus(abs(plus(x,neg(0.3))),1.0E-30),-0.5)", "0", "1").code, 29);
}

TEST_F(NumIntegrateTest, SetupFlagsAreAsBeforeAfterEveryReturn) {
    ASSERT_EQ(OsGetSetupFlag(2), 0);  // degrees, from the fixture
    const int complexBefore = OsGetSetupFlag(3);
    for (const char* lower : {"0", "-1"}) {
        Integrate("div(1,x)", lower, "1", "1E-10", 1, 2);
        EXPECT_EQ(OsGetSetupFlag(2), 0) << lower;
        EXPECT_EQ(OsGetSetupFlag(3), complexBefore) << lower;
    }
    EXPECT_EQ(Integrate("x", "0", "1", "-1", 1, 2).code, 8);
    EXPECT_EQ(OsGetSetupFlag(2), 0);
}

TEST_F(NumIntegrateTest, NearHalfPi) {
    EXPECT_TRUE(CasNumNearHalfPi(Number("1.5707963267945")));
    EXPECT_FALSE(CasNumNearHalfPi(Number("1.57079632679490")));
    EXPECT_FALSE(CasNumNearHalfPi(Number("1.570796326793")));
    EXPECT_FALSE(CasNumNearHalfPi(Number("1")));
}

}  // namespace
}  // namespace tl::test
