// The add, multiply, finishing and packing entries of the handheld routines run
// branch-free and through binary products; here they are held against the plain
// digit-shifting form of the same rules (written out below) on many random
// operands: carries into a new digit, cancellation, exponents at +-999, zeros,
// unnormalised values and full 23-digit mantissas. The core's own step for
// back-end 1 is held against its path through the table, and so are the
// complex division, modulus and square root on values taken apart.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "numbers/sh_arith.h"
#include "numbers/sh_complex_ops.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_real_ops.h"
#include "numbers/sh_round.h"
#include "numbers/sh_work.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

// --- the plain form ------------------------------------------------------

ShNum PlainLoad(const BcdWork& w) {
    if (w.exp == 0 || w.exp == 0x5000) return {};
    int v = ((w.exp >> 12) & 15) * 1000 + ((w.exp >> 8) & 15) * 100 + ((w.exp >> 4) & 15) * 10 +
            (w.exp & 15);
    ShMant m = 0;
    for (int i = 0; i < 12; ++i) m = (m << 8) | w.b[i];
    m &= kShMantMask >> 4;  // the kind nibble
    return v > 5000 ? ShNum{m, v - 6000, true} : ShNum{m, v - 1000, false};
}

int PlainLeadingZeros(ShMant m) {
    m &= kShMantMask;
    int k = 0;
    while (k < kShMantDigits && ShMantDigit(m, k) == 0) ++k;
    return k;
}

ShRange PlainNormalise(ShNum* n) {
    while (n->mant > kShMantMask) {
        n->mant >>= 4;
        ++n->exp;
    }
    if (n->mant == 0) {
        *n = ShNum{};
        return ShRange::kInRange;
    }
    int lz = PlainLeadingZeros(n->mant);
    if (lz == 0) {
        n->mant >>= 4;
        ++n->exp;
    }
    for (; lz > 1; --lz) {
        n->mant = ShMantShl(n->mant, 1);
        --n->exp;
    }
    if (n->exp > kShExpMax) return ShRange::kOverflow;
    if (n->exp < kShExpMin) return ShRange::kUnderflow;
    return ShRange::kInRange;
}

void PlainAlign(ShNum* n) {
    int lz = PlainLeadingZeros(n->mant);
    if (lz > 1 && lz < kShMantDigits) {
        n->mant = ShMantShl(n->mant, lz - 1);
        n->exp -= lz - 1;
    }
}

void PlainStore(ShNum n, BcdWork* out) {
    ShRange range = PlainNormalise(&n);
    std::memset(out, 0, sizeof *out);
    if (range == ShRange::kOverflow) {
        out->b[0] = kBcdKindInfinity << 4;
        out->exp = n.neg ? kBcdExpNegInf : kBcdExpPosInf;
        return;
    }
    if (range == ShRange::kUnderflow || n.mant == 0) return;
    for (int i = 11; i >= 0; --i) {
        out->b[i] = static_cast<std::uint8_t>(n.mant);
        n.mant >>= 8;
    }
    out->exp = test::BcdExpWord(n.neg, n.exp);
}

void PlainAdd(BcdWork* x, ShNum a, ShNum b, bool exact) {
    if (b.exp > a.exp || (b.exp == a.exp && b.mant > a.mant)) std::swap(a, b);
    int shift = a.exp - b.exp;
    if (shift >= kShMantDigits - 1) return PlainStore(a, x);
    ShMant small = ShMantShr(b.mant, shift);
    ShNum r = a;
    r.mant = a.neg == b.neg ? ShMantAdd(a.mant, small) : ShMantSub(a.mant, small);
    if (exact && (r.mant >> 40) == 0) r.mant = 0;  // digits 1 to 13 cancelled
    PlainStore(r, x);
}

// Schoolbook product digit by digit; digits 1 to 23 of it, truncated.
ShMant PlainMulTrunc(ShMant a, ShMant b) {
    int prod[48] = {};
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) prod[i + j] += ShMantDigit(a, 23 - i) * ShMantDigit(b, 23 - j);
    }
    for (int k = 0; k < 47; ++k) {
        prod[k + 1] += prod[k] / 10;
        prod[k] %= 10;
    }
    ShMant r = 0;
    for (int k = 45; k >= 22; --k) r = (r << 4) | static_cast<unsigned>(prod[k]);
    return r;
}

