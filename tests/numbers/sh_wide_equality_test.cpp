// The wide numbers of the transcendental entries keep their digits packed
// decimal; before, they were a binary mantissa (kept test-only in
// sh_wide_reference.cpp). Every operation is held against that form on
// 100,000 random operands: full and short mantissas, runs of nines, operands
// that agree in their leading digits up to any place (cancellation), and
// exponents near and far apart.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "numbers/sh_wide.h"
#include "sh_wide_reference.h"

namespace tl {
namespace {

namespace ref = test::reference;
using U128 = ref::U128;

constexpr int kOperands = 100000;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;

U128 Pow10(int n) {
    U128 v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

ShWide Packed(const ref::Wide& w) {
    if (w.man == 0) return {};
    ShWide v = ShWideFromConstant({static_cast<std::uint64_t>(w.man / kE18),
                                   static_cast<std::uint64_t>(w.man % kE18), w.exp});
    v.neg = w.neg;
    return v;
}

ref::Wide Binary(const ShWide& v) {
    ref::Wide w;
    if (ShWideIsZero(v)) return w;
    for (int i = 0; i < kShWideDigits; ++i)
        w.man = w.man * 10 + static_cast<unsigned>(ShWideDigit(v, v.exp - i));
    w.exp = v.exp;
    w.neg = v.neg;
    return w;
}

std::string Show(const ref::Wide& w) {
    std::string digits;
    for (U128 m = w.man; m != 0; m /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    return (w.neg ? "-" : "") + (digits.empty() ? "0" : digits) + "e" + std::to_string(w.exp);
}

testing::AssertionResult Same(const ShWide& got, const ref::Wide& want, const char* op,
                              const ref::Wide& a, const ref::Wide& b) {
    ref::Wide g = Binary(got);
    bool zero = want.man == 0;
    if (zero ? ShWideIsZero(got) && got.exp == 0 && !got.neg
             : g.man == want.man && g.exp == want.exp && g.neg == want.neg)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << op << " of " << Show(a) << " and " << Show(b) << ": "
                                       << Show(g) << " instead of " << Show(want);
}

class Operands {
public:
    explicit Operands(unsigned seed) : rng_(seed) {}

    ref::Wide Next() {
        ref::Wide w;
        if (rng_() % 50 == 0) return w;
        int significant = rng_() % 4 == 0 ? 1 + static_cast<int>(rng_() % 36) : 36;
        int nines = rng_() % 6 == 0 ? static_cast<int>(rng_() % 37) : 0;
        for (int i = 0; i < 36; ++i) {
            int d = i < nines ? 9 : static_cast<int>(rng_() % 10);
            if (i == 0 && d == 0) d = 1 + static_cast<int>(rng_() % 9);
            if (i >= significant) d = 0;
            w.man = w.man * 10 + static_cast<unsigned>(d);
        }
        w.exp = static_cast<int>(rng_() % 61) - 30;
        w.neg = rng_() % 2 != 0;
        return w;
    }

    // Agreeing with a in its leading digits, changed from some place on, and
    // some places lower or not.
    ref::Wide Partner(const ref::Wide& a) {
        if (a.man == 0 || rng_() % 3 == 0) return Next();
        ref::Wide b = a;
        int place = static_cast<int>(rng_() % 36);
        U128 unit = Pow10(35 - place);
        b.man = b.man / unit * unit + Next().man % unit;
        if (b.man < Pow10(35)) b.man = Pow10(35);
        b.exp -= static_cast<int>(rng_() % 40);
        b.neg = rng_() % 2 != 0;
        return b;
    }

private:
    std::mt19937_64 rng_;
};

TEST(ShWideEquality, ArithmeticAgreesWithTheBinaryForm) {
    Operands operands(1);
    for (int i = 0; i < kOperands; ++i) {
        ref::Wide a = operands.Next(), b = operands.Partner(a);
        if (i % 2) std::swap(a, b);
        ShWide pa = Packed(a), pb = Packed(b);
        ASSERT_TRUE(Same(ShWideAdd(pa, pb), ref::Add(a, b), "add", a, b));
        ASSERT_TRUE(Same(ShWideSub(pa, pb), ref::Sub(a, b), "subtract", a, b));
        ASSERT_TRUE(Same(ShWideMul(pa, pb), ref::Mul(a, b), "multiply", a, b));
        if (b.man != 0) {
            ASSERT_TRUE(Same(ShWideDiv(pa, pb), ref::Div(a, b), "divide", a, b));
        }
        ASSERT_TRUE(Same(ShWideHalf(pa), ref::Half(a), "half", a, a));
        ASSERT_TRUE(Same(ShWideSqrt(pa), ref::Sqrt(a), "square root", a, a));
        ASSERT_EQ(ShWideCompare(pa, pb), ref::Compare(a, b)) << Show(a) << " " << Show(b);
        ASSERT_EQ(ShWideIsInteger(pa), ref::IsInteger(a)) << Show(a);
        if (a.exp < 18) {
            ASSERT_EQ(ShWideFloor(pa), ref::Floor(a)) << Show(a);
        }
    }
}

// Work values of any bytes, digits above 9 and unnormalised ones included, in
// and out; and the integers.
TEST(ShWideEquality, ConversionsAgreeWithTheBinaryForm) {
    std::mt19937_64 rng(2);
    for (int i = 0; i < kOperands; ++i) {
        BcdWork w{};
        for (auto& byte : w.b) byte = static_cast<std::uint8_t>(rng());
        if (i % 2) {  // decimal digits
            for (auto& byte : w.b)
                byte = static_cast<std::uint8_t>(((byte >> 4) % 10) << 4 | (byte & 15) % 10);
            if (i % 8 == 1) w.b[0] = 0;
        }
        w.exp = static_cast<std::uint16_t>(rng());
        ref::Wide want = ref::FromWork(w);
        ShWide got = ShWideFromWork(w);
        ASSERT_TRUE(Same(got, want, "from work", want, want));
        BcdWork back{}, wantBack{};
        ShWideToWork(got, &back);
        ref::ToWork(want, &wantBack);
        ASSERT_EQ(0, std::memcmp(&back, &wantBack, sizeof back)) << Show(want);
        auto n = static_cast<std::int64_t>(rng()) >> (rng() % 64);
        ASSERT_TRUE(Same(ShWideFromInt(n), ref::FromInt(n), "from integer", want, want));
    }
}

}  // namespace
}  // namespace tl
