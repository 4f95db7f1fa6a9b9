// Resultants of polynomials in one variable, exact linear systems and
// determinants of tree matrices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/solve/cas_linear_system.h"
#include "algebra/solve/cas_resultant.h"
#include "algebra/solve/cas_tree_matrix.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

using ResultantTest = TypedTest;

std::string Res(const char* a, const char* b) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r =
            CasResultant(CasEvaluate(Build(a)), CasEvaluate(Build(b)), Build("x"));
        out = Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(ResultantTest, SmallCases) {
    EXPECT_EQ(Res("plus(pow(x,2),-1)", "plus(x,-1)"), "0");
    EXPECT_EQ(Res("plus(x,times(-1,a))", "plus(x,times(-1,b))"), "plus(times(-1,b),a)");
    EXPECT_EQ(Res("3", "5"), "1");
    EXPECT_EQ(Res("plus(pow(x,2),1)", "2"), "4");
    // A constant second polynomial gives its power, whatever the first's tail.
    EXPECT_EQ(Res("plus(pow(x,2),5)", "5"), "25");
    EXPECT_EQ(Res("plus(times(2,x),3)", "3"), "3");
    // Degrees both odd: the order of the operands changes the sign.
    EXPECT_EQ(Res("plus(x,-2)", "plus(pow(x,3),1)"), "9");
    EXPECT_EQ(Res("plus(pow(x,3),1)", "plus(x,-2)"), "-9");
}

// The other entries to the same resultant: the flag of a constant second
// polynomial matching the first's tail, the forms without the flag, the term
// lists, and fractions over one denominator each.
TEST_F(ResultantTest, EntriesWithAndWithoutTheFlag) {
    struct Case {
        const char* a;
        const char* b;
        const char* res;
        int flag;
    };
    const Case cases[] = {
        {"plus(x,3)", "3", "3", 1},
        {"plus(x,-3)", "3", "3", 1},
        {"plus(x,2)", "3", "3", 0},
        // A leading coefficient other than 1: the resultant with a constant
        // b is b^(deg A) whatever A's tail, not b times lc(A)^(deg A) (6 and
        // 20 here), which the flag's match of the tail does not change.
        {"plus(times(2,x),3)", "3", "3", 1},
        {"plus(times(2,pow(x,2)),-5)", "5", "25", 1},
        {"plus(x,times(-1,a))", "plus(x,times(-1,b))", "plus(times(-1,b),a)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        std::string flagged, inPlain, fractions, lists;
        int flag = -1, fractionFlag = 0;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      flag = 0;
                      ExprNode* r = CasResultantFlag(CasEvaluate(Build(c.a)),
                                                     CasEvaluate(Build(c.b)), Build("x"), &flag);
                      flagged = Write(r);
                      CasFreeTree(r);
                      r = CasResultantInPlain(CasEvaluate(Build(c.a)), CasEvaluate(Build(c.b)),
                                              Build("x"));
                      inPlain = Write(r);
                      CasFreeTree(r);
                      r = CasResultantOfFractions(CasEvaluate(Build(c.a)), CasEvaluate(Build(c.b)),
                                                  Build("x"), &fractionFlag);
                      fractions = Write(r);
                      CasFreeTree(r);
                      ExprNode* x = Build("x");
                      ExprNode* la = CasPolyTermList(CasEvaluate(Build(c.a)), x);
                      ExprNode* lb = CasPolyTermList(CasEvaluate(Build(c.b)), x);
                      r = CasPolyFromTermList(CasTermListResultantPlain(la, lb), x);
                      lists = Write(r);
                      CasFreeTree(r);
                  }),
                  0);
        EXPECT_EQ(flagged, c.res);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(inPlain, c.res);
        EXPECT_EQ(fractions, c.res) << "whole polynomials are not divided";
        EXPECT_EQ(fractionFlag, c.flag);
        EXPECT_EQ(lists, c.res);
    }
}

