// Laguerre's step on held values against the same steps taken one complex
// operation at a time through back-end 1's table, on bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/sh_complex_ops.h"
#include "numbers/sh_real_ops.h"
#include "numbers/sh_work.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

// a := 0 when |c| 1E-14 >= |a|, compared on the decimal moduli.
int FlushOnBytes(BcdComplex& a, const BcdComplex& c) {
    BcdComplex zero{};
    if (BcdComplexIsZero(a) == kBcdYes) return 0;
    BcdComplex scaled = c;
    const BcdReal factor = test::Real(false, "1", -14);
    if (BcdMul(scaled.re, factor) || BcdMul(scaled.im, factor)) return 1;
    const int order = BcdComplexCompareAbs(scaled, a);
    if (order != kBcdLess && order != kBcdEqual && order != kBcdGreater) return 1;
    if (order != kBcdLess) a = zero;
    return 0;
}

BcdComplex Bytes(const ShHeldComplex& z) {
    BcdComplex v{};
    ShRelease(z, &v.re, &v.im);
    return v;
}

bool HeldFlushOnBytes(ShHeldComplex* sum, const ShHeldComplex& term) {
    BcdComplex a = Bytes(*sum);
    return FlushOnBytes(a, Bytes(term)) == 0 && ShHold(a.re, a.im, sum);
}

// Back-end 1 installed for each test.
class HeldLaguerreStep : public testing::Test {
protected:
    void SetUp() override {
        BcdResetEngineState();
        BcdInstallOps(&ShBackendTable);
    }
    void TearDown() override { BcdResetEngineState(); }
};

constexpr ShHeldFlushRule kRule{12, 16, 900, HeldFlushOnBytes};

int Times(BcdComplex& z, int n) {
    const BcdReal r = test::Int(n);
    if (const int code = BcdMul(z.re, r)) return code;
    return BcdMul(z.im, r);
}

// The step as the root finder takes it on bytes: nonzero on an error code.
int StepOnBytes(const BcdComplex& b, const BcdComplex& d, const BcdComplex& f,
                const BcdComplex& z, int m, BcdComplex* dx, BcdComplex* z1) {
    int code = 0;
    auto run = [&code](int c) { code = code ? code : c; };
    BcdComplex d2 = d, fb = f;
    run(BcdComplexSquare(d2));
    run(BcdComplexMul(fb, b));
    run(Times(fb, 2));
    BcdComplex h = d2;
    run(BcdComplexSub(h, fb));
    run(FlushOnBytes(h, fb));
    BcdComplex s = h;
    run(Times(s, m));
    run(BcdComplexSub(s, d2));
    run(FlushOnBytes(s, d2));
    BcdComplex sq = s;
    run(Times(sq, m - 1));
    run(BcdComplexSqrt(sq, 0));
    BcdComplex gp = d, gm = d;
    run(BcdComplexAdd(gp, sq));
    run(FlushOnBytes(gp, sq));
    run(BcdComplexSub(gm, sq));
    run(FlushOnBytes(gm, sq));
    run(BcdComplexDiv(gp, b));
    run(BcdComplexDiv(gm, b));
    const BcdComplex g = BcdComplexCompareAbs(gp, gm) == kBcdLess ? gm : gp;
    BcdComplex step{test::Int(m), BcdReal{}};
    run(BcdComplexDiv(step, g));
    BcdComplex next = z;
    run(BcdComplexSub(next, step));
    run(FlushOnBytes(next, step));
    *dx = step;
    *z1 = next;
    return code;
}

// A part: zero, a few digits or fifteen, exponents near 0, far out, or just
// past where the held step stops; either sign.
BcdReal RandomPart(std::mt19937_64& rng) {
    const int kind = static_cast<int>(rng() % 16);
    if (kind == 0) return BcdReal{};
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    const int count = kind < 5 ? 1 + static_cast<int>(rng() % 3) : 15;
    while (static_cast<int>(digits.size()) < count) digits += static_cast<char>('0' + rng() % 10);
    int e = static_cast<int>(rng() % 9) - 4;
    if (kind == 15) e = static_cast<int>(rng() % 2 ? 1 : -1) * (250 + static_cast<int>(rng() % 70));
    if (kind == 14) e = static_cast<int>(rng() % 61) - 30;
    return test::Real(rng() % 2 == 0, digits, e);
}

