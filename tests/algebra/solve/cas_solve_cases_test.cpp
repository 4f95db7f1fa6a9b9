// solve against the table of tools/gen_solve_cases.py (sympy and mpmath):
// equations compared by their real roots, systems as sets of solutions,
// inequalities by the solution set as shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/solve/cas_constn.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

std::vector<std::vector<std::string>> Cases(char tag) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/solve_cases.txt");
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == tag) out.push_back(Split(line, '|'));
    return out;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The table's spelling in the handheld's typed text.
std::string TypedText(const std::string& text) {
    std::string s;
    for (char ch : text) s += ch == '{' ? "{7B}" : ch == '}' ? "{7D}" : std::string(1, ch);
    s = Replace(s, "e^", "{EE02}^");
    s = Replace(s, "*", "{EE92}");
    s = Replace(s, "\xE2\x89\xA4", "{EE12}");  // <=
    s = Replace(s, "\xE2\x89\xA5", "{EE13}");  // >=
    return Bytes(s);
}

std::string ShownText(std::string s) {
    s = Replace(s, "\xE2\x89\xA4", "\xEE\x12");
    return Replace(s, "\xE2\x89\xA5", "\xEE\x13");
}

// The decimals of a shown answer, in order.
std::vector<double> Numbers(const std::string& shown) {
    std::vector<double> out;
    const std::string text = Replace(shown, "\xEE\x03", "e");
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '=') continue;
        char* end = nullptr;
        out.push_back(std::strtod(text.c_str() + k + 1, &end));
    }
    return out;
}

std::vector<double> Parse(const std::string& values) {
    std::vector<double> out;
    if (values == "-") return out;
    for (const std::string& v : Split(values, ',')) out.push_back(std::strtod(v.c_str(), nullptr));
    return out;
}

bool Close(double a, double b) {
    return std::fabs(a - b) <= 1e-8 * std::max(1.0, std::fabs(b));
}

using SolveCasesTest = TypedTest;

TEST_F(SolveCasesTest, EquationsMatchTheirRealRoots) {
    const auto cases = Cases('E');
    ASSERT_GT(cases.size(), 100u);
    for (const auto& c : cases) {
        const std::string shown = EvalText(TypedText("approx(solve(" + c[1] + ",x))"));
        const std::vector<double> want = Parse(c[2]);
        if (want.empty()) {
            EXPECT_EQ(shown, "No Solution") << c[1];
            continue;
        }
        std::vector<double> got = Numbers(shown);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got.size(), want.size()) << c[1] << " gave " << shown;
        if (got.size() != want.size()) continue;
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_TRUE(Close(got[k], want[k])) << c[1] << ": " << got[k] << " vs " << want[k];
    }
}

// The approximated answer to a system against the expected solutions (each
// the values in the order of the names, ";" between them, "-" for none),
// compared as sets.
void ExpectSolutionSet(const std::string& eqs, const std::string& names,
                       const std::string& solutions) {
    const std::size_t n = Split(names, ',').size();
    const std::string shown = EvalText(
        TypedText("approx(solve({" + Replace(eqs, ";", ",") + "},{" + names + "}))"));
    std::vector<std::vector<double>> want;
    if (solutions != "-")
        for (const std::string& s : Split(solutions, ';')) want.push_back(Parse(s));
    if (want.empty()) {
        EXPECT_EQ(shown, "No Solution") << eqs;
        return;
    }
    const std::vector<double> flat = Numbers(shown);
    EXPECT_EQ(flat.size(), want.size() * n) << eqs << " gave " << shown;
    for (const auto& w : want) {
        bool found = false;
        for (std::size_t k = 0; k + n <= flat.size() && !found; k += n) {
            found = true;
            for (std::size_t j = 0; j < n; ++j) found = found && Close(flat[k + j], w[j]);
        }
        EXPECT_TRUE(found) << eqs << " misses " << solutions << " in " << shown;
    }
}

TEST_F(SolveCasesTest, SystemsMatchAsSetsOfSolutions) {
    const auto cases = Cases('S');
    ASSERT_GE(cases.size(), 80u);
    for (const auto& c : cases) ExpectSolutionSet(c[1], c[2], c[3]);
}

// Nonlinear systems in two and three names against sympy's real solutions
// (tools/gen_system_cases.py).
TEST_F(SolveCasesTest, NonlinearSystemsMatchTheirRealSolutions) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/system_cases.txt");
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto c = Split(line, '|');
        ASSERT_EQ(c.size(), 3u) << line;
        // Each entry line starts with no names bound, as on the command line
        // (solve binds its names while the line is read).
        CasClearWorkState();
        ExpectSolutionSet(c[0], c[1], c[2]);
        ++checked;
    }
    EXPECT_GE(checked, 300);
}

TEST_F(SolveCasesTest, InequalitiesGiveTheSolutionSet) {
    const auto cases = Cases('I');
    ASSERT_GE(cases.size(), 120u);
    for (const auto& c : cases)
        EXPECT_EQ(EvalText(TypedText("solve(" + c[1] + ",x)")), ShownText(c[2])) << c[1];
}

}  // namespace
}  // namespace tl::test
