// The basic matrix functions against sympy: tests/data/matrix_basic_cases.txt,
// made by tools/gen_matrix_basic_cases.py. Exact results must be shown as
// sympy's; irrational norms must approximate sympy's value.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_memory.h"
#include "matrix_fixture.h"
#include "numbers/bcd_text.h"

namespace tl::test {
namespace {

struct OracleCase {
    bool exact;
    std::string typed;
    std::string expected;
};

std::vector<OracleCase> ReadCases() {
    std::ifstream in(TL_TEST_DATA_DIR "/matrix_basic_cases.txt");
    std::vector<OracleCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        if (f.size() == 3) cases.push_back({f[0] == "E", f[1], f[2]});
    }
    return cases;
}

using MatrixOracleTest = MatrixTest;

TEST_F(MatrixOracleTest, SympyAgreesOnEveryCase) {
    const std::vector<OracleCase> cases = ReadCases();
    ASSERT_GE(cases.size(), 200u);
    for (const OracleCase& c : cases) {
        if (c.exact) {
            ExpectEval(c.typed, c.expected);
            continue;
        }
        // The approximation of the exact result, read as a decimal.
        const std::string shown = EvalText("approx(" + c.typed + ")");
        BcdReal value{};
        BcdFromText(shown.c_str(), value);
        EXPECT_NEAR(ToDouble(value), std::stod(c.expected), 1e-9 * std::fabs(std::stod(c.expected)))
            << c.typed << " shown " << shown;
    }
}

}  // namespace
}  // namespace tl::test
