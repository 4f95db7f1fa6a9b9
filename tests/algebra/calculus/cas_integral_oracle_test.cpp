// The integrator against sympy: tests/data/integral_cases.txt, made by
// tools/gen_integral_cases.py. Every antiderivative found here, differentiated,
// has the integrand's value at each point; what sympy leaves as an integral
// stays an integral here.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_tree_search.h"
#include "calculus_fixture.h"
#include "oracle_values.h"

namespace tl::test {
namespace {

struct IntegralCase {
    bool integrated;  // sympy found an antiderivative
    std::string typed;
    std::vector<Point> points;
};

std::vector<IntegralCase> ReadCases(const char* file) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR "/") + file);
    std::vector<IntegralCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        if (f[0] == "U" && f.size() == 2) {
            cases.push_back({false, f[1], {}});
            continue;
        }
        if (f.size() != 4) continue;
        if (cases.empty() || cases.back().typed != f[1]) cases.push_back({true, f[1], {}});
        const std::size_t comma = f[2].find(',');
        cases.back().points.push_back(
            {f[2].substr(2, comma - 2), f[2].substr(comma + 3), std::stod(f[3])});
    }
    return cases;
}

using IntegralOracleTest = CalculusTest;

// Each case integrated and its antiderivative differentiated back; every
// integrable case must be found: one left unevaluated is a rule lost.
void CheckCases(const std::vector<IntegralCase>& cases) {
    if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    int found = 0;
    std::string left;  // integrable cases left unevaluated
    for (const IntegralCase& c : cases) {
        std::string failure;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* result = EvalTyped(Bytes("{EE53}(") + Bytes(c.typed) + ",x)", &failure);
            if (!result) return;
            if (CasContainsKind(result, kExprIntegral)) {
                if (c.integrated) left += "\n  " + c.typed;
                CasFreeTree(result);
                return;
            }
            if (!c.integrated) failure = "integrated what has no elementary antiderivative";
            ++found;
            ExprNode* x = CasNewName("x");
            ExprNode* d = CasDerivative(result, x);
            for (const Point& p : c.points) {
                const double v = ValueAt(d, p);
                const double tolerance = 1e-10 * std::max(1.0, std::fabs(p.expected));
                if (!(std::fabs(v - p.expected) <= tolerance)) {
                    std::ostringstream o;
                    o.precision(17);
                    o << "at x=" << p.x << ": " << v << " for " << p.expected;
                    failure = o.str();
                    break;
                }
            }
            CasFreeTree(d);
            CasFreeTree(x);
        });
        EXPECT_EQ(raised, 0) << c.typed;
        EXPECT_EQ(failure, "") << c.typed;
        CasMemoryReset();
    }
    int integrable = 0;
    for (const IntegralCase& c : cases) integrable += c.integrated;
    EXPECT_EQ(found, integrable) << "left unevaluated:" << left;
}

TEST_F(IntegralOracleTest, AntiderivativesDifferentiateToTheIntegrand) {
    const std::vector<IntegralCase> cases = ReadCases("integral_cases.txt");
    ASSERT_GE(cases.size(), 250u);
    CheckCases(cases);
}

TEST_F(IntegralOracleTest, SubstitutionsAndHalfAnglesDifferentiateToTheIntegrand) {
    const std::vector<IntegralCase> cases = ReadCases("integral_subst_cases.txt");
    ASSERT_GE(cases.size(), 90u);
    CheckCases(cases);
}

}  // namespace
}  // namespace tl::test
