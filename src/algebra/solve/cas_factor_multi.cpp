#include "algebra/solve/cas_factor_multi.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_factor_zx.h"
#include "algebra/solve/cas_hensel.h"
#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_multi_lift.h"
#include "algebra/solve/cas_solve_state.h"

namespace tl {

namespace {

using U64 = std::uint64_t;
using MPoly = CasMultiModPoly;

// Dense arrays past this many entries are not formed: such a polynomial is
// returned whole.
constexpr std::size_t kMaxDenseSize = std::size_t{1} << 20;
// The evaluation points run through the sums m .. m + this.
constexpr int kPointSumsPastM = 20;
// Image factors plus content primes the subsets are formed over.
constexpr std::size_t kMaxPairs = 20;

ExprNode* Int(int v) {
    return CasBigIntToNode(CasBigFromLong(v));
}

bool IsError(const ExprNode* e) {
    return e && e->kind == kExprError;
}

// One big integer owned (algebra memory), freed with the holder.
class Big {
public:
    Big() = default;
    explicit Big(BigInt* b) : b_(b) {}
    Big(const Big& o) : b_(o.b_ ? CasBigCopy(o.b_) : nullptr) {}
    Big(Big&& o) noexcept : b_(o.b_) { o.b_ = nullptr; }
    Big& operator=(Big o) noexcept {
        std::swap(b_, o.b_);
        return *this;
    }
    ~Big() {
        if (b_) CasBigFree(b_);
    }
    const BigInt* get() const { return b_; }
    BigInt* copy() const { return CasBigCopy(b_); }

private:
    BigInt* b_ = nullptr;
};

Big FromLong(std::int32_t v) {
    return Big(CasBigFromLong(v));
}

Big Times(const Big& a, const Big& b) {
    return Big(CasBigMul(a.copy(), b.copy()));
}

Big FromU64(U64 v) {
    BigInt* b = CasBigAlloc(8);
    for (int i = 0; i < 8; ++i) b->magnitude[i] = static_cast<std::uint8_t>(v >> (8 * i));
    CasBigNormalize(b);
    return Big(b);
}

// b modulo q (sign included) in 0 .. q-1.
U64 Residue(const BigInt* b, U64 q) {
    if (!b) return 0;
    unsigned __int128 r = 0;
    for (int i = b->length - 1; i >= 0; --i) r = ((r << 8) | b->magnitude[i]) % q;
    const auto v = static_cast<U64>(r);
    return CasBigIsNegative(b) && v ? q - v : v;
}

bool IsNegative(const BigInt* b) {
    return b && CasBigIsNegative(b);
}

bool SameMagnitude(const BigInt* a, const BigInt* b) {
    return CasBigCompareMagnitude(a, b) == 0;
}

struct Vars {
    std::vector<const ExprNode*> v;  // x first
};

// tree (consumed) read into out at the index base: false when it is not a
// polynomial with integer coefficients within the shape.
bool ReadDense(ExprNode* tree, const Vars& vars, const CasMultiShape& s, int level,
               std::size_t base, CasIntPoly* out) {
    if (level < 0) {
        const bool ok = tree->kind == kExprInteger;
        if (ok) out->Set(static_cast<int>(base), CasBigCopy(tree->integer));
        CasFreeTree(tree);
        return ok;
    }
    ExprNode* list = CasPolyTermList(tree, vars.v[static_cast<std::size_t>(level)]);
    bool ok = CasIsTermList(list) && CasTermListIsPolynomial(list);
    if (ok) {
        ExprNode *coef = nullptr, *degree = nullptr;
        ArgCell* cell = CasTermListFirst(list, &coef, &degree);
        while (ok && coef) {
            const int d = CasBigToInt32(degree->integer);
            ok = d <= s.cap[static_cast<std::size_t>(level)] &&
                 ReadDense(CasCopyTree(coef), vars, s, level - 1,
                           base + static_cast<std::size_t>(d) * s.stride[static_cast<std::size_t>(level)],
                           out);
            if (!cell) break;
            cell = CasTermListNext(cell, &coef, &degree);
        }
    }
    CasFreeTree(list);
    return ok;
}

// The polynomial of the block at base in the variables up to level; null
// for zero.
ExprNode* DenseToTree(const CasIntPoly& k, const Vars& vars, const CasMultiShape& s, int level,
                      std::size_t base) {
    if (level < 0) {
        const BigInt* c = k.Coef(static_cast<int>(base));
        return c ? CasBigIntToNode(CasBigCopy(c)) : nullptr;
    }
    ExprNode* list = CasTermListEmpty();
    const auto l = static_cast<std::size_t>(level);
    for (int e = s.cap[l]; e >= 0; --e) {
        ExprNode* c =
            DenseToTree(k, vars, s, level - 1, base + static_cast<std::size_t>(e) * s.stride[l]);
        if (c) CasAppendArg(list, CasTermPair(e, c));
    }
    if (list->argc == 0) {
        CasFreeTree(list);
        return nullptr;
    }
    return CasPolyFromTermList(list, CasCopyTree(vars.v[l]));
}

ExprNode* ToTree(const CasIntPoly& k, const Vars& vars, const CasMultiShape& s) {
    ExprNode* t = DenseToTree(k, vars, s, s.Vars() - 1, 0);
    return t ? t : Int(0);
}

// k at the point (powers[v-1] holding the powers of the value of y_v), as a
// polynomial in x.
CasIntPoly ValueAt(const CasIntPoly& k, const CasMultiShape& s,
                   const std::vector<CasIntPoly>& powers) {
    CasIntPoly image;
    for (int i = 0; i <= k.Degree(); ++i) {
        const BigInt* c = k.Coef(i);
        if (!c) continue;
        const auto idx = static_cast<std::size_t>(i);
        BigInt* term = CasBigCopy(c);
        for (int v = 1; v < s.Vars(); ++v) {
            const int e = s.Exp(idx, v);
            if (e) term = CasBigMul(term, CasBigCopy(powers[static_cast<std::size_t>(v - 1)].Coef(e)));
        }
        const int e0 = s.Exp(idx, 0);
        const BigInt* old = image.Coef(e0);
        image.Set(e0, old ? CasBigAdd(CasBigCopy(old), term) : term);
    }
    return image;
}

// The degree of k in each variable.
std::vector<int> Degrees(const CasIntPoly& k, const CasMultiShape& s) {
    std::vector<int> d(static_cast<std::size_t>(s.Vars()), 0);
    for (int i = 0; i <= k.Degree(); ++i)
        if (k.Coef(i))
            for (int v = 0; v < s.Vars(); ++v)
                d[static_cast<std::size_t>(v)] = std::max(d[static_cast<std::size_t>(v)],
                                                          s.Exp(static_cast<std::size_t>(i), v));
    return d;
}

bool Coprime(const Big& a, const Big& b) {
    Big g(CasBigGcd(a.copy(), b.copy()));
    return CasBigCompareByte(g.get(), 1) == 0;
}

// d divides v: true with *quo = v / d.
bool DividesInto(const Big& d, const Big& v, Big* quo) {
    BigInt* rem = nullptr;
    Big q(CasBigDivMod(v.copy(), d.copy(), &rem));
    const bool divides = CasBigIsZero(rem);
    CasBigFree(rem);
    if (divides) *quo = std::move(q);
    return divides;
}

// The candidates for a prime of |v| only it holds, in order: the table
// primes dividing it, then the cofactor they leave.
std::vector<Big> DivisorsOf(const Big& v) {
    std::vector<Big> out;
    Big rest(CasBigAbs(v.copy()));
    for (std::uint16_t p : CasPrimeTable()) {
        if (CasBigCompareByte(rest.get(), 1) != 1) break;
        if (Residue(rest.get(), p) != 0) continue;
        const Big bp = FromLong(p);
        out.push_back(bp);
        for (Big quo; DividesInto(bp, rest, &quo);) rest = quo;
    }
    if (CasBigCompareByte(rest.get(), 1) == 1) out.push_back(rest);
    return out;
}

// The leading coefficient in x taken apart: its positive integer content
// and its distinct polynomial factors with their multiplicities.
struct LeadFactors {
    Big content;
    std::vector<CasIntPoly> polys;
    std::vector<int> mult;
};

void TakeLeadFactor(const ExprNode* f, const Vars& vars, const CasMultiShape& s, LeadFactors* out,
                    bool* ok) {
    if (f->kind == kExprInteger) {
        out->content = Big(CasBigAbs(CasBigMul(out->content.copy(), CasBigCopy(f->integer))));
        return;
    }
    const ExprNode* base = f;
    int k = 1;
    if (f->kind == kExprPower && f->args.rest->node->kind == kExprInteger) {
        base = f->args.first;
        k = CasBigToInt32(f->args.rest->node->integer);
    }
    CasIntPoly p;
    if (k < 1 || !ReadDense(CasExpandForTerms(CasCopyTree(base)), vars, s, s.Vars() - 1, 0, &p) ||
        p.IsZero()) {
        *ok = false;
        return;
    }
    out->polys.push_back(std::move(p));
    out->mult.push_back(k);
}

LeadFactors FactorLead(const ExprNode* sum, const Vars& vars, const CasMultiShape& s) {
    LeadFactors out;
    out.content = FromLong(1);
    ExprNode* lc = CasExpandForTerms(CasLeadingCoeff(sum, vars.v[0]));
    if (lc->kind == kExprInteger) {
        out.content = Big(CasBigAbs(CasBigCopy(lc->integer)));
        CasFreeTree(lc);
        return out;
    }
    const int approx = CasApproxRequested();
    if (approx) CasSetApproxRequested(0);
    CasSetFactorMode(0);
    ExprNode* factored = CasFactorExpr(CasCopyTree(lc));
    CasSetFactorMode(1);
    if (approx) CasSetApproxRequested(1);
    bool ok = !IsError(factored);
    if (ok && factored->kind == kExprTimes)
        CasForSomeArg(factored, [&](const ExprNode* f) {
            TakeLeadFactor(f, vars, s, &out, &ok);
            return !ok;
        });
    else if (ok)
        TakeLeadFactor(factored, vars, s, &out, &ok);
    CasFreeTree(factored);
    if (!ok) {
        // Unsplit, the leading coefficient still serves as one factor.
        out = LeadFactors{};
        out.content = FromLong(1);
        CasIntPoly p;
        if (ReadDense(CasCopyTree(lc), vars, s, s.Vars() - 1, 0, &p)) {
            out.polys.push_back(std::move(p));
            out.mult.push_back(1);
        }
    }
    CasFreeTree(lc);
    return out;
}

// An image factor (or a prime of the image's content) with the leading
// coefficient it is given: num / den times the product of the leading
// coefficient's factors to the powers in a.
struct Pair {
    CasIntPoly g;
    Big num, den;
    std::vector<int> a;
};

// One modulus of the lifting with f and the leading factors shifted to the
// point.
struct Modulus {
    CasModQ m;
    MPoly target;
    std::vector<MPoly> leads;
    int version = -1;  // of f the target belongs to
};

// The compositions of sum into m positive parts, in order, until visit
// answers true.
template <typename Visit>
bool ForCompositions(int m, int sum, std::vector<int>& point, std::size_t at, Visit&& visit) {
    if (at + 1 == static_cast<std::size_t>(m)) {
        point[at] = sum;
        return visit(point);
    }
    for (int v = 1; v <= sum - (m - static_cast<int>(at) - 1); ++v) {
        point[at] = v;
        if (ForCompositions(m, sum - v, point, at + 1, visit)) return true;
    }
    return false;
}

class MultiFactor {
public:
    MultiFactor(const Vars& vars, const CasMultiShape& s, CasIntPoly f, LeadFactors lead, Big bound)
        : vars_(vars), s_(s), f_(std::move(f)), lead_(std::move(lead)), bound2_(std::move(bound)) {
        bound2_ = Times(bound2_, FromLong(2));
        limit_ = Degrees(f_, s_);
    }

