#include "algebra/kernel/cas_factor.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

namespace {

// The search beyond the table starts at the table's last prime.
constexpr std::uint64_t kFirstCandidate = 32749;
// Candidates divisible by these are skipped.
constexpr std::uint8_t kSkipped[] = {3, 5, 7, 11, 13, 17, 19};

bool AboveOne(const BigInt* b) {
    return CasBigCompareByte(b, 1) == 1;
}

// The magnitude, saturated at 2^64 - 1.
std::uint64_t MagnitudeU64(const BigInt* b) {
    if (b->length > 8) return ~std::uint64_t{0};
    std::uint64_t v = 0;
    for (int i = b->length - 1; i >= 0; --i) v = (v << 8) | b->magnitude[i];
    return v;
}

// |q| mod d for d below 2^32, read only: candidates that do not divide cost no
// record.
std::uint32_t SmallRemainder(const BigInt* q, std::uint32_t d) {
    if (q->length <= 8) return static_cast<std::uint32_t>(MagnitudeU64(q) % d);
    std::uint64_t r = 0;
    for (int i = q->length; i > 0;) {
        const int take = i % 4 ? i % 4 : 4;
        i -= take;
        std::uint64_t word = 0;
        for (int k = take - 1; k >= 0; --k) word = (word << 8) | q->magnitude[i + k];
        r = ((r << (8 * take)) | word) % d;
    }
    return static_cast<std::uint32_t>(r);
}

BigInt* BigFromU64(std::uint64_t v) {
    int n = 1;
    while (n < 8 && (v >> (8 * n)) != 0) ++n;
    BigInt* b = CasBigAlloc(n);
    for (int i = 0; i < n; ++i) b->magnitude[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}

ExprNode* NewList() {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    list->flags = kExprFlagEvaluated;
    return list;
}

// {prime, count}; prime is taken over.
ExprNode* Entry(BigInt* prime, std::int32_t count) {
    ExprNode* entry = NewList();
    CasAppendArg(entry, CasBigIntToNode(prime));
    CasAppendArg(entry, CasIntegerFromLong(count));
    return entry;
}

void Append(ExprNode* list, ExprNode* entry) {
    if (entry) CasAppendArg(list, entry);
}

// The cofactor (taken over) as the last entry when it is above 1.
ExprNode* WithCofactor(ExprNode* list, BigInt* cofactor) {
    if (AboveOne(cofactor))
        Append(list, Entry(cofactor, 1));
    else
        CasBigFree(cofactor);
    return list;
}

// |q| over an odd d below 2^32 into out (q's length in bytes, rounded up to
// four), when d divides it. Exact division from the low end: each 32-bit
// word of the quotient is a product with d's inverse modulo 2^32, and the
// carry left at the top is 0 exactly when d divides q. No division at all.
bool DividesExactlyInto(const BigInt* q, std::uint32_t d, std::uint8_t* out) {
    std::uint32_t inverse = d;  // right in 3 bits; each step doubles them
    for (int i = 0; i < 4; ++i) inverse *= 2 - d * inverse;
    std::uint64_t carry = 0;
    for (int i = 0; i < q->length; i += 4) {
        std::uint32_t word = 0;
        for (int k = 3; k >= 0; --k)
            word = (word << 8) | (i + k < q->length ? q->magnitude[i + k] : 0);
        const std::uint64_t borrow = word < carry ? 1 : 0;
        const std::uint32_t t = static_cast<std::uint32_t>(word - carry);
        const std::uint32_t digit = t * inverse;
        for (int k = 0; k < 4; ++k) out[i + k] = static_cast<std::uint8_t>(digit >> (8 * k));
        carry = ((static_cast<std::uint64_t>(digit) * d) >> 32) + borrow;
    }
    return carry == 0;
}

// The number of times 2 divides q (not zero), shifted out of q in place.
std::int32_t ShiftOutTwos(BigInt* q) {
    int zeroBytes = 0;
    while (q->magnitude[zeroBytes] == 0) ++zeroBytes;
    const int bits = std::countr_zero(q->magnitude[zeroBytes]);
    const int n = q->length - zeroBytes;
    for (int i = 0; i < n; ++i) {
        const unsigned high = i + 1 < n ? q->magnitude[zeroBytes + i + 1] : 0u;
        q->magnitude[i] = static_cast<std::uint8_t>((q->magnitude[zeroBytes + i] >> bits) |
                                                    (bits ? high << (8 - bits) : 0u));
    }
    q->length = static_cast<std::uint8_t>(n);
    CasBigNormalize(q);
    return 8 * zeroBytes + bits;
}

// The multiplicity of a prime below 2^32 in q (not zero), divided out of q in
// place: an odd prime first by its largest power below 2^32 while that goes,
// so a power of a long number costs few passes.
std::int32_t DivideOutSmallPrime(BigInt* q, std::uint32_t prime) {
    if (prime == 2) return ShiftOutTwos(q);
    std::uint32_t chunk = prime;
    int perChunk = 1;
    while (static_cast<std::uint64_t>(chunk) * prime <= 0xFFFFFFFFu) {
        chunk *= prime;
        ++perChunk;
    }
    std::uint8_t quotient[kBigMaxBytes + 4];
    auto divides = [&](std::uint32_t d) {
        if (!DividesExactlyInto(q, d, quotient)) return false;
        std::memcpy(q->magnitude, quotient, q->length);
        CasBigNormalize(q);
        return true;
    };
    std::int32_t count = 0;
    while (perChunk > 1 && divides(chunk)) count += perChunk;
    while (MagnitudeU64(q) >= prime && divides(prime)) ++count;
    return count;
}

// One division of a copy of q by the prime; null when it leaves a remainder.
BigInt* ExactQuotient(const BigInt* q, const BigInt* prime) {
    if (prime->length <= 4 && SmallRemainder(q, static_cast<std::uint32_t>(MagnitudeU64(prime))) != 0)
        return nullptr;
    BigInt* remainder = nullptr;
    BigInt* quotient = CasBigDivMod(CasBigCopy(q), CasBigCopy(prime), &remainder);
    const bool exact = CasBigIsZero(remainder);
    CasBigFree(remainder);
    if (exact) return quotient;
    CasBigFree(quotient);
    return nullptr;
}

// Divides the table's primes from index `from` up to `to` out of q (taken
// over) in turn, adding their entries to the list, and returns what remains.
// Once a prime exceeds what remains, no smaller prime dividing it, that is 1
// or a prime: it joins the list and 1 remains.
// With squareEnds, a prime whose square exceeds what remains ends the search
// the same way: what remains has no factor below that prime, so it is a prime
// (for the callers that append the cofactor anyway, the list is the same).
BigInt* DivideOutTablePrimes(ExprNode* list, BigInt* q, int from, int to, bool squareEnds) {
    const auto primes = CasPrimeTable();
    for (int i = from; i < to && AboveOne(q); ++i) {
        const std::uint32_t p = primes[i];
        const std::uint64_t left = CasBigIsSpecial(q) ? ~std::uint64_t{0} : MagnitudeU64(q);
        if (left < p || (squareEnds && left < std::uint64_t{p} * p)) {
            WithCofactor(list, q);
            return CasBigFromByte(1);
        }
        // Most primes do not divide: they cost no record.
        if (!CasBigIsSpecial(q) && SmallRemainder(q, p) != 0) continue;
        BigInt* prime = CasBigFromShort(static_cast<std::int16_t>(p));
        ExprNode* entry = nullptr;
        q = CasDivideOutPrime(q, prime, &entry);
        CasBigFree(prime);
        Append(list, entry);
    }
    return q;
}

// Past the table, a cofactor that fits 64 bits is split by a primality test
// and Brent's variant of Pollard's rho instead of trial division, which would
// take up to 2^32 candidates: the same primes in the same order.
using U128 = unsigned __int128;

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<U128>(a) * b % m);
}

