// The numeric solve of one polynomial: a sum that is already expanded is
// read as it stands, and must give the answer of the general path that
// expands it first.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_solve_poly.h"
#include "solve_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

class SolvePolyNumericTest : public SolveTest {};

// The written answer of the numeric solve on `tree` (consumed).
std::string Roots(ExprNode* tree, const ExprNode* x, int degree) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* roots = CasSolvePolyNumeric(tree, x, degree, 0);
        out = Write(roots);
        CasFreeTree(roots);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

// The answer on the tree as given and on a copy whose top node is marked for
// evaluation again, which sends it through the expansion.
void ExpectSameAsExpanded(ExprNode* tree, const ExprNode* x, int degree, const char* in) {
    ExprNode* stale = CasCopyTree(tree);
    stale->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    const std::string direct = Roots(tree, x, degree);
    EXPECT_EQ(direct, Roots(stale, x, degree)) << in << " degree " << degree;
}

TEST_F(SolvePolyNumericTest, ExpandedSumsGiveTheAnswerOfTheExpansion) {
    ExprNode* x = Build("x");
    const char* const inputs[] = {
        "plus(pow(x,3),times(-6,pow(x,2)),times(11,x),-6)",
        "plus(pow(x,2),times(rat(1,3),x),rat(-2,5))",
        "plus(times(2.5,pow(x,4)),times(-0.125,x),3.75)",
        "plus(times(1.5E-20,pow(x,2)),times(12345678901234,x),-1)",
        "plus(times(cplx(1,2),pow(x,3)),times(cplx(0,-1),x),cplx(3,rat(1,2)))",
        "plus(times(cplx(0.5,-2),pow(x,2)),cplx(0,1))",
        "plus(x,pow(x,5),1)",
        "plus(pow(x,7),-1)",
        "plus(pow(x,2),x)",
        "times(plus(x,1),plus(x,-2),plus(x,3))",
        "pow(plus(x,-1),3)",
        "plus(pow(x,2),pow(x,2),x,x,-3)",
        "plus(times(3,pow(x,0)),times(2,pow(x,1)),pow(x,2))",
        "plus(times(0.,pow(x,3)),pow(x,2),-1)",
        "plus(x,times(-1,x))",
        "0",
        "times(4,pow(x,3))",
        "plus(pow(x,2),sin(x))",
        "plus(pow(x,2),pow(x,rat(1,2)))",
        "plus(pow(x,2),pow(x,-1),1)",
        "plus(pow(x,2),times(y,x),1)",
        "plus(times(y,pow(x,2)),1)",
    };
    for (int complex : {0, 1}) {
        CasSetComplexCalc(complex);
        for (const char* in : inputs) {
            for (int degree : {0, 2, 3}) {
                // evaluated, as the callers hand it in, and as built
                ExpectSameAsExpanded(CasEvaluate(Build(in)), x, degree, in);
                ExpectSameAsExpanded(Build(in), x, degree, in);
            }
        }
    }
    CasFreeTree(x);
}

TEST_F(SolvePolyNumericTest, ExpandedSumRootsAndRefusals) {
    ExprNode* x = Build("x");
    EXPECT_EQ(Roots(CasEvaluate(Build("plus(pow(x,2),times(-3,x),2)")), x, 0),
              Roots(CasEvaluate(Build("times(plus(x,-1),plus(x,-2))")), x, 0));
    // a degree other than the one asked for, and a sum that is not in x
    EXPECT_EQ(Roots(CasEvaluate(Build("plus(pow(x,2),-2)")), x, 3),
              Roots(CasEvaluate(Build("plus(pow(y,2),-2)")), x, 0));
    EXPECT_NE(Roots(CasEvaluate(Build("plus(pow(x,2),-2)")), x, 3),
              Roots(CasEvaluate(Build("plus(pow(x,2),-2)")), x, 2));
    CasFreeTree(x);
}

}  // namespace
}  // namespace tl::test
