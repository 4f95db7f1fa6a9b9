// The numeric polynomial root finder on many random polynomials, every root
// printed bit for bit, to compare two builds of it: run both with the same
// arguments and diff the outputs (the count of differing lines must be 0).
// "golden" as the fourth argument writes tests/data/poly_roots_golden.txt.
//
// Arguments: count, back-end (0 or 1), seed, [golden], [highest degree, 30].
// Families by case number mod 13: integers of several sizes, short decimals,
// repeated integer roots, clustered roots, conjugate pairs, complex
// coefficients, sparse, Wilkinson-like and widely spread roots, roots scaled
// towards the ends of the exponent range, coefficients at far exponents, small
// cases with zero leading coefficients, rational roots with small
// denominators (where short fractions win the clean-up), 15-digit random reals.
//
// Not part of the build; linked against the optimised build's libraries:
//   cd build/release && clang++ -std=c++20 -O2 -I../../src -I../../bench/algebra/solve \
//     ../../tools/poly_roots_compare.cpp -o poly_roots_compare <the static libraries
//     that bench/tl_algebra_benchmarks links, from "ninja -t commands"> -lbenchmark
// To compare with the root finder as a commit had it, compile that commit's
// cas_poly_roots.cpp on its own and put its object before the libraries.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "algebra/solve/cas_poly_mat.h"
#include "algebra/solve/cas_poly_roots.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "bench_kernel.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"

using namespace tl;
using Cx = std::complex<double>;

static int g_shift[64];
static int g_shiftIndex = 0;
static BcdReal FromDouble(double v) {
    BcdReal r{};
    if (v == 0 || !std::isfinite(v)) return r;
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(v));
    int digits[15], k = 0;
    for (const char* p = text; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits[k++] = *p - '0';
    int e = std::atoi(std::strchr(text, 'e') + 1);
    r.b[0] = static_cast<std::uint8_t>(digits[0]);
    for (int i = 1; i < 15; ++i) {
        const int byte = (i + 1) / 2;
        r.b[byte] |= static_cast<std::uint8_t>(i % 2 ? digits[i] << 4 : digits[i]);
    }
    e += g_shift[g_shiftIndex];
    // Out of range: digits without an exponent word, a malformed zero that
    // takes the general paths.
    if (e > 999 || e < -999) return r;
    r.exp = BcdEncodeExpWord(v < 0, e);
    return r;
}

static std::string Hex(const BcdReal& r) {
    char s[40];
    std::snprintf(s, sizeof s, "%02x%02x%02x%02x%02x%02x%02x%02x:%04x", r.b[0], r.b[1], r.b[2],
                  r.b[3], r.b[4], r.b[5], r.b[6], r.b[7], r.exp);
    return s;
}

static std::vector<Cx> FromRoots(const std::vector<Cx>& roots) {
    std::vector<Cx> p{1.0};
    for (const Cx& r : roots) {
        p.push_back(0.0);
        for (std::size_t i = p.size() - 1; i > 0; --i) p[i] -= r * p[i - 1];
    }
    return p;
}

static bool g_golden = false;

static std::string Bytes(const BcdReal& r) {
    std::uint8_t b[12];
    OsRealToBytes(r, b);
    std::string s;
    char t[3];
    for (std::uint8_t v : b) {
        std::snprintf(t, sizeof t, "%02X", v);
        s += t;
    }
    return s;
}

static const char kWork[] = "@APLWORK";