BcdComplex RandomValue(std::mt19937_64& rng) {
    return {RandomPart(rng), RandomPart(rng)};
}

std::string Show(const BcdComplex& z) {
    return test::Describe(z.re) + " " + test::Describe(z.im);
}

// Where the held step answers, its dx and z1 are the bytes of the steps on
// bytes, which meet no error there; b, d and f are drawn so that d^2 and 2 f b,
// or the numerators d + sq and d - sq, often cancel, and z equals dx or
// nearly, so that z - dx cancels too.
TEST_F(HeldLaguerreStep, AgreesWithTheStepsOnBytes) {
    std::mt19937_64 rng(4242);
    int held = 0, cancelled = 0;
    for (int i = 0; i < 60000; ++i) {
        const int m = 2 + static_cast<int>(rng() % 30);
        BcdComplex b = RandomValue(rng), d = RandomValue(rng), f = RandomValue(rng);
        switch (rng() % 4) {
            case 0: {  // f = d^2 / (2 b): h cancels
                BcdComplex q = d;
                BcdComplexSquare(q);
                BcdComplex twice = b;
                Times(twice, 2);
                if (BcdComplexDiv(q, twice) == 0) f = q;
                break;
            }
            case 1:  // a real polynomial at a real point
                b.im = d.im = f.im = BcdReal{};
                break;
            case 2:  // f = 0: sq = d sqrt((m - 1)^2), d - sq cancels
                f = BcdComplex{};
                break;
            default:
                break;
        }
        BcdComplex want{}, unused{};
        const BcdComplex start = RandomValue(rng);
        const int startCode = StepOnBytes(b, d, f, start, m, &want, &unused);
        for (int trial = 0; trial < 3; ++trial) {
            BcdComplex z = start;
            if (trial > 0 && startCode == 0) {
                z = want;  // z - dx is 0
                if (trial == 2 && (z.re.b[7] & 0x0F) < 9) ++z.re.b[7];  // or nearly
            }
            ShHeldComplex hb, hd, hf, hz, hdx, hz1;
            if (!ShHold(b.re, b.im, &hb) || !ShHold(d.re, d.im, &hd) ||
                !ShHold(f.re, f.im, &hf) || !ShHold(z.re, z.im, &hz) ||
                !ShLaguerreStep(hb, hd, hf, hz, m, kRule, &hdx, &hz1))
                continue;
            ++held;
            BcdComplex dx{}, z1{};
            const int code = StepOnBytes(b, d, f, z, m, &dx, &z1);
            const BcdComplex gotDx = Bytes(hdx), gotZ1 = Bytes(hz1);
            cancelled += BcdComplexIsZero(z1) == kBcdYes;
            const std::string operands = "b " + Show(b) + " d " + Show(d) + " f " + Show(f) +
                                         " z " + Show(z) + " m " + std::to_string(m);
            ASSERT_EQ(code, 0) << operands;
            ASSERT_EQ(gotDx.re, dx.re) << operands;
            ASSERT_EQ(gotDx.im, dx.im) << operands;
            ASSERT_EQ(gotZ1.re, z1.re) << operands;
            ASSERT_EQ(gotZ1.im, z1.im) << operands;
        }
    }
    EXPECT_GT(held, 100000);
    EXPECT_GT(cancelled, 50000);
}

