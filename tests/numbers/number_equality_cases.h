// Operands and arguments for holding the number engine's results against the
// results it gave before its speed work: every operation and function below
// draws its inputs from a generator seeded by its name, runs them on back-end
// 1 and hashes what it returns (the value's bytes and the 16-bit code) in
// blocks. The table of the earlier hashes, tests/data/number_equality_digests.txt,
// is made by tools/gen_number_equality_table.py, which compiles this header
// with tools/number_equality_table.cpp against the engine of a given commit.
//
// Only the engine's public operations and back-end 1's entries are called, so
// the header builds against the engine before and after the change. Inputs
// are drawn with std::mt19937_64 and integer arithmetic only, which every
// standard library produces alike, one draw to a statement where their order
// would otherwise be the compiler's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "numbers/bcd_types.h"
#include "numbers/bcd_work.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"

namespace tl::equality {

using Rng = std::mt19937_64;

// The bytes an operand or result consists of.
struct Bytes {
    std::uint8_t b[64] = {};
    int n = 0;

    void Put(const void* p, int size) {
        std::memcpy(b + n, p, static_cast<std::size_t>(size));
        n += size;
    }
    void Put(const BcdReal& x) {
        Put(x.b, sizeof x.b);
        PutCode(x.exp);
    }
    void Put(const BcdWork& w) {
        Put(w.b, sizeof w.b);
        PutCode(w.exp);
    }
    // 16 bits, most significant byte first.
    void PutCode(int code) {
        std::uint8_t c[2] = {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code)};
        Put(c, 2);
    }
    std::string Hex() const {
        std::string s;
        char t[3];
        for (int i = 0; i < n; ++i) {
            std::snprintf(t, sizeof t, "%02x", b[i]);
            s += t;
        }
        return s;
    }
};

// FNV-1a, 64 bits.
struct Digest {
    std::uint64_t h = 14695981039346656037ULL;
    void Add(const Bytes& bytes) {
        for (int i = 0; i < bytes.n; ++i) {
            h ^= bytes.b[i];
            h *= 1099511628211ULL;
        }
    }
};

// --- drawing values ------------------------------------------------------

inline int Below(Rng& rng, int n) {
    return static_cast<int>(rng() % static_cast<std::uint64_t>(n));
}

inline std::uint16_t ExpWord(bool negative, int e) {
    int v = e + (negative ? 6000 : 1000);
    return static_cast<std::uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) |
                                      ((v / 10 % 10) << 4) | (v % 10));
}

// Digit k (1 to 23) of a value written as nibbles after the kind nibble.
inline void SetDigit(std::uint8_t* b, int k, int d) {
    int nibble = k;  // nibble 0 is the kind
    std::uint8_t& byte = b[nibble / 2];
    byte = nibble % 2 ? static_cast<std::uint8_t>((byte & 0xF0) | d)
                      : static_cast<std::uint8_t>((byte & 0x0F) | (d << 4));
}
inline int GetDigit(const std::uint8_t* b, int k) {
    return k % 2 ? b[k / 2] & 0x0F : b[k / 2] >> 4;
}

// Digits 1 to n: mostly random with a nonzero first digit; sometimes only a few
// significant ones, runs of nines that carry, or leading zeros (unnormalised).
inline void DrawDigits(Rng& rng, std::uint8_t* b, int n, bool allowUnnormalised) {
    int significant = Below(rng, 4) == 0 ? 1 + Below(rng, n) : n;
    int nines = Below(rng, 6) == 0 ? Below(rng, n + 1) : 0;
    int lead = allowUnnormalised && Below(rng, 40) == 0 ? 1 + Below(rng, n - 1) : 0;
    for (int k = 1; k <= n; ++k) {
        int d = k <= nines ? 9 : Below(rng, 10);
        if (k == 1 && d == 0) d = 1 + Below(rng, 9);
        if (k <= lead || k > significant) d = 0;
        SetDigit(b, k, d);
    }
    if (lead == 0 && GetDigit(b, 1) == 0) SetDigit(b, 1, 1);
}