    enum class Outcome { kWhole, kSplit };

    // The factors as trees (the last one the cofactor left).
    Outcome Run(std::vector<ExprNode*>* factors, bool* negated);

private:
    bool TryPoint(const std::vector<int>& point);
    bool TrySubset(std::uint64_t mask, CasIntPoly* g, CasIntPoly* h);
    Modulus& ModulusAt(std::size_t i);
    MPoly Residues(const CasIntPoly& k, const CasModQ& m) const;
    bool LeadFor(const std::vector<const Pair*>& chosen, const CasIntPoly& product, Big* u,
                 std::vector<int>* a) const;

    const Vars& vars_;
    const CasMultiShape& s_;
    CasIntPoly f_;  // negated when the image's leading coefficient was negative
    LeadFactors lead_;
    Big bound2_;
    std::vector<int> limit_;
    int version_ = 0;

    // Set by an accepted point.
    std::vector<int> point_;
    std::vector<Big> leadValues_;  // the leading factors at the point
    bool negated_ = false;
    bool irreducible_ = false;
    bool tooMany_ = false;
    std::vector<Pair> pairs_;
    std::vector<std::uint16_t> primes_;  // usable lifting primes, largest first
    std::vector<std::unique_ptr<Modulus>> moduli_;
};

bool MultiFactor::TryPoint(const std::vector<int>& point) {
    CasPollBreak();
    const int m = s_.Vars() - 1;
    std::vector<CasIntPoly> powers(static_cast<std::size_t>(m));
    for (int v = 1; v <= m; ++v) {
        CasIntPoly& pw = powers[static_cast<std::size_t>(v - 1)];
        Big value = FromLong(1);
        for (int e = 0; e <= s_.cap[static_cast<std::size_t>(v)]; ++e) {
            pw.Set(e, value.copy());
            value = Times(value, FromLong(point[static_cast<std::size_t>(v - 1)]));
        }
    }
    CasIntPoly image = ValueAt(f_, s_, powers);
    if (image.Degree() != limit_[0]) return false;
    const bool negate = IsNegative(image.Lead());
    if (negate) image.Negate();
    Big content(image.Content());
    CasIntPoly prim = image;
    prim.DivScalar(content.get());
    auto squareFree = [&](std::uint16_t p) {
        return Residue(prim.Lead(), p) != 0 && !CasHasRepeatedFactorModP(prim.Residues(p), p);
    };
    if (!squareFree(32749) && !squareFree(32719)) return false;

    // Each polynomial factor of the leading coefficient needs a prime of its
    // value dividing neither the other values, nor the integer content, nor
    // the image's content: that prime in an image factor's leading
    // coefficient tells which true factor it belongs to.
    const std::size_t sc = lead_.polys.size();
    std::vector<Big> values, d(sc), r(sc);
    std::vector<int> e(sc, 0);
    for (std::size_t i = 0; i < sc; ++i) {
        CasIntPoly val = ValueAt(lead_.polys[i], s_, powers);
        if (!val.Coef(0)) return false;
        values.emplace_back(CasBigCopy(val.Coef(0)));
    }
    for (std::size_t i = 0; i < sc; ++i) {
        bool found = false;
        for (const Big& q : DivisorsOf(values[i])) {
            bool alone = Coprime(q, lead_.content) && Coprime(q, content);
            for (std::size_t j = 0; j < sc && alone; ++j)
                if (j != i && !Coprime(q, values[j])) alone = false;
            if (!alone) continue;
            d[i] = q;
            r[i] = Big(CasBigAbs(values[i].copy()));
            for (Big quo; DividesInto(q, r[i], &quo); r[i] = quo) ++e[i];
            found = true;
            break;
        }
        if (!found) return false;
    }

    int split = 0;
    std::vector<CasIntPoly> images;
    for (CasIntPoly& g : CasFactorIntegerPolyDense(prim, 1, &split))
        if (g.Degree() >= 1) images.push_back(std::move(g));
    point_ = point;
    negated_ = negate;
    if (images.size() < 2) {
        irreducible_ = true;
        return true;
    }

    // The true leading coefficient of each image factor.
    std::vector<Pair> pairs;
    std::vector<int> total(sc, 0);
    Big num = content, den = FromLong(1);
    for (CasIntPoly& g : images) {
        Pair pr;
        pr.a.assign(sc, 0);
        BigInt* rem = nullptr;
        Big l(CasBigCopy(g.Lead()));
        Big divisor = FromLong(1);
        for (std::size_t i = 0; i < sc; ++i) {
            int t = 0;
            const Big& dq = d[i];
            for (;;) {
                BigInt* q = CasBigDivMod(l.copy(), dq.copy(), &rem);
                const bool divides = CasBigIsZero(rem);
                CasBigFree(rem);
                if (!divides) {
                    CasBigFree(q);
                    break;
                }
                l = Big(q);
                ++t;
            }
            pr.a[i] = t / e[i];
            total[i] += pr.a[i];
            for (int k = 0; k < pr.a[i]; ++k) divisor = Times(divisor, r[i]);
        }
        pr.num = l;
        pr.den = divisor;
        num = Times(num, pr.num);
        den = Times(den, pr.den);
        pr.g = std::move(g);
        pairs.push_back(std::move(pr));
    }
    for (std::size_t i = 0; i < sc; ++i)
        if (total[i] != lead_.mult[i]) return false;
    // With every factor's share assigned, the shares multiply back to the
    // leading coefficient: c times the numerators is its content times the
    // divisors.
    if (!SameMagnitude(num.get(), Times(lead_.content, den).get())) return false;

    // The primes of the content (a cofactor past the table as one).
    for (const Big& q : DivisorsOf(content)) {
        Big rest = content;
        for (Big quo; DividesInto(q, rest, &quo); rest = quo) {
            Pair pr;
            pr.a.assign(sc, 0);
            pr.g.Set(0, q.copy());
            pr.num = q;
            pr.den = FromLong(1);
            pairs.push_back(std::move(pr));
        }
    }
    if (pairs.size() > kMaxPairs || images.size() > static_cast<std::size_t>(kCasMaxSubsetFactors)) {
        tooMany_ = true;
        return true;
    }
    pairs_ = std::move(pairs);
    leadValues_ = std::move(values);

    // Lifting primes: the image keeps its degree and stays square-free.
    const auto table = CasPrimeTable();
    primes_.clear();
    for (std::size_t i = table.size(); i-- > 0 && primes_.size() < 64;) {
        const std::uint16_t p = table[i];
        if (Residue(image.Lead(), p) != 0 && !CasHasRepeatedFactorModP(prim.Residues(p), p))
            primes_.push_back(p);
    }
    if (primes_.empty()) return false;
    if (negate) f_.Negate();
    return true;
}

MPoly MultiFactor::Residues(const CasIntPoly& k, const CasModQ& m) const {
    MPoly r(s_.size, 0);
    for (int i = 0; i <= k.Degree(); ++i) r[static_cast<std::size_t>(i)] = Residue(k.Coef(i), m.q);
    return r;
}

Modulus& MultiFactor::ModulusAt(std::size_t i) {
    while (moduli_.size() <= i) {
        const std::uint16_t pi = primes_[moduli_.size()];
        const int k = std::min(4, CasLiftExponent(pi, bound2_.get()));
        auto mod = std::unique_ptr<Modulus>(new Modulus{CasModQ(pi, k), {}, {}, -1});
        std::vector<U64> values;
        for (int a : point_) values.push_back(static_cast<U64>(a));
        for (const CasIntPoly& a : lead_.polys) {
            MPoly r = Residues(a, mod->m);
            CasMultiShift(r, s_, values, mod->m);
            mod->leads.push_back(std::move(r));
        }
        moduli_.push_back(std::move(mod));
    }
    Modulus& mod = *moduli_[i];
    if (mod.version != version_) {
        std::vector<U64> values;
        for (int a : point_) values.push_back(static_cast<U64>(a));
        mod.target = Residues(f_, mod.m);
        CasMultiShift(mod.target, s_, values, mod.m);
        mod.version = version_;
    }
    return mod;
}

// The leading coefficient of a product of pairs: *u its integer part (sign
// made to agree with the product at the point) and *a the powers of the
// leading factors; false when it is not an integer polynomial or does not
// meet the product's leading coefficient at the point.
bool MultiFactor::LeadFor(const std::vector<const Pair*>& chosen, const CasIntPoly& product, Big* u,
                          std::vector<int>* a) const {
    Big num = FromLong(1), den = FromLong(1);
    a->assign(lead_.polys.size(), 0);
    for (const Pair* p : chosen) {
        num = Times(num, p->num);
        den = Times(den, p->den);
        for (std::size_t i = 0; i < a->size(); ++i) (*a)[i] += p->a[i];
    }
    BigInt* rem = nullptr;
    Big q(CasBigDivMod(num.copy(), den.copy(), &rem));
    const bool exact = CasBigIsZero(rem);
    CasBigFree(rem);
    if (!exact) return false;
    Big value = q;
    for (std::size_t i = 0; i < a->size(); ++i)
        for (int k = 0; k < (*a)[i]; ++k) value = Times(value, leadValues_[i]);
    if (!SameMagnitude(value.get(), product.Lead())) return false;
    if (IsNegative(value.get()) != IsNegative(product.Lead())) q = Big(CasBigNegate(q.copy()));
    *u = std::move(q);
    return true;
}

bool MultiFactor::TrySubset(std::uint64_t mask, CasIntPoly* gOut, CasIntPoly* hOut) {
    std::vector<const Pair*> chosen, rest;
    CasIntPoly g0, h0;
    g0.Set(0, CasBigFromLong(1));
    h0.Set(0, CasBigFromLong(1));
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if ((mask >> i) & 1u) {
            chosen.push_back(&pairs_[i]);
            g0 = g0 * pairs_[i].g;
        } else {
            rest.push_back(&pairs_[i]);
            h0 = h0 * pairs_[i].g;
        }
    }
    Big uG, uH;
    std::vector<int> aG, aH;
    if (!LeadFor(chosen, g0, &uG, &aG) || !LeadFor(rest, h0, &uH, &aH)) return false;

