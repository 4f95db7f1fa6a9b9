#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasComplexPartsTest = test::KernelTest;

std::string Apply(ExprNode* (*fn)(ExprNode*), const char* text) {
    return Write(fn(CasEvaluate(Build(text))));
}

TEST_F(CasComplexPartsTest, RealAndImaginaryParts) {
    const struct {
        const char* x;
        const char* re;
        const char* im;
    } cases[] = {
        {"times(3,x)", "times(3,x)", "0"},
        {"cplx(2,3)", "2", "3"},
        {"times(cplx(0,1),x)", "0", "x"},
        {"plus(x,cplx(2,3))", "plus(2,x)", "3"},
        {"plus(x,times(cplx(0,2),y))", "x", "times(2,y)"},
        {"x", "x", "0"},
        {"inf(cplx(2,3))", "inf(2)", "inf(cplx(0,3))"},
        {"err(17)", "err(17)", "err(17)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(CasRealPart, c.x), c.re) << c.x;
        EXPECT_EQ(Apply(CasImagPart, c.x), c.im) << c.x;
    }
}

TEST_F(CasComplexPartsTest, ModulusAndSignumOfNumbers) {
    EXPECT_EQ(Apply(CasNumberModulus, "cplx(3,4)"), "5");
    EXPECT_EQ(Apply(CasNumberModulus, "cplx(0,-2)"), "2");
    EXPECT_EQ(Apply(CasNumberModulus, "rat(-1,2)"), "rat(1,2)");
    EXPECT_EQ(Apply(CasNumberSignum, "cplx(3,4)"), "cplx(rat(3,5),rat(4,5))");
    EXPECT_EQ(Apply(CasNumberSignum, "cplx(0.0,2.0)"), "cplx(0,1)");
    EXPECT_EQ(Apply(CasNumberSignum, "cplx(-3.0,0.0)"), "-1");
    EXPECT_EQ(Apply(CasNumberSignum, "-7"), "-1");
    EXPECT_EQ(Apply(CasNumberSignum, "0"), "err(201)");
    CasSetKeepSignumZero(1);
    EXPECT_EQ(Apply(CasNumberSignum, "0"), "signum(0)");
    CasResetComputationModes();
    EXPECT_EQ(CasKeepSignumZero(), 0);
}

TEST_F(CasComplexPartsTest, DroppingTheImaginaryUnitAndTheSign) {
    const struct {
        const char* x;
        int dropped;
        const char* after;
    } cases[] = {
        {"cplx(0,3)", 1, "3"},
        {"inf(cplx(0,-2))", 1, "inf(-1)"},
        {"times(cplx(0,2),x)", 1, "times(2,x)"},
        {"times(cplx(0,1),x)", 1, "x"},
        {"cplx(1,1)", 0, "cplx(1,1)"},
        {"times(2,x)", 0, "times(2,x)"},
    };
    for (const auto& c : cases) {
        ExprNode* x = Build(c.x);
        EXPECT_EQ(CasDropImagUnit(&x), c.dropped) << c.x;
        EXPECT_EQ(Write(x), c.after) << c.x;
        CasFreeTree(x);
    }
    EXPECT_EQ(Write(CasAbsCoefficient(Build("times(-1,x,y)"))), "times(x,y)");
    EXPECT_EQ(Write(CasAbsCoefficient(Build("times(-1,x)"))), "x");
    EXPECT_EQ(Write(CasAbsCoefficient(Build("times(rat(-2,3),x)"))), "times(rat(2,3),x)");
    EXPECT_EQ(Write(CasAbsCoefficient(Build("-2.5"))), "2.5");
}

}  // namespace
}  // namespace tl
