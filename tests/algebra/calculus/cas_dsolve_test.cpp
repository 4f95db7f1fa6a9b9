// dSolve: every general solution put back into its equation (the constants
// given values) leaves nothing at several points, with as many constants as
// the order; conditions fix them; the argument errors.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_dsolve.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "integration_check.h"

namespace tl::test {
namespace {

using DSolveTest = CalculusTest;

ExprNode* ConstNode(int n) {
    ExprNode* c = CasNewNode1(kExprConst, CasInteger(static_cast<std::int16_t>(n)));
    c->flags |= kExprFlagEvaluated;
    return c;
}

const char* const kConstValues[] = {"0.7", "1.3", "-0.4"};

// The constants of a solution given values; *count the distinct ones.
ExprNode* FixConstants(ExprNode* t, int* count) {
    *count = 0;
    for (int n = 1; n <= 6; ++n) {
        ExprNode* c = ConstNode(n);
        if (CasContainsSubexpr(c, t)) {
            ExprNode* v = Number(kConstValues[*count % 3]);
            ++*count;
            t = CasReplaceExEvaluate(t, c, v);
            CasFreeTree(v);
        }
        CasFreeTree(c);
    }
    return t;
}

// An implicit solution F(x, y, const(1)) = 0 of a first-order equation: at
// each point the constant that puts the curve through it, and there
// y' = -F_x/F_y in the residual leaves nothing.
void ExpectImplicitSolves(const char* call, const ExprNode* s, const ExprNode* residual) {
    ExprNode* x = CasNewName("x");
    ExprNode* y = CasNewName("y");
    ExprNode* k = CasNewName("k");
    ExprNode* c = ConstNode(1);
    ExprNode* F = CasSub(CasCopyTree(CasNthArg(const_cast<ExprNode*>(s), 0)),
                         CasCopyTree(CasNthArg(const_cast<ExprNode*>(s), 1)));
    F = CasReplaceExEvaluate(F, c, k);
    ExprNode* slope = CasMul(CasMinusOne(), CasDiv(CasDerivative(CasCopyTree(F), x), CasDerivative(CasCopyTree(F), y)));
    ExprNode* p = CasNewName("p");
    ExprNode* r = CasReplaceExEvaluate(CasCopyTree(residual), p, slope);
    // A point of each x where the curves are real: y tried in turn.
    for (const char* atX : {"0.3", "0.55", "0.8"}) {
        bool found = false;
        for (const char* atY : {"0.45", "1.6", "-0.7", "3.2"}) {
            const Point at{atX, atY, 0};
            ExprNode* vx = Number(at.x);
            ExprNode* vy = Number(at.y);
            ExprNode* Fk = CasReplaceExEvaluate(CasReplaceExEvaluate(CasCopyTree(F), x, vx), y, vy);
            ExprNode* ks = CasSolveExprForVar(Fk, k);
            if (ks->kind == kExprList && ks->argc >= 1) {
                ExprNode* rk = CasReplaceExEvaluate(CasCopyTree(r), k, CasNthArg(CasNthArg(ks, 0), 1));
                const double v = ValueAt(rk, at);
                if (!std::isnan(v)) {
                    EXPECT_NEAR(v, 0.0, 1e-9) << call << ": " << Write(s) << " at " << at.x << ", " << at.y;
                    found = true;
                }
                CasFreeTree(rk);
            }
            for (ExprNode* t : {vx, vy, ks}) CasFreeTree(t);
            if (found) break;
        }
        EXPECT_TRUE(found) << call << ": " << Write(s) << " has no real point at x = " << atX;
    }
    for (ExprNode* t : {x, y, k, c, F, slope, p, r}) CasFreeTree(t);
}

// residual: the equation as an expression in x, y and p, q, r for y', y'',
// y'''. Each explicit solution y = f put in vanishes at three points.
void ExpectSolutions(const char* call, const char* residual, int order, int atLeast = 1) {
    CasSetConstCounter(1);  // as at the start of a computation
    ExprNode* sols = TypedTree(call);
    ASSERT_NE(sols, nullptr);
    ASSERT_EQ(sols->kind, kExprList) << call << " gave " << Write(sols);
    ASSERT_GE(sols->argc, atLeast) << call << " gave " << Write(sols);
    ExprNode* res = TypedTree(residual);
    ExprNode* x = CasNewName("x");
    for (int i = 0; i < sols->argc; ++i) {
        const ExprNode* s = CasNthArg(sols, i);
        ASSERT_EQ(s->kind, kExprEqual) << call << ": " << Write(s);
        if (Write(CasNthArg(const_cast<ExprNode*>(s), 0)) != "y") {
            ASSERT_EQ(order, 1) << call << ": " << Write(s);
            ExpectImplicitSolves(call, s, res);
            continue;
        }
        int count = 0;
        ExprNode* f = FixConstants(CasCopyTree(CasNthArg(const_cast<ExprNode*>(s), 1)), &count);
        EXPECT_EQ(count, order) << call << ": " << Write(s);
        ExprNode* t = CasCopyTree(res);
        ExprNode* d = CasCopyTree(f);
        const char* names[] = {"y", "p", "q", "r"};
        for (int k = 0; k <= 3; ++k) {
            ExprNode* n = CasNewName(names[k]);
            t = CasReplaceExEvaluate(t, n, d);
            CasFreeTree(n);
            d = CasDerivative(d, x);
        }
        CasFreeTree(d);
        for (const char* at : {"0.3", "0.55", "0.8"}) {
            const double v = ValueAt(t, Point{at, "0", 0.0});
            EXPECT_NEAR(v, 0.0, 1e-9) << call << ": " << Write(s) << " at " << at;
        }
        CasFreeTree(t);
        CasFreeTree(f);
    }
    CasFreeTree(x);
    CasFreeTree(res);
    CasFreeTree(sols);
}

TEST_F(DSolveTest, FirstOrderMethodsSolveTheirEquations) {
    struct Case {
        const char* call;
        const char* residual;
    };
    for (const Case& c : {
             Case{"dSolve(y'=y,x,y)", "p-y"},
             Case{"dSolve(y'=x{EE92}y,x,y)", "p-x{EE92}y"},
             Case{"dSolve(y'+y=x,x,y)", "p+y-x"},
             Case{"dSolve(y'=y^2+y,x,y)", "p-y^2-y"},
             Case{"dSolve(y'=(x+y)/x,x,y)", "p-(x+y)/x"},
             Case{"dSolve(y'=(x+y+1)/(x-y+3),x,y)", "p-(x+y+1)/(x-y+3)"},
             Case{"dSolve(y'=0,x,y)", "p"},
             Case{"dSolve(y'={EE02}^(x-y),x,y)", "p-{EE02}^(x-y)"},
             Case{"dSolve(x{EE92}y'-2{EE92}y=x^3,x,y)", "x{EE92}p-2{EE92}y-x^3"},
             Case{"dSolve(y'=sin(x){EE92}y,x,y)", "p-sin(x){EE92}y"},
         })
        ExpectSolutions(c.call, c.residual, 1);
}

TEST_F(DSolveTest, SecondAndThirdOrderLinearEquations) {
    struct Case {
        const char* call;
        const char* residual;
        int order;
    };
    for (const Case& c : {
             Case{"dSolve(y''-3{EE92}y'+2{EE92}y=0,x,y)", "q-3{EE92}p+2{EE92}y", 2},
             Case{"dSolve(y''-2{EE92}y'+y=0,x,y)", "q-2{EE92}p+y", 2},
             Case{"dSolve(y''+y=0,x,y)", "q+y", 2},
             Case{"dSolve(y''+2{EE92}y'+5{EE92}y=0,x,y)", "q+2{EE92}p+5{EE92}y", 2},
             Case{"dSolve(x^2{EE92}y''+x{EE92}y'-y=0,x,y)", "x^2{EE92}q+x{EE92}p-y", 2},
             Case{"dSolve(y''-3{EE92}y'+2{EE92}y={EE02}^(3{EE92}x),x,y)", "q-3{EE92}p+2{EE92}y-{EE02}^(3{EE92}x)", 2},
             Case{"dSolve(y''+y=x,x,y)", "q+y-x", 2},
             Case{"dSolve(y''=0,x,y)", "q", 2},
             Case{"dSolve(y'''=0,x,y)", "r", 3},
             Case{"dSolve(y'''-3{EE92}y'+2{EE92}y=0,x,y)", "r-3{EE92}p+2{EE92}y", 3},
             Case{"dSolve(y'''-6{EE92}y''+11{EE92}y'-6{EE92}y=0,x,y)", "r-6{EE92}q+11{EE92}p-6{EE92}y", 3},
             Case{"dSolve(y'''-y=0,x,y)", "r-y", 3},
         })
        ExpectSolutions(c.call, c.residual, c.order);
}

TEST_F(DSolveTest, ComplexCharacteristicRootsGiveCosineAndSineInBothModes) {
    for (int mode : {1, 2}) {
        CasSetComplexMode(mode);
        ExpectSolutions("dSolve(y''+y=0,x,y)", "q+y", 2);
        const std::string shown = EvalText(Bytes("dSolve(y''+y=0,x,y)"));
        EXPECT_NE(shown.find("cos(x)"), std::string::npos) << shown;
        EXPECT_NE(shown.find("sin(x)"), std::string::npos) << shown;
    }
}

// The equations of tools/gen_ode_transform_cases.py, each solved by sympy
// there: every answer here is put back in and has its constants counted.
TEST_F(DSolveTest, OracleEquationsAreSolved) {
    std::ifstream in(TL_TEST_DATA_DIR "/ode_transform_cases.txt");
    ASSERT_TRUE(in) << "tests/data/ode_transform_cases.txt";
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.rfind("O|", 0) != 0) continue;
        const size_t a = line.find('|', 2);
        const size_t b = line.find('|', a + 1);
        const std::string eq = line.substr(2, a - 2);
        const int order = std::stoi(line.substr(a + 1, b - a - 1));
        const std::string call = "dSolve(" + eq + ",x,y)";
        ExpectSolutions(call.c_str(), line.substr(b + 1).c_str(), order);
        ++count;
    }
    EXPECT_EQ(count, 80);
}

