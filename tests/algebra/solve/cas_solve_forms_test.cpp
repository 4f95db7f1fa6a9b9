// The forms of solve beyond one polynomial equation: inverted functions and
// periodic families, the numeric search and its flags, systems and
// inequalities, typed and shown.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_constn.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "algebra/solve/cas_solve_system.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

using SolveFormsTest = TypedTest;

// Each case starts numbering constn afresh, as a new computation does.
void ExpectFamilies(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) {
        CasSetConstnCounter(1);
        ExpectTyped({c});
    }
}

TEST_F(SolveFormsTest, OuterFunctionsAreInverted) {
    ExpectTyped({
        {"solve({EE02}^x=5,x)", "{x=ln(5)}"},
        {"solve(2^x=8,x)", "{x=3}"},
        {"solve(ln(x)=2,x)", "{x=\xEE\x02^2}"},
        {"solve(abs(x-1)=2,x)", "{x=-1,x=3}"},
        {"solve(x^(1/2)=-1,x)", "No Solution"},
        {"solve(x^(1/2)=3,x)", "{x=9}"},
        // An odd root is real for a value of either sign.
        {"solve(x^(1/3)=-2,x)", "{x=-8}"},
        {"solve(x^(1/5)+2=0,x)", "{x=-32}"},
        {"solve(x^(2/3)=4,x)", "{x=-8,x=8}"},
        {"solve(x^(2/3)=-4,x)", "No Solution"},
        {"solve((3x-1)^(1/3)=-2,x)", "{x=-7/3}"},
        {"solve(ln(x)=-1,x)", "{x=\xEE\x02^(-1)}"},
        {"solve({EE02}^x=-1,x)", "No Solution"},
        // Other names: the answer cannot be refuted, and there is nothing
        // to search numerically.
        {"solve({EE02}^x=a,x)", "{x=ln(a)}"},
        {"solve(cos(x)=a{EE92}x,x)", "ERROR:Can't Solve!"},
    });
}

// A function of one name is no variable independent of that name: setting
// x to 1 inside ln(x + 2) once turned x y - ln(x + 2) into a product with
// y = 0 as its root.
TEST_F(SolveFormsTest, AnArgumentHoldingTheOtherNameIsNotTakenApart) {
    ExpectTyped({
        {"solve({EE02}^(x{EE92}y)=const(2)+x,y)", "{y=ln(x+const(2))/x}"},
        {"solve({EE02}^(x{EE92}y)=x+2,y)", "{y=ln(x+2)/x}"},
        {"solve(x{EE92}y=ln(x+2),y)", "{y=ln(x+2)/x}"},
        {"factor(x{EE92}y-ln(x+2))", "x\xEE\x92y-ln(x+2)"},
        {"factor(x^2{EE92}y-x{EE92}y{EE92}sin(y))", "x\xEE\x92y\xEE\x92(x-sin(y))"},
        // Names alone are still taken apart as homogeneous forms.
        {"factor(x^2-y^2)", "(x+y)\xEE\x92(x-y)"},
    });
}

TEST_F(SolveFormsTest, PolynomialInOneSubexpressionIsSolvedInItFirst) {
    ExpectTyped({
        {"solve({EE02}^(2x)-3{EE92}{EE02}^x+2=0,x)", "{x=0,x=ln(2)}"},
    });
}

TEST_F(SolveFormsTest, PeriodicAnswersCarryConstnAndHalfPeriodFamiliesMerge) {
    ExpectFamilies({
        {"solve(cos(x)=1,x)", "{x=2*\xEE\x04*constn(1)}"},
        {"solve(sin(x)=0,x)", "{x=\xEE\x04*constn(1)}"},
    });
}