std::uint64_t PowMod(std::uint64_t base, std::uint64_t e, std::uint64_t m) {
    std::uint64_t result = 1 % m;
    for (base %= m; e; e >>= 1) {
        if (e & 1) result = MulMod(result, base, m);
        base = MulMod(base, base, m);
    }
    return result;
}

// Miller-Rabin with the first twelve primes as bases: exact below 2^64.
bool IsPrimeU64(std::uint64_t n) {
    constexpr std::uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    if (n < 2) return false;
    for (std::uint64_t b : kBases)
        if (n % b == 0) return n == b;
    std::uint64_t d = n - 1;
    int twos = 0;
    for (; (d & 1) == 0; d >>= 1) ++twos;
    for (std::uint64_t b : kBases) {
        std::uint64_t x = PowMod(b, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int i = 1; i < twos && composite; ++i) {
            x = MulMod(x, x, n);
            composite = x != n - 1;
        }
        if (composite) return false;
    }
    return true;
}

std::uint64_t Gcd(std::uint64_t a, std::uint64_t b) {
    while (b) {
        const std::uint64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Products modulo an odd n in Montgomery form (x stands for x 2^64 mod n):
// rho's steps then take no 128-bit division.
class Montgomery {
public:
    explicit Montgomery(std::uint64_t n) : n_(n), inverse_(n) {
        for (int i = 0; i < 5; ++i) inverse_ *= 2 - n * inverse_;
    }
    std::uint64_t Mul(std::uint64_t a, std::uint64_t b) const {
        const U128 t = static_cast<U128>(a) * b;
        const std::uint64_t m = static_cast<std::uint64_t>(t) * inverse_;
        const std::uint64_t high = static_cast<std::uint64_t>(t >> 64);
        const std::uint64_t mn = static_cast<std::uint64_t>((static_cast<U128>(m) * n_) >> 64);
        return high >= mn ? high - mn : high - mn + n_;
    }
    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        const std::uint64_t s = a + b;
        return s >= n_ || s < a ? s - n_ : s;
    }

private:
    std::uint64_t n_;
    std::uint64_t inverse_;  // n^-1 modulo 2^64
};

// A proper factor of an odd composite n, polling the break key as it goes.
std::uint64_t RhoFactor(std::uint64_t n) {
    constexpr std::uint64_t kBatch = 128;
    const Montgomery mont(n);
    for (std::uint64_t c = 1;; ++c) {
        auto step = [&](std::uint64_t v) { return mont.Add(mont.Mul(v, v), c % n); };
        std::uint64_t y = 2 % n, x = y, ys = y, g = 1, q = 1 % n;
        for (std::uint64_t r = 1; g == 1; r <<= 1) {
            x = y;
            for (std::uint64_t i = 0; i < r; ++i) y = step(y);
            for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
                CasPollBreak();
                ys = y;
                for (std::uint64_t i = 0; i < kBatch && i < r - k; ++i) {
                    y = step(y);
                    q = mont.Mul(q, x > y ? x - y : y - x);
                }
                g = Gcd(q, n);
            }
        }
        if (g == n) {
            // The batch overshot: retrace it one step at a time.
            do {
                ys = step(ys);
                g = Gcd(x > ys ? x - ys : ys - x, n);
            } while (g == 1);
        }
        if (g != n) return g;
    }
}

