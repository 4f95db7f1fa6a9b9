// The numeric polynomial roots on main-memory lists, and the element reads
// and writes that the statistics engine shares.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/solve/cas_poly_mat.h"
#include "algebra/solve/cas_poly_roots.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/os_real_bytes.h"
#include "solve_fixture.h"
#include "support/bcd_build.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

constexpr char kWork[] = "@APLWORK";
using Cx = std::complex<double>;

double ToDouble(const BcdReal& r) {
    return std::stod(Describe(r));
}

BcdReal FromDouble(double v) {
    if (v == 0) return BcdReal{};
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(v));  // d.dddddddddddddde+XX
    std::string digits(text, 16);
    return Real(v < 0, digits, std::atoi(text + 17));
}

BcdComplex C(double re, double im = 0) {
    return {FromDouble(re), FromDouble(im)};
}

bool Exists(const char* name) {
    int count = 0;
    return OsGetListCount(kWork, name, nullptr, nullptr, nullptr, &count) == 0;
}

void MakeList(const char* name, int count, std::uint32_t bytes, int kind) {
    char f[9] = "@APLWORK", n[9] = {};
    std::snprintf(n, sizeof n, "%s", name);
    ASSERT_EQ(OsCreateList(f, n, bytes, count, kind), 0);
}

struct Root {
    Cx z;
    int mult;
};

class PolyRootsTest : public SolveTest {
protected:
    // Coefficients, leading first; the code and the distinct roots found.
    int Solve(const std::vector<Cx>& coef, std::vector<Root>* roots) {
        const int n = static_cast<int>(coef.size()) - 1;
        MakeList("pol_coef", n + 1, kCasComplexBytes, kMcsKindComplex);
        for (int i = 0; i <= n; ++i)
            EXPECT_EQ(CasPolyListPut(kWork, "pol_coef", i, C(coef[i].real(), coef[i].imag())), 0);
        MakeList("pol_rslt", n, kCasComplexBytes, kMcsKindComplex);
        MakeList("pol_mult", n, 4, kMcsKindBytes);
        const int code = CasPolyRoots(n, kWork, "pol_coef", "pol_rslt", "pol_mult");
        if (code) return code;
        for (int i = 0; i < n; ++i) {
            const int mult = CasPolyListGetShort(kWork, "pol_mult", i);
            if (!mult) break;
            BcdComplex z{};
            EXPECT_EQ(CasPolyListGet(kWork, "pol_rslt", i, &z), 0);
            roots->push_back({{ToDouble(z.re), ToDouble(z.im)}, mult});
        }
        for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteVar(kWork, name);
        return 0;
    }
};

// The polynomial with these roots, leading coefficient 1.
std::vector<Cx> FromRoots(const std::vector<Cx>& roots) {
    std::vector<Cx> p{1.0};
    for (const Cx& r : roots) {
        p.push_back(0.0);
        for (std::size_t i = p.size() - 1; i > 0; --i) p[i] -= r * p[i - 1];
    }
    return p;
}

TEST_F(PolyRootsTest, MatrixElementsKeepTheirSizeRule) {
    char f[9] = "@APLWORK", n[9] = "m";
    ASSERT_EQ(OsCreateMatrix(f, n, 12, 2, 2, kMcsKindReal), 0);
    ASSERT_EQ(CasMatrixSetComplex(kWork, "m", 0, 0, C(2)), 0);
    std::uint32_t size = 0;
    McsAddr at = 0;
    int kind = 0;
    ASSERT_EQ(OsGetMatrixElement(kWork, "m", 0, 0, &size, &at, &kind), 0);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(kind, kMcsKindReal);

    ASSERT_EQ(CasMatrixSetComplex(kWork, "m", 0, 1, C(2, 3)), 0);
    ASSERT_EQ(OsGetMatrixElement(kWork, "m", 0, 1, &size, &at, &kind), 0);
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(kind, kMcsKindComplex);
    // Once complex, a real value keeps the 24 bytes.
    ASSERT_EQ(CasMatrixSetComplex(kWork, "m", 0, 1, C(5)), 0);
    ASSERT_EQ(OsGetMatrixElement(kWork, "m", 0, 1, &size, &at, &kind), 0);
    EXPECT_EQ(size, 24u);

    BcdComplex z{};
    ASSERT_EQ(CasMatrixGetComplex(kWork, "m", 0, 0, &z), 0);
    EXPECT_EQ(ToDouble(z.re), 2.0);
    EXPECT_EQ(ToDouble(z.im), 0.0);
    ASSERT_EQ(CasMatrixGetComplex(kWork, "m", 1, 1, &z), 0);
    EXPECT_EQ(ToDouble(z.im), 0.0);
    EXPECT_EQ(CasMatrixGetComplex(kWork, "m", 2, 0, &z), kMcsErrElemRange);
    EXPECT_EQ(CasPolyListGet(kWork, "m", 0, &z), kMcsErrNotContainer);
}

