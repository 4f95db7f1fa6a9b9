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