// Equations that only the substitutions of the chain's later methods solve:
// v = x y and v = y - x, and a power of a linear form.
TEST_F(DSolveTest, SubstitutionMethodsSolveTheirEquations) {
    struct Case {
        const char* call;
        const char* residual;
        ExprNode* (*method)(const ExprNode*, const ExprNode*, const ExprNode*);
        const char* rhs;
    };
    for (const Case& c : {
             Case{"dSolve(y'=(x^2{EE92}y^2+1-y)/x,x,y)", "p-(x^2{EE92}y^2+1-y)/x", CasSolveProductOrDiff,
                  "(x^2{EE92}y^2+1-y)/x"},
             Case{"dSolve(y'=1-x{EE92}{EE02}^(y-x),x,y)", "p-1+x{EE92}{EE02}^(y-x)", CasSolveProductOrDiff,
                  "1-x{EE92}{EE02}^(y-x)"},
             Case{"dSolve(y'=(2{EE92}x+3{EE92}y+1)^2,x,y)", "p-(2{EE92}x+3{EE92}y+1)^2", CasSolveLinearPower,
                  "(2{EE92}x+3{EE92}y+1)^2"},
         }) {
        ExprNode* x = CasNewName("x");
        ExprNode* y = CasNewName("y");
        ExprNode* g = TypedTree(c.rhs);
        CasSetConstCounter(1);
        ExprNode* a = c.method(g, x, y);
        EXPECT_NE(a, nullptr) << c.rhs;
        if (a) CasFreeTree(a);
        for (ExprNode* t : {x, y, g}) CasFreeTree(t);
        ExpectSolutions(c.call, c.residual, 1);
    }
    // A power of a form that is not linear is not this method's.
    ExprNode* x = CasNewName("x");
    ExprNode* y = CasNewName("y");
    ExprNode* g = TypedTree("(x{EE92}y+1)^2");
    EXPECT_EQ(CasSolveLinearPower(g, x, y), nullptr);
    for (ExprNode* t : {x, y, g}) CasFreeTree(t);
}