// In degrees and grads the program hands the kernel sin, cos and tan of
// radians: the principal values and the period both come back in the unit.
TEST_F(SolveFormsTest, PeriodicAnswersInDegreesAndGrads) {
    const Typed degrees[] = {
        {"solve(sin(x)=0,x)", "{x=180*constn(1)}"},
        {"solve(cos(x)=0,x)", "{x=180*constn(1)-90}"},
        {"solve(cos(x)+1=0,x)", "{x=360*constn(1)-180}"},
        {"solve(sin(x)=1/2,x)", "{x=360*constn(1)+30,x=360*constn(1)+150}"},
        {"solve(tan(x)=1,x)", "{x=180*constn(1)+45}"},
        {"solve(cos(2x)=1/2,x)", "{x=180*constn(1)-30,x=180*constn(1)+30}"},
    };
    CasSetAngleMode(kCasAngleDegree);
    for (const Typed& c : degrees) {
        CasSetConstnCounter(1);
        EXPECT_EQ(EvalTextInAngleUnit(Bytes(c.typed)), Shown(c.shown)) << c.typed;
    }
    // The search over an interval works in the unit as well: its equation
    // had been taken to radians before it was searched.
    const Typed searched[] = {
        {"solve(sin(x)=1/2,x,10,0,100)", "{x=30}"},
        {"solve(sin(x)=1/2,x,10,0,180)", "{x=30,x=150}"},
        {"solve(cos(x)=0,x,10,0,360)", "{x=90,x=270}"},
        {"solve(x=30+sin(x),x,10,0,100)", "{x=30.50765345}"},
    };
    for (const Typed& c : searched)
        EXPECT_EQ(EvalTextInAngleUnit(Bytes(c.typed)), Shown(c.shown)) << c.typed;
    CasSetAngleMode(kCasAngleGrad);
    CasSetConstnCounter(1);
    EXPECT_EQ(EvalTextInAngleUnit(Bytes("solve(cos(x)=0,x)")), Shown("{x=200*constn(1)-100}"));
    EXPECT_EQ(EvalTextInAngleUnit(Bytes("solve(cos(x)=0,x,10,0,300)")), Shown("{x=100,x=300}"));
    // The same equation in radians: pi and 2 pi.
    CasSetAngleMode(kCasAngleRadian);
    ExpectFamilies({
        {"solve(cos(x)+1=0,x)", "{x=2*\xEE\x04*constn(1)-\xEE\x04}"},
    });
}

TEST_F(SolveFormsTest, AnExpressionIsSolvedForItsZeros) {
    ExpectFamilies({
        {"solve(x^2-1,x)", "{x=-1,x=1}"},
        {"solve({EE02}^x-2,x)", "{x=ln(2)}"},
        {"solve(sin(x),x)", "{x=\xEE\x04*constn(1)}"},
        {"solve(x^2+1,x)", "No Solution"},
    });
}

TEST_F(SolveFormsTest, NumericSearchWhenNoExactMethodApplies) {
    CasNumSolveFlagClear();
    CasMoreSolutions() = 0;
    ExpectTyped({{"solve(cos(x)=x,x)", "{x=0.7390851332}"}});
    EXPECT_EQ(CasNumSolveFlag(), 1);
    EXPECT_EQ(CasMoreSolutions(), 1u);
    CasNumSolveFlagClear();
    EXPECT_EQ(CasNumSolveFlag(), 0);
    // An exact answer leaves the flag alone.
    ExpectTyped({{"solve(2x=1,x)", "{x=1/2}"}});
    EXPECT_EQ(CasNumSolveFlag(), 0);
}

TEST_F(SolveFormsTest, StartValueAndBoundsGoToTheNumericSearch) {
    ExpectTyped({
        {"solve(x^2-2=0,x,1,0,10)", "{x=1.414213562}"},
        {"solve(x^2-2=0,x,1,-10,0)", "{x=-1.414213562}"},
        {"solve(x^2+1=0,x,1,0,10)", "ERROR:Can't Solve!"},
        {"solve(x^2-2=0,x,1,3,3)", "ERROR:Can't Solve!"},
        {"solve(x^2-2=0,x,1,5,3)", "error 16"},
        // Five roots above the start, then the walk turns: ten at most.
        {"solve(sin(x)=0,x,3)",
         "{x=-12.56637061,x=-9.424777961,x=-6.283185307,x=-3.141592654,x=0,x=3.141592654,"
         "x=6.283185307,x=9.424777961,x=12.56637061,x=15.70796327}"},
    });
    EXPECT_EQ(CasNumSolveFlag(), 1);
}

