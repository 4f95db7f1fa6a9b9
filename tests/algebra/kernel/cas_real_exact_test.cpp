#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "kernel_usage.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasRealExactTest = test::KernelTest;

std::string Text(ExprNode* r) {
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

std::string Apply(ExprNode* (*op)(ExprNode*), const char* in) {
    ExprNode* r = nullptr;
    const int code = CasWithErrorLevel([&] { r = op(Build(in)); });
    return code ? "raised " + std::to_string(code) : Text(r);
}

ExprNode* ToFracOfNode(ExprNode* tree) {
    return CasEvaluate(CasNewNode1(203, tree));
}

BcdReal RealOf(const char* text) {
    ExprNode* n = Build(text);
    const BcdReal x = n->real;
    CasFreeTree(n);
    return x;
}

TEST_F(CasRealExactTest, ToFracPrefersShortFractionsAndKeepsConstants) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"0.5", "rat(1,2)"},
        {"0.75", "rat(3,4)"},
        {"-0.125", "rat(-1,8)"},
        {"2.5E-3", "rat(1,400)"},
        {"0.333333333333333", "rat(1,3)"},
        {"0.142857142857143", "rat(1,7)"},
        {"-2.66666666666667", "rat(-8,3)"},
        {"1.5E20", "150000000000000000000"},
        {"12.0", "12"},
        {"0.0", "0"},
        {"pi", "pi"},
        {"plus(0.5,x)", "plus(rat(1,2),x)"},
        {"list(0.25,sin(1.5),e)", "list(rat(1,4),sin(rat(3,2)),e)"},
        {"9.0E999", "err(15)"},
        {"-1.0E-999", "err(15)"},
    };
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    for (const Case& c : cases) EXPECT_EQ(Apply(ToFracOfNode, c.in), c.out) << c.in;
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasRealExactTest, TheConversionRunsOnTheHandheldRoutinesAndRestoresTheBackend) {
    ASSERT_EQ(BcdGetBackend(), kBcdBackendFallback);
    EXPECT_EQ(Text(CasRealToExactFraction(RealOf("0.333333333333333"))), "rat(1,3)");
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);
}

TEST_F(CasRealExactTest, StaysExactDuringAnApplicationCall) {
    // Exact powers turn decimal during an application call; this one must not.
    CasBeginAppCall();
    EXPECT_EQ(Text(CasRealToExactDecimal(RealOf("1.5E-20"))), "rat(3,200000000000000000000)");
    EXPECT_EQ(CasInAppCall(), 1);
    CasEndAppCall();
}

TEST_F(CasRealExactTest, MantissaDigitsAndSigns) {
    int count = -1;
    EXPECT_EQ(Text(CasRealMantissaToInteger(RealOf("-1.205E-3"), &count)), "1205");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Text(CasRealMantissaToInteger(RealOf("0.0"), &count)), "0");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(CasIntSign(-7), -1);
    EXPECT_EQ(CasIntSign(0), 0);
    EXPECT_EQ(CasIntSign(40000), 1);
}

TEST_F(CasRealExactTest, ExactDigitsAgreeWithTheGeneratedTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/real_exact_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/real_exact_cases.txt";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string real, num, den;
        fields >> real >> num >> den;
        const std::string expected = den == "1" ? num : "rat(" + num + "," + den + ")";
        EXPECT_EQ(Text(CasRealToExactDecimal(RealOf(real.c_str()))), expected) << real;
        ++rows;
    }
    EXPECT_GT(rows, 400);
}

TEST_F(CasRealExactTest, InTermsEntersOnlySumsProductsAndPowers) {
    EXPECT_EQ(Apply(CasRealsToExactInTerms, "plus(times(0.5,x),pow(x,1.5),sin(0.5))"),
              "plus(times(rat(1,2),x),pow(x,rat(3,2)),sin(0.5))");
    EXPECT_EQ(Apply(CasRealsToExactInTerms, "-0.25"), "rat(-1,4)");
    EXPECT_EQ(Apply(CasRealsToExact, "list(e,finCalc(0.5),0.5)"), "list(e,finCalc(0.5),rat(1,2))");
}

}  // namespace
}  // namespace tl