TEST_F(PolyRootsTest, RepeatedRootsMergeRealOnesFirst) {
    std::vector<Root> roots;
    ASSERT_EQ(Solve(FromRoots({1, 1, -2}), &roots), 0);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].z, Cx(-2));
    EXPECT_EQ(roots[0].mult, 1);
    EXPECT_EQ(roots[1].z, Cx(1));
    EXPECT_EQ(roots[1].mult, 2);
    EXPECT_FALSE(Exists("pol_co1"));
    EXPECT_FALSE(Exists("pol_buf"));
}

TEST_F(PolyRootsTest, NonRealRootsFollowByRealThenImaginaryPart) {
    std::vector<Root> roots;
    // (x^2+1)(x^2-2x+5)(x-3): i, -i, 1+-2i, 3.
    ASSERT_EQ(Solve(FromRoots({{0, 1}, {0, -1}, {1, 2}, {1, -2}, 3}), &roots), 0);
    const std::vector<Cx> expected{{3, 0}, {0, -1}, {0, 1}, {1, -2}, {1, 2}};
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(roots[i].z, expected[i]) << i;
}

TEST_F(PolyRootsTest, LinearAndZeroConstantCases) {
    std::vector<Root> roots;
    ASSERT_EQ(Solve({2, -3}, &roots), 0);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].z, Cx(1.5));
    roots.clear();
    ASSERT_EQ(Solve({1, -1, 0}, &roots), 0);  // x^2 - x: 0 at the start value
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].z, Cx(0));
    EXPECT_EQ(roots[1].z, Cx(1));
}

TEST_F(PolyRootsTest, ZeroLeadingCoefficientLeavesNoList) {
    std::vector<Root> roots;
    EXPECT_EQ(Solve({0, 1, 2}, &roots), kCasRootsBadLeading);
    for (const char* name : {"pol_coef", "pol_rslt", "pol_mult", "pol_co1"})
        EXPECT_FALSE(Exists(name)) << name;
}

TEST_F(PolyRootsTest, BreakDuringIterationDeletesEveryList) {
    BreakAfterHost breaking(3);
    HostSetCurrent(&breaking);
    std::vector<Root> roots;
    const int code = Solve(FromRoots({1, 2, 3, 4, 5, 6}), &roots);
    HostResetCurrent();
    EXPECT_EQ(code, 1);
    for (const char* name : {"pol_coef", "pol_rslt", "pol_mult", "pol_co1", "pol_buf"})
        EXPECT_FALSE(Exists(name)) << name;
}

TEST_F(PolyRootsTest, SnapTakesShortFractionsOnly) {
    BcdComplex z = C(0.333333333333333, -2.5);
    ASSERT_EQ(CasPolyRootSnap(&z), 1);
    EXPECT_EQ(Describe(z.re), Describe(FromDouble(0.333333333333333)));
    EXPECT_EQ(ToDouble(z.im), -2.5);
    BcdComplex far = C(1.23456789, 0);
    EXPECT_EQ(CasPolyRootSnap(&far), 0);
}

