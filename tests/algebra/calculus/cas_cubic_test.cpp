// The roots of a cubic completed after solve: the repeated root last, and
// the closed form with its clean-up of tiny parts.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_cubic.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using CubicTest = CalculusTest;

// CasSolveCubic on a solution list and a polynomial in v (kernel notation).
std::string Cubic(const char* solutions, const char* poly) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* v = Build("v");
        ExprNode* s = solutions ? CasEvaluate(Build(solutions)) : nullptr;
        ExprNode* r = CasSolveCubic(s, CasEvaluate(Build(poly)), v);
        out = r ? Write(r) : "null";
        if (r) CasFreeTree(r);
        CasFreeTree(v);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

constexpr char kDoubleAtOne[] = "times(pow(plus(v,-1),2),plus(v,-2))";

TEST_F(CubicTest, TheRepeatedRootGoesLast) {
    EXPECT_EQ(Cubic("list(eq(v,1),eq(v,2))", kDoubleAtOne), "list(eq(v,2),eq(v,1))");
    EXPECT_EQ(Cubic("list(eq(v,1),eq(v,2))", "times(plus(v,-1),pow(plus(v,-2),2))"),
              "list(eq(v,1),eq(v,2))");
    EXPECT_EQ(Cubic("list(eq(v,1),eq(v,2),eq(v,3))", kDoubleAtOne),
              "list(eq(v,1),eq(v,2),eq(v,3))");
    EXPECT_EQ(Cubic("list(eq(v,1))", kDoubleAtOne), "list(eq(v,1))");
    EXPECT_EQ(Cubic(nullptr, kDoubleAtOne), "null");
    EXPECT_EQ(Cubic("list()", kDoubleAtOne), "null");
    EXPECT_EQ(Cubic("v", kDoubleAtOne), "null");
}

TEST_F(CubicTest, ClosedFormWhenSolveGaveNoRoots) {
    // One element that is not an equation v = value: Cardano's formula.
    EXPECT_EQ(Cubic("list(eq(plus(pow(v,3),-8),0))", "plus(pow(v,3),-8)"),
              "list(eq(v,2.0),eq(v,cplx(-1.0,-1.73205080756888)),eq(v,cplx(-1.0,1.73205080756888)))");
    EXPECT_EQ(Cubic("list(eq(plus(pow(v,3),v,1),0))", "plus(pow(v,3),v,1)"),
              "list(eq(v,-0.682327803828048),eq(v,cplx(0.341163901914023,-1.16154139999727)),"
              "eq(v,cplx(0.341163901914023,1.16154139999727)))");
    // A zero cube root: x^3 + 3x^2 + 3x + 1 has the triple root -1.
    EXPECT_EQ(Cubic("list(eq(plus(pow(v,3),times(3,pow(v,2)),times(3,v),1),0))",
                    "plus(pow(v,3),times(3,pow(v,2)),times(3,v),1)"),
              "list(eq(v,-1.0),eq(v,-1.0),eq(v,-1.0))");
}

TEST_F(CubicTest, TinyPartsAreCleanedWhereThePolynomialStaysSmall) {
    std::string out;
    CasWithErrorLevel([&] {
        ExprNode* v = Build("v");
        ExprNode* r = CasCubicCleanTiny(Build("list(eq(v,cplx(2.0,3.0E-15)),eq(v,cplx(2.0,0.5)))"),
                                        CasEvaluate(Build("plus(pow(v,3),-8)")), v);
        out = Write(r);
        CasFreeTree(r);
        CasFreeTree(v);
    });
    EXPECT_EQ(out, "list(eq(v,2.0),eq(v,cplx(2.0,0.5)))");
}

}  // namespace
}  // namespace tl::test
