// Splitting by radicals (rFactor and the factor lists solve reads), factoring
// over the complex numbers and for partial fractions.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/solve/cas_factor_complex.h"
#include "algebra/solve/cas_factor_numeric.h"
#include "algebra/solve/cas_radical_split.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

using RadicalTest = TypedTest;

// The factor term lists of a polynomial (kernel notation) split in a mode.
std::string Split(const char* poly, int mode, int* count) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* x = Build("x");
        ExprNode* list = CasSplitPolyByRadicals(CasPolyTermList(CasEvaluate(Build(poly)), x), x,
                                                mode);
        *count = list->argc;
        out = Write(list);
        CasFreeTree(list);
        CasFreeTree(x);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(RadicalTest, RFactorSplitsByRadicals) {
    ExpectTyped({
        {"rFactor(x^2-2)", "(x+2^(1/2))*(x-2^(1/2))"},
        {"rFactor(2x^2-4)", "2*(x+2^(1/2))*(x-2^(1/2))"},
        {"rFactor(x^4-5x^2+6)", "(x+3^(1/2))*(x+2^(1/2))*(x-3^(1/2))*(x-2^(1/2))"},
        {"rFactor(x^2+1)", "x^2+1"},
        {"rFactor(x^3-6x^2+11x-6)", "(x-1)*(x-2)*(x-3)"},
        // Conjugate complex linear factors are multiplied back into a real
        // quadratic (4^(1/3) is the kernel's form of 2^(2/3)).
        {"rFactor(x^3-2)", "(x^2+2^(1/3)*x+4^(1/3))*(x-2^(1/3))"},
        {"rFactor(x^3+2)", "(x^2-2^(1/3)*x+4^(1/3))*(x+2^(1/3))"},
        {"rFactor(x^4-2)", "(x^2+2^(1/2))*(x+2^(1/4))*(x-2^(1/4))"},
        {"rFactor(x^6-2)",
         "(x^2+2^(1/6)*x+2^(1/3))*(x^2-2^(1/6)*x+2^(1/3))*(x+2^(1/6))*(x-2^(1/6))"},
    });
}

TEST_F(RadicalTest, BinomialsByRootsOfUnity) {
    CasSetComplexCalc(0);
    int count = 0;
    Split("plus(pow(x,3),-8)", kCasRadicalsFactor, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Split("plus(pow(x,3),-8)", kCasRadicalsSolve, &count), "list(list(list(1,1),list(0,-2)))");
    EXPECT_EQ(count, 1);
    // x^5 + x^2: x^2 split off, then x^3 + 1 by the cube roots of -1.
    Split("plus(pow(x,5),pow(x,2))", kCasRadicalsFactor, &count);
    EXPECT_EQ(count, 4);
}

// A tree entry of the radical split on a polynomial in x (kernel notation).
std::string Whole(ExprNode* (*split)(ExprNode*, const ExprNode*), const char* poly) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* x = Build("x");
        ExprNode* r = split(CasEvaluate(Build(poly)), x);
        out = Write(r);
        CasFreeTree(r);
        CasFreeTree(x);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

// The solve entries keep only the real linear factors of a binomial; the
// term-list form hands each factor over as its term list.
TEST_F(RadicalTest, SolveEntriesKeepTheRealFactors) {
    CasSetComplexCalc(0);
    const struct {
        const char* poly;
        const char* solve;
        const char* lists;
    } cases[] = {
        {"plus(pow(x,3),-8)", "plus(-2,x)", "list(list(list(1,1),list(0,-2)))"},
        {"plus(pow(x,2),-2)", "times(plus(times(-1,pow(2,rat(1,2))),x),plus(pow(2,rat(1,2)),x))",
         "list(list(list(1,1),list(0,times(-1,pow(2,rat(1,2))))),"
         "list(list(1,1),list(0,pow(2,rat(1,2)))))"},
        {"times(plus(x,-1),plus(pow(x,3),-8))", "times(plus(-2,x),plus(-1,x))",
         "list(list(list(1,1),list(0,-2)),list(list(1,1),list(0,-1)))"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Whole(CasSplitByRadicalsSolve, c.poly), c.solve) << c.poly;
        EXPECT_EQ(Whole(CasSplitByRadicalsTermLists, c.poly), c.lists) << c.poly;
    }
    // The factoring entry keeps all three factors of x^3 - 8.
    EXPECT_NE(Whole(CasSplitByRadicalsReal, "plus(pow(x,3),-8)"),
              Whole(CasSplitByRadicalsSolve, "plus(pow(x,3),-8)"));
}

