#include "numbers/sh_real_ops.h"

#include <cstring>

#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_query.h"
#include "numbers/sh_round.h"

namespace tl::sh_real {

namespace {

// The widened real taken apart, as ShLoad reads it after ShUnpack.
ShNum LoadReal(const BcdReal& x) {
    ShExpInfo e = ShDecodeExpWord(x.exp);
    if (e.zero) return {};
    return {static_cast<ShMant>(sh_detail::LoadBig64(x.b) & kDigitsMask) << 32, e.exp, e.neg};
}

// The four entries on work values.
void ThroughEntries(BcdReal* a, const BcdReal* b, void (*entry)(BcdWork*, const BcdWork*)) {
    BcdWork wa, wb;
    ShUnpack(a, &wa);
    ShUnpack(b, &wb);
    entry(&wa, &wb);
    ShFinish(&wa);
    ShPack(&wa, a);
}

// A part of a complex operand that the quick product takes: a plain real (as
// the real operations read it) or a zero of either exponent word.
struct Part {
    std::uint64_t lanes;  // digits 1 to 16 in binary lanes
    int exp;
    bool neg;
    bool zero;
};

bool ReadPart(const BcdReal& x, Part* p) {
    if ((x.b[0] >> 4) != kBcdKindFinite) return false;
    p->zero = x.exp == 0 || x.exp == 0x5000;
    if (p->zero) return true;
    Plain v = ReadPlain(x);
    std::uint64_t aboveNine = ((v.top + kSixes) ^ v.top) ^ kSixes;
    if ((aboveNine & kCarries) != 0 || (v.top >> 56) == 0 ||
        static_cast<unsigned>(v.exp - kShExpMin) > kShExpMax - kShExpMin)
        return false;
    *p = {ShBcd8x2ToBinary(v.top), v.exp, v.neg, false};
    return true;
}

// The multiply entry on two parts, as the next entry loads its stored result:
// plain operands are aligned, and their product needs at most one shift right.
// False when the product overflows.
bool PartProduct(const Part& a, const Part& b, ShNum* out) {
    *out = ShNum{};
    if (a.zero || b.zero) return true;
    int exp = a.exp + b.exp;
    if (exp > kShExpMax) return false;
    if (exp < kShExpMin) return true;
    ShMant mant = ShMulTrunc15Lanes(a.lanes, b.lanes);
    if ((mant >> 92) != 0) {  // a carry digit
        mant >>= 4;
        if (++exp > kShExpMax) return false;
    }
    *out = ShNum{mant, exp, a.neg != b.neg};
    return true;
}

}  // namespace

void WriteZero(BcdReal* out) {
    std::memset(out, 0, sizeof *out);
}

void WriteInfinity(bool neg, BcdReal* out) {
    std::memset(out, 0, sizeof *out);
    out->b[0] = kBcdKindInfinity << 4;
    out->exp = neg ? kBcdExpNegInf : kBcdExpPosInf;
}

void StoreFinished(ShNum n, BcdReal* out) {
    switch (ShNormalise(&n)) {
        case ShRange::kOverflow:
            return WriteInfinity(n.neg, out);
        case ShRange::kUnderflow:
            return WriteZero(out);
        case ShRange::kInRange:
            break;
    }
    if (n.mant == 0) return WriteZero(out);
    WriteFinished(static_cast<std::uint64_t>(n.mant >> 32),
                  (static_cast<std::uint32_t>(n.mant) >> 28) >= 5, n.exp, n.neg, out);
}

void AddGeneral(BcdReal* a, const BcdReal& b, bool negate) {
    BcdReal operand = b;
    if (negate) ShNegateWord(&operand.exp);
    StoreFinished(ShSum(LoadReal(*a), LoadReal(operand), false), a);
}

void MulGeneral(BcdReal* a, const BcdReal* b) {
    ThroughEntries(a, b, ShMul);
}

void DivGeneral(BcdReal* a, const BcdReal* b) {
    ThroughEntries(a, b, ShDiv);
}

}  // namespace tl::sh_real

namespace tl {

// Flattened: the products, sums and finishing inline into one body.
[[gnu::flatten]] bool ShComplexMul(BcdReal* re, BcdReal* im, const BcdReal* c, const BcdReal* d) {
    using namespace sh_real;
    Part a, b, x, y;
    if (!ReadPart(*re, &a) || !ReadPart(*im, &b) || !ReadPart(*c, &x) || !ReadPart(*d, &y))
        return false;
    if (ShZeroTest2(im) == 1 && ShZeroTest2(d) == 1) return false;
    ShNum ac, bd, bc, ad;
    if (!PartProduct(a, x, &ac) || !PartProduct(b, y, &bd) || !PartProduct(b, x, &bc) ||
        !PartProduct(a, y, &ad))
        return false;
    // The subtract entry negates its operand's exponent word; a zero's stays 0.
    if (bd.mant != 0) bd.neg = !bd.neg;
    StoreFinished(ShSum(ac, bd, false), re);
    StoreFinished(ShSum(bc, ad, false), im);
    return true;
}

}  // namespace tl
