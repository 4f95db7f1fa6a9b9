#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_logic.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_relation_eval.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/solve/cas_truth.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasRelationLogicTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
    }
};

std::string Eval(const std::string& text) {
    ExprNode* r = CasEvaluate(Build(text));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

// {input, result} evaluated through the dispatch table.
void ExpectEvalTable(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (auto& [in, out] : cases) EXPECT_EQ(Eval(in), out) << in;
}

TEST_F(CasRelationLogicTest, RelationsWithDecidedSidesBecomeTruthValues) {
    ExpectEvalTable({
        {"gt(3,2)", "TRUE()"},
        {"eq(1,2)", "FALSE()"},
        {"eq(sqrt(4),2)", "TRUE()"},
        {"ne(1,2)", "TRUE()"},
        {"le(rat(1,3),0.3)", "FALSE()"},
        {"ge(2,2)", "TRUE()"},
        {"lt(pi,rat(22,7))", "TRUE()"},
        {"eq(x,x)", "TRUE()"},
        {"lt(x,x)", "FALSE()"},
        {"eq(x,1)", "eq(x,1)"},
        {"gt(x,plus(y,1))", "gt(x,plus(1,y))"},
        {"eq(\"ab\",1)", "err(43)"},
    });
}

TEST_F(CasRelationLogicTest, UndecidedRelationsAreMarkedEvaluatedAndStayForSolve) {
    ExprNode* r = CasEvaluate(Build("lt(x,1)"));
    EXPECT_EQ(Write(r), "lt(x,1)");
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    CasFreeTree(r);
    // Without solve's handler its arguments show what the evaluator left.
    CasSetKindHandler(kExprSolve, nullptr);
    EXPECT_EQ(Eval("solve(eq(x,x),x)"), "solve(eq(x,x),x)");
    EXPECT_EQ(Eval("solve(eq(2,3),x)"), "solve(eq(2,3),x)");
    ExprNode* kept = Build("eq(2,2)");
    kept->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Write(kept = CasFnEquation(kept)), "eq(2,2)");
    CasFreeTree(kept);
}

TEST_F(CasRelationLogicTest, JudgeDecidesOrGivesTheConditionBack) {
    ExpectEvalTable({
        {"judge(gt(3,2))", "TRUE()"},
        {"judge(eq(1,2))", "FALSE()"},
        {"judge(gt(x,2))", "gt(x,2)"},
        {"judge(err(247))", "err(247)"},
    });
    // Straight to the handler, so that the and is judged there and not by
    // the evaluation of its operands.
    const char* direct[][2] = {
        {"judge(and(lt(2,3),lt(3,2)))", "FALSE()"},
        {"judge(or(gt(x,1),lt(2,3)))", "TRUE()"},
        {"judge(xor(lt(2,3),lt(3,2)))", "TRUE()"},
        {"judge(not(eq(1,1)))", "FALSE()"},
        {"judge(and(gt(x,1),lt(2,3)))", "and(gt(x,1),lt(2,3))"},
        {"judge(a,b)", "err(45)"},
    };
    for (auto& c : direct) EXPECT_EQ(Write(CasFnJudge(Build(c[0]))), c[1]) << c[0];
}

TEST_F(CasRelationLogicTest, LogicOverTruthValuesAndRelations) {
    ExpectEvalTable({
        {"xor(TRUE(),FALSE())", "TRUE()"},
        {"xor(TRUE(),TRUE())", "FALSE()"},
        {"and(gt(x,1),FALSE())", "FALSE()"},
        {"and(TRUE(),gt(x,1))", "gt(x,1)"},
        {"or(gt(x,1),TRUE())", "TRUE()"},
        {"or(FALSE(),gt(x,1))", "gt(x,1)"},
        {"or(FALSE(),FALSE())", "FALSE()"},
        {"and(TRUE(),err(246))", "TRUE()"},
        {"not(gt(x,1))", "le(x,1)"},
        {"not(eq(x,1))", "ne(x,1)"},
        {"not(not(lt(x,1)))", "lt(x,1)"},
        {"not(lt(1,2))", "FALSE()"},
        {"xor(TRUE(),ge(x,1))", "lt(x,1)"},
        {"xor(FALSE(),ge(x,1))", "ge(x,1)"},
        {"and(gt(x,1),gt(y,1))", "and(gt(x,1),gt(y,1))"},
        {"not(and(gt(x,1),gt(y,1)))", "not(and(gt(x,1),gt(y,1)))"},
    });
}

