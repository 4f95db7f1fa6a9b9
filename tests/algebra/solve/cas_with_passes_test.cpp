#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_with.h"
#include "algebra/kernel/cas_with_passes.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasWithPassesTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the angle unit lives in the setup flags
        CasSolveRegister();
    }
};

std::string Eval(const std::string& text) {
    ExprNode* r = CasEvaluate(Build(text));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

void ExpectTable(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (auto& [in, out] : cases) EXPECT_EQ(Eval(in), out) << in;
}

std::string Pass(ExprNode* (*pass)(ExprNode*, const ExprNode*), const char* expr,
                 const char* cond) {
    ExprNode* c = Build(cond);
    ExprNode* r = pass(Build(expr), c);
    std::string written = Write(r);
    CasFreeTree(r);
    CasFreeTree(c);
    return written;
}

std::string Signs(const char* expr, const char* cond, int k) {
    ExprNode* c = Build(cond);
    ExprNode* r = CasSimplifySignsUnder(Build(expr), c, k);
    std::string written = Write(r);
    CasFreeTree(r);
    CasFreeTree(c);
    return written;
}

struct SignCase {
    const char* expr;
    const char* cond;
    int kind;
    const char* out;
};

TEST_F(CasWithPassesTest, SignPassDecidesWholeArgumentsByTheCondition) {
    const SignCase cases[] = {
        {"abs(x)", "gt(x,0)", 16, "x"},
        {"signum(x)", "gt(x,0)", 15, "1"},
        {"arg(x)", "gt(x,0)", 17, "0"},
        {"abs(x)", "lt(x,0)", 16, "times(-1,x)"},
        {"abs(neg(x))", "lt(x,0)", 16, "neg(x)"},  // a negation reads as -1 times x
        {"abs(neg(x))", "gt(x,0)", 16, "x"},
        {"signum(x)", "lt(x,0)", 15, "-1"},
        {"abs(x)", "gt(x,-1)", 16, "abs(x)"},
        {"signum(x)", "gt(x,-1)", 15, "signum(x)"},
        {"arg(x)", "gt(x,-1)", 17, "arg(x)"},
        // Only the kind asked for is touched; equal subtrees go at once.
        {"plus(abs(x),signum(x),abs(x))", "gt(x,0)", 16, "plus(x,signum(x),x)"},
    };
    for (const SignCase& c : cases)
        EXPECT_EQ(Signs(c.expr, c.cond, c.kind), c.out) << c.expr << " | " << c.cond;

    const std::pair<int, const char*> units[] = {
        {kCasAngleDegree, "180"}, {kCasAngleGrad, "200"}, {kCasAngleRadian, "pi"}};
    for (auto& [unit, out] : units) {
        CasSetAngleMode(unit);
        EXPECT_EQ(Signs("arg(x)", "lt(x,0)", 17), out) << "unit " << unit;
    }
}

TEST_F(CasWithPassesTest, SignPassTakesFactorsOfKnownSignOut) {
    const SignCase cases[] = {
        {"abs(times(2,x,y))", "gt(x,0)", 16, "times(2,abs(y),x)"},
        {"abs(times(-2,x,y))", "lt(x,0)", 16, "times(-2,abs(y),x)"},
        {"signum(times(-3,x,y))", "gt(x,0)", 15, "times(-1,signum(y))"},
        {"signum(times(2,x))", "gt(x,0)", 15, "1"},
        {"arg(times(-2,x))", "gt(x,0)", 17, "180"},
        {"arg(times(-2,x,y))", "gt(x,0)", 17, "arg(times(-1,y))"},
        {"arg(times(2,x,y))", "gt(x,0)", 17, "arg(y)"},
        {"abs(times(x,y))", "gt(x,-1)", 16, "abs(times(x,y))"},
    };
    for (const SignCase& c : cases)
        EXPECT_EQ(Signs(c.expr, c.cond, c.kind), c.out) << c.expr << " | " << c.cond;
    // Through the with operator, where the name carries its mark.
    EXPECT_EQ(Eval("with(abs(times(2,x,y)),gt(x,0))"), "times(2,abs(y),x@3)");
}

TEST_F(CasWithPassesTest, PartsOfRealValuesInComplexMode) {
    ExpectTable({
        {"with(re(x),gt(x,0))", "x@3"},
        {"with(k106(x),gt(x,0))", "x@3"},
        {"with(im(x),gt(x,0))", "0"},
        {"with(plus(im(y),x),gt(x,0))", "plus(im(y),x@3)"},
    });
}

TEST_F(CasWithPassesTest, RootsOfValuesTheConditionMakesNegative) {
    const char* root = "with(pow(plus(5,times(-1,x)),rat(1,2)),gt(x,7))";
    EXPECT_EQ(Eval(root), "times(cplx(0,1),pow(plus(-5,x@3),rat(1,2)))");
    // sqrt(x^2) is |x|: x or -x by the sign of x.
    EXPECT_EQ(Eval("with(pow(pow(x,2),rat(1,2)),gt(x,0))"), "x@3");
    EXPECT_EQ(Eval("with(pow(pow(x,2),rat(1,2)),lt(x,0))"), "times(-1,x@5)");
    CasSetComplexCalc(0);
    EXPECT_EQ(Eval(root), "err(17)");
    EXPECT_EQ(Eval("with(pow(plus(5,times(-1,x)),rat(1,3)),gt(x,7))"),
              "pow(plus(5,times(-1,x@3)),rat(1,3))");
}

TEST_F(CasWithPassesTest, PowersOfZeroBySignOfTheExponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"gt(x,0)", "0"}, {"lt(x,0)", "inf(0)"}, {"gt(x,-1)", "pow(0,x)"}};
    for (auto& [cond, out] : cases)
        EXPECT_EQ(Pass(CasSimplifyZeroPowersUnder, "pow(0,x)", cond), out) << cond;
    EXPECT_EQ(Pass(CasSimplifyZeroPowersUnder, "plus(pow(0,plus(x,1)),pow(y,2))", "gt(x,0)"),
              "plus(0,pow(y,2))");
}

