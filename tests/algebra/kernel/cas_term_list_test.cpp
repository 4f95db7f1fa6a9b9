#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasTermListTest = test::KernelTest;

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

TEST_F(CasTermListTest, SetCoefficientKeepsTheListOrderedAndFreeOfZeros) {
    const struct {
        int degree;
        const char* coef;
        const char* out;
    } cases[] = {
        {1, "0", "list(list(2,3),list(0,1))"},  // a missing degree set to 0: unchanged
        {2, "0", "list(list(0,1))"},            // an existing one set to 0: removed
        {0, "0", "list(list(2,3))"},
        {1, "5", "list(list(2,3),list(1,5),list(0,1))"},
        {3, "7", "list(list(3,7),list(2,3),list(0,1))"},
        {-1, "7", "list(list(2,3),list(0,1),list(-1,7))"},
        {2, "x", "list(list(2,x),list(0,1))"},
    };
    for (const auto& c : cases) {
        ExprNode* list = Build("list(list(2,3),list(0,1))");
        list = CasTermListSetCoef(list, static_cast<std::int16_t>(c.degree), Build(c.coef));
        EXPECT_EQ(Take(list), c.out) << c.degree << " " << c.coef;
    }
    ExprNode* list = Build("list(list(2,3),list(0,1))");
    EXPECT_EQ(Take(CasTermCoefficient(list, 1)), "0");
    EXPECT_EQ(Take(CasTermCoefficient(list, 2)), "3");
    EXPECT_EQ(CasTermListDegree(list), 2);
    EXPECT_EQ(CasTermListCompareDegree(list, 3), 2);
    list = CasTermListAddCoef(list, 2, Build("-3"));
    EXPECT_EQ(Write(list), "list(list(0,1))");
    CasFreeTree(list);

    // The empty list and an error node read as the zero polynomial.
    for (const char* zero : {"list()", "err(4)"}) {
        ExprNode* z = Build(zero);
        EXPECT_EQ(Take(CasTermListLeadCoef(z)), "0") << zero;
        EXPECT_EQ(CasTermListDegree(z), 0) << zero;
        EXPECT_EQ(CasTermListDegreeBig(z), nullptr) << zero;
        CasFreeTree(z);
    }
    EXPECT_EQ(Take(CasTermListSetLeadCoef(Build("list()"), Build("x"))), "list()");
}

TEST_F(CasTermListTest, ProductSubtractionAndScaling) {
    // (x + 1)(x - 1): the middle terms cancel and their pair goes.
    EXPECT_EQ(Take(CasTermListMul(Build("list(list(1,1),list(0,1))"),
                                  Build("list(list(1,1),list(0,-1))"))),
              "list(list(2,1),list(0,-1))");
    EXPECT_EQ(Take(CasTermListMul(Build("list()"), Build("list(list(1,1))"))), "list()");
    EXPECT_EQ(Take(CasTermListSubtract(Build("list(list(2,1),list(0,y))"),
                                       Build("list(list(2,1),list(1,2))"))),
              "list(list(1,-2),list(0,y))");
    EXPECT_EQ(Take(CasTermListSubtract(Build("list()"), Build("list(list(1,y))"))),
              "list(list(1,times(-1,y)))");
    // Coefficient division; scaling modulo p drops the coefficients that
    // vanish (a small integer residue stands in for the solve library's).
    EXPECT_EQ(Take(CasTermListDivideCoefs(Build("list(list(1,4),list(0,2))"), Build("4"))),
              "list(list(1,1),list(0,rat(1,2)))");
    CasSetSolveServices({.reduceModP = [](ExprNode* e, ExprNode* p) {
        BigInt* rest = nullptr;
        CasBigFree(CasBigDivMod(CasBigCopy(e->integer), CasBigCopy(p->integer), &rest));
        CasFreeTree(e);
        CasFreeTree(p);
        return CasBigIntToNode(rest);
    }});
    EXPECT_EQ(Take(CasTermListScaleModP(Build("list(list(2,2),list(1,5),list(0,4))"), Build("3"),
                                        Build("5"))),
              "list(list(2,1),list(0,2))");
    // Scaling expands each coefficient.
    EXPECT_EQ(Take(CasTermListScale(Build("list(list(1,plus(1,y)),list(0,2))"), Build("y"))),
              "list(list(1,plus(y,pow(y,2))),list(0,times(2,y)))");
}

