#include "stats/stat_normal_solver.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_poly_mat.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "stats/stat_fraction.h"

namespace tl {

namespace {

constexpr int kNotFinite = 8;
constexpr int kSingular = 18;

// The code a value that failed a comparison carries, or 27.
int BadValueCode(const BcdReal& x) {
    const int code = BcdGetErrorCode(x);
    return code ? code : kCasCantSolve;
}

// The element kinds of a matrix: 0 real, 1 complex, or the code.
int MatrixKind(const char* folder, const char* name, bool& complex) {
    std::uint8_t masks = 0;
    if (OsGetMatrixKinds(folder, name, &masks) != 0) return kCasInsufficientMemory;
    if (masks == 0 || (masks & ~(kMcsMaskReal | kMcsMaskComplex)) != 0) return kCasCantSolve;
    complex = (masks & kMcsMaskComplex) != 0;
    return 0;
}

class Solver {
public:
    Solver(int n, const char* folder) : n_(n), folder_(folder) {}

    int Load(const char* aName, const char* bName) {
        const auto n = static_cast<std::size_t>(n_);
        a_.assign(n * n, StatComplexFraction{});
        b_.assign(n, StatComplexFraction{});
        for (int r = 0; r < n_; ++r) {
            for (int c = 0; c < n_; ++c)
                if (int code = LoadElement(aName, r, c, A(r, c))) return code;
            if (int code = LoadElement(bName, r, 0, b_[static_cast<std::size_t>(r)])) return code;
        }
        return 0;
    }

    // x of a 2 x 2 system by Cramer's rule.
    int Cramer(std::vector<StatComplexFraction>& x) {
        StatComplexFraction det = A(0, 0), t = A(0, 1);
        StatCFracMul(det, A(1, 1));
        StatCFracMul(t, A(1, 0));
        if (int code = SubTerm(det, t)) return code;
        if (StatCFracIsZero(det) == kBcdYes) return kSingular;
        auto over = [&](const StatComplexFraction& v) {
            StatComplexFraction q = v;
            StatCFracDiv(q, det);
            return q;
        };
        StatComplexFraction p = over(A(1, 1)), q = over(A(0, 1));
        StatCFracMul(p, b_[0]);
        StatCFracMul(q, b_[1]);
        StatCFracSub(p, q);
        StatComplexFraction u = over(A(1, 0)), v = over(A(0, 0));
        StatCFracMul(u, b_[0]);
        StatCFracMul(v, b_[1]);
        StatCFracSub(u, v);
        StatCFracNegate(u);
        x = {p, u};
        return 0;
    }

    int Crout(std::vector<StatComplexFraction>& y) {
        if (int code = Pivot(0)) return code;
        if (int code = HostPollBreak()) return code;
        if (int code = Decompose()) return code;
        if (int code = HostPollBreak()) return code;
        const auto n = static_cast<std::size_t>(n_);
        std::vector<StatComplexFraction> x(n);
        for (int j = 0; j < n_; ++j) {
            StatComplexFraction r = b_[static_cast<std::size_t>(j)];
            for (int l = 0; l < j; ++l) {
                StatComplexFraction t = A(j, l);
                StatCFracMul(t, x[static_cast<std::size_t>(l)]);
                if (int code = SubTerm(r, t)) return code;
            }
            StatCFracDiv(r, A(j, j));
            StatCFracMakeExact(r);
            x[static_cast<std::size_t>(j)] = r;
        }
        y.assign(n, StatComplexFraction{});
        y[n - 1] = x[n - 1];
        for (int d = n_ - 2; d >= 0; --d) {
            StatComplexFraction r = x[static_cast<std::size_t>(d)];
            for (int i = d + 1; i < n_; ++i) {
                StatComplexFraction t = A(d, i);
                StatCFracMul(t, y[static_cast<std::size_t>(i)]);
                if (int code = SubTerm(r, t)) return code;
            }
            StatCFracMakeExact(r);
            y[static_cast<std::size_t>(d)] = r;
        }
        return 0;
    }

private:
    StatComplexFraction& A(int r, int c) { return a_[static_cast<std::size_t>(r * n_ + c)]; }

    int LoadElement(const char* name, int r, int c, StatComplexFraction& out) {
        BcdComplex z{};
        if (CasMatrixGetComplex(folder_, name, r, c, &z) != 0) return kCasInsufficientMemory;
        if (BcdClassify(z.re) != kBcdClassFinite || BcdClassify(z.im) != kBcdClassFinite)
            return kNotFinite;
        StatCFracFromComplex(z, out);
        return 0;
    }

    // r <- r - t; a difference that is within 1E-13 of the term is taken as
    // cancelled exactly, so a coefficient that should vanish is 0.
    static int SubTerm(StatComplexFraction& r, const StatComplexFraction& t) {
        if (StatCFracIsZero(t) == kBcdYes) return 0;
        StatCFracSub(r, t);
        BcdComplex scaled{}, rest{};
        StatCFracToComplex(t, scaled);
        StatCFracToComplex(r, rest);
        BcdScalePow10(scaled.re, -13);
        BcdScalePow10(scaled.im, -13);
        const int order = BcdComplexCompareAbs(scaled, rest);
        if (order == kBcdNotComparable) return BadValueCode(scaled.re);
        if (order != kBcdLess) r = {StatFracZero(), StatFracZero()};
        return 0;
    }

