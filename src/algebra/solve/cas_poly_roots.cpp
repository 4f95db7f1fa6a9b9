#include "algebra/solve/cas_poly_roots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "algebra/solve/cas_poly_mat.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_fraction.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_trig.h"
#include "numbers/sh_complex_ops.h"
#include "numbers/sh_query.h"
#include "numbers/sh_real_ops.h"

namespace tl {

namespace {

constexpr char kCoefWork[] = "pol_co1";
constexpr char kSortWork[] = "pol_buf";
constexpr int kMaxIterations = 120;
constexpr int kScaledStepEvery = 10;
constexpr int kRadians = 1;
constexpr int kSignificant = 6;
constexpr int kSnapDigits = 5;
// Exponents well inside the range, where scaling by the flush factor and the
// moduli cannot overflow or underflow.
constexpr int kPlainExponentLimit = 900;
// Exponents whose powers up to the degree stay well inside a double.
constexpr int kApproxExponentLimit = 250;

// Every arithmetic step may leave an error value behind: its code ends the work.
#define TL_TRY(step)                                \
    do {                                            \
        if (const int code_ = (step)) return code_; \
    } while (0)

BcdReal Pow10(int e) {
    BcdReal r{};
    BcdFromSmallInt(1, r);
    BcdScalePow10(r, static_cast<std::int16_t>(e));
    return r;
}

BcdReal Int(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

BcdComplex Real(const BcdReal& r) {
    BcdComplex z{};
    z.re = r;
    BcdMakeZero(z.im);
    return z;
}

BcdComplex Zero() {
    BcdComplex z{};
    BcdMakeZero(z.re);
    BcdMakeZero(z.im);
    return z;
}

bool IsZero(const BcdComplex& z) {
    BcdComplex t = z;
    return BcdComplexIsZero(t) == kBcdYes;
}

bool IsZero(const BcdReal& x) {
    BcdReal t = x;
    return BcdIsZeroTest(t) == kBcdYes;
}

bool Finite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

int Modulus(const BcdComplex& z, BcdReal* out) {
    BcdComplex t = z;
    // The handheld routines' parts directly where they take z, with the same bytes.
    if (BcdInstalledOps() == &ShBackendTable && ShComplexAbsPlain(&t)) [[likely]] {
        *out = t.re;
        return 0;
    }
    const int code = BcdComplexAbs(t);
    *out = t.re;
    return code;
}

// The decimal exponent of a plain part: all-zero bytes, or finite with a
// leading digit and a moderate exponent, on the handheld's arithmetic, which
// computes with such values without error values (the fallback's double range
// is narrower). False for anything else, which takes the general path.
bool PlainExponent(const BcdReal& x, bool* zero, int* e) {
    if (BcdInstalledOps() != &ShBackendTable) return false;
    static constexpr BcdReal kZeroBytes{};
    if (std::memcmp(&x, &kZeroBytes, sizeof x) == 0) {
        *zero = true;
        return true;
    }
    if ((x.b[0] >> 4) != kBcdKindFinite || (x.b[0] & 0x0F) == 0 || x.exp == 0) return false;
    *zero = false;
    *e = BcdDecodeExpWord(x.exp);
    return *e >= -kPlainExponentLimit && *e <= kPlainExponentLimit;
}

// 1 equal, 2 less, 4 greater; plain values straight on the handheld's
// comparison entry, which the core's comparison calls for them.
int Order(const BcdReal& a, const BcdReal& b) {
    BcdReal t = a;
    bool zero = false;
    int e = 0;
    if (PlainExponent(a, &zero, &e) && PlainExponent(b, &zero, &e)) return ShCompare(&t, &b);
    return BcdCompare(t, b);
}

// The larger of the two exponents when both parts are plain.
bool PlainMagnitude(const BcdComplex& z, bool* zero, int* e) {
    bool zeroRe = false, zeroIm = false;
    int eRe = 0, eIm = 0;
    if (!PlainExponent(z.re, &zeroRe, &eRe) || !PlainExponent(z.im, &zeroIm, &eIm)) return false;
    *zero = zeroRe && zeroIm;
    *e = zeroRe ? eIm : zeroIm ? eRe : std::max(eRe, eIm);
    return true;
}

// 10^k for the exponents a plain part's double form can need, the same
// values std::pow gives, made once.
double PowerOfTen(int k) {
    constexpr int kLow = -kApproxExponentLimit - kBcdDigits;
    static const std::vector<double> table = [] {
        std::vector<double> t;
        for (int i = kLow; i <= kApproxExponentLimit; ++i) t.push_back(std::pow(10.0, i));
        return t;
    }();
    return table[static_cast<std::size_t>(k - kLow)];
}

// A plain part as a double, to about 16 digits; false outside the range where
// a double holds it and its powers with room to spare.
bool PartToDouble(const BcdReal& x, double* out) {
    bool zero = false;
    int e = 0;
    if (!PlainExponent(x, &zero, &e)) return false;
    if (zero) {
        *out = 0;
        return true;
    }
    if (e < -kApproxExponentLimit || e > kApproxExponentLimit) return false;
    std::uint64_t digits = x.b[0] & 0x0F;
    for (int i = 1; i < 8; ++i) digits = digits * 100 + (x.b[i] >> 4) * 10 + (x.b[i] & 0x0F);
    const double v = static_cast<double>(digits) * PowerOfTen(e - (kBcdDigits - 1));
    *out = BcdExpWordIsNegative(x.exp) ? -v : v;
    return true;
}

bool ToDouble(const BcdComplex& z, std::complex<double>* out) {
    double re = 0, im = 0;
    if (!PartToDouble(z.re, &re) || !PartToDouble(z.im, &im)) return false;
    *out = {re, im};
    return true;
}

// Order of |a| to scale |b| as BcdComplexCompareAbs answers it on a and on b
// scaled by that power of ten, when the doubles show it for certain: the
// decimal moduli lie within a few units of 1E-14 of the true ones, so a gap
// of 1E-9 cannot close. 0 when not shown.
int CertainModuliOrder(std::complex<double> x, std::complex<double> y, double scale) {
    // The squares, while they stay well inside the range of normal doubles,
    // order the moduli by a factor 1 + 1E-9 as surely.
    const double na = x.real() * x.real() + x.imag() * x.imag();
    const double nb = (y.real() * y.real() + y.imag() * y.imag()) * (scale * scale);
    auto inside = [](double v) { return v == 0 || (v > 1e-280 && v < 1e280); };
    if (inside(na) && inside(nb)) {
        constexpr double kSquaredGap = (1 + 1e-9) * (1 + 1e-9);
        if (na > nb * kSquaredGap) return kBcdGreater;
        if (nb > na * kSquaredGap) return kBcdLess;
        return 0;
    }
    const double ma = std::abs(x), mb = std::abs(y) * scale;
    if (ma > mb * (1 + 1e-9)) return kBcdGreater;
    if (mb > ma * (1 + 1e-9)) return kBcdLess;
    return 0;
}

int CertainModuliOrder(const BcdComplex& a, const BcdComplex& b, double scale) {
    std::complex<double> x, y;
    if (!ToDouble(a, &x) || !ToDouble(b, &y)) return 0;
    return CertainModuliOrder(x, y, scale);
}

// A sum or difference that cancels to a rounding remnant of the term is
// taken as exactly 0: a stays when zero, becomes 0 when |c| 1E-14 >= |a|.
int Flush(BcdComplex& a, const BcdComplex& c) {
    // Most sums cancel nothing: with 10^E <= |z| < 1.5 10^(E+1) for the larger
    // exponent E of z, the exponents alone settle the comparison of moduli
    // unless they lie within a few decades of the flush factor.
    bool zeroA = false, zeroC = false;
    int ea = 0, ec = 0;
    if (PlainMagnitude(a, &zeroA, &ea) && PlainMagnitude(c, &zeroC, &ec)) {
        if (zeroA || zeroC || ea >= ec - 12) return 0;
        if (ea <= ec - 16) {
            a = Zero();
            return 0;
        }
    }
    if (IsZero(a)) return 0;
    if (const int order = CertainModuliOrder(c, a, 1e14)) {
        if (order != kBcdLess) a = Zero();
        return 0;
    }
    static const BcdReal kFlush = Pow10(-14);
    BcdComplex scaled = c;
    TL_TRY(BcdMul(scaled.re, kFlush));
    TL_TRY(BcdMul(scaled.im, kFlush));
    const int order = BcdComplexCompareAbs(scaled, a);
    if (order != kBcdEqual && order != kBcdLess && order != kBcdGreater) {
        const int code = BcdGetErrorCode(scaled.re);
        return code ? code : kCasRootsNotFinite;
    }
    if (order != kBcdLess) a = Zero();
    return 0;
}

int AddFlushed(BcdComplex& a, const BcdComplex& c) {
    TL_TRY(BcdComplexAdd(a, c));
    return Flush(a, c);
}

int SubFlushed(BcdComplex& a, const BcdComplex& c) {
    TL_TRY(BcdComplexSub(a, c));
    return Flush(a, c);
}

// a := a z + c, flushed against c.
int HornerStep(BcdComplex& a, const BcdComplex& z, const BcdComplex& c) {
    // The handheld routines' multiply and add in one step, with the same bytes.
    if (BcdInstalledOps() == &ShBackendTable &&
        ShComplexMulAdd(&a.re, &a.im, &z.re, &z.im, &c.re, &c.im)) [[likely]]
        return Flush(a, c);
    TL_TRY(BcdComplexMul(a, z));
    return AddFlushed(a, c);
}

// z := z / w, on the handheld routines' parts directly where they take the
// operands, with the same bytes.
int Divide(BcdComplex& z, const BcdComplex& w) {
    if (BcdInstalledOps() == &ShBackendTable && ShComplexDivPlain(&z, w)) [[likely]]
        return 0;
    return BcdComplexDiv(z, w);
}

int MulReal(BcdComplex& z, const BcdReal& r) {
    TL_TRY(BcdMul(z.re, r));
    return BcdMul(z.im, r);
}

int CreateList(const char* folder, const char* name, int count) {
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder, 8);
    std::strncpy(n, name, 8);
    return OsCreateList(f, n, kCasComplexBytes, count, kMcsKindComplex) ? kCasRootsNoList : 0;
}

// The fraction of the scaled step, by (iteration / 10) mod 8.
BcdReal StepFraction(int k) {
    static const int kTenths[8] = {0, 50, 25, 75, 13, 38, 62, 88};
    BcdReal r = Int(kTenths[(k / kScaledStepEvery) % 8]);
    BcdScalePow10(r, -2);
    return r;
}

// Order of |a| to |b| as BcdComplexCompareAbs answers it, settled by the
// exponents when they lie two decades apart or more.
int CompareModuli(BcdComplex& a, const BcdComplex& b) {
    bool zeroA = false, zeroB = false;
    int ea = 0, eb = 0;
    if (PlainMagnitude(a, &zeroA, &ea) && PlainMagnitude(b, &zeroB, &eb) && !zeroA && !zeroB) {
        if (ea >= eb + 2) return kBcdGreater;
        if (eb >= ea + 2) return kBcdLess;
    }
    if (const int order = CertainModuliOrder(a, b, 1)) return order;
    return BcdComplexCompareAbs(a, b);
}

// Exponents of a quotient's operands that keep it inside the range.
constexpr int kQuotientExponentLimit = 400;

// 1 when |p / b| is certainly larger than |q / b|, -1 when certainly
// smaller, 0 when the quotients must be computed and compared. Settled only
// where neither division can meet an error value.
int LargerNumerator(const BcdComplex& p, const BcdComplex& q, const BcdComplex& b) {
    bool zeroP = false, zeroQ = false, zeroB = false;
    int ep = 0, eq = 0, eb = 0;
    if (!PlainMagnitude(p, &zeroP, &ep) || !PlainMagnitude(q, &zeroQ, &eq) ||
        !PlainMagnitude(b, &zeroB, &eb) || zeroP || zeroQ || zeroB)
        return 0;
    for (int e : {ep, eq, eb})
        if (e > kQuotientExponentLimit || e < -kQuotientExponentLimit) return 0;
    // Three decades apart, the moduli differ by a factor above 70.
    if (ep >= eq + 3) return 1;
    if (eq >= ep + 3) return -1;
    // Closer, a gap the doubles show for certain cannot close in two
    // quotients by the same b, each within a few units of 1E-14.
    if (const int order = CertainModuliOrder(p, q, 1)) return order == kBcdGreater ? 1 : -1;
    return 0;
}

// Order of |dx / z| to a tolerance of exponent tolExponent when the larger
// exponents ed of dx and ez of z (both nonzero) settle it, with the quotient
// far from the ends of the range; 0 when the quotient must be computed.
int StepOrder(int ed, int ez, int tolExponent) {
    // 0.07 10^(ed-ez) < |dx / z| < 15 10^(ed-ez), 10^t <= tol < 10^(t+1)
    const int shift = ed - ez;
    if (shift > kPlainExponentLimit / 2 || shift < -kPlainExponentLimit / 2) return 0;
    if (shift >= tolExponent + 3) return kBcdGreater;
    if (shift <= tolExponent - 3) return kBcdLess;
    return 0;
}

// The double form of a held value, as ToDouble gives it for its bytes.
bool HeldToDouble(const ShHeldComplex& z, std::complex<double>* out) {
    double parts[2] = {};
    const ShHeldPart* held[2] = {&z.re, &z.im};
    for (int i = 0; i < 2; ++i) {
        const ShHeldPart& p = *held[i];
        if (p.mant == 0) continue;
        if (p.exp < -kApproxExponentLimit || p.exp > kApproxExponentLimit) return false;
        const double v = static_cast<double>(p.mant) * PowerOfTen(p.exp - (kBcdDigits - 1));
        parts[i] = p.neg ? -v : v;
    }
    *out = {parts[0], parts[1]};
    return true;
}

// Flush of a held sum whose exponents leave it open, which the held Horner
// passes call: Flush on its bytes, which the exponents leave open too and
// which the double forms settle as they settle it on the held parts; false
// where the bytes need the general path.
bool HeldFlushOnBytes(ShHeldComplex* sum, const ShHeldComplex& term) {
    // The sum is not zero here.
    std::complex<double> x, y;
    if (HeldToDouble(term, &x) && HeldToDouble(*sum, &y)) {
        if (const int order = CertainModuliOrder(x, y, 1e14)) {
            if (order != kBcdLess) *sum = ShHeldComplex{};
            return true;
        }
    }
    BcdComplex a{}, c{};
    ShRelease(*sum, &a.re, &a.im);
    ShRelease(term, &c.re, &c.im);
    return Flush(a, c) == 0 && ShHold(a.re, a.im, sum);
}

// Flush on held values: the exponents settle it unless they lie within a
// few decades of the flush factor.
constexpr ShHeldFlushRule kHeldFlush{12, 16, kPlainExponentLimit, HeldFlushOnBytes};

// The three Horner sums of Laguerre's step at z, b = p(z), d = p'(z), f =
// p''(z)/2, held in binary on the handheld routines with the same digits;
// false, with nothing written, where a step needs the bytes (the caller
// then evaluates on them from the start).
bool HeldHorner(const std::vector<ShHeldComplex>& poly, int m, const ShHeldComplex& hz,
                ShHeldComplex* b, ShHeldComplex* d, ShHeldComplex* f) {
    if (poly.empty()) return false;
    // f, d, b
    ShHeldComplex sums[3] = {{}, {}, poly[m]};
    if (hz.re.mant == 0 && hz.im.mant == 0 && m >= 2) {
        // At 0 every step adds its term to a zero product and keeps it whole:
        // the sums are the three lowest coefficients.
        sums[2] = poly[0];
        sums[1] = poly[1];
        sums[0] = poly[2];
    } else if (!ShHeldHornerPass(poly.data() + m - 1, m, -1, hz, 3, sums, kHeldFlush)) {
        return false;
    }
    *b = sums[2];
    *d = sums[1];
    *f = sums[0];
    return true;
}

// The Horner sum of coef (leading first) at z into p, and that of its
// derivative into d when given, on held values; false, with nothing
// written, where a step needs the bytes.
bool HeldEvaluate(const std::vector<ShHeldComplex>& coef, const BcdComplex& z, BcdComplex* p,
                  BcdComplex* d) {
    ShHeldComplex hz;
    if (coef.empty() || !ShHold(z.re, z.im, &hz)) return false;
    // d, p
    ShHeldComplex sums[2] = {{}, coef[0]};
    const int count = d ? 2 : 1;
    ShHeldComplex* first = d ? sums : sums + 1;
    if (!ShHeldHornerPass(coef.data() + 1, static_cast<int>(coef.size()) - 1, 1, hz, count, first,
                          kHeldFlush))
        return false;
    ShRelease(sums[1], &p->re, &p->im);
    if (d) ShRelease(sums[0], &d->re, &d->im);
    return true;
}

// The coefficients held, or none when one cannot be or the handheld
// routines are not installed.
std::vector<ShHeldComplex> Held(const BcdComplex* poly, int m) {
    if (BcdInstalledOps() != &ShBackendTable) return {};
    std::vector<ShHeldComplex> held(static_cast<std::size_t>(m) + 1);
    for (int j = 0; j <= m; ++j)
        if (!ShHold(poly[j].re, poly[j].im, &held[j])) return {};
    return held;
}

// A residual p(z) and its decimal modulus, which is worked out only when
// a comparison needs its digits.
struct Residual {
    BcdComplex b;
    BcdReal r;
    bool known;
};

// Order of |x.b| to |y.b| as Order answers it on the decimal moduli: the
// doubles settle it unless the moduli lie within 1E-9 of each other. Only
// values with a double form come here unknown, and their moduli meet no
// error value.
int ResidualOrder(Residual& x, Residual& y, int* order) {
    if ((*order = CertainModuliOrder(x.b, y.b, 1)) != 0) return 0;
    if (!x.known) {
        TL_TRY(Modulus(x.b, &x.r));
        x.known = true;
    }
    if (!y.known) {
        TL_TRY(Modulus(y.b, &y.r));
        y.known = true;
    }
    *order = Order(x.r, y.r);
    return 0;
}

// Laguerre's step from b = p(z), d = p'(z) and f = p''(z)/2 at z, multiplied
// through by p(z), on the bytes: the step dx and the next iterate z1 = z -
// dx; k counts the iterations.
int LaguerreStepOnBytes(const BcdComplex& b, const BcdComplex& d, const BcdComplex& f,
                        const BcdComplex& z, int m, int k, BcdComplex* dxOut, BcdComplex* z1Out) {
    const BcdReal two = Int(2), degree = Int(m), degreeLess1 = Int(m - 1);
    // Laguerre's step multiplied through by p(z) = b: d = p', f = p''/2.
    BcdComplex d2 = d;
    TL_TRY(BcdComplexSquare(d2));
    BcdComplex h = d2, fb = f;
    TL_TRY(BcdComplexMul(fb, b));
    TL_TRY(MulReal(fb, two));
    TL_TRY(SubFlushed(h, fb));
    BcdComplex s = h;
    TL_TRY(MulReal(s, degree));
    TL_TRY(SubFlushed(s, d2));
    BcdComplex sq = s;
    TL_TRY(MulReal(sq, degreeLess1));
    if (BcdInstalledOps() != &ShBackendTable || !ShComplexSqrtPlain(&sq))
        TL_TRY(BcdComplexSqrt(sq, 0));
    BcdComplex gp = d, gm = d;
    TL_TRY(AddFlushed(gp, sq));
    TL_TRY(SubFlushed(gm, sq));
    BcdComplex g{};
    const int larger = LargerNumerator(gp, gm, b);
    if (larger != 0) {
        // Both divided by b: only the larger quotient is used.
        g = larger > 0 ? gp : gm;
        TL_TRY(Divide(g, b));
    } else {
        TL_TRY(Divide(gp, b));
        TL_TRY(Divide(gm, b));
        g = gp;
        if (CompareModuli(gp, gm) == kBcdLess) g = gm;
    }

    BcdComplex dx{};
    if (!IsZero(g)) {
        dx = Real(degree);
        TL_TRY(Divide(dx, g));
    } else {
        // A flat spot: a step of the iterate's size in a direction that turns.
        BcdReal size{};
        TL_TRY(Modulus(z, &size));
        TL_TRY(BcdAdd(size, Int(1)));
        BcdReal cs = Int(k), sn = Int(k);
        TL_TRY(BcdCos(cs, kRadians));
        TL_TRY(BcdSin(sn, kRadians));
        TL_TRY(BcdMul(cs, size));
        TL_TRY(BcdMul(sn, size));
        dx.re = cs;
        dx.im = sn;
    }
    BcdComplex z1 = z;
    TL_TRY(SubFlushed(z1, dx));
    *dxOut = dx;
    *z1Out = z1;
    return 0;
}

// The larger exponent of a held value as PlainMagnitude gives it for its
// bytes; false where a part lies beyond the plain exponents.
bool HeldMagnitude(const ShHeldComplex& z, bool* zero, int* e) {
    for (const ShHeldPart* p : {&z.re, &z.im})
        if (p->mant != 0 && (p->exp < -kPlainExponentLimit || p->exp > kPlainExponentLimit))
            return false;
    *zero = z.re.mant == 0 && z.im.mant == 0;
    *e = z.re.mant == 0 ? z.im.exp : z.im.mant == 0 ? z.re.exp : std::max(z.re.exp, z.im.exp);
    return true;
}

// A residual with the double form of p(z) when it has one; p(z) held in
// binary while it comes from the held sums, its bytes written out only when
// a comparison needs the decimal modulus.
struct ResidualApprox {
    Residual value;
    std::complex<double> approx;
    bool approxKnown;
    ShHeldComplex held;
    bool bytesPending;