// Where a value lies past its limit, the divisor b is imaginary or zero, or
// the root is of an imaginary value, the held step declines and writes
// nothing.
TEST_F(HeldLaguerreStep, DeclinesWhatItDoesNotForm) {
    const ShHeldPart one{100000000000000ULL, 0, false};
    const ShHeldComplex real{one, {}}, imaginary{{}, one}, zero{};
    ShHeldComplex far = real;
    far.re.exp = 301;
    struct Case {
        const char* name;
        ShHeldComplex b, d, f;
    };
    // with b = i, d = 0 and f = i/2: q = -(m - 1) m 2 f b = m (m - 1), real;
    // with b = 1, d = 0, f = -i/4: (m-1) m (i/2), imaginary
    const ShHeldComplex halfI{{}, {500000000000000ULL, -1, false}};
    const ShHeldComplex quarterI{{}, {250000000000000ULL, -1, true}};
    const Case cases[] = {
        {"zero b", zero, real, real},
        {"imaginary b", imaginary, real, halfI},
        {"b beyond the limit", far, real, real},
        {"d beyond the limit", real, far, real},
        {"imaginary root", real, zero, quarterI},
    };
    for (const Case& c : cases) {
        ShHeldComplex dx{{7, 7, true}, {7, 7, true}}, z1 = dx;
        EXPECT_FALSE(ShLaguerreStep(c.b, c.d, c.f, real, 3, kRule, &dx, &z1)) << c.name;
        EXPECT_EQ(dx.re.mant, 7u) << c.name;
        EXPECT_EQ(z1.im.mant, 7u) << c.name;
    }
}

// |x / w| on held values against the divide and the modulus through the
// table on bytes, where it answers; it declines a divisor or a quotient with
// a zero part, which the table forms another way.
TEST_F(HeldLaguerreStep, QuotientModulusIsTheModulusOfTheQuotientOnBytes) {
    std::mt19937_64 rng(29);
    int answered = 0;
    for (int i = 0; i < 20000; ++i) {
        const BcdComplex x = RandomValue(rng), w = RandomValue(rng);
        ShHeldComplex hx, hw;
        ASSERT_TRUE(ShHold(x.re, x.im, &hx) && ShHold(w.re, w.im, &hw));
        ShHeldPart size{7, 7, true};
        if (!ShHeldQuotientModulus(hx, hw, &size)) {
            EXPECT_EQ(size.mant, 7u);
            continue;
        }
        ++answered;
        BcdComplex q = x;
        ASSERT_EQ(BcdComplexDiv(q, w), 0) << Show(x) << " / " << Show(w);
        ASSERT_EQ(BcdComplexAbs(q), 0) << Show(x) << " / " << Show(w);
        const BcdComplex held = Bytes({size, {}});
        EXPECT_EQ(Show(held), Show(q)) << Show(x) << " / " << Show(w);
    }
    EXPECT_GT(answered, 10000);
    const ShHeldPart one{100000000000000ULL, 0, false};
    ShHeldPart size;
    EXPECT_FALSE(ShHeldQuotientModulus({one, one}, {one, {}}, &size)) << "real divisor";
    EXPECT_FALSE(ShHeldQuotientModulus({one, one}, {{}, one}, &size)) << "imaginary divisor";
    EXPECT_FALSE(ShHeldQuotientModulus({one, one}, {one, one}, &size)) << "real quotient";
}