static std::string Solve(const std::vector<Cx>& coef) {
    const int n = static_cast<int>(coef.size()) - 1;
    char f[9] = "@APLWORK", c[9] = "pol_coef", r[9] = "pol_rslt", m[9] = "pol_mult";
    OsCreateList(f, c, kCasComplexBytes, n + 1, kMcsKindComplex);
    OsCreateList(f, r, kCasComplexBytes, n, kMcsKindComplex);
    OsCreateList(f, m, 4, n, kMcsKindBytes);
    for (int i = 0; i <= n; ++i) {
        g_shiftIndex = i;
        CasPolyListPut(kWork, "pol_coef", i, {FromDouble(coef[i].real()), FromDouble(coef[i].imag())});
    }
    std::string input;
    for (int i = 0; i <= n; ++i) {
        BcdComplex z{};
        CasPolyListGet(kWork, "pol_coef", i, &z);
        input += (i ? " " : "") + Bytes(z.re) + "/" + Bytes(z.im);
    }
    int code = CasPolyRoots(n, kWork, "pol_coef", "pol_rslt", "pol_mult");
    if (g_golden) {
        std::string out = input + " | " + std::to_string(code) + " |";
        if (code == 0)
            for (int i = 0; i < n; ++i) {
                const int mult = CasPolyListGetShort(kWork, "pol_mult", i);
                if (!mult) break;
                BcdComplex z{};
                CasPolyListGet(kWork, "pol_rslt", i, &z);
                out += " " + Bytes(z.re) + "/" + Bytes(z.im) + "x" + std::to_string(mult);
            }
        for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteVar(kWork, name);
        return out;
    }
    std::string out = "code " + std::to_string(code);
    if (code == 0) {
        for (int i = 0; i < n; ++i) {
            const int mult = CasPolyListGetShort(kWork, "pol_mult", i);
            if (!mult) break;
            BcdComplex z{};
            CasPolyListGet(kWork, "pol_rslt", i, &z);
            out += " " + Hex(z.re) + "," + Hex(z.im) + "x" + std::to_string(mult);
        }
    }
    for (const char* name : {"pol_coef", "pol_rslt", "pol_mult"}) McsDeleteVar(kWork, name);
    return out;
}