void PlainMul(BcdWork* x, const BcdWork& y) {
    ShNum a = PlainLoad(*x), b = PlainLoad(y);
    bool neg = a.neg != b.neg;
    if (a.mant == 0 || b.mant == 0) return PlainStore({}, x);
    PlainAlign(&a);
    PlainAlign(&b);
    int exp = a.exp + b.exp;
    if (exp > kShExpMax) return PlainStore(ShNum{kShMantOne, kShExpMax + 1, neg}, x);
    if (exp < kShExpMin) return PlainStore({}, x);
    PlainStore(ShNum{PlainMulTrunc(a.mant, b.mant), exp, neg}, x);
}

void PlainFinish(BcdWork* w) {
    if ((w->b[0] >> 4) != kBcdKindFinite || w->exp == 0) return;
    ShNum n = PlainLoad(*w);
    n.mant = ShMantAdd(n.mant, ShMantDigitValue(16, 5));
    ShRange range = PlainNormalise(&n);
    if (range != ShRange::kInRange) return PlainStore(n, w);
    PlainStore(ShNum{ShMantKeepDigits(n.mant, 15), n.exp, n.neg}, w);
}

// --- operands ------------------------------------------------------------

// A finite work value written byte by byte, so that unnormalised mantissas and
// any digits 16 to 23 occur.
BcdWork RandomWork(std::mt19937_64& rng) {
    BcdWork w{};
    int digits = 23;
    switch (rng() % 8) {
        case 0:
        case 1:
        case 2:
            digits = 15;  // what the core hands over
            break;
        case 3:
            digits = static_cast<int>(rng() % 23) + 1;
            break;
        default:
            break;
    }
    int lead = rng() % 6 == 0 ? static_cast<int>(rng() % 22) : 0;   // leading zeros
    int nines = rng() % 5 == 0 ? static_cast<int>(rng() % 24) : 0;  // carry chains
    ShMant m = 0;
    for (int k = 1; k <= 23; ++k) {
        int d = k <= nines ? 9 : static_cast<int>(rng() % 10);
        if (k == 1 && lead == 0 && d == 0) d = 1 + static_cast<int>(rng() % 9);
        if (k <= lead || k > digits) d = 0;
        m = ShMantSetDigit(m, k, d);
    }
    int exp = 0;
    switch (rng() % 6) {
        case 0:
            exp = kShExpMax - static_cast<int>(rng() % 3);
            break;
        case 1:
            exp = kShExpMin + static_cast<int>(rng() % 3);
            break;
        case 2:
            exp = static_cast<int>(rng() % 1999) - 999;
            break;
        default:
            exp = static_cast<int>(rng() % 41) - 20;
            break;
    }
    if (m == 0 || rng() % 40 == 0) return w;  // zero
    for (int i = 11; i >= 0; --i) {
        w.b[i] = static_cast<std::uint8_t>(m);
        m >>= 8;
    }
    w.exp = test::BcdExpWord(rng() % 2 == 0, exp);
    return w;
}

// A second operand that meets the first: equal or near magnitude (cancellation
// and carries), a digit shift apart, or independent.
BcdWork Partner(std::mt19937_64& rng, const BcdWork& a) {
    BcdWork b = RandomWork(rng);
    if (a.exp == 0) return b;
    ShNum n = PlainLoad(a);
    switch (rng() % 4) {
        case 0: {  // same digits, maybe a last digit apart, either sign
            ShMant m = n.mant;
            int k = static_cast<int>(rng() % 23) + 1;
            if (ShMantDigit(m, k) < 9) m = ShMantAdd(m, ShMantDigitValue(k, 1));
            b = a;
            for (int i = 11; i >= 0; --i) {
                b.b[i] = static_cast<std::uint8_t>(m);
                m >>= 8;
            }
            b.exp = test::BcdExpWord(rng() % 2 == 0, n.exp);
            break;
        }
        case 1: {  // same value a few digits lower
            int e = n.exp - static_cast<int>(rng() % 25);
            if (e >= kShExpMin) b.exp = test::BcdExpWord(rng() % 2 == 0, e);
            break;
        }
        default:
            break;
    }
    return b;
}

testing::AssertionResult Same(const BcdWork& got, const BcdWork& want, const BcdWork& a,
                              const BcdWork& b) {
    if (got == want) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << test::Describe(got) << " != " << test::Describe(want) << " from " << test::Describe(a)
           << " and " << test::Describe(b);
}

