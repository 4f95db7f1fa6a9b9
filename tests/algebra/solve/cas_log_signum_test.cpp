#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_log_exp.h"
#include "algebra/solve/cas_signum_abs.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasLogSignumTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
        CasSolveRegister();
        CasSetComplexCalc(0);
        CasSetAngleMode(kCasAngleRadian);
        BcdSetBackend(1);
    }
};

std::string Eval(const std::string& text) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r = CasEvaluate(Build(text));
        out = Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

std::string Step(ExprNode* (*fn)(ExprNode*), const std::string& text) {
    ExprNode* r = fn(CasEvaluate(Build(text)));
    std::string out = Write(r);
    CasFreeTree(r);
    return out;
}

using Table = std::initializer_list<std::pair<const char*, const char*>>;

// Every case also checks that no algebra memory is left in use.
void ExpectTable(Table cases) {
    Eval("1");
    for (auto& [in, out] : cases) {
        const auto before = test::CurrentKernelUsage();
        EXPECT_EQ(Eval(in), out) << in;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind by " << in;
    }
}

TEST_F(CasLogSignumTest, LogarithmsInRealCalculation) {
    ExpectTable({
        {"ln(1)", "0"},
        {"ln(e)", "1"},
        {"ln(pow(e,x@1))", "x@1"},
        {"ln(pow(e,x))", "x"},  // names are real here
        {"ln(-2)", "err(17)"},
        {"ln(inf(-1))", "err(17)"},
        {"ln(inf(0))", "err(17)"},
        {"ln(inf(1))", "inf(1)"},
        {"ln(0)", "err(201)"},
        {"ln(12)", "plus(times(2,ln(2)),ln(3))"},
        {"ln(rat(2,3))", "plus(ln(2),times(-1,ln(3)))"},
        {"ln(2.0)", "0.693147180559945"},
        {"ln(-2.0)", "err(17)"},
        {"ln(list(1,e))", "list(0,1)"},
        {"ln(eq(x,1))", "eq(ln(x),0)"},
        {"ln(lt(x,1))", "err(43)"},
        {"ln(\"a\")", "err(43)"},
        {"log(1000)", "3"},
        {"log(100)", "2"},
        {"log(e)", "pow(ln(10),-1)"},
        {"log(0)", "err(201)"},
        {"log(2,8)", "3"},
        {"log(10,x)", "log(x)"},
        {"log(2.0)", "0.301029995663981"},
        {"log(-10)", "err(17)"},
        {"log(pow(10,x@1))", "x@1"},
        {"exp(2)", "pow(e,2)"},
    });
    // The stored digits of e give exactly 1.
    ExpectTable({{"ln(2.71828182845904)", "1"}});
}

TEST_F(CasLogSignumTest, LogarithmsInComplexCalculation) {
    CasSetComplexCalc(1);
    ExpectTable({
        {"ln(-2)", "plus(ln(2),times(cplx(0,1),pi))"},
        {"ln(inf(-1))", "inf(1)"},
        {"ln(pow(e,cplx(0,3)))", "cplx(0,3)"},
        {"ln(pow(e,cplx(0,4)))", "ln(pow(e,cplx(0,4)))"},  // 4 lies beyond pi
        {"ln(pow(e,x))", "ln(pow(e,x))"},                  // x may be complex
        {"ln(cplx(3,4))", "plus(ln(5),times(cplx(0,1),atan(rat(4,3))))"},
        {"ln(-2.0)", "cplx(0.693147180559945,3.14159265358979)"},
        {"log(-10)", "plus(1,times(cplx(0,1),pow(ln(10),-1),pi))"},
    });
}

