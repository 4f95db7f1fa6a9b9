#include <gtest/gtest.h>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_non_real_check.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using CasNonRealCheckTest = test::KernelTest;

// The modes a case runs in.
enum Modes { kComplex, kReal, kComplexVarsReal };

int Check(const char* text, Modes modes) {
    CasSetComplexCalc(modes != kReal);
    CasSetVarsReal(modes == kComplexVarsReal);
    ExprNode* t = Build(text);
    const int answer = CasNonRealCheck(t, 0);
    CasFreeTree(t);
    return answer;
}

TEST_F(CasNonRealCheckTest, LeavesAndNames) {
    struct Case {
        const char* text;
        Modes modes;
        int answer;
    } cases[] = {
        {"rat(-2,3)", kComplex, 0},
        {"-1.5", kComplex, 0},
        {"pi", kComplex, 0},
        {"cplx(2,1)", kReal, 1},
        {"symCplx(x,y)", kReal, 1},
        {"x", kReal, 0},
        {"x", kComplex, 2},
        {"x", kComplexVarsReal, 0},
        {"x@1", kComplex, 0},  // assumed real
        {"x@4", kComplex, 0},  // assumed negative
        {"inf(-1)", kComplex, 0},
        {"inf(0)", kComplex, 2},
        {"err(15)", kReal, 2},
        {"list(1,2)", kReal, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.text, c.modes), c.answer) << c.text;
}

TEST_F(CasNonRealCheckTest, SumsProductsAndFunctionsOfRealParts) {
    struct Case {
        const char* text;
        Modes modes;
        int answer;
    } cases[] = {
        {"plus(x,times(3,y),pi)", kReal, 0},
        {"plus(x,1)", kComplex, 2},
        {"plus(1,cplx(0,1))", kComplex, 1},
        {"plus(cplx(0,1),cplx(0,-1),x)", kReal, 2},  // two non-real terms may cancel
        {"times(2,cplx(0,1))", kComplex, 1},
        {"times(x,cplx(0,1))", kReal, 2},  // x may be 0
        {"times(x@2,cplx(0,1))", kReal, 1},
        {"sin(plus(x,1))", kReal, 0},
        {"sin(x)", kComplex, 2},
        {"abs(x)", kComplex, 0},
        {"k99(x)", kReal, 2},  // a kind without a rule
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.text, c.modes), c.answer) << c.text;
}

TEST_F(CasNonRealCheckTest, PowersOfNegativeBases) {
    struct Case {
        const char* text;
        Modes modes;
        int answer;
    } cases[] = {
        {"pow(-1,rat(1,2))", kComplex, 1},
        {"pow(-1,rat(1,2))", kReal, 1},
        {"pow(-8,rat(1,3))", kReal, 0},  // the real cube root
        {"pow(-8,rat(1,3))", kComplex, 1},
        {"pow(-2,0.5)", kReal, 1},
        {"pow(-2,0.2)", kReal, 0},  // 1/5
        {"pow(-2,3)", kComplex, 0},
        {"pow(-2,2.0)", kComplex, 0},
        {"pow(-2,x)", kReal, 2},
        {"pow(x,rat(1,2))", kComplex, 2},
        {"pow(x,rat(1,2))", kReal, 2},
        {"pow(x@2,rat(1,2))", kComplex, 0},
        {"pow(x,2)", kReal, 0},
        {"pow(x,2)", kComplex, 2},
        {"pow(2,pi)", kComplex, 0},
        {"pow(plus(1,times(-1,pi)),rat(1,2))", kComplex, 1},  // 1 - pi < 0
        {"sqrt(-3)", kReal, 1},
        {"sqrt(x@2)", kComplex, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.text, c.modes), c.answer) << c.text;
}

// Kinds 24, 25, 32 and 31: arcsin, arccos, artanh, arcosh.
TEST_F(CasNonRealCheckTest, LogarithmsAndInverseFunctionsOutsideTheirRealDomain) {
    struct Case {
        const char* text;
        Modes modes;
        int answer;
    } cases[] = {
        {"ln(-2)", kComplex, 1},
        {"ln(2)", kComplex, 0},
        {"ln(x)", kReal, 2},
        {"ln(x@2)", kComplex, 0},
        {"ln(inf(-1))", kReal, 1},
        {"log(plus(1,times(-1,pi)))", kReal, 1},
        {"asin(rat(3,2))", kReal, 1},
        {"asin(rat(-1,2))", kReal, 0},
        {"acos(-1)", kReal, 0},
        {"acos(times(rat(1,2),pi))", kReal, 1},  // pi/2 > 1
        {"atanh(-2)", kReal, 1},
        {"asin(x)", kReal, 2},
        {"acosh(rat(1,2))", kReal, 1},
        {"acosh(2)", kReal, 0},
        {"acosh(inf(-1))", kReal, 1},
        {"acosh(inf(1))", kReal, 0},
        {"acosh(x)", kReal, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.text, c.modes), c.answer) << c.text;
}

}  // namespace
}  // namespace tl
