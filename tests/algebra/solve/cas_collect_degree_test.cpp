// Term lists as the equation library orders them, collect, and degrees.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/solve/cas_collect.h"
#include "algebra/solve/cas_degree.h"
#include "solve_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Case;
using test::Eval;
using test::RunStep;
using test::Write;

class CasCollectDegreeTest : public test::SolveTest {
protected:
    // The term list of the expression (built, then evaluated unless `raw`) in x.
    static std::string Terms(const char* expr, bool anyExponent = false, bool raw = false) {
        std::string out;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* e = raw ? Build(expr) : CasEvaluate(Build(expr));
            ExprNode* x = Build("x");
            ExprNode* list = raw           ? CasPolyTermListNoExpand(e, x)
                             : anyExponent ? CasPolyTermListAnyExp(e, x)
                                           : CasPolyTermList(e, x);
            out = Write(list);
            CasFreeTree(list);
            CasFreeTree(x);
        });
        return raised ? "raised " + std::to_string(raised) : out;
    }

    template <typename Degree>
    static int DegreeOf(Degree degree, const char* expr, const char* var) {
        ExprNode* e = Build(expr);
        ExprNode* v = Build(var);
        const int d = degree(e, v);
        CasFreeTree(e);
        CasFreeTree(v);
        return d;
    }
};

TEST_F(CasCollectDegreeTest, TermListsInDecreasingDegree) {
    const Case cases[] = {
        {"0", "list(list(0,0))"},
        {"5", "list(list(0,5))"},
        {"x", "list(list(1,1))"},
        {"plus(pow(x,2),times(3,pow(x,2)),x)", "list(list(2,4),list(1,1))"},
        // A symbolic exponent belongs to the coefficient.
        {"plus(pow(x,n),x)", "list(list(1,1),list(0,pow(x,n)))"},
        // A rational exponent is numeric.
        {"plus(pow(x,rat(1,2)),x)", "list(list(1,1),list(rat(1,2),1))"},
        {"times(plus(x,a),plus(x,b))", "list(list(2,1),list(1,plus(b,a)),list(0,times(b,a)))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Terms(c.in), c.out) << c.in;
    // In the any-exponent mode n is a degree; it cannot be ordered against
    // 1 and goes behind it.
    EXPECT_EQ(Terms("plus(pow(x,n),x)", true), "list(list(1,1),list(n,1))");
    EXPECT_EQ(Terms("plus(pow(x,rat(1,2)),x)", true), "list(list(1,1),list(rat(1,2),1))");
    // Unexpanded, only the first matching factor of a product is taken.
    EXPECT_EQ(Terms("times(x,pow(x,2))", false, true), "list(list(1,pow(x,2)))");
    // Terms that cancel leave the empty list, which is 0.
    EXPECT_EQ(Terms("plus(x,times(-1,x))", false, true), "list()");
    EXPECT_EQ(RunStep([](ExprNode* t) { return CasPolyFromTermList(t, Build("x")); }, "list()"),
              "0");
    EXPECT_EQ(Terms("err(16)"), "err(16)");
}

TEST_F(CasCollectDegreeTest, LeadingCoefficientLeavesItsArgument) {
    ExprNode* e = Build("plus(times(3,pow(x,2)),x)");
    ExprNode* x = Build("x");
    ExprNode* lead = CasLeadingCoeff(e, x);
    EXPECT_EQ(Write(lead), "3");
    EXPECT_EQ(Write(e), "plus(times(3,pow(x,2)),x)");
    CasFreeTree(lead);
    CasFreeTree(e);
    CasFreeTree(x);
}

TEST_F(CasCollectDegreeTest, CollectInAName) {
    // The sum is built in decreasing degree and not evaluated again.
    const Case cases[] = {
        {"collect(plus(times(a,x),times(b,x),c),x)", "plus(times(plus(b,a),x),c)"},
        {"collect(plus(pow(x,2),times(3,pow(x,2)),x),x)", "plus(times(4,pow(x,2)),x)"},
        {"collect(plus(times(pow(x,2),y),times(x,y),y),y)", "times(plus(1,x,pow(x,2)),y)"},
        {"collect(list(plus(x,times(x,y)),times(2,x)),x)", "list(times(plus(1,y),x),times(2,x))"},
        {"collect(eq(plus(x,times(a,x)),1),x)", "eq(times(plus(1,a),x),1)"},
        // A number or an infinity as the variable leaves the expression.
        {"collect(plus(pow(x,2),x),5)", "plus(x,pow(x,2))"},
        {"collect(plus(pow(x,2),x),inf(1))", "plus(x,pow(x,2))"},
        // A relation as the variable is a syntax error.
        {"collect(plus(pow(x,2),x),eq(x,1))", "err(2)"},
        // One argument: the node is left.
        {"collect(x)", "collect(x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
    EXPECT_EQ(RunStep([](ExprNode* t) { return CasCollectInVar(t, Build("x")); },
                      "plus(times(a,x),times(2,x))"),
              "times(plus(2,a),x)");
}

TEST_F(CasCollectDegreeTest, CollectInAnExpression) {
    const Case cases[] = {
        // x^2 + 2x + 1 + y divided by x + 1: (x + 1)(x + 1) + y.
        {"collect(plus(pow(x,2),times(2,x),1,y),plus(x,1))", "plus(times(plus(1,x),plus(1,x)),y)"},
        {"collect(plus(pow(x,2),1),plus(x,1))", "plus(times(plus(-1,x),plus(1,x)),2)"},
        // An expression without a variable: collected in itself.
        {"collect(plus(times(2,pi),pi,x),pi)", "plus(times(3,pi),x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasCollectDegreeTest, SignedDegree) {
    EXPECT_EQ(DegreeOf(CasDegreeIn, "0", "x"), -32767);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "5", "x"), 0);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "times(pow(x,-3),y)", "x"), -3);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "times(x,pow(y,3))", "y"), 3);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "plus(pow(x,2),pow(x,-5),1)", "x"), 2);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "pow(x,rat(1,2))", "x"), 0);
    // An exponent beyond one byte: the power counts as an atom.
    EXPECT_EQ(DegreeOf(CasDegreeIn, "pow(x,300)", "x"), 0);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "sin(x)", "x"), 0);
    // A product of many high powers stops at 32767.
    std::string product = "times(";
    for (int i = 0; i < 130; ++i) product += "pow(x,255),";
    product.back() = ')';
    EXPECT_EQ(DegreeOf(CasDegreeIn, product.c_str(), "x"), 32767);
}