TEST_F(CasTermListTest, PseudoDivisionAndItsRemainder) {
    // x^2 + 1 by 2x + 1: 4 (x^2 + 1) = (2x - 1)(2x + 1) + 5.
    ExprNode* rem = nullptr;
    ExprNode* mult = nullptr;
    ExprNode* q = CasTermListPseudoDivide(Build("list(list(2,1),list(0,1))"),
                                          Build("list(list(1,2),list(0,1))"), &rem, &mult);
    EXPECT_EQ(Take(q), "list(list(1,2),list(0,-1))");
    EXPECT_EQ(Take(rem), "list(list(0,5))");
    EXPECT_EQ(Take(mult), "4");

    int error = 0;
    EXPECT_EQ(Take(CasTermListPseudoRemainder(Build("list(list(2,1),list(0,1))"),
                                              Build("list(list(1,2),list(0,1))"), &error)),
              "list(list(0,5))");
    EXPECT_EQ(error, 0);
    // Sparse dividend: x^4 + 1 by 3x^2 + x; the steps whose leading term is
    // missing still multiply by 3: 27 (x^4 + 1) = (9x^2 - 3x + 1)(3x^2 + x) - x + 27.
    q = CasTermListPseudoDivide(Build("list(list(4,1),list(0,1))"),
                                Build("list(list(2,3),list(1,1))"), &rem, &mult);
    EXPECT_EQ(Take(q), "list(list(2,9),list(1,-3),list(0,1))");
    EXPECT_EQ(Take(rem), "list(list(1,-1),list(0,27))");
    EXPECT_EQ(Take(mult), "27");
    // Division by x leaves the constant term.
    EXPECT_EQ(Take(CasTermListPseudoRemainder(Build("list(list(3,2),list(1,5),list(0,7))"),
                                              Build("list(list(1,1))"), &error)),
              "list(list(0,7))");
    // A constant divisor: quotient a * c^deg a, no remainder, multiplier c^(deg a + 1).
    q = CasTermListPseudoDivide(Build("list(list(2,1),list(0,1))"), Build("list(list(0,3))"), &rem,
                                &mult);
    EXPECT_EQ(Take(q), "list(list(2,9),list(0,9))");
    EXPECT_EQ(Take(rem), "list()");
    EXPECT_EQ(Take(mult), "27");
    // Coefficients in another variable: (x^2 - y^2) by (y x + y).
    q = CasTermListPseudoDivide(Build("list(list(2,1),list(0,times(-1,pow(y,2))))"),
                                Build("list(list(1,y),list(0,y))"), &rem, &mult);
    EXPECT_EQ(Take(q), "list(list(1,y),list(0,times(-1,y)))");
    EXPECT_EQ(Take(rem), "list(list(0,plus(pow(y,2),times(-1,pow(y,4)))))");
    EXPECT_EQ(Take(mult), "pow(y,2)");
}

TEST_F(CasTermListTest, PseudoQuotientDropsTinyDecimalsThatStayTiny) {
    // x^2 + 1E-7 x by x: the short-degree quotient leaves the decimal that
    // stays below 1E-6 out, the general pseudo-division keeps it.
    EXPECT_EQ(Take(CasTermListPseudoQuotient(Build("list(list(2,1),list(1,1.0E-7))"),
                                             Build("list(list(1,1))"))),
              "list(list(1,1))");
    ExprNode* rem = nullptr;
    ExprNode* mult = nullptr;
    ExprNode* q = CasTermListPseudoDivide(Build("list(list(2,1),list(1,1.0E-7))"),
                                          Build("list(list(1,1))"), &rem, &mult);
    EXPECT_EQ(Take(q), "list(list(1,1),list(0,1.0E-7))");
    EXPECT_EQ(Take(rem), "list()");
    EXPECT_EQ(Take(mult), "1");
    // x^4 + 1.0000001 x^2 by x^2 + 1: the first step leaves 1E-7 x^2; the
    // next step has no leading term, but the rule still applies to its
    // product and the tiny decimal goes before it could make a quotient term.
    EXPECT_EQ(Take(CasTermListPseudoQuotient(Build("list(list(4,1),list(2,1.0000001))"),
                                             Build("list(list(2,1),list(0,1))"))),
              "list(list(2,1))");
    // Degrees beyond 32767 are refused.
    EXPECT_NE(CasTry([] {
                  CasFreeTree(CasTermListPseudoQuotient(Build("list(list(40000,1))"),
                                                        Build("list(list(1,1))")));
              }),
              0);
}