    Residual& Value() {
        if (bytesPending) ShRelease(held, &value.b.re, &value.b.im);
        bytesPending = false;
        return value;
    }
};

// ResidualOrder with the double forms made once per residual.
int ApproxOrder(ResidualApprox& x, ResidualApprox& y, int* order) {
    if (x.approxKnown && y.approxKnown && (*order = CertainModuliOrder(x.approx, y.approx, 1)) != 0)
        return 0;
    return ResidualOrder(x.Value(), y.Value(), order);
}

// A complex value held in binary or as bytes, its bytes written out from the
// held form the first time they are asked for.
struct LazyBytes {
    BcdComplex bytes{};
    ShHeldComplex held{};
    bool pending = false;

    void SetHeld(const ShHeldComplex& h) {
        held = h;
        pending = true;
    }
    void SetBytes(const BcdComplex& z) {
        bytes = z;
        pending = false;
    }
    BcdComplex& Bytes() {
        if (pending) ShRelease(held, &bytes.re, &bytes.im);
        pending = false;
        return bytes;
    }
};

// The monic work polynomial, coefficients ascending: held while every
// deflation keeps it so, its bytes written out only when a step needs them.
class WorkPolynomial {
public:
    std::vector<BcdComplex> bytes;
    std::vector<ShHeldComplex> held;

