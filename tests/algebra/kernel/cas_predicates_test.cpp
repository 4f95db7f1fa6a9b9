#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_assume.h"
#include "algebra/kernel/cas_predicates.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasPredicatesTest = test::KernelTest;

TEST_F(CasPredicatesTest, KindAndValueTests) {
    const struct {
        const char* name;
        int (*test)(const ExprNode*);
        std::vector<const char*> yes;
        std::vector<const char*> no;
    } cases[] = {
        {"IsNumber", CasIsNumber, {"1", "2.5", "rat(1,2)"}, {"pi", "cplx(1,2)", "x"}},
        {"IsIntegerOrRational", CasIsIntegerOrRational, {"1", "rat(1,2)"}, {"2.0"}},
        {"IsNumberOrConst", CasIsNumberOrConst, {"2.5", "pi", "e"}, {"cplx(1,2)", "inf(1)"}},
        {"IsNumberOrComplex", CasIsNumberOrComplex, {"rat(1,2)", "cplx(1,2)"}, {"pi"}},
        {"IsExactAtom",
         CasIsExactAtom,
         {"1", "rat(1,2)", "pi", "e", "cplx(1,2.5)"},
         {"2.5", "cplx(1.5,2)", "pow(2,2)"}},
        {"IsExactNumber",
         CasIsExactNumber,
         {"cplx(0,1)", "pow(pi,-2)", "plus(1,pi)", "times(rat(1,2),pow(2,3))"},
         {"pow(2,rat(1,2))", "plus(1,2,3)", "plus(1,2.5)", "times(2,x)", "sin(1)"}},
        {"IsIntegerValued", CasIsIntegerValued, {"-7", "3.0", "-1.0E20"}, {"2.5", "rat(4,2)"}},
        {"IsZero", CasIsZero, {"0", "0.0"}, {"1", "x"}},
        {"IsOne", CasIsOne, {"1", "1.0"}, {"-1", "rat(1,1)"}},
        {"IsMinusOne", CasIsMinusOne, {"-1", "-1.0"}, {"1"}},
        {"IsHalf", CasIsHalf, {"0.5", "rat(1,2)"}, {"rat(2,4)", "-0.5"}},
        {"IsMinusHalf", CasIsMinusHalf, {"-0.5", "rat(-1,2)"}, {"0.5"}},
        {"IsRealZero", CasIsRealZero, {"0.0"}, {"0"}},
        {"IsRealOne", CasIsRealOne, {"1.0"}, {"1", "0.99999999999999"}},
        {"IsPureImaginary",
         CasIsPureImaginary,
         {"cplx(0,2)", "cplx(0.0,rat(1,2))"},
         {"cplx(1,2)", "cplx(0,0)", "2"}},
        {"IsImaginaryUnitNode",
         CasIsImaginaryUnitNode,
         {"cplx(0,1)"},
         {"cplx(0,1.0)", "cplx(1,1)"}},
        {"IsUnsignedInfinity", CasIsUnsignedInfinity, {"inf(0)"}, {"inf(1)", "0"}},
        {"IsPlusInfinity", CasIsPlusInfinity, {"inf(1)", "inf(2.5)"}, {"inf(0)", "inf(-1)"}},
        {"IsMinusInfinity", CasIsMinusInfinity, {"inf(-1)", "inf(rat(-1,2))"}, {"inf(1)"}},
        {"IsSignedInfinity",
         CasIsSignedInfinity,
         {"inf(1)", "inf(-1)", "inf(cplx(0,1))"},
         {"inf(0)", "inf(x)"}},
        {"HasUndefined",
         CasHasUndefined,
         {"plus(x,inf(0))", "list(k85())", "sin(err(16))"},
         {"plus(x,inf(1))"}},
        {"IsRelation", CasIsRelation, {"eq(x,1)", "ge(x,1)", "ne(x,1)"}, {"and(x,y)", "err(18)"}},
        {"IsRelationOrError",
         CasIsRelationOrError,
         {"lt(x,1)", "err(18)", "err(201,241)"},
         {"err(43)"}},
        {"IsNoSolutionOrIdentity",
         CasIsNoSolutionOrIdentity,
         {"err(18)", "err(241)"},
         {"eq(x,1)", "list(err(18))"}},
        {"IsLogicKind", CasIsLogicKind, {"and(x,y)", "not(x)", "xor(x,y)"}, {"eq(x,y)"}},
        {"IsBinaryLogicKind",
         CasIsBinaryLogicKind,
         {"and(x,y)", "or(x,y)", "xor(x,y)"},
         {"not(x)"}},
        {"IsListLike",
         CasIsListLike,
         {"list(1)", "mat(mat(1))", "lt(x,1)", "or(x,y)", "ne(x,1)"},
         {"plus(1,2)", "k79(x,y)"}},
        {"IsSpecialFormKind",
         CasIsSpecialFormKind,
         {"diff(x,x)", "sigmaSum(x)", "k79(x,y)", "hold(x)", "powMark(x)", "mod(x,2)", "group(x)", "call(f,x)",
          "fRound(x,2)"},
         {"plus(x)", "k38(x)", "sin(x)"}},
        {"HasSpecialForm", CasHasSpecialForm, {"plus(1,sin(call(f,x)))", "lim(x)"}, {"plus(x)"}},
        {"ArgsHaveSpecialForm",
         CasArgsHaveSpecialForm,
         {"plus(1,sin(call(f,x)))"},
         {"lim(x)", "x"}},
    };
    for (const auto& c : cases) {
        for (const char* text : c.yes) EXPECT_EQ(c.test(Build(text)), 1) << c.name << " " << text;
        for (const char* text : c.no) EXPECT_EQ(c.test(Build(text)), 0) << c.name << " " << text;
        if (c.test != CasIsSpecialFormKind && c.test != CasHasSpecialForm) {
            EXPECT_EQ(c.test(nullptr), 0) << c.name;
        }
    }
    EXPECT_EQ(CasIsSpecialFormKind(nullptr), 1);
    EXPECT_EQ(CasHasSpecialForm(nullptr), 1);
    EXPECT_EQ(CasIsInequalityKind(70), 0);
    EXPECT_EQ(CasIsInequalityKind(71), 1);
    EXPECT_EQ(CasIsInequalityKind(74), 1);
    EXPECT_EQ(CasIsInequalityKind(75), 0);
    EXPECT_EQ(CasArgsContainInfinity(Build("list(1,sin(inf(0)))")->args.rest), 1);
    EXPECT_EQ(CasArgsContainInfinity(Build("list(inf(1),2)")->args.rest), 0);
}

