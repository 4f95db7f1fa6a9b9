// The term-list operations modulo a prime. Division and the gcds work on a
// dense copy (one residue per degree, degrees of at most 32767), which keeps
// the inner loops free of list searches.
#include <utility>
#include <vector>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_int_term_list_acc.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_list.h"

namespace tl {

namespace {

BigInt* Residue(BigInt* a, const BigInt* p) {
    return CasBigModP(a, CasBigCopy(p));
}

// x * y mod p of two records that stay where they are.
BigInt* MulMod(const BigInt* x, const BigInt* y, const BigInt* p) {
    return CasBigMulModP(CasBigCopy(x), CasBigCopy(y), CasBigCopy(p));
}

BigInt* InverseMod(const BigInt* x, const BigInt* p) {
    return CasBigInvModP(CasBigCopy(x), CasBigCopy(p));
}

// A polynomial over the residues: c[n] the coefficient of degree n, null for
// 0, the top entry never null. Owns its records.
class Dense {
public:
    Dense() = default;
    Dense(const Dense&) = delete;
    Dense& operator=(const Dense&) = delete;
    Dense(Dense&& other) noexcept : c_(std::move(other.c_)) { other.c_.clear(); }
    Dense& operator=(Dense&& other) noexcept {
        if (this != &other) {
            Clear();
            c_ = std::move(other.c_);
            other.c_.clear();
        }
        return *this;
    }
    ~Dense() { Clear(); }

    // The list's coefficients reduced modulo p; the list is only read.
    static Dense FromList(const ExprNode* list, const BigInt* p) {
        Dense d;
        const int degree = CasTermListDegreeChecked(list);
        d.c_.assign(static_cast<std::size_t>(degree) + 1, nullptr);
        const BigInt* c;
        const BigInt* n;
        for (ArgCell* i = CasIntTermListFirst(list, &c, &n); c; i = CasIntTermListNext(i, &c, &n)) {
            const std::int32_t k = CasIntDegree(n);
            if (k < 0 || k > degree) continue;
            d.Set(k, Residue(CasBigCopy(c), p));
        }
        d.Trim();
        return d;
    }

    static Dense Constant(BigInt* value) {
        Dense d;
        d.c_.push_back(nullptr);
        d.Set(0, value);
        d.Trim();
        return d;
    }

    bool IsZero() const { return c_.empty(); }
    int Degree() const { return static_cast<int>(c_.size()) - 1; }  // -1 for 0
    const BigInt* At(int n) const {
        return n >= 0 && n < static_cast<int>(c_.size()) ? c_[static_cast<std::size_t>(n)]
                                                         : nullptr;
    }
    const BigInt* Lead() const { return IsZero() ? nullptr : c_.back(); }

    // Takes v over; a zero v clears the place.
    void Set(int n, BigInt* v) {
        if (n >= static_cast<int>(c_.size())) c_.resize(static_cast<std::size_t>(n) + 1, nullptr);
        BigInt*& slot = c_[static_cast<std::size_t>(n)];
        if (slot) CasBigFree(slot);
        slot = nullptr;
        if (CasBigIsZero(v))
            CasBigFree(v);
        else
            slot = v;
    }

    void Trim() {
        while (!c_.empty() && !c_.back()) c_.pop_back();
    }

    // Every coefficient times f modulo p.
    void Scale(const BigInt* f, const BigInt* p) {
        for (int n = 0; n <= Degree(); ++n)
            if (const BigInt* c = At(n)) Set(n, MulMod(c, f, p));
        Trim();
    }

    // Made monic; returns the inverse of the old leading coefficient (0 for
    // the zero polynomial).
    BigInt* MakeMonic(const BigInt* p) {
        if (IsZero()) return CasBigFromByte(0);
        BigInt* inverse = InverseMod(Lead(), p);
        Scale(inverse, p);
        return inverse;
    }

    // this - q * y, modulo p.
    void SubMul(const Dense& q, const Dense& y, const BigInt* p) {
        for (int i = 0; i <= q.Degree(); ++i) {
            const BigInt* qi = q.At(i);
            if (!qi) continue;
            for (int j = 0; j <= y.Degree(); ++j) {
                const BigInt* yj = y.At(j);
                if (!yj) continue;
                const BigInt* old = At(i + j);
                BigInt* value = CasBigSubModP(old ? CasBigCopy(old) : CasBigFromByte(0),
                                              MulMod(qi, yj, p), CasBigCopy(p));
                Set(i + j, value);
            }
        }
        Trim();
    }

    Dense Copy() const {
        Dense d;
        d.c_.assign(c_.size(), nullptr);
        for (std::size_t i = 0; i < c_.size(); ++i)
            if (c_[i]) d.c_[i] = CasBigCopy(c_[i]);
        return d;
    }

