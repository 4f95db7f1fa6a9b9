#include <gtest/gtest.h>

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_protect.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasProtectTest = test::KernelTest;

TEST_F(CasProtectTest, ProtectionHoldsWhatPolynomialsCannotSee) {
    const struct {
        ExprNode* (*protect)(ExprNode*);
        const char* in;
        const char* held;
        const char* back;  // after one level is taken off again
    } cases[] = {
        {CasProtectForGcd, "plus(pow(x,rat(1,2)),2.5)", "plus(hold(pow(x,rat(1,2))),hold(2.5))",
         "plus(pow(x,rat(1,2)),2.5)"},
        {CasProtectForGcd, "hold(x)", "hold(hold(x))", "hold(x)"},
        {CasProtectForGcd, "times(pow(plus(x,cplx(0,1)),3),y)",
         "times(pow(plus(x,hold(cplx(0,1))),3),y)", "times(pow(plus(x,cplx(0,1)),3),y)"},
        {CasProtectForGcd, "pow(2,times(3,x))", "pow(hold(pow(2,x)),3)", "pow(pow(2,x),3)"},
        {CasProtectForGcd, "pow(2,times(-3,x))", "pow(hold(pow(2,times(-1,x))),3)",
         "pow(pow(2,times(-1,x)),3)"},
        {CasProtectForGcd, "pow(x,-1)", "hold(pow(x,-1))", "pow(x,-1)"},
        {CasProtectNonIntPowers, "pow(x,-1)", "pow(x,-1)", "pow(x,-1)"},
        {CasProtectNonIntPowers, "pow(x,rat(1,2))", "hold(pow(x,rat(1,2)))", "pow(x,rat(1,2))"},
        {CasProtectDecimals, "pow(x,rat(1,2))", "pow(x,rat(1,2))", "pow(x,rat(1,2))"},
        {CasProtectDecimals, "pow(1.5,x)", "pow(hold(1.5),x)", "pow(1.5,x)"},
    };
    for (const auto& c : cases) {
        ExprNode* t = c.protect(Build(c.in));
        EXPECT_EQ(Write(t), c.held) << c.in;
        t = CasUnprotect(t);
        EXPECT_EQ(Write(t), c.back) << c.in;
        CasFreeTree(t);
    }
    EXPECT_EQ(Write(CasUnprotectEvaluate(Build("plus(hold(2.5),hold(1.5))"))), "4.0");
}

}  // namespace
}  // namespace tl
