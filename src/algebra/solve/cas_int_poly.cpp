#include "algebra/solve/cas_int_poly.h"

#include <algorithm>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_term_list.h"

namespace tl {

namespace {

// The record in a slot taken over (0 for an empty slot).
BigInt* Take(BigInt* b) {
    return b ? b : CasBigFromByte(0);
}

// Null for a zero record (freed).
BigInt* NullIfZero(BigInt* b) {
    if (b && CasBigIsZero(b)) {
        CasBigFree(b);
        return nullptr;
    }
    return b;
}

}  // namespace

CasIntPoly::CasIntPoly(const CasIntPoly& other) {
    c_.reserve(other.c_.size());
    for (const BigInt* b : other.c_) c_.push_back(b ? CasBigCopy(b) : nullptr);
}

CasIntPoly& CasIntPoly::operator=(const CasIntPoly& other) {
    if (this != &other) {
        CasIntPoly copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CasIntPoly& CasIntPoly::operator=(CasIntPoly&& other) noexcept {
    if (this != &other) {
        for (BigInt* b : c_)
            if (b) CasBigFree(b);
        c_ = std::move(other.c_);
        other.c_.clear();
    }
    return *this;
}

CasIntPoly::~CasIntPoly() {
    for (BigInt* b : c_)
        if (b) CasBigFree(b);
}

CasIntPoly CasIntPoly::FromTermList(const ExprNode* list) {
    CasIntPoly a;
    if (CasTermListIsEmpty(list)) return a;
    a.c_.assign(static_cast<std::size_t>(CasTermListDegreeChecked(list)) + 1, nullptr);
    const BigInt* coef = nullptr;
    const BigInt* degree = nullptr;
    ArgCell* cell = CasIntTermListFirst(list, &coef, &degree);
    while (coef) {
        a.Set(CasBigToShort(degree), CasBigCopy(coef));
        if (!cell) break;
        cell = CasIntTermListNext(cell, &coef, &degree);
    }
    a.Trim();
    return a;
}

CasIntPoly CasIntPoly::FromResidues(const CasZpPoly& w, std::uint16_t p) {
    CasIntPoly a;
    a.c_.assign(w.size(), nullptr);
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i] != 0) a.c_[i] = CasBigFromLong(CasZpSymmetric(w[i], p));
    a.Trim();
    return a;
}

ExprNode* CasIntPoly::ToTermList() const {
    ExprNode* list = CasTermListEmpty();
    for (std::size_t i = c_.size(); i-- > 0;)
        if (c_[i])
            CasAppendArg(list, CasTermPair(static_cast<std::int32_t>(i),
                                           CasBigIntToNode(CasBigCopy(c_[i]))));
    return list;
}

const BigInt* CasIntPoly::Coef(int i) const {
    if (i < 0 || i >= static_cast<int>(c_.size())) return nullptr;
    return c_[static_cast<std::size_t>(i)];
}

void CasIntPoly::Set(int i, BigInt* value) {
    value = NullIfZero(value);
    if (i >= static_cast<int>(c_.size())) {
        if (!value) return;
        c_.resize(static_cast<std::size_t>(i) + 1, nullptr);
    }
    BigInt*& slot = c_[static_cast<std::size_t>(i)];
    if (slot) CasBigFree(slot);
    slot = value;
    Trim();
}

CasZpPoly CasIntPoly::Residues(std::uint16_t p) const {
    CasZpPoly r(c_.size(), 0);
    for (std::size_t i = 0; i < c_.size(); ++i)
        if (c_[i]) r[i] = CasBigResidue(c_[i], p);
    CasZpTrim(r);
    return r;
}

void CasIntPoly::Negate() {
    for (BigInt* b : c_)
        if (b) CasBigNegate(b);
}

void CasIntPoly::Sub(const CasIntPoly& b) {
    if (b.c_.size() > c_.size()) c_.resize(b.c_.size(), nullptr);
    for (std::size_t i = 0; i < b.c_.size(); ++i) {
        if (!b.c_[i]) continue;
        c_[i] = NullIfZero(CasBigSub(Take(c_[i]), CasBigCopy(b.c_[i])));
    }
    Trim();
}

void CasIntPoly::Add(const CasIntPoly& b) {
    if (b.c_.size() > c_.size()) c_.resize(b.c_.size(), nullptr);
    for (std::size_t i = 0; i < b.c_.size(); ++i) {
        if (!b.c_[i]) continue;
        c_[i] = NullIfZero(CasBigAdd(Take(c_[i]), CasBigCopy(b.c_[i])));
    }
    Trim();
}

void CasIntPoly::Scale(const BigInt* m) {
    for (BigInt*& b : c_)
        if (b) b = NullIfZero(CasBigMul(b, CasBigCopy(m)));
    Trim();
}

void CasIntPoly::DivScalar(const BigInt* m) {
    for (BigInt*& b : c_) {
        if (!b) continue;
        BigInt* rest = nullptr;
        b = NullIfZero(CasBigDivMod(b, CasBigCopy(m), &rest));
        CasBigFree(rest);
    }
    Trim();
}

void CasIntPoly::AddScaledResidues(const BigInt* m, const CasZpPoly& w, std::uint16_t p) {
    if (w.size() > c_.size()) c_.resize(w.size(), nullptr);
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == 0) continue;
        BigInt* term = CasBigMul(CasBigFromLong(CasZpSymmetric(w[i], p)), CasBigCopy(m));
        c_[i] = NullIfZero(CasBigAdd(Take(c_[i]), term));
    }
    Trim();
}