    // A term list in decreasing degree; this becomes 0.
    ExprNode* TakeList() {
        ExprNode* out = CasTermListEmpty();
        for (int n = Degree(); n >= 0; --n) {
            BigInt*& slot = c_[static_cast<std::size_t>(n)];
            if (!slot) continue;
            BigInt* v = slot;
            slot = nullptr;
            CasAppendArg(out, CasTermPair(n, CasBigIntToNode(v)));
        }
        c_.clear();
        return out;
    }

private:
    void Clear() {
        for (BigInt* b : c_)
            if (b) CasBigFree(b);
        c_.clear();
    }

    std::vector<BigInt*> c_;
};

// Quotient of a by b modulo p; a becomes the remainder. b is not zero.
Dense DivideInPlace(Dense& a, const Dense& b, const BigInt* p) {
    Dense q;
    const int db = b.Degree();
    if (a.Degree() < db) return q;
    BigInt* u = InverseMod(b.Lead(), p);
    if (db == 0) {
        a.Scale(u, p);
        CasBigFree(u);
        std::swap(q, a);
        return q;
    }
    for (int k = a.Degree() - db; k >= 0; --k) {
        const BigInt* top = a.At(k + db);
        if (!top) continue;
        BigInt* c = MulMod(top, u, p);
        for (int j = k + db - 1; j >= k; --j) {
            const BigInt* bj = b.At(j - k);
            if (!bj) continue;
            const BigInt* old = a.At(j);
            a.Set(j, CasBigSubModP(old ? CasBigCopy(old) : CasBigFromByte(0), MulMod(c, bj, p),
                                   CasBigCopy(p)));
        }
        a.Set(k + db, CasBigFromByte(0));
        q.Set(k, c);
    }
    CasBigFree(u);
    a.Trim();
    q.Trim();
    return q;
}

// Integer division by zero raises 202, or 201 when the dividend is 0 too.
void RaiseZeroDivisor(const Dense& a) {
    CasRaise(a.IsZero() ? kCasUndefined : kCasInfinity);
}

Dense FromListFreed(ExprNode* list, const BigInt* p) {
    Dense d = Dense::FromList(list, p);
    CasFreeTree(list);
    return d;
}

// A pair's degree node becomes n - 1 and its coefficient n c mod p.
bool DerivePair(ExprNode* pair, const BigInt* p) {
    ExprNode* degree = pair->args.first;
    ExprNode*& coef = pair->args.rest->node;
    if (degree->kind != kExprInteger || coef->kind != kExprInteger) {
        CasRaise(kCasWrongArgumentType);
    }
    BigInt* c =
        CasBigMulModP(CasBigCopy(degree->integer), CasBigCopy(coef->integer), CasBigCopy(p));
    BigInt* n = CasBigSub(CasBigCopy(degree->integer), CasBigFromByte(1));
    CasFreeTree(coef);
    coef = CasBigIntToNode(c);
    pair->args.first = CasBigIntToNode(n);
    CasFreeTree(degree);
    return true;
}

// The old degree was 0 (the new one negative) or the new coefficient is 0.
bool Vanished(const ExprNode* pair) {
    return CasBigIsNegative(pair->args.first->integer) ||
           CasBigIsZero(pair->args.rest->node->integer);
}

}  // namespace

ExprNode* CasTermListModP(ExprNode* list, const BigInt* p) {
    CasIntTermAccumulator acc;
    const BigInt* c;
    const BigInt* d;
    for (ArgCell* i = CasIntTermListFirst(list, &c, &d); c; i = CasIntTermListNext(i, &c, &d))
        acc.Add(CasIntDegree(d), Residue(CasBigCopy(c), p));
    CasFreeTree(list);
    return acc.TakeList();
}

ExprNode* CasTermListSymmetricMod(ExprNode* list, const BigInt* p) {
    auto map = [p](ExprNode* pair) {
        ExprNode*& coef = pair->args.rest->node;
        if (coef->kind != kExprInteger) {
            CasRaise(kCasWrongArgumentType);
        }
        BigInt* r = CasBigSymmetricMod(CasBigCopy(coef->integer), CasBigCopy(p));
        CasFreeTree(coef);
        coef = CasBigIntToNode(r);
        return CasBigIsZero(coef->integer);
    };
    while (CasIsTermList(list) && CasHasArgs(list) && map(list->args.first))
        CasFreeTree(CasPopFirstArg(list));
    if (!CasIsTermList(list) || !CasHasArgs(list)) return list;
    for (ArgCell* cell = list->args.rest; cell;)
        cell = map(cell->node) ? CasRemoveArgCell(list, cell) : cell->next;
    return list;
}

ExprNode* CasIntTermListSubMulModP(ExprNode* r, ExprNode* a, ExprNode* b, const BigInt* p) {
    return CasTermListModP(CasIntTermListSubMul(r, a, b), p);
}

ExprNode* CasTermListMonicModPInv(ExprNode* list, const BigInt* p, BigInt** inverse) {
    Dense d = FromListFreed(list, p);
    BigInt* inv = d.MakeMonic(p);
    if (inverse)
        *inverse = inv;
    else
        CasBigFree(inv);
    return d.TakeList();
}

ExprNode* CasTermListMonicModP(ExprNode* list, const BigInt* p) {
    return CasTermListMonicModPInv(list, p, nullptr);
}

ExprNode* CasTermListDivModP(ExprNode* a, ExprNode* b, const BigInt* p, ExprNode** remainder) {
    Dense da = FromListFreed(a, p);
    Dense db = FromListFreed(b, p);
    if (db.IsZero()) {
        RaiseZeroDivisor(da);
        *remainder = CasTermListEmpty();
        return CasTermListEmpty();
    }
    Dense q = DivideInPlace(da, db, p);
    *remainder = da.TakeList();
    return q.TakeList();
}

ExprNode* CasTermListQuoModP(ExprNode* a, ExprNode* b, const BigInt* p) {
    ExprNode* r = nullptr;
    ExprNode* q = CasTermListDivModP(a, b, p, &r);
    CasFreeTree(r);
    return q;
}

ExprNode* CasTermListRemModP(ExprNode* a, ExprNode* b, const BigInt* p) {
    ExprNode* r = nullptr;
    CasFreeTree(CasTermListDivModP(a, b, p, &r));
    return r;
}

ExprNode* CasTermListGcdModP(ExprNode* a, ExprNode* b, const BigInt* p) {
    Dense x = FromListFreed(a, p);
    Dense y = FromListFreed(b, p);
    if (x.Degree() < y.Degree()) std::swap(x, y);
    while (!y.IsZero()) {
        Dense r = std::move(x);
        DivideInPlace(r, y, p);
        if (r.Degree() == 0) return CasTermListOne();
        x = std::move(y);
        y = std::move(r);
    }
    CasBigFree(x.MakeMonic(p));
    return x.TakeList();
}

ExprNode* CasTermListExtGcdModP(ExprNode* a, ExprNode* b, const BigInt* p, ExprNode** s,
                                ExprNode** t) {
    Dense x = FromListFreed(a, p);
    Dense y = FromListFreed(b, p);
    const bool swapped = x.Degree() < y.Degree();
    if (swapped) std::swap(x, y);
    // x = ix * (x made monic): the cofactors found for the monic pair are
    // scaled back by these inverses at the end.
    BigInt* ix = x.MakeMonic(p);
    BigInt* iy = y.MakeMonic(p);
    Dense s0 = Dense::Constant(CasBigFromByte(1));
    Dense t0;
    Dense s1;
    Dense t1 = Dense::Constant(CasBigFromByte(1));
    if (x.IsZero()) s0 = Dense();
    while (!y.IsZero()) {
        Dense r = std::move(x);
        Dense q = DivideInPlace(r, y, p);
        s0.SubMul(q, s1, p);
        t0.SubMul(q, t1, p);
        x = std::move(y);
        y = std::move(r);
        std::swap(s0, s1);
        std::swap(t0, t1);
    }
    // x is the last non-zero remainder, with s0 x0 + t0 y0 = x.
    BigInt* il = x.MakeMonic(p);
    BigInt* fs = CasBigMulModP(CasBigCopy(ix), CasBigCopy(il), CasBigCopy(p));
    BigInt* ft = CasBigMulModP(CasBigCopy(iy), CasBigCopy(il), CasBigCopy(p));
    s0.Scale(fs, p);
    t0.Scale(ft, p);
    for (BigInt* v : {ix, iy, il, fs, ft}) CasBigFree(v);
    ExprNode* sl = s0.TakeList();
    ExprNode* tl = t0.TakeList();
    *s = swapped ? tl : sl;
    *t = swapped ? sl : tl;
    return x.TakeList();
}

ExprNode* CasTermListDerivPairModP(ExprNode* pair, const BigInt* p) {
    DerivePair(pair, p);
    return pair;
}

ExprNode* CasTermListDerivLeadModP(ExprNode* list, const BigInt* p) {
    while (CasIsTermList(list) && CasHasArgs(list)) {
        if (!DerivePair(list->args.first, p)) break;
        if (!Vanished(list->args.first)) break;
        CasFreeTree(CasPopFirstArg(list));
    }
    return list;
}

ExprNode* CasTermListDerivModP(ExprNode* list, const BigInt* p) {
    list = CasTermListDerivLeadModP(list, p);
    if (!CasIsTermList(list) || !CasHasArgs(list)) return list;
    for (ArgCell* cell = list->args.rest; cell;) {
        if (!DerivePair(cell->node, p)) break;
        cell = Vanished(cell->node) ? CasRemoveArgCell(list, cell) : cell->next;
    }
    return list;
}

}  // namespace tl
