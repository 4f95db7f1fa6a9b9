// The list statistics and FFT/IFFT against Python's fractions and numpy:
// tests/data/list_cases.txt, made by tools/gen_list_cases.py. Every weighted
// statistic is there twice, with its frequencies and with the data expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "base/setup_flags.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

std::vector<std::vector<std::string>> ReadLines(char kind) {
    std::ifstream in(TL_TEST_DATA_DIR "/list_cases.txt");
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != kind) continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        out.push_back(f);
    }
    return out;
}

std::vector<std::complex<double>> ParseValues(const std::string& body) {
    std::vector<std::complex<double>> out;
    std::stringstream s(body);
    for (std::string pair; std::getline(s, pair, ';');) {
        const std::size_t comma = pair.find(',');
        out.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
    }
    return out;
}

std::complex<double> ElementValue(const ExprNode* x) {
    if (x->kind == kExprReal) return {ToDouble(x->real), 0.0};
    if (x->kind == kExprComplex && x->argc == 2 && x->args.first->kind == kExprReal &&
        x->args.rest->node->kind == kExprReal)
        return {ToDouble(x->args.first->real), ToDouble(x->args.rest->node->real)};
    return {std::nan(""), std::nan("")};
}

using ListOracleTest = MatrixTest;

TEST_F(ListOracleTest, StatisticsAgreeWeightedAndExpandedInBothSettings) {
    const auto cases = ReadLines('S');
    ASSERT_GE(cases.size(), 1000u);
    for (const auto& c : cases) {
        ASSERT_EQ(c.size(), 4u);
        OsSetSetupFlag(34, static_cast<std::uint8_t>(std::stoi(c[1])));
        ExpectEval(Hex(c[2]), c[3]);
    }
}

TEST_F(ListOracleTest, TransformsAgreeWithNumpyToTwelveDigits) {
    CasSetComplexMode(2);
    const auto cases = ReadLines('F');
    ASSERT_GE(cases.size(), 80u);
    for (const auto& c : cases) {
        ASSERT_EQ(c.size(), 3u);
        const std::vector<std::complex<double>> expected = ParseValues(c[2]);
        double scale = 0;
        for (const auto& v : expected) scale = std::max(scale, std::abs(v));
        std::vector<std::complex<double>> got;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* r = CasEvaluate(Build(c[1]));
            if (r->kind == kExprList)
                for (int i = 0; i < r->argc; ++i) got.push_back(ElementValue(CasNthArg(r, i)));
            CasFreeTree(r);
        });
        ASSERT_EQ(raised, 0) << c[1];
        ASSERT_EQ(got.size(), expected.size()) << c[1];
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_LE(std::abs(got[i] - expected[i]), 1e-12 * std::max(scale, 1.0))
                << c[1] << " element " << i << ": " << got[i] << " vs " << expected[i];
    }
}

}  // namespace
}  // namespace tl::test