TEST_F(CasWithPassesTest, LogarithmsOfPowers) {
    ExpectTable({
        {"with(ln(pow(x,2)),gt(x,0))", "times(2,ln(x@3))"},
        // A logarithm to a base evaluates as ln(x)/ln(2).
        {"with(log(2,pow(x,2)),gt(x,0))", "times(2,pow(ln(2),-1),ln(x@3))"},
        {"with(ln(pow(x,2)),gt(x,-1))", "ln(pow(x,2))"},
        {"with(ln(pow(x,2)),lt(x,0))", "times(2,ln(times(-1,x@5)))"},
        {"with(ln(pow(x,3)),lt(x,0))", "plus(times(cplx(0,1),pi),times(3,ln(times(-1,x@5))))"},
    });
    CasSetComplexCalc(0);
    EXPECT_EQ(Eval("with(ln(pow(x,3)),lt(x,0))"), "err(17)");
    EXPECT_EQ(Eval("with(ln(pow(x,2)),lt(x,0))"), "times(2,ln(times(-1,x@5)))");
}

// Splits a product into the factors that are not reciprocals and the bases
// of those that are.
void SplitReciprocals(ExprNode* expr, ExprNode** num, ExprNode** den) {
    *num = CasOne();
    *den = CasOne();
    CasForSomeArg(expr, [&](const ExprNode* f) {
        if (f->kind == kExprPower && CasIsMinusOne(f->args.rest->node))
            *den = CasMul(*den, CasCopyTree(f->args.first));
        else
            *num = CasMul(*num, CasCopyTree(f));
        return false;
    });
    CasFreeTree(expr);
}

TEST_F(CasWithPassesTest, PowersOfQuotientsSplitBySigns) {
    CasSetSolveServices({.splitNumDen = SplitReciprocals});
    auto split = [](const char* e, const char* c) {
        return Pass(CasSplitQuotientPowerUnder, e, c);
    };
    // (5 - x)/x: numerator negative and denominator positive for x > 7.
    const char* q = "pow(times(plus(5,times(-1,x)),pow(x,-1)),rat(1,2))";
    EXPECT_EQ(split(q, "gt(x,7)"), "times(cplx(0,1),pow(plus(-5,x),rat(1,2)),pow(x,rat(-1,2)))");
    EXPECT_EQ(split(q, "gt(x,3)"), "times(pow(plus(5,times(-1,x)),rat(1,2)),pow(x,rat(-1,2)))")
        << "an undecided numerator over a positive denominator";
    EXPECT_EQ(split(q, "lt(x,0)"),
              "times(cplx(0,1),pow(times(-1,x),rat(-1,2)),pow(plus(5,times(-1,x)),rat(1,2)))");
    CasSetComplexCalc(0);
    EXPECT_EQ(split(q, "gt(x,7)"), "err(17)");
    const char* cube = "pow(times(plus(5,times(-1,x)),pow(x,-1)),rat(1,3))";
    EXPECT_EQ(split(cube, "gt(x,7)"), "times(pow(plus(5,times(-1,x)),rat(1,3)),pow(x,rat(-1,3)))");
    // A whole exponent or no denominator leaves the power alone.
    EXPECT_EQ(split("pow(times(2,x),rat(1,2))", "gt(x,7)"), "pow(times(2,x),rat(1,2))");
}

TEST_F(CasWithPassesTest, RoundsReportChangesAndSkipNotEqualInComplexMode) {
    ExprNode* cond = Build("gt(x,0)");
    CasSetWithChanged(0);
    ExprNode* r = CasSimplifyUnderCondition(Build("abs(y)"), cond);
    EXPECT_EQ(CasWithChanged(), 0);
    CasFreeTree(r);
    r = CasSimplifyUnderCondition(Build("plus(abs(x),y)"), cond);
    EXPECT_EQ(Write(r), "plus(x,y)");
    EXPECT_EQ(CasWithChanged(), 1);
    CasFreeTree(r);
    CasFreeTree(cond);

    // abs(x) of a complex x keeps its square.
    EXPECT_EQ(Eval("with(pow(abs(x),2),ne(x,0))"), "pow(abs(x),2)");
    CasSetComplexCalc(0);
    EXPECT_EQ(Eval("with(pow(abs(x),2),ne(x,0))"), "pow(x,2)");
}

TEST_F(CasWithPassesTest, PassesLeaveNoTreesBehind) {
    Eval("1");
    const auto before = test::CurrentKernelUsage();
    for (const char* t :
         {"with(abs(times(-2,x,y)),lt(x,0))", "with(pow(plus(5,times(-1,x)),rat(1,2)),gt(x,7))",
          "with(pow(pow(x,2),rat(1,2)),lt(x,0))", "with(ln(pow(x,3)),lt(x,0))",
          "with(plus(re(x),im(y),arg(x),signum(times(x,y))),gt(x,0))"})
        Eval(t);
    CasSetComplexCalc(0);
    Eval("with(ln(pow(x,3)),lt(x,0))");
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

}  // namespace
}  // namespace tl
