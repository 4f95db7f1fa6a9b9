#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;

class CasSignTestsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSetComplexCalc(0);  // real mode unless a test says otherwise
    }
};

int Ask(int (*test)(ExprNode*), const char* text) {
    ExprNode* x = Build(text);
    const int answer = test(x);
    CasFreeTree(x);
    return answer;
}

int AskConst(int (*test)(const ExprNode*), const char* text) {
    ExprNode* x = Build(text);
    const int answer = test(x);
    CasFreeTree(x);
    return answer;
}

// Approximation stands in for the number engine: every numeric tree is
// taken to be worth the value the test sets.
const char* gApproxValue = "0";
ExprNode* FixedApprox(ExprNode* node) {
    CasFreeTree(node);
    return Build(gApproxValue);
}

TEST_F(CasSignTestsTest, PositiveAndNegativeByShape) {
    struct Case {
        const char* x;
        int positive;
        int negative;
    };
    // x@2 is assumed positive, x@4 assumed negative.
    const Case cases[] = {
        {"3", 1, 0},
        {"rat(-1,2)", 0, 1},
        {"0", 0, 0},
        {"0.0", 0, 0},
        {"-2.5", 0, 1},
        {"x", 0, 0},
        {"x@2", 1, 0},
        {"x@4", 0, 1},
        {"pi", 1, 0},
        {"cplx(1,2)", 0, 0},
        {"inf(1)", 1, 0},
        {"inf(-1)", 0, 1},
        {"inf(0)", 0, 0},
        {"pow(x,2)", 1, 0},
        {"pow(x@4,3)", 0, 1},
        {"pow(x@4,2)", 1, 0},
        {"pow(x@2,rat(1,3))", 1, 0},
        {"abs(x)", 1, 0},
        {"times(-1,abs(x))", 0, 0},
        {"times(-1,pow(x,2))", 0, 0},
        {"times(x@4,y@4)", 1, 0},
        {"times(x@4,y@2,3)", 0, 1},
        {"times(x@4,y)", 0, 0},
        {"plus(times(-1,pow(x,2)),-1)", 0, 1},
        {"plus(times(-1,pow(x,2)),times(-1,abs(y)))", 0, 1},
        {"plus(x@2,pow(y,2))", 1, 0},
        {"plus(x@4,y)", 0, 0},
        {"sin(x)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Ask(CasIsPositive, c.x), c.positive);
        EXPECT_EQ(Ask(CasIsNegative, c.x), c.negative);
        EXPECT_EQ(CasGetSignTestMode(), kCasSignLoose);
    }
}

TEST_F(CasSignTestsTest, EvenPowersAndAbsoluteValuesAreOnlyLooselyPositive) {
    EXPECT_EQ(Ask(CasIsStrictlyPositive, "pow(x,2)"), 0);
    EXPECT_EQ(Ask(CasIsStrictlyPositive, "abs(x)"), 0);
    EXPECT_EQ(Ask(CasIsStrictlyPositive, "pow(x@2,2)"), 1);
    CasSetComplexCalc(1);
    EXPECT_EQ(Ask(CasIsPositive, "pow(x,2)"), 0);
    EXPECT_EQ(Ask(CasIsPositive, "pow(x@2,y)"), 0);
    CasSetVarsReal(1);
    EXPECT_EQ(Ask(CasIsPositive, "pow(x,2)"), 1);
    EXPECT_EQ(Ask(CasIsPositive, "pow(plus(x,1),2)"), 0);
    CasSetComplexCalc(0);
    EXPECT_EQ(Ask(CasIsPositive, "pow(x@2,y)"), 1);
}

// A nested negativity test must not turn a strict test loose half-way:
// x may be 0, so this product is not strictly positive.
TEST_F(CasSignTestsTest, StrictTestsStayStrictThroughNestedTests) {
    EXPECT_EQ(Ask(CasIsStrictlyPositive, "times(plus(times(-1,pow(x,2)),-1),-1,pow(x,2))"), 0);
    EXPECT_EQ(Ask(CasIsPositive, "times(plus(times(-1,pow(x,2)),-1),-1,pow(x,2))"), 1);
    EXPECT_EQ(CasGetSignTestMode(), kCasSignLoose);
    {
        CasSignTestModeScope strict(kCasSignStrict);
        EXPECT_EQ(Ask(CasIsNegative, "plus(times(-1,pow(x,2)),-1)"), 1);
        EXPECT_EQ(CasGetSignTestMode(), kCasSignStrict);
    }
    CasSetSignTestMode(kCasSignStrict);
    CasResetComputationModes();
    EXPECT_EQ(CasGetSignTestMode(), kCasSignLoose);
}

TEST_F(CasSignTestsTest, ARaiseInsideATestLeavesTheModeAsItWas) {
    CasSetKindHandler(56, [](ExprNode* node) -> ExprNode* {
        CasFreeTree(node);
        CasRaise(1);
        return nullptr;
    });
    ExprNode* x = Build("times(pow(2,rat(1,2)),pi)");
    const test::KernelUsage before = CurrentKernelUsage();
    EXPECT_EQ(CasWithErrorLevel([&] { CasIsStrictlyPositive(x); }), 1);
    EXPECT_EQ(CurrentKernelUsage(), before);
    EXPECT_EQ(CasGetSignTestMode(), kCasSignLoose);
    CasFreeTree(x);
}

TEST_F(CasSignTestsTest, NumericTreesAreDecidedByTheirApproximation) {
    // The power of numbers evaluates to -8.
    EXPECT_EQ(Ask(CasIsNegative, "pow(-2,3)"), 1);
    CasSetKindHandler(56, FixedApprox);
    gApproxValue = "-8.0";
    EXPECT_EQ(Ask(CasIsNegative, "pow(-2,3)"), 1);
    EXPECT_EQ(Ask(CasIsPositive, "pow(-2,3)"), 0);
    gApproxValue = "1.4142135623731";
    EXPECT_EQ(Ask(CasIsPositive, "sqrt(2)"), 1);
    EXPECT_EQ(AskConst(CasIsBetweenZeroAndOne, "sqrt(2)"), 0);
    EXPECT_EQ(AskConst(CasIsGreaterThanOne, "sqrt(2)"), 1);
    // A power holding an infinity is not approximated.
    EXPECT_EQ(Ask(CasIsPositive, "pow(inf(1),2)"), 1);
    gApproxValue = "0.0";
    EXPECT_EQ(Ask(CasIsPositive, "pow(2,-1)"), 0);
}

TEST_F(CasSignTestsTest, LimitMarkersCarryTheirSign) {
    ExprNode* s = Build("sin(inf(1))");
    s->flags |= 0x10;
    EXPECT_EQ(CasIsPositive(s), 1);
    EXPECT_EQ(CasIsNegative(s), 0);
    s->flags = static_cast<std::uint8_t>((s->flags & 0x0F) | 0x20);
    EXPECT_EQ(CasIsPositive(s), 0);
    EXPECT_EQ(CasIsNegative(s), 1);
    CasFreeTree(s);
}

TEST_F(CasSignTestsTest, NumbersAgainstZeroAndOne) {
    struct Case {
        const char* x;
        int between;
        int above;
    };
    const Case cases[] = {
        {"rat(1,2)", 1, 0}, {"0.999", 1, 0},     {"0", 0, 0}, {"1", 0, 0},
        {"1.0", 0, 0},      {"-0.5", 0, 0},      {"7", 0, 1}, {"pi", 0, 1},
        {"e", 0, 1},        {"cplx(2,1)", 0, 0}, {"x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(AskConst(CasIsBetweenZeroAndOne, c.x), c.between);
        EXPECT_EQ(AskConst(CasIsGreaterThanOne, c.x), c.above);
    }
}

TEST_F(CasSignTestsTest, NegativeNumbersAndConstants) {
    struct Case {
        const char* x;
        int negativeNumber;
        int negativeConstant;
    };
    const Case cases[] = {
        {"-3", 1, 1},
        {"rat(-1,3)", 1, 1},
        {"-0.5", 1, 0},
        {"2", 0, 0},
        {"cplx(0,-1)", 1, 0},
        {"cplx(1,-1)", 0, 0},
        {"cplx(-1,1)", 1, 0},
        {"times(-2,x)", 1, 0},
        {"times(-2,pi)", 1, 1},
        {"times(2,pi)", 0, 0},
        {"times(-2,pi,x)", 1, 0},
        {"times(plus(-1,times(-2,x)),y)", 1, 0},
        {"times(plus(-1,x),y)", 0, 0},
        {"plus(x,-1)", 1, 0},
        {"plus(-1,x)", 0, 0},
        {"x", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(AskConst(CasIsNegativeNumber, c.x), c.negativeNumber);
        EXPECT_EQ(AskConst(CasIsNegativeConstant, c.x), c.negativeConstant);
    }
    EXPECT_EQ(AskConst(CasAllArgsNegativeNumbers, "list(-1,rat(-1,2),times(-3,x))"), 1);
    EXPECT_EQ(AskConst(CasAllArgsNegativeNumbers, "list(-1,2)"), 0);
}

TEST_F(CasSignTestsTest, KnownSignReadsAssumptionsAndTheRealnessCheck) {
    int nonreal = -1;
    ExprNode* x = Build("x@2");
    EXPECT_EQ(CasKnownSign(x, &nonreal), 1);
    EXPECT_EQ(nonreal, 2);  // undecided until the equation library answers
    CasFreeTree(x);
    x = Build("x@4");
    EXPECT_EQ(CasKnownSign(x, &nonreal), -1);
    CasFreeTree(x);
    CasSetSolveServices({.nonRealCheck = [](const ExprNode*, int) { return 0; }});
    struct Case {
        const char* x;
        int sign;
    };
    for (const Case& c : {Case{"-3", -1}, Case{"pi", 1}, Case{"y", 0}, Case{"0", 0}}) {
        SCOPED_TRACE(c.x);
        x = Build(c.x);
        EXPECT_EQ(CasKnownSign(x, &nonreal), c.sign);
        EXPECT_EQ(nonreal, 0);
        CasFreeTree(x);
    }
}

TEST_F(CasSignTestsTest, NumericComplexTrees) {
    EXPECT_EQ(AskConst(CasIsNumericComplex, "plus(cplx(1,2),3)"), 1);
    EXPECT_EQ(AskConst(CasIsNumericComplex, "plus(cplx(1,2),x)"), 0);
    EXPECT_EQ(AskConst(CasIsNumericComplex, "plus(cplx(1,2),\"a\")"), 0);
    EXPECT_EQ(AskConst(CasIsNumericComplex, "plus(1,2)"), 0);
}

}  // namespace
}  // namespace tl
