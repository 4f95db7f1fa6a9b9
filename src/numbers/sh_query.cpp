#include "numbers/sh_query.h"

#include "numbers/sh_work.h"

namespace tl {

namespace {

int ClassOf(std::uint8_t byte0, std::uint16_t word) {
    int kind = byte0 >> 4;
    if (kind == kBcdKindFinite) return kBcdClassFinite;
    if (kind == kBcdKindError) return kBcdClassError;
    if (kind == kBcdKindFalse) return kBcdClassFalse;
    if (kind == kBcdKindTrue) return kBcdClassTrue;
    if (kind & kBcdKindInfinity) return word >= 0x5000 ? kBcdClassNegInf : kBcdClassPosInf;
    return kBcdClassUndefined;
}

int SignFlagsOf(std::uint16_t word) {
    if (word == 0) return kBcdSignZero;
    return word >= 0x5000 ? kBcdSignNegative : kBcdSignPositive;
}

// Digits 1 to 15 of a real as one integer: BCD keeps the order of magnitudes.
std::uint64_t Digits(const BcdReal& x) {
    std::uint64_t v = x.b[0] & 0x0F;
    for (int i = 1; i < 8; ++i) v = (v << 8) | x.b[i];
    return v;
}

}  // namespace

// Only the low byte: error values are made by writing that byte alone, so the
// high byte holds whatever the value held before.
int ShErrorCode(const BcdReal* x) { return (x->b[0] >> 4) == kBcdKindError ? x->exp & 0xFF : 0; }
int ShWorkErrorCode(const BcdWork* w) { return (w->b[0] >> 4) == kBcdKindError ? w->exp & 0xFF : 0; }
int ShClassify(const BcdReal* x) { return ClassOf(x->b[0], x->exp); }
int ShWorkClassify(const BcdWork* w) { return ClassOf(w->b[0], w->exp); }
int ShSignFlags(const BcdReal* x) { return SignFlagsOf(x->exp); }
int ShWorkSignFlags(const BcdWork* w) { return SignFlagsOf(w->exp); }

int ShCompare(BcdReal* a, const BcdReal* b) {
    auto sign = [](std::uint16_t word) { return word == 0 ? 0 : word >= 0x5000 ? -1 : 1; };
    int sa = sign(a->exp), sb = sign(b->exp);
    int order = 0;
    if (sa != sb) {
        order = sa < sb ? -1 : 1;
    } else if (sa != 0) {
        int ea = ShExponentOfWord(&a->exp), eb = ShExponentOfWord(&b->exp);
        std::uint64_t da = Digits(*a), db = Digits(*b);
        int magnitude = ea != eb ? (ea < eb ? -1 : 1) : da != db ? (da < db ? -1 : 1) : 0;
        order = sa < 0 ? -magnitude : magnitude;
    }
    return order == 0 ? kBcdEqual : order < 0 ? kBcdLess : kBcdGreater;
}

int ShEqualTest(BcdReal* a, const BcdReal* b) {
    return a->exp == b->exp && Digits(*a) == Digits(*b) ? kBcdYes : kBcdNo;
}

int ShZeroTest(const BcdReal* x) { return x->exp == 0 ? kBcdYes : kBcdNo; }
int ShZeroTest2(const BcdReal* x) { return x->b[0] <= 0x10 && x->exp == 0 ? 1 : 2; }

void ShSignInt(BcdReal* x) {
    ShExpInfo e = ShDecodeExpWord(x->exp);
    if (e.zero) return;
    *x = BcdReal{};
    x->b[0] = 1;
    x->exp = ShEncodeExpWord(0, e.neg);
}

void ShAbsWord(std::uint16_t* word) {
    if (*word >= 0x5000) *word = static_cast<std::uint16_t>(*word - 0x5000);
}

void ShNegateWord(std::uint16_t* word) {
    if (*word == 0) return;
    *word = static_cast<std::uint16_t>(*word >= 0x5000 ? *word - 0x5000 : *word + 0x5000);
}

int ShExponentOfWord(const std::uint16_t* word) {
    std::uint16_t w = *word;
    int v = ((w >> 12) & 15) * 1000 + ((w >> 8) & 15) * 100 + ((w >> 4) & 15) * 10 + (w & 15);
    return v <= 5000 ? v - 1000 : v - 6000;
}

}  // namespace tl
