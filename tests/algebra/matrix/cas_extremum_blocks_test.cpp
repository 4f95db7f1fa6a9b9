// The building blocks of the extremum search: constn families taken apart,
// candidate points restricted to closed and open intervals, conditions
// turned into bounds, domain edges, candidate values, limits at poles and
// the classes of poles.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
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

TEST_F(ExtremumBlocksTest, ConditionsTightenTheBounds) {
    auto bounds = [](const char* cond, const char* lo, const char* hi) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* c = Build(cond);
            ExprNode* x = CasNewName("x");
            ExprNode* a = CasEvaluate(Build(lo));
            ExprNode* b = CasEvaluate(Build(hi));
            CasExtremumConditionBounds(c, x, &a, &b);
            out = Write(a) + " " + Write(b);
            for (ExprNode* t : {c, x, a, b}) CasFreeTree(t);
        });
        return out;
    };
    EXPECT_EQ(bounds("and(gt(x,1),lt(x,5))", "inf(-1)", "inf(1)"), "1 5");
    EXPECT_EQ(bounds("lt(3,x)", "inf(-1)", "inf(1)"), "3 inf(1)");
    EXPECT_EQ(bounds("ge(7,x)", "0", "10"), "0 7");
    // Only tightening: a wider condition leaves the bounds.
    EXPECT_EQ(bounds("and(gt(x,-10),le(x,20))", "0", "10"), "0 10");
    EXPECT_EQ(bounds("gt(y,3)", "0", "10"), "0 10");
}

TEST_F(ExtremumBlocksTest, DomainEdgesAndWhereTheSearchGivesUp) {
    auto edges = [](const char* expr, const char* lower) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* e = Build(expr);
            ExprNode* x = CasNewName("x");
            ExprNode* lo = CasEvaluate(Build(lower));
            ExprNode* list = CasNewLeaf(kExprList, 0);
            int abort = 0;
            CasExtremumDomainEdges(e, x, lo, 0, list, &abort);
            out = abort ? "abort" : Write(list);
            for (ExprNode* t : {e, x, lo, list}) CasFreeTree(t);
        });
        return out;
    };
    EXPECT_EQ(edges("plus(ln(x),pow(plus(x,-1),rat(1,2)))", "inf(-1)"), "list(x,plus(x,-1))");
    EXPECT_EQ(edges("pow(x,-1)", "inf(-1)"), "list(x)");
    EXPECT_EQ(edges("pow(x,rat(1,3))", "inf(-1)"), "list()");
    EXPECT_EQ(edges("pow(x,rat(2,3))", "inf(-1)"), "list(x)");
    EXPECT_EQ(edges("asin(times(2,x))", "inf(-1)"), "list(plus(1,times(2,x)),plus(-1,times(2,x)))");
    EXPECT_EQ(edges("pow(x,x)", "inf(-1)"), "abort");
    EXPECT_EQ(edges("pow(x,x)", "0"), "list()");
    EXPECT_EQ(edges("pow(-2,x)", "0"), "abort");
    EXPECT_EQ(edges("pow(2,x)", "inf(-1)"), "list()");
}

TEST_F(ExtremumBlocksTest, CandidateValuesOfSolutions) {
    auto values = [](const char* solutions) {
        std::string out;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* x = CasNewName("x");
            int status = -1;
            ExprNode* v = CasExtremumSolutionValues(CasEvaluate(Build(solutions)), x, &status);
            out = v ? Write(v) : "gave up";
            if (status != 0) out += " (status " + std::to_string(status) + ")";
            CasFreeTree(v);
            CasFreeTree(x);
        });
        return raised ? "raised " + std::to_string(raised) : out;
    };
    EXPECT_EQ(values("list(eq(x,1),eq(x,rat(1,2)))"), "list(1,rat(1,2))");
    EXPECT_EQ(values("list()"), "gave up (status 1)");
    // An implicit solution of degree 5: its one real root, numerically.
    const std::string quintic = values("list(eq(plus(pow(x,5),x,1),0))");
    EXPECT_EQ(quintic.rfind("list(-0.754877666246", 0), 0u) << quintic;
    // Degrees above 30 in all give up.
    EXPECT_EQ(values("list(eq(plus(pow(x,31),x,1),0))"), "gave up (status 1)");
    EXPECT_EQ(values("list(eq(plus(pow(x,16),x,1),0),eq(plus(pow(x,15),1),0))"),
              "gave up (status 1)");
    // Other names in the polynomial: no numeric roots.
    EXPECT_EQ(values("list(eq(plus(pow(x,5),a),0))"), "gave up (status 1)");
}

