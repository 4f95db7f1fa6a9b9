#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_ifunc.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/stat_ln_binomial.h"
#include "numbers/bcd_real.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

// A seeded source of draws k/1000, k from a small linear congruential sequence.
unsigned gSeed = 1;
void SeededRandom(BcdReal* out) {
    gSeed = (gSeed * 1103515245u + 12345u) % 2147483648u;
    BcdReal k{};
    BcdReal thousand{};
    CasRealFromShort(static_cast<std::int16_t>(gSeed % 1000), k);
    CasRealFromShort(1000, thousand);
    int status = 0;
    *out = CasRealDiv(k, thousand, &status);
}

// An integer leaf that fits 16 bits, else a raise of 15.
int ToInt16(const ExprNode* node) {
    if (node->kind == kExprInteger && CasBigCompareLongMag(node->integer, 32767) != 1)
        return CasBigToShort(node->integer);
    CasRaise(kCasOverflow);
    return 0;
}

// mod of two small integers; anything else is left alone.
ExprNode* ModOfIntegers(ExprNode* node) {
    const ExprNode* a = node->args.first;
    const ExprNode* b = node->args.rest->node;
    if (a->kind != kExprInteger || b->kind != kExprInteger) return node;
    const int x = CasBigToShort(a->integer);
    const int y = CasBigToShort(b->integer);
    CasFreeTree(node);
    return CasInteger(static_cast<std::int16_t>(((x % y) + y) % y));
}

class CasIFuncTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        gSeed = 1;
        CasSetSolveServices({.nodeToInt16Overflow = ToInt16});
        CasSetKindHandler(kExprMod, ModOfIntegers);
    }
};