TEST_F(CasLogSignumTest, LogarithmsOfProductsAndPowersSplitBySign) {
    ExpectTable({
        {"ln(times(6,x@2))", "plus(ln(2),ln(3),ln(x@2))"},
        {"ln(times(-2,x))", "plus(ln(2),ln(times(-1,x)))"},
        {"ln(times(-2,x@2))", "err(17)"},
        {"ln(pow(x,rat(1,3)))", "times(rat(1,3),ln(x))"},
        {"ln(pow(x,rat(2,3)))", "ln(pow(x,rat(2,3)))"},
        {"ln(pow(x@2,rat(2,3)))", "times(rat(2,3),ln(x@2))"},
        {"ln(times(x,y))", "ln(times(y,x))"},
    });
    CasSetComplexCalc(1);
    ExpectTable({{"ln(times(-2,x@2))", "plus(ln(2),times(cplx(0,1),pi),ln(x@2))"}});
}

TEST_F(CasLogSignumTest, IntegerLogarithmsByPrimeFactors) {
    const auto run = [](const char* n, int kind) {
        ExprNode* r = CasLogOfInteger(Build(n), kind);
        std::string out = Write(r);
        CasFreeTree(r);
        return out;
    };
    // 2^3 5^2: the exponents differ, so no 10 is formed.
    EXPECT_EQ(run("200", kExprLog), "plus(times(3,log(2)),times(2,log(5)))");
    EXPECT_EQ(run("100", kExprLog), "2");
    EXPECT_EQ(run("30", kExprLog), "plus(1,log(3))");
    EXPECT_EQ(run("60", kExprLog), "plus(times(2,log(2)),log(3),log(5))");
    EXPECT_EQ(run("12", kExprLn), "plus(times(2,ln(2)),ln(3))");
    EXPECT_EQ(run("1", kExprLn), "0");
    // The handler takes factors of 10 off first: log(200) = 2 + log(2).
    ExpectTable({{"log(200)", "plus(2,log(2))"}});
}

TEST_F(CasLogSignumTest, NumericLogarithmsAndExponential) {
    const auto run = [](ExprNode* (*fn)(ExprNode*), const char* x) {
        ExprNode* r = fn(Build(x));
        std::string out = Write(r);
        CasFreeTree(r);
        return out;
    };
    EXPECT_EQ(run(CasLnNumeric, "0.0"), "err(201)");
    EXPECT_EQ(run(CasLogNumeric, "0.0"), "err(201)");
    EXPECT_EQ(run(CasLnNumeric, "x"), "x");
    EXPECT_EQ(run(CasLnNumeric, "2.71828182845904"), "1");
    EXPECT_EQ(run(CasLnNumeric, "2.71828182845905"), "1.0");
    // The sine of the stored pi is below 1E-18: a real; the sine of 1 is not.
    EXPECT_EQ(run(CasExpNumeric, "cplx(2.0,3.14159265358979)"), "-7.38905609893065");
    EXPECT_EQ(run(CasExpNumeric, "cplx(2.0,1.0)"), "cplx(3.99232404844129,6.21767631236796)");
    EXPECT_EQ(run(CasExpNumeric, "err(15)"), "err(15)");
    CasSetComplexCalc(1);
    EXPECT_EQ(run(CasLogNumeric, "-10.0"), "cplx(1.0,1.36437635384184)");
}

TEST_F(CasLogSignumTest, Signum) {
    ExpectTable({
        {"signum(-3)", "-1"},
        {"signum(cplx(3,4))", "cplx(rat(3,5),rat(4,5))"},
        {"signum(cplx(0,2.0))", "cplx(0,1)"},
        {"signum(0)", "err(201)"},
        {"signum(x@2)", "1"},
        {"signum(x@4)", "-1"},
        {"signum(pow(x,2))", "1"},
        {"signum(times(-2,x,y))", "times(-1,signum(times(y,x)))"},
        {"signum(pi)", "1"},
        {"signum(inf(-1))", "-1"},
        {"signum(inf(0))", "err(201)"},
        {"signum(signum(x))", "signum(x)"},
        {"signum(abs(x@2))", "1"},
        {"signum(x)", "signum(x)"},
        {"signum(mat(mat(1)))", "err(43)"},
        {"signum(list(-2,2))", "list(-1,1)"},
    });
    CasSetComplexCalc(1);
    ExpectTable({{"signum(pow(x,cplx(0,1)))", "pow(signum(x),cplx(0,1))"}});
    // The handler on powers the power rules would have computed: 2^i =
    // e^(i ln 2) and (-2)^i = e^(-pi) e^(i ln 2) have the same unit value.
    const std::string unit = Eval("plus(cos(ln(2)),times(cplx(0,1),sin(ln(2))))");
    for (const char* power : {"pow(2,cplx(0,1))", "pow(-2,cplx(0,1))"}) {
        ExprNode* r = CasFnSignum(Build(std::string("signum(") + power + ")"));
        EXPECT_EQ(Write(r), unit) << power;
        CasFreeTree(r);
    }
}

