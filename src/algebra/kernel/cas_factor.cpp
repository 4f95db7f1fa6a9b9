#include "algebra/kernel/cas_factor.h"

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
    std::uint64_t r = 0;
    for (int i = q->length - 1; i >= 0; --i) r = (r * 256 + q->magnitude[i]) % d;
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
BigInt* DivideOutTablePrimes(ExprNode* list, BigInt* q, int from, int to) {
    const auto primes = CasPrimeTable();
    for (int i = from; i < to && AboveOne(q); ++i) {
        BigInt* prime = CasBigFromShort(static_cast<std::int16_t>(primes[i]));
        if (CasBigCompareMagnitude(q, prime) == 2) {
            CasBigFree(prime);
            WithCofactor(list, q);
            return CasBigFromByte(1);
        }
        ExprNode* entry = nullptr;
        q = CasDivideOutPrime(q, prime, &entry);
        CasBigFree(prime);
        Append(list, entry);
    }
    return q;
}

}  // namespace

BigInt* CasDivideOutPrime(BigInt* q, const BigInt* prime, ExprNode** entry) {
    std::int32_t count = 0;
    // Zero and units have no multiplicity to count.
    if (AboveOne(prime) && !CasBigIsZero(q)) {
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

ExprNode* CasFactorSmallPrimes(BigInt* q, BigInt** cofactor) {
    ExprNode* list = NewList();
    *cofactor = DivideOutTablePrimes(list, CasBigAbs(q), 0, kCasBytePrimeCount);
    return list;
}

ExprNode* CasFactorSmall(BigInt* q) {
    BigInt* cofactor = nullptr;
    ExprNode* list = CasFactorSmallPrimes(q, &cofactor);
    return WithCofactor(list, cofactor);
}

ExprNode* CasFactorTable(BigInt* q, BigInt** cofactor) {
    ExprNode* list = CasFactorSmallPrimes(q, cofactor);
    *cofactor = DivideOutTablePrimes(list, *cofactor, kCasBytePrimeCount, kCasPrimeCount);
    return list;
}

ExprNode* CasFactorTablePrimes(BigInt* q) {
    BigInt* cofactor = nullptr;
    ExprNode* list = CasFactorTable(q, &cofactor);
    return WithCofactor(list, cofactor);
}

ExprNode* CasFactorInteger(BigInt* q) {
    const bool stopAtFirst = CasFactorStopAtFirst();
    CasSetFactorStopAtFirst(false);
    BigInt* c = nullptr;
    ExprNode* list = CasFactorTable(q, &c);
    if (!AboveOne(c)) return WithCofactor(list, c);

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
