// Row reduction, determinants and inverses against sympy:
// tests/data/matrix_elimination_cases.txt, made by
// tools/gen_matrix_elimination_cases.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "matrix_fixture.h"

namespace tl::test {
namespace {

struct OracleCase {
    std::string kind;
    std::string typed;
    std::string expected;
};

std::vector<OracleCase> ReadCases(const char* kinds) {
    std::ifstream in(TL_TEST_DATA_DIR "/matrix_elimination_cases.txt");
    std::vector<OracleCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        if (f.size() == 3 && std::string(kinds).find(f[0]) != std::string::npos)
            cases.push_back({f[0], f[1], f[2]});
    }
    return cases;
}

using EliminationOracleTest = MatrixTest;

TEST_F(EliminationOracleTest, SympyAgreesOnRowReductionRankDetAndInverse) {
    const std::vector<OracleCase> cases = ReadCases("ER");
    ASSERT_GE(cases.size(), 150u);
    for (const OracleCase& c : cases) {
        if (c.kind == "E") {
            ExpectEval(c.typed, c.expected);
            continue;
        }
        // An echelon form is not unique: its reduced form is.
        ExpectEval("rref(" + c.typed + ")", c.expected);
        ExpectEval("rref(ref(" + c.typed + "))", c.expected);
    }
}

// The shown list {a,b,...} as numbers.
std::vector<double> ShownValues(std::string shown) {
    std::vector<double> out;
    if (shown.size() < 2 || shown.front() != '{') return out;
    std::stringstream s(shown.substr(1, shown.size() - 2));
    for (std::string part; std::getline(s, part, ',');) out.push_back(std::stod(part));
    return out;
}

TEST_F(EliminationOracleTest, NumpyAgreesOnNumericEigenvalues) {
    const std::vector<OracleCase> cases = ReadCases("V");
    ASSERT_GE(cases.size(), 5u);
    for (const OracleCase& c : cases) {
        const std::string shown = EvalText("eigVl(" + c.typed + ")");
        const std::vector<double> got = ShownValues(shown);
        std::vector<double> want;
        std::stringstream s(c.expected);
        for (std::string part; std::getline(s, part, ',');) want.push_back(std::stod(part));
        ASSERT_EQ(got.size(), want.size()) << c.typed << " shown " << shown;
        // Ten significant digits are shown.
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 2e-9 * std::max(1.0, std::fabs(want[i]))) << c.typed << " #" << i;
    }
}

}  // namespace
}  // namespace tl::test