TEST_F(ExtremumBlocksTest, ValuesAtPolesAreOneSidedLimits) {
    auto at = [](const char* expr, const char* point, int isMin, bool pole) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* e = CasEvaluate(Build(expr));
            ExprNode* x = CasNewName("x");
            ExprNode* p = CasEvaluate(Build(point));
            if (pole) {
                ExprNode* lo = CasEvaluate(Build("-1"));
                ExprNode* hi = CasEvaluate(Build("1"));
                const int cls = CasExtremumPoleCheck(e, x, &p, lo, hi, isMin);
                out = std::to_string(cls) + " " + Write(p);
                CasFreeTree(lo);
                CasFreeTree(hi);
            } else {
                ExprNode* v = CasExtremumValueAt(e, x, p, 0, isMin);
                out = Write(v);
                CasFreeTree(v);
            }
            for (ExprNode* t : {e, x, p}) CasFreeTree(t);
        });
        return out;
    };
    EXPECT_EQ(at("pow(x,-1)", "0", 1, false), "inf(-1)");
    EXPECT_EQ(at("pow(x,-1)", "0", 0, false), "inf(1)");
    EXPECT_EQ(at("pow(x,2)", "3", 1, false), "9");
    EXPECT_EQ(at("pow(x,2)", "inf(-1)", 1, false), "inf(1)");
    EXPECT_EQ(at("pow(x,-1)", "0", 1, true), "1 0");
    EXPECT_EQ(at("pow(x,-2)", "0", 1, true), "3 0");
    EXPECT_EQ(at("pow(x,-2)", "0", 0, true), "1 0");
    EXPECT_EQ(at("pow(x,-1)", "5", 1, true), "3 5");
}

TEST_F(ExtremumBlocksTest, FamiliesTakeTheBetterOfTheirEvenAndOddMembers) {
    CasSetAngleMode(kCasAngleRadian);
    auto value = [](const char* family, int isMin) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* e = CasEvaluate(Build("sin(x)"));
            ExprNode* x = CasNewName("x");
            ExprNode* p = CasEvaluate(Build(family));
            ExprNode* v = nullptr;
            const int undecided = CasExtremumCandidateValue(e, &p, x, isMin, 1, &v);
            out = undecided ? "undecided" : Write(v) + " at " + Write(p);
            for (ExprNode* t : {e, x, p, v}) CasFreeTree(t);
        });
        return out;
    };
    // pi/2 + pi n: sin is 1 at the even members and -1 at the odd ones.
    const char* family = "plus(times(rat(1,2),pi),times(pi,constn(1)))";
    const std::string low = value(family, 1);
    EXPECT_EQ(low.rfind("-1 at ", 0), 0u) << low;
    const std::string high = value(family, 0);
    EXPECT_EQ(high.rfind("1 at ", 0), 0u) << high;
    EXPECT_NE(low, "-1 at " + high.substr(5));
    // Every member alike: the family keeps its value.
    EXPECT_EQ(value("plus(times(rat(1,2),pi),times(2,pi,constn(1)))", 1).rfind("1 at ", 0), 0u);
    // Two parameters: nothing to decide.
    EXPECT_EQ(value("plus(times(pi,constn(1)),times(pi,constn(2)))", 1), "undecided");
}

}  // namespace
}  // namespace tl::test