void CasIntPoly::Mod(const BigInt* m, bool symmetric) {
    for (BigInt*& b : c_) {
        if (!b) continue;
        b = NullIfZero(symmetric ? CasBigSymmetricMod(b, CasBigCopy(m))
                                 : CasBigModP(b, CasBigCopy(m)));
    }
    Trim();
}

BigInt* CasIntPoly::Content() const {
    BigInt* g = CasBigFromByte(0);
    for (const BigInt* b : c_)
        if (b) g = CasBigGcd(g, CasBigCopy(b));
    return g;
}

void CasIntPoly::Trim() {
    while (!c_.empty() && !c_.back()) c_.pop_back();
}

namespace {

// Coefficient magnitudes as 32-bit words, least significant first, all of one
// width, with their signs: the product below accumulates every output
// coefficient in words and makes one record for it, instead of a record per
// pair of coefficients.
struct WordPoly {
    std::size_t width = 0;
    std::vector<std::uint32_t> words;  // coefficient i at i * width
    std::vector<std::int8_t> sign;     // 0 for a zero coefficient, else +-1
};

// False when a coefficient is of a special class.
bool ToWords(const std::vector<BigInt*>& c, WordPoly* w) {
    int bytes = 1;
    for (const BigInt* b : c) {
        if (!b) continue;
        if (CasBigIsSpecial(b)) return false;
        bytes = std::max<int>(bytes, b->length);
    }
    w->width = static_cast<std::size_t>(bytes + 3) / 4;
    w->words.assign(c.size() * w->width, 0);
    w->sign.assign(c.size(), 0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const BigInt* b = c[i];
        if (!b || CasBigIsZero(b)) continue;
        w->sign[i] = CasBigIsNegative(b) ? -1 : 1;
        std::uint32_t* out = &w->words[i * w->width];
        for (int k = 0; k < b->length; ++k)
            out[k / 4] |= static_cast<std::uint32_t>(b->magnitude[k]) << (8 * (k % 4));
    }
    return true;
}

// acc += x y over the words (acc long enough for the carries).
void AddProduct(std::uint32_t* acc, std::size_t accWidth, const std::uint32_t* x,
                std::size_t xw, const std::uint32_t* y, std::size_t yw) {
    for (std::size_t i = 0; i < xw; ++i) {
        const std::uint64_t xi = x[i];
        if (xi == 0) continue;
        std::uint64_t carry = 0;
        std::size_t j = 0;
        for (; j < yw; ++j) {
            const std::uint64_t t = acc[i + j] + xi * y[j] + carry;
            acc[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        for (std::size_t k = i + j; carry != 0 && k < accWidth; ++k) {
            const std::uint64_t t = acc[k] + carry;
            acc[k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
}

// a - b for a >= b, into a.
void SubWords(std::uint32_t* a, const std::uint32_t* b, std::size_t width) {
    std::uint64_t borrow = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[k]) - b[k] - borrow;
        a[k] = static_cast<std::uint32_t>(t);
        borrow = (t >> 32) & 1;
    }
}

int CompareWords(const std::uint32_t* a, const std::uint32_t* b, std::size_t width) {
    for (std::size_t k = width; k-- > 0;)
        if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    return 0;
}

// Bytes in the magnitude held in words.
int WordBytes(const std::uint32_t* w, std::size_t width) {
    std::size_t used = width;
    while (used > 0 && w[used - 1] == 0) --used;
    if (used == 0) return 0;
    int bytes = static_cast<int>(used) * 4;
    while ((w[used - 1] >> (8 * ((bytes - 1) % 4))) == 0) --bytes;
    return bytes;
}

// A record of a nonzero magnitude of `bytes` bytes held in words.
BigInt* FromWords(const std::uint32_t* w, int bytes, bool negative) {
    BigInt* r = CasBigAlloc(bytes);
    for (int k = 0; k < bytes; ++k) r->magnitude[k] = static_cast<std::uint8_t>(w[k / 4] >> (8 * (k % 4)));
    r->flags = negative ? kBigSignBit : 0;
    return r;
}

// The product record by record, which also carries the kernel's overflow
// class through.
void MulByRecords(const std::vector<BigInt*>& a, const std::vector<BigInt*>& b,
                  std::vector<BigInt*>* r) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]) continue;
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (!b[j]) continue;
            BigInt* term = CasBigMul(CasBigCopy(a[i]), CasBigCopy(b[j]));
            BigInt*& slot = (*r)[i + j];
            slot = NullIfZero(slot ? CasBigAdd(slot, term) : term);
        }
    }
}

}  // namespace