TEST_F(CasLogSignumTest, AbsoluteValue) {
    ExpectTable({
        {"abs(pow(x,rat(1,2)))", "pow(x,rat(1,2))"},
        {"abs(times(-3,x))", "times(3,abs(x))"},
        {"abs(cplx(3,4))", "5"},
        {"abs(eq(x,-2))", "eq(abs(x),2)"},
        {"abs(lt(x,-2))", "err(43)"},
        {"abs(-5)", "5"},
        {"abs(x)", "abs(x)"},
        {"abs(neg(x))", "abs(x)"},
        {"abs(abs(x))", "abs(x)"},
        {"abs(signum(x))", "1"},
        {"abs(inf(-1))", "inf(1)"},
        {"abs(x@4)", "times(-1,x@4)"},
        {"abs(plus(abs(x),2))", "plus(2,abs(x))"},
        {"abs(list(-1,x@2))", "list(1,x@2)"},
        {"abs(plus(pow(2,rat(1,2)),-2))", "plus(2,times(-1,pow(2,rat(1,2))))"},
    });
    CasSetComplexCalc(1);
    ExpectTable({
        {"abs(ln(-2))", "pow(plus(pow(ln(2),2),pow(pi,2)),rat(1,2))"},
        {"abs(pow(cplx(1,1),rat(1,2)))", "pow(2,rat(1,4))"},
        {"abs(x)", "abs(x)"},  // x may be complex
    });
    CasSetComplexCalc(0);
    CasSetVarsReal(1);
    ExpectTable({{"abs(pow(x,2))", "pow(x,2)"}});
    CasSetVarsReal(0);
}

TEST_F(CasLogSignumTest, ArgumentInEachAngleUnit) {
    struct Case {
        const char* in;
        const char* radian;
        const char* degree;
        const char* grad;
    };
    const Case cases[] = {
        {"arg(-1)", "pi", "180", "200"},
        {"arg(cplx(0,1))", "times(rat(1,2),pi)", "90", "100"},
        {"arg(inf(-1))", "pi", "180", "200"},
        {"arg(2)", "0", "0", "0"},
        {"arg(0)", "err(201)", "err(201)", "err(201)"},
        {"arg(inf(0))", "err(201)", "err(201)", "err(201)"},
    };
    for (const Case& c : cases) {
        CasSetAngleMode(kCasAngleRadian);
        EXPECT_EQ(Eval(c.in), c.radian) << c.in;
        CasSetAngleMode(kCasAngleDegree);
        EXPECT_EQ(Eval(c.in), c.degree) << c.in;
        CasSetAngleMode(kCasAngleGrad);
        EXPECT_EQ(Eval(c.in), c.grad) << c.in;
    }
    CasSetAngleMode(kCasAngleRadian);
    ExpectTable({
        // pi - pi/2 + (pi/2) signum(x): pi for positive x, 0 for negative x.
        {"arg(times(-2,x@1))", "plus(times(rat(1,2),pi),times(rat(1,2),pi,signum(x@1)))"},
        {"arg(x)", "times(rat(-1,2),plus(-1,signum(x)),pi)"},
        {"arg(abs(x))", "0"},
        // pi/4 for positive x, -3 pi/4 for negative x.
        {"arg(times(cplx(1,1),x@1))", "plus(times(rat(-1,4),pi),times(rat(1,2),pi,signum(x@1)))"},
        {"arg(plus(pow(3,rat(1,2)),cplx(0,1)))", "times(rat(1,6),pi)"},
        {"arg(mat(mat(1)))", "err(43)"},
    });
    CasSetComplexCalc(1);
    ExpectTable({
        {"arg(pow(-1,rat(1,3)))", "times(rat(1,3),pi)"},
        {"arg(plus(1,cplx(0,1)))", "times(rat(1,4),pi)"},
        {"arg(conjg(x))", "times(-1,arg(x))"},
        {"arg(pow(arg(x),2))", "0"},
        // Odd powers keep the angle of their base.
        {"arg(pow(arg(x),3))", "plus(times(rat(1,2),pi),times(rat(-1,2),pi,signum(arg(x))))"},
        {"arg(pow(times(-1,abs(x)),3))",
         "plus(times(rat(1,2),pi),times(rat(1,2),pi,signum(abs(x))))"},
        {"arg(pow(times(-1,abs(x)),rat(1,3)))", "times(rat(1,3),pi)"},
        {"arg(pow(times(-1,abs(x)),rat(7,3)))", "times(rat(1,3),pi)"},
        {"arg(pow(abs(x),rat(1,2)))", "0"},
        {"arg(pow(abs(x),cplx(0,2)))", Eval("times(2,ln(abs(x)))").c_str()},
    });
}

