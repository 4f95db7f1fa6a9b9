// Results that need the handheld's own arithmetic: fifteen digits and the
// whole exponent range up to 10^999, beyond the double-precision back-end.
#include <string>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

using test::Describe;
using test::Int;
using test::Real;

class BcdHandheldRangeTest : public test::NumberTest {
protected:
    void SetUp() override {
        NumberTest::SetUp();
        BcdSetBackend(kBcdBackendHandheld);
    }
};

std::string Show(const BcdComplex& z) {
    return Describe(z.re) + " " + Describe(z.im);
}

TEST_F(BcdHandheldRangeTest, RealFunctionsBeyondTheDoubleRange) {
    BcdReal x = Int(2000);
    EXPECT_EQ(BcdExp(x), 0);
    EXPECT_EQ(Describe(x), "3.88118019428437E868");

    x = Real(false, "1", 600);
    EXPECT_EQ(BcdAsinh(x), 0);
    EXPECT_EQ(Describe(x), "1.38224420297699E3");

    x = Real(false, "2", -900);
    EXPECT_EQ(BcdLn(x), 0);
    EXPECT_EQ(Describe(x), "-2.07163343651408E3");

    BcdReal a = Real(false, "999999999999999", 22);
    EXPECT_EQ(BcdRemainder(a, Int(7)), 0);
    EXPECT_EQ(Describe(a), Describe(Int(3)));
    a = Real(false, "999999999999999", 22);
    EXPECT_EQ(BcdRemainder(a, Real(false, "999999999999999", 22)), 0);
    EXPECT_EQ(Describe(a), "0");
}

TEST_F(BcdHandheldRangeTest, ComplexOperationsScaleInsideTheExponentRange) {
    // |z| whose squares would leave the range
    BcdComplex z{Real(false, "3", 999), Real(true, "4", 999)};
    EXPECT_EQ(BcdComplexAbs(z), 0);
    EXPECT_EQ(Show(z), Describe(Real(false, "5", 999)) + " 0");

    // a quotient whose plain formula squares 10^600
    z = {Real(false, "1", 600), Real(false, "1", 600)};
    EXPECT_EQ(BcdComplexDiv(z, BcdComplex{Real(false, "1", 600), Real(false, "2", 600)}), 0);
    EXPECT_EQ(Show(z), Describe(Real(false, "6", -1)) + " " + Describe(Real(true, "2", -1)));

    // the imaginary part is too small to scale with the real part: it is
    // divided unscaled and shifted back the other way
    z = {Real(false, "1", 800), Real(false, "1", -300)};
    EXPECT_EQ(BcdComplexSqrt(z, 0), 0);
    EXPECT_EQ(Show(z), Describe(Real(false, "1", 400)) + " " + Describe(Real(false, "5", -701)));

    // the root of the smallest imaginary magnitude cannot halve it first
    z = {BcdReal{}, Real(false, "2", -999)};
    EXPECT_EQ(BcdComplexSqrt(z, 0), 0);
    EXPECT_EQ(Show(z), "3.16227766016838E-500 3.16227766016838E-500");
}

}  // namespace
}  // namespace tl
