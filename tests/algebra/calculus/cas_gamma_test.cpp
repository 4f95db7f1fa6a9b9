// gamma typed and shown: exact values at integers, half-integers and other
// rationals, the poles, and the decimal values of approximate calculation.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_modes.h"
#include "calculus_fixture.h"

namespace tl::test {
namespace {

using GammaTest = CalculusTest;

TEST_F(GammaTest, IntegersThroughTheFactorial) {
    ExpectTable({
        {"gamma(5)", "24"},
        {"gamma(1)", "1"},
        {"gamma(0)", "Undefined"},
        {"gamma(-3)", "Undefined"},
        {"gamma({EE05})", "{EE05}"},
        {"gamma(-{EE05})", "Undefined"},
        {"gamma(300)", "gamma(300)"},
        {"gamma(x)", "gamma(x)"},
    });
}

TEST_F(GammaTest, TheLastExactFactorial) {
    // 298! (Python's math.factorial) has 610 digits; its first digits and
    // its length tell it from a neighbour.
    const std::string shown = EvalText("gamma(299)");
    EXPECT_EQ(shown.size(), 610u);
    EXPECT_EQ(shown.substr(0, 12), "341201239929");
    EXPECT_EQ(shown.substr(shown.size() - 5), "00000");
}

TEST_F(GammaTest, HalfIntegersAndOtherRationals) {
    ExpectTable({
        {"gamma(1/2)", "{EE04}^(1/2)"},
        {"gamma(5/2)", "3{EE92}{EE04}^(1/2)/4"},
        {"gamma(-1/2)", "-2{EE92}{EE04}^(1/2)"},
        {"gamma(-3/2)", "4{EE92}{EE04}^(1/2)/3"},
        {"gamma(535/2)", "gamma(535/2)"},
        {"gamma(1/3)", "2{EE92}3^(1/2){EE92}{EE04}/(3{EE92}gamma(2/3))"},
        {"gamma(2/3)", "gamma(2/3)"},
        {"gamma(3/4)", "gamma(3/4)"},
        {"gamma(7/3)", "8{EE92}3^(1/2){EE92}{EE04}/(27{EE92}gamma(2/3))"},
    });
}

TEST_F(GammaTest, ApproximateValuesByLanczosAndReflection) {
    CasSetDecimalMode(1);
    CasSetApproxRequested(1);
    ExpectTable({
        {"gamma(0.5)", "1.772453851"},
        {"gamma(-0.5)", "-3.544907702"},
        {"gamma(4.5)", "11.6317284"},
        {"gamma(5.)", "24"},
    });
}

}  // namespace
}  // namespace tl::test