// The driver's fallbacks: sin(y) = v makes cos(y) y' = sin(y) + x linear; an
// exact form as written; y = v e^(x^2) takes y' out of the second equation.
TEST_F(DSolveTest, FallbacksAfterTheChain) {
    ExprNode* x = CasNewName("x");
    ExprNode* y = CasNewName("y");
    ExprNode* g = TypedTree("(sin(y)+x)/cos(y)");
    CasSetConstCounter(1);
    ExprNode* a = CasSolveSeparableSubst(g, x, y);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, kExprList);
    EXPECT_FALSE(CasDSolveHoldsIntegral(a)) << Write(a);
    ExprNode* sinY = TypedTree("sin(y)");
    EXPECT_TRUE(CasContainsSubexpr(sinY, a)) << Write(a);
    ExprNode* notSeparable = TypedTree("(sin(y)+x)/(x{EE92}cos(y)+y)");
    EXPECT_EQ(CasSolveSeparableSubst(notSeparable, x, y), nullptr);
    ExprNode* exact = TypedTree("-2{EE92}x{EE92}y/(x^2+1)");
    ExprNode* b = CasSolveExactFromRhs(exact, x, y);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, kExprList);
    ExprNode* inexact = TypedTree("-x{EE92}y/(x^2+1)");
    EXPECT_EQ(CasSolveExactFromRhs(inexact, x, y), nullptr);
    for (ExprNode* t : {x, y, g, a, sinY, notSeparable, exact, b, inexact}) CasFreeTree(t);

    ExpectSolutions("dSolve(y''-4{EE92}x{EE92}y'+(4{EE92}x^2-2){EE92}y=0,x,y)",
                    "q-4{EE92}x{EE92}p+(4{EE92}x^2-2){EE92}y", 2);
    ExpectSolutions("dSolve(y''+2{EE92}x{EE92}y'+x^2{EE92}y=0,x,y)", "q+2{EE92}x{EE92}p+x^2{EE92}y", 2);
    ExpectSolutions("dSolve(y''+2{EE92}x{EE92}y'+x^2{EE92}y={EE02}^(-x^2/2),x,y)",
                    "q+2{EE92}x{EE92}p+x^2{EE92}y-{EE02}^(-x^2/2)", 2);
}

