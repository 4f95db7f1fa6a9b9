// The numeric roots, the resultant and the exact linear solver against the
// table of tools/gen_solve_poly_cases.py (sympy).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_linear_system.h"
#include "algebra/solve/cas_poly_mat.h"
#include "algebra/solve/cas_poly_roots.h"
#include "algebra/solve/cas_resultant.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "support/bcd_build.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

constexpr char kWork[] = "@APLWORK";
using Cx = std::complex<double>;

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

std::vector<std::vector<std::string>> Cases(char tag) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/solve_poly_cases.txt");
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == tag) out.push_back(Split(line, '|'));
    return out;
}

BcdReal IntReal(long long v) {
    return Int(v);
}

double ToDouble(const BcdReal& r) {
    return std::stod(Describe(r));
}

using SolveOracleTest = TypedTest;

TEST_F(SolveOracleTest, NumericRootsMatchToTwelveDigits) {
    const auto cases = Cases('R');
    ASSERT_EQ(cases.size(), 200u);
    for (const auto& c : cases) {
        const std::vector<std::string> coefs = Split(c[1], ',');
        const int n = static_cast<int>(coefs.size()) - 1;
        char f[9] = "@APLWORK", coef[9] = "pol_coef", rslt[9] = "pol_rslt", mult[9] = "pol_mult";
        ASSERT_EQ(OsCreateList(f, coef, kCasComplexBytes, n + 1, kMcsKindComplex), 0);
        ASSERT_EQ(OsCreateList(f, rslt, kCasComplexBytes, n, kMcsKindComplex), 0);
        ASSERT_EQ(OsCreateList(f, mult, 4, n, kMcsKindBytes), 0);
        for (int i = 0; i <= n; ++i) {
            BcdComplex z{IntReal(std::stoll(coefs[i])), BcdReal{}};
            ASSERT_EQ(CasPolyListPut(kWork, "pol_coef", i, z), 0);
        }
        ASSERT_EQ(CasPolyRoots(n, kWork, "pol_coef", "pol_rslt", "pol_mult"), 0) << c[1];
        std::vector<Cx> found;
        std::vector<int> mults;
        for (int i = 0; i < n; ++i) {
            const int m = CasPolyListGetShort(kWork, "pol_mult", i);
            if (!m) break;
            BcdComplex z{};
            ASSERT_EQ(CasPolyListGet(kWork, "pol_rslt", i, &z), 0);
            found.push_back({ToDouble(z.re), ToDouble(z.im)});
            mults.push_back(m);
        }
        for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteVar(kWork, name);
        const std::vector<std::string> roots = Split(c[2], ';');
        EXPECT_EQ(found.size(), roots.size()) << c[1];
        for (const std::string& r : roots) {
            const std::vector<std::string> p = Split(r, ',');
            const Cx want(std::stod(p[0]), std::stod(p[1]));
            bool matched = false;
            for (std::size_t k = 0; k < found.size() && !matched; ++k)
                matched = std::abs(found[k] - want) <= 1e-12 * std::max(1.0, std::abs(want)) &&
                          mults[k] == std::stoi(p[2]);
            EXPECT_TRUE(matched) << c[1] << " root " << r;
        }
    }
}

TEST_F(SolveOracleTest, ResultantsAreExact) {
    const auto cases = Cases('S');
    ASSERT_EQ(cases.size(), 60u);
    for (const auto& c : cases) {
        bool zero = false;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* r = CasResultant(CasEvaluate(Build(c[1])),
                                                 CasEvaluate(Build(c[2])), Build("x"));
                      ExprNode* d = CasExpandForTerms(CasSub(r, CasEvaluate(Build(c[3]))));
                      zero = CasIsZero(d);
                      CasFreeTree(d);
                  }),
                  0)
            << c[1];
        EXPECT_TRUE(zero) << c[1] << " , " << c[2];
    }
}

TEST_F(SolveOracleTest, LinearSystemsAreExact) {
    const auto cases = Cases('L');
    ASSERT_EQ(cases.size(), 60u);
    for (const auto& c : cases) {
        std::string eqs = "list(";
        for (const std::string& e : Split(c[1], ';')) eqs += e + ",";
        eqs.back() = ')';
        int status = -1;
        std::vector<std::string> values;
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* r = CasSolveLinearSystem(CasEvaluate(Build(eqs)),
                                                         Build("list(" + c[2] + ")"), &status);
                      for (int i = 0; i < r->argc; ++i) values.push_back(Write(CasNthArg(r, i)));
                      CasFreeTree(r);
                  }),
                  0);
        EXPECT_EQ(status, std::stoi(c[3])) << eqs;
        if (status != 0 || c[3] != "0") continue;
        const std::vector<std::string> names = Split(c[2], ',');
        const std::vector<std::string> want = Split(c[4], ',');
        ASSERT_EQ(values.size(), want.size()) << eqs;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::vector<std::string> pq = Split(want[i], '/');
            const std::string value = pq[1] == "1" ? pq[0] : "rat(" + pq[0] + "," + pq[1] + ")";
            EXPECT_EQ(values[i], "eq(" + names[i] + "," + value + ")") << eqs;
        }
    }
}

}  // namespace
}  // namespace tl::test
