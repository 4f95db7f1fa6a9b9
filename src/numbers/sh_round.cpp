#include "numbers/sh_round.h"

#include <cstring>

#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

bool IsNumber(const BcdWork& w) {
    return (w.b[0] >> 4) == kBcdKindFinite;
}

bool SameValue(const ShNum& a, const ShNum& b) {
    return a.mant == b.mant && a.exp == b.exp && a.neg == b.neg;
}

// Adds digit value d at digit n, keeps digits 1 to n - 1 and normalises.
void RoundAt(BcdWork* w, int n, int d) {
    ShNum v = ShLoad(*w);
    if (v.mant == 0) return;
    ShAlign(&v);
    if (n >= 1 && n <= kShMantDigits - 1) {
        v.mant = ShMantKeepDigits(ShMantAdd(v.mant, ShMantDigitValue(n, d)), n - 1);
    }
    ShStore(v, w);
}

}  // namespace

void ShFinish(BcdWork* w) {
    if (!IsNumber(*w) || w->exp == 0) return;
    // On a normalised value in range, adding 5 at digit 16 adds 0 or 1 to digits 1
    // to 15 and clears the rest; only fifteen nines rounding up make a new digit.
    // Rounding up writes the exponent word afresh, as storing a value does.
    ShExpInfo e = ShDecodeExpWord(w->exp);
    std::uint64_t top = sh_detail::LoadBig64(w->b);  // a number: no kind nibble
    bool up = w->b[8] >= 0x50;
    constexpr std::uint64_t kNines = 0x0999999999999999ULL;
    if (top >= (std::uint64_t{1} << 56) && !e.zero && e.exp >= kShExpMin && e.exp <= kShExpMax &&
        !(up && top == kNines)) [[likely]] {
        std::uint64_t t1 = top + 0x0666666666666666ULL;
        std::uint64_t t2 = t1 + up;
        std::uint64_t noCarry = ~(t1 ^ t2) & 0x1111111111111110ULL;
        sh_detail::StoreBig64(w->b, t2 - ((noCarry >> 2) | (noCarry >> 3)));
        std::memset(w->b + 8, 0, 4);
        if (up) w->exp = ShEncodeExpWord(e.exp, e.neg);
        return;
    }
    ShNum n = ShLoad(*w);
    n.mant = ShMantAdd(n.mant, ShMantDigitValue(16, 5));
    switch (ShNormalise(&n)) {
        case ShRange::kOverflow:
            return ShWriteInfinity(n.neg, w);
        case ShRange::kUnderflow:
            return ShWriteZero(w);
        case ShRange::kInRange:
            break;
    }
    n.mant = ShMantKeepDigits(n.mant, 15);
    ShStore(n, w);
}

void ShTidy(BcdReal* x) {
    if ((x->b[0] >> 4) != kBcdKindFinite || x->exp == 0) return;
    BcdWork w;
    ShUnpack(x, &w);
    ShNum n = ShLoad(w);
    int last4 = ShMantDigit(n.mant, 12) * 1000 + ShMantDigit(n.mant, 13) * 100 +
                ShMantDigit(n.mant, 14) * 10 + ShMantDigit(n.mant, 15);
    if (last4 >= 9991 && last4 <= 9999) {
        n.mant = ShMantAdd(ShMantKeepDigits(n.mant, 11), ShMantDigitValue(11, 1));
    } else if (last4 < 10) {
        n.mant = ShMantSetDigit(n.mant, 15, 0);
    } else {
        return;
    }
    ShStore(n, &w);
    ShPack(&w, x);
}

void ShIntPart(BcdWork* w) {
    ShNum n = ShLoad(*w);
    if (n.mant == 0) return;
    ShAlign(&n);
    if (n.exp < 0) return ShWriteZero(w);
    if (n.exp < kShMantDigits - 2) n.mant = ShMantKeepDigits(n.mant, n.exp + 1);
    ShStore(n, w);
}

void ShFracPart(BcdWork* w) {
    ShNum n = ShLoad(*w);
    if (n.mant == 0) return;
    ShAlign(&n);
    if (n.exp >= kShMantDigits - 2) return ShWriteZero(w);
    if (n.exp >= 0) n.mant -= ShMantKeepDigits(n.mant, n.exp + 1);
    ShStore(n, w);
}

void ShFloor(BcdWork* w) {
    ShNum before = ShLoad(*w);
    ShIntPart(w);
    if (before.neg && !SameValue(before, ShLoad(*w))) {
        BcdWork one{};
        ShStore(ShNum{kShMantOne, 0, true}, &one);
        ShAdd(w, &one);
    }
}

void ShRoundInt(BcdWork* w) {
    BcdWork half{};
    ShStore(ShNum{ShMantDigitValue(1, 5), -1, ShLoad(*w).neg}, &half);
    ShAdd(w, &half);
    ShIntPart(w);
}

void ShRoundDigits(BcdWork* w, int n) {
    RoundAt(w, static_cast<std::uint16_t>(n), 5);
}
void ShRoundUpDigits(BcdWork* w, int n) {
    RoundAt(w, static_cast<std::uint16_t>(n), 9);
}

}  // namespace tl