CasIntPoly operator*(const CasIntPoly& a, const CasIntPoly& b) {
    CasIntPoly r;
    if (a.IsZero() || b.IsZero()) return r;
    r.c_.assign(a.c_.size() + b.c_.size() - 1, nullptr);
    WordPoly wa, wb;
    // Two words beyond the product's own take the carries of up to 2^64 sums.
    const bool words = ToWords(a.c_, &wa) && ToWords(b.c_, &wb);
    const std::size_t accWidth = wa.width + wb.width + 2;
    if (!words) {
        MulByRecords(a.c_, b.c_, &r.c_);
        r.Trim();
        return r;
    }
    std::vector<std::uint32_t> pos(accWidth), neg(accWidth);
    for (std::size_t k = 0; k < r.c_.size(); ++k) {
        std::fill(pos.begin(), pos.end(), 0);
        std::fill(neg.begin(), neg.end(), 0);
        const std::size_t first = k >= b.c_.size() ? k - (b.c_.size() - 1) : 0;
        const std::size_t last = std::min(k, a.c_.size() - 1);
        bool any = false;
        for (std::size_t i = first; i <= last; ++i) {
            const int s = wa.sign[i] * wb.sign[k - i];
            if (s == 0) continue;
            any = true;
            AddProduct(s > 0 ? pos.data() : neg.data(), accWidth, &wa.words[i * wa.width],
                       wa.width, &wb.words[(k - i) * wb.width], wb.width);
        }
        if (!any) continue;
        const int cmp = CompareWords(pos.data(), neg.data(), accWidth);
        if (cmp == 0) continue;
        std::uint32_t* big = cmp > 0 ? pos.data() : neg.data();
        SubWords(big, cmp > 0 ? neg.data() : pos.data(), accWidth);
        // A sum past the record's limit keeps the kernel's own overflow
        // handling: this coefficient goes record by record.
        const int bytes = WordBytes(big, accWidth);
        BigInt* value = nullptr;
        if (bytes > kBigMaxBytes) {
            for (std::size_t i = first; i <= last; ++i) {
                if (!a.c_[i] || !b.c_[k - i]) continue;
                BigInt* term = CasBigMul(CasBigCopy(a.c_[i]), CasBigCopy(b.c_[k - i]));
                value = value ? CasBigAdd(value, term) : term;
            }
            value = NullIfZero(value);
        } else {
            value = FromWords(big, bytes, cmp < 0);
        }
        r.c_[k] = value;
    }
    r.Trim();
    return r;
}

bool CasIntPolyDivExact(const CasIntPoly& a, const CasIntPoly& b, CasIntPoly* q) {
    CasIntPoly rem = a, quo;
    const int db = b.Degree();
    while (!rem.IsZero() && rem.Degree() >= db) {
        BigInt* r = nullptr;
        BigInt* c = CasBigDivMod(CasBigCopy(rem.Lead()), CasBigCopy(b.Lead()), &r);
        const bool exact = CasBigIsZero(r);
        CasBigFree(r);
        if (!exact) {
            CasBigFree(c);
            return false;
        }
        CasIntPoly term;
        term.Set(rem.Degree() - db, c);
        rem.Sub(term * b);
        quo.Add(term);
    }
    if (!rem.IsZero()) return false;
    *q = std::move(quo);
    return true;
}

CasIntPoly CasIntPolyPrimitive(const CasIntPoly& a) {
    CasIntPoly r = a;
    if (r.IsZero()) return r;
    BigInt* c = r.Content();
    r.DivScalar(c);
    CasBigFree(c);
    if (CasBigIsNegative(r.Lead())) r.Negate();
    return r;
}

CasIntPoly CasIntPolyDeriv(const CasIntPoly& a) {
    CasIntPoly r;
    for (int i = a.Degree(); i >= 1; --i)
        if (a.Coef(i)) r.Set(i - 1, CasBigMul(CasBigCopy(a.Coef(i)), CasBigFromLong(i)));
    return r;
}

