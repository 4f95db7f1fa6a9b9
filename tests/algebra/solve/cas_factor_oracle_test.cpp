// Factoring against sympy: tests/data/factor_poly_cases.txt, made by
// tools/gen_factor_poly_cases.py. Over the integers the factors must be
// sympy's up to sign, with their multiplicities, and multiply back to the
// input; cases the table marks as past the modular factor limit need only
// multiply back. Modulo a prime the monic factors must be sympy's, and the
// cyclotomic coefficients sympy's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_berlekamp.h"
#include "algebra/solve/cas_binomial_split.h"
#include "algebra/solve/cas_factor_driver.h"
#include "solve_fixture.h"

namespace tl::test {
namespace {

using FactorOracleTest = SolveTest;

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

std::vector<std::vector<std::string>> Cases(char kind) {
    std::ifstream in(TL_TEST_DATA_DIR "/factor_poly_cases.txt");
    std::vector<std::vector<std::string>> cases;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == kind) cases.push_back(Split(line, '|'));
    return cases;
}

bool ExpandsToZero(ExprNode* e) {
    ExprNode* z = CasExpandForTerms(e);
    const bool zero = CasIsZero(z);
    CasFreeTree(z);
    return zero;
}

// a = b or a = -b as polynomials (both read).
bool SameUpToSign(const ExprNode* a, const ExprNode* b) {
    return ExpandsToZero(CasSub(CasCopyTree(a), CasCopyTree(b))) ||
           ExpandsToZero(CasAdd(CasCopyTree(a), CasCopyTree(b)));
}

// The factors holding a variable, with multiplicities (copies).
void Flatten(const ExprNode* e, int times, std::vector<std::pair<ExprNode*, int>>* out) {
    if (CasIsNumber(e)) return;
    if (e->kind == kExprTimes) {
        CasForSomeArg(e, [&](const ExprNode* f) {
            Flatten(f, times, out);
            return false;
        });
        return;
    }
    if (e->kind == kExprPower && e->args.rest->node->kind == kExprInteger) {
        Flatten(e->args.first, times * CasBigToShort(e->args.rest->node->integer), out);
        return;
    }
    out->emplace_back(CasCopyTree(e), times);
}

// "" when the factors match, else what went wrong.
std::string CheckFactoring(const std::vector<std::string>& c) {
    std::string problem;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* in = CasEvaluate(Build(c[1]));
        ExprNode* out = CasFactorExpr(CasCopyTree(in));
        const std::string written = Write(out);
        if (!ExpandsToZero(CasSub(CasCopyTree(out), CasCopyTree(in))))
            problem = "not the input: " + written;
        std::vector<std::pair<ExprNode*, int>> ours;
        Flatten(out, 1, &ours);
        std::vector<std::pair<ExprNode*, int>> theirs;
        for (const std::string& item : Split(c[2], ';')) {
            const std::size_t hat = item.rfind('^');
            theirs.emplace_back(CasEvaluate(Build(item.substr(0, hat))),
                                std::stoi(item.substr(hat + 1)));
        }
        if (problem.empty() && c[3] != "L") {
            std::vector<bool> used(theirs.size(), false);
            bool all = ours.size() == theirs.size();
            for (auto& [f, k] : ours) {
                bool matched = false;
                for (std::size_t i = 0; i < theirs.size() && !matched; ++i)
                    if (!used[i] && theirs[i].second == k && SameUpToSign(f, theirs[i].first))
                        used[i] = matched = true;
                all = all && matched;
            }
            if (!all) problem = "factors differ: " + written;
        }
        for (auto& f : ours) CasFreeTree(f.first);
        for (auto& f : theirs) CasFreeTree(f.first);
        CasFreeTree(in);
        CasFreeTree(out);
    });
    return raised ? "raised " + std::to_string(raised) : problem;
}

TEST_F(FactorOracleTest, FactorsOverTheIntegersAreSympys) {
    const auto cases = Cases('F');
    ASSERT_GE(cases.size(), 300u);
    int limited = 0;
    Eval("1");
    for (const auto& c : cases) {
        ASSERT_EQ(c.size(), 4u);
        limited += c[3] == "L";
        const auto before = CurrentKernelUsage();
        const std::string problem = CheckFactoring(c);
        EXPECT_EQ(problem, "") << c[1];
        if (problem.rfind("raised", 0) == 0) {
            CasMemoryReset();
            Eval("1");
            continue;
        }
        EXPECT_EQ(CurrentKernelUsage(), before) << "trees left behind by " << c[1];
    }
    EXPECT_GT(limited, 0);  // the table keeps cases past the limit
}

CasZpPoly Dense(const std::string& text, std::uint16_t p) {
    CasZpPoly a;
    for (const std::string& c : Split(text, ',')) a.insert(a.begin(), static_cast<std::uint16_t>(std::stoi(c) % p));
    CasZpTrim(a);
    return a;
}

TEST_F(FactorOracleTest, FactorsModuloAPrimeAreSympys) {
    const auto cases = Cases('M');
    ASSERT_GE(cases.size(), 40u);
    for (const auto& c : cases) {
        const auto p = static_cast<std::uint16_t>(std::stoi(c[1]));
        std::vector<CasZpPoly> ours = CasFactorModPDense(Dense(c[2], p), p);
        std::vector<CasZpPoly> theirs;
        for (const std::string& f : Split(c[3], ';')) theirs.push_back(Dense(f, p));
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        EXPECT_EQ(ours, theirs) << "mod " << c[1] << ": " << c[2];
    }
}

TEST_F(FactorOracleTest, CyclotomicCoefficientsAreSympys) {
    for (const auto& c : Cases('C')) {
        std::vector<std::int64_t> theirs;
        for (const std::string& v : Split(c[2], ',')) theirs.push_back(std::stoll(v));
        EXPECT_EQ(CasCyclotomicCoefficients(std::stoi(c[1])), theirs) << c[1];
    }
}

}  // namespace
}  // namespace tl::test
