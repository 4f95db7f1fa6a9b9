#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_written_ops.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasWrittenOpsTest = test::KernelTest;

std::string Eval(const char* text) {
    return Write(CasEvaluate(Build(text)));
}

TEST_F(CasWrittenOpsTest, WrittenOperatorsBecomeSumsProductsAndPowers) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"div(1,3)", "rat(1,3)"},
        {"div(x,3)", "times(rat(1,3),x)"},
        {"div(1,0)", "inf(0)"},
        {"div(cplx(1,2),cplx(1,1))", "cplx(rat(3,2),rat(1,2))"},  // exact, through the power -1
        {"div(x,mat(mat(1,2)))", "err(9)"},
        {"minus(x,plus(y,z))", "plus(times(-1,z),times(-1,y),x)"},
        {"minus(3,5)", "-2"},
        {"neg(plus(x,1))", "plus(-1,times(-1,x))"},
        {"sqrt(x)", "pow(x,rat(1,2))"},
        {"percentOf(50)", "rat(1,2)"},
        {"percentOf(x)", "times(rat(1,100),x)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasWrittenOpsTest, DecimalDivisionRunsOnTheHandheldRoutines) {
    ASSERT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(Eval("div(1.5,3)"), "0.5");
    // 15 digits: the fallback carries 13.
    EXPECT_EQ(Eval("div(1.0,3)"), "0.333333333333333");
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(Eval("div(2.0,x)"), "times(2.0,pow(x,-1))");  // no decimal value: a product
    EXPECT_EQ(Eval("div(1.5,0)"), "err(201)");
    EXPECT_EQ(BcdGetBackend(), 0);
    EXPECT_EQ(Eval("div(cplx(1.5,2.0),cplx(1,1))"), "cplx(1.75,0.25)");
}

}  // namespace
}  // namespace tl