TEST_F(CasTermListTest, ExactDivision) {
    // By x^3 with coefficient 1 the degrees are only lowered.
    EXPECT_EQ(
        Take(CasTermListExactDivide(Build("list(list(5,2),list(3,x))"), Build("list(list(3,1))"))),
        "list(list(2,2),list(0,x))");
    // (x^2 - 1) / (2x - 2) over the coefficients: x/2 + 1/2.
    EXPECT_EQ(Take(CasTermListExactDivide(Build("list(list(2,1),list(0,-1))"),
                                          Build("list(list(1,2),list(0,-2))"))),
              "list(list(1,rat(1,2)),list(0,rat(1,2)))");
    // (x^2 y + x y^2) / (x + y) = x y, with polynomial coefficients.
    EXPECT_EQ(Take(CasTermListExactDivide(Build("list(list(2,y),list(1,pow(y,2)))"),
                                          Build("list(list(1,1),list(0,y))"))),
              "list(list(1,y))");
    EXPECT_EQ(Take(CasTermListExactDivide(Build("list(list(1,1))"), Build("list(list(2,1))"))),
              "err(4)");
    EXPECT_EQ(Take(CasTermListExactDivide(Build("list()"), Build("list(list(2,1))"))), "list()");
}

TEST_F(CasTermListTest, ContentAndPrimitivePart) {
    ExprNode* list = Build("list(list(2,6),list(1,-9),list(0,12))");
    EXPECT_EQ(Take(CasTermListExtractContent(list)), "3");
    EXPECT_EQ(Take(list), "list(list(2,2),list(1,-3),list(0,4))");
    list = Build("list(list(3,-4))");
    EXPECT_EQ(Take(CasTermListExtractContent(list)), "-4");
    EXPECT_EQ(Take(list), "list(list(3,1))");
    EXPECT_EQ(Take(CasTermListExtractContent(nullptr)), "1");

    // Polynomial coefficients: 2y x + 4y^2 has content 2y.
    list = CasEvaluate(Build("list(list(1,times(2,y)),list(0,times(4,pow(y,2))))"));
    EXPECT_EQ(Take(CasTermListContent(list)), "times(2,y)");
    EXPECT_EQ(Take(CasTermListPrimitivePart(list)), "times(2,y)");
    EXPECT_EQ(Take(list), "list(list(1,1),list(0,times(2,y)))");
    list = Build("list()");
    EXPECT_EQ(Take(CasTermListPrimitivePart(list)), "1");
    CasFreeTree(list);
}

TEST_F(CasTermListTest, VariablesOfAnExpression) {
    const struct {
        const char* in;
        const char* vars;
    } cases[] = {
        {"plus(3,times('pi',x))", "list('pi',x)"},
        {"pow(x,-1)", "list(pow(x,-1))"},
        {"plus(pow(x,2),times(sin(x),pow(y,rat(1,2))))", "list(pow(y,rat(1,2)),x,sin(x))"},
        {"plus(times(2,x,y),pow(x,3),cplx(1,2),rat(1,2))", "list(y,x)"},
    };
    for (const auto& c : cases) {
        ExprNode* e = CasEvaluate(Build(c.in));
        EXPECT_EQ(Take(CasVarsOf(e)), c.vars) << c.in;
        CasFreeTree(e);
    }
    ExprNode* e = Build("plus(times(x,y),x,sin(2))");
    EXPECT_EQ(Take(CasAtomsInOrder(e)), "list(x,y,x,sin(2))");
    EXPECT_EQ(Take(CasVarsWithNames(e)), "list(y,x)");
    ExprNode* other = Build("plus(y,sin(2))");
    EXPECT_EQ(Take(CasVarsOfIn(e, other)), "list(sin(2),y)");
    CasFreeTree(other);
    CasFreeTree(e);
}

