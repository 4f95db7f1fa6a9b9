#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_complex_angle.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_fn.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_solve_register.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

// Complex calculation on, names complex unless marked (x@1 is assumed real).
class CasComplexTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
        CasSetComplexCalc(1);
        BcdSetBackend(1);
        // The kernel heap is set up on first use; the memory checks count
        // from here.
        CasFreeTree(CasEvaluate(test::Build("cExpand(pow(e,plus(x,cplx(0,1))))")));
    }
};

std::string Show(ExprNode* r) {
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

std::string Eval(const std::string& text) {
    return Show(CasEvaluate(Build(text)));
}

void ExpectEvalTable(Cases cases) {
    for (auto& [in, out] : cases) EXPECT_EQ(Eval(in), out) << in;
}

// --- a numeric reading of result trees, independent of the kernel ------------

using Cx = std::complex<double>;

double RealOf(const ExprNode* x) {
    ExprNode* real = CasNumberToReal(CasCopyTree(x));
    const double d = real->kind == kExprReal ? BcdFallbackRealToDouble(real->real) : NAN;
    CasFreeTree(real);
    return d;
}

struct Point {
    double x, y;
};

Cx Value(const ExprNode* t, const Point& p);

Cx Arg0(const ExprNode* t, const Point& p) {
    return Value(t->args.first, p);
}

Cx Value(const ExprNode* t, const Point& p) {
    switch (t->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
            return RealOf(t);
        case kExprComplex:
            return {RealOf(t->args.first), RealOf(t->args.rest->node)};
        case kExprPi:
            return M_PI;
        case kExprEuler:
            return M_E;
        case kExprName: {
            const std::string name(t->name.text, strnlen(t->name.text, kExprNameBytes));
            if (name == "x") return p.x;
            if (name == "y") return p.y;
            throw std::runtime_error("unknown name " + name);
        }
        case kExprPlus:
        case kExprTimes: {
            Cx total = t->kind == kExprPlus ? 0.0 : 1.0;
            CasForSomeArg(t, [&](const ExprNode* a) {
                total = t->kind == kExprPlus ? total + Value(a, p) : total * Value(a, p);
                return false;
            });
            return total;
        }
        case kExprPower: {
            const ExprNode* e = t->args.rest->node;
            const Cx base = Arg0(t, p);
            if (e->kind == kExprInteger) return std::pow(base, static_cast<int>(RealOf(e)));
            const Cx exponent = Value(e, p);
            if (base.imag() == 0 && base.real() > 0 && exponent.imag() == 0)
                return std::pow(base.real(), exponent.real());
            return std::pow(base, exponent);
        }
        case 15: {  // signum of a real value
            const double v = Arg0(t, p).real();
            return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
        }
        case kExprAbs:
            return std::abs(Arg0(t, p));
        case kExprArg:
            return std::arg(Arg0(t, p));
        case 18:
            return std::exp(Arg0(t, p));
        case kExprLn:
            return std::log(Arg0(t, p));
        case kExprLog:
            return std::log10(Arg0(t, p));
        case 21:
            return std::sin(Arg0(t, p));
        case 22:
            return std::cos(Arg0(t, p));
        case 23:
            return std::tan(Arg0(t, p));
        case 26:
            return std::atan(Arg0(t, p));
        case 27:
            return std::sinh(Arg0(t, p));
        case 28:
            return std::cosh(Arg0(t, p));
        case 29:
            return std::tanh(Arg0(t, p));
        case kExprRe:
            return Arg0(t, p).real();
        case kExprIm:
            return Arg0(t, p).imag();
        default:
            throw std::runtime_error("no value for " + Write(t));
    }
}

// --- CasMakeComplex and the sums -----------------------------------------------

TEST_F(CasComplexTest, MakeComplexChoosesTheKindOfValue) {
    const auto before = test::CurrentKernelUsage();
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"3", "0"}, "3"},
        {{"x", "0.0"}, "x"},
        {{"1", "2"}, "cplx(1,2)"},
        {{"rat(1,2)", "-1"}, "cplx(rat(1,2),-1)"},
        {{"x", "2"}, "symCplx(x,2)"},
        {{"2", "sin(x)"}, "symCplx(2,sin(x))"},
        // A decimal part makes the other one a decimal.
        {{"2.5", "pi"}, "cplx(2.5,3.14159265358979)"},
        // Complex parts are combined: (1 + 2i) + 3i.
        {{"cplx(1,2)", "3"}, "cplx(1,5)"},
        {{"cplx(1,2)", "cplx(0,1)"}, "cplx(0,2)"},
    };
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(Show(CasMakeComplex(Build(parts.first), Build(parts.second))), expected)
            << parts.first << ", " << parts.second;
    ExprNode* z = CasMakeComplex(Build("x"), Build("y"));
    EXPECT_TRUE(z->flags & kExprFlagEvaluated);
    CasFreeTree(z);
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