// In real calculation the factored root keeps the factors of unknown sign
// under one root; the plain one takes every factor's root alone.
TEST_F(RadicalTest, PlainFactoredRootTakesEveryFactorAlone) {
    const auto root = [](ExprNode* (*fn)(ExprNode*), const char* tree) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* r = fn(CasEvaluate(Build(tree)));
            out = Write(r);
            CasFreeTree(r);
        });
        return out;
    };
    CasSetComplexCalc(0);
    const struct {
        const char* in;
        const char* plain;
        const char* factored;
    } cases[] = {
        {"times(8,pow(x,2),a,b)", "times(2,pow(times(2,b),rat(1,2)),pow(a,rat(1,2)),x)",
         "times(2,pow(times(2,b,a),rat(1,2)),x)"},
        // A negative number before more factors goes into the next factor.
        {"times(-1,a)", "pow(times(-1,a),rat(1,2))", "pow(times(-1,a),rat(1,2))"},
        {"pow(x,4)", "pow(x,2)", "pow(x,2)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(root(CasSqrtFactoredPlain, c.in), c.plain) << c.in;
        EXPECT_EQ(root(CasSqrtFactored, c.in), c.factored) << c.in;
    }
    // In complex calculation the two agree.
    CasSetComplexCalc(1);
    EXPECT_EQ(root(CasSqrtFactored, cases[0].in), cases[0].plain);
}

TEST_F(RadicalTest, ComplexFactoring) {
    ComplexMode();
    ExpectTyped({
        {"factor(x^2+1)", "(x+~i)*(x-~i)"},
        {"factor(x^2+2{EE01}{EE92}x-1)", "(x+~i)^2"},
        {"factor(x^2-2)", "x^2-2"},
        // Several names: the content comes out, then the split in i.
        {"factor(x^2+y^2)", "(y+x*~i)*(y-~i*x)"},
        {"factor(2x^2+2y^2)", "2*(y+x*~i)*(y-~i*x)"},
    });
}

TEST_F(RadicalTest, PartialFractionFactoring) {
    auto pf = [](const char* tree) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* x = Build("x");
            CasSetPartialFracMode(1);
            ExprNode* r = CasFactorForPartialFractions(CasEvaluate(Build(tree)), x);
            out = Write(r);
            CasFreeTree(r);
            CasFreeTree(x);
        });
        EXPECT_EQ(CasPartialFracMode(), 0);
        return out;
    };
    EXPECT_EQ(pf("plus(pow(x,2),-2)"),
              "times(plus(times(-1,pow(2,rat(1,2))),x),plus(pow(2,rat(1,2)),x))");
    EXPECT_EQ(pf("plus(pow(x,2),1)"), "plus(1,pow(x,2))");
    // Factors holding fractions go over one denominator, moved in front.
    EXPECT_EQ(pf("plus(pow(x,2),rat(-1,2))"),
              "times(rat(1,4),plus(times(-1,pow(2,rat(1,2))),times(2,x)),plus(pow(2,rat(1,2)),"
              "times(2,x)))");
    EXPECT_EQ(pf("plus(pow(x,2),rat(-1,3),times(rat(1,3),x))"),
              "times(rat(1,36),plus(1,times(-1,pow(13,rat(1,2))),times(6,x)),plus(1,pow(13,rat(1,2)),"
              "times(6,x)))");
    ExpectTyped({
        {"expand((x^2+1)/(x^2-1),x)", "1/(x-1)-1/(x+1)+1"},
    });
    EXPECT_EQ(CasPartialFracMode(), 0);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// CasFactorNumeric on a polynomial in x (kernel notation), approximate
// calculation on or off; "unsplit" when done stays 0.
std::string Numeric(const char* poly, bool approx) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        CasSetApproxRequested(approx);
        ExprNode* x = Build("x");
        int done = 0;
        ExprNode* r = CasFactorNumeric(CasEvaluate(Build(poly)), x, &done);
        out = done ? Write(r) : "unsplit";
        CasFreeTree(r);
        CasFreeTree(x);
        CasSetApproxRequested(0);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(RadicalTest, NumericSplitPairsConjugateRoots) {
    CasSetComplexCalc(0);
    EXPECT_EQ(Numeric("plus(pow(x,3),-2.0)", true),
              "times(plus(-1.25992104989487,x),plus(1.5874010519682,times(1.25992104989487,x),"
              "pow(x,2)))");
    EXPECT_EQ(Numeric("plus(pow(x,3),-2.0)", false), "unsplit");
    EXPECT_EQ(Numeric("plus(pow(x,16),-2.0)", true), "unsplit");
    EXPECT_EQ(Numeric("plus(pow(x,2),-3.0,times(-2.0,x))", true), "times(plus(-3.0,x),plus(1.0,x))");
}

}  // namespace
}  // namespace tl::test