    CasIntPoly xg, xh;  // residues modulo qAll, joined by the Chinese remainder theorem
    Big qAll;
    for (std::size_t t = 0; t < primes_.size(); ++t) {
        Modulus& mod = ModulusAt(t);
        const CasModQ& m = mod.m;
        auto leadOf = [&](const Big& u, const std::vector<int>& a) {
            MPoly lc(s_.size, 0);
            lc[0] = Residue(u.get(), m.q);
            for (std::size_t i = 0; i < a.size(); ++i)
                for (int k = 0; k < a[i]; ++k) {
                    MPoly next(s_.size, 0);
                    for (std::size_t x = 0; x < lc.size(); ++x) {
                        if (!lc[x]) continue;
                        for (std::size_t y = 0; y < lc.size(); ++y) {
                            if (!mod.leads[i][y]) continue;
                            bool inside = true;
                            for (int v = 1; v < s_.Vars() && inside; ++v)
                                inside = s_.Exp(x, v) + s_.Exp(y, v) <= limit_[static_cast<std::size_t>(v)];
                            if (inside) next[x + y] = m.Add(next[x + y], m.Mul(lc[x], mod.leads[i][y]));
                        }
                    }
                    lc = std::move(next);
                }
            return lc;
        };
        CasMultiLiftInput in{&s_, &m, &mod.target, limit_, Residues(g0, m), Residues(h0, m),
                             leadOf(uG, aG), leadOf(uH, aH)};
        MPoly G, H;
        if (!CasMultiHenselLift(in, &G, &H)) return false;
        std::vector<U64> back;
        for (int a : point_) back.push_back(m.FromSigned(-a));
        CasMultiShift(G, s_, back, m);
        CasMultiShift(H, s_, back, m);
        const Big q = FromU64(m.q);
        if (!qAll.get()) {
            for (std::size_t i = 0; i < G.size(); ++i) {
                if (G[i]) xg.Set(static_cast<int>(i), FromU64(G[i]).copy());
                if (H[i]) xh.Set(static_cast<int>(i), FromU64(H[i]).copy());
            }
            qAll = q;
        } else {
            const U64 inv = m.Inv(Residue(qAll.get(), m.q));
            auto join = [&](CasIntPoly& x, const MPoly& r) {
                CasIntPoly delta;
                for (std::size_t i = 0; i < r.size(); ++i) {
                    const U64 dv = m.Mul(m.Sub(r[i], Residue(x.Coef(static_cast<int>(i)), m.q)), inv);
                    if (dv) delta.Set(static_cast<int>(i), FromU64(dv).copy());
                }
                delta.Scale(qAll.get());
                x.Add(delta);
            };
            join(xg, G);
            join(xh, H);
            qAll = Times(qAll, q);
        }
        CasIntPoly g = xg, h = xh;
        g.Mod(qAll.get(), true);
        h.Mod(qAll.get(), true);
        CasIntPoly diff = f_;
        diff.Sub(g * h);
        if (diff.IsZero()) {
            *gOut = std::move(g);
            *hOut = std::move(h);
            return true;
        }
        if (CasBigCompareMagnitude(qAll.get(), bound2_.get()) == 1) return false;
    }
    return false;
}

MultiFactor::Outcome MultiFactor::Run(std::vector<ExprNode*>* factors, bool* negated) {
    const int m = s_.Vars() - 1;
    std::vector<int> point(static_cast<std::size_t>(m), 1);
    bool found = false;
    for (int total = m; total <= m + kPointSumsPastM && !found; ++total)
        found = ForCompositions(m, total, point, 0,
                                [&](const std::vector<int>& p) { return TryPoint(p); });
    if (!found || irreducible_ || tooMany_) return Outcome::kWhole;
    *negated = negated_;

    for (int d = 1; 2 * d <= limit_[0];) {
        const std::size_t n = pairs_.size();
        bool lifted = false;
        for (std::uint64_t mask = 1; mask + 1 < (std::uint64_t{1} << n) && !lifted; ++mask) {
            int deg = 0;
            for (std::size_t i = 0; i < n; ++i)
                if ((mask >> i) & 1u) deg += pairs_[i].g.Degree();
            if (deg != d) continue;
            CasPollBreak();
            CasIntPoly g, h;
            if (!TrySubset(mask, &g, &h)) continue;
            factors->push_back(ToTree(g, vars_, s_));
            f_ = std::move(h);
            limit_ = Degrees(f_, s_);
            ++version_;
            std::vector<Pair> rest;
            for (std::size_t i = 0; i < n; ++i)
                if (!((mask >> i) & 1u)) rest.push_back(std::move(pairs_[i]));
            pairs_ = std::move(rest);
            lifted = true;
        }
        if (!lifted) ++d;  // on success the same degree is tried again
    }
    if (factors->empty()) return Outcome::kWhole;
    factors->push_back(ToTree(f_, vars_, s_));
    return Outcome::kSplit;
}

// sum (consumed) in the variables x (first) and the others, as a product,
// or null when it stays whole.
ExprNode* FactorPrimitive(const ExprNode* sum, const Vars& vars) {
    std::vector<int> caps;
    std::size_t size = 1;
    for (const ExprNode* v : vars.v) {
        caps.push_back(CasPolyDegree(sum, v));
        if (caps.back() < 0) return nullptr;
        size *= static_cast<std::size_t>(caps.back()) + 1;
        if (size > kMaxDenseSize) return nullptr;
    }
    const CasMultiShape s(caps);
    CasIntPoly f;
    if (!ReadDense(CasCopyTree(sum), vars, s, s.Vars() - 1, 0, &f)) return nullptr;
    int err = 0;
    BigInt* bound = CasFactorCoefficientBound(f, &err);
    if (!bound) return nullptr;
    MultiFactor mf(vars, s, std::move(f), FactorLead(sum, vars, s), Big(bound));
    std::vector<ExprNode*> factors;
    bool negated = false;
    if (mf.Run(&factors, &negated) == MultiFactor::Outcome::kWhole) {
        for (ExprNode* t : factors) CasFreeTree(t);
        return nullptr;
    }
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    if (negated) CasAppendArg(product, Int(-1));
    for (ExprNode* g : factors) CasAppendArg(product, g);
    return CasEvaluate(product);
}

// k(x + a_0, y_1 + a_1, ...) over the integers, in place.
void ShiftIntegers(CasIntPoly& k, const CasMultiShape& s, const std::vector<int>& a) {
    const auto size = static_cast<int>(s.size);
    for (int v = 0; v < s.Vars(); ++v) {
        const int d = s.cap[static_cast<std::size_t>(v)];
        const auto st = static_cast<int>(s.stride[static_cast<std::size_t>(v)]);
        const Big av = FromLong(a[static_cast<std::size_t>(v)]);
        for (int base = 0; base < size; ++base) {
            if (s.Exp(static_cast<std::size_t>(base), v) != 0) continue;
            for (int i = 0; i < d; ++i)
                for (int j = d - 1; j >= i; --j) {
                    const BigInt* next = k.Coef(base + (j + 1) * st);
                    if (!next) continue;
                    BigInt* add = CasBigMul(CasBigCopy(next), av.copy());
                    const BigInt* cur = k.Coef(base + j * st);
                    k.Set(base + j * st, cur ? CasBigAdd(CasBigCopy(cur), add) : add);
                }
        }
    }
}

// The product of parts (consumed trees) with their multiplicities.
ExprNode* ProductOfParts(std::vector<ExprNode*> parts, const std::vector<int>& mult, bool negate) {
    ExprNode* product = CasNewLeaf(kExprTimes, 0);
    if (negate) CasAppendArg(product, Int(-1));
    for (std::size_t i = 0; i < parts.size(); ++i)
        CasAppendArg(product, mult[i] == 1 ? parts[i] : CasPow(parts[i], Int(mult[i])));
    return CasEvaluate(product);
}

// The variable a caller asked to factor in, taken out of vars when the sum
// holds it; null otherwise.
ExprNode* TakeForcedVar(const ExprNode* sum, ExprNode* vars) {
    const ExprNode* forced = CasSolveGlobals().factorMainVar;
    if (!forced || !CasHasArgs(vars) || CasPolyDegree(sum, forced) < 1) return nullptr;
    if (CasTreeEqual(vars->args.first, forced)) return CasRemoveArgAt(vars, nullptr);
    for (ArgCell* cell = vars->args.rest; cell; cell = cell->next)
        if (CasTreeEqual(cell->node, forced)) return CasRemoveArgAt(vars, cell);
    return nullptr;
}

}  // namespace