// The command's own work runs at call context 1 and gives back the context
// and the approximated mark as it found them, on errors too.
TEST_F(DSolveTest, CallContextAndApproximatedMarkComeBack) {
    for (const char* call : {"dSolve(y'=y,x,y)", "dSolve(y'=y,y,y)", "dSolve({7B}y'=z,z'=-y{7D},x,{7B}y,z{7D})"}) {
        for (const int context : {0, 1}) {
            for (const int mark : {0, 1}) {
                CasSetCallContext(context);
                CasSetApproximatedMark(mark);
                ExprNode* r = TypedTree(call);
                EXPECT_EQ(CasGetCallContext(), context) << call;
                EXPECT_EQ(CasGetApproximatedMark() != 0, mark != 0) << call;
                EXPECT_FALSE(CasInDSolve()) << call;
                if (r) CasFreeTree(r);
            }
        }
    }
    CasSetCallContext(0);
    CasSetApproximatedMark(0);
}

TEST_F(DSolveTest, EquationsWithoutXOrYAreReducedToFirstOrder) {
    ExpectSolutions("dSolve(y''=y'^2,x,y)", "q-p^2", 2);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

using DSolveShownTest = CalculusTest;

// Each line from const(1), as a computation starts.
void ExpectShown(std::initializer_list<Typed> cases) {
    for (const Typed& c : cases) {
        CasSetConstCounter(1);
        ExpectEval(Bytes(c.typed), Bytes(c.shown));
    }
}

// {7B} and {7D} are the list braces.
TEST_F(DSolveShownTest, ConditionsFixTheConstants) {
    ExpectShown({
        {"dSolve(y'=y,x,y)", "{7B}y={EE02}^x{EE92}const(1){7D}"},
        {"dSolve(y'=y,x,y,x=0,y=1)", "{7B}y={EE02}^x{7D}"},
        {"dSolve(y'=y,x,y,y(0)=1)", "{7B}y={EE02}^x{7D}"},
        {"dSolve(y'=y,x,y,x=0,y=-1)", "{7B}y=-{EE02}^x{7D}"},
        // The implicit answer (3y-1)^(1/3) = -7^(1/3) e^(-x) has its real
        // cube root taken, so the explicit solution comes back.
        {"dSolve(y'+3y=1,x,y,x=0,y=-2)",
         "{7B}y=({EE02}^(3{EE92}x)/3-7/3){EE92}{EE02}^(-3{EE92}x){7D}"},
        {"dSolve(y''=-y,x,y,x=0,y=0,x=0,y'=1)", "{7B}y=sin(x){7D}"},
        {"dSolve(y''+y=0,x,y,y(0)=0,y'(0)=1)", "{7B}y=sin(x){7D}"},
        // One x condition shared by both pairs.
        {"dSolve(y''=-y,x,y,x=0,y=1,y'=0)", "{7B}y=cos(x){7D}"},
        // Pairs whose left sides are equal are dropped.
        {"dSolve(y'=y,x,y,x=0,x=1)", "{7B}y={EE02}^x{EE92}const(1){7D}"},
        // Constants that no value meets.
        {"dSolve(y''=0,x,y,x=0,y'=1,x=0,y'=2)", "No Solution"},
        // A parameter named x is no unknown of the constants' equation.
        {"dSolve(y'=x{EE92}y,t,y,t=0,y=1)", "{7B}y={EE02}^(t{EE92}x){7D}"},
    });
}

TEST_F(DSolveShownTest, ArgumentErrors) {
    ExpectShown({
        {"dSolve(y'=y,x,y,x=0,y=1,x=1,y=2)", "ERROR:Incorrect Number of Arguments"},
        {"dSolve(y''+y=0,x,y,x=0,y=1,x=0,y=2,x=1,y=3)", "ERROR:Incorrect Number of Arguments"},
        {"dSolve(y'=y,y,y)", "ERROR:Wrong Argument Type"},
        {"dSolve(y=x,x,y)", "ERROR:Wrong Argument Type"},
        {"dSolve(y'=y,x,y,x=0,y'=1)", "ERROR:Domain"},
        {"dSolve(y'=z',x,y)", "ERROR:Wrong Argument Type"},
        {"dSolve({7B}y''=z,z'=-y{7D},x,{7B}y,z{7D})", "ERROR:Domain"},
        {"dSolve({7B}y'=z,z'=y{7D},x,{7B}y,x{7D})", "ERROR:Dependent Value"},
    });
}

TEST_F(DSolveShownTest, UnsolvedEquationsComeBackIsolatedAndConstantsNumberOn) {
    ExpectShown({
        {"dSolve(y'=x^2+y^2,x,y)", "{7B}y'=x^2+y^2{7D}"},
        {"dSolve(y'=y,x,y) and dSolve(y'=y,x,y)",
         "{7B}y={EE02}^x{EE92}const(1){7D} and {7B}y={EE02}^x{EE92}const(2){7D}"},
    });
}

TEST_F(DSolveShownTest, SystemsOfTwoEquations) {
    ExpectShown({
        // Coupled: y'' = -y, then z from y'.
        {"dSolve({7B}y'=z,z'=-y{7D},x,{7B}y,z{7D})",
         "{7B}y=sin(x){EE92}const(2)+cos(x){EE92}const(1),z=cos(x){EE92}const(2)-sin(x){EE92}const(1){7D}"},
        // y alone first, then z with y put in.
        {"dSolve({7B}y'=y,z'=y+z{7D},x,{7B}y,z{7D})",
         "{7B}y={EE02}^x{EE92}const(1),z=x{EE92}{EE02}^x{EE92}const(1)+{EE02}^x{EE92}const(2){7D}"},
        {"dSolve({7B}y'=z',z'=1{7D},x,{7B}y,z{7D})", "{7B}y=x+const(1),z=x+const(2){7D}"},
        {"dSolve({7B}y'=z,z'=-y{7D},x,{7B}y,z{7D},x=0,y=0,x=0,z=1)", "{7B}y=sin(x),z=cos(x){7D}"},
    });
}

}  // namespace
}  // namespace tl::test