    // The modulus of an element as a decimal, or the code.
    static int Modulus(const StatComplexFraction& f, BcdReal& out) {
        StatFraction m{};
        StatCFracAbs(f, m);
        StatFracToReal(m, out);
        return BcdClassify(out) == kBcdClassFinite ? 0 : BadValueCode(out);
    }

    // The row with the largest modulus in column k (the first of equals)
    // changes places with row k.
    int Pivot(int k) {
        BcdReal best{};
        if (int code = Modulus(A(k, k), best)) return code;
        int row = k;
        for (int i = k + 1; i < n_; ++i) {
            BcdReal m{};
            if (int code = Modulus(A(i, k), m)) return code;
            BcdReal probe = m;
            const int order = BcdCompare(probe, best);
            if (order == kBcdNotComparable) return BadValueCode(probe);
            if (order == kBcdGreater) {
                best = m;
                row = i;
            }
        }
        BcdReal threshold{};
        BcdFromSmallInt(1, threshold);
        BcdScalePow10(threshold, -999);
        if (BcdCompare(best, threshold) == kBcdLess) return kSingular;
        if (row != k) {
            for (int c = 0; c < n_; ++c) std::swap(A(k, c), A(row, c));
            std::swap(b_[static_cast<std::size_t>(k)], b_[static_cast<std::size_t>(row)]);
        }
        return 0;
    }

    // Crout in place: L keeps the diagonal, U has a unit diagonal.
    int Decompose() {
        for (int i = 1; i < n_; ++i) {
            StatCFracDiv(A(0, i), A(0, 0));
            StatCFracMakeExact(A(0, i));
        }
        for (int d = 1; d <= n_ - 2; ++d) {
            for (int j = d; j < n_; ++j) {
                StatComplexFraction& r = A(j, d);
                for (int k = 0; k < d; ++k) {
                    StatComplexFraction t = A(j, k);
                    StatCFracMul(t, A(k, d));
                    if (int code = SubTerm(r, t)) return code;
                }
                StatCFracMakeExact(r);
            }
            if (int code = Pivot(d)) return code;
            if (int code = HostPollBreak()) return code;
            const bool zeroPivot = StatCFracIsZero(A(d, d)) == kBcdYes;
            for (int j = d + 1; j < n_; ++j) {
                StatComplexFraction& r = A(d, j);
                if (zeroPivot) {
                    r = {StatFracZero(), StatFracZero()};
                    continue;
                }
                for (int k = 0; k < d; ++k) {
                    StatComplexFraction t = A(d, k);
                    StatCFracMul(t, A(k, j));
                    if (int code = SubTerm(r, t)) return code;
                }
                StatCFracDiv(r, A(d, d));
                StatCFracMakeExact(r);
            }
        }
        StatComplexFraction& last = A(n_ - 1, n_ - 1);
        for (int j = 0; j < n_ - 1; ++j) {
            StatComplexFraction t = A(n_ - 1, j);
            StatCFracMul(t, A(j, n_ - 1));
            if (int code = SubTerm(last, t)) return code;
        }
        return StatCFracIsZero(last) == kBcdYes ? kSingular : 0;
    }

    int n_;
    const char* folder_;
    std::vector<StatComplexFraction> a_;
    std::vector<StatComplexFraction> b_;
};

int Solve(int n, const char* folder, const char* aName, const char* bName, const char* xName) {
    if (n < 1) return kCasInsufficientMemory;
    bool complexA = false, complexB = false;
    if (int code = MatrixKind(folder, aName, complexA)) return code;
    if (int code = MatrixKind(folder, bName, complexB)) return code;
    Solver solver(n, folder);
    if (int code = solver.Load(aName, bName)) return code;
    std::vector<StatComplexFraction> x;
    if (int code = n == 2 ? solver.Cramer(x) : solver.Crout(x)) return code;
    for (int l = 0; l < n; ++l) {
        BcdComplex z{};
        StatCFracToComplex(x[static_cast<std::size_t>(l)], z);
        if (BcdClassify(z.re) != kBcdClassFinite || BcdClassify(z.im) != kBcdClassFinite)
            return kCasCantSolve;
        if (CasMatrixSetComplex(folder, xName, l, 0, z) != 0) return kCasInsufficientMemory;
    }
    return 0;
}

}  // namespace

int StatSolveNormalEquations(int n, const char* folder, const char* aName, const char* bName,
                             const char* xName) {
    BaseBusyBegin();
    const int code = Solve(n, folder, aName, bName, xName);
    if (code != 0) {
        // A failed solve leaves none of its matrices behind.
        McsDeleteVar(folder, aName);
        McsDeleteVar(folder, bName);
        McsDeleteVar(folder, xName);
    }
    return code;
}

}  // namespace tl
