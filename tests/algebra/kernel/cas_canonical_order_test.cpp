#include <gtest/gtest.h>

#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_term_order.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasCanonicalOrderTest = test::KernelTest;

struct OrderCase {
    const char* a;
    const char* b;
    int order;
};

// Checks a table of (a, b) answers and that (b, a) gives the opposite.
template <typename Compare>
void ExpectAntisymmetric(Compare compare, const OrderCase* begin, const OrderCase* end) {
    for (const OrderCase* c = begin; c != end; ++c) {
        EXPECT_EQ(compare(Build(c->a), Build(c->b)), c->order) << c->a << " against " << c->b;
        EXPECT_EQ(compare(Build(c->b), Build(c->a)), -c->order) << c->b << " against " << c->a;
    }
}

TEST_F(CasCanonicalOrderTest, NumbersSortLargestFirstAndByModeMagnitudeOrSmallestFirst) {
    const struct {
        int mode;
        const char* a;
        const char* b;
        int number;     // CasNumberOrder
        int canonical;  // CasCanonicalCompare
    } cases[] = {
        {1, "3", "2", -1, -1},
        {1, "rat(1,2)", "0.5", 0, 0},
        {1, "-3", "2", 1, 1},
        {2, "-3", "2", -1, -1},  // by magnitude
        {3, "3", "2", -1, 1},    // smallest first
        {0, "3", "2", -1, 0},
        // Complex numbers come after the others, and among themselves by real part.
        {1, "cplx(1,2)", "3", -1, -1},
        {1, "3", "cplx(1,2)", 1, 1},
        {1, "cplx(1,2)", "cplx(2,0)", 1, 1},
        // Infinities order by value in mode 2; the canonical order puts numbers
        // before them.
        {2, "inf(-1)", "5", 1, 1},
        {2, "inf(1)", "-5", -1, 1},
        {2, "inf(1)", "inf(-1)", 0, 0},
    };
    for (const auto& c : cases) {
        CasSetNumberOrderMode(c.mode);
        EXPECT_EQ(CasNumberOrder(Build(c.a), Build(c.b)), c.number)
            << "mode " << c.mode << ": " << c.a << " against " << c.b;
        EXPECT_EQ(CasNumberOrderIfSet(Build(c.a), Build(c.b)), c.mode == 0 ? 0 : c.number);
        EXPECT_EQ(CasCanonicalCompare(Build(c.a), Build(c.b)), c.canonical)
            << "mode " << c.mode << ": " << c.a << " against " << c.b;
    }
}

TEST_F(CasCanonicalOrderTest, TheCanonicalOrderOfTrees) {
    const OrderCase cases[] = {
        {"2", "x", -1},
        {"cplx(1,2)", "y", -1},
        {"sin(2)", "x", -1},                // no names before names
        {"plus(x,cplx(0,1))", "plus(x,1)", -1},  // complex first
        {"inf(1)", "x", -1},
        {"x", "pow(x,2)", -1},
        {"x", "pow(x,-1)", 1},
        {"x", "pow(x,rat(1,2))", 1},
        {"pow(x,2)", "pow(x,3)", -1},
        {"pow(x,n)", "pow(x,m)", -1},  // exponents in mode 3, then bases
        {"neg(x)", "pow(x,2)", -1},
        {"times(x,y)", "x", 1},  // higher degree after
        {"times(2,x)", "pow(y,2)", -1},
        {"plus(x,1)", "x", 1},  // a sum after its own first term
        {"sin(x)", "call(f,x)", -1},
    };
    ExpectAntisymmetric(CasCanonicalCompare, std::begin(cases), std::end(cases));
    EXPECT_EQ(CasCanonicalCompare(Build("k120(x)"), Build("x")), 0);
    EXPECT_EQ(CasCanonicalCompare(Build("inf(1)"), Build("inf(-1)")), 0);

    // Coefficients only decide when the mode orders numbers (mode 3 reverses).
    EXPECT_EQ(CasCanonicalCompare(Build("times(2,x)"), Build("times(3,x)")), 0);
    CasSetNumberOrderMode(1);
    EXPECT_EQ(CasCanonicalCompare(Build("times(2,x)"), Build("times(3,x)")), 1);
    CasSetNumberOrderMode(3);
    EXPECT_EQ(CasCanonicalCompare(Build("times(2,x)"), Build("times(3,x)")), -1);
}