TEST_F(CasTermListTest, ExpressionsToTermListsAndBack) {
    const struct {
        const char* in;
        bool expand;
        const char* list;
        const char* back;
    } cases[] = {
        {"0", false, "list(list(0,0))", "0"},
        // Terms that cancel leave the empty list, which rebuilds as 0.
        {"plus(x,times(-1,x))", false, "list()", "0"},
        {"plus(pow(x,2),times(3,pow(x,2)),x)", false, "list(list(2,4),list(1,1))", ""},
        {"5", true, "list(list(0,5))", "5"},
        {"x", true, "list(list(1,1))", "x"},
        // A symbolic exponent belongs to the coefficient.
        {"plus(pow(x,n),x)", true, "list(list(1,1),list(0,pow(x,n)))", ""},
        // A rational exponent is a degree.
        {"plus(pow(x,rat(1,2)),x)", true, "list(list(1,1),list(rat(1,2),1))", ""},
        // Only the first matching factor of an unexpanded product counts.
        {"times(x,pow(x,2))", false, "list(list(1,pow(x,2)))", ""},
        {"pow(plus(x,y),2)", true, "list(list(2,1),list(1,times(2,y)),list(0,pow(y,2)))",
         "plus(times(2,y,x),pow(y,2),pow(x,2))"},
    };
    ExprNode* x = Build("x");
    for (const auto& c : cases) {
        ExprNode* e = Build(c.in);
        ExprNode* list = c.expand ? CasPolyTermList(e, x) : CasPolyTermListNoExpand(e, x);
        EXPECT_EQ(Write(list), c.list) << c.in;
        ExprNode* back = CasPolyFromTermList(list, CasCopyTree(x));
        if (*c.back) {
            EXPECT_EQ(Write(back), c.back) << c.in;
        }
        CasFreeTree(back);
    }
    // The any-exponent mode puts x^n behind x: their order is undecided.
    EXPECT_EQ(Take(CasPolyTermListAnyExp(Build("plus(pow(x,n),x)"), x)),
              "list(list(1,1),list(n,1))");
    // Errors: returned by the expanding builders, one pair without expansion.
    EXPECT_EQ(Take(CasPolyTermList(Build("err(16)"), x)), "err(16)");
    EXPECT_EQ(Take(CasPolyTermListNoExpand(Build("err(16)"), x)), "list(list(0,err(16)))");
    EXPECT_EQ(Take(CasPolyFromTermList(Build("err(16)"), CasCopyTree(x))), "err(16)");
    // 0 times an infinite power is Undefined.
    EXPECT_EQ(Take(CasPolyFromTermList(Build("list(list(1,0))"), Build("inf(1)"))), "err(201)");
    // The raw rebuild keeps the list's order and evaluates nothing.
    EXPECT_EQ(
        Take(CasPolyFromTermListRaw(Build("list(list(2,3),list(1,1),list(0,y))"), CasCopyTree(x))),
        "plus(times(3,pow(x,2)),x,y)");
    // The leading coefficient of a copy, the expression left alone.
    ExprNode* e = Build("plus(times(y,pow(x,2)),x)");
    EXPECT_EQ(Take(CasLeadingCoeff(e, x)), "y");
    EXPECT_EQ(Write(e), "plus(times(y,pow(x,2)),x)");
    CasFreeTree(e);
    // Content times primitive part, a negative leading coefficient outside.
    EXPECT_EQ(Take(CasTermListToFactoredExpr(Build("list(list(1,-2),list(0,-4))"), CasCopyTree(x))),
              "times(-2,plus(2,x))");
    EXPECT_EQ(Take(CasTermListToPrimitive(Build("list()"), CasCopyTree(x))), "0");
    CasFreeTree(x);
}

}  // namespace
}  // namespace tl
