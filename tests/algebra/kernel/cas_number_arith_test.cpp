#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_eval.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "kernel_usage.h"
#include "numbers/bcd_backend.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasNumberArithTest = test::KernelTest;

std::string Text(ExprNode* r) {
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

std::string Unary(ExprNode* (*op)(ExprNode*), const char* a) {
    return Text(op(Build(a)));
}

std::string Binary(ExprNode* (*op)(ExprNode*, ExprNode*), const char* a, const char* b) {
    return Text(op(Build(a), Build(b)));
}

ExprNode* PowerOfTwo(int e) {
    return CasBigIntToNode(CasBigPow(CasBigFromByte(2), CasBigFromShort(static_cast<std::int16_t>(e))));
}

TEST_F(CasNumberArithTest, ComparesAcrossKindsAndByMagnitude) {
    struct Case {
        const char* a;
        const char* b;
        int order;
        int orderAbs;
    };
    const Case cases[] = {
        {"1", "1.0", 0, 0},           {"rat(1,3)", "0.333", 1, 1},  {"-5", "3", 2, 1},
        {"rat(-1,2)", "0.5", 2, 0},   {"rat(2,3)", "rat(3,4)", 2, 2}, {"-2.5", "rat(-5,2)", 0, 0},
        {"123456789012345678901", "123456789012345678900", 1, 1},
        {"cplx(1,2)", "1", 3, 3},
    };
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    for (const Case& c : cases) {
        ExprNode* a = Build(c.a);
        ExprNode* b = Build(c.b);
        EXPECT_EQ(CasNumberCompare(a, b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(CasNumberCompareAbs(a, b), c.orderAbs) << c.a << " vs " << c.b;
        CasFreeTree(a);
        CasFreeTree(b);
    }
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNumberArithTest, SignsAndMagnitudeAgainstOne) {
    struct Case {
        const char* x;
        int sign, negative, above, below;
    };
    const Case cases[] = {
        {"rat(-3,4)", -1, 1, 0, 1}, {"pi", 1, 0, 0, 0}, {"x", 0, 0, 0, 0},
        {"0", 0, 0, 0, 1},          {"-1.5", -1, 1, 1, 0}, {"-1", -1, 1, 0, 0},
        {"e", 1, 0, 0, 0},          {"0.0", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ExprNode* x = Build(c.x);
        EXPECT_EQ(CasNumberSign(x), c.sign) << c.x;
        if (x->kind != kExprName) {
            EXPECT_EQ(CasIsNegativeSign(x), c.negative) << c.x;
        }
        if (x->kind != kExprName && x->kind != kExprPi && x->kind != kExprEuler) {
            EXPECT_EQ(CasNumberAbsAboveOne(x), c.above) << c.x;
            EXPECT_EQ(CasNumberAbsBelowOne(x), c.below) << c.x;
        }
        CasFreeTree(x);
    }
}

TEST_F(CasNumberArithTest, CommonKindConvertsTheLowerRankedOperand) {
    struct Case {
        const char* a;
        const char* b;
        const char* a2;
        const char* b2;
    };
    const Case cases[] = {
        {"3", "rat(1,2)", "rat(3,1)", "rat(1,2)"},
        {"rat(1,4)", "2", "rat(1,4)", "rat(2,1)"},
        {"rat(1,4)", "1.0", "0.25", "1.0"},
        {"2.5", "7", "2.5", "7.0"},
        {"2", "cplx(1,1)", "cplx(2,0)", "cplx(1,1)"},
        {"1.5", "cplx(1,1)", "cplx(1.5,0.0)", "cplx(1,1)"},
        {"x", "2.5", "x", "2.5"},
    };
    for (const Case& c : cases) {
        ExprNode* a = Build(c.a);
        ExprNode* b = Build(c.b);
        CasNumbersToCommonKind(&a, &b);
        EXPECT_EQ(Write(a), c.a2) << c.a << ", " << c.b;
        EXPECT_EQ(Write(b), c.b2) << c.a << ", " << c.b;
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

TEST_F(CasNumberArithTest, AddsAndMultipliesExactly) {
    struct Case {
        bool multiply;
        const char* a;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {false, "rat(1,2)", "rat(1,3)", "rat(5,6)"},
        {false, "rat(1,2)", "rat(1,2)", "1"},
        {false, "rat(1,2)", "3", "rat(7,2)"},
        {false, "-7", "7", "0"},
        {false, "2", "1.5", "3.5"},
        {false, "cplx(1,2)", "cplx(3,-2)", "4"},
        {false, "cplx(1,2)", "rat(1,2)", "cplx(rat(3,2),2)"},
        {true, "cplx(1,2)", "cplx(3,-1)", "cplx(5,5)"},
        {true, "cplx(1,1)", "cplx(1,-1)", "2"},
        {true, "rat(2,3)", "rat(3,2)", "1"},
        {true, "rat(-2,3)", "6", "-4"},
        {true, "-12", "11", "-132"},
        {true, "0.5", "rat(1,4)", "0.125"},
        {true, "err(16)", "3", "err(16)"},
        {false, "2", "err(17)", "err(17)"},
        {false, "x", "1", "plus(1,x)"},  // through the sum algorithm
    };
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    for (const Case& c : cases)
        EXPECT_EQ(Binary(c.multiply ? CasNumberMul : CasNumberAdd, c.a, c.b), c.result)
            << c.a << (c.multiply ? " * " : " + ") << c.b;
    EXPECT_EQ(CurrentKernelUsage(), before);
}

// A factor 1 or -1 leaves a decimal's digits as they are, also on the host's
// fallback arithmetic, which cuts other products to 13 digits.
TEST_F(CasNumberArithTest, AUnitFactorKeepsEveryDigitOfADecimal) {
    ASSERT_EQ(BcdGetBackend(), kBcdBackendFallback);
    const struct {
        const char* a;
        const char* b;
        const char* result;
    } cases[] = {
        {"-1", "1.41421356237309", "-1.41421356237309"},
        {"1.41421356237309", "-1", "-1.41421356237309"},
        {"-1.0", "-1.41421356237309", "1.41421356237309"},
        {"1", "-1.41421356237309", "-1.41421356237309"},
        {"1.41421356237309", "1.0", "1.41421356237309"},
        {"-1", "0.0", "0.0"},
        {"2", "1.41421356237309", "2.828427124746"},
    };
    for (const auto& c : cases) EXPECT_EQ(Binary(CasNumberMul, c.a, c.b), c.result) << c.a << " * " << c.b;
}

TEST_F(CasNumberArithTest, IntegerProductsBeyondTheRangeBecomeReals) {
    ExprNode* exact = CasNumberMul(PowerOfTwo(1000), PowerOfTwo(1000));
    ASSERT_EQ(exact->kind, kExprInteger);
    EXPECT_EQ(exact->integer->length, 251);
    EXPECT_EQ(exact->argc, 251);
    CasFreeTree(exact);

    // The fallback multiplies on the handheld routines, whose range reaches E999.
    BcdBackendScope handheld;
    ExprNode* fallback = CasNumberMul(PowerOfTwo(1500), PowerOfTwo(1500));
    ASSERT_EQ(fallback->kind, kExprReal);
    const std::string text = Write(fallback);
    EXPECT_EQ(text.substr(0, 14), "1.230231922161") << text;
    EXPECT_EQ(text.substr(text.size() - 4), "E903") << text;
    CasFreeTree(fallback);

    // An exact sum has no fallback: it raises Overflow.
    ExprNode* a = PowerOfTwo(2031);
    ExprNode* b = PowerOfTwo(2031);
    EXPECT_EQ(CasWithErrorLevel([&] { CasNumberAdd(a, b); }), kCasOverflow);
}

TEST_F(CasNumberArithTest, NegatesReciprocatesAndFloors) {
    struct Case {
        ExprNode* (*op)(ExprNode*);
        const char* x;
        const char* result;
    };
    const Case cases[] = {
        {CasNumberNegate, "rat(3,4)", "rat(-3,4)"},
        {CasNumberNegate, "cplx(1,-2.5)", "cplx(-1,2.5)"},
        {CasNumberNegate, "0", "0"},
        {CasNumberReciprocal, "0.0", "inf(1)"},
        {CasNumberReciprocal, "cplx(0,1)", "cplx(0,-1)"},
        {CasNumberReciprocal, "cplx(1,1)", "cplx(rat(1,2),rat(-1,2))"},
        {CasNumberReciprocal, "-3", "rat(-1,3)"},
        {CasNumberReciprocal, "rat(-2,3)", "rat(-3,2)"},
        {CasNumberReciprocal, "1", "1"},
        {CasNumberReciprocal, "0", "inf(0)"},
        {CasNumberReciprocal, "4.0", "0.25"},
        {CasNumberFloor, "rat(-7,2)", "-3"},
        {CasNumberFloor, "-3.5", "-4.0"},
        {CasNumberFloor, "3.5", "3.0"},
        {CasNumberFloor, "12", "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unary(c.op, c.x), c.result) << c.x;

    int sign = 0;
    ExprNode* a = CasNumberAbsSign(Build("rat(-5,7)"), &sign);
    EXPECT_EQ(Write(a), "rat(5,7)");
    EXPECT_EQ(sign, -1);
    CasFreeTree(a);
    a = CasNumberAbsSign(Build("2.5"), &sign);
    EXPECT_EQ(Write(a), "2.5");
    EXPECT_EQ(sign, 1);
    CasFreeTree(a);
}

TEST_F(CasNumberArithTest, FractionNodesEvaluateToLowestTerms) {
    EXPECT_EQ(CasKindHandler(kExprRational), &CasEvalRational);
    EXPECT_EQ(CasKindHandler(kExprComplex), &CasEvalComplexNumber);
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    const std::pair<const char*, const char*> cases[] = {
        {"rat(6,4)", "rat(3,2)"}, {"rat(4,2)", "2"}, {"rat(0,5)", "0"}, {"rat(5,0)", "inf(0)"},
        {"rat(0,0)", "err(201)"}, {"rat(6,-4)", "rat(-3,2)"}, {"rat(x,2)", "rat(x,2)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Unary(CasEvalRational, in), out) << in;
    ExprNode* typed = Build("rat(6,4)");
    typed->flags = 0;  // as the parser leaves it
    EXPECT_EQ(Text(CasDispatch(typed)), "rat(3,2)");
    ExprNode* r = CasRationalNodeEval(Build("-10"), Build("15"));
    EXPECT_EQ(Write(r), "rat(-2,3)");
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    CasFreeTree(r);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNumberArithTest, ComplexNodesDropAZeroImaginaryPartAndAgreeOnDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"cplx(2,0)", "2"},
        {"cplx(rat(1,2),0.0)", "rat(1,2)"},
        {"cplx(1.5,2)", "cplx(1.5,2.0)"},
        {"cplx(rat(1,4),2.5)", "cplx(0.25,2.5)"},
        {"cplx(1,2)", "cplx(1,2)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Unary(CasEvalComplexNumber, in), out) << in;
    EXPECT_EQ(Unary(CasDispatch, "cplx(2,0)"), "2");
}

TEST_F(CasNumberArithTest, EngineStatusesMapToKernelCodes) {
    EXPECT_EQ(CasRealStatusCode(test::Real(false, "15", 0)), 0);
    EXPECT_EQ(CasRealStatusCode(test::Undef()), kCasUndefined);
    EXPECT_EQ(CasRealStatusCode(test::ErrorValue(3)), kCasOverflow);
    EXPECT_EQ(CasRealStatusCode(test::ErrorValue(16)), 16);
    EXPECT_EQ(CasRealStatusCode(test::PosInf()), kCasOverflow);

    EXPECT_EQ(CasWithErrorLevel([] { CasRealCheck(test::Real(false, "15", 0)); }), 0);
    EXPECT_EQ(CasWithErrorLevel([] { CasRealCheck(test::ErrorValue(16)); }), 16);
    EXPECT_EQ(CasWithErrorLevel([] { CasRealCheck(test::NegInf()); }), kCasOverflow);
}

}  // namespace
}  // namespace tl
