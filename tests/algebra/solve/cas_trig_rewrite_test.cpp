// The trigonometric, exponential and logarithmic rewrites and the split of
// powers: their forms on the listed cases, and on a generated table that each
// result keeps its input's value.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_split_powers.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "numbers/bcd_fallback.h"
#include "solve_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Case;
using test::Eval;
using test::RunStep;
using test::Write;

class CasTrigRewriteTest : public test::SolveTest {};

template <typename Step>
void ExpectSteps(Step step, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(RunStep(step, c.in), c.out) << c.in;
}

void ExpectEvals(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(RunStep([](ExprNode* t) { return t; }, c.in), c.out) << c.in;
}

TEST_F(CasTrigRewriteTest, ExpandSumsAndMultiples) {
    ExpectEvals({
        {"tExpand(sin(times(2,x)))", "times(2,sin(x),cos(x))"},
        {"tExpand(cos(plus(x,y)))", "plus(times(-1,sin(y),sin(x)),times(cos(y),cos(x)))"},
        {"tExpand(sin(times(-2,x)))", "times(-2,sin(x),cos(x))"},
        {"tExpand(sinh(plus(x,y)))", "plus(times(sinh(y),cosh(x)),times(cosh(y),sinh(x)))"},
        {"tExpand(tan(times(2,x)))", "times(-2,pow(plus(-1,pow(tan(x),2)),-1),tan(x))"},
        {"tExpand(list(sin(times(2,x)),cos(x)))", "list(times(2,sin(x),cos(x)),cos(x))"},
        // Arguments that are neither sums nor integer multiples stay.
        {"tExpand(sin(times(rat(3,2),x)))", "sin(times(rat(3,2),x))"},
        {"tExpand(sin(2))", "sin(2)"},
    });
    // The simplifier's expansion: sin and cos only, tan through them, one
    // fraction.
    ExpectSteps(CasTrigExpand,
                {
                    {"tan(plus(x,y))",
                     "times(pow(plus(times(-1,sin(y),sin(x)),times(cos(y),cos(x))),-1),"
                     "plus(times(sin(y),cos(x)),times(cos(y),sin(x))))"},
                    {"sinh(times(2,x))", "sinh(times(2,x))"},
                });
}

TEST_F(CasTrigRewriteTest, MultiplesAreReadInTheAngleUnit) {
    // sin(2x) in degrees is sin(pi x/90) inside: 2 sin(x) cos(x) in degrees.
    CasSetAngleMode(kCasAngleDegree);
    auto inUnit = [](const char* text) {
        std::string out;
        EXPECT_EQ(CasWithErrorLevel([&] {
                      ExprNode* r =
                          CasTrigTreeToAngleUnit(CasEvaluate(CasTrigArgsToRadian(Build(text))));
                      out = Write(r);
                      CasFreeTree(r);
                  }),
                  0);
        return out;
    };
    EXPECT_EQ(inUnit("tExpand(sin(times(2,x)))"), "times(2,sin(x),cos(x))");
    CasSetAngleMode(kCasAngleGrad);
    EXPECT_EQ(inUnit("tExpand(cos(times(2,x)))"), "plus(times(-1,pow(sin(x),2)),pow(cos(x),2))");
    EXPECT_EQ(inUnit("tExpand(sin(x))"), "sin(x)");
}

TEST_F(CasTrigRewriteTest, CollectProductsIntoMultipleAngles) {
    ExpectEvals({
        {"tCollect(pow(sin(x),2))", "plus(rat(1,2),times(rat(-1,2),cos(times(2,x))))"},
        {"tCollect(times(sin(x),cos(x)))", "times(rat(1,2),sin(times(2,x)))"},
        {"tCollect(plus(pow(sin(x),2),pow(cos(x),2)))", "1"},
        {"tCollect(pow(sinh(x),2))", "plus(rat(-1,2),times(rat(1,2),cosh(times(2,x))))"},
        // A quotient has its numerator and denominator collected.
        {"tCollect(pow(tan(x),2))",
         "times(-1,plus(-1,cos(times(2,x))),pow(plus(1,cos(times(2,x))),-1))"},
        // Powers by their closed form, so that high ones stay small.
        {"tCollect(pow(sinh(x),3))",
         "plus(times(rat(1,4),sinh(times(3,x))),times(rat(-3,4),sinh(x)))"},
        // Functions of different families are not mixed.
        {"tCollect(times(sin(x),sinh(y)))", "times(sinh(y),sin(x))"},
    });
    EXPECT_EQ(Eval("tCollect(pow(sin(x),64))").rfind("plus(rat(", 0), 0u);
    ExpectSteps(CasTCollectCoreAlt, {
                                        {"pow(sinh(x),2)", "pow(sinh(x),2)"},
                                        {"times(sin(x),cos(x))", "times(rat(1,2),sin(times(2,x)))"},
                                    });
}