// Exponents: mostly near 0, sometimes anywhere, sometimes at the ends.
inline int DrawExponent(Rng& rng) {
    switch (Below(rng, 10)) {
        case 0:
            return Below(rng, 1999) - 999;
        case 1:
            return Below(rng, 2) ? 999 - Below(rng, 3) : -999 + Below(rng, 3);
        default:
            return Below(rng, 41) - 20;
    }
}

inline BcdReal Special(Rng& rng) {
    BcdReal r{};
    for (auto& byte : r.b) byte = static_cast<std::uint8_t>(rng());
    r.exp = static_cast<std::uint16_t>(rng());
    switch (Below(rng, 6)) {
        case 0:
            BcdMakePosInf(r);
            break;
        case 1:
            BcdMakeNegInf(r);
            break;
        case 2:
            BcdSetUndefined(r);
            break;
        case 3:
            BcdMakeTrue(r);
            break;
        case 4:
            BcdMakeFalse(r);
            break;
        default:
            BcdMakeError(1 + Below(rng, 40), r);
            break;
    }
    return r;
}

// sign x d1.d2...d15 x 10^e with the digits and exponent drawn as above, now and
// then zero or a special value.
inline BcdReal DrawReal(Rng& rng) {
    int pick = Below(rng, 100);
    if (pick == 0) return BcdReal{};
    if (pick == 1) return Special(rng);
    BcdReal r{};
    DrawDigits(rng, r.b, kBcdDigits, true);
    bool negative = Below(rng, 2) == 0;
    r.exp = ExpWord(negative, DrawExponent(rng));
    return r;
}

// A second operand that meets the first: the same digits with one changed
// (cancellation and carries), the same digits a few places lower, for reals
// also its negation, or unrelated (b, already drawn).
template <typename V>
V DrawPartnerOf(Rng& rng, const V& a, V b, int digits, bool negation) {
    int e = BcdDecodeExpWord(a.exp);
    int pick = Below(rng, negation ? 5 : 4) - (negation ? 1 : 0);
    if (pick == -1) {
        if constexpr (std::is_same_v<V, BcdReal>) {
            b = a;
            BcdNegate(b);
        }
    } else if (pick == 0) {
        b = a;
        int k = 1 + Below(rng, digits);
        SetDigit(b.b, k, Below(rng, 10));
        b.exp = ExpWord(Below(rng, 2) == 0, e);
    } else if (pick == 1) {
        int shifted = e - Below(rng, 26);
        if (shifted >= -999) b.exp = ExpWord(Below(rng, 2) == 0, shifted);
    }
    return b;
}

inline BcdReal DrawPartner(Rng& rng, const BcdReal& a) {
    BcdReal b = DrawReal(rng);
    if ((a.b[0] >> 4) != kBcdKindFinite || a.exp == 0) return b;
    return DrawPartnerOf(rng, a, b, kBcdDigits, true);
}

// A work value with all 23 digits in play, now and then zero or special.
inline BcdWork DrawWork(Rng& rng) {
    BcdWork w{};
    int pick = Below(rng, 100);
    if (pick == 0) return w;
    if (pick == 1) {
        BcdReal s = Special(rng);
        std::memcpy(w.b, s.b, sizeof s.b);
        w.exp = s.exp;
        return w;
    }
    DrawDigits(rng, w.b, kBcdWorkDigits, true);
    bool negative = Below(rng, 2) == 0;
    w.exp = ExpWord(negative, DrawExponent(rng));
    return w;
}

inline BcdWork DrawWorkPartner(Rng& rng, const BcdWork& a) {
    BcdWork b = DrawWork(rng);
    if (a.exp == 0) return b;
    return DrawPartnerOf(rng, a, b, kBcdWorkDigits, false);
}

