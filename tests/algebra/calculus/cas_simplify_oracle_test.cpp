// simplify and diff against sympy: tests/data/simplify_cases.txt, made by
// tools/gen_simplify_cases.py. Every simplify result has the value of its
// input at each point (and is not dearer than the evaluated input); every
// derivative has sympy's value.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "calculus_fixture.h"
#include "numbers/bcd_text.h"
#include "oracle_values.h"

namespace tl::test {
namespace {

struct OracleCase {
    char kind;  // 'S' simplify, 'D' diff in x
    std::string typed;
    std::vector<Point> points;
};

std::vector<OracleCase> ReadCases() {
    std::ifstream in(TL_TEST_DATA_DIR "/simplify_cases.txt");
    std::vector<OracleCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        if (f.size() != 4) continue;
        if (cases.empty() || cases.back().typed != f[1] || cases.back().kind != f[0][0])
            cases.push_back({f[0][0], f[1], {}});
        const std::size_t comma = f[2].find(',');
        cases.back().points.push_back(
            {f[2].substr(2, comma - 2), f[2].substr(comma + 3), std::stod(f[3])});
    }
    return cases;
}

using SimplifyOracleTest = CalculusTest;

TEST_F(SimplifyOracleTest, ResultsKeepTheValueAndDerivativesMatch) {
    const std::vector<OracleCase> cases = ReadCases();
    ASSERT_GE(cases.size(), 350u);
    if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    int checked = 0;
    for (const OracleCase& c : cases) {
        const std::string typed = Bytes(c.typed);
        const std::string call =
            c.kind == 'S' ? Bytes("simplify(") + typed + ")" : Bytes("diff(") + typed + ",x)";
        std::string failure;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* result = EvalTyped(call, &failure);
            if (!result) return;
            if (c.kind == 'S') {
                ExprNode* input = EvalTyped(typed, &failure);
                if (input && CasSimplifyCost(result) > CasSimplifyCost(input))
                    failure = "dearer than its input";
                CasFreeTree(input);
            }
            for (const Point& p : c.points) {
                const double v = ValueAt(result, p);
                const double tolerance = 1e-12 * std::max(1.0, std::fabs(p.expected));
                if (!(std::fabs(v - p.expected) <= tolerance)) {
                    std::ostringstream o;
                    o.precision(17);
                    o << "at x=" << p.x << " y=" << p.y << ": " << v << " for " << p.expected;
                    failure = o.str();
                    break;
                }
                ++checked;
            }
            CasFreeTree(result);
        });
        EXPECT_EQ(raised, 0) << c.kind << " " << c.typed;
        EXPECT_EQ(failure, "") << c.kind << " " << c.typed;
        CasMemoryReset();
    }
    EXPECT_GT(checked, 2000);
}

}  // namespace
}  // namespace tl::test