TEST(ShFastPath, AddAndSubtractAgreeWithThePlainForm) {
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 200000; ++i) {
        BcdWork a = RandomWork(rng);
        BcdWork b = Partner(rng, a);
        for (bool exact : {false, true}) {
            BcdWork want{}, got = a;
            PlainAdd(&want, PlainLoad(a), PlainLoad(b), exact);
            (exact ? ShAddExact : ShAdd)(&got, &b);
            ASSERT_TRUE(Same(got, want, a, b));

            ShNum negated = PlainLoad(b);
            negated.neg = b.exp != 0 && !negated.neg;
            PlainAdd(&want, PlainLoad(a), negated, exact);
            got = a;
            BcdWork sub = b;
            (exact ? ShSubExact : ShSub)(&got, &sub);
            ASSERT_TRUE(Same(got, want, a, b));
        }
    }
}

TEST(ShFastPath, MultiplyAgreesWithTheSchoolbookProduct) {
    std::mt19937_64 rng(77);
    for (int i = 0; i < 200000; ++i) {
        BcdWork a = RandomWork(rng);
        BcdWork b = RandomWork(rng);
        if (i % 3 == 0 && a.exp != 0) {  // nines times nines: every column carries
            for (int k = 0; k < 8; ++k) a.b[k] = k == 0 ? 0x09 : 0x99;
        }
        BcdWork want = a, got = a;
        PlainMul(&want, b);
        ShMul(&got, &b);
        ASSERT_TRUE(Same(got, want, a, b));
    }
}

TEST(ShFastPath, FinishingAgreesWithThePlainForm) {
    std::mt19937_64 rng(5);
    for (int i = 0; i < 200000; ++i) {
        BcdWork a = RandomWork(rng);
        if (i % 4 == 0 && a.exp != 0) {  // digits 1 to 15 all nines: rounds into a new digit
            for (int k = 0; k < 8; ++k) a.b[k] = k == 0 ? 0x09 : 0x99;
        }
        BcdWork want = a, got = a;
        PlainFinish(&want);
        ShFinish(&got);
        ASSERT_TRUE(Same(got, want, a, a));
    }
}

// The core's add and multiply with back-end 1 are unpack, entry, finish, pack.
TEST(ShFastPath, CoreAddAndMultiplyAgreeWithThePlainSequence) {
    BcdResetEngineState();
    BcdBackendScope handheld;
    std::mt19937_64 rng(99);
    for (int i = 0; i < 100000; ++i) {
        BcdWork wa = RandomWork(rng), wb = Partner(rng, wa);
        BcdReal a{}, b{};
        std::memcpy(a.b, wa.b, 8);
        std::memcpy(b.b, wb.b, 8);
        a.exp = wa.exp;
        b.exp = wb.exp;
        if ((a.b[0] & 0x0F) == 0) a = BcdReal{};  // the core's reals are normalised
        if ((b.b[0] & 0x0F) == 0) b = BcdReal{};
        for (int op = 0; op < 2; ++op) {
            BcdWork x{}, y{};
            std::memcpy(x.b, a.b, 8);
            std::memcpy(y.b, b.b, 8);
            x.exp = a.exp;
            y.exp = b.exp;
            if (op == 0)
                PlainAdd(&x, PlainLoad(x), PlainLoad(y), false);
            else
                PlainMul(&x, y);
            PlainFinish(&x);
            BcdReal want{};
            std::memcpy(want.b, x.b, 8);
            want.exp = x.exp;
            BcdReal got = a;
            if (op == 0)
                BcdAdd(got, b);
            else
                BcdMul(got, b);
            ASSERT_EQ(got, want) << test::Describe(a) << (op ? " * " : " + ") << test::Describe(b);
        }
    }
}

// Finite reals of any bytes: digits above 9, unnormalised digits, exponent
// words that are not four decimal digits, bytes 8 and 9 in use.
BcdReal RandomFiniteBytes(std::mt19937_64& rng) {
    BcdReal r{};
    for (auto& byte : r.b) byte = static_cast<std::uint8_t>(rng());
    r.b[0] &= 0x0F;
    r.exp = static_cast<std::uint16_t>(rng());
    return r;
}

