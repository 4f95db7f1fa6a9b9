#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_assist_actions.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasAssistActionsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
        CasSolveRegister();
    }
};

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

std::string Apply(ExprNode* (*fn)(ExprNode*), const std::string& text) {
    std::string out;
    const int raised = CasWithErrorLevel([&] { out = Take(fn(Build(text))); });
    return raised ? "raised " + std::to_string(raised) : out;
}

ExprNode* Assist(ExprNode* t) {
    return CasAssistEvalTree(t);
}

using Table = std::initializer_list<std::pair<const char*, const char*>>;

// Each case also checks that no algebra memory is left in use.
void ExpectTable(ExprNode* (*fn)(ExprNode*), Table cases) {
    Apply(CasEvaluate, "1");
    for (auto& [in, out] : cases) {
        const auto before = test::CurrentKernelUsage();
        EXPECT_EQ(Apply(fn, in), out) << in;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind by " << in;
    }
}

TEST_F(CasAssistActionsTest, AssistantModeKeepsWhatWasTyped) {
    CasAllowAssistant();
    CasSetAssistantMode(1);
    ExpectTable(Assist, {
                            {"plus(x,x)", "plus(x,x)"},
                            {"pow(plus(x,1),2)", "pow(plus(x,1),2)"},
                            {"times(2,3,x)", "times(2,3,x)"},
                            {"minus(div(x,x),neg(0))", "minus(div(x,x),neg(0))"},
                            {"sqrt(plus(4,0))", "sqrt(plus(4,0))"},
                            {"ln(times(e,1))", "ln(times(e,1))"},
                            {"abs(neg(2))", "abs(neg(2))"},
                            {"exp(0)", "exp(0)"},
                            // expand is asked for, so it multiplies out.
                            {"expand(pow(plus(x,1),2))", "plus(1,times(2,x),pow(x,2))"},
                            {"expand(times(plus(x,x),2))", "times(4,x)"},
                            {"and(TRUE(),FALSE())", "FALSE()"},
                            {"or(FALSE(),TRUE())", "TRUE()"},
                            {"not(FALSE())", "TRUE()"},
                            {"and(gt(x,1),TRUE())", "and(gt(x,1),TRUE())"},
                            {"or(gt(x,1),FALSE())", "or(gt(x,1),FALSE())"},
                        });
    // What the actions keep is marked done, with a numeric bit that matches
    // its arguments, so the walk does not visit it again.
    ExprNode* kept = CasAssistEvalTree(Build("plus(1,times(2,3))"));
    EXPECT_NE(kept->flags & kExprFlagEvaluated, 0);
    EXPECT_NE(kept->flags & kExprFlagNumeric, 0);
    CasFreeTree(kept);
    kept = CasAssistEvalTree(Build("plus(1,x)"));
    EXPECT_EQ(kept->flags & kExprFlagNumeric, 0);
    CasFreeTree(kept);
}

// A stand-in simplifier that records the Assistant mode it ran in.
int gSimplifyMode = -1;
ExprNode* SimplifyDouble(ExprNode* node) {
    gSimplifyMode = CasGetAssistantMode();
    return CasEvaluate(CasClearEvaluated(CasUnwrap(node)));
}

TEST_F(CasAssistActionsTest, SimplifyRunsWithTheModeOffOnlyWhenThereIsASimplifier) {
    CasSetKindHandler(65, nullptr);
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(Apply(Assist, "simplify(plus(x,x))"), "simplify(times(2,x))")
        << "argument evaluated normally, node kept while no simplifier exists";

    const CasHandlerEntry simplify[] = {{65, SimplifyDouble}};
    CasRegisterHandlers(simplify);
    CasSetAssistantOutput(1);
    EXPECT_EQ(Apply(Assist, "simplify(plus(x,x))"), "times(2,x)");
    EXPECT_EQ(gSimplifyMode, 0);
    EXPECT_EQ(CasGetAssistantMode(), 1) << "mode restored";
    EXPECT_EQ(CasAssistantOutput(), 0);
}

TEST_F(CasAssistActionsTest, PreparationStepsEvaluateOnlyTheirArguments) {
    // Kept Assistant forms are marked evaluated; the steps must still
    // evaluate them from scratch.
    auto prepared = [](ExprNode* (*step)(ExprNode*), const char* text) {
        ExprNode* node = Build(text);
        CasVisitArgSlots(node, [](ExprNode** a) {
            *a = CasAssistPlus(*a);
            return false;
        });
        return Take(step(node));
    };
    EXPECT_EQ(prepared(CasAssistEvalTailArgs, "k135(plus(1,1),plus(1,2),plus(2,2))"),
              "fill(plus(1,1),3,4)");
    EXPECT_EQ(prepared(CasAssistInsertPrep, "k217(plus(1,1),plus(1,2),plus(2,2))"),
              "insert(plus(1,1),3,plus(2,2))");
    EXPECT_EQ(prepared(CasAssistPiecewisePrep, "k206(plus(1,1),plus(1,2))"),
              "piecewise(2,plus(1,2))");
    CasBeginAppCall();
    EXPECT_EQ(prepared(CasAssistPiecewisePrep, "k206(plus(1,1),plus(1,2))"),
              "piecewise(plus(1,1),plus(1,2))")
        << "an application call keeps the condition";
    CasEndAppCall();
}