TEST_F(SolveFormsTest, SystemsOfEquations) {
    ExpectTyped({
        {"solve({7B}x+y=3,x-y=1{7D},{7B}x,y{7D})", "{{x=2,y=1}}"},
        {"solve({7B}x+y-5,x{EE92}y-6{7D},{7B}x,y{7D})", "{{x=2,y=3},{x=3,y=2}}"},
        {"solve({7B}x{EE92}y-6,x+y-5{7D},{7B}x,y{7D})", "{{x=2,y=3},{x=3,y=2}}"},
        {"solve({7B}x^2-4,y-x{7D},{7B}x,y{7D})", "{{x=-2,y=-2},{x=2,y=2}}"},
        {"solve({7B}x+y=1,x+y=2{7D},{7B}x,y{7D})", "No Solution"},
        {"solve({7B}x^2+y^2-1{7D},{7B}x,y{7D})", "solve({x^2+y^2-1},{x,y})"},
        {"solve({7B}x^2-1,3{7D},{7B}x{7D})", "No Solution"},
        // An equation without the variables that holds says nothing of them.
        {"solve({7B}x^2=1,1=1{7D},{7B}x{7D})", "{{x=-1},{x=1}}"},
        {"solve({7B}x^2=1,0=0{7D},{7B}x{7D})", "{{x=-1},{x=1}}"},
        {"solve({7B}x^2=1,1=2{7D},{7B}x{7D})", "No Solution"},
        {"solve({7B}x^2+y=1,x-y=3,2=2{7D},{7B}x,y{7D})",
         "{{x=-17^(1/2)/2-1/2,y=-17^(1/2)/2-7/2},{x=17^(1/2)/2-1/2,y=17^(1/2)/2-7/2}}"},
        {"solve({7B}x^2+y^2-1,x-y{7D},{7B}x,y{7D})",
         "{{x=-2^(1/2)/2,y=-2^(1/2)/2},{x=2^(1/2)/2,y=2^(1/2)/2}}"},
        {"solve({7B}x^2+1,y-x{7D},{7B}x,y{7D})", "No Solution"},
        // A resultant 1: the system is inconsistent.
        {"solve({7B}x^2+y-1,x^2+y-2{7D},{7B}x,y{7D})", "No Solution"},
    });
}

// After a resultant root, a set whose polynomials all become non-zero
// constants has no value for its variable: that branch goes, it does not
// leave the variable free (x*y-3 at x = 0 is -3). Answers checked against
// sympy's solve.
TEST_F(SolveFormsTest, SystemsDropBranchesLeftWithNonZeroConstants) {
    ExpectTyped({
        {"solve({7B}x{EE92}y-3,x^2+2x{EE92}y-2{7D},{7B}x,y{7D})", "No Solution"},
        {"solve({7B}x{EE92}y-1,x^2-3x{EE92}y+2{7D},{7B}x,y{7D})", "{{x=-1,y=-1},{x=1,y=1}}"},
        {"solve({7B}x{EE92}y+2,x^2+x{EE92}y-2{7D},{7B}x,y{7D})", "{{x=-2,y=1},{x=2,y=-1}}"},
        {"solve({7B}x{EE92}y+3x-y+3,x^2-1{7D},{7B}x,y{7D})", "{{x=-1,y=0}}"},
    });
}

// A cubic with one real root: the earlier sets are solved with its decimal
// value, so their checks allow for its rounding. With the linear pass on,
// the values hold quotients of radicals, whose gcd must not recurse without
// end.
TEST_F(SolveFormsTest, SystemsKeepRootsOfCubicsAndRadicalQuotients) {
    ExpectTyped({
        {"approx(solve({7B}x{EE92}y{EE92}z-3,x+y+z-2,x-y-3{7D},{7B}x,y,z{7D}))",
         "{{x=-0.1764385661,y=-3.176438566,z=5.352877132}}"},
        {"approx(solve({7B}x+y{EE92}z-1,x+y-2,x{EE92}z+3{7D},{7B}x,y,z{7D}))",
         "{{x=-3.645751311,y=5.645751311,z=0.8228756555},"
         "{x=1.645751311,y=0.3542486889,z=-1.822875656}}"},
        {"solve(x-(1/2+7^(1/2)/2)/(3/2+7^(1/2)/2)-1=0,x)",
         "{x=(2*7^(1/2)+4)/(7^(1/2)+3)}"},
    });
}

// The pass on its own: equal total degrees lowered, linear variables
// substituted away unless their coefficient can vanish.
TEST_F(SolveFormsTest, ElimPassLowersAndSubstitutes) {
    struct Case {
        const char* eqs;
        const char* vars;
        const char* out;
    };
    const Case cases[] = {
        // x^2 cancels: the second becomes -2y+2; y then occurs linearly in
        // both and is substituted through it (its coefficients hold no name).
        {"list(plus(pow(x,2),y,-3),plus(pow(x,2),neg(y),-1))", "list(x,y)",
         "list(plus(-2,pow(x,2)),plus(-1,y))"},
        // x+(y-5) substituted into x*y-6.
        {"list(plus(x,y,-5),plus(times(x,y),-6))", "list(x,y)",
         "list(plus(-5,y,x),plus(-6,times(-1,plus(-5,y),y)))"},
        // The coefficient y of x can vanish: nothing substituted.
        {"list(plus(times(x,y),-6),plus(x,y,-5))", "list(x,y)",
         "list(plus(-6,times(y,x)),plus(-5,y,x))"},
        // A multiple is not lowered to 0.
        {"list(plus(pow(x,2),pow(y,2),-1),plus(times(2,pow(x,2)),times(2,pow(y,2)),-2))",
         "list(x,y)",
         "list(plus(-1,pow(y,2),pow(x,2)),plus(-2,times(2,pow(y,2)),times(2,pow(x,2))))"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* vars = Build(c.vars);
                      ExprNode* r = CasElimPass(CasEvaluate(Build(c.eqs)), vars);
                      out = Write(r);
                      CasFreeTree(r);
                      CasFreeTree(vars);
                  }),
                  0)
            << c.eqs;
        EXPECT_EQ(out, c.out) << c.eqs;
    }
}

