#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/txt_eval_tree.h"
#include "base/headless_host.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Build;
using EvalTreeTest = test::TextTest;

BcdReal Real(const char* text) {
    return Build(text)->real;
}

// A finite value as a long double, from its 15 digits and exponent.
long double Value(const BcdReal& x) {
    if (x.exp == 0) return 0;
    std::uint64_t mantissa = x.b[0] & 0x0F;
    for (int i = 1; i < 8; ++i) mantissa = mantissa * 100 + (x.b[i] >> 4) * 10 + (x.b[i] & 0x0F);
    const long double v =
        static_cast<long double>(mantissa) * std::pow(10.0L, BcdDecodeExpWord(x.exp) - 14);
    return BcdExpWordIsNegative(x.exp) ? -v : v;
}

int ErrorOf(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassError ? BcdGetErrorCode(x) : 0;
}

TEST_F(EvalTreeTest, SlotLookups) {
    BcdReal v;
    BcdEvalClearVars();
    BcdEvalSetVar(1, "a", Real("1.5"));
    EXPECT_EQ(BcdEvalLookupVar("a", &v), 0);  // slot 0 still begins with "0"

    BcdEvalSetVar(0, "x", Real("2.5"));
    BcdEvalSetVar(1, "xt", Real("3.5"));
    BcdEvalFreeVar(2);
    const struct {
        const char* name;
        int found;
        const char* value;
    } cases[] = {{"x", 1, "2.5"}, {"xt", 1, "3.5"}, {"xtz", 0, ""}, {"", 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(BcdEvalLookupVar(c.name, &v), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(Value(v), Value(Real(c.value))) << c.name;
        }
    }
    // A full eight-byte name matches over all eight bytes.
    BcdEvalSetVar(2, "abcdefgh", Real("4.5"));
    EXPECT_EQ(BcdEvalLookupVar("abcdefgh", &v), 1);
    EXPECT_EQ(BcdEvalLookupVar("abcdefgX", &v), 0);
    // An emptied slot is passed over, not an end.
    BcdEvalFreeVar(0);
    EXPECT_EQ(BcdEvalLookupVar("xt", &v), 1);
    EXPECT_EQ(BcdEvalLookupVar("x", &v), 0);
    BcdEvalSetVar(1, nullptr, Real("1"));
    EXPECT_EQ(BcdEvalLookupVar("xt", &v), 0);
}

TEST_F(EvalTreeTest, WhatTheFastPathCannotCompute) {
    BcdEvalClearVars();
    BcdEvalSetVar(0, "x", Real("2.5"));
    // A 20-byte magnitude whose class marks it as beyond any range.
    ExprNode* big = Build("1461501637330902918203684832716283019655932542975");
    ASSERT_EQ(big->integer->length, 20);
    CasBigSetClass(big->integer, kBigClassOverflow);
    const struct {
        const char* tree;
        int error;
    } cases[] = {
        {"diff(pow(x,2),x)", 4}, {"y", 4},           {"list(1,2)", 4},
        {"sqrt(-1)", 17},        {"k19(0.0)", 0},    {"div(1,0)", 0},
        {"plus(x,diff(x,x))", 4}, {"sin()", 4},       {"minus(x)", 4},
        {"plus()", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(BcdEvalTree(Build(c.tree))), c.error) << c.tree;
    EXPECT_EQ(ErrorOf(BcdEvalTree(big)), 4);
    // About 1.4e611: past the double back-end's range (which overflows to an
    // infinity), inside the handheld routines' range.
    ExprNode* huge = CasNewLeaf(kExprInteger, kBigMaxBytes);
    huge->integer = CasBigAlloc(kBigMaxBytes);
    std::memset(huge->integer->magnitude, 0xFF, kBigMaxBytes);
    EXPECT_EQ(ErrorOf(BcdEvalTree(huge)), 4);
    {
        BcdBackendScope handheld;
        EXPECT_EQ(BcdClassify(BcdEvalTree(huge)), kBcdClassFinite);
    }
    EXPECT_EQ(ErrorOf(BcdEvalTree(nullptr)), 4);
    // pi and e without their decimal value are left to the full algebra.
    ExprNode* pi = Build("pi");
    EXPECT_NEAR(static_cast<double>(Value(BcdEvalTree(pi))), 3.14159265358979, 1e-14);
    pi->argc = 0;
    EXPECT_EQ(ErrorOf(BcdEvalTree(pi)), 4);
    pi->argc = 1;
    pi->args.first = Build("3");
    EXPECT_EQ(ErrorOf(BcdEvalTree(pi)), 4);
}

TEST_F(EvalTreeTest, ABreakGivesErrorOne) {
    HeadlessHost host;
    HostSetCurrent(&host);
    ExprNode* tree = Build("plus(1,2,3)");
    host.QueueBreak(1);
    EXPECT_EQ(ErrorOf(BcdEvalTree(tree)), 1);
    host.QueueBreaks({0, 0, 1});  // at the second term's integer
    EXPECT_EQ(ErrorOf(BcdEvalTree(tree)), 1);
    EXPECT_EQ(Value(BcdEvalTree(tree)), 6);
    HostResetCurrent();
}

TEST_F(EvalTreeTest, AngleUnitFollowsTheSetup) {
    BcdEvalClearVars();
    OsPokeSetupFlag(kFlagAngleUnit, 0);
    EXPECT_NEAR(static_cast<double>(Value(BcdEvalTree(Build("sin(30)")))), 0.5, 1e-14);
    OsPokeSetupFlag(kFlagAngleUnit, 2);
    EXPECT_NEAR(static_cast<double>(Value(BcdEvalTree(Build("atan(1)")))), 50, 1e-12);
}

// Every case of the mpmath table, on the number engine's current back-end.
void CheckOracle() {
    std::ifstream in(TL_TEST_DATA_DIR "/eval_tree_cases.txt");
    ASSERT_TRUE(in) << "tests/data/eval_tree_cases.txt";
    OsPokeSetupFlag(kFlagAngleUnit, 1);
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tree, x, y, want;
        std::getline(fields, tree, '\t');
        std::getline(fields, x, '\t');
        std::getline(fields, y, '\t');
        std::getline(fields, want, '\t');
        BcdEvalClearVars();
        BcdEvalSetVar(0, "x", Real(x.c_str()));
        BcdEvalSetVar(1, "y", Real(y.c_str()));
        BcdEvalFreeVar(2);
        const BcdReal got = BcdEvalTree(Build(tree));
        ASSERT_EQ(BcdClassify(got), kBcdClassFinite) << line;
        const long double expected = std::strtold(want.c_str(), nullptr);
        EXPECT_LE(std::fabs(Value(got) - expected), 1e-12L * std::fabs(expected))
            << line << " gave " << static_cast<double>(Value(got));
        ++cases;
        CasMemoryReset();
    }
    EXPECT_EQ(cases, 400);
}

TEST_F(EvalTreeTest, AgreesWithTheOracleToTwelveDigits) {
    CheckOracle();
    BcdBackendScope handheld;
    CheckOracle();
}

TEST_F(EvalTreeTest, NthPrimeReadsTheKernelsTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/factor_cases.txt");
    ASSERT_TRUE(in);
    std::vector<int> primes;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("P ", 0) != 0) continue;
        std::istringstream numbers(line.substr(2));
        for (int p; numbers >> p;) primes.push_back(p);
    }
    ASSERT_EQ(primes.size(), 3512u);
    for (std::size_t i = 0; i < primes.size(); ++i)
        ASSERT_EQ(CasNthPrime(static_cast<std::int16_t>(i)), primes[i]) << i;
    EXPECT_EQ(CasNthPrime(0), 2);
    EXPECT_EQ(CasNthPrime(3511), 32749);
    EXPECT_EQ(CasNthPrime(3512), 0);
    EXPECT_EQ(CasNthPrime(-1), 0);
    EXPECT_EQ(CasNthPrime(INT16_MIN), 0);
}

}  // namespace
}  // namespace tl