// A finite real near the given one: its digits changed from digit k on, for
// arguments close to a function's special points.
inline BcdReal Near(Rng& rng, BcdReal x) {
    int k = 1 + Below(rng, kBcdDigits);
    for (int i = k; i <= kBcdDigits; ++i) SetDigit(x.b, i, Below(rng, 10));
    if (GetDigit(x.b, 1) == 0) SetDigit(x.b, 1, 1);
    return x;
}

inline BcdReal Digits(const char* digits, int e) {
    BcdReal r{};
    for (int k = 1; digits[k - 1] != 0 && k <= kBcdDigits; ++k)
        SetDigit(r.b, k, digits[k - 1] - '0');
    r.exp = ExpWord(false, e);
    return r;
}

inline BcdReal Int(int n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

// A finite real of magnitude 10^eLo to 10^(eHi + 1), now and then zero or a
// value met by the generic drawing.
inline BcdReal DrawIn(Rng& rng, int eLo, int eHi, bool bothSigns) {
    if (Below(rng, 30) == 0) return DrawReal(rng);
    BcdReal r{};
    DrawDigits(rng, r.b, kBcdDigits, false);
    bool negative = bothSigns && Below(rng, 2) == 0;
    r.exp = ExpWord(negative, eLo + Below(rng, eHi - eLo + 1));
    return r;
}

// --- what is run ---------------------------------------------------------

using Runner = void (*)(Rng& rng, Bytes& in, Bytes& out);

struct Case {
    const char* name;
    int count;  // inputs drawn
    Runner run;
};

inline constexpr int kBlocks = 20;
inline constexpr int kOperands = 100000;
inline constexpr int kArguments = 10000;

template <int (*op)(BcdReal&, const BcdReal&)>
void RealPair(Rng& rng, Bytes& in, Bytes& out) {
    BcdReal a = DrawReal(rng), b = DrawPartner(rng, a);
    if (Below(rng, 2)) std::swap(a, b);
    in.Put(a);
    in.Put(b);
    out.PutCode(op(a, b));
    out.Put(a);
}

template <int (*op)(BcdWork&, const BcdWork&)>
void WorkPair(Rng& rng, Bytes& in, Bytes& out) {
    BcdWork a = DrawWork(rng), b = DrawWorkPartner(rng, a);
    if (Below(rng, 2)) std::swap(a, b);
    in.Put(a);
    in.Put(b);
    out.PutCode(op(a, b));
    out.Put(a);
}

// Finishing and packing, as every operation ends.
inline void FinishPack(Rng& rng, Bytes& in, Bytes& out) {
    BcdWork w = DrawWork(rng);
    in.Put(w);
    ShFinish(&w);
    BcdReal r{};
    ShPack(&w, &r);
    out.Put(w);
    out.Put(r);
}

template <typename Draw, int (*fn)(BcdReal&)>
void RealOne(Rng& rng, Bytes& in, Bytes& out) {
    BcdReal x = Draw{}(rng);
    in.Put(x);
    out.PutCode(fn(x));
    out.Put(x);
}

template <typename Draw, int (*fn)(BcdReal&, int)>
void RealUnit(Rng& rng, Bytes& in, Bytes& out) {
    BcdReal x = Draw{}(rng);
    int unit = Below(rng, 3);
    in.Put(x);
    in.PutCode(unit);
    out.PutCode(fn(x, unit));
    out.Put(x);
}

// Argument families.
struct AnyReal {
    BcdReal operator()(Rng& rng) const { return DrawReal(rng); }
};
struct Positive {  // and sometimes near 1, zero or negative
    BcdReal operator()(Rng& rng) const {
        switch (Below(rng, 8)) {
            case 0:
                return Near(rng, Int(1));
            case 1:
                return Near(rng, Digits("999999999999999", -1));
            default: {
                BcdReal x = DrawReal(rng);
                if (Below(rng, 10) && x.exp > kBcdExpNegative) BcdNegate(x);
                return x;
            }
        }
    }
};
struct AboveMinusOne {  // ln(1 + x): near -1, near 0, small and large
    BcdReal operator()(Rng& rng) const {
        switch (Below(rng, 6)) {
            case 0: {
                BcdReal x = Near(rng, Int(1));
                BcdNegate(x);
                return x;
            }
            case 1:
                return DrawIn(rng, -30, -1, true);
            default:
                return DrawIn(rng, -12, 6, Below(rng, 3) == 0);
        }
    }
};
struct Exponent {  // e^x, 10^x: every fractional part, now and then past the range
    BcdReal operator()(Rng& rng) const {
        return Below(rng, 8) == 0 ? DrawIn(rng, 2, 4, true) : DrawIn(rng, -20, 2, true);
    }
};
struct Angle {  // near multiples of quarter turns in every unit, up to the bounds
    BcdReal operator()(Rng& rng) const {
        static const char* const kQuarters[] = {"157079632679490", "314159265358980",
                                                "900000000000000", "100000000000000"};
        switch (Below(rng, 6)) {
            case 0: {
                static const int kExponents[] = {0, 0, 1, 2};
                int unit = Below(rng, 4);
                BcdReal x = Digits(kQuarters[unit], kExponents[unit]);
                BcdMul(x, Int(1 + Below(rng, 1000)));
                x = Near(rng, x);
                if (Below(rng, 2)) BcdNegate(x);
                return x;
            }
            case 1:
                return DrawIn(rng, 5, 10, true);
            default:
                return DrawIn(rng, -10, 3, true);
        }
    }
};
struct UnitInterval {  // arcsine and arccosine: mostly within [-1, 1]
    BcdReal operator()(Rng& rng) const {
        switch (Below(rng, 6)) {
            case 0: {
                BcdReal x = Below(rng, 2) ? Near(rng, Digits("999999999999999", -1)) : Int(1);
                if (Below(rng, 2)) BcdNegate(x);
                return x;
            }
            case 1:
                return DrawReal(rng);
            default:
                return DrawIn(rng, -12, -1, true);
        }
    }
};
struct Hyperbolic {  // small-argument slots, the usual range and overflow
    BcdReal operator()(Rng& rng) const {
        switch (Below(rng, 5)) {
            case 0:
                return DrawIn(rng, -12, -7, true);
            case 1:
                return DrawIn(rng, 2, 4, true);
            default:
                return DrawIn(rng, -6, 1, true);
        }
    }
};

inline void Power(Rng& rng, Bytes& in, Bytes& out) {
    BcdReal a{}, b{};
    switch (Below(rng, 5)) {
        case 0:  // integral exponents, negative bases
            a = DrawIn(rng, -3, 3, true);
            b = Int(Below(rng, 200) - 100);
            break;
        case 1:  // bases near 1
            a = Near(rng, Int(1));
            b = DrawIn(rng, -3, 6, true);
            break;
        case 2:
            a = DrawReal(rng);
            b = DrawReal(rng);
            break;
        default:
            a = DrawIn(rng, -20, 20, false);
            b = DrawIn(rng, -10, 2, true);
            break;
    }
    in.Put(a);
    in.Put(b);
    out.PutCode(BcdPower(a, b));
    out.Put(a);
}

// Back-end 1's transcendental entries on 23-digit work values in their domains;
// their results are not finished, so all 23 digits are compared.
inline BcdWork DrawWorkIn(Rng& rng, int eLo, int eHi, bool bothSigns) {
    BcdWork w{};
    DrawDigits(rng, w.b, kBcdWorkDigits, false);
    bool negative = bothSigns && Below(rng, 2) == 0;
    w.exp = ExpWord(negative, eLo + Below(rng, eHi - eLo + 1));
    return w;
}

struct WorkPositive {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -30, 30, false); }
};
struct WorkAboveMinusOne {
    BcdWork operator()(Rng& rng) const {
        return Below(rng, 3) ? DrawWorkIn(rng, -25, 3, false) : DrawWorkIn(rng, -25, -1, true);
    }
};
struct WorkExponent {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -25, 2, true); }
};
struct WorkAngle {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -10, 6, true); }
};
struct WorkUnitInterval {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -20, -1, true); }
};
struct WorkAny {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -20, 20, true); }
};
struct WorkSmall {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -15, -8, true); }
};
struct WorkAtLeastOne {
    BcdWork operator()(Rng& rng) const {
        BcdWork w = DrawWorkIn(rng, 0, 20, false);
        if (GetDigit(w.b, 1) == 1 && BcdDecodeExpWord(w.exp) == 0 && Below(rng, 2))
            for (int k = 2; k <= 6; ++k) SetDigit(w.b, k, 0);  // near 1
        return w;
    }
};
struct WorkBelowOne {
    BcdWork operator()(Rng& rng) const { return DrawWorkIn(rng, -20, -1, true); }
};