TEST_F(CasTrigRewriteTest, TanAsAQuotient) {
    ExpectSteps(CasTanToSinCos,
                {
                    {"plus(tan(x),tanh(y))",
                     "plus(times(sinh(y),pow(cosh(y),-1)),times(sin(x),pow(cos(x),-1)))"},
                    {"times(tan(x),cos(x))", "sin(x)"},
                });
}

TEST_F(CasTrigRewriteTest, ExponentialForms) {
    CasSetComplexCalc(1);
    ExpectEvals({
        {"trigToExp(cos(x))",
         "times(rat(1,2),plus(pow(e,times(cplx(0,-1),x)),pow(e,times(cplx(0,1),x))))"},
        {"expToTrig(pow(e,times(cplx(0,1),x)))", "plus(times(cplx(0,1),sin(x)),cos(x))"},
        {"expToTrig(e)", "plus(sinh(1),cosh(1))"},
        {"expToTrig(pow(e,x))", "plus(sinh(x),cosh(x))"},
    });
    // Only the powers with an imaginary part in their exponent.
    ExpectSteps([](ExprNode* t) { return CasEvaluate(CasExpToTrigTree(t)); },
                {
                    {"times(2,pow(e,plus(1,times(cplx(0,1),x))))",
                     "times(2,e,plus(times(cplx(0,1),sin(x)),cos(x)))"},
                    {"pow(e,x)", "pow(e,x)"},
                });
    ExprNode* tan = Build("tan(x)");
    ExprNode* same = CasTrigToExpNode(tan, 0, 1);
    EXPECT_EQ(same, tan);  // tan only with its switch
    CasFreeTree(same);
    ExprNode* sinh = Build("sinh(x)");
    same = CasTrigToExpNode(sinh, 1, 0);
    EXPECT_EQ(same, sinh);
    CasFreeTree(same);
}

TEST_F(CasTrigRewriteTest, InverseFunctionsAsLogarithms) {
    ExpectSteps(
        CasArcToLnCore,
        {
            {"asinh(x)", "ln(plus(pow(plus(1,pow(x,2)),rat(1,2)),x))"},
            {"atanh(x)", "times(rat(1,2),plus(times(-1,ln(plus(1,times(-1,x)))),ln(plus(1,x))))"},
        });
}

TEST_F(CasTrigRewriteTest, SplitPowers) {
    ExpectSteps(CasSplitPowers,
                {
                    {"pow(8,x)", "pow(2,times(3,x))"},
                    {"pow(rat(2,3),x)", "times(pow(2,x),pow(3,times(-1,x)))"},
                    {"pow(6,plus(x,1))", "times(6,pow(6,x))"},
                    {"pow(6,x)", "pow(6,x)"},
                    {"pow(2,times(3,x))", "pow(8,x)"},
                    {"pow(rat(1,3),x)", "pow(3,times(-1,x))"},
                    // The first rule that applies: 4 is 2^2.
                    {"times(y,pow(4,plus(x,y)))", "times(pow(2,times(2,plus(y,x))),y)"},
                });
}

TEST_F(CasTrigRewriteTest, TheCommandsFreeWhatTheyTake) {
    CasSetComplexCalc(1);
    Eval("1");
    const test::KernelUsage before = test::CurrentKernelUsage();
    for (const char* t : {
             "tExpand(tan(plus(x,times(2,y))))",
             "tCollect(times(pow(tan(x),2),sinh(y),cosh(y)))",
             "trigToExp(plus(tan(x),tanh(x)))",
             "expToTrig(times(e,pow(e,plus(x,times(cplx(0,1),y)))))",
             "combine(plus(div(x,minus(pow(x,2),1)),div(1,minus(x,1)),err(16)))",
             "numerator(plus(pow(x,-1),cplx(rat(1,2),rat(1,3))))",
             "denominator(pow(abs(x),-3))",
             "collect(plus(pow(x,2),times(2,x),1,y),plus(x,1))",
             "collect(plus(times(a,x),times(b,x)),x)",
         })
        Eval(t);
    for (ExprNode* (*step)(ExprNode*) :
         {CasArcToLnCore, CasSplitPowers, CasTrigExpand, CasTCollectCoreAlt, CasExpToTrigTree})
        RunStep(step,
                "plus(asin(x),acosh(x),pow(rat(2,3),plus(x,1)),tan(times(2,x)),"
                "times(sin(x),cos(x)),pow(e,times(cplx(0,1),x)))");
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

// --- the generated table -----------------------------------------------------------

struct Sample {
    std::string x, y;
    std::complex<double> value;
};

struct OracleCase {
    std::string command, input;
    std::vector<Sample> samples;
    int line = 0;
};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<OracleCase> ReadCases() {
    std::vector<OracleCase> cases;
    std::ifstream in(TL_TEST_DATA_DIR "/rewrite_cases.txt");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::istringstream fields(text);
        std::string command, input, samples;
        std::getline(fields, command, '|');
        std::getline(fields, input, '|');
        std::getline(fields, samples);
        OracleCase c{Trim(command), Trim(input), {}, number};
        std::istringstream list(samples);
        std::string one;
        while (std::getline(list, one, ';')) {
            std::istringstream parts(one);
            Sample s;
            double re = 0, im = 0;
            parts >> s.x >> s.y >> re >> im;
            s.value = {re, im};
            c.samples.push_back(s);
        }
        cases.push_back(c);
    }
    return cases;
}