// With back-end 1's own table the core runs the handheld routines' whole step
// at once; a copy of the table at another address takes the path through the
// table slot by slot. Both give the same bytes and codes.
TEST(ShFastPath, CoreOperationsAgreeWithThePathThroughTheTable) {
    BcdResetEngineState();
    const BcdOps copy = ShBackendTable;
    std::mt19937_64 rng(2024);
    int (*const ops[])(BcdReal&, const BcdReal&) = {BcdAdd, BcdSub, BcdMul, BcdDiv};
    const char* const names[] = {" + ", " - ", " * ", " / "};
    for (int i = 0; i < 200000; ++i) {
        BcdReal a{}, b{};
        if (i % 8 == 0) {
            a = RandomFiniteBytes(rng);
            b = rng() % 2 ? RandomFiniteBytes(rng) : a;
        } else {
            BcdWork wa = RandomWork(rng), wb = Partner(rng, wa);
            std::memcpy(a.b, wa.b, 8);
            std::memcpy(b.b, wb.b, 8);
            a.exp = wa.exp;
            b.exp = wb.exp;
        }
        for (int op = 0; op < 4; ++op) {
            BcdReal viaTable = a, direct = a;
            BcdInstallOps(&copy);
            int tableCode = ops[op](viaTable, b);
            BcdInstallOps(&ShBackendTable);
            int directCode = ops[op](direct, b);
            ASSERT_EQ(directCode, tableCode);
            ASSERT_EQ(direct, viaTable) << test::Describe(a) << names[op] << test::Describe(b);
        }
    }
    BcdResetEngineState();
}

// A part of a complex operand: mostly 15-digit reals whose products land
// anywhere from underflow to overflow, zeros of both exponent words, any finite
// bytes, and now and then a special value.
BcdReal RandomPart(std::mt19937_64& rng) {
    BcdReal r{};
    switch (rng() % 16) {
        case 0:
        case 1:
            return RandomFiniteBytes(rng);
        case 2:
            r = RandomFiniteBytes(rng);
            r.exp = rng() % 2 ? 0 : 0x5000;
            return r;
        case 3: {
            static constexpr std::uint16_t kSpecialWords[] = {0x0008, kBcdExpPosInf, kBcdExpNegInf,
                                                              0};
            static constexpr std::uint8_t kKinds[] = {kBcdKindError, kBcdKindInfinity,
                                                      kBcdKindInfinity, kBcdKindUndefined};
            int k = static_cast<int>(rng() % 4);
            r.b[0] = static_cast<std::uint8_t>(kKinds[k] << 4);
            r.exp = kSpecialWords[k];
            return r;
        }
        default:
            break;
    }
    BcdWork w = RandomWork(rng);
    std::memcpy(r.b, w.b, 8);
    r.exp = w.exp;
    if (r.exp != 0 && rng() % 3 == 0) {  // products near the ends of the range
        int e = 480 + static_cast<int>(rng() % 41);
        r.exp = test::BcdExpWord(rng() % 2 == 0, rng() % 2 ? e : -e);
    }
    return r;
}

// The complex product on back-end 1's own table skips the slots and the work
// values in between; through a copy of the table it goes step by step. Parts
// drawn from a small pool, signs flipped at random, make the two products of a
// part cancel or meet.
TEST(ShFastPath, ComplexMultiplyAgreesWithThePathThroughTheTable) {
    BcdResetEngineState();
    const BcdOps copy = ShBackendTable;
    std::mt19937_64 rng(4711);
    for (int i = 0; i < 200000; ++i) {
        BcdReal pool[3] = {RandomPart(rng), RandomPart(rng), RandomPart(rng)};
        BcdReal parts[4];
        for (BcdReal& part : parts) {
            part = pool[rng() % 3];
            bool finite = (part.b[0] >> 4) == kBcdKindFinite;
            if (rng() % 2 && finite && part.exp != 0 && part.exp < 0xA000)
                part.exp = static_cast<std::uint16_t>(part.exp >= 0x5000 ? part.exp - 0x5000
                                                                         : part.exp + 0x5000);
        }
        const BcdComplex z{parts[0], parts[1]}, w{parts[2], parts[3]};
        BcdComplex viaTable = z, direct = z;
        BcdInstallOps(&copy);
        int tableCode = BcdComplexMul(viaTable, w);
        BcdInstallOps(&ShBackendTable);
        int directCode = BcdComplexMul(direct, w);
        auto operands = [&] {
            return test::Describe(z.re) + " " + test::Describe(z.im) + " * " +
                   test::Describe(w.re) + " " + test::Describe(w.im);
        };
        ASSERT_EQ(directCode, tableCode) << operands();
        ASSERT_EQ(direct.re, viaTable.re) << operands();
        ASSERT_EQ(direct.im, viaTable.im) << operands();
        // the product of a value by itself reads its operand while writing it
        BcdComplex square = z, squareViaTable = z;
        BcdInstallOps(&copy);
        BcdComplexMul(squareViaTable, squareViaTable);
        BcdInstallOps(&ShBackendTable);
        BcdComplexMul(square, square);
        ASSERT_EQ(square.re, squareViaTable.re) << operands();
        ASSERT_EQ(square.im, squareViaTable.im) << operands();
    }
    BcdResetEngineState();
}

