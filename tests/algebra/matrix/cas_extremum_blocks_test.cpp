// The building blocks of the extremum search: constn families taken apart
// and candidate points restricted to closed and open intervals.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_extremum_blocks.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using ExtremumBlocksTest = MatrixTest;

// The point (typed) clipped to the interval (typed bounds); "nothing" or
// "undecided" / "solve error" when no tree comes back.
std::string Clipped(const char* point, const char* lo, const char* hi, bool open) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* p = CasEvaluate(Build(point));
        ExprNode* a = CasEvaluate(Build(lo));
        ExprNode* b = CasEvaluate(Build(hi));
        int status = -1;
        ExprNode* r = open ? CasExtremumClipOpen(p, a, b, &status) : CasExtremumClipClosed(p, a, b, &status);
        out = r ? Write(r)
              : status == kCasClipUndecided ? "undecided"
              : status == kCasClipSolveError ? "solve error"
                                             : "nothing";
        CasFreeTree(r);
        CasFreeTree(a);
        CasFreeTree(b);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(ExtremumBlocksTest, PlainPointsAreKeptInsideTheInterval) {
    EXPECT_EQ(Clipped("3", "1", "5", false), "3");
    EXPECT_EQ(Clipped("1", "1", "5", false), "1");
    EXPECT_EQ(Clipped("1", "1", "5", true), "nothing");
    EXPECT_EQ(Clipped("7", "1", "5", false), "nothing");
    EXPECT_EQ(Clipped("7", "1", "inf(1)", true), "7");
    EXPECT_EQ(Clipped("-7", "inf(-1)", "inf(1)", true), "-7");
}

TEST_F(ExtremumBlocksTest, FamiliesAreEnumeratedInTheInterval) {
    const char* twoPiN = "times(2,pi,constn(1))";
    EXPECT_EQ(Clipped(twoPiN, "0", "10", false), "list(0,times(2,pi))");
    EXPECT_EQ(Clipped(twoPiN, "0", "10", true), "times(2,pi)");
    EXPECT_EQ(Clipped(twoPiN, "1", "2", false), "nothing");
    // Unbounded: the family stays.
    EXPECT_EQ(Clipped(twoPiN, "0", "inf(1)", false), "times(2,constn(1),pi)");
    // 160 members: too many to list, the family is kept.
    EXPECT_EQ(Clipped(twoPiN, "0", "1000", false), "times(2,constn(1),pi)");
    // Of degree 2 in its parameter: undecidable without solving.
    EXPECT_EQ(Clipped("pow(constn(1),2)", "0", "10", false), "undecided");
    EXPECT_EQ(Clipped("plus(constn(1),constn(2))", "0", "10", false), "undecided");
}

TEST_F(ExtremumBlocksTest, ConstnHelpers) {
    ExprNode* t = Build("plus(constn(1),times(2,constn(1)))");
    EXPECT_EQ(CasConstnAllSame(t), 1);
    ExprNode* taken = nullptr;
    ExprNode* n = CasNewName("n");
    ASSERT_EQ(CasTakeFirstConstn(&t, &taken, n), 1);
    EXPECT_EQ(Write(taken), "constn(1)");
    EXPECT_EQ(Write(t), "plus(n,times(2,constn(1)))");
    CasFreeTree(taken);
    CasFreeTree(t);
    CasFreeTree(n);
    ExprNode* u = Build("plus(constn(1),constn(2))");
    EXPECT_EQ(CasConstnAllSame(u), 0);
    CasFreeTree(u);
    ExprNode* v = Build("plus(x,1)");
    EXPECT_EQ(CasConstnAllSame(v), 0);
    CasFreeTree(v);
}

}  // namespace
}  // namespace tl::test