bool CasMultiSquareFree(const ExprNode* f, ExprNode** out) {
    *out = nullptr;
    ExprNode* names = CasVarsOf(f);
    Vars vars;
    CasForSomeArg(names, [&](const ExprNode* y) {
        vars.v.push_back(y);
        return false;
    });
    auto give = [&](bool r) {
        CasFreeTree(names);
        return r;
    };
    if (vars.v.size() < 2) return give(false);
    std::vector<int> caps;
    std::size_t size = 1;
    for (const ExprNode* v : vars.v) {
        caps.push_back(CasPolyDegree(f, v));
        if (caps.back() < 0) return give(false);
        size *= static_cast<std::size_t>(caps.back()) + 1;
        if (size > kMaxDenseSize) return give(false);
    }
    const CasMultiShape s(caps);
    CasIntPoly k;
    if (!ReadDense(CasCopyTree(f), vars, s, s.Vars() - 1, 0, &k) || k.IsZero()) return give(false);
    Big content(k.Content());
    CasIntPoly prim = k;
    prim.DivScalar(content.get());
    // The decomposition of the Kronecker image, read back: it is f's when
    // the parts' degrees, times their multiplicities, add up to f's in every
    // variable, so that no product of them carried over.
    // Shifted first: the images of the parts then keep a constant term, and
    // do not share the factors a power of the variable brings in.
    std::vector<int> shift;
    for (int v = 0; v < s.Vars(); ++v) shift.push_back(v + 1);
    ShiftIntegers(prim, s, shift);
    std::vector<std::pair<CasIntPoly, int>> parts;
    int sign = 1;
    if (!CasIntPolySquareFree(prim, &parts, &sign)) return give(false);
    if (parts.size() == 1 && parts[0].second == 1) return give(true);
    std::vector<int> sum(caps.size(), 0);
    for (const auto& part : parts) {
        const std::vector<int> d = Degrees(part.first, s);
        for (std::size_t v = 0; v < d.size(); ++v) sum[v] += d[v] * part.second;
    }
    if (sum != caps) return give(false);
    for (int& a : shift) a = -a;
    for (auto& part : parts) ShiftIntegers(part.first, s, shift);
    std::vector<ExprNode*> trees;
    std::vector<int> mult;
    if (!CasBigIsZero(content.get()) && CasBigCompareByte(content.get(), 1) != 0) {
        trees.push_back(CasBigIntToNode(content.copy()));
        mult.push_back(1);
    }
    for (const auto& part : parts) {
        trees.push_back(ToTree(part.first, vars, s));
        mult.push_back(part.second);
    }
    *out = ProductOfParts(std::move(trees), mult, sign < 0);
    return give(true);
}