// The quick quotient and root against the long division and the root by
// digits: random frames, exact quotients and squares, and the values one
// either side of them, where an estimate off by one would show.
TEST(QuickFrameArithmetic, AgreesWithTheLongForms) {
    using U128 = unsigned __int128;
    const U128 e22 = static_cast<U128>(10000000000ULL) * 1000000000000ULL;
    const U128 e24 = e22 * 100;
    std::mt19937_64 rng(238);
    auto below = [&rng](U128 limit) {
        return ((static_cast<U128>(rng()) << 64) | rng()) % limit;
    };
    auto show = [](U128 v) {
        std::string s;
        do {
            s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
            v /= 10;
        } while (v != 0);
        return s;
    };
    for (int i = 0; i < 100000; ++i) {
        const U128 d = i % 4 == 0 ? e22 + below(e22 / 1000) : e22 + below(e24 - e22);
        U128 a = below(e24);
        if (i % 3 == 0) {
            // a = q d exactly, so a 10^22 / d is the integer q 10^22
            const U128 q = 1 + below(e24 / d);
            a = q * d;
        }
        for (const U128 x : {a, a + 1, a - 1}) {
            if (x >= e24) continue;
            ASSERT_EQ(ShDivTrunc23Binary(x, d) == ShMulDiv(x, e22, d), true)
                << show(x) << " / " << show(d);
            ASSERT_EQ(ShDivTrunc23Binary(x, ShDivisor23Of(d)) == ShMulDiv(x, e22, d), true)
                << show(x) << " / " << show(d) << " (divisor taken once)";
            ASSERT_EQ(ShDivTrunc17Binary(x, ShDivisor23Of(d)) == ShMulDiv(x, e22, d) / 1000000, true)
                << show(x) << " / " << show(d) << " (first 17 digits)";
        }
        // x 10^22 a square for x = r^2, x 10^23 one for x = 10 r^2
        const bool odd = i % 2 == 1;
        const U128 r = odd ? 31622776602ULL + below(316227766016ULL - 31622776602ULL)
                           : 100000000000ULL + below(900000000000ULL);
        U128 x = i % 3 == 0 ? r * r * (odd ? 10 : 1) : below(e24);
        if (i % 5 == 0) x = e22 + below(e24 - e22);
        for (const U128 y : {x, x + 1, x - 1}) {
            if (y >= e24) continue;
            ASSERT_EQ(ShSqrtTruncBinaryQuick(y, odd) == ShSqrtTruncBinary(y, odd), true)
                << show(y) << (odd ? " odd" : " even");
        }
    }
    // The 16-digit root of a 15-digit mantissa: random ones, and those whose
    // scaled value is a square or one either side of one.
    for (int i = 0; i < 100000; ++i) {
        const bool odd = i % 2 == 1;
        std::uint64_t mant = 100000000000000ULL + rng() % 900000000000000ULL;
        if (i % 3 == 0) {
            // r^2 10^16 = (r 10^8)^2, and 10 r^2 10^17 = (r 10^9)^2
            const std::uint64_t r = odd ? 3162278 + rng() % (10000000 - 3162278)
                                        : 10000000 + rng() % 21622776;
            mant = odd ? 10 * r * r : r * r;
            if (mant < 100000000000000ULL || mant >= 1000000000000000ULL) continue;
        }
        for (const std::uint64_t m : {mant, mant + 1, mant - 1}) {
            if (m < 100000000000000ULL || m >= 1000000000000000ULL) continue;
            const U128 want = ShSqrtTruncBinary(static_cast<U128>(m) * 100000000, odd) / 10000000;
            ASSERT_EQ(ShSqrtDigits16(m, odd) == want, true) << m << (odd ? " odd" : " even");
        }
    }
    for (const bool odd : {false, true}) {
        EXPECT_EQ(ShSqrtTruncBinaryQuick(e24 - 1, odd) == ShSqrtTruncBinary(e24 - 1, odd), true);
        EXPECT_EQ(ShSqrtTruncBinaryQuick(e22, odd) == ShSqrtTruncBinary(e22, odd), true);
        EXPECT_EQ(ShSqrtTruncBinaryQuick(1, odd) == ShSqrtTruncBinary(1, odd), true);
    }
    EXPECT_EQ(ShDivTrunc23Binary(e24 - 1, e22) == ShMulDiv(e24 - 1, e22, e22), true);
    EXPECT_EQ(ShDivTrunc23Binary(1, e24 - 1) == 0, true);
    EXPECT_EQ(ShDivTrunc23Binary(e24 - 1, ShDivisor23Of(e22)) == ShMulDiv(e24 - 1, e22, e22), true);
    EXPECT_EQ(ShDivTrunc23Binary(1, ShDivisor23Of(e24 - 1)) == 0, true);
}

}  // namespace
}  // namespace tl