// The multiply and add of a Horner step in one, on the bytes and on values
// held in binary: where the quick forms take the operands, their bytes are
// those of the two operations in turn through the table. The addend is
// another part, or the product's negation with its last digit nudged, so that
// the sum cancels up to all fifteen digits.
TEST(ShFastPath, ComplexMultiplyAddAgreesWithTheTwoOperationsThroughTheTable) {
    BcdResetEngineState();
    const BcdOps copy = ShBackendTable;
    std::mt19937_64 rng(1789);
    int quick = 0, bothHeld = 0;
    for (int i = 0; i < 200000; ++i) {
        BcdReal pool[3] = {RandomPart(rng), RandomPart(rng), RandomPart(rng)};
        BcdReal parts[6];
        for (BcdReal& part : parts) part = pool[rng() % 3];
        if (i % 4 == 0) parts[1] = parts[3] = BcdReal{};  // the real products
        const BcdComplex z{parts[0], parts[1]}, w{parts[2], parts[3]};
        BcdInstallOps(&copy);
        BcdComplex expected = z;
        const int mulCode = BcdComplexMul(expected, w);
        BcdComplex c{parts[4], parts[5]};
        if (rng() % 2) {
            c = expected;
            for (BcdReal* part : {&c.re, &c.im}) {
                if ((part->b[0] >> 4) != kBcdKindFinite || part->exp == 0) continue;
                part->exp = static_cast<std::uint16_t>(part->exp ^ 0x5000);
                if (rng() % 2)
                    part->b[7] = static_cast<std::uint8_t>((part->b[7] & 0xF0) | rng() % 10);
            }
        }
        const int addCode = mulCode ? mulCode : BcdComplexAdd(expected, c);
        BcdInstallOps(&ShBackendTable);
        // the same step on values held in binary: a pass of one step whose
        // cancellation rule keeps every sum
        ShHeldComplex held, factor, addend;
        if (ShHold(z.re, z.im, &held) && ShHold(w.re, w.im, &factor) &&
            ShHold(c.re, c.im, &addend)) {
            ++bothHeld;
            const ShHeldComplex before = held;
            constexpr ShHeldFlushRule kKeepAll{10000, 20000, 10000, nullptr};
            if (ShHeldHornerPass(&addend, 1, 1, factor, 1, &held, kKeepAll)) {
                BcdComplex released{};
                ShRelease(held, &released.re, &released.im);
                ASSERT_EQ(addCode, 0);
                ASSERT_EQ(released.re, expected.re)
                    << test::Describe(z.re) << " " << test::Describe(z.im);
                ASSERT_EQ(released.im, expected.im)
                    << test::Describe(z.re) << " " << test::Describe(z.im);
            } else {
                ASSERT_EQ(held.re.mant, before.re.mant);
                ASSERT_EQ(held.im.mant, before.im.mant);
                ASSERT_TRUE(BcdClassify(expected.re) != kBcdClassFinite ||
                            BcdClassify(expected.im) != kBcdClassFinite);
            }
        }
        BcdComplex direct = z;
        if (!ShComplexMulAdd(&direct.re, &direct.im, &w.re, &w.im, &c.re, &c.im)) {
            ASSERT_EQ(direct.re, z.re);
            ASSERT_EQ(direct.im, z.im);
            continue;
        }
        ++quick;
        auto operands = [&] {
            return test::Describe(z.re) + " " + test::Describe(z.im) + " * " +
                   test::Describe(w.re) + " " + test::Describe(w.im) + " + " +
                   test::Describe(c.re) + " " + test::Describe(c.im);
        };
        ASSERT_EQ(addCode, 0) << operands();
        ASSERT_EQ(direct.re, expected.re) << operands();
        ASSERT_EQ(direct.im, expected.im) << operands();
    }
    // most operands are plain: the quick forms must take them
    EXPECT_GT(quick, 40000);
    EXPECT_GT(bothHeld, 20000);
    BcdResetEngineState();
}

