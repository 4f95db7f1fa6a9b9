#include "algebra/solve/cas_int_poly.h"

#include <algorithm>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_term_list.h"

namespace tl {

namespace {

BigInt* Copy(const BigInt* b) {
    return b ? CasBigCopy(b) : CasBigFromByte(0);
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
        c_[i] = NullIfZero(CasBigSub(Copy(c_[i]), CasBigCopy(b.c_[i])));
    }
    Trim();
}

void CasIntPoly::Add(const CasIntPoly& b) {
    if (b.c_.size() > c_.size()) c_.resize(b.c_.size(), nullptr);
    for (std::size_t i = 0; i < b.c_.size(); ++i) {
        if (!b.c_[i]) continue;
        c_[i] = NullIfZero(CasBigAdd(Copy(c_[i]), CasBigCopy(b.c_[i])));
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
        c_[i] = NullIfZero(CasBigAdd(Copy(c_[i]), term));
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

CasIntPoly operator*(const CasIntPoly& a, const CasIntPoly& b) {
    CasIntPoly r;
    if (a.IsZero() || b.IsZero()) return r;
    r.c_.assign(a.c_.size() + b.c_.size() - 1, nullptr);
    for (std::size_t i = 0; i < a.c_.size(); ++i) {
        if (!a.c_[i]) continue;
        for (std::size_t j = 0; j < b.c_.size(); ++j) {
            if (!b.c_[j]) continue;
            BigInt* term = CasBigMul(CasBigCopy(a.c_[i]), CasBigCopy(b.c_[j]));
            BigInt*& slot = r.c_[i + j];
            slot = NullIfZero(slot ? CasBigAdd(slot, term) : term);
        }
    }
    r.Trim();
    return r;
}

CasIntPoly CasIntPolyMulMod(const CasIntPoly& a, const CasIntPoly& b, const BigInt* m,
                            bool symmetric) {
    CasIntPoly r = a * b;
    r.Mod(m, symmetric);
    return r;
}

void CasIntPolyDivModM(const CasIntPoly& a, const CasIntPoly& b, const BigInt* m, CasIntPoly* q,
                       CasIntPoly* r) {
    CasIntPoly rem = a;
    rem.Mod(m, false);
    CasIntPoly quo;
    const int db = b.Degree();
    if (db >= 0 && rem.Degree() >= db) {
        BigInt* inv = CasBigInverseModP(CasBigCopy(b.Lead()), CasBigCopy(m));
        for (int k = rem.Degree(); k >= db; --k) {
            const BigInt* top = rem.Coef(k);
            if (!top) continue;
            BigInt* c = CasBigMulModP(CasBigCopy(top), CasBigCopy(inv), CasBigCopy(m));
            for (int j = 0; j <= db; ++j) {
                const BigInt* bj = b.Coef(j);
                if (!bj) continue;
                BigInt* t = CasBigMulModP(CasBigCopy(c), CasBigCopy(bj), CasBigCopy(m));
                rem.Set(k - db + j, CasBigSubModP(Copy(rem.Coef(k - db + j)), t, CasBigCopy(m)));
            }
            quo.Set(k - db, c);
        }
        CasBigFree(inv);
    }
    if (q) *q = std::move(quo);
    if (r) *r = std::move(rem);
}

}  // namespace tl
