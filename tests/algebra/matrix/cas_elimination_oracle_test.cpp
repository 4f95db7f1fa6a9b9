// Row reduction, determinants, inverses, LU, QR, characteristic
// polynomials, eigenvalues with multiplicity and null spaces against sympy,
// numeric eigenvalues against numpy:
// tests/data/matrix_elimination_cases.txt, made by
// tools/gen_matrix_elimination_cases.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    std::string more;  // a fourth field where the kind has one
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
        if (f.size() >= 3 && std::string(kinds).find(f[0]) != std::string::npos)
            cases.push_back({f[0], f[1], f[2], f.size() > 3 ? f[3] : ""});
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

// A matrix typed ([[1,2][3,4]]) or shown ([[1,2],[3,4]]) as rows of
// numbers; empty when an entry is not a plain number.
using Rows = std::vector<std::vector<double>>;
Rows ParseRows(const std::string& text) {
    Rows rows;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '[') {
            if (++depth == 2) rows.emplace_back();
            ++i;
        } else if (c == ']') {
            --depth;
            ++i;
        } else if (c == ',') {
            ++i;
        } else {
            char* end = nullptr;
            const double v = std::strtod(text.c_str() + i, &end);
            if (end == text.c_str() + i || rows.empty()) return {};
            rows.back().push_back(v);
            i = static_cast<std::size_t>(end - text.c_str());
        }
    }
    return rows;
}

std::vector<double> Numbers(const std::string& commaSeparated) {
    std::vector<double> out;
    std::stringstream s(commaSeparated);
    for (std::string part; std::getline(s, part, ',');) out.push_back(std::stod(part));
    return out;
}

void ExpectClose(const Rows& got, const Rows& want, double tolerance, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << what;
        for (std::size_t j = 0; j < want[i].size(); ++j)
            EXPECT_NEAR(got[i][j], want[i][j], tolerance * std::max(1.0, std::fabs(want[i][j])))
                << what << " (" << i + 1 << "," << j + 1 << ")";
    }
}

// The rank of some columns, by elimination on doubles.
int NumericRank(Rows m) {
    int rank = 0;
    const std::size_t cols = m.empty() ? 0 : m[0].size();
    for (std::size_t c = 0; c < cols && rank < static_cast<int>(m.size()); ++c) {
        std::size_t best = static_cast<std::size_t>(rank);
        for (std::size_t r = best; r < m.size(); ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[best][c])) best = r;
        if (std::fabs(m[best][c]) < 1e-7) continue;
        std::swap(m[best], m[static_cast<std::size_t>(rank)]);
        const auto& p = m[static_cast<std::size_t>(rank)];
        for (std::size_t r = 0; r < m.size(); ++r) {
            if (r == static_cast<std::size_t>(rank)) continue;
            const double f = m[r][c] / p[c];
            for (std::size_t k = 0; k < cols; ++k) m[r][k] -= f * p[k];
        }
        ++rank;
    }
    return rank;
}

TEST_F(EliminationOracleTest, SympyAgreesOnLuWithoutExchanges) {
    const std::vector<OracleCase> cases = ReadCases("L");
    ASSERT_GE(cases.size(), 10u);
    for (const OracleCase& c : cases) {
        ExpectEval("LU(" + c.typed + ",l,u)", "done");
        EXPECT_EQ(StoredShown("l"), c.expected) << c.typed;
        EXPECT_EQ(StoredShown("u"), c.more) << c.typed;
    }
}

TEST_F(EliminationOracleTest, SympyAgreesOnQrWithANonNegativeDiagonal) {
    const std::vector<OracleCase> cases = ReadCases("Q");
    ASSERT_GE(cases.size(), 10u);
    for (const OracleCase& c : cases) {
        ExpectEval("QR(" + c.typed + ",q,r)", "done");
        const Rows a = ParseRows(c.typed);
        const std::size_t rows = a.size();
        const std::size_t cols = a[0].size();
        const std::vector<double> flat = Numbers(c.expected);
        Rows want(rows, std::vector<double>(cols));
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) want[i][j] = flat[i * cols + j];
        const std::string q = StoredShown("q");
        const std::string r = StoredShown("r");
        ExpectClose(ParseRows(EvalText("approx(" + r + ")")), want, 1e-9, c.typed + " r");
        ExpectClose(ParseRows(EvalText("approx(" + q + Hex("<EE92>") + r + ")")), a, 1e-9, c.typed + " q*r");
        Rows identity(rows, std::vector<double>(rows, 0.0));
        for (std::size_t i = 0; i < rows; ++i) identity[i][i] = 1;
        ExpectClose(ParseRows(EvalText("approx(trn(" + q + ")" + Hex("<EE92>") + q + ")")), identity, 1e-9,
                    c.typed + " q'q");
    }
}

TEST_F(EliminationOracleTest, SympyAgreesOnCharacteristicPolynomials) {
    const std::vector<OracleCase> cases = ReadCases("C");
    ASSERT_GE(cases.size(), 5u);
    for (const OracleCase& c : cases) ExpectEval("expand(" + Hex(c.typed) + ")", c.expected);
}

// Eigenvalues with their multiplicities, and eigenvectors: each column of
// unit length, the first column of every value an eigenvector, and where
// the value has as many independent eigenvectors as its multiplicity, all
// its columns eigenvectors spanning its null space.
TEST_F(EliminationOracleTest, SympyAgreesOnMultiplicitiesAndNullSpaces) {
    const std::vector<OracleCase> cases = ReadCases("M");
    ASSERT_GE(cases.size(), 10u);
    for (const OracleCase& c : cases) {
        const std::string shown = EvalText("eigVl(" + c.typed + ")");
        const std::vector<double> values = ShownValues(shown);
        const std::vector<double> want = Numbers(c.expected);
        ASSERT_EQ(values.size(), want.size()) << c.typed << " shown " << shown;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(values[i], want[i], 1e-9) << c.typed;

        const Rows a = ParseRows(c.typed);
        const Rows vectors = ParseRows(EvalText("eigVc(" + c.typed + ")"));
        const std::size_t n = a.size();
        ASSERT_EQ(vectors.size(), n) << c.typed;
        std::stringstream nullities(c.more);
        for (std::string part; std::getline(nullities, part, ',');) {
            const double value = std::stod(part.substr(0, part.find(':')));
            const int nullity = std::stoi(part.substr(part.find(':') + 1));
            std::vector<std::size_t> columns;
            for (std::size_t j = 0; j < want.size(); ++j)
                if (want[j] == value) columns.push_back(j);
            const bool complete = nullity == static_cast<int>(columns.size());
            Rows span(n);
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const std::size_t j = columns[k];
                double length = 0;
                for (std::size_t i = 0; i < n; ++i) length += vectors[i][j] * vectors[i][j];
                EXPECT_NEAR(length, 1.0, 1e-8) << c.typed << " column " << j + 1;
                if (k > 0 && !complete) continue;
                for (std::size_t i = 0; i < n; ++i) {
                    double residual = -value * vectors[i][j];
                    for (std::size_t m = 0; m < n; ++m) residual += a[i][m] * vectors[m][j];
                    EXPECT_NEAR(residual, 0.0, 1e-7) << c.typed << " column " << j + 1 << " row " << i + 1;
                    span[i].push_back(vectors[i][j]);
                }
            }
            if (complete) EXPECT_EQ(NumericRank(span), nullity) << c.typed << " value " << value;
        }
    }
}

}  // namespace
}  // namespace tl::test
