// The elementary functions and complex operations against a table of random
// arguments computed independently with mpmath (tools/gen_bcd_func_cases.py),
// on each back-end. Errors are measured in units of the 15th significant digit
// of the expected result (of the larger part, for complex results).
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl {
namespace {

struct Case {
    std::string line, name;
    int unit = 0;
    BcdReal arg[4]{};
    std::string want[2];
};

// "d.ddd…E<e>" as printed by Describe, or "0", as a long double.
bool ToLong(const std::string& text, long double& out) {
    if (text == "0") {
        out = 0;
        return true;
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())))) return false;
    std::string t = text;
    for (char& c : t)
        if (c == 'E') c = 'e';
    out = std::strtold(t.c_str(), nullptr);
    return std::isfinite(out);
}

std::vector<Case> LoadCases() {
    std::vector<Case> cases;
    std::ifstream in(TL_TEST_DATA_DIR "/bcd_func_cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Case c;
        c.line = line;
        std::string unit, a[4];
        fields >> c.name >> unit >> a[0] >> a[1] >> a[2] >> a[3] >> c.want[0] >> c.want[1];
        if (!fields) continue;
        c.unit = unit == "-" ? 0 : std::stoi(unit);
        for (int i = 0; i < 4; ++i) c.arg[i] = test::ParseReal(a[i]);
        cases.push_back(c);
    }
    return cases;
}

// Runs the case's function; returns the result parts.
BcdComplex Run(const Case& c) {
    BcdComplex z{c.arg[0], c.arg[1]};
    BcdComplex w{c.arg[2], c.arg[3]};
    BcdReal& x = z.re;
    const std::string& n = c.name;
    if (n == "sqrt")
        BcdSqrt(x);
    else if (n == "exp")
        BcdExp(x);
    else if (n == "pow10")
        BcdPow10(x);
    else if (n == "pow10m1")
        BcdPow10Minus1(x);
    else if (n == "ln")
        BcdLn(x);
    else if (n == "log10")
        BcdLog10(x);
    else if (n == "ln1p")
        BcdLn1p(x);
    else if (n == "log10p1")
        BcdLog10p1(x);
    else if (n == "sinh")
        BcdSinh(x);
    else if (n == "cosh")
        BcdCosh(x);
    else if (n == "tanh")
        BcdTanh(x);
    else if (n == "asinh")
        BcdAsinh(x);
    else if (n == "acosh")
        BcdAcosh(x);
    else if (n == "atanh")
        BcdAtanh(x);
    else if (n == "sin")
        BcdSin(x, c.unit);
    else if (n == "cos")
        BcdCos(x, c.unit);
    else if (n == "tan")
        BcdTan(x, c.unit);
    else if (n == "asin")
        BcdAsin(x, c.unit);
    else if (n == "acos")
        BcdAcos(x, c.unit);
    else if (n == "atan")
        BcdAtan(x, c.unit);
    else if (n == "degtounit")
        BcdDegreesToUnit(x, c.unit);
    else if (n == "radtounit")
        BcdRadiansToUnit(x, c.unit);
    else if (n == "power")
        BcdPower(x, c.arg[1]);
    else if (n == "remainder")
        BcdRemainder(x, c.arg[1]);
    else if (n == "angle")
        BcdAngleOf(x, z.im, c.unit);
    else if (n == "cmul")
        BcdComplexMul(z, w);
    else if (n == "cdiv")
        BcdComplexDiv(z, w);
    else if (n == "cabs")
        BcdComplexAbs(z);
    else if (n == "csqrt")
        BcdComplexSqrt(z, 0);
    else if (n == "cln")
        BcdComplexLn(z, 1, 0);
    else if (n == "cexp")
        BcdComplexExp(z, 1);
    else
        ADD_FAILURE() << "unknown function " << n;
    if (n.front() != 'c' || n == "cos" || n == "cosh") BcdMakeZero(z.im);
    return z;
}

// Error of the case in units of the 15th digit; a huge number when a part is
// not a finite number.
double UlpError(const Case& c, const BcdComplex& got) {
    long double want[2] = {0, 0}, have[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ToLong(c.want[i] == "-" ? "0" : test::Describe(test::ParseReal(c.want[i])), want[i]);
        if (!ToLong(test::Describe(i == 0 ? got.re : got.im), have[i])) return 1e30;
    }
    long double scale = std::max(std::fabs(want[0]), std::fabs(want[1]));
    if (scale == 0) return have[0] == 0 && have[1] == 0 ? 0 : 1e30;
    long double ulp = std::pow(10.0L, std::floor(std::log10(scale)) - 14);
    long double err = std::max(std::fabs(have[0] - want[0]), std::fabs(have[1] - want[1]));
    return static_cast<double>(err / ulp);
}

// Cases where the double-precision back-end's own formulas give up digits:
// its inverse hyperbolic functions square their argument (x^2 leaves the double
// range above about 1e154) and its atanh computes ln(2x / (1 - x) + 1) / 2,
// which cancels for small x.
bool FallbackLosesDigits(const Case& c) {
    long double x = 0;
    ToLong(test::Describe(c.arg[0]), x);
    if (c.name == "asinh" || c.name == "acosh") return std::fabs(x) > 1e150L;
    if (c.name == "atanh") return std::fabs(x) < 1e-3L;
    return false;
}

// Runs the whole table on back-end `backend` and checks every case against
// the tolerance in units of the 15th digit.
void CheckTable(int backend, double (*tolerance)(const std::string& name)) {
    std::vector<Case> cases = LoadCases();
    ASSERT_GT(cases.size(), 1000u) << "missing or short tests/data/bcd_func_cases.txt";
    BcdSetBackend(backend);
    std::map<std::string, double> worst;
    int failures = 0;
    for (const Case& c : cases) {
        if (backend == kBcdBackendFallback && FallbackLosesDigits(c)) continue;
        BcdComplex got = Run(c);
        double err = UlpError(c, got);
        worst[c.name] = std::max(worst[c.name], err);
        // 0.01: the long double measure itself is that exact
        if (err > tolerance(c.name) + 0.01 && ++failures <= 20)
            ADD_FAILURE() << c.line << "\n  got " << test::Describe(got.re) << " "
                          << test::Describe(got.im) << " (" << err << " units)";
    }
    EXPECT_EQ(failures, 0);
    for (const auto& [name, err] : worst)
        ::testing::Test::RecordProperty("worst_" + name, std::to_string(err));
}

class BcdFuncTableTest : public test::NumberTest {};

// The fallback keeps 13 digits of each step: 100 units of the 15th digit per
// rounding, and some functions round two or three times.
TEST_F(BcdFuncTableTest, FallbackAgreesToThirteenDigits) {
    CheckTable(kBcdBackendFallback, [](const std::string&) { return 500.0; });
}

// The handheld's routines compute with 23 digits and round once at the end:
// a unit of the 15th digit covers the rounding of a 23-digit intermediate. The
// complex exponential multiplies two rounded 15-digit reals, e^a and cos b or
// sin b; half a unit of a factor just above 1 is up to five units of a
// product just below 1.
TEST_F(BcdFuncTableTest, HandheldAgreesToFifteenDigits) {
    CheckTable(kBcdBackendHandheld,
               [](const std::string& name) { return name == "cexp" ? 5.0 : 1.0; });
}

}  // namespace
}  // namespace tl