// A held pass of three sums, f := f z + d, d := d z + b, b := b z + c, each
// step reading the sums as they were before the term, against the same steps
// through the table. Real points over real terms, complex ones, and terms with
// a zero part; digits drawn so that products carry, cancel and round on nines.
TEST(ShFastPath, HeldPassOfThreeSumsAgreesWithTheStepsThroughTheTable) {
    BcdResetEngineState();
    const BcdOps copy = ShBackendTable;
    std::mt19937_64 rng(4211);
    auto part = [&rng]() {
        if (rng() % 8 == 0) return BcdReal{};
        std::string digits(15, '9');
        if (rng() % 4 != 0)
            for (char& d : digits) d = static_cast<char>('0' + rng() % 10);
        if (digits[0] == '0') digits[0] = '1';
        return test::Real(rng() % 2 == 0, digits, static_cast<int>(rng() % 5) - 2);
    };
    int passes = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int shape = trial % 3;  // real, complex over real terms, complex
        const BcdComplex z{part(), shape == 0 ? BcdReal{} : part()};
        std::vector<BcdComplex> terms(12);
        for (BcdComplex& t : terms) t = {part(), shape == 2 ? part() : BcdReal{}};
        BcdInstallOps(&copy);
        BcdComplex expected[3] = {{}, {}, terms[0]};
        int code = 0;
        for (std::size_t j = 1; j < terms.size() && code == 0; ++j) {
            const BcdComplex before[3] = {expected[0], expected[1], expected[2]};
            const BcdComplex* addend[3] = {&before[1], &before[2], &terms[j]};
            for (int k = 0; k < 3 && code == 0; ++k) {
                code = BcdComplexMul(expected[k], z);
                if (code == 0) code = BcdComplexAdd(expected[k], *addend[k]);
            }
        }
        BcdInstallOps(&ShBackendTable);
        ShHeldComplex held[3], hz;
        std::vector<ShHeldComplex> heldTerms(terms.size());
        bool holds = ShHold(z.re, z.im, &hz);
        for (std::size_t j = 0; j < terms.size(); ++j)
            holds = holds && ShHold(terms[j].re, terms[j].im, &heldTerms[j]);
        if (!holds) continue;
        held[0] = held[1] = ShHeldComplex{};
        held[2] = heldTerms[0];
        constexpr ShHeldFlushRule kKeepAll{10000, 20000, 10000, nullptr};
        if (!ShHeldHornerPass(heldTerms.data() + 1, static_cast<int>(terms.size()) - 1, 1, hz, 3,
                              held, kKeepAll))
            continue;
        ++passes;
        ASSERT_EQ(code, 0) << trial;
        for (int k = 0; k < 3; ++k) {
            BcdComplex released{};
            ShRelease(held[k], &released.re, &released.im);
            ASSERT_EQ(released.re, expected[k].re) << trial << " sum " << k;
            ASSERT_EQ(released.im, expected[k].im) << trial << " sum " << k;
        }
    }
    EXPECT_GT(passes, 2000);
    BcdResetEngineState();
}

// --- complex division, modulus and square root on values taken apart ------


// Digits 1 to 15 at random (digit 1 non-zero), a nine-run or a round value
// now and then, and an exponent that is small, spread over the range or near
// its ends; a zero, a malformed or a special value at times.
BcdReal RandomPlainPart(std::mt19937_64& rng) {
    BcdReal r{};
    switch (rng() % 20) {
        case 0:
            return r;  // zero bytes
        case 1:
            r.b[0] = static_cast<std::uint8_t>(kBcdKindInfinity << 4);
            r.exp = kBcdExpPosInf;
            return r;
        case 2:
            r.b[1] = 0x12;  // digit 1 zero
            r.exp = test::BcdExpWord(false, 3);
            return r;
        default:
            break;
    }
    int digits[15];
    const int style = static_cast<int>(rng() % 4);
    for (int i = 0; i < 15; ++i)
        digits[i] = style == 0 ? (i < 3 ? static_cast<int>(rng() % 10) : 0)
                    : style == 1 ? 9
                                 : static_cast<int>(rng() % 10);
    if (digits[0] == 0) digits[0] = 1 + static_cast<int>(rng() % 9);
    r.b[0] = static_cast<std::uint8_t>(digits[0]);
    for (int i = 1; i < 15; ++i)
        r.b[(i + 1) / 2] |= static_cast<std::uint8_t>(i % 2 ? digits[i] << 4 : digits[i]);
    int e = 0;
    switch (rng() % 4) {
        case 0:
            e = static_cast<int>(rng() % 999);
            break;
        case 1:
            e = 960 + static_cast<int>(rng() % 40);
            break;
        default:
            e = static_cast<int>(rng() % 12);
            break;
    }
    r.exp = test::BcdExpWord(rng() % 2 == 0, rng() % 2 ? e : -e);
    return r;
}