// Clustered, widely spread and large roots: every one converges and the
// roots multiply back to the polynomial.
TEST_F(PolyRootsTest, HardPolynomialsConverge) {
    std::vector<std::vector<Cx>> cases;
    for (int n = 5; n <= 14; ++n) {  // roots of unity scaled and shifted
        std::vector<Cx> r;
        for (int k = 0; k < n; ++k)
            r.push_back(Cx(1.0 + 0.01 * k, 0) + 1e-3 * std::polar(1.0, 2 * M_PI * k / n));
        cases.push_back(r);
    }
    for (int n = 4; n <= 13; ++n) {  // spread over many decades
        std::vector<Cx> r;
        for (int k = 0; k < n; ++k) r.push_back(std::pow(-3.0, k) * (k % 2 ? 1.0 : 1.5));
        cases.push_back(r);
    }
    for (const auto& r : cases) {
        std::vector<Root> roots;
        const std::vector<Cx> p = FromRoots(r);
        ASSERT_EQ(Solve(p, &roots), 0);
        int count = 0;
        for (const Root& root : roots) {
            count += root.mult;
            Cx value = 0, scale = 0;
            for (const Cx& c : p) {
                value = value * root.z + c;
                scale = scale * std::abs(root.z) + std::abs(c);
            }
            EXPECT_LT(std::abs(value), 1e-7 * std::abs(scale)) << root.z;
        }
        EXPECT_EQ(count, static_cast<int>(r.size()));
    }
}

BcdReal RealFromHex(const std::string& hex) {
    std::uint8_t bytes[kOsRealBytes] = {};
    for (std::size_t i = 0; i < kOsRealBytes && 2 * i + 1 < hex.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return OsRealFromBytes(bytes);
}

std::string HexOf(const BcdReal& r) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(r, bytes);
    std::string out;
    char pair[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        out += pair;
    }
    return out;
}

// Roots as the root finder gave them, bit for bit, on the handheld's
// arithmetic (tools/poly_roots_compare.cpp wrote the table): integer, short
// decimal, repeated, clustered, rational, complex, sparse, widely spread and
// far-scaled cases, and failures. The shortcuts of the root finder may skip work
// but never change a digit or the order of the roots.
TEST_F(PolyRootsTest, RecordedRootsStayBitForBit) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/poly_roots_golden.txt");
    BcdBackendScope handheld;
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | "), bar2 = line.find(" |", bar + 3);
        ASSERT_NE(bar2, std::string::npos) << line;
        std::vector<BcdComplex> coef;
        std::istringstream coefText(line.substr(0, bar));
        for (std::string pair; coefText >> pair;)
            coef.push_back({RealFromHex(pair.substr(0, 24)), RealFromHex(pair.substr(25, 24))});
        const int n = static_cast<int>(coef.size()) - 1;
        MakeList("pol_coef", n + 1, kCasComplexBytes, kMcsKindComplex);
        MakeList("pol_rslt", n, kCasComplexBytes, kMcsKindComplex);
        MakeList("pol_mult", n, 4, kMcsKindBytes);
        for (int i = 0; i <= n; ++i) ASSERT_EQ(CasPolyListPut(kWork, "pol_coef", i, coef[i]), 0);
        const int code = CasPolyRoots(n, kWork, "pol_coef", "pol_rslt", "pol_mult");
        std::string found = std::to_string(code) + " |";
        for (int i = 0; code == 0 && i < n; ++i) {
            const int mult = CasPolyListGetShort(kWork, "pol_mult", i);
            if (!mult) break;
            BcdComplex z{};
            ASSERT_EQ(CasPolyListGet(kWork, "pol_rslt", i, &z), 0);
            found += " " + HexOf(z.re) + "/" + HexOf(z.im) + "x" + std::to_string(mult);
        }
        for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteVar(kWork, name);
        EXPECT_EQ(found, line.substr(bar + 3)) << line.substr(0, bar);
        ++cases;
    }
    EXPECT_GT(cases, 100);
}

}  // namespace
}  // namespace tl::test