TEST_F(CasCanonicalOrderTest, SumsThatAreNotIdenticalNeverCompareEqual) {
    // In mode 0 the numbers 1 and 2 compare equal, so every pair of terms
    // does; the sums still differ.
    EXPECT_EQ(CasCanonicalCompare(Build("plus(1,x)"), Build("plus(2,x)")), 1);
    EXPECT_EQ(CasCanonicalCompare(Build("plus(2,x)"), Build("plus(1,x)")), 1);
    EXPECT_EQ(CasCanonicalCompare(Build("plus(1,x)"), Build("plus(1,x)")), 0);
    EXPECT_EQ(CasCanonicalCompare(Build("plus(1,x)"), Build("plus(1,x,y)")), -1);
    EXPECT_EQ(CasGlobals().modes.numberOrder, 0);
}

TEST_F(CasCanonicalOrderTest, TheTermOrderWordReversesTheDisplayOrder) {
    EXPECT_EQ(CasDisplayOrder(Build("x"), Build("pow(x,2)")), -1);
    CasGlobals().modes.termOrder = 1;
    EXPECT_EQ(CasDisplayOrder(Build("x"), Build("pow(x,2)")), 1);
    // With the word set, a number goes after a tree holding i.
    EXPECT_EQ(CasCanonicalCompare(Build("2"), Build("times(k10(),x)")), 1);
}

