#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasAssistEvalTest : public test::VariablesTest {};

std::string Assist(const char* text) {
    ExprNode* r = CasAssistEvalTree(Build(text));
    std::string s = Write(r);
    CasFreeTree(r);
    return s;
}

int lastService = 0;

// Records which Assistant service got the node and keeps it.
template <int Id>
ExprNode* Record(ExprNode* node) {
    lastService = Id;
    return node;
}

ExprNode* EvaluateNormally(ExprNode* node) {
    return CasEvaluate(node);
}

TEST_F(CasAssistEvalTest, ListsLoseTheNumericBitAndNumbersGainIt) {
    ExprNode* list = Build("list(1,2)");
    ASSERT_NE(list->flags & kExprFlagNumeric, 0);
    list = CasAssistEvalNode(list);
    EXPECT_EQ(list->flags & kExprFlagNumeric, 0);
    CasFreeTree(list);

    list = CasAssistEvalTree(Build("list(1,rat(1,2))"));
    EXPECT_EQ(list->flags & kExprFlagNumeric, 0) << "through the walk too";
    CasFreeTree(list);

    ExprNode* r = Build("rat(1,2)");
    r->flags = 0;
    r = CasAssistEvalNode(r);
    EXPECT_NE(r->flags & kExprFlagNumeric, 0);
    CasFreeTree(r);
}

TEST_F(CasAssistEvalTest, NormalEvaluationWhereTheTableAsksForIt) {
    // The trigonometric rewritings stop at an argument that fails normally.
    EXPECT_EQ(Assist("k64(plus(\"a\",1))"), "err(43)");
    CasSetComplexCalc(0);
    EXPECT_EQ(Assist("k64(pow(-1,rat(1,2)))"), "err(17)");
    CasSetComplexCalc(1);
    CasSetAssistantOutput(1);
    EXPECT_EQ(Assist("k64(x)"), "tExpand(x)");
    EXPECT_EQ(CasAssistantOutput(), 0);

    EXPECT_EQ(Assist("approx(div(1,3))"), "0.333333333333333");
    EXPECT_EQ(CasAssistantOutput(), 1);
    // Any kind without an action of its own is evaluated normally.
    EXPECT_EQ(Assist("gcd(4,6)"), "2");
    EXPECT_EQ(CasAssistantOutput(), 0);
    // factor's arguments are evaluated normally, expand's the Assistant's way.
    EXPECT_EQ(Assist("k62(plus(1,1))"), "factor(2)");
    EXPECT_EQ(Assist("k61(plus(1,1))"), "expand(plus(1,1))");
}

TEST_F(CasAssistEvalTest, CallsComeBackUnevaluatedWithTheirArgumentsDone) {
    CasSetSolveServices({.assistPlus = EvaluateNormally});
    ExprNode* call = CasAssistEvalTree(Build("call(f,list(plus(1,1)))"));
    EXPECT_EQ(Write(call), "call(f,list(2))");
    EXPECT_EQ(call->flags & kExprFlagEvaluated, 0);
    CasFreeTree(call);
}

TEST_F(CasAssistEvalTest, KindsGoToTheirAssistantServices) {
    CasSetSolveServices({
        .assistTimes = Record<1>,
        .assistPlus = Record<2>,
        .assistPower = Record<3>,
        .assistAbs = Record<4>,
        .assistExp = Record<5>,
        .assistElementary = Record<6>,
        .assistExpand = Record<7>,
        .assistSimplify = Record<8>,
        .assistLogic = Record<9>,
        .assistNegate = Record<10>,
        .assistSubtract = Record<11>,
        .assistDivide = Record<12>,
        .assistSqrt = Record<13>,
        .assistPercent = Record<14>,
        .assistKind55 = Record<15>,
        .assistKind123 = Record<16>,
        .assistPiecewisePrep = Record<17>,
        .assistInsertPrep = Record<18>,
        .assistEvalTailArgs = Record<19>,
    });
    const std::pair<const char*, int> cases[] = {
        {"times(2,x)", 1}, {"plus(2,x)", 2},   {"pow(x,2)", 3},   {"abs(x)", 4},
        {"exp(x)", 5},     {"ln(x)", 6},       {"sin(x)", 6},     {"factorial(x)", 6},
        {"k61(x)", 7},     {"k65(x)", 8},      {"and(x,y)", 9},   {"not(x)", 9},
        {"neg(x)", 10},    {"minus(x,1)", 11}, {"div(x,2)", 12},  {"sqrt(x)", 13},
        {"percentOf(x)", 14},   {"k55(x)", 15},     {"k123(x)", 16},   {"k206(x,1,2)", 17},
        {"k217(x,1)", 18}, {"k135(x,1)", 19},  {"k164(x,1)", 19},
    };
    for (auto& [tree, id] : cases) {
        lastService = 0;
        EXPECT_EQ(Assist(tree), Write(Build(tree))) << "kept by the double";
        EXPECT_EQ(lastService, id) << tree;
    }
}

TEST_F(CasAssistEvalTest, NamesResolveWhileTheWordIsSet) {
    ASSERT_EQ(StoreExpr("main", "x", "5"), 0);
    EXPECT_EQ(Assist("plus(x,1)"), "plus(x,1)");
    CasSetAssistResolveNames(1);
    EXPECT_EQ(Assist("plus(x,1)"), "plus(5,1)");
}

bool sawSolveMark = false;

ExprNode* NoteSolveMark(ExprNode*) {
    sawSolveMark = sawSolveMark || CasInSolve() != 0;
    return nullptr;
}

TEST_F(CasAssistEvalTest, SolveArgumentsAreEvaluatedUnderTheSolveMark) {
    CasSetEvaluateHook(NoteSolveMark);
    CasSetSolveServices({.assistPlus = Record<2>});
    lastService = 0;
    EXPECT_EQ(Assist("solve(eq(plus(x,x),4),x)"), "solve(eq(times(2,x),4),x)");
    EXPECT_TRUE(sawSolveMark);
    EXPECT_EQ(lastService, 0) << "the arguments never went the Assistant's way";
    EXPECT_EQ(CasInSolve(), 0) << "cleared afterwards";
    CasClearEvalHooks();
}

TEST_F(CasAssistEvalTest, AnglesInAssistantModeKeepTheirProduct) {
    CasSetAngleMode(kCasAngleDegree);
    CasSetSolveServices({.assistTimes = Record<1>});
    ExprNode* r = CasAngleToRadian(Build("x"));
    EXPECT_EQ(Write(r), "times(rat(1,180),pi,x)");
    CasFreeTree(r);
    CasAllowAssistant();
    CasSetAssistantMode(1);
    lastService = 0;
    r = CasAngleToRadian(Build("x"));
    EXPECT_EQ(Write(r), "times(times(rat(1,180),pi),x)");
    EXPECT_EQ(lastService, 1);
    CasFreeTree(r);
}

}  // namespace
}  // namespace tl