// The product rule works in radians; a break raised there must leave the
// user's angle unit as it was.
TEST_F(CasLogSignumTest, ArgOfProductRestoresTheAngleUnitWhenABreakIsRaised) {
    CasSetAngleMode(kCasAngleDegree);
    CasServices services{};
    services.pollBreak = [] { return CasGetAngleMode() == kCasAngleRadian ? 1 : 0; };
    CasSetServices(services);
    EXPECT_EQ(Eval("arg(times(-2,x@1))"), "raised 1");
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
    services.pollBreak = [] { return 0; };
    CasSetServices(services);
    EXPECT_EQ(Eval("arg(times(-2,x@2))"), "180");
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
}

TEST_F(CasLogSignumTest, AngleReductionAndPythagoreanTidying) {
    const std::string sevenReduced = Eval("plus(7,times(-2,pi))");
    const std::pair<const char*, const char*> reduce[] = {
        {"times(rat(7,2),pi)", "times(rat(-1,2),pi)"},
        {"neg(pi)", "pi"},
        {"times(3,pi)", "pi"},
        {"times(4,pi)", "0"},
        {"times(rat(-7,2),pi)", "times(rat(1,2),pi)"},
        {"times(rat(1,3),pi)", "times(rat(1,3),pi)"},
        {"7", sevenReduced.c_str()},
    };
    for (auto& [in, out] : reduce) EXPECT_EQ(Step(CasReduceAngle, in), out) << in;
    EXPECT_EQ(Step(CasPythagoreanSimplify, "plus(pow(sin(u),2),pow(cos(u),2),1)"), "2");
    EXPECT_EQ(Step(CasPythagoreanSimplify, "plus(pow(sin(u),2),pow(cos(v),2))"),
              Eval("plus(pow(sin(u),2),pow(cos(v),2))"));
    // Sums below the top are tidied too; only a changed sum is evaluated again.
    EXPECT_EQ(Step(CasPythagoreanSimplify, "pow(plus(pow(sin(u),2),pow(cos(u),2)),rat(1,2))"),
              "pow(1,rat(1,2))");
}

// Rules of the power and product handlers that waited for these functions.
TEST_F(CasLogSignumTest, PowerRulesThatWaitedForTheseFunctions) {
    ExpectTable({
        {"pow(abs(x@1),2)", "pow(x@1,2)"},
        {"ln(pow(abs(x@1),2))", "times(2,ln(abs(x@1)))"},
        {"pow(abs(x@1),3)", "times(pow(x@1,2),abs(x@1))"},
        {"pow(signum(x@1),2)", "1"},
        {"pow(signum(x@1),3)", "signum(x@1)"},
        {"pow(e,times(cplx(0,1),pi))", "-1"},
        {"times(pow(-1,x),pow(-1,plus(x,1)))", "-1"},
    });
}

}  // namespace
}  // namespace tl
