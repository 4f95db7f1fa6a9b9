#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "kernel_usage.h"
#include "support/bcd_build.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Int;
using test::Real;
using test::Write;

using CasNumberNodeTest = test::KernelTest;

BigInt* Big(std::int32_t v) {
    ExprNode* n = CasIntegerFromLong(v);
    BigInt* b = n->integer;
    CasFree(n);
    return b;
}

BigInt* Special(int cls) {
    BigInt* b = Big(1);
    CasBigSetClass(b, cls);
    return b;
}

// The code raised by `make`, or 0 and the tree it made written out.
template <typename Make>
std::string Outcome(Make make) {
    ExprNode* made = nullptr;
    if (const int code = CasWithErrorLevel([&] { made = make(); }))
        return "raised " + std::to_string(code);
    return Write(made);
}

TEST_F(CasNumberNodeTest, DecimalValuesBecomeRealsOrTheNodesOfWhatTheyStandFor) {
    const struct {
        BcdReal value;
        const char* node;
    } cases[] = {
        {Real(true, "25", 0), "-2.5"},     {test::TrueValue(), "err(246)"},
        {test::FalseValue(), "err(247)"},  {test::PosInf(), "inf(1)"},
        {test::NegInf(), "inf(-1)"},       {test::Undef(), "err(201)"},
        {test::ErrorValue(3), "err(33)"},  {test::ErrorValue(0), "err(33)"},
        {test::ErrorValue(31), "err(33)"}, {test::ErrorValue(16), "err(16)"},
        {test::ErrorValue(17), "err(17)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(CasBcdToNode(c.value)), c.node) << c.node;

    const BcdReal value = Real(false, "123456789012345", -300);
    const ExprNode* leaf = CasBcdToNode(value);
    EXPECT_EQ(std::memcmp(&leaf->real, &value, sizeof value), 0);
    EXPECT_EQ(leaf->flags, kExprFlagEvaluated | kExprFlagNumeric);
    EXPECT_EQ(Write(CasBcdComplexToNode(Int(1), test::Undef())), "cplx(1.0,err(201))");
    EXPECT_EQ(CasBcdComplexToNode(Int(1), Int(2))->flags, kExprFlagNumeric);
}

TEST_F(CasNumberNodeTest, SpecialBigIntegersNeverBecomeIntegerLeaves) {
    EXPECT_EQ(Outcome([] { return CasBigIntToNode(Special(kBigClassOverflow)); }), "raised 15");
    EXPECT_EQ(Outcome([] { return CasBigIntToNodeOrError(Special(kBigClassOverflow)); }),
              "err(15)");
    EXPECT_EQ(Outcome([] { return CasBigIntToNode(Special(2)); }), "err(201)");
    EXPECT_EQ(Outcome([] { return CasBigIntToNodeOrError(Special(7)); }), "err(201)");
    EXPECT_EQ(Outcome([] { return CasIntegerFromText(std::string(700, '9').c_str()); }),
              "raised 15");

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    CasFreeTree(CasBigIntToNodeOrError(Special(kBigClassOverflow)));
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNumberNodeTest, IntegerLeavesMirrorTheLengthOfTheirValue) {
    const struct {
        ExprNode* node;
        const char* text;
        int argc;
    } cases[] = {
        {CasIntegerFromByte(255), "255", 1},
        {CasInteger(-32768), "-32768", 2},
        {CasIntegerFromLong(-2147483647 - 1), "-2147483648", 4},
        {CasIntegerFromLong(65536), "65536", 3},
        {CasIntegerFromText("000"), "0", 1},
        {CasIntegerFromText("0012"), "12", 1},
        {CasIntegerFromText("340282366920938463463374607431768211456"),
         "340282366920938463463374607431768211456", 17},
        {CasRealToIntegerNode(Int(32767)), "32767", 2},
        {CasRealToIntegerNode(Int(-40000)), "-40000", 2},
        {CasRealToIntegerNode(Real(false, "15", 20)), "150000000000000000000", 9},
        {CasRealToIntegerNode(Real(true, "2", 0)), "-2", 1},
        {CasRealToIntegerNode(Real(false, "3007", 2)), "300", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.node), c.text);
        EXPECT_EQ(c.node->argc, c.argc) << c.text;
        EXPECT_EQ(c.node->flags, kExprFlagEvaluated | kExprFlagNumeric) << c.text;
    }
}

TEST_F(CasNumberNodeTest, ExactResultsFromNumeratorAndDenominator) {
    const struct {
        std::int32_t num, den;
        const char* node;
    } cases[] = {
        {6, -3, "rat(-6,3)"}, {-6, -3, "rat(6,3)"}, {5, 0, "inf(0)"}, {0, 0, "err(201)"},
        {0, -4, "0"},         {7, 1, "7"},          {-7, -1, "7"},    {1, 2, "rat(1,2)"},
    };
    for (const auto& c : cases) {
        ExprNode* r = CasMakeRational(Big(c.num), Big(c.den));
        EXPECT_EQ(Write(r), c.node) << c.num << "/" << c.den;
        if (r->kind == kExprRational) {
            EXPECT_EQ(r->flags, kExprFlagEvaluated | kExprFlagNumeric);
        }
    }
    EXPECT_EQ(Outcome([] { return CasMakeRational(Special(kBigClassOverflow), Big(2)); }),
              "raised 15");
    EXPECT_EQ(Write(CasRational(3, -4)), "rat(-3,4)");

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    CasRationalParts(Build("rat(-300,7)"), &num, &den);
    ExprNode* n = CasBigIntToNode(num);
    ExprNode* d = CasBigIntToNode(den);
    EXPECT_EQ(Write(n) + "/" + Write(d), "-300/7");
    CasFreeTree(n);
    CasFreeTree(d);
    for (const auto& c : cases) CasFreeTree(CasMakeRational(Big(c.num), Big(c.den)));
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasNumberNodeTest, IntegerResultsAreStoredUnlessSpecial) {
    ExprNode* leaf = CasNewLeaf(kExprInteger, 0);
    EXPECT_EQ(CasSetIntegerResult(leaf, Big(-70000)), leaf);
    EXPECT_EQ(Write(leaf), "-70000");
    EXPECT_EQ(leaf->argc, 3);
    EXPECT_EQ(Outcome([] {
                  return CasSetIntegerResult(CasNewLeaf(kExprInteger, 0),
                                             Special(kBigClassOverflow));
              }),
              "raised 15");
    EXPECT_EQ(Outcome([] { return CasSetIntegerResult(CasNewLeaf(kExprInteger, 0), Special(3)); }),
              "err(201)");
}

TEST_F(CasNumberNodeTest, ConstantMakers) {
    const struct {
        ExprNode* node;
        const char* text;
    } cases[] = {
        {CasZero(), "0"},
        {CasOne(), "1"},
        {CasMinusOne(), "-1"},
        {CasTwo(), "2"},
        {CasThree(), "3"},
        {CasFive(), "5"},
        {CasMinusTwo(), "-2"},
        {CasTen(), "10"},
        {CasOneEighty(), "180"},
        {CasHalf(), "rat(1,2)"},
        {CasMinusHalf(), "rat(-1,2)"},
        {CasRealZeroNode(), "0.0"},
        {CasRealMicro(), "1.0E-6"},
        {CasImaginaryUnit(), "cplx(0,1)"},
        {CasMinusImaginaryUnit(), "cplx(0,-1)"},
        {CasPi(), "pi"},
        {CasEuler(), "e"},
        {CasHalfPi(), "times(rat(1,2),pi)"},
        {CasTwoPi(), "times(2,pi)"},
        {CasImaginaryPi(), "times(cplx(0,1),pi)"},
        {CasInfinity(), "inf(0)"},
        {CasPlusInfinity(), "inf(1)"},
        {CasMinusInfinity(), "inf(-1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.node), c.text);
        // Built as the notation builds them.
        EXPECT_EQ(c.node->flags, Build(c.text)->flags) << c.text;
    }
    EXPECT_EQ(CasOne()->argc, 1);
    EXPECT_EQ(CasHalfPi()->flags, kExprFlagNumeric);
}

}  // namespace
}  // namespace tl