TEST_F(CasRelationLogicTest, NegatedConditions) {
    const char* cases[][2] = {
        {"lt(x,1)", "ge(x,1)"},      {"gt(x,1)", "le(x,1)"},
        {"le(x,1)", "gt(x,1)"},      {"ge(x,1)", "lt(x,1)"},
        {"eq(x,1)", "ne(x,1)"},      {"ne(x,1)", "eq(x,1)"},
        {"not(gt(x,1))", "gt(x,1)"}, {"list(lt(x,0),gt(x,2))", "list(ge(x,0),le(x,2))"},
        {"TRUE()", "FALSE()"},       {"err(247)", "TRUE()"},
        {"or(a,b)", "not(or(a,b))"},
    };
    for (auto& c : cases) EXPECT_EQ(Write(CasNegateCondition(Build(c[0]))), c[1]) << c[0];
}

// The evaluator would count a call of the approx handler.
int gApproxCalls = 0;
ExprNode* CountingApprox(ExprNode* node) {
    ++gApproxCalls;
    return node;
}

TEST_F(CasRelationLogicTest, PiecewiseTakesTheDecidedBranchOnly) {
    gApproxCalls = 0;
    CasSetKindHandler(56, CountingApprox);
    Eval("piecewise(gt(2,1),a,b)");  // the heap comes into being
    const auto before = test::CurrentKernelUsage();
    ExpectEvalTable({
        {"piecewise(gt(2,1),a,b)", "a"},
        {"piecewise(lt(2,1),a,plus(1,1))", "2"},
        {"piecewise(gt(2,1),1,approx(1))", "1"},
        {"piecewise(gt(x,0),1,-1,0)", "0"},
        {"piecewise(gt(2,1),piecewise(lt(2,1),approx(1),3),approx(2))", "3"},
        {"piecewise(gt(x,0),1)", "err(45)"},
        {"piecewise(err(16),1,approx(2))", "err(16)"},
    });
    EXPECT_EQ(gApproxCalls, 0) << "a ruled-out branch was evaluated";
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "branches left behind";
}

// With three arguments the last branch is the false one: an undecided
// condition keeps the node instead, as the keep word does.
TEST_F(CasRelationLogicTest, UndecidedPiecewiseIsKeptWithItsEvaluatedBit) {
    ExprNode* r = CasEvaluate(Build("piecewise(gt(x,0),x,times(-1,x))"));
    EXPECT_EQ(Write(r), "piecewise(gt(x,0),x,times(-1,x))");
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    CasFreeTree(r);
    CasGlobals().modes.piecewiseKeep = true;
    r = CasEvaluate(Build("piecewise(gt(x,0),plus(1,1),-1,0)"));
    EXPECT_EQ(Write(r), "piecewise(gt(x,0),2,-1,0)");
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    CasFreeTree(r);
    r = CasEvaluate(Build("piecewise(gt(x,0),1,-1)"));
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    CasFreeTree(r);
}

TEST_F(CasRelationLogicTest, CompareRelationFallsBackOnTheDifference) {
    const char* cases[][3] = {
        {"2", "2", "0"},         {"plus(x,1)", "x", "1"},
        {"x", "plus(x,1)", "2"}, {"plus(x,y)", "plus(y,x)", "0"},
        {"x", "y", "3"},
    };
    for (auto& c : cases) {
        ExprNode* a = CasEvaluate(Build(c[0]));
        ExprNode* b = CasEvaluate(Build(c[1]));
        EXPECT_EQ(std::to_string(CasCompareRelation(a, b)), c[2]) << c[0] << " vs " << c[1];
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

TEST_F(CasRelationLogicTest, NormalFormOfLinearRelationsInOneName) {
    const char* cases[][2] = {
        {"gt(plus(x,-1),0)", "gt(x,1)"},
        {"gt(times(-2,x),4)", "lt(x,-2)"},
        {"le(plus(times(-1,x),3),plus(x,1))", "ge(x,1)"},
        {"lt(3,x)", "gt(x,3)"},
        {"eq(times(2,x),4)", "eq(x,2)"},
        {"ne(plus(x,1),0)", "ne(x,-1)"},
        {"gt(times(rat(1,2),x),pi)", "gt(x,times(2,pi))"},
        {"gt(x,0.5)", "gt(x,0.5)"},
        {"and(gt(plus(x,1),0),lt(y,2))", "and(gt(x,-1),lt(y,2))"},
        // A polynomial relation becomes the conditions of its solutions.
        {"gt(pow(x,2),1)", "or(lt(x,-1),gt(x,1))"},
        // Not linear in exactly one name: left as it is.
        {"gt(x,y)", "gt(x,y)"},
        {"gt(times(a,x),1)", "gt(times(a,x),1)"},
        {"eq(x,plus(x,1))", "eq(x,plus(1,x))"},
        {"gt(sin(x),0)", "gt(sin(x),0)"},
    };
    for (auto& c : cases) {
        ExprNode* tree = Build(c[0]);
        // The sides evaluated as a handler would see them, the relation not.
        CasMapArgs(&tree, CasEvaluate);
        EXPECT_EQ(Write(CasNormalizeRelations(tree)), c[1]) << c[0];
    }
}

}  // namespace
}  // namespace tl