TEST_F(ResultantTest, FractionsDivideByTheProductOfTheirDenominators) {
    // Res_x((x - a)/2, (x - b)/3) = (a - b)/6.
    std::string got, want;
    ASSERT_EQ(CasWithErrorLevel([&] {
                  int flag = 0;
                  ExprNode* r = CasResultantOfFractions(
                      CasEvaluate(Build("times(rat(1,2),plus(x,times(-1,a)))")),
                      CasEvaluate(Build("times(rat(1,3),plus(x,times(-1,b)))")), Build("x"), &flag);
                  r = CasEvaluate(r);
                  got = Write(r);
                  CasFreeTree(r);
                  ExprNode* expected = CasEvaluate(Build("times(rat(1,6),plus(a,times(-1,b)))"));
                  want = Write(expected);
                  CasFreeTree(expected);
              }),
              0);
    EXPECT_EQ(got, want);
}

struct LinearCase {
    const char* eqs;
    const char* vars;
    int status;
    const char* solution;
};

TEST_F(ResultantTest, LinearSystems) {
    const LinearCase cases[] = {
        {"list(plus(x,y,-3),plus(x,times(-1,y),-1))", "list(x,y)", 0,
         "list(eq(x,2),eq(y,1))"},
        {"list(plus(x,y),plus(times(2,x),times(2,y)))", "list(x,y)", 5,
         "list(eq(x,times(-1,y)),eq(y,y))"},
        {"list(plus(x,y,-1),plus(x,y,-2))", "list(x,y)", 4, "list()"},
        {"list(plus(times(x,y),-1))", "list(x,y)", 3, "list(plus(-1,times(y,x)))"},
        {"list(plus(pow(x,2),y),plus(x,y))", "list(x,y)", 2, "list()"},
        // The first column is zero: columns and names are exchanged.
        {"list(plus(y,-1),plus(x,y,-3))", "list(x,y)", 0, "list(eq(x,2),eq(y,1))"},
        {"list(plus(times(a,x),y,-1),plus(x,times(-1,y)))", "list(x,y)", 0,
         "list(eq(x,pow(plus(1,a),-1)),eq(y,pow(plus(1,a),-1)))"},
    };
    for (const LinearCase& c : cases) {
        std::string out;
        int status = -1;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* r = CasSolveLinearSystem(CasEvaluate(Build(c.eqs)),
                                                         Build(c.vars), &status);
                      out = Write(r);
                      CasFreeTree(r);
                  }),
                  0);
        EXPECT_EQ(status, c.status) << c.eqs;
        EXPECT_EQ(out, c.solution) << c.eqs;
    }
}

TEST_F(ResultantTest, LinearityTest) {
    ExprNode* vars = Build("list(x,y)");
    ExprNode* linear = CasEvaluate(Build("list(plus(times(a,x),y),plus(x,-1))"));
    ExprNode* square = CasEvaluate(Build("list(plus(times(x,y),1))"));
    ExprNode* inside = CasEvaluate(Build("list(plus(sin(x),y))"));
    EXPECT_TRUE(CasIsLinearSystem(vars, linear));
    EXPECT_FALSE(CasIsLinearSystem(vars, square));
    EXPECT_FALSE(CasIsLinearSystem(vars, inside));
    for (ExprNode* t : {vars, linear, square, inside}) CasFreeTree(t);
}

TEST_F(ResultantTest, Determinants) {
    auto det = [](std::initializer_list<const char*> cells, int n) {
        CasTreeMatrix m(n, n);
        int k = 0;
        for (const char* c : cells) {
            m.Put(k / n, k % n, CasEvaluate(Build(c)));
            ++k;
        }
        ExprNode* d = CasEvaluate(CasTreeMatrixDet(m));
        std::string out = Write(d);
        CasFreeTree(d);
        return out;
    };
    EXPECT_EQ(det({"1", "2", "3", "4"}, 2), "-2");
    EXPECT_EQ(det({"0", "1", "1", "0"}, 2), "-1");
    EXPECT_EQ(det({"2", "0", "1", "1", "3", "2", "1", "1", "2"}, 3), "6");
    EXPECT_EQ(det({"1", "2", "2", "4"}, 2), "0");
    EXPECT_EQ(det({"7"}, 1), "7");
    CasTreeMatrix wide(1, 2);
    ExprNode* d = CasTreeMatrixDet(wide);
    EXPECT_EQ(Write(d), "0");
    CasFreeTree(d);
}

}  // namespace
}  // namespace tl::test