// The prime factors of n, with repeats, in no order.
void PrimeFactorsU64(std::uint64_t n, std::vector<std::uint64_t>& out) {
    if (n < 2) return;
    while ((n & 1) == 0) {
        out.push_back(2);
        n >>= 1;
    }
    if (n == 1) return;
    if (IsPrimeU64(n)) {
        out.push_back(n);
        return;
    }
    const std::uint64_t d = RhoFactor(n);
    PrimeFactorsU64(d, out);
    PrimeFactorsU64(n / d, out);
}

// Entries for n's primes, ascending; with stopAtFirst, the smallest prime and
// then what remains as one entry.
void AppendFactorsU64(ExprNode* list, std::uint64_t n, bool stopAtFirst) {
    std::vector<std::uint64_t> primes;
    PrimeFactorsU64(n, primes);
    std::sort(primes.begin(), primes.end());
    for (std::size_t i = 0; i < primes.size();) {
        std::size_t j = i;
        while (j < primes.size() && primes[j] == primes[i]) ++j;
        Append(list, Entry(BigFromU64(primes[i]), static_cast<std::int32_t>(j - i)));
        if (stopAtFirst && j < primes.size()) {
            std::uint64_t rest = 1;
            for (std::size_t k = j; k < primes.size(); ++k) rest *= primes[k];
            Append(list, Entry(BigFromU64(rest), 1));
            return;
        }
        i = j;
    }
}

}  // namespace

BigInt* CasDivideOutPrime(BigInt* q, const BigInt* prime, ExprNode** entry) {
    std::int32_t count = 0;
    // Zero and units have no multiplicity to count.
    if (AboveOne(prime) && !CasBigIsZero(q) && !CasBigIsNegative(prime) && prime->length <= 4 &&
        !CasBigIsSpecial(q) && !CasBigIsSpecial(prime)) {
        count = DivideOutSmallPrime(q, static_cast<std::uint32_t>(MagnitudeU64(prime)));
    } else if (AboveOne(prime) && !CasBigIsZero(q)) {
        while (BigInt* quotient = ExactQuotient(q, prime)) {
            CasBigFree(q);
            q = quotient;
            ++count;
            if (CasBigCompareMagnitude(q, prime) == 2) break;
        }
    }
    *entry = count != 0 ? Entry(CasBigAbs(CasBigCopy(prime)), count) : nullptr;
    return q;
}