TEST_F(CasComplexTest, SymbolicValuesBecomeSums) {
    const auto before = test::CurrentKernelUsage();
    const std::pair<const char*, const char*> cases[] = {
        {"symCplx(x,y)", "plus(times(cplx(0,1),y),x)"},
        {"symCplx(0,y)", "times(cplx(0,1),y)"},
        {"symCplx(x,0)", "x"},
        {"list(symCplx(x,y),symCplx(1,z))",
         "list(plus(times(cplx(0,1),y),x),plus(1,times(cplx(0,1),z)))"},
        // Two infinite parts: the direction is the complex number of theirs.
        {"symCplx(inf(1),inf(-1))", "inf(cplx(1,-1))"},
        {"symCplx(inf(1),inf(x))", "inf(0)"},
        // Nothing symbolic: the tree comes back.
        {"plus(x,1)", "plus(x,1)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Show(CasComplexToSum(Build(in))), out) << in;
    // The evaluating form also rewrites values below the top and dispatches
    // the nodes above them: x + i y - x is i y.
    EXPECT_EQ(Show(CasComplexToSumEval(Build("plus(symCplx(x,y),times(-1,x))"))),
              "times(cplx(0,1),y)");
    EXPECT_EQ(Show(CasComplexToSumEval(Build("eq(symCplx(x,y),plus(symCplx(0,1),x))"))),
              Eval("eq(plus(x,times(cplx(0,1),y)),plus(x,cplx(0,1)))"));
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

// --- cExpand, re and im --------------------------------------------------------

TEST_F(CasComplexTest, CExpandWritesRealPartPlusImaginaryPart) {
    ExpectEvalTable({
        {"cExpand(pow(plus(1,cplx(0,1)),3))", "cplx(-2,2)"},
        {"cExpand(div(1,plus(1,cplx(0,1))))", "cplx(rat(1,2),rat(-1,2))"},
        {"cExpand(pow(e,plus(x@1,times(cplx(0,1),y@1))))",
         "plus(times(cplx(0,1),pow(e,x@1),sin(y@1)),times(pow(e,x@1),cos(y@1)))"},
        // Negative powers go through the conjugate.
        {"cExpand(pow(plus(x@1,times(cplx(0,1),y@1)),-1))",
         Eval("plus(div(x@1,plus(pow(x@1,2),pow(y@1,2))),"
              "times(cplx(0,-1),div(y@1,plus(pow(x@1,2),pow(y@1,2)))))")
             .c_str()},
        // Square roots of numeric values.
        {"cExpand(pow(cplx(3,4),rat(1,2)))", "cplx(2,1)"},
        {"cExpand(pow(cplx(-3,-4),rat(1,2)))", "cplx(1,-2)"},
        {"cExpand(pow(-4,rat(1,2)))", "cplx(0,2)"},
        {"cExpand(abs(plus(x@1,times(cplx(0,1),y@1))))",
         "pow(plus(pow(y@1,2),pow(x@1,2)),rat(1,2))"},
        // A complex name is re(x) + i im(x); a part without a rule keeps
        // its re and im.
        {"cExpand(x)", "plus(times(cplx(0,1),im(x)),re(x))"},
        {"cExpand(asin(x@1))", "plus(times(cplx(0,1),im(asin(x@1))),re(asin(x@1)))"},
        {"cExpand(ln(x@2))", "ln(x@2)"},
        // Lists and equations keep their expanded elements.
        {"cExpand(list(2,pow(x@1,2)))", "list(2,pow(x@1,2))"},
        {"cExpand(eq(pow(plus(x@1,times(cplx(0,1),y@1)),2),0))",
         "eq(plus(times(cplx(0,2),y@1,x@1),times(-1,pow(y@1,2)),pow(x@1,2)),0)"},
    });
}

TEST_F(CasComplexTest, TheImaginaryUnitSymbolIsI) {
    EXPECT_EQ(Show(CasComplexExpandTree(Build("plus(x@1,times(k10(),y@1))"))), "symCplx(x@1,y@1)");
}

TEST_F(CasComplexTest, NamesAreRealInRealModeAndUnderTheVariablesRealSwitch) {
    EXPECT_EQ(Eval("im(x)"), "im(x)");
    EXPECT_EQ(Eval("re(x)"), "re(x)");
    CasSetVarsReal(1);
    EXPECT_EQ(Eval("im(x)"), "0");
    EXPECT_EQ(Eval("cExpand(pow(e,plus(x,times(cplx(0,1),y))))"),
              "plus(times(cplx(0,1),pow(e,x),sin(y)),times(pow(e,x),cos(y)))");
    CasSetVarsReal(0);
    CasSetComplexCalc(0);
    EXPECT_EQ(Eval("cExpand(x)"), "x");
    EXPECT_EQ(Eval("im(x)"), "0");
}

TEST_F(CasComplexTest, ReAndImTakeTheParts) {
    ExpectEvalTable({
        {"re(plus(3,cplx(0,4)))", "3"},
        {"im(plus(3,cplx(0,4)))", "4"},
        {"re(plus(x@1,times(cplx(0,1),y@1)))", "x@1"},
        {"im(plus(x@1,times(cplx(0,1),y@1)))", "y@1"},
        {"im(times(plus(x@1,cplx(0,1)),plus(x@1,cplx(0,-1))))", "0"},
        {"re(sin(plus(x@1,times(cplx(0,1),y@1))))", "times(cosh(y@1),sin(x@1))"},
        {"re(list(cplx(1,2),x@1))", "list(1,x@1)"},
        {"re(lt(x,1))", "err(43)"},
    });
    // Straight to the services: equations map over their sides, and a part
    // that cannot be computed stays an evaluated re node.
    EXPECT_EQ(Show(CasImCore(Build("eq(cplx(1,2),symCplx(x,y))"))), "eq(2,y)");
    ExprNode* kept = CasReCore(Build("asin(x)"));
    EXPECT_EQ(Write(kept), "re(asin(x))");
    EXPECT_TRUE(kept->flags & kExprFlagEvaluated);
    CasFreeTree(kept);
}

TEST_F(CasComplexTest, ExpandableTreesAreThoseWithRules) {
    const std::pair<const char*, int> cases[] = {
        {"plus(x,times(cplx(0,1),y))", 1},
        {"pow(plus(x,cplx(0,1)),-3)", 1},
        {"pow(e,plus(x,cplx(0,1)))", 1},
        {"pow(cplx(3,4),rat(1,2))", 1},
        {"ln(abs(tanh(symCplx(x,y))))", 1},
        {"pow(x,rat(1,2))", 0},
        {"pow(plus(x,cplx(0,1)),100)", 0},
        {"plus(1,asin(x))", 0},
        {"list(x)", 0},
        {"\"ab\"", 0},
    };
    for (const auto& [in, expandable] : cases) {
        ExprNode* t = Build(in);
        EXPECT_EQ(CasIsComplexExpandable(t), expandable) << in;
        CasFreeTree(t);
    }
}

// --- modulus, angle and logarithm ------------------------------------------------

TEST_F(CasComplexTest, AbsOfComplexValues) {
    const auto before = test::CurrentKernelUsage();
    EXPECT_EQ(Show(CasAbsComplex(Build("abs(cplx(3,4))"))), "5");
    EXPECT_EQ(Show(CasAbsComplex(Build("abs(symCplx(0,y))"))), "abs(y)");
    EXPECT_EQ(Show(CasAbsComplex(Build("abs(symCplx(x,y))"))),
              "pow(plus(pow(y,2),pow(x,2)),rat(1,2))");
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

TEST_F(CasComplexTest, AngleOfPartsByTheSignsOfThePartsAndTheirInfinities) {
    const auto before = test::CurrentKernelUsage();
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"0", "-1"}, "times(rat(-1,2),pi)"},
        {{"0", "2"}, "times(rat(1,2),pi)"},
        {{"-1", "0"}, "pi"},
        {{"3", "0"}, "0"},
        {{"1", "1"}, "times(rat(1,4),pi)"},
        {{"-1", "1"}, "times(rat(3,4),pi)"},
        {{"-1", "-1"}, "times(rat(-3,4),pi)"},
        {{"inf(-1)", "1"}, "pi"},
        {{"inf(-1)", "-1"}, "times(-1,pi)"},
        {{"inf(1)", "-5"}, "0"},
        {{"1", "inf(-1)"}, "times(rat(-1,2),pi)"},
        {{"inf(1)", "inf(1)"}, "times(rat(1,4),pi)"},
        {{"inf(0)", "1"}, "err(201)"},
        {{"2", "inf(0)"}, "err(201)"},
        {{"0", "0"}, "err(201)"},
        // Undecided signs.
        {{"x", "1"}, "plus(times(rat(1,2),pi),times(-1,atan(x)))"},
        {{"x", "y"},
         "times(2,atan(times(y,pow(plus(pow(plus(pow(y,2),pow(x,2)),rat(1,2)),x),-1))))"},
    };
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(Show(CasAngleOfParts(Build(parts.first), Build(parts.second))), expected)
            << parts.first << ", " << parts.second;
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

TEST_F(CasComplexTest, ArgOfComplexValues) {
    const auto before = test::CurrentKernelUsage();
    const std::string angleOfOneAndY = Show(CasAngleOfParts(Build("1"), Build("y")));
    const std::pair<const char*, std::string> cases[] = {
        {"arg(0)", "err(201)"},
        {"arg(-3)", "pi"},
        {"arg(rat(1,3))", "0"},
        {"arg(cplx(0,-2))", "times(rat(-1,2),pi)"},
        {"arg(cplx(-1,0.5))", "2.67794504458898"},
        {"arg(symCplx(x,y))", Show(CasAngleOfParts(Build("x"), Build("y")))},
        {"arg(symCplx(x,y@4))", "plus(times(rat(-1,2),pi),times(-1,atan(times(pow(y@4,-1),x))))"},
        {"arg(symCplx(1,y))", angleOfOneAndY},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Show(CasArgOfComplex(Build(in))), out) << in;
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

TEST_F(CasComplexTest, LogarithmsOfComplexAndNegativeValues) {
    const auto before = test::CurrentKernelUsage();
    EXPECT_EQ(Show(CasComplexToSum(CasLnComplexArg(Build("ln(-2)")))),
              "plus(ln(2),times(cplx(0,1),pi))");
    EXPECT_EQ(Show(CasLnComplexArg(Build("ln(cplx(3,4))"))), "symCplx(ln(5),atan(rat(4,3)))");
    EXPECT_EQ(Show(CasLnComplexArg(Build("ln(x)"))), "ln(x)");
    ExprNode* log = CasComplexToSum(CasLogComplexArg(Build("log(-10)")));
    EXPECT_EQ(Write(log), "plus(1,times(cplx(0,1),pow(ln(10),-1),pi))");
    const Cx v = Value(log, {0, 0});
    EXPECT_NEAR(v.real(), 1.0, 1e-14);
    EXPECT_NEAR(v.imag(), 1.36437635384184, 1e-13);
    CasFreeTree(log);
    // Neither complex nor negative: the node is dispatched as it is.
    EXPECT_EQ(Show(CasLogComplexArg(Build("log(x)"))), "log(x)");
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

TEST_F(CasComplexTest, TheKernelReachesTheServices) {
    const CasSolveServices& solve = CasGetServices().solve;
    EXPECT_EQ(solve.complexExpandTree, &CasComplexExpandTree);
    EXPECT_EQ(solve.makeComplex, &CasMakeComplex);
    EXPECT_EQ(solve.lnComplexArg, &CasLnComplexArg);
    EXPECT_EQ(solve.argOfComplex, &CasArgOfComplex);
    EXPECT_EQ(CasKindHandler(81), &CasFnCExpand);
    EXPECT_EQ(CasKindHandler(kExprRe), &CasFnRe);
    EXPECT_EQ(CasKindHandler(kExprIm), &CasFnIm);
    // The kernel's parts of values go through the expansion now.
    EXPECT_EQ(Show(CasImagPart(Build("plus(x@1,times(cplx(0,1),sin(y@1)))"))), "sin(y@1)");
    EXPECT_EQ(Show(CasRealPart(Build("pow(plus(x@1,cplx(0,1)),2)"))), Eval("plus(pow(x@1,2),-1)"));
}

int g_expansions = 0;

ExprNode* CountedExpansion(ExprNode* tree) {
    ++g_expansions;
    return CasComplexExpandTree(tree);
}

// The imaginary part, costly with names taken as complex, is only worked out
// where a part of the tree may be complex: it can only make such a tree real.
TEST_F(CasComplexTest, MayBeComplexExpandsOnlyTreesWithAComplexPart) {
    CasServices services = CasGetServices();
    services.solve.complexExpandTree = CountedExpansion;
    CasSetServices(services);
    CasSetComplexCalc(0);
    CasSetVarsReal(0);
    g_expansions = 0;
    ExprNode* polynomial = CasEvaluate(Build("plus(pow(x,21),times(21,pow(x,20)),times(210,x),1)"));
    EXPECT_EQ(CasMayBeComplex(polynomial), 0);
    EXPECT_EQ(g_expansions, 0);
    CasFreeTree(polynomial);

    // i x - i x, unevaluated: its parts are complex, its imaginary part 0.
    CasSetComplexCalc(1);
    CasSetVarsReal(1);
    ExprNode* cancelling = Build("plus(times(cplx(0,1),x),times(cplx(0,-1),x))");
    EXPECT_EQ(CasMayBeComplex(cancelling), 0);
    EXPECT_GT(g_expansions, 0);
    CasFreeTree(cancelling);
    ExprNode* imaginary = Build("plus(times(cplx(0,1),x),y)");
    EXPECT_EQ(CasMayBeComplex(imaginary), 1);
    CasFreeTree(imaginary);
}

// --- the sympy table ----------------------------------------------------------------

bool HoldsImaginary(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
               return n->kind == kExprComplex || n->kind == kExprSymbolicComplex ? 1 : 0;
           }) != 0;
}

bool Close(double got, double want) {
    return std::abs(got - want) <= 1e-12 * std::max(1.0, std::abs(want));
}

TEST_F(CasComplexTest, ExpansionsAgreeWithSympy) {
    std::ifstream in(TL_TEST_DATA_DIR "/complex_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/complex_cases.txt";
    CasSetVarsReal(1);
    const auto before = test::CurrentKernelUsage();
    std::string line;
    std::string text;
    ExprNode* re = nullptr;
    ExprNode* im = nullptr;
    ExprNode* sum = nullptr;
    int cases = 0, points = 0;
    auto release = [&] {
        CasFreeTree(re);
        CasFreeTree(im);
        CasFreeTree(sum);
        re = im = sum = nullptr;
    };
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "case") {
            release();
            fields >> text;
            ++cases;
            ExprNode* value = CasEvaluate(Build(text));
            sum = CasEvaluate(CasNewNode1(81, CasCopyTree(value)));
            CasSplitComplex(CasComplexExpandTree(value), &re, &im);
            EXPECT_FALSE(HoldsImaginary(re)) << text << " re: " << Write(re);
            EXPECT_FALSE(HoldsImaginary(im)) << text << " im: " << Write(im);
            continue;
        }
        ASSERT_EQ(tag, "point");
        Point p{};
        double wantRe = 0, wantIm = 0;
        fields >> p.x >> p.y >> wantRe >> wantIm;
        ++points;
        try {
            const Cx gotRe = Value(re, p);
            const Cx gotIm = Value(im, p);
            const Cx gotSum = Value(sum, p);
            EXPECT_TRUE(Close(gotRe.real(), wantRe) && Close(gotIm.real(), wantIm) &&
                        Close(gotSum.real(), wantRe) && Close(gotSum.imag(), wantIm))
                << text << " at " << p.x << ", " << p.y << ": " << gotRe.real() << " + "
                << gotIm.real() << " i, sum " << gotSum << "; want " << wantRe << " + " << wantIm
                << " i\n  re: " << Write(re) << "\n  im: " << Write(im);
        } catch (const std::runtime_error& e) {
            ADD_FAILURE() << text << ": " << e.what();
        }
    }
    release();
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
    EXPECT_EQ(cases, 200);
    EXPECT_EQ(points, 2000);
}

}  // namespace
}  // namespace tl