// Where the quick division takes the operands, its bytes are those of the
// division through the table; elsewhere it leaves z as it was. Parts drawn
// from a small pool make the two products of a sum meet and cancel.
TEST(ShComplexOps, DivisionAgreesWithThePathThroughTheTable) {
    BcdResetEngineState();
    BcdInstallOps(&ShBackendTable);
    std::mt19937_64 rng(2718);
    int quick = 0;
    for (int i = 0; i < 300000; ++i) {
        BcdReal pool[3] = {RandomPlainPart(rng), RandomPlainPart(rng), RandomPlainPart(rng)};
        BcdReal parts[4];
        for (BcdReal& part : parts) {
            part = pool[rng() % 3];
            if (rng() % 2 && part.exp != 0 && part.exp < 0xA000)
                part.exp = static_cast<std::uint16_t>(part.exp ^ 0x5000);  // the other sign
        }
        const BcdComplex z{parts[0], parts[1]}, w{parts[2], parts[3]};
        BcdComplex expected = z, direct = z;
        const int code = BcdComplexDiv(expected, w);
        auto operands = [&] {
            return test::Describe(z.re) + " " + test::Describe(z.im) + " / " +
                   test::Describe(w.re) + " " + test::Describe(w.im);
        };
        if (!ShComplexDivPlain(&direct, w)) {
            ASSERT_EQ(direct.re, z.re) << operands();
            ASSERT_EQ(direct.im, z.im) << operands();
            continue;
        }
        ++quick;
        ASSERT_EQ(code, 0) << operands();
        ASSERT_EQ(direct.re, expected.re) << operands();
        ASSERT_EQ(direct.im, expected.im) << operands();
    }
    EXPECT_GT(quick, 50000);
    BcdResetEngineState();
}

// The modulus and the principal square root in the same way: parts of one
// exponent or far apart, of either sign, some a square's digits.
TEST(ShComplexOps, ModulusAndSquareRootAgreeWithThePathThroughTheTable) {
    BcdResetEngineState();
    BcdInstallOps(&ShBackendTable);
    std::mt19937_64 rng(1618);
    int quickAbs = 0, quickSqrt = 0;
    for (int i = 0; i < 300000; ++i) {
        BcdReal pool[2] = {RandomPlainPart(rng), RandomPlainPart(rng)};
        BcdComplex z{pool[rng() % 2], pool[rng() % 2]};
        for (BcdReal* part : {&z.re, &z.im})
            if (rng() % 2 && part->exp != 0 && part->exp < 0xA000)
                part->exp = static_cast<std::uint16_t>(part->exp ^ 0x5000);
        // The quick form's bytes where it takes z, z untouched where not.
        auto check = [&](int (*viaTable)(BcdComplex&), bool (*quick)(BcdComplex*), int* count) {
            BcdComplex expected = z, direct = z;
            const int code = viaTable(expected);
            const bool taken = quick(&direct);
            *count += taken;
            const BcdComplex& want = taken ? expected : z;
            auto operand = [&] { return test::Describe(z.re) + " " + test::Describe(z.im); };
            EXPECT_EQ(taken ? code : 0, 0) << operand();
            EXPECT_EQ(direct.re, want.re) << operand();
            EXPECT_EQ(direct.im, want.im) << operand();
            return !testing::Test::HasFailure();
        };
        ASSERT_TRUE(check([](BcdComplex& v) { return BcdComplexAbs(v); }, ShComplexAbsPlain,
                          &quickAbs));
        ASSERT_TRUE(check([](BcdComplex& v) { return BcdComplexSqrt(v, 0); }, ShComplexSqrtPlain,
                          &quickSqrt));
    }
    EXPECT_GT(quickAbs, 100000);
    EXPECT_GT(quickSqrt, 100000);
    BcdResetEngineState();
}

}  // namespace
}  // namespace tl