TEST_F(CasPredicatesTest, IntegersAgainstSmallValues) {
    EXPECT_EQ(CasIsIntegerN(Build("255"), 255), 1);
    EXPECT_EQ(CasIsIntegerN(Build("255.0"), 255), 0);
    EXPECT_EQ(CasIsIntegerMinusN(Build("-7"), 7), 1);
    EXPECT_EQ(CasIsIntegerMinusN(Build("0"), 0), 1);
    EXPECT_EQ(CasIsIntegerMinusN(Build("7"), 7), 0);

    const struct {
        const char* text;
        int v;
        int order;
    } cases[] = {
        {"5", 3, 1},
        {"-5", 3, -1},
        {"3", 3, 0},
        {"-3", -3, 0},
        {"x", 0, 1},
        {"2.5", 9, 1},
        {"-123456789012345678901", -32768, -1},
        {"123456789012345678901", 32767, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasIntegerSignCompare(Build(c.text), c.v), c.order) << c.text;
    EXPECT_EQ(CasIntegerSignCompare(nullptr, 0), -1);
}

TEST_F(CasPredicatesTest, IntegralRealsBecomeExact) {
    ExprNode* near = Build("0.99999999999999");
    EXPECT_EQ(CasIsRealNearOne(near), 1);
    EXPECT_EQ(Write(near), "1.0");
    ExprNode* far = Build("0.9999");
    EXPECT_EQ(CasIsRealNearOne(far), 0);
    EXPECT_EQ(Write(far), "0.9999");

    ExprNode* list = Build("list(2.0,2.5,-4.0E20)");
    EXPECT_EQ(CasArgToExact(list, 0), 1);
    EXPECT_EQ(CasArgToExact(list, 1), 0);
    EXPECT_EQ(CasArgToExact(list, 2), 1);
    EXPECT_EQ(CasArgToExact(list, 3), 0);
    EXPECT_EQ(Write(list), "list(2,2.5,-400000000000000000000)");

    const struct {
        const char* text;
        const char* exact;
    } cases[] = {
        {"plus(2.0,cplx(1.0,2.0),cplx(1.0,2.5),2.5,sin(3.0))",
         "plus(2,cplx(1,2),cplx(1.0,2.5),2.5,sin(3))"},
        {"-3.0", "-3"},
        {"x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(CasIntegralRealsToExact(Build(c.text))), c.exact);
}

TEST_F(CasPredicatesTest, AssumptionsMarkEveryEqualName) {
    const struct {
        void (*assume)(ExprNode*, const char*, int);
        int on;
        const char* tree;
        const char* marked;
    } cases[] = {
        {CasAssumeReal, 1, "plus(x,y,sin(x@4))", "plus(x@1,y,sin(x@5))"},
        {CasAssumeReal, 0, "plus(x@7,x@2)", "plus(x@6,x@2)"},
        {CasAssumePositive, 1, "plus(x@4,y,list(x))", "plus(x@3,y,list(x@3))"},
        {CasAssumePositive, 0, "plus(x@7,x@2)", "plus(x@4,x)"},
        {CasAssumeNegative, 1, "plus(x@2,xy)", "plus(x@5,xy)"},
        {CasAssumeNegative, 0, "plus(x@7,x@5)", "plus(x@2,x)"},
    };
    const char name[kExprNameBytes] = {'x'};
    for (const auto& c : cases) {
        ExprNode* tree = Build(c.tree);
        c.assume(tree, name, c.on);
        EXPECT_EQ(Write(tree), c.marked) << c.tree;
    }
}

}  // namespace
}  // namespace tl
