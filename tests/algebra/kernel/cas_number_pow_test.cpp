#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_pow.h"
#include "kernel_usage.h"
#include "numbers/bcd_backend.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::ParseReal;
using test::Write;

using CasNumberPowTest = test::KernelTest;

using PowFn = ExprNode* (*)(ExprNode*, ExprNode*);

std::string Pow(PowFn op, const char* base, const char* exponent) {
    ExprNode* r = op(Build(base), Build(exponent));
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

std::string Text(ExprNode* r) {
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

constexpr char k2To256[] =
    "115792089237316195423570985008687907853269984665640564039457584007913129639936";

TEST_F(CasNumberPowTest, ExactPowersOfIntegersAndFractions) {
    struct Case {
        PowFn op;
        const char* base;
        const char* exponent;
        const char* result;
    };
    const std::string inverse256 = std::string("rat(1,") + k2To256 + ")";
    const Case cases[] = {
        {CasIntegerPowInteger, "2", "10", "1024"},
        {CasIntegerPowInteger, "2", "-3", "rat(1,8)"},
        {CasIntegerPowInteger, "5", "0", "1"},
        {CasIntegerPowInteger, "-2", "3", "-8"},
        {CasIntegerPowInteger, "-3", "-3", "rat(-1,27)"},
        {CasIntegerPowInteger, "0", "-3", "inf(0)"},
        {CasIntegerPowInteger, "7", "1", "7"},
        {CasIntegerPowInteger, "2", "256", k2To256},
        {CasIntegerPowInteger, "2", "-256", inverse256.c_str()},
        {CasIntegerPowInteger, "-1", "123456789012345678901", "-1"},
        {CasRationalPowInteger, "rat(2,3)", "-2", "rat(9,4)"},
        {CasRationalPowInteger, "rat(-2,3)", "3", "rat(-8,27)"},
        {CasRationalPowInteger, "rat(-2,3)", "-3", "rat(-27,8)"},
        {CasRationalPowInteger, "rat(1,2)", "0", "1"},
        {CasRationalPowInteger, "rat(1,2)", "256", inverse256.c_str()},
    };
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    for (const Case& c : cases)
        EXPECT_EQ(Pow(c.op, c.base, c.exponent), c.result) << c.base << "^" << c.exponent;
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNumberPowTest, PowersBeyondTheIntegerRangeFallBackToDecimals) {
    BcdBackendScope handheld;  // the decimal range of the handheld reaches E999
    const std::string big = Pow(CasIntegerPowInteger, "2", "3000");
    EXPECT_EQ(big.substr(0, 14), "1.230231922161") << big;
    EXPECT_EQ(big.substr(big.size() - 4), "E903") << big;
    const std::string small = Pow(CasIntegerPowInteger, "2", "-3000");
    EXPECT_EQ(small.substr(0, 6), "8.1285") << small;
    EXPECT_EQ(small.substr(small.size() - 5), "E-904") << small;

    // 10^1275 leaves the decimal range too: the sign follows the odd power.
    EXPECT_EQ(Pow(CasIntegerPowInteger, "-100000", "255"), "inf(-1)");
    EXPECT_EQ(Pow(CasIntegerPowInteger, "100000", "255"), "inf(1)");
    EXPECT_EQ(Pow(CasIntegerPowInteger, "-100000", "254"), "inf(1)");

    const std::string fraction = Pow(CasRationalPowInteger, "rat(3,2)", "-2000");
    EXPECT_EQ(fraction.substr(fraction.size() - 5), "E-353") << fraction;
}

TEST_F(CasNumberPowTest, ApplicationCallsComputeDecimals) {
    CasBeginAppCall();
    EXPECT_EQ(Pow(CasIntegerPowInteger, "2", "10"), "1024.0");
    EXPECT_EQ(Pow(CasIntegerPowInteger, "2", "-2"), "0.25");
    EXPECT_EQ(Pow(CasIntegerPowInteger, "3", "300").substr(0, 5), "1.368");
    EXPECT_EQ(Pow(CasRationalPowInteger, "rat(1,4)", "-2"), "16.0");
    CasEndAppCall();
}

TEST_F(CasNumberPowTest, RealAndComplexBasesMultiplyOut) {
    const std::pair<const char*, const char*> cases[][2] = {
        {{"1.5", "3"}, {"3.375", ""}},
        {{"2.0", "-2"}, {"0.25", ""}},
        {{"-2.0", "5"}, {"-32.0", ""}},
        {{"1.5", "0"}, {"1", ""}},
        {{"cplx(1,1)", "2"}, {"cplx(0,2)", ""}},
        {{"cplx(0,1)", "4"}, {"1", ""}},
        {{"cplx(1,1)", "-1"}, {"cplx(rat(1,2),rat(-1,2))", ""}},
        {{"cplx(0,1)", "-3"}, {"cplx(0,1)", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pow(CasNumberPowInteger, c[0].first, c[0].second), c[1].first)
            << c[0].first << "^" << c[0].second;
}

TEST_F(CasNumberPowTest, DecimalPowers) {
    struct Case {
        const char* x;
        int n;
        const char* result;
    };
    const Case byByte[] = {
        {"2E0", 10, "1024.0"},    {"-3E0", 3, "-27.0"},     {"7.5E0", 0, "1.0"},
        {"-1E5", 255, "inf(-1)"}, {"1E5", 255, "inf(1)"},   {"-1E5", 254, "inf(1)"},
        {"-1E5", 199, "-1.0E995"},
    };
    BcdBackendScope handheld;
    for (const Case& c : byByte)
        EXPECT_EQ(Text(CasBcdToNode(CasRealPowByte(ParseReal(c.x), static_cast<std::uint8_t>(c.n)))),
                  c.result)
            << c.x << "^" << c.n;

    EXPECT_EQ(Text(CasRealPowSigned(ParseReal("-2E0"), ParseReal("3E0"))), "-8.0");
    EXPECT_EQ(Text(CasRealPowSigned(ParseReal("-2E0"), ParseReal("-2E0"))), "0.25");
    EXPECT_EQ(Text(CasRealPowSigned(ParseReal("-2E0"), ParseReal("5E-1"))), "pow(-2.0,0.5)");
    EXPECT_EQ(Text(CasRealPowSigned(ParseReal("0"), ParseReal("-1E0"))).substr(0, 4), "err(");
}

}  // namespace
}  // namespace tl