static std::string Describe(const std::vector<Cx>& c) {
    std::string s;
    char t[64];
    for (const Cx& z : c) {
        if (z.imag() != 0)
            std::snprintf(t, sizeof t, "%.14g%+.14gi ", z.real(), z.imag());
        else
            std::snprintf(t, sizeof t, "%.14g ", z.real());
        s += t;
    }
    return s;
}

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int backend = argc > 2 ? std::atoi(argv[2]) : 1;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
    g_golden = argc > 4 && std::string(argv[4]) == "golden";
    const int maxDegree = argc > 5 ? std::atoi(argv[5]) : 30;
    bench::StartKernel();
    std::mt19937_64 rng(seed);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int t = 0; t < count; ++t) {
        const int kind = t % 13;
        for (int& v : g_shift) v = 0;
        const int n = uni(2, maxDegree);
        std::vector<Cx> coef;
        switch (kind) {
            case 0: {  // integers of several sizes
                static const int ranges[] = {1, 9, 100, 1000000};
                const int r = ranges[uni(0, 3)];
                for (int i = 0; i <= n; ++i) coef.push_back(double(uni(-r, r)));
                if (coef[0] == 0.0) coef[0] = 1;
                break;
            }
            case 1: {  // short decimals over a few decades
                for (int i = 0; i <= n; ++i)
                    coef.push_back(uni(-99999, 99999) * std::pow(10.0, uni(-8, 3)));
                if (coef[0] == 0.0) coef[0] = 2.5;
                break;
            }
            case 2: {  // repeated integer roots
                std::vector<Cx> roots;
                const int m = std::min(n, 12);
                while (static_cast<int>(roots.size()) < m) {
                    const double r = uni(-5, 5);
                    for (int k = uni(1, 4); k > 0 && static_cast<int>(roots.size()) < m; --k)
                        roots.push_back(r);
                }
                coef = FromRoots(roots);
                break;
            }
            case 3: {  // clustered roots
                std::vector<Cx> roots;
                const double c = uni(-3, 3), w = std::pow(10.0, -uni(1, 4));
                for (int k = 0; k < std::min(n, 14); ++k) roots.push_back(c + w * uni(-5, 5) + w * 0.1 * k);
                coef = FromRoots(roots);
                break;
            }
            case 4: {  // conjugate pairs and reals
                std::vector<Cx> roots;
                while (static_cast<int>(roots.size()) < n) {
                    if (uni(0, 1) && static_cast<int>(roots.size()) + 1 < n) {
                        const Cx z(uni(-9, 9) * 0.5, uni(1, 9) * 0.25);
                        roots.push_back(z);
                        roots.push_back(std::conj(z));
                    } else {
                        roots.push_back(uni(-20, 20) * 0.125);
                    }
                }
                coef = FromRoots(roots);
                break;
            }
            case 5: {  // complex coefficients
                for (int i = 0; i <= n; ++i) coef.push_back(Cx(uni(-20, 20), uni(-20, 20) * (uni(0, 2) ? 1 : 0)));
                if (coef[0] == 0.0) coef[0] = Cx(0, 1);
                break;
            }
            case 6: {  // sparse: x^n - c, zero constant terms, gaps
                coef.assign(n + 1, 0.0);
                coef[0] = uni(1, 5);
                for (int k = uni(0, 3); k > 0; --k) coef[uni(1, n)] = uni(-9, 9);
                if (uni(0, 1)) coef[n] = uni(-9, 9);
                break;
            }
            case 7: {  // roots spread over decades, Wilkinson-like
                std::vector<Cx> roots;
                const int m = std::min(n, uni(0, 1) ? 20 : 12);
                const bool spread = uni(0, 1);
                for (int k = 0; k < m; ++k)
                    roots.push_back(spread ? std::pow(-3.0, k % 8) * (1 + k / 8) : k + 1.0);
                coef = FromRoots(roots);
                break;
            }
            case 9: {  // roots scaled far up or down: exponents near the ends of the range
                for (int i = 0; i <= n; ++i) coef.push_back(double(uni(-9, 9)));
                if (coef[0] == 0.0) coef[0] = 1;
                const int step = uni(-60, 60);
                for (int i = 0; i <= n; ++i) g_shift[i] = std::clamp(step * i, -990, 990);
                break;
            }
            case 10: {  // every coefficient at its own far exponent
                for (int i = 0; i <= n; ++i) {
                    coef.push_back(Cx(uni(-99, 99), uni(0, 3) ? 0 : uni(-99, 99)));
                    g_shift[i] = uni(-950, 950);
                }
                if (coef[0] == 0.0) coef[0] = 3;
                break;
            }
            case 11: {  // a zero leading coefficient now and then, zero roots, linear
                const int m = uni(1, 6);
                coef.assign(m + 1, 0.0);
                for (int i = 0; i <= m; ++i) coef[i] = uni(0, 2) ? uni(-3, 3) : 0;
                break;
            }
            case 12: {  // rational roots with small denominators, real and complex
                static const int dens[] = {3, 6, 7, 9, 11, 12, 13};
                std::vector<Cx> roots;
                const int m = std::min(n, 10);
                while (static_cast<int>(roots.size()) < m) {
                    const double re = uni(-20, 20) / double(dens[uni(0, 6)]);
                    if (uni(0, 2) == 0 && static_cast<int>(roots.size()) + 1 < m) {
                        const double im = uni(1, 20) / double(dens[uni(0, 6)]);
                        roots.push_back(Cx(re, im));
                        roots.push_back(Cx(re, -im));
                    } else {
                        roots.push_back(re);
                    }
                }
                coef = FromRoots(roots);
                const double scale = uni(1, 3) * 9.0;
                for (Cx& c : coef) c *= scale;
                break;
            }
            default: {  // random reals, 15 digits
                for (int i = 0; i <= n; ++i) coef.push_back(real(-10, 10));
                break;
            }
        }
        int saved = BcdSetBackend(backend);
        std::string result = Solve(coef);
        BcdSetBackend(saved);
        if (g_golden)
            std::printf("%s\n", result.c_str());
        else
            std::printf("%d k%d n%zu | %s| %s\n", t, kind, coef.size() - 1, Describe(coef).c_str(),
                        result.c_str());
    }
    return 0;
}
