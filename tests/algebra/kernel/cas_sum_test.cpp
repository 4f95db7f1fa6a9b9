#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_sum_steps.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasSumTest = test::KernelTest;

std::string Eval(const char* text) {
    return Write(CasEvaluate(Build(text)));
}

struct Case {
    const char* in;
    const char* out;
};

void ExpectEvals(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(Eval(c->in), c->out) << c->in;
}

TEST_F(CasSumTest, SumsComeToTheirNormalForm) {
    const Case cases[] = {
        {"plus(x,0)", "x"},
        {"plus(0,x)", "x"},
        {"plus(0.0,x)", "x"},
        {"plus(x)", "x"},
        {"plus(2,x,3)", "plus(5,x)"},
        {"plus(x,rat(1,2),rat(1,3))", "plus(rat(5,6),x)"},
        {"plus(times(2,x),times(3,x))", "times(5,x)"},
        {"plus(times(2,x),times(-2,x),y)", "y"},
        {"plus(x,times(-1,x))", "0"},
        {"plus(x,x)", "times(2,x)"},
        {"plus(x,x,x)", "times(3,x)"},
        {"plus(times(x,y),times(3,x,y))", "times(4,y,x)"},
        {"plus(times(rat(1,2),x),times(rat(1,2),x))", "x"},
        {"plus(3,-3,x,y)", "plus(y,x)"},
        {"plus(pow(x,2),x,pow(x,-1),1)", "plus(1,pow(x,-1),x,pow(x,2))"},
        {"plus(a,plus(plus(b,c),d))", "plus(d,c,b,a)"},
        {"plus(cplx(1,2),3,x)", "plus(cplx(4,2),x)"},
        {"plus(cplx(1,2),cplx(-1,-2))", "0"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasSumTest, OneDecimalTermMakesEveryNumericTermDecimal) {
    const Case cases[] = {
        {"plus(rat(1,2),0.5,x)", "plus(1.0,x)"},
        {"plus(0.5,x,times(3,x))", "plus(0.5,times(4,x))"},  // terms with names stay exact
        {"plus(cplx(1,2),0.5)", "cplx(1.5,2.0)"},
        {"plus(times(0.5,x),times(0.5,x))", "times(1.0,x)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasSumTest, InfinitiesAndUndefined) {
    const Case cases[] = {
        {"plus(inf(1),x)", "inf(1)"},
        {"plus(x,3,inf(-1))", "inf(-1)"},
        {"plus(inf(1),inf(1))", "inf(1)"},
        {"plus(inf(1),inf(-1),x)", "err(201)"},
        {"plus(inf(0),inf(1))", "err(201)"},
        {"plus(inf(0),3)", "inf(0)"},
        {"plus(inf(cplx(0,1)),inf(1))", "plus(inf(1),inf(cplx(0,1)))"},
        // An infinity elsewhere keeps the sum.
        {"plus(inf(1),times(x,inf(1)))", "plus(inf(1),times(inf(1),x))"},
        {"plus(x,k85(),1)", "Undefined()"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasSumTest, OperandsThatCannotBeAdded) {
    const Case cases[] = {
        {"plus(mat(mat(1,2)),0)", "err(2)"},
        {"plus(\"s\",0)", "err(43)"},
        {"plus(list(),0)", "err(43)"},
        {"plus(\"s\",x,1)", "err(43)"},
        {"plus(x,TRUE())", "err(2)"},
        {"plus(x,and(a,b))", "err(2)"},
        {"plus(x,err(15))", "err(15)"},
        // A matrix plus a scalar has no meaning.
        {"plus(mat(mat(1,2)),x)", "err(43)"},
        // Inequalities are added side by side; opposite directions need the
        // equation library's mirroring, and without it the sum fails.
        {"plus(lt(x,1),2)", "lt(plus(2,x),3)"},
        {"plus(lt(x,1),gt(y,2))", "err(16)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasSumTest, ListsAndEquationsAreAddedElementByElement) {
    const Case cases[] = {
        {"plus(list(1,2),3)", "list(4,5)"},
        {"plus(3,list(1,2))", "list(4,5)"},
        {"plus(list(1,2),list(1,2,3))", "err(9)"},
        {"plus(3,list())", "err(43)"},
        {"plus(list(1,2),list(x,y))", "list(plus(1,x),plus(2,y))"},
        {"plus(a,list(1,2),b,list(3,4))", "list(plus(4,b,a),plus(6,b,a))"},
        {"plus(list(1),list(1,2),x,list(3))", "err(9)"},
        {"plus(eq(x,1),2)", "eq(plus(2,x),3)"},
        {"plus(eq(x,1),eq(y,2))", "eq(plus(y,x),3)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));

    // Equation results pass through the equation service.
    CasSetSolveServices({.fnEquation = [](ExprNode* eq) {
        CasFreeTree(eq);
        return CasNewName("done");
    }});
    EXPECT_EQ(Eval("plus(eq(x,1),2)"), "done");
}

TEST_F(CasSumTest, AddSubtractAndNormalize) {
    EXPECT_EQ(Write(CasAdd(Build("x"), Build("times(2,x)"))), "times(3,x)");
    EXPECT_EQ(Write(CasSub(Build("plus(5,x)"), Build("3"))), "plus(2,x)");
    EXPECT_EQ(Write(CasSub(Build("x"), Build("x"))), "0");
    EXPECT_EQ(Write(CasNormalizeSum(Build("plus()"))), "0");
    EXPECT_EQ(Write(CasNormalizeSum(Build("plus(times(x,y))"))), "times(x,y)");
    EXPECT_EQ(Write(CasNormalizeSum(Build("plus(1,2)"))), "3");
    EXPECT_EQ(Write(CasNormalizeSum(Build("sin(x)"))), "sin(x)");
}

TEST_F(CasSumTest, TinyDecimalsAreDropped) {
    const struct {
        const char* in;
        const char* out;
        int changed;
    } cases[] = {
        {"cplx(2.5,1.0E-12)", "2.5", 1},
        {"cplx(1.0E-12,1.0E-12)", "0", 1},
        {"cplx(2.5,0.001)", "cplx(2.5,0.001)", 0},
        {"1.0E-11", "0", 1},
        {"plus(x,1.0E-11)", "x", 1},
        {"times(1.0E-11,x)", "0", 1},
        {"times(cplx(2.5,1.0E-12),x)", "times(2.5,x)", 1},
        {"sin(1.0E-11)", "sin(1.0E-11)", 0},
        {"plus(x,2.5)", "plus(2.5,x)", 0},
    };
    for (const auto& c : cases) {
        int changed = -1;
        EXPECT_EQ(Write(CasDropTinyReals(Build(c.in), &changed)), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST_F(CasSumTest, EvaluatingSumsLeavesNothingBehind) {
    CasEvaluate(Build("x"));  // the heap and pools exist before counting
    const auto before = CurrentKernelUsage();
    for (const char* text : {"plus(times(2,x),times(-2,x),y)", "plus(a,list(1,2),b,list(3,4))",
                             "plus(inf(1),inf(-1),x)", "plus(rat(1,2),0.5,x)",
                             "plus(list(1,2),list(1,2,3))", "plus(x,x,y,times(-2,x))"})
        CasFreeTree(CasEvaluate(Build(text)));
    EXPECT_EQ(CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl
