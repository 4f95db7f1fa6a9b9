// heaviside and delta typed and shown: values at numbers, the normal forms
// of a linear argument, the order checks, the expansion over the roots of a
// polynomial argument and the sifting rule.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_delta.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "calculus_fixture.h"
#include "shown_text.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using DeltaTest = CalculusTest;

// The shape tests on the term lists of polynomials in x: linear is one or
// two terms led by degree 1, quadratic one to three led by degree 2.
TEST_F(DeltaTest, TermListShapes) {
    const struct {
        const char* poly;
        bool linear, quadratic;
    } cases[] = {
        {"times(2,x)", true, false},
        {"plus(times(2,x),3)", true, false},
        {"pow(x,2)", false, true},
        {"plus(pow(x,2),-4)", false, true},
        {"plus(pow(x,2),times(3,x),5)", false, true},
        {"plus(pow(x,3),x)", false, false},
        {"7", false, false},
    };
    for (const auto& c : cases) {
        bool linear = false, quadratic = false;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* x = Build("x");
                      ExprNode* terms = CasPolyTermList(CasEvaluate(Build(c.poly)), x);
                      linear = CasTermListIsLinear(terms);
                      quadratic = CasTermListIsQuadratic(terms);
                      CasFreeTree(terms);
                      CasFreeTree(x);
                  }),
                  0);
        EXPECT_EQ(linear, c.linear) << c.poly;
        EXPECT_EQ(quadratic, c.quadratic) << c.poly;
    }
    ExprNode* name = Build("x");
    EXPECT_FALSE(CasTermListIsQuadratic(name)) << "not a term list";
    CasFreeTree(name);
}

TEST_F(DeltaTest, HeavisideAtNumbersAndInfinities) {
    ExpectTable({
        {"heaviside(0)", "1/2"},
        {"heaviside(3)", "1"},
        {"heaviside(-2/3)", "0"},
        {"heaviside(-{EE05})", "0"},
        {"heaviside({EE05})", "1"},
        {"heaviside({EE04}-3)", "1"},
        {"heaviside(x)", "heaviside(x)"},
    });
}

TEST_F(DeltaTest, HeavisideOfALinearArgumentHasSlopeOne) {
    ExpectTable({
        {"heaviside(2x-4)", "heaviside(x-2)"},
        {"heaviside(-3x+3)", "heaviside(-x+1)"},
        {"heaviside(x-1)", "heaviside(x-1)"},
        {"heaviside(x^2-1)", "heaviside(x^2-1)"},
        {"heaviside(x=2)", "heaviside(x)=1"},
    });
}

TEST_F(DeltaTest, DeltaAtNumbersAndOrderChecks) {
    ExpectTable({
        {"delta(0)", "delta(0)"},
        {"delta(2)", "0"},
        {"delta(-{EE04})", "0"},
        {"delta(x,-1)", "ERROR:Wrong Argument Type"},
        {"delta(x,1/2)", "ERROR:Wrong Argument Type"},
        {"delta(x,0)", "delta(x)"},
        {"delta(x,n)", "delta(x,n)"},
        {"delta({7B}1,0})", "{7B}0,delta(0)}"},
    });
}

TEST_F(DeltaTest, DeltaOfALinearArgumentIsScaled) {
    ExpectTable({
        {"delta(2x-2)", "delta(x-1)/2"},
        {"delta(2x,1)", "delta(x,1)/4"},
        {"delta(-2x,1)", "-delta(x,1)/4"},
        {"delta(-x+3)", "delta(x-3)"},
        {"delta(x^2-1)", "delta(x^2-1)"},
    });
}

TEST_F(DeltaTest, DeltaOfAPolynomialOverItsSimpleRoots) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"delta(x^2-1)", "delta(x+1)/2+delta(x-1)/2"},
        {"delta(x^2+1)", "0"},
        {"delta(x^2)", "delta(x^2)"},
        {"delta(x^2-3x+2)", "delta(x-1)+delta(x-2)"},
        {"delta(x^2-a)", "delta(x+a^(1/2))/(2{EE92}a^(1/2))+delta(x-a^(1/2))/(2{EE92}a^(1/2))"},
        {"delta(x,1)", "delta(x,1)"},
    };
    for (const Case& c : cases) {
        ExprNode* t = TypedTree(c.typed);
        ExprNode* x = CasNewName("x");
        ExprNode* e = CasDeltaExpandPoly(t, x);
        EXPECT_EQ(ShownText(e), Bytes(c.shown)) << c.typed;
        CasFreeTree(x);
    }
}

TEST_F(DeltaTest, SiftingTradesTheProductForValuesAtTheRoot) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"x^2{EE92}delta(x-1)", "delta(x-1)"},
        {"x{EE92}delta(x,1)", "-delta(x)"},
        {"sin(x){EE92}delta(2x-{EE04})", "delta(x-{EE04}/2)/2"},
        {"x^3{EE92}delta(x-2,2)", "8{EE92}delta(x-2,2)-24{EE92}delta(x-2,1)+12{EE92}delta(x-2)"},
        {"1/x{EE92}delta(x)", "delta(x)/x"},
        {"y{EE92}delta(x^2-1)", "y{EE92}delta(x^2-1)"},
    };
    for (const Case& c : cases) {
        ExprNode* e = CasDeltaRewrite(TypedTree(c.typed), nullptr);
        EXPECT_EQ(ShownText(e), Bytes(c.shown)) << c.typed;
    }
}

TEST_F(DeltaTest, SimplifySifts) {
    ExpectTable({{"simplify(x^2{EE92}delta(x-1))", "delta(x-1)"}});
}

TEST_F(DeltaTest, HeavisideOfMinusTheVariableAsOneLessAStep) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"3{EE92}heaviside(-x+2)", "-3{EE92}(heaviside(x-2)-1)"},
        {"heaviside(2x+2)", "heaviside(x+1)"},
        {"heaviside(x^2-1)", "heaviside(x^2-1)"},
    };
    for (const Case& c : cases) {
        ExprNode* e = CasHeavisideNormalizeSign(TypedTree(c.typed));
        EXPECT_EQ(ShownText(e), Bytes(c.shown)) << c.typed;
    }
}

TEST_F(DeltaTest, ComplexValuesAreUndefined) {
    CasSetComplexMode(2);
    ExpectTable({
        {"heaviside({EE01})", "Undefined"},
        {"delta(1+{EE01})", "delta(1+{EE01})"},
    });
}

}  // namespace
}  // namespace tl::test