bool CasIntPolyGcd(const CasIntPoly& a0, const CasIntPoly& b0, CasIntPoly* g) {
    const CasIntPoly a = CasIntPolyPrimitive(a0), b = CasIntPolyPrimitive(b0);
    if (a.Degree() == 0 || b.Degree() == 0) {
        *g = CasIntPoly();
        g->Set(0, CasBigFromLong(1));
        return true;
    }
    // The gcd times gamma has integer coefficients and gamma as its leading
    // coefficient: each modular image is scaled to that lead.
    BigInt* gamma = CasBigGcd(CasBigCopy(a.Lead()), CasBigCopy(b.Lead()));
    CasIntPoly acc;
    BigInt* modulus = nullptr;
    int degree = -1;
    const auto primes = CasPrimeTable();
    int used = 0;
    bool found = false;
    for (std::size_t k = primes.size(); k-- > 1 && used < 200 && !found;) {
        const std::uint16_t p = primes[k];
        const std::uint16_t gp = CasBigResidue(gamma, p);
        if (gp == 0 || CasBigResidue(a.Lead(), p) == 0 || CasBigResidue(b.Lead(), p) == 0) continue;
        CasPollBreak();
        ++used;
        CasZpPoly image = CasZpGcd(a.Residues(p), b.Residues(p), p);
        const int d = CasZpDegree(image);
        if (d == 0) {
            acc = CasIntPoly();
            acc.Set(0, CasBigFromLong(1));
            found = true;
            break;
        }
        image = CasZpScale(image, gp, p);
        if (degree < 0 || d < degree) {
            // The first image, or every earlier one was unlucky.
            degree = d;
            acc = CasIntPoly::FromResidues(image, p);
            if (modulus) CasBigFree(modulus);
            modulus = CasBigFromLong(p);
        } else if (d == degree) {
            // Chinese remainders, coefficient by coefficient, symmetric.
            const std::uint16_t inv = CasZpInverse(CasBigResidue(modulus, p), p);
            BigInt* next = CasBigMul(CasBigCopy(modulus), CasBigFromLong(p));
            CasIntPoly joined;
            for (int i = 0; i <= degree; ++i) {
                const BigInt* old = acc.Coef(i);
                const std::uint16_t r = static_cast<std::size_t>(i) < image.size() ? image[static_cast<std::size_t>(i)] : 0;
                const std::uint16_t o = old ? CasBigResidue(old, p) : 0;
                const std::uint32_t t = static_cast<std::uint32_t>((r + p - o) % p) * inv % p;
                BigInt* c = CasBigAdd(old ? CasBigCopy(old) : CasBigFromByte(0),
                                      CasBigMul(CasBigCopy(modulus), CasBigFromLong(static_cast<std::int32_t>(t))));
                joined.Set(i, CasBigSymmetricMod(c, CasBigCopy(next)));
            }
            acc = std::move(joined);
            CasBigFree(modulus);
            modulus = next;
        } else {
            continue;  // an unlucky prime
        }
        CasIntPoly candidate = CasIntPolyPrimitive(acc), qa, qb;
        if (candidate.Degree() == degree && CasIntPolyDivExact(a, candidate, &qa) &&
            CasIntPolyDivExact(b, candidate, &qb)) {
            acc = std::move(candidate);
            found = true;
        }
    }
    if (modulus) CasBigFree(modulus);
    CasBigFree(gamma);
    if (found) *g = CasIntPolyPrimitive(acc);
    return found;
}

bool CasIntPolySquareFree(const CasIntPoly& a, std::vector<std::pair<CasIntPoly, int>>* parts,
                          int* sign) {
    parts->clear();
    *sign = a.Lead() && CasBigIsNegative(a.Lead()) ? -1 : 1;
    CasIntPoly f = CasIntPolyPrimitive(a);
    if (f.Degree() < 1) return true;
    CasIntPoly g;
    if (!CasIntPolyGcd(f, CasIntPolyDeriv(f), &g)) return false;
    CasIntPoly w;
    if (!CasIntPolyDivExact(f, g, &w)) return false;
    int i = 1;
    while (g.Degree() > 0) {
        CasIntPoly y, z, rest;
        if (!CasIntPolyGcd(w, g, &y) || !CasIntPolyDivExact(w, y, &z) ||
            !CasIntPolyDivExact(g, y, &rest))
            return false;
        if (z.Degree() > 0) parts->emplace_back(CasIntPolyPrimitive(z), i);
        w = std::move(y);
        g = std::move(rest);
        ++i;
    }
    if (w.Degree() > 0) parts->emplace_back(CasIntPolyPrimitive(w), i);
    return true;
}

}  // namespace tl