template <typename Draw, void (*entry)(BcdWork*)>
void Entry(Rng& rng, Bytes& in, Bytes& out) {
    BcdWork w = Draw{}(rng);
    in.Put(w);
    entry(&w);
    out.Put(w);
}

template <void (*entry)(BcdWork*, int)>
void EntryUnit(Rng& rng, Bytes& in, Bytes& out) {
    BcdWork w = WorkAngle{}(rng);
    int unit = Below(rng, 3);
    in.Put(w);
    in.PutCode(unit);
    entry(&w, unit);
    out.Put(w);
}

inline void EntryPower(Rng& rng, Bytes& in, Bytes& out) {
    BcdWork a = DrawWorkIn(rng, -5, 5, Below(rng, 4) == 0);
    BcdWork b = DrawWorkIn(rng, -3, 2, true);
    if (a.exp > kBcdExpNegative) {  // a negative base needs an integral exponent
        std::memset(&b, 0, sizeof b);
        BcdWorkFromSmallInt(Below(rng, 10) + 1, b);
    }
    in.Put(a);
    in.Put(b);
    ShPower(&a, &b);
    out.Put(a);
}

inline const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"BcdAdd", kOperands, RealPair<BcdAdd>},
        {"BcdSub", kOperands, RealPair<BcdSub>},
        {"BcdMul", kOperands, RealPair<BcdMul>},
        {"BcdDiv", kOperands, RealPair<BcdDiv>},
        {"BcdAddExact", kOperands, RealPair<BcdAddExact>},
        {"BcdSubExact", kOperands, RealPair<BcdSubExact>},
        {"BcdWorkAdd", kOperands, WorkPair<BcdWorkAdd>},
        {"BcdWorkSub", kOperands, WorkPair<BcdWorkSub>},
        {"BcdWorkMul", kOperands, WorkPair<BcdWorkMul>},
        {"BcdWorkDiv", kOperands, WorkPair<BcdWorkDiv>},
        {"ShFinishPack", kOperands, FinishPack},
        {"BcdSqrt", kArguments, RealOne<AnyReal, BcdSqrt>},
        {"BcdLn", kArguments, RealOne<Positive, BcdLn>},
        {"BcdLog10", kArguments, RealOne<Positive, BcdLog10>},
        {"BcdLn1p", kArguments, RealOne<AboveMinusOne, BcdLn1p>},
        {"BcdLog10p1", kArguments, RealOne<AboveMinusOne, BcdLog10p1>},
        {"BcdExp", kArguments, RealOne<Exponent, BcdExp>},
        {"BcdPow10", kArguments, RealOne<Exponent, BcdPow10>},
        {"BcdPow10Minus1", kArguments, RealOne<Exponent, BcdPow10Minus1>},
        {"BcdSin", kArguments, RealUnit<Angle, BcdSin>},
        {"BcdCos", kArguments, RealUnit<Angle, BcdCos>},
        {"BcdTan", kArguments, RealUnit<Angle, BcdTan>},
        {"BcdAsin", kArguments, RealUnit<UnitInterval, BcdAsin>},
        {"BcdAcos", kArguments, RealUnit<UnitInterval, BcdAcos>},
        {"BcdAtan", kArguments, RealUnit<AnyReal, BcdAtan>},
        {"BcdSinh", kArguments, RealOne<Hyperbolic, BcdSinh>},
        {"BcdCosh", kArguments, RealOne<Hyperbolic, BcdCosh>},
        {"BcdTanh", kArguments, RealOne<Hyperbolic, BcdTanh>},
        {"BcdAsinh", kArguments, RealOne<Hyperbolic, BcdAsinh>},
        {"BcdAcosh", kArguments, RealOne<Positive, BcdAcosh>},
        {"BcdAtanh", kArguments, RealOne<UnitInterval, BcdAtanh>},
        {"BcdPower", kArguments, Power},
        {"ShLog10", kArguments, Entry<WorkPositive, ShLog10>},
        {"ShLn", kArguments, Entry<WorkPositive, ShLn>},
        {"ShLog10OnePlus", kArguments, Entry<WorkAboveMinusOne, ShLog10OnePlus>},
        {"ShLnOnePlus", kArguments, Entry<WorkAboveMinusOne, ShLnOnePlus>},
        {"ShPow10", kArguments, Entry<WorkExponent, ShPow10>},
        {"ShPow10MinusOne", kArguments, Entry<WorkExponent, ShPow10MinusOne>},
        {"ShExp", kArguments, Entry<WorkExponent, ShExp>},
        {"ShPower", kArguments, EntryPower},
        {"ShSin", kArguments, EntryUnit<ShSin>},
        {"ShCos", kArguments, EntryUnit<ShCos>},
        {"ShTan", kArguments, EntryUnit<ShTan>},
        {"ShAsin", kArguments, Entry<WorkUnitInterval, ShAsin>},
        {"ShAcos", kArguments, Entry<WorkUnitInterval, ShAcos>},
        {"ShAtan", kArguments, Entry<WorkAny, ShAtan>},
        {"ShSinh", kArguments, Entry<WorkAny, ShSinh>},
        {"ShCosh", kArguments, Entry<WorkAny, ShCosh>},
        {"ShTanh", kArguments, Entry<WorkAny, ShTanh>},
        {"ShAsinh", kArguments, Entry<WorkAny, ShAsinh>},
        {"ShAcosh", kArguments, Entry<WorkAtLeastOne, ShAcosh>},
        {"ShAtanh", kArguments, Entry<WorkBelowOne, ShAtanh>},
        {"ShSinhSmall", kArguments, Entry<WorkSmall, ShSinhSmall>},
        {"ShTanhSmall", kArguments, Entry<WorkSmall, ShTanhSmall>},
        {"ShAsinhSmall", kArguments, Entry<WorkSmall, ShAsinhSmall>},
        {"ShAtanhSmall", kArguments, Entry<WorkSmall, ShAtanhSmall>},
    };
    return cases;
}

inline std::uint64_t Seed(const char* name) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char* p = name; *p; ++p) h = (h ^ static_cast<std::uint8_t>(*p)) * 1099511628211ULL;
    return h;
}

// Runs a case on back-end 1 and returns its block digests; with dumpBlock at 0
// or above, also prints every input and result of that block.
inline std::vector<std::uint64_t> BlockDigests(const Case& c, int dumpBlock = -1) {
    BcdResetEngineState();
    BcdSetBackend(kBcdBackendHandheld);
    Rng rng(Seed(c.name));
    std::vector<std::uint64_t> digests;
    int perBlock = c.count / kBlocks;
    for (int block = 0; block < kBlocks; ++block) {
        Digest d;
        for (int i = 0; i < perBlock; ++i) {
            Bytes in, out;
            c.run(rng, in, out);
            d.Add(out);
            if (block == dumpBlock)
                std::printf("%s %d %s -> %s\n", c.name, block * perBlock + i, in.Hex().c_str(),
                            out.Hex().c_str());
        }
        digests.push_back(d.h);
    }
    BcdResetEngineState();
    return digests;
}

}  // namespace tl::equality