// "p/q" as a rational in the test notation.
std::string Rational(const std::string& pq) {
    const auto slash = pq.find('/');
    return "rat(" + pq.substr(0, slash) + "," + pq.substr(slash + 1) + ")";
}

double RealOf(const ExprNode* x) {
    if (x->kind == kExprReal) return BcdFallbackRealToDouble(x->real);
    ExprNode* real = CasNumberToReal(CasCopyTree(x));
    const double d = real->kind == kExprReal ? BcdFallbackRealToDouble(real->real) : NAN;
    CasFreeTree(real);
    return d;
}

// The value of an approximated tree. The kernel leaves powers of e with a
// complex exponent as they stand; they are computed here, with sums and
// products above them.
std::complex<double> Numeric(const ExprNode* v) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (v->kind == kExprComplex) return {RealOf(v->args.first), RealOf(v->args.rest->node)};
    if (v->kind == kExprReal || CasIsNumber(v)) return {RealOf(v), 0.0};
    if (v->kind == kExprEuler) return {std::exp(1.0), 0.0};
    if (!CasHasArgs(v)) return {kNaN, kNaN};
    if (v->kind == kExprPower && v->args.rest)
        return std::pow(Numeric(v->args.first), Numeric(v->args.rest->node));
    if (v->kind != kExprPlus && v->kind != kExprTimes) return {kNaN, kNaN};
    std::complex<double> value = v->kind == kExprPlus ? 0.0 : 1.0;
    CasForSomeArg(v, [&](const ExprNode* a) {
        value = v->kind == kExprPlus ? value + Numeric(a) : value * Numeric(a);
        return false;
    });
    return value;
}

// The value of a tree (read only) at a point, or NaN when it has none.
std::complex<double> ValueAt(const ExprNode* tree, const Sample& s) {
    ExprNode* x = Build("x");
    ExprNode* y = Build("y");
    ExprNode* vx = Build(Rational(s.x));
    ExprNode* vy = Build(Rational(s.y));
    ExprNode* v = CasReplaceExEvaluate(CasCopyTree(tree), x, vx);
    v = CasApproximate(CasReplaceExEvaluate(v, y, vy));
    const std::complex<double> value = Numeric(v);
    for (ExprNode* t : {x, y, vx, vy, v}) CasFreeTree(t);
    return value;
}

// The command of a line applied to its input.
ExprNode* Rewrite(const std::string& command, const std::string& input) {
    if (command == "arctoln") return CasArcToLnCore(CasEvaluate(Build(input)));
    if (command == "splitpowers") return CasSplitPowers(CasEvaluate(Build(input)));
    if (command == "numden")
        return CasDiv(CasEvaluate(Build("numerator(" + input + ")")),
                      CasEvaluate(Build("denominator(" + input + ")")));
    static const std::pair<const char*, const char*> kHeads[] = {
        {"combine", "combine"},     {"texpand", "tExpand"},     {"tcollect", "tCollect"},
        {"trigtoexp", "trigToExp"}, {"exptotrig", "expToTrig"},
    };
    for (const auto& [name, head] : kHeads)
        if (command == name) return CasEvaluate(Build(std::string(head) + "(" + input + ")"));
    ADD_FAILURE() << "unknown command " << command;
    return Build("0");
}

TEST_F(CasTrigRewriteTest, EveryResultKeepsItsInputsValue) {
    CasSetComplexCalc(1);
    const std::vector<OracleCase> cases = ReadCases();
    ASSERT_GE(cases.size(), 100u) << "tests/data/rewrite_cases.txt";
    for (const OracleCase& c : cases) {
        ASSERT_EQ(c.samples.size(), 8u) << "line " << c.line;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* result = Rewrite(c.command, c.input);
            for (const Sample& s : c.samples) {
                const std::complex<double> got = ValueAt(result, s);
                const double tolerance = 1e-12 * std::max(1.0, std::abs(s.value));
                EXPECT_LE(std::abs(got - s.value), tolerance)
                    << "line " << c.line << ": " << c.command << " " << c.input << " at x = " << s.x
                    << ", y = " << s.y << " gives " << Write(result);
            }
            CasFreeTree(result);
        });
        EXPECT_EQ(raised, 0) << "line " << c.line;
    }
}

}  // namespace
}  // namespace tl