BigInt* CasDivideOutPrime(BigInt* q, std::uint8_t prime, ExprNode** entry) {
    BigInt* p = CasBigFromByte(prime);
    q = CasDivideOutPrime(q, p, entry);
    CasBigFree(p);
    return q;
}

namespace {

ExprNode* FactorTable(BigInt* q, BigInt** cofactor, bool squareEnds) {
    ExprNode* list = NewList();
    BigInt* rest = DivideOutTablePrimes(list, CasBigAbs(q), 0, kCasBytePrimeCount, squareEnds);
    *cofactor = DivideOutTablePrimes(list, rest, kCasBytePrimeCount, kCasPrimeCount, squareEnds);
    return list;
}

}  // namespace

ExprNode* CasFactorSmallPrimes(BigInt* q, BigInt** cofactor) {
    ExprNode* list = NewList();
    *cofactor = DivideOutTablePrimes(list, CasBigAbs(q), 0, kCasBytePrimeCount, false);
    return list;
}

ExprNode* CasFactorSmall(BigInt* q) {
    BigInt* cofactor = nullptr;
    ExprNode* list = CasFactorSmallPrimes(q, &cofactor);
    return WithCofactor(list, cofactor);
}

ExprNode* CasFactorTable(BigInt* q, BigInt** cofactor) {
    return FactorTable(q, cofactor, false);
}

ExprNode* CasFactorTablePrimes(BigInt* q) {
    BigInt* cofactor = nullptr;
    ExprNode* list = FactorTable(q, &cofactor, true);
    return WithCofactor(list, cofactor);
}

ExprNode* CasFactorInteger(BigInt* q) {
    const bool stopAtFirst = CasFactorStopAtFirst();
    CasSetFactorStopAtFirst(false);
    BigInt* c = nullptr;
    ExprNode* list = FactorTable(q, &c, true);
    if (!AboveOne(c)) return WithCofactor(list, c);
    if (!CasBigIsSpecial(c) && c->length <= 8) {
        CasPollBreak();
        const std::uint64_t n = MagnitudeU64(c);
        CasBigFree(c);
        AppendFactorsU64(list, n, stopAtFirst);
        return list;
    }

    int status = 0;
    BigInt* root = CasBigISqrt(CasBigCopy(c), &status);
    std::uint8_t residue[std::size(kSkipped)];
    for (std::size_t i = 0; i < std::size(kSkipped); ++i)
        residue[i] = static_cast<std::uint8_t>(kFirstCandidate % kSkipped[i]);
    for (std::uint64_t d = kFirstCandidate; status == 0 && AboveOne(c); d += 2) {
        CasPollBreak();
        if (d > MagnitudeU64(root)) break;
        bool skip = false;
        for (std::size_t i = 0; i < std::size(kSkipped); ++i) {
            skip = skip || residue[i] == 0;
            residue[i] = static_cast<std::uint8_t>((residue[i] + 2) % kSkipped[i]);
        }
        if (skip || (d >> 32 == 0 && SmallRemainder(c, static_cast<std::uint32_t>(d)) != 0))
            continue;
        BigInt* prime = BigFromU64(d);
        ExprNode* entry = nullptr;
        c = CasDivideOutPrime(c, prime, &entry);
        CasBigFree(prime);
        if (!entry) continue;
        Append(list, entry);
        CasBigFree(root);
        root = CasBigISqrt(CasBigCopy(c), &status);
        if (stopAtFirst) break;
    }
    CasBigFree(root);
    return WithCofactor(list, c);
}

BigInt* CasBigISqrt(BigInt* q, int* status) {
    BcdReal x = CasBigToReal(CasBigCopy(q), status);
    if (*status == 0) x = CasRealSqrt(x, status);
    if (*status != 0) return q;
    CasBigFree(q);
    return CasBigFromReal(x);
}

int CasBigSignCompareShort(const BigInt* q, std::int16_t v) {
    const int order = CasBigCompareShort(q, v);
    return order == 2 ? -1 : order;
}

void CasSetFactorStopAtFirst(bool on) {
    CasGlobals().factorStopAtFirst = on;
}

bool CasFactorStopAtFirst() {
    return CasGlobals().factorStopAtFirst;
}

}  // namespace tl
