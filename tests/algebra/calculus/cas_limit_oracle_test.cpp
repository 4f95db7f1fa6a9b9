// The limit engine and the series expansion against sympy:
// tests/data/limit_cases.txt, made by tools/gen_limit_cases.py. A limit the
// engine answers must be sympy's (infinities by sign); one it leaves
// unevaluated is not wrong. Series agree exponent by exponent and
// coefficient by coefficient.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "calculus_fixture.h"
#include "oracle_values.h"

namespace tl::test {
namespace {

std::vector<std::vector<std::string>> ReadLines() {
    std::ifstream in(TL_TEST_DATA_DIR "/limit_cases.txt");
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        lines.push_back(f);
    }
    return lines;
}

// The decimal value of a numeric tree; NaN otherwise.
double Approx(const ExprNode* t) {
    ExprNode* a = CasApproximate(CasCopyTree(t));
    double v = std::nan("");
    if (a->kind == kExprReal) v = ToDouble(a->real);
    CasFreeTree(a);
    return v;
}

bool Close(double got, double want) {
    return std::fabs(got - want) <= 1e-9 * std::max(1.0, std::fabs(want));
}

using LimitOracleTest = CalculusTest;

TEST_F(LimitOracleTest, LimitsAgreeWithSympyWhereAnswered) {
    if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    int cases = 0, answered = 0;
    for (const auto& f : ReadLines()) {
        if (f[0] != "L") continue;
        ASSERT_EQ(f.size(), 5u);
        ++cases;
        std::string typed = "lim(" + f[1] + ",x," + f[2] + (f[3] == "0" ? "" : "," + f[3]) + ")";
        std::string failure;
        ExprNode* r = EvalTyped(Bytes(typed), &failure);
        ASSERT_NE(r, nullptr) << typed << ": " << failure;
        const std::string& want = f[4];
        if (r->kind != kExprLim) {
            ++answered;
            if (want == "inf") {
                EXPECT_TRUE(CasIsPlusInfinity(r)) << typed;
            } else if (want == "-inf") {
                EXPECT_TRUE(CasIsMinusInfinity(r)) << typed;
            } else if (want == "undef") {
                EXPECT_TRUE(CasErrorHasCode(r, 201) || r->kind == kExprUndefined) << typed;
            } else {
                const double got = Approx(r);
                EXPECT_TRUE(Close(got, std::stod(want))) << typed << " gave " << got << ", sympy " << want;
            }
        }
        CasFreeTree(r);
    }
    std::printf("limits answered: %d of %d\n", answered, cases);
}

TEST_F(LimitOracleTest, SeriesAgreeWithSympyCoefficientByCoefficient) {
    if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    int cases = 0, expanded = 0;
    for (const auto& f : ReadLines()) {
        if (f[0] != "S") continue;
        ASSERT_EQ(f.size(), 5u);
        ++cases;
        std::string failure;
        ExprNode* e = EvalTyped(Bytes(f[1]), &failure);
        ASSERT_NE(e, nullptr) << f[1] << ": " << failure;
        int flag = 0;
        ExprNode* s = CasSeriesCore(CasNewSeriesRequest(CasNewName("x"), Number(f[2]), e, 0),
                                    std::stoi(f[3]), &flag);
        std::map<int, double> want;
        std::stringstream terms(f[4]);
        for (std::string t; std::getline(terms, t, ';');) {
            const auto colon = t.find(':');
            want[std::stoi(t.substr(0, colon))] = std::stod(t.substr(colon + 1));
        }
        if (!CasIsUndetermined(s)) {
            ++expanded;
            std::map<int, double> got;
            ExprNode* list = CasNthArg(s, kSeriesTermsArg);
            for (int i = 0; i < list->argc; ++i) {
                ExprNode* pair = CasNthArg(list, i);
                got[static_cast<int>(Approx(pair->args.first))] = Approx(pair->args.rest->node);
            }
            EXPECT_EQ(got.size(), want.size()) << f[1] << " at " << f[2];
            for (const auto& [k, v] : want)
                EXPECT_TRUE(got.count(k) && Close(got[k], v))
                    << f[1] << " at " << f[2] << ": exponent " << k << " sympy " << v;
        }
        CasFreeTree(s);
    }
    // Every series of these kinds has an expansion.
    EXPECT_EQ(expanded, cases);
}

}  // namespace
}  // namespace tl::test