std::string Eval(const std::string& text) {
    ExprNode* t = CasEvaluate(Build(text));
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

struct Case {
    const char* in;
    const char* out;
};

TEST_F(CasIFuncTest, SelectorsCountsAndListMapping) {
    const Case cases[] = {
        {"iFunc(0,list(17,5))", "2"},
        {"iFunc(0,list(-17,5))", "3"},
        {"iFunc(1,list(12,18,27))", "3"},
        {"iFunc(2,list(4,6,10))", "60"},
        {"iFunc(1,list(12.0,18))", "6"},
        {"iFunc(1,list(list(12,18),list(8,27)))", "list(4,9)"},
        {"iFunc(2,list(list(4,6),3))", "list(12,6)"},
        {"iFunc(1,list(list(12,18),list(8,27,3)))", "err(9)"},
        {"iFunc(1,list(list(),4))", "err(9)"},
        {"iFunc(7,list(1,2))", "err(16)"},
        {"iFunc(-1,list(1,2))", "err(16)"},
        {"iFunc(100000,list(1,2))", "err(15)"},
        {"iFunc(1,list(12))", "err(45)"},
        {"iFunc(1,list(1,2,3,4,5,6,7,8,9,10,11))", "err(45)"},
        {"iFunc(3,list(7,11))", "err(45)"},
        {"iFunc(0,list(1,2,3))", "err(45)"},
        {"iFunc(4,list(1))", "err(45)"},
        {"iFunc(1)", "err(45)"},
        {"iFunc(1,list(12,\"a\"))", "err(43)"},
        {"iFunc(1,list(12,mat(mat(1))))", "err(43)"},
        {"iFunc(1,list(12,rat(1,2)))", "err(43)"},
        // A name where an integer belongs leaves the node for later, unless a
        // later argument fails without holding a name.
        {"iFunc(1,list(x,4))", "iFunc(1,list(x,4))"},
        {"iFunc(1,list(x,rat(1,2)))", "err(43)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasIFuncTest, NameInsideABinderLeavesAnyFailingArgument) {
    CasSetBinderSwitch(1);
    EXPECT_EQ(Eval("iFunc(1,list(rat(1,2),4))"), "iFunc(1,list(rat(1,2),4))");
}

TEST_F(CasIFuncTest, ModWithoutItsHandlerStaysUnevaluated) {
    CasSetKindHandler(kExprMod, nullptr);
    EXPECT_EQ(Eval("iFunc(0,list(17,5))"), "mod(17,5)");
}

int gMarkSeen = -1;
ExprNode* RecordAppCallMark(ExprNode* node) {
    gMarkSeen = CasInAppCall();
    return ModOfIntegers(node);
}

TEST_F(CasIFuncTest, ApplicationCallMarkIsClearedAroundTheWork) {
    CasSetKindHandler(kExprMod, RecordAppCallMark);
    CasBeginAppCall();
    EXPECT_EQ(Eval("iFunc(0,list(17,5))"), "2");
    EXPECT_EQ(gMarkSeen, 0);
    EXPECT_NE(CasInAppCall(), 0);
    CasEndAppCall();
}

TEST_F(CasIFuncTest, PrimalityTest) {
    const Case cases[] = {
        {"97", "TRUE()"},           {"91", "FALSE()"},
        {"1", "FALSE()"},           {"0", "FALSE()"},
        {"-7", "FALSE()"},          {"rat(7,2)", "FALSE()"},
        {"x", "Undefined()"},       {"plus(x,1)", "Undefined()"},
        {"10000000000", "err(16)"}, {"1073938441", "FALSE()"},  // 32771^2
        {"1000000007", "TRUE()"},   {"2", "TRUE()"},
        {"97.0", "TRUE()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(std::string("iFunc(3,list(") + c.in + "))"), c.out) << c.in;
    EXPECT_EQ(Eval("iFunc(3,list(list(97,91,x)))"), "list(TRUE(),FALSE(),Undefined())");
}

TEST_F(CasIFuncTest, PrimalityAgreesWithSympyTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/ifunc_cases.txt");
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, n;
        int prime = 0;
        fields >> tag >> n >> prime;
        if (tag != "prime") continue;
        EXPECT_EQ(Eval("iFunc(3,list(" + n + "))"), prime ? "TRUE()" : "FALSE()") << n;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST_F(CasIFuncTest, RandomValueChecks) {
    CasSetMatrixServices({.readRandomSeed = SeededRandom});
    const Case cases[] = {
        {"iFunc(4,list(1,0,1000))", "err(16)"},
        {"iFunc(4,list(1,0,0))", "err(16)"},
        {"iFunc(4,list(1,0,2.5))", "err(43)"},
        {"iFunc(4,list(-1,0))", "err(16)"},
        {"iFunc(5,list(10,1.5))", "err(16)"},
        {"iFunc(5,list(10,-0.5))", "err(16)"},
        {"iFunc(5,list(0,0.5))", "err(16)"},
        {"iFunc(5,list(100001,0.5))", "err(16)"},
        {"iFunc(5,list(2.5,0.5))", "err(43)"},
        {"iFunc(5,list(10,0.5,1000))", "err(16)"},
        {"iFunc(5,list(10,'a'))", "iFunc(5,list(10,a))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasIFuncTest, BinomialValuesCountDrawsBelowP) {
    CasSetMatrixServices({.readRandomSeed = SeededRandom});
    // The counts the seeded draws give, worked out on the integers k/1000.
    std::string expected = "list(";
    unsigned seed = 1;
    for (int i = 0; i < 3; ++i) {
        int below = 0;
        for (int j = 0; j < 10; ++j) {
            seed = (seed * 1103515245u + 12345u) % 2147483648u;
            below += seed % 1000 < 500 ? 1 : 0;
        }
        expected += std::to_string(below) + (i < 2 ? "," : ")");
    }
    EXPECT_EQ(Eval("iFunc(5,list(10,0.5,3))"), expected);
    EXPECT_EQ(Eval("iFunc(5,list(4,1))"), "4");
    EXPECT_EQ(Eval("iFunc(5,list(4,0))"), "0");
}

TEST_F(CasIFuncTest, RandomValuesWithoutServicesCarryTheFailedStep) {
    // Default seed and inverse normal: Undefined, reported on each value.
    EXPECT_EQ(Eval("iFunc(5,list(3,0.5))"), "err(201)");
    EXPECT_EQ(Eval("iFunc(4,list(1,0,2))"), "list(err(201),err(201))");
}

TEST_F(CasIFuncTest, NormalValuesComeFromTheInverseDistribution) {
    CasSetMatrixServices({.readRandomSeed = SeededRandom});
    // An inverse normal double: mean + sigma * (p - 1/2), exact enough to read.
    CasSetStatServices({.invNormCDValue = [](int tail, const BcdReal* p, const BcdReal* sigma,
                                             const BcdReal* mean, BcdReal* out) {
        EXPECT_EQ(tail, -1);
        int status = 0;
        BcdReal half{};
        CasRealOne(half);
        BcdReal two{};
        CasRealFromShort(2, two);
        half = CasRealDiv(half, two, &status);
        *out =
            CasRealAdd(*mean, CasRealMul(*sigma, CasRealSub(*p, half, &status), &status), &status);
        return 0;
    }});
    unsigned seed = 1;
    std::string expected = "list(";
    for (int i = 0; i < 2; ++i) {
        seed = (seed * 1103515245u + 12345u) % 2147483648u;
        const int k = static_cast<int>(seed % 1000);
        // 10 + 2 * (k/1000 - 0.5) = 9 + k/500.
        char text[32];
        std::snprintf(text, sizeof text, "%g", 9 + k / 500.0);
        std::string t = text;
        if (t.find('.') == std::string::npos) t += ".0";
        expected += t + (i == 0 ? "," : ")");
    }
    EXPECT_EQ(Eval("iFunc(4,list(2,10,2))"), expected);
}

TEST_F(CasIFuncTest, LnBinomialAgreesWithLgamma) {
    std::ifstream in(TL_TEST_DATA_DIR "/ifunc_cases.txt");
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, n, k;
        double expected = 0;
        fields >> tag >> n >> k >> expected;
        if (tag != "lnbinom") continue;
        ExprNode* t = CasEvaluate(Build("iFunc(6,list(" + n + "," + k + "))"));
        ASSERT_EQ(t->kind, kExprReal) << line << " gives " << Write(t);
        const double got = std::strtod(Write(t).c_str(), nullptr);
        EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << line;
        CasFreeTree(t);
        ++checked;
    }
    EXPECT_GE(checked, 10);
    const Case cases[] = {
        {"iFunc(6,list(-5,2))", "err(43)"},
        {"iFunc(6,list(5,rat(1,2)))", "err(43)"},
        {"iFunc(6,list(5,2,1))", "err(45)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasIFuncTest, LnBinomialOfTooLargeKIsMinusInfinity) {
    BcdReal n{};
    BcdReal k{};
    CasRealFromShort(3, n);
    CasRealFromShort(5, k);
    int status = -1;
    BcdReal v = StatLnBinomial(&n, &k, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(BcdClassify(v), BcdClassify([] {
                  BcdReal m{};
                  BcdMakeNegInf(m);
                  return m;
              }()));
}

}  // namespace
}  // namespace tl
