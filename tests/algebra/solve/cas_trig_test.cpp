#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_pi_multiple.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fallback.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasTrigTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
        CasSetComplexCalc(0);
        BcdSetBackend(1);  // the handheld's own 14-digit routines
    }
};

std::string Eval(const std::string& text) {
    ExprNode* r = CasEvaluate(Build(text));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

void ExpectEvalTable(std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (auto& [in, out] : cases) EXPECT_EQ(Eval(in), out) << in;
}

// The evaluation of a text as the program runs it in the current angle unit:
// arguments to radians before, results back after.
std::string EvalInUnit(const std::string& text) {
    ExprNode* r = CasTrigTreeToAngleUnit(CasEvaluate(CasTrigArgsToRadian(Build(text))));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

// Function names of the case table as tree-text heads (the inverse kinds
// have no plain-text name).
const std::map<std::string, std::string>& Heads() {
    static const std::map<std::string, std::string> heads = {
        {"sin", "sin"},   {"cos", "cos"},   {"tan", "tan"},   {"asin", "k24"},
        {"acos", "k25"},  {"atan", "k26"},  {"sinh", "sinh"}, {"cosh", "cosh"},
        {"tanh", "tanh"}, {"asinh", "k30"}, {"acosh", "k31"}, {"atanh", "k32"},
    };
    return heads;
}

double RealOf(const ExprNode* x) {
    if (x->kind == kExprReal) {
        return BcdFallbackRealToDouble(x->real);
    }
    ExprNode* real = CasNumberToReal(CasCopyTree(x));
    const double d = real->kind == kExprReal ? BcdFallbackRealToDouble(real->real) : NAN;
    CasFreeTree(real);
    return d;
}

std::complex<double> ValueOf(const ExprNode* x) {
    if (x->kind == kExprComplex) return {RealOf(x->args.first), RealOf(x->args.rest->node)};
    return {RealOf(x), 0.0};
}

TEST_F(CasTrigTest, ExactValuesAtMultiplesOfPi) {
    ExpectEvalTable({
        {"sin(div(pi,6))", "rat(1,2)"},
        {"cos(div(times(2,pi),3))", "rat(-1,2)"},
        {"tan(div(pi,12))", Eval("minus(2,sqrt(3))").c_str()},
        {"sin(div(times(5,pi),12))", Eval("div(plus(sqrt(6),sqrt(2)),4)").c_str()},
        {"sin(div(times(25,pi),6))", "rat(1,2)"},
        {"cos(times(-7,pi))", "-1"},
        {"tan(div(times(-3,pi),4))", "1"},
        // A huge multiple is reduced exactly.
        {"sin(plus(times(100000000000000000000001,pi),div(pi,2)))", "-1"},
        // Fifths, eighths and tenths have nested roots.
        {"cos(div(pi,5))", Eval("div(plus(1,sqrt(5)),4)").c_str()},
        {"sin(div(times(3,pi),8))", Eval("div(sqrt(plus(2,sqrt(2))),2)").c_str()},
        {"cos(div(times(29,pi),10))", Eval("neg(div(sqrt(plus(10,times(2,sqrt(5)))),4))").c_str()},
        {"cos(div(times(-38,pi),10))", Eval("div(plus(1,sqrt(5)),4)").c_str()},
        {"tan(div(pi,8))", Eval("minus(sqrt(2),1)").c_str()},
        // Other denominators keep the node, at an angle in [0, pi/2].
        {"sin(div(pi,7))", "sin(times(rat(1,7),pi))"},
        {"sin(div(times(8,pi),7))", "times(-1,sin(times(rat(1,7),pi)))"},
        {"cos(div(times(-13,pi),9))", "times(-1,cos(times(rat(4,9),pi)))"},
        {"tan(div(times(100000000000000000000001,pi),7))", "times(-1,tan(times(rat(1,7),pi)))"},
        {"sin(x)", "sin(x)"},
        // tan at odd multiples of pi/2 is Undefined.
        {"tan(div(pi,2))", "err(201)"},
        {"tan(div(times(-3,pi),2))", "err(201)"},
    });
}

TEST_F(CasTrigTest, InverseFunctionsGiveTheTableAngles) {
    ExpectEvalTable({
        {"asin(div(sqrt(3),2))", "times(rat(1,3),pi)"},
        {"acos(rat(-1,2))", "times(rat(2,3),pi)"},
        {"atan(neg(sqrt(3)))", "times(rat(-1,3),pi)"},
        {"atan(minus(2,sqrt(3)))", "times(rat(1,12),pi)"},
        {"acos(1)", "0"},
        {"asin(rat(1,3))", "asin(rat(1,3))"},
    });
}

TEST_F(CasTrigTest, AngleUnitsApplyAroundEvaluation) {
    ASSERT_EQ(McsInit(), 0);  // the unit lives in the setup flags
    CasSetAngleMode(kCasAngleDegree);
    EXPECT_EQ(EvalInUnit("sin(30)"), "rat(1,2)");
    EXPECT_EQ(EvalInUnit("asin(rat(1,2))"), "30");
    EXPECT_EQ(EvalInUnit("acos(rat(-1,2))"), "120");
    // An exact argument outside the domain: the complex value in degrees.
    CasSetComplexCalc(1);
    ExprNode* r = CasTrigTreeToAngleUnit(CasEvaluate(CasTrigArgsToRadian(Build("asin(2)"))));
    ASSERT_EQ(r->kind, kExprComplex) << Write(r);
    EXPECT_NEAR(ValueOf(r).real(), 90.0, 1e-11);
    EXPECT_NEAR(ValueOf(r).imag(), -75.456129290216893, 1e-11);
    CasFreeTree(r);
    CasSetComplexCalc(0);
    CasSetAngleMode(kCasAngleGrad);
    EXPECT_EQ(EvalInUnit("cos(50)"), Eval("div(sqrt(2),2)"));
}

TEST_F(CasTrigTest, SymmetryCancellationAndImaginaryArguments) {
    ExpectEvalTable({
        {"sin(neg(x))", "times(-1,sin(x))"},
        {"tan(neg(x))", "times(-1,tan(x))"},
        {"cos(neg(x))", "cos(x)"},
        {"cosh(neg(x))", "cosh(x)"},
        {"atanh(neg(x))", "times(-1,atanh(x))"},
        // y - x and x - y: one of them is rewritten, never both back and forth.
        {"sin(minus(y,x))", Eval("neg(sin(minus(x,y)))").c_str()},
        {"sin(minus(x,y))", Eval("sin(minus(x,y))").c_str()},
        {"sin(asin(x))", "x"},
        {"acosh(cosh(x))", "acosh(cosh(x))"},  // only f(f^-1(u)) cancels
        {"tanh(atanh(x))", "x"},
        {"sin(times(cplx(0,1),x))", "times(cplx(0,1),sinh(x))"},
        {"cos(times(cplx(0,1),x))", "cosh(x)"},
        {"cosh(times(cplx(0,1),x))", "cos(x)"},
        {"sinh(times(cplx(0,1),div(pi,6)))", "cplx(0,rat(1,2))"},
        {"sin(list(0,x))", "list(0,sin(x))"},
        {"cos(\"a\")", "err(43)"},
    });
}

TEST_F(CasTrigTest, InfinitiesAndSpecialPoints) {
    ExpectEvalTable({
        {"sin(inf(1))", "err(201)"},
        {"cos(inf(-1))", "err(201)"},
        {"tanh(inf(1))", "1"},
        {"tanh(inf(-1))", "-1"},
        {"atan(inf(1))", "times(rat(1,2),pi)"},
        {"sinh(inf(-1))", "inf(-1)"},
        {"asinh(inf(1))", "inf(1)"},
        {"cosh(inf(-1))", "inf(1)"},
        {"cosh(0)", "1"},
        {"sinh(0)", "0"},
        {"acosh(1)", "0"},
        {"atanh(1)", "inf(1)"},
        {"atanh(-1)", "inf(-1)"},
    });
}

TEST_F(CasTrigTest, RealDomainOfTheInverses) {
    ExpectEvalTable({
        {"asin(2)", "err(17)"},
        {"acos(rat(-3,2))", "err(17)"},
        {"acosh(rat(1,2))", "err(17)"},
        {"atanh(3)", "err(17)"},
        {"asin(2.0)", "err(17)"},
        {"acosh(0.5)", "err(17)"},
        {"atan(2)", "atan(2)"},
    });
    CasSetComplexCalc(1);
    // Complex mode: exact and decimal arguments alike get the principal value
    // (mpmath's, except artanh beyond 1, which takes +i pi/2 from the
    // logarithm form).
    struct Case {
        const char* in;
        double re;
        double im;
    } cases[] = {
        {"asin(2.0)", 1.5707963267948966, -1.3169578969248167},
        {"asin(2)", 1.5707963267948966, -1.3169578969248167},
        {"asin(rat(-7,3))", -1.5707963267948966, 1.4909963089948084},
        {"acos(rat(3,2))", 0.0, 0.96242365011920689},
        {"acos(-2)", 3.1415926535897932, -1.3169578969248167},
        {"acosh(rat(1,2))", 0.0, 1.0471975511965977},
        {"acosh(0)", 0.0, 1.5707963267948966},
        {"acosh(-3)", 1.7627471740390861, 3.1415926535897932},
        {"atanh(2)", 0.54930614433405485, 1.5707963267948966},
        {"atanh(rat(-5,4))", -1.0986122886681097, 1.5707963267948966},
        // Far from 0 the two terms of the logarithm form cancel on one side,
        // and 10^600 squared overflows.
        {"asin(times(-1,pow(10,10)))", -1.5707963267948966, 23.718998110500402},
        {"acos(times(-1,pow(10,10)))", 3.1415926535897932, -23.718998110500402},
        {"asin(cplx(1.0E7,1.0E7))", 0.78539816339744706, 17.157816421798238},
        {"asin(pow(10,600))", 1.5707963267948966, -1382.2442029769874},
        {"asin(-1.0E600)", -1.5707963267948966, 1382.2442029769874},
    };
    for (const Case& c : cases) {
        ExprNode* r = CasEvaluate(Build(c.in));
        ASSERT_EQ(r->kind, kExprComplex) << c.in << " gave " << Write(r);
        const double scale = std::max(1.0, std::abs(std::complex<double>(c.re, c.im)));
        EXPECT_NEAR(ValueOf(r).real(), c.re, 1e-13 * scale) << c.in;
        EXPECT_NEAR(ValueOf(r).imag(), c.im, 1e-13 * scale) << c.in;
        CasFreeTree(r);
    }
    // Inside the domain the exact answers stay exact.
    ExpectEvalTable({
        {"asin(rat(1,2))", Eval("div(pi,6)").c_str()},
        {"acosh(1)", "0"},
        {"atanh(1)", "inf(1)"},
        {"atan(2)", "atan(2)"},
    });
}

TEST_F(CasTrigTest, FunctionOfAMatrixIsNotMappedOverItsElements) {
    // Without the matrix library's eigen data the node waits for it.
    EXPECT_EQ(Eval("sin(mat(mat(1,2),mat(3,4)))"), "sin(mat(mat(1,2),mat(3,4)))");
    // A diagonal matrix needs only its diagonal (a double of diag here):
    // cos of the zero matrix is the identity, not a matrix of ones.
    CasSetKindHandler(kExprDiag, [](ExprNode* node) {
        CasFreeTree(node);
        return Build("list(0,0)");
    });
    EXPECT_EQ(Eval("cos(mat(mat(0,0),mat(0,0)))"), "mat(mat(1.0,0.0),mat(0.0,1.0))");
}

TEST_F(CasTrigTest, ImaginaryPowersOfEUseTheTable) {
    EXPECT_EQ(Eval("pow(e,times(cplx(0,1),div(pi,3)))"),
              Eval("plus(rat(1,2),times(cplx(0,1),div(sqrt(3),2)))"));
    EXPECT_EQ(Eval("pow(e,times(cplx(0,1),pi))"), "-1");
    EXPECT_EQ(Eval("pow(e,times(cplx(0,1),div(pi,7)))"), "pow(e,times(cplx(0,rat(1,7)),pi))");
    EXPECT_EQ(Eval("pow(e,cplx(0,2))"), "pow(e,cplx(0,2))");
}

TEST_F(CasTrigTest, ReducePiMultipleService) {
    struct Case {
        const char* in;
        int accepted;
        const char* out;
    } cases[] = {
        {"0", 1, "0"},
        {"pi", 1, "pi"},
        {"times(-1,pi)", 1, "pi"},
        {"times(rat(25,6),pi)", 1, "times(rat(1,6),pi)"},
        {"times(rat(-1,3),pi)", 1, "times(rat(5,3),pi)"},
        {"times(4,pi)", 1, "0"},
        {"times(rat(13,7),pi)", 1, "times(rat(13,7),pi)"},
        {"times(x,pi)", 0, "times(pi,x)"},
        {"plus(pi,1)", 0, "plus(1,pi)"},
    };
    for (const Case& c : cases) {
        ExprNode* x = CasEvaluate(Build(c.in));
        EXPECT_EQ(CasGetServices().solve.reducePiMultiple(&x), c.accepted) << c.in;
        EXPECT_EQ(Write(x), c.out) << c.in;
        CasFreeTree(x);
    }
    ExprNode* s = CasGetServices().solve.sinOfPiMultiple(Build("sin(times(rat(5,6),pi))"));
    EXPECT_EQ(Write(s), "rat(1,2)");
    CasFreeTree(s);
}

// sympy's exact values, its inverse angles, and mpmath's decimal values.
TEST_F(CasTrigTest, GeneratedCasesAgree) {
    std::ifstream in(TL_TEST_DATA_DIR "/trig_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/trig_cases.txt";
    CasSetComplexCalc(1);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        std::string fn;
        words >> what >> fn;
        const std::string head = Heads().at(fn);
        ++lines;
        if (what == "exact") {
            int k = 0;
            int n = 0;
            std::string value;
            std::string digits;  // mpmath's value, to 30 digits
            words >> k >> n >> value >> digits;
            const std::string arg =
                "div(times(" + std::to_string(k) + ",pi)," + std::to_string(n) + ")";
            ExprNode* r = CasEvaluate(Build(head + "(" + arg + ")"));
            EXPECT_EQ(Write(r), value == "undefined" ? "err(201)" : Eval(value)) << line;
            if (!digits.empty()) {
                ExprNode* approx = CasApproxCopy(r);
                const double want = std::stod(digits);
                EXPECT_NEAR(RealOf(approx), want, 1e-13 * std::max(1.0, std::abs(want))) << line;
                CasFreeTree(approx);
            }
            CasFreeTree(r);
        } else if (what == "inverse") {
            std::string value;
            int p = 0;
            int q = 0;
            words >> value >> p >> q;
            EXPECT_EQ(Eval(head + "(" + value + ")"),
                      Eval("div(times(" + std::to_string(p) + ",pi)," + std::to_string(q) + ")"))
                << line;
        } else {
            std::string re;
            std::string im;
            double vre = 0;
            double vim = 0;
            words >> re >> im >> vre >> vim;
            // Decimal arguments: a point makes a real leaf.
            if (re.find('.') == std::string::npos) re += ".0";
            const std::string arg = im == "0" ? re : "cplx(" + re + "," + im + ")";
            ExprNode* r = CasEvaluate(Build(head + "(" + arg + ")"));
            const std::complex<double> v = ValueOf(r);
            const double scale = std::max(1.0, std::abs(std::complex<double>(vre, vim)));
            EXPECT_NEAR(v.real(), vre, 1e-13 * scale) << line << " gave " << Write(r);
            EXPECT_NEAR(v.imag(), vim, 1e-13 * scale) << line << " gave " << Write(r);
            CasFreeTree(r);
        }
    }
    EXPECT_GT(lines, 1500);
}

}  // namespace
}  // namespace tl
