#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "base/mcs_store.h"
#include "dispatch_counter.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::g_dispatched;
using test::Write;

class CasDecimalModeTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the decimal mode is a setup flag in main memory
        test::CountDispatches({12, 13});  // products and sums
    }
};

std::string Apply(ExprNode* (*op)(ExprNode*), const char* in) {
    ExprNode* r = nullptr;
    const int code = CasWithErrorLevel([&] { r = op(Build(in)); });
    if (code) return "raised " + std::to_string(code);
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

TEST_F(CasDecimalModeTest, TinyRealsBecomeExactZeros) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"3.0E-7", "0"},
        {"-3.0E-7", "0"},
        {"2.0E-6", "2.0E-6"},
        {"cplx(1.0,1.0E-9)", "1.0"},
        {"list(3.0E-7,sin(1.0E-8),x)", "list(0,sin(0),x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Apply(CasRealZerosToExact, c.in), c.out) << c.in;
}

TEST_F(CasDecimalModeTest, AComplexNumberWithADecimalPartIsAllDecimal) {
    EXPECT_EQ(Apply(CasEvaluate, "cplx(1.5,2)"), "cplx(1.5,2.0)");
}

TEST_F(CasDecimalModeTest, ExactNumbersOfSumsAndProductsBecomeReals) {
    EXPECT_EQ(Apply(CasExactNumbersToReal, "plus(1,times(rat(1,2),x))"), "plus(1.0,times(0.5,x))");
    EXPECT_EQ(g_dispatched[12] + g_dispatched[13], 2);
    EXPECT_EQ(Apply(CasExactNumbersToReal, "sin(1)"), "sin(1)");
    EXPECT_EQ(Apply(CasExactNumbersToReal, "rat(-1,4)"), "-0.25");
}

TEST_F(CasDecimalModeTest, DecimalFixFollowsTheModeAndTheCommands) {
    struct Case {
        int decimalMode;
        bool approxSwitch;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {0, false, "plus(0.5,x)", "plus(rat(1,2),x)"},
        {0, false, "pi", "pi"},
        {0, false, "0.25", "rat(1,4)"},
        {0, true, "plus(0.5,x)", "plus(0.5,x)"},
        {0, true, "LU(mat(mat(0.5)),l,u,p)", "LU(mat(mat(rat(1,2))),l,u,p)"},
        {1, false, "plus(0.5,x)", "plus(0.5,x)"},
        {1, false, "gcd(0.5,1.5)", "gcd(rat(1,2),rat(3,2))"},
        {1, false, "plus(solve(eq(x,0.5),x),1)", "plus(solve(eq(x,rat(1,2)),x),1)"},
        {1, false, "judge(0.5)", "judge(rat(1,2))"},
    };
    for (const Case& c : cases) {
        CasSetDecimalMode(c.decimalMode);
        CasSetApproxRequested(c.approxSwitch);
        EXPECT_EQ(Apply(CasDecimalFix, c.in), c.out) << c.in << " mode " << c.decimalMode;
    }
}

TEST_F(CasDecimalModeTest, ConvertForModeMakesTheTreeExactOrDecimal) {
    struct Case {
        int mode;
        int setting;
        bool approxSwitch;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {1, 0, false, "plus(pi,rat(1,2))", "plus(pi,0.5)"},
        {1, 0, false, "judge(rat(1,2))", "judge(rat(1,2))"},
        {0, 1, false, "plus(x,0.5)", "plus(x,rat(1,2))"},
        {0, 0, true, "plus(x,0.5)", "plus(x,0.5)"},
        {2, 1, false, "rat(1,2)", "0.5"},
        {2, 0, false, "0.5", "rat(1,2)"},
        {3, 0, false, "0.5", "0.5"},
    };
    for (const Case& c : cases) {
        CasSetDecimalMode(c.setting);
        CasSetApproxRequested(c.approxSwitch);
        ExprNode* r = nullptr;
        ASSERT_EQ(CasWithErrorLevel([&] { r = CasConvertForMode(Build(c.in), c.mode); }), 0);
        EXPECT_EQ(Write(r), c.out) << c.in << " mode " << c.mode;
        CasFreeTree(r);
    }
    EXPECT_EQ(g_dispatched[13], 0);  // the decimal input is not evaluated again
}

}  // namespace
}  // namespace tl