TEST_F(CasCanonicalOrderTest, TermDegrees) {
    const struct {
        const char* term;
        const char* degree;
    } cases[] = {
        {"3", "0"},
        {"x", "1"},
        {"sin(x)", "1"},
        {"neg(x)", "1"},
        {"times(2,x,pow(y,3))", "4"},
        {"plus(pow(x,2),y)", "2"},
        {"pow(x,rat(1,2))", "rat(1,2)"},
        {"pow(times(x,y),2)", "4"},
        {"pow(x,n)", "null"},
        {"plus(x,pow(x,n))", "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(CasTermDegree(Build(c.term))), c.degree) << c.term;

    EXPECT_EQ(CasCompareByDegree(Build("times(x,y)"), Build("pow(x,3)")), -1);
    EXPECT_EQ(CasCompareByDegree(Build("times(x,y)"), Build("pow(x,n)")), 0);
    // Equal degrees: factor by factor; the term with factors left comes first.
    EXPECT_EQ(CasCompareByDegree(Build("times(2,x)"), Build("x")), -1);
    EXPECT_EQ(CasCompareByDegree(Build("times(x,y)"), Build("times(x,z)")), 1);
}

TEST_F(CasCanonicalOrderTest, SortedFactorCopiesLeaveTheProductAndClearTheMark) {
    ExprNode* product = Build("times(y,2,pow(x,2),x)");
    EXPECT_EQ(Write(CasSortedFactorCopies(product)), "list(2,y,x,pow(x,2))");
    EXPECT_EQ(Write(product), "times(y,2,pow(x,2),x)");
    EXPECT_FALSE(CasGlobals().sortingMark);
    EXPECT_EQ(Write(CasSortedFactorCopies(Build("x"))), "list(x)");
}

TEST_F(CasCanonicalOrderTest, TheTermOrderPutsNumbersFirstAndBringsLikeTermsTogether) {
    const OrderCase plain[] = {
        {"3", "x", -1},
        {"inf(1)", "x", -1},
        {"x", "err(2)", 1},
        {"x", "pow(x,-1)", 1},
        {"x", "pow(x,2)", -1},
        {"x", "pow(x,rat(1,2))", 1},
        {"pow(x,2)", "pow(x,3)", -1},
        {"pow(x,2)", "pow(y,2)", 1},
        {"times(2,x)", "times(3,x)", 0},
        {"times(2,x)", "x", 0},
        {"times(2,x,y)", "times(x,y)", 0},
        {"times(2,x)", "times(2,y)", 1},
        {"times(x,y)", "y", 1},  // by the first factor
    };
    ExpectAntisymmetric(CasTermOrder, std::begin(plain), std::end(plain));
    CasSetNumberOrderMode(2);
    const OrderCase byValue[] = {
        {"times(2,x)", "times(3,x)", 1},
        {"times(2,x)", "x", -1},
        {"times(-5,x)", "times(3,x)", -1},
        {"2", "-3", 1},
    };
    ExpectAntisymmetric(CasTermOrder, std::begin(byValue), std::end(byValue));
}

TEST_F(CasCanonicalOrderTest, TheFactorOrderFindsEqualBases) {
    const OrderCase cases[] = {
        {"x", "pow(x,2)", 0},
        {"pow(x,2)", "pow(x,n)", 0},
        {"pow(x,2)", "pow(y,2)", 1},
        {"2", "pow(3,rat(1,2))", -1},
        {"x", "y", 1},
        {"times(2,x)", "x", -1},  // products compare structurally
    };
    ExpectAntisymmetric([](ExprNode* a, ExprNode* b) { return CasFactorOrder(a, b); },
                        std::begin(cases), std::end(cases));

    // Even roots of one negative number are kept apart outside complex calculation.
    EXPECT_EQ(CasFactorOrder(Build("pow(-2,rat(1,2))"), Build("pow(-2,rat(1,4))")), 0);
    CasSetComplexCalc(0);
    EXPECT_EQ(CasFactorOrder(Build("pow(-2,rat(1,2))"), Build("pow(-2,rat(1,4))")), -1);
    EXPECT_EQ(CasFactorOrder(Build("pow(-2,rat(1,3))"), Build("pow(-2,rat(1,2))")), 1);
    EXPECT_EQ(CasFactorOrder(Build("pow(-2,rat(1,3))"), Build("pow(-2,rat(2,3))")), 0);

    // A power of a power meeting its base's power is marked for combining.
    ExprNode* a = Build("pow(pow(x,2),3)");
    ExprNode* b = Build("pow(x,2)");
    EXPECT_EQ(CasFactorOrder(a, b), 0);
    EXPECT_EQ(b->kind, kExprPowerMarker);
    EXPECT_EQ(a->kind, kExprPower);
}

TEST_F(CasCanonicalOrderTest, CoefficientsAndNegationPairs) {
    const struct {
        const char* factor;
        const char* coefficient;
        const char* rest;
    } splits[] = {
        {"times(3,x)", "3", "x"},
        {"times(cplx(1,2),x,y)", "cplx(1,2)", "times(x,y)"},
        {"times(x,3)", "1", "times(x,3)"},
        {"x", "1", "x"},
    };
    for (const auto& c : splits) {
        ExprNode* factor = Build(c.factor);
        EXPECT_EQ(Write(CasSplitNumericCoefficient(&factor)), c.coefficient) << c.factor;
        EXPECT_EQ(Write(factor), c.rest) << c.factor;
    }

    EXPECT_EQ(CasCompareWithoutCoefficients(Build("times(2,x)"), Build("x")), 0);
    EXPECT_EQ(CasCompareWithoutCoefficients(Build("times(2,x,y)"), Build("times(3,x,y)")), 0);
    EXPECT_NE(CasCompareWithoutCoefficients(Build("times(2,x)"), Build("y")), 0);

    EXPECT_TRUE(CasIsNegationPair(Build("times(-1,x)"), Build("x")));
    EXPECT_TRUE(CasIsNegationPair(Build("plus(x,1)"), Build("times(-1,plus(x,1))")));
    EXPECT_FALSE(CasIsNegationPair(Build("times(-1,x,y)"), Build("times(x,y)")));
    EXPECT_FALSE(CasIsNegationPair(Build("times(-2,x)"), Build("x")));
}

}  // namespace
}  // namespace tl
