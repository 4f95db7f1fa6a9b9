// Definite integrals and gamma against sympy and mpmath:
// tests/data/definite_cases.txt, made by tools/gen_definite_cases.py. Exact
// answers must be exact and match in value, numeric ones must match to 10
// digits (8 for one), divergent ones must be the infinity of the right sign.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_search.h"
#include "calculus_fixture.h"
#include "oracle_values.h"

namespace tl::test {
namespace {

struct OracleCase {
    char family;        // D definite integral, G gamma
    std::string kind;   // E, N, A, +inf, -inf
    std::string typed;  // the typed command
    double expected;
};

std::vector<OracleCase> ReadCases() {
    std::ifstream in(TL_TEST_DATA_DIR "/definite_cases.txt");
    std::vector<OracleCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        if (f[0] == "D" && f.size() >= 5) {
            const double v = f.size() == 6 && !f[5].empty() ? std::stod(f[5]) : 0.0;
            cases.push_back({'D', f[1], "{EE53}(" + f[2] + ",x," + f[3] + "," + f[4] + ")", v});
        } else if (f[0] == "G" && f.size() == 4) {
            cases.push_back({'G', f[1], "gamma(" + f[2] + ")", std::stod(f[3])});
        }
    }
    return cases;
}

// What is wrong with the result (empty when it is right); consumes result.
std::string Judge(const OracleCase& c, ExprNode* result) {
    std::string wrong;
    if (c.kind == "+inf" || c.kind == "-inf") {
        const bool ok = c.kind == "+inf" ? CasIsPlusInfinity(result) : CasIsMinusInfinity(result);
        if (!ok) wrong = "not " + c.kind;
        CasFreeTree(result);
        return wrong;
    }
    if (CasContainsKind(result, kExprIntegral) || CasContainsKind(result, kExprError)) {
        CasFreeTree(result);
        return "no value";
    }
    if (c.kind == "E" && CasContainsKind(result, kExprReal)) wrong = "a decimal for an exact value";
    ExprNode* a = CasApproximate(result);
    const double v = a->kind == kExprReal ? ToDouble(a->real) : std::nan("");
    CasFreeTree(a);
    // The handheld's pi has 15 digits. Numeric values are asked of the
    // integrator to 1E-5 and hold 10 digits, but for x^x on [0, 1], whose
    // derivative is singular at 0: 8 there.
    const bool singularSlope = c.typed.find("x^x,x,0,") != std::string::npos;
    const double digits = c.kind == "E" ? 1e-11 : singularSlope ? 1e-8 : 1e-10;
    const double tolerance = digits * std::max(1.0, std::fabs(c.expected));
    if (!(std::fabs(v - c.expected) <= tolerance)) {
        std::ostringstream o;
        o.precision(17);
        o << v << " for " << c.expected;
        wrong = o.str();
    }
    return wrong;
}

using DefiniteOracleTest = CalculusTest;

TEST_F(DefiniteOracleTest, DefiniteIntegralsAndGammaMatchTheOracle) {
    const std::vector<OracleCase> cases = ReadCases();
    int definite = 0, gamma = 0;
    for (const OracleCase& c : cases) (c.family == 'D' ? definite : gamma) += 1;
    ASSERT_GE(definite, 120);
    ASSERT_GE(gamma, 60);
    if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    for (const OracleCase& c : cases) {
        const bool approximate = c.kind == "A";
        CasSetDecimalMode(approximate ? 1 : 0);
        CasSetApproxRequested(approximate ? 1 : 0);
        std::string failure;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* result = EvalTyped(Bytes(c.typed), &failure);
            if (result) failure = Judge(c, result);
        });
        EXPECT_EQ(raised, 0) << c.typed;
        EXPECT_EQ(failure, "") << c.typed << " (" << c.kind << ")";
        CasMemoryReset();
    }
}

}  // namespace
}  // namespace tl::test
