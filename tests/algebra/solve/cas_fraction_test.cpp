// Numerators and denominators, single fractions and combine.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_factor_list.h"
#include "algebra/solve/cas_num_den.h"
#include "solve_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Case;
using test::Eval;
using test::RunStep;
using test::Write;

class CasFractionTest : public test::SolveTest {
protected:
    using Splitter = void (*)(ExprNode*, ExprNode**, ExprNode**);

    // "num | den" of the evaluated tree.
    static std::string Split(Splitter split, const char* notation) {
        std::string out;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* num = nullptr;
            ExprNode* den = nullptr;
            split(CasEvaluate(Build(notation)), &num, &den);
            out = Write(num) + " | " + Write(den);
            CasFreeTree(num);
            CasFreeTree(den);
        });
        return raised ? "raised " + std::to_string(raised) : out;
    }
};

TEST_F(CasFractionTest, StructuralSplitByKind) {
    const Case cases[] = {
        {"rat(3,4)", "3 | 4"},
        {"pow(x,-2)", "1 | pow(x,2)"},
        {"pow(x,-1)", "1 | x"},
        {"pow(x,rat(-1,2))", "1 | pow(x,rat(1,2))"},
        {"times(rat(2,3),x,pow(y,-1))", "times(2,x) | times(3,y)"},
        {"times(pow(x,-1),pow(y,-1))", "1 | times(y,x)"},
        // 1/abs(x)^3: 1 over the expanded abs(x)^2 abs(x).
        {"pow(abs(x),-3)", "1 | times(pow(x,2),abs(x))"},
        {"pow(abs(x),3)", "times(pow(x,2),abs(x)) | 1"},
        // The common denominator of the parts: lcm(2, 3).
        {"cplx(rat(1,2),rat(1,3))", "cplx(3,2) | 6"},
        {"cplx(rat(1,2),2)", "cplx(1,4) | 2"},
        {"cplx(1,2)", "cplx(1,2) | 1"},
        {"plus(pow(x,-1),1)", "plus(1,pow(x,-1)) | 1"},  // sums are for the deep split
        {"sin(pow(x,-1))", "sin(pow(x,-1)) | 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(CasSplitNumDen, c.in), c.out) << c.in;
}

TEST_F(CasFractionTest, AnyNodeSplit) {
    EXPECT_EQ(Split(CasSplitNumDenAny, "div(1,0)"), "err(201) | err(201)");
    EXPECT_EQ(Split(CasSplitNumDenAny, "inf(1)"), "inf(1) | 1");
    EXPECT_EQ(Split(CasSplitNumDenAny, "x"), "x | 1");
    EXPECT_EQ(Split(CasSplitNumDenAny, "rat(-5,7)"), "-5 | 7");
}

TEST_F(CasFractionTest, DeepSplitOverTheCommonDenominator) {
    const Case cases[] = {
        {"plus(pow(x,-1),pow(y,-1))", "plus(y,x) | times(y,x)"},
        // The gcd x of the two denominators is taken out once.
        {"plus(div(1,times(2,x)),div(1,times(3,x)))", "5 | times(6,x)"},
        // x^2 - 1 and x - 1 share x - 1, which is taken out once.
        {"plus(div(x,minus(pow(x,2),1)),div(1,minus(x,1)))",
         "plus(1,times(2,x)) | times(plus(-1,x),plus(1,x))"},
        {"pow(plus(pow(x,-1),1),2)", "pow(plus(1,x),2) | pow(x,2)"},
        {"times(plus(x,1),pow(minus(pow(x,2),1),-1))", "1 | plus(-1,x)"},
        {"x", "x | 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(CasSplitNumDenDeep, c.in), c.out) << c.in;
}

TEST_F(CasFractionTest, CancellingIsSwitchedByTheModeWord) {
    const char* quotient = "times(minus(pow(x,2),1),pow(minus(x,1),-1))";
    EXPECT_EQ(Split(CasSplitProductNumDen, quotient), "plus(1,x) | 1");
    CasSetCancelSwitch(0);
    EXPECT_EQ(Split(CasSplitProductNumDen, quotient), "plus(-1,pow(x,2)) | plus(-1,x)");
}

TEST_F(CasFractionTest, AnErrorInASumEndsTheCommonDenominator) {
    // Built as it stands: evaluating would let the error take the sum over.
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitSumNumDen(Build("plus(pow(x,-1),err(16),pow(y,-1))"), &num, &den);
    EXPECT_EQ(Write(num) + " | " + Write(den), "err(16) | 1");
    CasFreeTree(num);
    CasFreeTree(den);
}

TEST_F(CasFractionTest, SingleFractions) {
    const Case cases[] = {
        {"plus(pow(x,-1),pow(y,-1))", "times(pow(y,-1),plus(y,x),pow(x,-1))"},
        {"list(plus(pow(x,-1),1),2)", "list(times(plus(1,x),pow(x,-1)),2)"},
        {"mat(mat(plus(pow(x,-1),1)))", "mat(mat(times(plus(1,x),pow(x,-1))))"},
        {"sin(plus(pow(x,-1),1))", "sin(plus(1,pow(x,-1)))"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunStep(CasToSingleFraction, c.in), c.out) << c.in;
    // A complex number with a rational part becomes a held product.
    std::string held;
    ASSERT_EQ(CasWithErrorLevel([&] {
                  ExprNode* t = CasToSingleFraction(Build("cplx(rat(1,2),rat(1,3))"));
                  held = Write(t) + (t->flags & kExprFlagEvaluated ? " evaluated" : "");
                  CasFreeTree(t);
              }),
              0);
    EXPECT_EQ(held, "times(cplx(3,2),pow(6,-1)) evaluated");
}

TEST_F(CasFractionTest, LargeTreesInManyVariablesAreLeftAlone) {
    std::string sum = "plus(";
    for (int i = 0; i < 35; ++i) sum += "pow(v" + std::to_string(i) + ",-1),";
    sum.back() = ')';
    const std::string evaluated = Eval(sum);
    EXPECT_EQ(RunStep(CasToSingleFraction, sum), evaluated);
}

TEST_F(CasFractionTest, NumeratorAndDenominatorCommands) {
    const Case cases[] = {
        {"numerator(rat(3,4))", "3"},
        {"denominator(rat(3,4))", "4"},
        // The commands do not cancel common factors.
        {"numerator(div(minus(pow(x,2),1),minus(x,1)))", "plus(-1,pow(x,2))"},
        {"denominator(div(minus(pow(x,2),1),minus(x,1)))", "plus(-1,x)"},
        {"numerator(plus(pow(x,-1),pow(y,-1)))", "plus(y,x)"},
        {"denominator(plus(pow(x,-1),pow(y,-1)))", "times(y,x)"},
        {"numerator(div(1,0))", "err(201)"},
        {"denominator(x)", "1"},
        {"numerator(list(rat(1,2),rat(3,4)))", "list(1,3)"},
        {"numerator(mat(mat(rat(1,2))))", "err(43)"},
        {"denominator(eq(x,rat(1,2)))", "err(43)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
    EXPECT_EQ(CasCancelSwitch(), 1);  // put back after the commands
}

TEST_F(CasFractionTest, CombineStopsAtFunctionArguments) {
    const Case cases[] = {
        {"combine(plus(pow(x,-1),pow(y,-1)))", "times(pow(y,-1),plus(y,x),pow(x,-1))"},
        {"combine(plus(div(1,times(2,x)),div(1,times(3,x))))", "times(rat(5,6),pow(x,-1))"},
        {"combine(sin(plus(pow(x,-1),1)))", "sin(plus(1,pow(x,-1)))"},
        // Integer powers have their base combined, other powers do not.
        {"combine(pow(plus(pow(x,-1),1),2))", "times(pow(plus(1,x),2),pow(x,-2))"},
        {"combine(pow(plus(pow(x,-1),1),rat(1,2)))", "pow(plus(1,pow(x,-1)),rat(1,2))"},
        {"combine(list(plus(pow(x,-1),1),2))", "list(times(plus(1,x),pow(x,-1)),2)"},
        {"combine(eq(pow(x,-1),plus(pow(y,-1),1)))", "eq(pow(x,-1),times(plus(1,y),pow(y,-1)))"},
        {"combine(x)", "x"},
        // Logarithms merged after the evaluation, held from splitting again.
        {"combine(plus(ln(2),ln(3)))", "ln(heldFactor(6))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
    EXPECT_EQ(RunStep(CasCombineExpr, "plus(pow(x,-1),err(16))"), "err(16)");
}

TEST_F(CasFractionTest, CombineKeepsAHeldComplexFraction) {
    CasSetComplexCalc(1);
    EXPECT_EQ(Eval("combine(cplx(rat(1,2),rat(1,3)))"), "times(cplx(3,2),pow(6,-1))");
}

TEST_F(CasFractionTest, CombineAndSplit) {
    std::string out;
    ASSERT_EQ(CasWithErrorLevel([&] {
                  ExprNode* num = nullptr;
                  ExprNode* den = nullptr;
                  CasCombineSplit(CasEvaluate(Build("plus(x,pow(x,-1))")), &num, &den);
                  out = Write(num) + " | " + Write(den);
                  CasFreeTree(num);
                  CasFreeTree(den);
              }),
              0);
    EXPECT_EQ(out, "plus(1,pow(x,2)) | x");
}

TEST_F(CasFractionTest, LeadSignAndAppendedFactors) {
    const struct {
        const char* in;
        bool negative;
    } signs[] = {
        {"-2", true},          {"rat(-1,2)", true},           {"x", false},
        {"cplx(-1,5)", true},  {"cplx(0,-2)", true},          {"cplx(1,-2)", false},
        {"times(-3,x)", true}, {"plus(x,times(-1,y))", true}, {"plus(times(-1,y),x)", false},
    };
    for (const auto& s : signs) {
        ExprNode* t = Build(s.in);
        EXPECT_EQ(CasLeadSignNegative(t), s.negative) << s.in;
        CasFreeTree(t);
    }
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    CasAppendFactor(nullptr, product);
    CasAppendFactor(CasOne(), product);
    CasAppendFactor(CasOne(), product);
    CasAppendFactor(CasOne(), product);  // dropped: two factors are there
    CasAppendFactor(Build("x"), product);
    EXPECT_EQ(Write(product), "times(1,1,x)");
    CasFreeTree(product);
}

}  // namespace
}  // namespace tl
