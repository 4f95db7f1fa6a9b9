// fMin and fMax against sympy and scipy: tests/data/extremum_cases.txt, made
// by tools/gen_extremum_cases.py. Exact cases must give the value and every
// point; numeric ones (a precision given) the value and one of the best
// points to that precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "extremum_fixture.h"

namespace tl::test {
namespace {

std::vector<std::vector<std::string>> ReadCases() {
    std::ifstream in(TL_TEST_DATA_DIR "/extremum_cases.txt");
    std::vector<std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string part; std::getline(s, part, '|');) f.push_back(part);
        out.push_back(f);
    }
    return out;
}

double Number(const std::string& t) {
    if (t == "inf") return std::numeric_limits<double>::infinity();
    if (t == "-inf") return -std::numeric_limits<double>::infinity();
    return std::stod(t);
}

std::vector<double> Numbers(const std::string& body) {
    std::vector<double> out;
    std::stringstream s(body);
    for (std::string t; std::getline(s, t, ';');) out.push_back(Number(t));
    return out;
}

// The oracle's common text in the handheld's bytes.
std::string Typed(std::string t) {
    auto replace = [&t](const std::string& from, const std::string& to) {
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
            t.replace(at, from.size(), to);
    };
    replace("e^", "\xEE\x02^");
    return t;
}

bool Near(double a, double b, double tolerance) {
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
}

using ExtremumOracleTest = ExtremumTest;

TEST_F(ExtremumOracleTest, ExactAnalysisAgreesWithSympy) {
    int count = 0;
    for (const auto& c : ReadCases()) {
        if (c[0] != "E") continue;
        ASSERT_EQ(c.size(), 4u);
        ++count;
        std::string shown;
        const std::vector<double> got = ResultNumbers(Typed(c[1]));
        shown = EvalText(Typed(c[1]));
        const std::vector<double> points = Numbers(c[3]);
        ASSERT_EQ(got.size(), points.size() + 1) << c[1] << " gave " << shown;
        EXPECT_TRUE(Near(got[0], Number(c[2]), 1e-11)) << c[1] << " gave " << shown;
        std::vector<double> sorted(got.begin() + 1, got.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(Near(sorted[i], points[i], 1e-11)) << c[1] << " gave " << shown;
    }
    EXPECT_GE(count, 30);
}

TEST_F(ExtremumOracleTest, NumericSearchAgreesWithScipyToItsPrecision) {
    int count = 0;
    for (const auto& c : ReadCases()) {
        if (c[0] != "N") continue;
        ASSERT_EQ(c.size(), 5u);
        ++count;
        std::string shown;
        const std::vector<double> got = ResultNumbers(Typed(c[1]));
        shown = EvalText(Typed(c[1]));
        ASSERT_EQ(got.size(), 2u) << c[1] << " gave " << shown;
        EXPECT_TRUE(Near(got[0], Number(c[2]), 1e-6)) << c[1] << " gave " << shown;
        const double tolerance = 2 * std::pow(10.0, -std::stoi(c[4]));
        bool near = false;
        for (double p : Numbers(c[3])) near = near || std::fabs(got[1] - p) <= tolerance;
        EXPECT_TRUE(near) << c[1] << " gave " << shown;
    }
    EXPECT_GE(count, 10);
}

}  // namespace
}  // namespace tl::test
