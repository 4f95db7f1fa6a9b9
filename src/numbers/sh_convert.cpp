#include "numbers/sh_convert.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "numbers/sh_work.h"

namespace tl {

namespace {

// Exponent arithmetic shared by both forms; the digits are not touched.
template <typename V>
int Scale(V* x, int n) {
    ShExpInfo e = ShDecodeExpWord(x->exp);
    if (e.zero) return 0;
    int exp = e.exp + static_cast<std::int16_t>(n);
    if (exp > kShExpMax) {
        std::memset(x, 0, sizeof *x);
        x->b[0] = kBcdKindInfinity << 4;
        x->exp = e.neg ? kBcdExpNegInf : kBcdExpPosInf;
    } else if (exp < kShExpMin) {
        std::memset(x, 0, sizeof *x);
    } else {
        x->exp = ShEncodeExpWord(exp, e.neg);
    }
    return 0;
}

// The integer part of a real modulo 2^64, sign applied.
std::uint64_t Truncated(const BcdReal& x) {
    ShExpInfo e = ShDecodeExpWord(x.exp);
    if (e.zero || e.exp < 0) return 0;
    std::uint64_t v = 0;
    for (int k = 1; k <= e.exp + 1; ++k) {
        int d = 0;
        if (k <= kBcdDigits)
            d = k == 1 ? (x.b[0] & 0x0F) : (k % 2 == 0 ? x.b[k / 2] >> 4 : x.b[k / 2] & 0x0F);
        v = v * 10 + static_cast<std::uint64_t>(d);
    }
    return e.neg ? ~v + 1 : v;
}

}  // namespace

void ShUnpack(const BcdReal* x, BcdWork* out) {
    std::memcpy(out->b, x->b, 8);
    std::memset(out->b + 8, 0, 4);
    out->exp = x->exp;
}

void ShPack(const BcdWork* w, BcdReal* out) {
    // Bytes 8 to 11 (two zero bytes and the exponent word) in one store: a caller
    // reading the real back whole then gets it forwarded from the stores.
    std::uint32_t tail = w->exp;
    if constexpr (std::endian::native == std::endian::little) tail <<= 16;
    std::memcpy(out->b, w->b, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(out) + 8, &tail, 4);
}
static_assert(offsetof(BcdReal, exp) == 10);

void ShExponentAsNumber(BcdReal* x) {
    ShExpInfo e = ShDecodeExpWord(x->exp);
    if (!e.zero) ShFromInt(e.exp, x);
}

int ShScaleReal(BcdReal* x, int n) {
    return Scale(x, n);
}
int ShScaleWork(BcdWork* w, int n) {
    return Scale(w, n);
}

void ShFromShort(int n, BcdReal* out) {
    ShFromInt(static_cast<std::int16_t>(n), out);
}

void ShFromInt(std::int32_t n, BcdReal* out) {
    std::int64_t v = n;
    BcdWork w{};
    ShStore(ShNum{ShMantFromBinary(static_cast<unsigned __int128>(v < 0 ? -v : v)),
                  kShMantDigits - 2, v < 0},
            &w);
    ShPack(&w, out);
}

void ShToShort(const BcdReal* x, std::int16_t* out) {
    *out = static_cast<std::int16_t>(Truncated(*x));
}
void ShToInt(const BcdReal* x, std::int32_t* out) {
    *out = static_cast<std::int32_t>(Truncated(*x));
}

int ShBinaryToBcd(int v) {
    return static_cast<int>(ShMantFromBinary(static_cast<std::uint16_t>(v)));
}

int ShBcdToBinary(int v) {
    auto bits = static_cast<std::uint16_t>(v);
    return ((bits >> 12) & 15) * 1000 + ((bits >> 8) & 15) * 100 + ((bits >> 4) & 15) * 10 +
           (bits & 15);
}

}  // namespace tl