    // Entries 0..m as bytes.
    const BcdComplex* Bytes(int m) {
        if (stale_)
            for (int k = 0; k <= m; ++k) ShRelease(held[k], &bytes[k].re, &bytes[k].im);
        stale_ = false;
        return bytes.data();
    }
    // Division by v - z on the held coefficients; false, with the bytes and
    // the held form as they were, where a step needs the bytes.
    bool DeflateHeld(int m, const BcdComplex& z) {
        ShHeldComplex hz;
        if (held.empty() || !ShHold(z.re, z.im, &hz)) return false;
        saved_ = held;
        if (!ShHeldDeflate(held.data(), m, hz, kHeldFlush)) {
            held.swap(saved_);
            return false;
        }
        held.pop_back();
        stale_ = true;
        return true;
    }

private:
    std::vector<ShHeldComplex> saved_;
    bool stale_ = false;
};

// Laguerre's iteration on the work polynomial of degree m. The iterate, the
// step and p(z) stay held between the held sums and the held step; their
// bytes are written out only where a step on the bytes or the answer reads
// them.
int Laguerre(WorkPolynomial& work, int m, BcdComplex& zOut, const BcdReal& tol) {
    const std::vector<ShHeldComplex>& held = work.held;
    bool tolZero = false;
    int tolExponent = 0;
    const bool tolPlain = PlainExponent(tol, &tolZero, &tolExponent) && !tolZero;
    const bool handheld = BcdInstalledOps() == &ShBackendTable;
    // tol held, positive, for the order of a held step to it
    ShHeldComplex heldTolValue;
    const BcdReal zeroPart{};
    const bool tolHeld = tolPlain && ShHold(tol, zeroPart, &heldTolValue) &&
                         heldTolValue.re.mant != 0 && !heldTolValue.re.neg;
    const ShHeldPart heldTol = heldTolValue.re;
    ResidualApprox best{};
    LazyBytes z, zbest;
    z.SetBytes(zOut);
    zbest = z;
    // hz: z held while zHeld, which it is whenever its bytes are pending
    ShHeldComplex hz;
    bool zHeld = false;
    for (int k = 1; k <= kMaxIterations; ++k) {
        BcdComplex d = Zero(), f = Zero();
        ShHeldComplex hb, hd, hf;
        zHeld = zHeld || (handheld && ShHold(z.Bytes().re, z.Bytes().im, &hz));
        // d and f stay held unless the step falls back to the bytes
        bool sumsOnBytes = false;
        ResidualApprox current{};
        bool heldValues = zHeld && HeldHorner(held, m, hz, &hb, &hd, &hf);
        if (heldValues) {
            current.held = hb;
            current.bytesPending = true;
        } else {
            const BcdComplex* poly = work.Bytes(m);
            const BcdComplex& zb = z.Bytes();
            BcdComplex b = poly[m];
            for (int j = m - 1; j >= 0; --j) {
                const BcdComplex& c = poly[j];
                TL_TRY(HornerStep(f, zb, d));
                TL_TRY(HornerStep(d, zb, b));
                TL_TRY(HornerStep(b, zb, c));
            }
            current.value.b = b;
            sumsOnBytes = true;
            heldValues = handheld && zHeld && ShHold(b.re, b.im, &hb) && ShHold(d.re, d.im, &hd) &&
                         ShHold(f.re, f.im, &hf);
        }
        current.approxKnown = heldValues ? HeldToDouble(hb, &current.approx)
                                         : ToDouble(current.value.b, &current.approx);
        if (!current.approxKnown) {
            TL_TRY(Modulus(current.Value().b, &current.value.r));
            current.value.known = true;
            if (IsZero(current.value.r)) {
                zOut = z.Bytes();
                return 0;
            }
        } else if (heldValues ? hb.re.mant == 0 && hb.im.mant == 0 : IsZero(current.value.b)) {
            zOut = z.Bytes();
            return 0;
        }
        int order = kBcdLess;
        if (k > 1) TL_TRY(ApproxOrder(current, best, &order));
        const bool bestIsCurrent = order == kBcdLess;
        if (bestIsCurrent) {
            best = current;
            zbest = z;
        }
        TL_TRY(HostPollBreak());

        LazyBytes dx, z1;
        ShHeldComplex hdx, hz1;
        const bool heldStep =
            heldValues && ShLaguerreStep(hb, hd, hf, hz, m, kHeldFlush, &hdx, &hz1);
        if (heldStep) {
            dx.SetHeld(hdx);
            z1.SetHeld(hz1);
        } else {
            if (!sumsOnBytes) {
                ShRelease(hd, &d.re, &d.im);
                ShRelease(hf, &f.re, &f.im);
            }
            BcdComplex dxBytes{}, z1Bytes{};
            TL_TRY(LaguerreStepOnBytes(current.Value().b, d, f, z.Bytes(), m, k, &dxBytes,
                                       &z1Bytes));
            dx.SetBytes(dxBytes);
            z1.SetBytes(z1Bytes);
        }

        const bool zZero = heldValues ? hz.re.mant == 0 && hz.im.mant == 0 : IsZero(z.Bytes());
        if (k > 1 && !zZero) {
            int order = 0;
            if (tolPlain) {
                bool zeroDx = false, zeroZ = false;
                int ed = 0, ez = 0;
                const bool plain = heldStep ? HeldMagnitude(hdx, &zeroDx, &ed) &&
                                                  HeldMagnitude(hz, &zeroZ, &ez)
                                            : PlainMagnitude(dx.Bytes(), &zeroDx, &ed) &&
                                                  PlainMagnitude(z.Bytes(), &zeroZ, &ez);
                if (plain && !zeroDx && !zeroZ) order = StepOrder(ed, ez, tolExponent);
            }
            ShHeldPart size;
            if (order == 0 && tolHeld && heldStep && ShHeldQuotientModulus(hdx, hz, &size)) {
                // Order of two positive plain parts: exponents, then digits.
                order = size.exp != heldTol.exp ? (size.exp < heldTol.exp ? kBcdLess : kBcdGreater)
                        : size.mant != heldTol.mant
                            ? (size.mant < heldTol.mant ? kBcdLess : kBcdGreater)
                            : kBcdEqual;
            }
            if (order == 0) {
                BcdComplex ratio = dx.Bytes();
                TL_TRY(Divide(ratio, z.Bytes()));
                BcdReal size{};
                TL_TRY(Modulus(ratio, &size));
                order = Order(size, tol);
            }
            if (order != kBcdGreater) {
                // The converged step itself is the most accurate iterate:
                // stopping at z would keep only about ten digits.
                if (!bestIsCurrent) TL_TRY(ApproxOrder(current, best, &order));
                zOut = !bestIsCurrent && order == kBcdGreater ? zbest.Bytes() : z1.Bytes();
                return 0;
            }
        }
        if (k % kScaledStepEvery != 0) {
            z = z1;
            hz = hz1;
            zHeld = heldStep;
        } else {
            // Every tenth step a shorter one breaks a cycle of the iterates.
            BcdComplex part = dx.Bytes();
            const BcdReal phi = StepFraction(k);
            TL_TRY(BcdMul(part.re, phi));
            TL_TRY(BcdMul(part.im, phi));
            BcdComplex next = z.Bytes();
            TL_TRY(SubFlushed(next, part));
            z.SetBytes(next);
            zHeld = false;
        }
    }
    zOut = zbest.Bytes();
    return 0;
}

// The digit count of an integral value; 99 when it does not fit 32 bits.
int Digits(const BcdReal& v) {
    std::int32_t n = 0;
    if (BcdToIntChecked(v, n)) return 99;
    int digits = 0;
    for (; n != 0; n /= 10) ++digits;
    return digits;
}

bool SnapPart(BcdReal& x) {
    BcdReal whole = x;
    if (BcdAbs(whole)) return false;
    BcdReal num{}, den{};
    if (BcdToFraction15(whole, num, den)) return false;
    if (Digits(whole) + Digits(num) + Digits(den) > kSnapDigits) return false;
    BcdReal value = num;
    if (BcdDiv(value, den) || BcdAdd(value, whole)) return false;
    BcdReal sign = x;
    if ((BcdSignFlags(sign) & kBcdSignNegative) && BcdNegate(value)) return false;
    x = value;
    return true;
}

// The search of SnapFails on |x| = digits / scale, for a part of exponent e.
// Every value stays below scale, and the denominators below 10^5, so 64-bit
// words hold them whenever they hold scale; only the final products need more.
template <typename U>
bool NoShortFractionNear(U digits, U scale, int e) {
    using U128 = unsigned __int128;
    const U frac = digits % scale;
    if (frac == 0) return false;
    constexpr std::uint64_t kDenominators = 100000;
    // Convergents h/k of frac / scale, the last one with k below 10^5.
    U h = 0, k = 1, hPrev = 1, kPrev = 0;
    U a = frac, b = scale;  // the remaining quotient is b / a
    while (a != 0) {
        const U q = b / a;
        // q k + kPrev reaches 10^5 exactly when q reaches this (k, kPrev below 10^5).
        const auto k64 = static_cast<std::uint64_t>(k), kPrev64 = static_cast<std::uint64_t>(kPrev);
        if (q >= (kDenominators - kPrev64 + k64 - 1) / k64) break;
        const U kNext = q * k + kPrev;
        const U hNext = q * h + hPrev;
        hPrev = h;
        kPrev = k;
        h = hNext;
        k = kNext;
        const U r = b - q * a;
        b = a;
        a = r;
    }
    if (a == 0) return false;  // a short fraction equals the part
    // Every p/q with q below 10^5 lies at least |k frac - h scale| / (scale 10^5) away.
    const U128 kf = U128{k} * frac, hs = U128{h} * scale;
    const double gap = static_cast<double>(kf > hs ? kf - hs : hs - kf) /
                       (static_cast<double>(scale) * static_cast<double>(kDenominators));
    // 10^(max(e,0)-12) for the exponents that come here (below 5), as std::pow gives it.
    static const double kTolerance[kSnapDigits] = {std::pow(10.0, -12), std::pow(10.0, -11),
                                                   std::pow(10.0, -10), std::pow(10.0, -9),
                                                   std::pow(10.0, -8)};
    return gap > kTolerance[std::max(e, 0)] + 1e-13;
}

// True when SnapPart(x) certainly fails, decided without the fraction
// search: |x| of 10^5 or more has too many integer digits; otherwise, when no
// fraction with a denominator below 10^5 comes near the fractional part, the
// search can accept none (its tolerance lies below 10^(max(e,0)-13)), and as
// both bounding denominators at least double with every refinement it ends
// on a denominator of six digits or more. The nearest such fractions are the
// continued fraction's convergents, found exactly on the decimal digits.
// False whenever that is not shown.
bool SnapFails(const BcdReal& x) {
    bool zero = false;
    int e = 0;
    if (!PlainExponent(x, &zero, &e) || zero) return false;
    if (e >= kSnapDigits) return true;
    const int s = kBcdDigits - 1 - e;  // |x| = digits / 10^s
    if (s > 32) return false;
    std::uint64_t digits = x.b[0] & 0x0F;
    for (int i = 1; i < 8; ++i) digits = digits * 100 + (x.b[i] >> 4) * 10 + (x.b[i] & 0x0F);
    if (s <= 19) {
        std::uint64_t scale = 1;
        for (int i = 0; i < s; ++i) scale *= 10;
        return NoShortFractionNear<std::uint64_t>(digits, scale, e);
    }
    using U128 = unsigned __int128;
    U128 scale = 1;
    for (int i = 0; i < s; ++i) scale *= 10;
    return NoShortFractionNear<U128>(digits, scale, e);
}

bool RoundParts(BcdComplex& z) {
    return BcdRoundSignificant(z.re, kSignificant) == 0 &&
           BcdRoundSignificant(z.im, kSignificant) == 0;
}

// One Newton step on the input polynomial (coefficients leading first):
// the deflated polynomials carry the rounding of every earlier division,
// and a root found on them is off by that much. Only a small correction is
// taken, so a root never moves to a neighbour.
int Polish(const BcdComplex* coef, int n, const std::vector<ShHeldComplex>& held, BcdComplex& z) {
    BcdComplex p = coef[0], d = Zero();
    if (!HeldEvaluate(held, z, &p, &d)) {
        for (int i = 1; i <= n; ++i) {
            TL_TRY(HornerStep(d, z, p));
            TL_TRY(HornerStep(p, z, coef[i]));
        }
    }
    if (IsZero(p) || IsZero(d)) return 0;
    BcdComplex step = p;
    if (Divide(step, d)) return 0;
    BcdReal size{}, scale{};
    if (Modulus(step, &size) || Modulus(z, &scale)) return 0;
    static const BcdReal kSmall = Pow10(-6);
    if (Order(scale, Int(1)) == kBcdLess) scale = Int(1);
    if (BcdMul(scale, kSmall) || Order(size, scale) == kBcdGreater) return 0;
    BcdComplex polished = z;
    if (BcdComplexSub(polished, step) == 0) z = polished;
    return 0;
}

void DeleteLists(const char* folder, std::initializer_list<const char*> names) {
    for (const char* name : names) McsDeleteVar(folder, name);
}

// Degree 1 directly, else Laguerre's iteration; poly ascending, entries 0..m.
int RootCore(WorkPolynomial& work, int m, BcdComplex* z, const BcdReal& tol) {
    if (m == 1) {
        const BcdComplex* poly = work.Bytes(m);
        BcdComplex c0 = poly[0];
        TL_TRY(BcdComplexNegate(c0));
        const int code = Divide(c0, poly[1]);
        *z = c0;
        return code;
    }
    return Laguerre(work, m, *z, tol);
}

// The input polynomial in doubles, for ruling out clean-up candidates that
// cannot win, with the coefficients' moduli; empty when a coefficient has no
// plain double form.
struct Approximation {
    std::vector<std::complex<double>> values;
    std::vector<double> moduli;
};

Approximation Approximate(const BcdComplex* coef, int n) {
    Approximation out;
    out.values.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        if (!ToDouble(coef[i], &out.values[i])) return {};
    out.moduli.reserve(out.values.size());
    for (const std::complex<double>& c : out.values) out.moduli.push_back(std::abs(c));
    return out;
}

// |re + i im| within a few units in the last place, without the care for
// the ends of the range that the library's modulus takes (and its time).
double Magnitude(double re, double im) {
    const double a = std::fabs(re), b = std::fabs(im);
    const double big = std::max(a, b);
    if (big == 0) return 0;
    const double ratio = std::min(a, b) / big;
    return big * std::sqrt(1 + ratio * ratio);
}

constexpr int kMaxCandidates = 6;

// Bounds of the residual that the decimal evaluation gives at each of the
// points w (up to six): the value in doubles widened by a generous bound of
// the decimal Horner scheme's rounding and flushing (a few units of 1E-14 a
// step, relative to the sum of the terms' moduli). known[k] false when
// nothing is known at w[k]; when true, the sums stay far inside the decimal
// range, so the decimal evaluation meets no error. The points share one pass:
// their sums do not wait for each other.
void ResidualBounds(const Approximation& approx, const BcdComplex* w, int count, double* lower,
                    double* upper, bool* known) {
    double xr[kMaxCandidates], xi[kMaxCandidates], pr[kMaxCandidates], pi[kMaxCandidates];
    double terms[kMaxCandidates], size[kMaxCandidates];
    for (int k = 0; k < count; ++k) {
        std::complex<double> x;
        known[k] = !approx.values.empty() && ToDouble(w[k], &x);
        if (!known[k]) x = 0;
        xr[k] = x.real();
        xi[k] = x.imag();
        size[k] = Magnitude(xr[k], xi[k]);
    }
    if (approx.values.empty()) return;
    for (int k = 0; k < count; ++k) {
        pr[k] = approx.values[0].real();
        pi[k] = approx.values[0].imag();
        terms[k] = approx.moduli[0];
    }
    for (std::size_t i = 1; i < approx.values.size(); ++i) {
        const double vr = approx.values[i].real(), vi = approx.values[i].imag();
        const double modulus = approx.moduli[i];
        for (int k = 0; k < count; ++k) {
            const double r = pr[k] * xr[k] - pi[k] * xi[k] + vr;
            pi[k] = pr[k] * xi[k] + pi[k] * xr[k] + vi;
            pr[k] = r;
            terms[k] = terms[k] * size[k] + modulus;
        }
    }
    const double slack = 1e-12 * static_cast<double>(approx.values.size());
    for (int k = 0; k < count; ++k) {
        const double value = Magnitude(pr[k], pi[k]);
        lower[k] = value - slack * terms[k];
        upper[k] = value + slack * terms[k];
        known[k] = known[k] && std::isfinite(lower[k]) && std::isfinite(upper[k]);
    }
}

// Candidate a loses to b for certain: its residual lies clearly above.
bool ClearlyAbove(double lowerA, double upperB) {
    return lowerA > 2 * upperB + 1e-300;
}

// z (in place) replaced by a rounded, real or short-fraction form of itself
// when that gives a smaller residual on the coefficients, leading first
// (tieFlag 0), or one that is not larger (tieFlag 1); held and approx hold
// them in binary and as doubles (approx possibly empty).
int Clean(const BcdComplex* coef, int n, const std::vector<ShHeldComplex>& held,
          const Approximation& approx, BcdComplex* z, int tieFlag) {
    BcdReal re = z->re, im = z->im;
    TL_TRY(BcdAbs(re));
    TL_TRY(BcdAbs(im));
    const bool realDominant = Order(re, im) == kBcdGreater;
    const BcdReal dominant = realDominant ? re : im;
    BcdReal small = realDominant ? im : re;
    if (IsZero(dominant)) return 0;
    static const BcdReal kDominance = Pow10(-3);
    // small <= dominant: parts a decade apart or less have a ratio of 1E-2 or
    // more, and five decades or more (far from the end of the range) one below
    // 1E-4, wherever the quotient's last digit falls.
    bool zeroS = false, zeroD = false;
    int es = 0, ed = 0;
    const bool plain = PlainExponent(small, &zeroS, &es) && PlainExponent(dominant, &zeroD, &ed) &&
                       !zeroS && !zeroD;
    bool drop = false;
    if (plain && es - ed >= -1) {
        drop = false;
    } else if (plain && es - ed <= -5 && es - ed >= -kPlainExponentLimit) {
        drop = true;
    } else {
        BcdReal ratio = small;
        drop = !IsZero(small) && BcdDiv(ratio, dominant) == 0 &&
               Order(ratio, kDominance) != kBcdGreater;
    }

    // Candidates in the order of trial: z, Z1, Z4, then Z2, Z3, Z5. One with
    // the bytes of the candidate tried just before it has its residual too:
    // it takes the place only from itself, so it is left out.
    BcdComplex cands[kMaxCandidates];
    int count = 0;
    auto add = [&](const BcdComplex& c) {
        if (std::memcmp(&c, &cands[count - 1], sizeof c) != 0) cands[count++] = c;
    };
    cands[count++] = *z;
    BcdComplex rounded = *z;
    if (RoundParts(rounded)) add(rounded);
    BcdComplex snapped = *z;
    if (!SnapFails(snapped.re) && !SnapFails(snapped.im) && CasPolyRootSnap(&snapped)) add(snapped);
    if (drop) {
        BcdComplex dropped = *z;
        BcdMakeZero(realDominant ? dropped.im : dropped.re);
        add(dropped);
        BcdComplex droppedRounded = dropped;
        if (RoundParts(droppedRounded)) add(droppedRounded);
        if (!SnapFails(dropped.re) && !SnapFails(dropped.im) && CasPolyRootSnap(&dropped))
            add(dropped);
    }

    // No candidate whose residual lies above that of z can replace it, as the
    // best residual only falls from there: one that the doubles show clearly
    // above is left out as if its evaluation failed. Most are, and z itself
    // is then not evaluated either.
    double lower[kMaxCandidates], upper[kMaxCandidates];
    bool known[kMaxCandidates];
    ResidualBounds(approx, cands, count, lower, upper, known);
    bool wanted[kMaxCandidates] = {};
    bool any = false;
    for (int k = 1; k < count; ++k) {
        wanted[k] = !known[0] || !known[k] || !ClearlyAbove(lower[k], upper[0]);
        any = any || wanted[k];
    }
    if (!any) return BcdGetErrorCode(z->re);

    BcdReal residual[kMaxCandidates];
    int failed[kMaxCandidates] = {};
    for (int k = 0; k < count; ++k) {
        if (k > 0 && !wanted[k]) {
            failed[k] = 1;
            continue;
        }
        BcdComplex acc = coef[0];
        if (!HeldEvaluate(held, cands[k], &acc, nullptr))
            for (int i = 1; i <= n && !failed[k]; ++i)
                failed[k] = HornerStep(acc, cands[k], coef[i]);
        if (!failed[k]) failed[k] = Modulus(acc, &residual[k]);
    }

    int best = 0;
    for (int k = 1; k < count; ++k) {
        if (failed[k]) continue;
        const int order = failed[best] ? kBcdLess : Order(residual[k], residual[best]);
        if (order == kBcdLess || (tieFlag && order == kBcdEqual)) best = k;
    }
    *z = cands[best];
    return BcdGetErrorCode(z->re);
}

// The roots in the order found, also in roots; rootName gets them as they
// are found, before the clean-up.
int FindRoots(int n, const char* folder, const char* coefName, const char* rootName,
              std::vector<BcdComplex>* roots) {
    BaseBusyBegin();
    TL_TRY(CreateList(folder, kCoefWork, n + 1));
    // The input leading first, and the monic work polynomial ascending, which
    // the work list holds as it starts; the deflations run on the copy.
    std::vector<BcdComplex> coef(static_cast<std::size_t>(n) + 1);
    WorkPolynomial work;
    work.bytes.resize(coef.size());
    // Reading has no effect: the whole input is read in one pass over its
    // list, and a failed read counts where the element's turn comes.
    int readable = 0;
    {
        const CasPolyListPass input(folder, coefName);
        while (readable <= n && input.Get(readable, &coef[readable]) == 0) ++readable;
    }
    CasPolyListPass monic(folder, kCoefWork);
    BcdComplex lead{};
    for (int i = 0; i <= n; ++i) {
        if (i == readable) return kCasRootsNoList;
        BcdComplex c = coef[i];
        if (i == 0) {
            if (IsZero(c)) return kCasRootsBadLeading;
            lead = c;
        }
        if (BcdComplexDiv(c, lead) || !Finite(c.re) || !Finite(c.im)) return kCasRootsBadLeading;
        if (monic.Put(n - i, c)) return kCasRootsNoList;
        work.bytes[n - i] = c;
    }
    const Approximation approx = Approximate(coef.data(), n);
    const std::vector<ShHeldComplex> held = Held(coef.data(), n);
    static const BcdReal kTolerance = Pow10(-10);
    // A monic input's work polynomial has its bytes, so its held form is the
    // input's in ascending order.
    bool sameBytes = !held.empty();
    for (int i = 0; i <= n && sameBytes; ++i)
        sameBytes = std::memcmp(&work.bytes[n - i], &coef[i], sizeof(BcdComplex)) == 0;
    if (sameBytes) work.held.assign(held.rbegin(), held.rend());
    // Nothing else writes to main memory while the roots are found.
    CasPolyListPass found(folder, rootName);
    for (int m = n; m >= 1; --m) {
        BcdComplex z = Zero();
        // After a deflation on the bytes the held form is made again.
        if (work.held.size() != static_cast<std::size_t>(m) + 1)
            work.held = Held(work.bytes.data(), m);
        TL_TRY(RootCore(work, m, &z, kTolerance));
        TL_TRY(HostPollBreak());
        TL_TRY(Clean(coef.data(), n, held, approx, &z, 0));
        if (found.Put(m - 1, z)) return kCasRootsNoList;
        (*roots)[m - 1] = z;
        // Deflation by v - z; the remainder is dropped.
        if (work.DeflateHeld(m, z)) continue;
        work.Bytes(m);
        work.held.clear();
        std::vector<BcdComplex>& bytes = work.bytes;
        BcdComplex t = bytes[m];
        for (int k = m - 1; k >= 0; --k) {
            const BcdComplex c = bytes[k];
            bytes[k] = t;
            TL_TRY(HornerStep(t, z, c));
        }
    }
    McsDeleteVar(folder, kCoefWork);
    for (BcdComplex& z : *roots) {
        TL_TRY(Polish(coef.data(), n, held, z));
        TL_TRY(Clean(coef.data(), n, held, approx, &z, 1));
        if (!Finite(z.re) || !Finite(z.im)) return kCasRootsNotFinite;
    }
    return 0;
}

// A plain part taken apart as the handheld's comparison reads it: sign,
// exponent and digits, whose order is that comparison's.
struct SortKey {
    int sign;
    int exponent;
    std::uint64_t digits;
};

bool TakeApart(const BcdReal& x, SortKey* key) {
    bool zero = false;
    int e = 0;
    if (!PlainExponent(x, &zero, &e)) return false;
    if (zero) {
        *key = {0, 0, 0};
        return true;
    }
    std::uint64_t digits = x.b[0] & 0x0F;
    for (int i = 1; i < 8; ++i) digits = (digits << 8) | x.b[i];
    // The comparison's sign rule, word by word.
    *key = {x.exp >= 0x5000 ? -1 : 1, e, digits};
    return true;
}

// Order of two taken-apart parts: -1 less, 0 equal, 1 greater.
int CompareKeys(const SortKey& a, const SortKey& b) {
    if (a.sign != b.sign) return a.sign < b.sign ? -1 : 1;
    if (a.sign == 0) return 0;
    const int magnitude = a.exponent != b.exponent ? (a.exponent < b.exponent ? -1 : 1)
                          : a.digits != b.digits   ? (a.digits < b.digits ? -1 : 1)
                                                   : 0;
    return a.sign < 0 ? -magnitude : magnitude;
}

// Sorted places of the roots: real ones first ascending, then the others by
// real and then imaginary part, equal ones in their order in roots. Each
// root's place is the number of roots before it; on plain parts the
// comparisons run on the taken-apart parts, which order them as Order does.
bool SortedPlaces(const std::vector<BcdComplex>& roots, std::vector<int>* place) {
    const int n = static_cast<int>(roots.size());
    std::vector<bool> real(roots.size());
    int realCount = 0;
    for (int i = 0; i < n; ++i) {
        real[i] = IsZero(roots[i].im);
        realCount += real[i];
    }
    std::vector<SortKey> re(roots.size()), im(roots.size());
    bool plain = true;
    for (int i = 0; i < n && plain; ++i)
        plain = TakeApart(roots[i].re, &re[i]) && TakeApart(roots[i].im, &im[i]);
    if (plain) {
        // A stable sort by the keys gives every root the place the counting gives.
        std::vector<int> order(roots.size());
        for (int i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int d, int h) {
            if (real[d] != real[h]) return static_cast<bool>(real[d]);
            const int byRe = CompareKeys(re[d], re[h]);
            if (byRe != 0 || real[d]) return byRe < 0;
            return CompareKeys(im[d], im[h]) < 0;
        });
        for (int k = 0; k < n; ++k) (*place)[order[k]] = k;
        return true;
    }
    for (int d = 0; d < n; ++d) {
        int position = real[d] ? 0 : realCount;
        for (int h = 0; h < n; ++h) {
            if (h == d || real[h] != real[d]) continue;
            const int byRe = Order(roots[d].re, roots[h].re);
            int byIm = kBcdEqual;
            if (!real[d]) byIm = Order(roots[d].im, roots[h].im);
            if (byRe == kBcdGreater ||
                (byRe == kBcdEqual && (byIm == kBcdGreater || (byIm == kBcdEqual && d > h))))
                ++position;
        }
        if (position >= n) return false;
        (*place)[d] = position;
    }
    return true;
}

// The n roots sorted and merged, written to rootName with their
// multiplicities in multName; the work list is made and deleted around it,
// the sorting runs on a copy. Each list is written in one pass: a failed
// write ends in deleting them all, so the order of the writes leaves no trace.
int SortRoots(const char* folder, const std::vector<BcdComplex>& roots, const char* rootName,
              const char* multName, int n) {
    if (CreateList(folder, kSortWork, n)) return kCasRootsNoList;
    auto fail = [&] {
        McsDeleteVar(folder, kSortWork);
        return kCasRootsNoList;
    };
    std::vector<int> place(static_cast<std::size_t>(n));
    if (!SortedPlaces(roots, &place)) return fail();
    std::vector<BcdComplex> sorted(static_cast<std::size_t>(n));
    for (int d = 0; d < n; ++d) sorted[place[d]] = roots[d];
    // Runs of equal roots become one root with a multiplicity.
    std::vector<int> runs;
    runs.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n;) {
        const BcdComplex& first = sorted[i];
        int run = 1;
        for (; i + run < n; ++run) {
            const BcdComplex& next = sorted[i + run];
            BcdReal a = first.re, b = first.im;
            if (BcdEqualTest(a, next.re) != kBcdYes || BcdEqualTest(b, next.im) != kBcdYes) break;
        }
        sorted[runs.size()] = first;
        runs.push_back(run);
        i += run;
    }
    {
        CasPolyListPass out(folder, rootName);
        for (int k = 0; k < n; ++k)
            if (out.Put(k, k < static_cast<int>(runs.size()) ? sorted[k] : Zero())) return fail();
    }
    OsListPass mult(folder, multName);
    for (int k = 0; k < n; ++k) {
        const int run = k < static_cast<int>(runs.size()) ? runs[k] : 0;
        const std::uint8_t bytes[4] = {std::uint8_t(run), std::uint8_t(run >> 8), 0, 0};
        if (mult.SetElement(4, k, kMcsKindBytes, bytes)) return fail();
    }
    McsDeleteVar(folder, kSortWork);
    return 0;
}

}  // namespace

int CasPolyRootSnap(BcdComplex* z) {
    if (!SnapPart(z->re)) return 0;
    return SnapPart(z->im) ? 1 : 0;
}

int CasPolyRoots(int n, const char* folder, const char* coefName, const char* rootName,
                 const char* multName) {
    std::vector<BcdComplex> roots(static_cast<std::size_t>(n > 0 ? n : 0));
    int code = FindRoots(n, folder, coefName, rootName, &roots);
    if (!code) code = SortRoots(folder, roots, rootName, multName, n);
    if (code) DeleteLists(folder, {coefName, rootName, multName, kCoefWork});
    return code;
}

}  // namespace tl
