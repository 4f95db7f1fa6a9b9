#include <gtest/gtest.h>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_services.h"
#include "base/mcs_store.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;

using CasMayBeComplexTest = test::KernelTest;

int Ask(int (*test)(const ExprNode*), const char* text) {
    ExprNode* x = Build(text);
    const int answer = test(x);
    CasFreeTree(x);
    return answer;
}

TEST_F(CasMayBeComplexTest, TreesInRealAndComplexMode) {
    struct Case {
        const char* x;
        int real;     // the answer in real mode
        int complex;  // and in complex mode
    };
    const Case cases[] = {
        {"pow(-8,rat(1,3))", 0, 1},
        {"pow(-8,rat(1,2))", 1, 1},
        {"pow(-8,3)", 0, 0},
        {"pow(-8,3.0)", 0, 1},
        {"pow(-8,0.5)", 1, 1},
        {"plus(x,pow(-8,rat(1,2)))", 1, 1},
        {"pow(8,rat(1,2))", 0, 0},
        {"ln(-2)", 1, 1},
        {"ln(2)", 0, 0},
        {"ln(inf(-1))", 1, 1},
        {"ln(times(-1,inf(1)))", 1, 1},
        {"log(3,-2)", 1, 1},
        {"sqrt(x)", 0, 0},
        {"cplx(1,2)", 1, 1},
        {"symCplx(x,y)", 1, 1},
        {"err(17)", 1, 1},
        {"err(16)", 0, 0},
        {"times(2,x)", 0, 0},
        {"acos(2)", 1, 1},
        {"asin(rat(1,2))", 0, 0},
        {"atanh(inf(1))", 1, 1},
        {"acosh(0)", 1, 1},
        {"acosh(2)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CasSetComplexCalc(0);
        EXPECT_EQ(Ask(CasMayBeComplex, c.x), c.real);
        CasSetComplexCalc(1);
        EXPECT_EQ(Ask(CasMayBeComplex, c.x), c.complex);
    }
}

TEST_F(CasMayBeComplexTest, TheNodeAloneIgnoresItsArguments) {
    CasSetComplexCalc(0);
    EXPECT_EQ(Ask(CasNodeMayBeComplex, "plus(x,cplx(1,2))"), 0);
    EXPECT_EQ(Ask(CasNodeMayBeComplex, "pow(-8,rat(1,3))"), 0);
    EXPECT_EQ(Ask(CasNodeMayBeComplex, "pow(-8,rat(1,4))"), 1);
    CasSetComplexCalc(1);
    EXPECT_EQ(Ask(CasNodeMayBeComplex, "pow(-8,rat(1,3))"), 1);
}

// A small sum or product is real when its imaginary part comes out 0, unless
// it shows an imaginary unit while complex results are not allowed.
TEST_F(CasMayBeComplexTest, ZeroImaginaryPartMakesASumReal) {
    const struct {
        const char* x;
        int real, complex;
    } cases[] = {
        {"plus(x,pow(2,rat(1,2)))", 0, 0},
        {"plus(x,pow(-8,rat(1,2)))", 1, 1},
        {"plus(x,cplx(0,1))", 1, 1},
        {"times(cplx(0,1),x)", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        CasSetComplexCalc(0);
        EXPECT_EQ(Ask(CasMayBeComplex, c.x), c.real);
        EXPECT_EQ(CasComplexCalc(), 0);
        CasSetComplexCalc(1);
        EXPECT_EQ(Ask(CasMayBeComplex, c.x), c.complex);
    }
}

TEST_F(CasMayBeComplexTest, ApproximationAndAssistantHelpers) {
    EXPECT_EQ(Ask(CasApproximatesToReal, "x"), 0);
    EXPECT_EQ(Ask(CasApproximatesToReal, "sqrt(2)"), 0);  // not approximated yet
    CasSetKindHandler(56, [](ExprNode* node) {
        ExprNode* value = CasNumberToReal(CasCopyTree(node->args.first));
        CasFreeTree(node);
        return value;
    });
    EXPECT_EQ(Ask(CasApproximatesToReal, "rat(1,3)"), 1);
    EXPECT_EQ(Ask(CasApproximatesToReal, "cplx(1,3)"), 0);
    EXPECT_EQ(Ask(CasMayBeComplex, "sqrt(-2)"), 1);
    EXPECT_EQ(Ask(CasMayBeComplex, "sqrt(2)"), 0);

    EXPECT_EQ(Ask(CasIsInfiniteInAssistant, "inf(0)"), 0);
    ASSERT_EQ(McsInit(), 0);  // the Assistant switch is a setup flag
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(Ask(CasIsInfiniteInAssistant, "inf(0)"), 1);
    EXPECT_EQ(Ask(CasIsInfiniteInAssistant, "inf(1)"), 0);
    EXPECT_EQ(Ask(CasMayBeComplex, "ln(inf(0))"), 1);
}

}  // namespace
}  // namespace tl
