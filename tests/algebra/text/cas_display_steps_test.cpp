// The display steps one at a time, each on trees in the kernel's test
// notation ("I" in a table stands for the imaginary-unit name).
#include <gtest/gtest.h>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_product_merge.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_display_steps.h"
#include "base/setup_flags.h"
#include "display_fixture.h"

namespace tl::test {
namespace {

class DisplayStepTest : public DisplayTest {
protected:
    void ExpectTable(StepFn step, std::initializer_list<StepCase> cases) {
        for (const StepCase& c : cases) EXPECT_EQ(Step(step, WithI(c.in)), WithI(c.out)) << c.in;
    }
    // The step on a tree whose root carries the keep-order bit.
    static std::string StepHeld(StepFn step, std::string_view notation) {
        std::string out;
        CasWithErrorLevel([&] {
            ExprNode* tree = Build(notation);
            tree->flags |= kExprFlagKeepOrder;
            tree = step(tree);
            out = Write(tree);
            CasFreeTree(tree);
        });
        return out;
    }
    static void TermOrder(int on) {
        OsSetSetupFlag(kFlagTermOrder, static_cast<std::uint8_t>(on));
        CasResetComputationModes();
    }
};

TEST_F(DisplayStepTest, NearUnitRealsTakeTheRoundedValue) {
    ExpectTable(CasNearUnitReals,
                {
                    {"0.99999999999999", "1.0"},
                    {"-0.99999999999999", "-1.0"},
                    {"1.0000000000004", "1.0"},
                    {"0.9999999", "0.9999999"},
                    {"2.99999999999999", "2.99999999999999"},
                    {"0.99999999999", "0.99999999999"},
                    {"plus(x,times(-0.99999999999999,y))", "plus(x,times(-1.0,y))"},
                    {"cplx(0.99999999999999,2)", "cplx(1.0,2)"},
                });
}

TEST_F(DisplayStepTest, DoubleInequalitiesChainInAscendingOrder) {
    ExpectTable(CasDoubleInequalities,
                {
                    // Both <: A's right is B's left, or A's left is B's right.
                    {"and(lt(1,x),lt(x,3))", "lt(lt(1,x),3)"},
                    {"and(lt(x,3),lt(1,x))", "lt(lt(1,x),3)"},
                    {"and(le(1,x),lt(x,3))", "lt(le(1,x),3)"},
                    // Both >.
                    {"and(gt(3,x),ge(x,1))", "lt(le(1,x),3)"},
                    {"and(gt(x,1),gt(3,x))", "lt(lt(1,x),3)"},
                    // Mixed, in both argument orders.
                    {"and(gt(x,1),lt(x,3))", "lt(lt(1,x),3)"},
                    {"and(lt(x,3),gt(x,1))", "lt(lt(1,x),3)"},
                    {"and(lt(1,x),gt(3,x))", "lt(lt(1,x),3)"},
                    // Nested, and no shared side, a third argument, a chained side.
                    {"list(and(lt(x,3),gt(x,1)),y)", "list(lt(lt(1,x),3),y)"},
                    {"and(lt(1,x),lt(y,3))", "and(lt(1,x),lt(y,3))"},
                    {"and(lt(1,x),lt(x,3),lt(x,5))", "and(lt(1,x),lt(x,3),lt(x,5))"},
                    {"and(lt(lt(0,x),2),lt(x,3))", "and(lt(lt(0,x),2),lt(x,3))"},
                    {"and(lt(1,x),eq(x,3))", "and(lt(1,x),eq(x,3))"},
                });
}

TEST_F(DisplayStepTest, NoChainNeedingAMirrorBeforeTheEquationLibraryRegisters) {
    CasSetSolveServices({.swapRelationSides = CasDefaultServices().solve.swapRelationSides});
    ExpectTable(CasDoubleInequalities, {
                                           {"and(gt(x,1),lt(x,3))", "and(gt(x,1),lt(x,3))"},
                                           {"and(gt(3,x),gt(x,1))", "and(gt(3,x),gt(x,1))"},
                                           {"and(lt(1,x),lt(x,3))", "lt(lt(1,x),3)"},
                                       });
}

TEST_F(DisplayStepTest, MinusToPlusNegatesTheSubtrahend) {
    ExpectTable(CasMinusToPlus, {
                                    {"minus(a,b)", "plus(a,neg(b))"},
                                    {"minus(a,times(2,b))", "plus(a,times(-2,b))"},
                                    {"minus(plus(a,b),c)", "plus(a,b,neg(c))"},
                                    {"times(x,minus(a,times(cplx(1,1),b)))",
                                     "times(x,plus(a,times(cplx(-1,-1),b)))"},
                                });
}

TEST_F(DisplayStepTest, SignNormalisationMovesSignsOutOfFactors) {
    ExpectTable(CasSignNormalize,
                {
                    // A negative sum as a factor: its terms negated, -1 in front.
                    {"times(-1,plus(times(-1,a),b))", "plus(a,times(-1,b))"},
                    {"times(2,plus(times(-1,a),b),c)", "times(-2,plus(a,times(-1,b)),c)"},
                    {"times(plus(times(-1,a),b),plus(times(-1,c),d))",
                     "times(plus(a,times(-1,b)),plus(c,times(-1,d)))"},
                    {"times(plus(a,b),c)", "times(plus(a,b),c)"},
                    // Numeric sums are judged by value, not by their first term.
                    {"times(plus(-4,pi),x)", "times(-1,plus(4,times(-1,pi)),x)"},
                    {"times(plus(-3,pi),x)", "times(plus(-3,pi),x)"},
                    // Powers with integer exponents.
                    {"pow(plus(times(-1,a),b),3)", "times(-1,pow(plus(a,times(-1,b)),3))"},
                    {"pow(plus(times(-1,a),b),2)", "pow(plus(a,times(-1,b)),2)"},
                    {"pow(plus(times(-1,a),b),rat(1,2))", "pow(plus(times(-1,a),b),rat(1,2))"},
                    // Odd and even functions.
                    {"sin(times(-2,x))", "times(-1,sin(times(2,x)))"},
                    {"cos(times(-1,x))", "cos(x)"},
                    {"abs(plus(times(-1,a),b))", "abs(plus(a,times(-1,b)))"},
                    {"ln(times(-1,x))", "ln(times(-1,x))"},
                    // Hold arguments are not entered.
                    {"plus(hold(times(-1,plus(times(-1,a),b))),c)",
                     "plus(hold(times(-1,plus(times(-1,a),b))),c)"},
                });
    EXPECT_EQ(StepHeld(CasSignNormalize, "times(-1,plus(times(-1,a),b))"),
              "times(-1,plus(times(-1,a),b))");
    CasSetDisplayHeld(1);
    EXPECT_EQ(Step(CasSignNormalize, "cos(times(-1,x))"), "cos(times(-1,x))");
}

TEST_F(DisplayStepTest, ImaginaryUnitGoesLast) {
    ExpectTable(CasImagUnitLast,
                {
                    {"times(cplx(0,3),x)", "times(3,x,cplx(0,1))"},
                    {"times(cplx(0,1),x)", "times(x,cplx(0,1))"},
                    {"times(cplx(0,1),x,y)", "times(x,y,cplx(0,1))"},
                    {"plus(1,times(cplx(0,-2),x))", "plus(1,times(-2,x,cplx(0,1)))"},
                    {"times(cplx(1,3),x)", "times(cplx(1,3),x)"},
                    {"cplx(0,3)", "cplx(0,3)"},
                });
    EXPECT_EQ(StepHeld(CasImagUnitLast, "times(cplx(0,3),x)"), "times(cplx(0,3),x)");
    CasSetDisplayHeld(1);
    EXPECT_EQ(Step(CasImagUnitLast, "times(cplx(0,3),x)"), "times(cplx(0,3),x)");
}

TEST_F(DisplayStepTest, ComplexNumbersBecomeSumsOfTheUnitName) {
    const std::initializer_list<StepCase> both = {
        {"cplx(0,0)", "0"},
        {"cplx(0,1)", "I"},
        {"cplx(0,3)", "times(3,I)"},
        {"cplx(2,0)", "2"},
        {"cplx(0.0,2.5)", "times(2.5,I)"},
        {"list(cplx(1,2),x)", "list(plus(1,times(2,I)),x)"},
        {"inf(0)", "Undefined()"},
        {"plus(x,plus(y,cplx(0,1)))", "plus(x,y,I)"},
    };
    ExpectTable(CasComplexDisplay, both);
    ExpectTable(CasComplexDisplay, {
                                       {"cplx(2,1)", "plus(2,I)"},
                                       {"cplx(2,-3)", "plus(2,times(-3,I))"},
                                       {"cplx(0,-1)", "times(-1,I)"},
                                       {"cplx(2,-1)", "plus(2,times(-1,I))"},
                                   });
    TermOrder(1);
    ExpectTable(CasComplexDisplay, {
                                       {"cplx(2,1)", "plus(I,2)"},
                                       {"cplx(2,-3)", "plus(times(-3,I),2)"},
                                   });
    TermOrder(0);
    CasSetAssistantDisplay(1);
    ExpectTable(CasComplexDisplay, both);
    ExpectTable(CasComplexDisplay, {
                                       {"cplx(0,-1)", "neg(I)"},
                                       {"cplx(2,-1)", "minus(2,I)"},
                                   });
}

// A double of the signum handler for numbers.
ExprNode* NumberSignum(ExprNode* node) {
    return CasNumberSignum(CasTakeFirstArgAndFree(node));
}

// A double of the expansion into real and imaginary parts for complex
// numbers: re + im i with both parts kept.
ExprNode* ExpandComplexNumber(ExprNode* z) {
    if (z->kind != kExprComplex) return z;
    ExprNode* re = CasPopFirstArg(z);
    ExprNode* im = CasPopFirstArg(z);
    CasFreeTree(z);
    return CasNewNode2(kExprPlus, re, CasNewNode2(kExprTimes, im, CasImagUnitName()));
}

TEST_F(DisplayStepTest, InfinityInAComplexDirectionShowsItsSignum) {
    // The expansion here gives its argument back; the registered signum
    // handler takes signum(i) to i.
    CasSetSolveServices({.complexExpandTree = [](ExprNode* e) { return e; }});
    ExpectTable(CasComplexDisplay, {
                                       {"inf(cplx(0,1))", "times(inf(1),I)"},
                                       {"inf(1)", "inf(1)"},
                                       {"inf(-1)", "inf(-1)"},
                                   });
    CasSetKindHandler(kExprSignum, NumberSignum);
    ExpectTable(CasComplexDisplay, {
                                       {"inf(cplx(0,5))", "times(inf(1),I)"},
                                       {"inf(cplx(0,-1))", "times(inf(1),times(-1,I))"},
                                   });
    // Expanded into parts, a zero part is left out.
    CasSetSolveServices({.complexExpandTree = ExpandComplexNumber});
    ExpectTable(CasComplexDisplay, {
                                       {"inf(cplx(0,5))", "times(inf(1),times(1,I))"},
                                       {"inf(cplx(0,-1))", "times(inf(1),times(-1,I))"},
                                   });
}

TEST_F(DisplayStepTest, ComplexResultsOffGiveNonRealInCalc) {
    CasSetComplexResults(0);
    ExpectTable(CasComplexDisplay, {
                                       {"plus(x,cplx(1,2))", "err(17)"},
                                       {"plus(x,1)", "plus(x,1)"},
                                   });
}

TEST_F(DisplayStepTest, SignDisplayTakesSignsIntoNegations) {
    ExpectTable(CasSignDisplay, {
                                    {"-3", "neg(3)"},
                                    {"-2.5", "neg(2.5)"},
                                    {"rat(-1,2)", "neg(rat(1,2))"},
                                    {"rat(1,-2)", "rat(1,-2)"},
                                    {"inf(-1)", "neg(inf(1))"},
                                    {"cplx(0,-2)", "neg(cplx(0,2))"},
                                    {"cplx(1,-2)", "cplx(1,-2)"},
                                    {"times(-1,x)", "neg(x)"},
                                    {"times(-1,x,y)", "neg(times(x,y))"},
                                    {"times(-1.0,x)", "neg(x)"},
                                    {"times(-3,x)", "neg(times(3,x))"},
                                    {"times(times(-3,y),x)", "neg(times(times(3,y),x))"},
                                    {"times(neg(y),x)", "neg(times(y,x))"},
                                    {"plus(x,times(-2,y),-1)", "plus(x,neg(times(2,y)),neg(1))"},
                                    {"pow(x,-2)", "pow(x,neg(2))"},
                                    {"neg(times(-1,x))", "neg(neg(x))"},
                                    {"inf(cplx(0,-1))", "times(inf(1),neg(cplx(0,1)))"},
                                });
    // A decimal -1 stays as 1 under a fixed or scientific number format.
    OsSetSetupFlag(kFlagNumberMode, 1);
    ExpectTable(CasSignDisplay, {
                                    {"times(-1.0,x)", "neg(times(1.0,x))"},
                                    {"times(-1,x)", "neg(x)"},
                                });
    OsSetSetupFlag(kFlagNumberMode, 0);
    CasSetAssistantDisplay(1);
    ExpectTable(CasSignDisplay, {
                                    {"times(-1,x)", "neg(times(1,x))"},
                                    {"times(-3,x)", "neg(times(3,x))"},
                                });
}

TEST_F(DisplayStepTest, NegativePowersBecomeQuotients) {
    ExpectTable(CasNegativePowers, {
                                       {"pow(x,neg(2))", "div(1,pow(x,2))"},
                                       {"pow(x,neg(1))", "div(1,x)"},
                                       {"pow(3,neg(1))", "rat(1,3)"},
                                       {"pow(3,neg(2))", "div(1,pow(3,2))"},
                                       {"pow(x,neg(y))", "div(1,pow(x,y))"},
                                       {"times(y,pow(x,neg(2)))", "times(y,div(1,pow(x,2)))"},
                                       {"pow(pow(x,neg(1)),neg(1))", "div(1,div(1,x))"},
                                       {"pow(e,1)", "e"},
                                       {"pow(e,neg(x))", "pow(e,neg(x))"},
                                       {"pow(x,2)", "pow(x,2)"},
                                   });
}

TEST_F(DisplayStepTest, ProductQuotientsJoinNumeratorsAndDenominators) {
    ExpectTable(CasProductQuotients, {
                                         {"times(div(1,pow(x,2)),y)", "div(y,pow(x,2))"},
                                         {"times(rat(2,3),x)", "div(times(2,x),3)"},
                                         {"times(rat(1,3),div(1,x))", "div(1,times(3,x))"},
                                         {"times(rat(2,3),div(5,x))", "div(times(2,5),times(3,x))"},
                                         {"times(2,times(x,rat(1,7)))", "div(times(2,x),7)"},
                                         {"times(div(6,1),x)", "times(6,x)"},
                                         {"times(x,y)", "times(x,y)"},
                                         {"plus(1,times(rat(1,2),x))", "plus(1,div(x,2))"},
                                     });
    CasSetAssistantDisplay(1);
    EXPECT_EQ(Step(CasProductQuotients, "times(rat(2,3),x)"), "times(rat(2,3),x)");
}

TEST_F(DisplayStepTest, AssistantQuotientsSplitNegativePowers) {
    EXPECT_EQ(Step(CasAssistantQuotients, "times(x,pow(y,neg(1)))"), "times(x,pow(y,neg(1)))");
    CasSetAssistantDisplay(1);
    ExpectTable(CasAssistantQuotients,
                {
                    {"times(x,pow(y,neg(1)))", "div(x,y)"},
                    {"times(rat(2,3),x,pow(y,neg(2)))", "div(times(2,x),times(3,pow(y,2)))"},
                    {"times(rat(1,3),pow(y,neg(2)))", "div(1,times(3,pow(y,2)))"},
                    {"times(x,pow(y,neg(times(1,n))))", "div(x,pow(y,n))"},
                    {"times(x,pow(y,neg(times(1,2,n))))", "div(x,pow(y,times(2,n)))"},
                    {"times(pow(y,neg(1)),x)", "times(pow(y,neg(1)),x)"},
                    {"times(x,pow(y,2))", "times(x,pow(y,2))"},
                });
    CasSetDisplayHeld(1);
    EXPECT_EQ(Step(CasAssistantQuotients, "times(x,pow(y,neg(1)))"), "times(x,pow(y,neg(1)))");
}

TEST_F(DisplayStepTest, PowersOfEAreWrittenWithTheirExponent) {
    ExpectTable(CasPowersOfE, {
                                  {"e", "pow(e,1)"},
                                  {"plus(e,pow(e,e))", "plus(pow(e,1),pow(e,pow(e,1)))"},
                                  {"pow(e,neg(x))", "pow(e,neg(x))"},
                                  {"pi", "pi"},
                              });
}

TEST_F(DisplayStepTest, WrappersGiveWayToTheirFirstArgument) {
    ExpectTable(CasRemoveWrappers, {
                                       {"hold(plus(x,1))", "plus(x,1)"},
                                       {"heldFactor(x)", "x"},
                                       {"times(2,local(x,y))", "times(2,x)"},
                                       {"subst(x,y,z)", "x"},
                                       {"group(group(a))", "a"},
                                       {"unmerged(a,b)", "times(a,b)"},
                                       {"sin(x)", "sin(x)"},
                                   });
}

TEST_F(DisplayStepTest, AssistantPowersAreRootsAndFlatSums) {
    ExpectTable(CasAssistantPowers, {
                                        {"pow(x,rat(1,2))", "sqrt(x)"},
                                        {"pow(x,div(1,2))", "sqrt(x)"},
                                        {"pow(x,rat(1,3))", "pow(x,rat(1,3))"},
                                        {"pow(e,1)", "e"},
                                        {"minus(a,b)", "plus(a,neg(b))"},
                                        {"plus(a,plus(b,c))", "plus(a,b,c)"},
                                        {"times(a,times(b,c))", "times(a,b,c)"},
                                    });
}

}  // namespace
}  // namespace tl::test