ExprNode* CasFactorMultivariate(ExprNode* sum, ExprNode* vars) {
    ExprNode* x = TakeForcedVar(sum, vars);
    if (!x) x = CasTakeMainVar(sum, vars);
    Vars v;
    v.v.push_back(x);
    CasForSomeArg(vars, [&](const ExprNode* y) {
        v.v.push_back(y);
        return false;
    });
    const int n = CasPolyDegree(sum, x);
    auto done = [&](ExprNode* r) {
        CasFreeTree(x);
        CasFreeTree(vars);
        return r;
    };
    if (v.v.size() < 2 || n <= 1) return done(sum);

    // A content in x (a polynomial in the other variables) is factored on
    // its own; the lifting wants a primitive polynomial.
    {
        ExprNode* list = CasPolyTermList(CasCopyTree(sum), x);
        if (CasIsTermList(list)) {
            ExprNode* content = CasTermListPrimitivePart(list);
            if (!CasIsIntegerN(content, 1) && !CasIsMinusOne(content) && !IsError(content)) {
                ExprNode* primitive = CasExpandForTerms(CasPolyFromTermList(list, CasCopyTree(x)));
                CasFreeTree(sum);
                ExprNode* p = CasFactorSquareFreeSum(primitive);
                return done(CasMul(CasFactorExpr(content), p));
            }
            CasFreeTree(content);
        }
        CasFreeTree(list);
    }
    ExprNode* r = FactorPrimitive(sum, v);
    if (!r) return done(sum);
    CasFreeTree(sum);
    return done(r);
}

}  // namespace tl