// The polynomials of one variable are lowered pairwise by their leading
// terms before the lowest is solved; the others filter its solutions.
TEST_F(SolveFormsTest, PolyListLowersEqualDegreesFirst) {
    struct Case {
        const char* polys;
        int status;
        const char* out;
    };
    const Case cases[] = {
        // (x^2-2)(x^2+1) and (x^2-2)(x^2+3): their difference 2x^2-4.
        {"list(plus(pow(x,4),neg(pow(x,2)),-2),plus(pow(x,4),pow(x,2),-6))", 0,
         "list(eq(x,times(-1,pow(2,rat(1,2)))),eq(x,pow(2,rat(1,2))))"},
        // x-1 and x-2 differ by a constant: no common root.
        {"list(plus(x,-1),plus(x,-2))", kCasElimInconsistent, "list()"},
        // A multiple goes; x = 1 of the lower group passes x^2-3x+2.
        {"list(plus(pow(x,2),times(-3,x),2),plus(times(2,pow(x,2)),times(-6,x),4),plus(x,-1))", 0,
         "list(eq(x,1))"},
        // Names in a coefficient: x*y-y leaves x=1 for the check.
        {"list(plus(times(x,y),neg(y)),plus(pow(x,2),-1))", 0, "list(eq(x,1))"},
        {"list(7)", kCasElimInconsistent, "list()"},
        {"list(y)", 0, "list(eq(x,x))"},
    };
    for (const Case& c : cases) {
        std::string out;
        int status = -1;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* x = Build("x");
                      ExprNode* r = CasSolvePolyListFor(CasEvaluate(Build(c.polys)), x, &status, true);
                      out = Write(r);
                      CasFreeTree(r);
                      CasFreeTree(x);
                  }),
                  0)
            << c.polys;
        EXPECT_EQ(status, c.status) << c.polys;
        EXPECT_EQ(out, c.out) << c.polys;
    }
}

TEST_F(SolveFormsTest, FreeVariableOfALinearSystemMayHaveMoreSolutions) {
    CasMoreSolutions() = 0;
    ExpectTyped({{"solve({7B}x+y=1,2x+2y=2{7D},{7B}x,y{7D})", "{{x=-y+1,y=y}}"}});
    EXPECT_EQ(CasMoreSolutions(), 1u);
}

TEST_F(SolveFormsTest, InequalitiesGiveConditionsPieceByPiece) {
    ExpectTyped({
        {"solve(x^2-1>0,x)", "{x<-1,x>1}"},
        {"solve(x^2-1<0,x)", "{-1<x<1}"},
        {"solve(x^2+1>0,x)", "{x=x}"},
        {"solve(x^2+1<0,x)", "No Solution"},
        {"solve((x-1)/(x+2){EE13}0,x)", "{x<-2,x\xEE\x13" "1}"},
        {"solve(abs(x-1)<2,x)", "{-1<x<3}"},
        {"solve(x^2{EE12}0,x)", "{x=0}"},
    });
}


TEST_F(SolveFormsTest, TrigonometricInequalitiesGiveOnePeriodShiftedByConstn) {
    ExpectFamilies({
        {"solve(sin(x)>1/2,x)", "{2*\xEE\x04*constn(1)+\xEE\x04/6<x<2*\xEE\x04*constn(1)+5*\xEE\x04/6}"},
        {"solve(2cos(x){EE12}1,x)",
         "{2*\xEE\x04*constn(1)+\xEE\x04/3\xEE\x12x\xEE\x12" "2*\xEE\x04*constn(1)+5*\xEE\x04/3}"},
        {"solve(tan(2x)<1,x)", "{(\xEE\x04*constn(1)-\xEE\x04/2)/2<x<(\xEE\x04*constn(1)+\xEE\x04/4)/2}"},
        {"solve(sin(x)>2,x)", "No Solution"},
        {"solve(cos(x)<2,x)", "{x=x}"},
    });
}

}  // namespace
}  // namespace tl::test