// Doubles of the services partial fractions read: negative integer powers go
// below the line, x^2 - 1 factors, degrees come from the term list.
void SplitNumDen(ExprNode* expr, ExprNode** num, ExprNode** den) {
    ExprNode* n = CasIntegerFromByte(1);
    ExprNode* d = CasIntegerFromByte(1);
    auto take = [&](const ExprNode* f) {
        const bool below = f->kind == kExprPower && f->args.rest->node->kind == kExprInteger &&
                           CasIntegerSignCompare(f->args.rest->node, 0) < 0;
        if (below)
            d = CasMul(d, CasPow(CasCopyTree(f->args.first),
                                 CasMul(CasInteger(-1), CasCopyTree(f->args.rest->node))));
        else
            n = CasMul(n, CasCopyTree(f));
    };
    if (expr->kind == kExprTimes)
        CasForSomeArg(expr, [&](const ExprNode* f) {
            take(f);
            return false;
        });
    else
        take(expr);
    CasFreeTree(expr);
    *num = n;
    *den = d;
}

ExprNode* FactorDifferenceOfSquares(ExprNode* expr, const ExprNode*) {
    ExprNode* square = CasEvaluate(Build("plus(pow(x,2),-1)"));
    const bool known = CasTreeEqual(expr, square);
    CasFreeTree(square);
    if (!known) return expr;
    CasFreeTree(expr);
    return Build("times(plus(x,-1),plus(x,1))");
}

int DegreeByTermList(const ExprNode* expr, const ExprNode* var) {
    ExprNode* list = CasPolyTermList(CasCopyTree(expr), var);
    const int degree = CasTermListIsEmpty(list) ? -1 : CasTermListDegree(list);
    CasFreeTree(list);
    return degree;
}

TEST_F(CasAssistActionsTest, ExpandMultipliesOutMapsAndSplitsIntoPartialFractions) {
    CasSetSolveServices({.splitNumDen = SplitNumDen,
                         .factorInVar = FactorDifferenceOfSquares,
                         .degreeIn = DegreeByTermList});
    ExpectTable(CasEvaluate,
                {
                    {"expand(pow(plus(x,1),2))", "plus(1,times(2,x),pow(x,2))"},
                    {"expand(times(plus(x,1),plus(x,-1)))", "plus(-1,pow(x,2))"},
                    {"expand(\"a\")", "err(2)"},
                    {"expand(err(17))", "err(17)"},
                    {"expand(list(pow(plus(x,1),2),2))", "list(plus(1,times(2,x),pow(x,2)),2)"},
                    {"expand(eq(pow(plus(x,1),2),y))", "eq(plus(1,times(2,x),pow(x,2)),y)"},
                    {"expand(div(plus(pow(x,2),1),plus(pow(x,2),-1)),x)",
                     "plus(1,pow(plus(-1,x),-1),times(-1,pow(plus(1,x),-1)))"},
                    // The variable travels into lists.
                    {"expand(list(div(plus(pow(x,2),1),plus(pow(x,2),-1)),3),x)",
                     "list(plus(1,pow(plus(-1,x),-1),times(-1,pow(plus(1,x),-1))),3)"},
                    {"expand(div(1,plus(pow(x,2),-1)),y)", "pow(plus(-1,pow(x,2)),-1)"},
                    {"expand(x,2)", "err(43)"},
                    {"expand(\"a\",x)", "err(2)"},
                });
}

TEST_F(CasAssistActionsTest, SidesOfRelations) {
    ExpectTable(CasEvaluate, {
                                 {"getLeft(eq(plus(x,1),3))", "plus(1,x)"},
                                 {"getRight(eq(plus(x,1),3))", "3"},
                                 {"getRight(lt(x,3))", "3"},
                                 {"getLeft(ge(x,y))", "x"},
                                 {"getRight(ne(x,2))", "2"},
                                 {"getLeft(list(eq(a,1),lt(b,2)))", "list(a,b)"},
                                 // Evaluated, not(x > 1) is x <= 1 already.
                                 {"getLeft(not(gt(x,1)))", "x"},
                                 {"getLeft(not(x))", "err(43)"},
                                 {"getLeft(plus(x,1))", "err(43)"},
                                 {"getRight(\"a\")", "err(2)"},
                                 {"getLeft(err(17))", "err(17)"},
                             });
    // Kept as typed, the negation reaches getLeft, which refuses it.
    CasAllowAssistant();
    CasSetAssistantMode(1);
    ExpectTable(Assist, {
                            {"getLeft(not(gt(x,1)))", "err(43)"},
                            {"getLeft(eq(plus(x,1),3))", "plus(x,1)"},
                        });
}

}  // namespace
}  // namespace tl