TEST_F(CasCollectDegreeTest, ApproximateCalculationMatchesTheApproximatedVariable) {
    // ln(0.5 y) is ln(y/2) approximated: the same atom only in approximate
    // calculation.
    const char* atom = "ln(times(0.5,y))";
    const char* var = "ln(times(rat(1,2),y))";
    EXPECT_EQ(DegreeOf(CasDegreeIn, atom, var), 0);
    CasSetApproxRequested(1);
    EXPECT_EQ(DegreeOf(CasDegreeIn, atom, var), 1);
    EXPECT_EQ(DegreeOf(CasDegreeIn, "0.5", "rat(1,2)"), 0);  // numeric atoms never match
}

TEST_F(CasCollectDegreeTest, PolynomialDegreeAndVariableChoice) {
    EXPECT_EQ(DegreeOf(CasPolyDegree, "plus(times(pow(x,2),y),pow(y,3))", "list(x,y)"), 3);
    EXPECT_EQ(DegreeOf(CasPolyDegree, "plus(times(pow(x,2),y),pow(y,3))", "x"), 2);
    EXPECT_EQ(DegreeOf(CasPolyDegree, "pow(x,-2)", "x"), 0);
    EXPECT_EQ(DegreeOf(CasPolyDegree, "cplx(1,2)", "x"), 0);
    EXPECT_EQ(CasWithErrorLevel([] { DegreeOf(CasPolyDegree, "pow(x,40000)", "x"); }), 4);

    auto take = [](ExprNode* (*chooser)(const ExprNode*, ExprNode*), const char* expr) {
        ExprNode* e = Build(expr);
        ExprNode* vars = Build("list(x,y)");
        ExprNode* v = chooser(e, vars);
        std::string out = Write(v) + " " + Write(vars);
        CasFreeTree(v);
        CasFreeTree(vars);
        CasFreeTree(e);
        return out;
    };
    EXPECT_EQ(take(CasTakeMainVar, "plus(times(pow(x,2),y),y,pow(x,3))"), "y list(x)");
    EXPECT_EQ(take(CasTakeMainVar, "plus(pow(x,2),pow(y,3))"), "y list(x)");
    EXPECT_EQ(take(CasTakeMainVar, "plus(pow(x,3),pow(y,3))"), "x list(y)");
    EXPECT_EQ(take(CasTakeLowestDegreeVar, "plus(pow(x,2),y)"), "y list(x)");
    EXPECT_EQ(take(CasTakeLowestDegreeVar, "plus(x,y)"), "x list(y)");

    ExprNode* e = Build("plus(pow(x,2),pow(y,5))");
    ExprNode* pairs = Build("list(list(x,1),list(y,2))");
    EXPECT_EQ(CasMaxDegreeOverPairs(e, pairs), 5);
    CasFreeTree(pairs);
    pairs = Build("list()");
    EXPECT_EQ(CasMaxDegreeOverPairs(e, pairs), 0);
    CasFreeTree(pairs);
    CasFreeTree(e);
}

}  // namespace
}  // namespace tl
