// factor and factorOut typed and shown, and the kernel's factoring services
// reached through expand in a variable.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class FactorCommandsTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        CasSetAngleMode(kCasAngleRadian);
    }
};

struct Typed {
    const char* typed;
    const char* shown;
};

// Both texts in the notation of Bytes: {EE92} the multiplication sign.
void ExpectTable(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) ExpectEval(Bytes(c.typed), Bytes(c.shown));
}

TEST_F(FactorCommandsTest, IntegersAreHeldProductsOfPrimePowers) {
    ExpectTable({
        {"factor(12)", "2^2{EE92}3"},
        {"factor(-12)", "-2^2{EE92}3"},
        {"factor(0)", "0"},
        {"factor(97)", "97"},
        {"factor(6/(x^2-1))", "2{EE92}3/((x+1){EE92}(x-1))"},
        {"factor((x^2-1)/6)", "(x+1){EE92}(x-1)/6"},
    });
}

// tests/data/integer_factor_cases.txt (tools/gen_integer_factor_cases.py,
// sympy's factorint): numbers whose factors lie beyond trial division's
// reach, up to and past 2^64, with their factors ascending.
TEST_F(FactorCommandsTest, LargeIntegersAgreeWithTheOracle) {
    std::ifstream in(TL_TEST_DATA_DIR "/integer_factor_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/integer_factor_cases.txt";
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t split = line.find(" ; ");
        std::string shown;
        for (const char c : line.substr(split + 3))
            shown += c == '*' ? "{EE92}" : std::string(1, c);
        ExpectEval("factor(" + line.substr(0, split) + ")", Bytes(shown));
        ++cases;
    }
    EXPECT_GT(cases, 20);
}

TEST_F(FactorCommandsTest, PolynomialsInOneVariable) {
    ExpectTable({
        {"factor(x^4-2x^2+1)", "(x+1)^2{EE92}(x-1)^2"},
        {"factor(x^4-1)", "(x^2+1){EE92}(x+1){EE92}(x-1)"},
        {"factor(x^6+1)", "(x^4-x^2+1){EE92}(x^2+1)"},
        {"factor(x^4+1)", "x^4+1"},
        {"factor(6x^2+5x+1)", "(3{EE92}x+1){EE92}(2{EE92}x+1)"},
        {"factor(x^3+x)", "x{EE92}(x^2+1)"},
        {"factor(-x^2+9)", "-(x+3){EE92}(x-3)"},
        {"factor(abs(x^2-1))", "abs((x+1){EE92}(x-1))"},
        {"factor(2^(x+1)+2^x)", "3{EE92}2^x"},
        {"factor(x^2-2)", "x^2-2"},
    });
}

TEST_F(FactorCommandsTest, DifferencesAndSumsOfPowers) {
    ExpectTable({
        {"factor(8x^3-27)", "(4{EE92}x^2+6{EE92}x+9){EE92}(2{EE92}x-3)"},
        {"factor(x^4-16)", "(x^2+4){EE92}(x+2){EE92}(x-2)"},
        {"factor(x^3+8)", "(x^2-2{EE92}x+4){EE92}(x+2)"},
        {"factor(x^6-8)", "(x^4+2{EE92}x^2+4){EE92}(x^2-2)"},
        {"factor(x^8-16)",
         "(x^2+2{EE92}x+2){EE92}(x^2-2{EE92}x+2){EE92}(x^2+2){EE92}(x^2-2)"},
        {"factor(x^2+4)", "x^2+4"},
        {"factor(2x^2-3)", "2{EE92}x^2-3"},
    });
}

TEST_F(FactorCommandsTest, PolynomialsInSeveralVariables) {
    ExpectTable({
        {"factor(x^2-y^2)", "(x+y){EE92}(x-y)"},
        {"factor(x^3{EE92}y+x{EE92}y^3)", "x{EE92}y{EE92}(x^2+y^2)"},
        {"factor(x{EE92}y+x)", "x{EE92}(y+1)"},
        {"factor(x^2{EE92}y-y^3+x-y)", "(x-y){EE92}(y^2+x{EE92}y+1)"},
        {"factor(y{EE92}x^2+(y^2+1){EE92}x+y)", "(x{EE92}y+1){EE92}(x+y)"},
        {"factor(x^2+y^2+1)", "x^2+y^2+1"},
    });
}

TEST_F(FactorCommandsTest, FactorOutDividesAndRejectsBadFactors) {
    ExpectTable({
        {"factorOut(x^2+2x,x)", "(x+2){EE92}x"},
        {"factorOut(x^3-x=x^2,x)", "(x^2-1){EE92}x=x{EE92}x"},
        {"factorOut(x,0)", "Undefined"},
    });
    ExpectEval("factorOut(x,{1,2})", "ERROR:Wrong Argument Type");
}

TEST_F(FactorCommandsTest, PartialFractionsReachTheFactoredDenominator) {
    ExpectTable({
        {"expand(1/(x^2-1),x)", "-1/(2{EE92}(x+1))+1/(2{EE92}(x-1))"},
        {"expand((9x+7)/(x^2+5x),x)", "38/(5{EE92}(x+5))+7/(5{EE92}x)"},
    });
}

}  // namespace
}  // namespace tl::test
